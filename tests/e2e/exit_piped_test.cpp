// The program's ends with standard input and output not terminals: the last
// screen, then the report as the final line; no key prompt; status 0. And the
// start-up failure when a standard stream is closed.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct RunResult {
  std::string output;
  int status = -1;
};

RunResult runShell(const std::string& command) {
  RunResult run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int raw = ::pclose(pipe);
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  }
  return run;
}

std::string lastLine(const std::string& text) {
  if (text.empty() || text.back() != '\n') return {};
  const std::size_t start = text.rfind('\n', text.size() - 2);
  return text.substr(start == std::string::npos ? 0 : start + 1, text.size() - start - 2);
}

struct PipedCase {
  const char* input;
  const char* lastLine;
};

class ExitPiped : public ::testing::TestWithParam<PipedCase> {};

TEST_P(ExitPiped, EndsWithTheLastScreenAndTheReport) {
  const RunResult run =
      runShell(std::string("printf '") + GetParam().input + "' | " ROOMHEAT_BINARY " 2>&1");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(lastLine(run.output), GetParam().lastLine);
  EXPECT_EQ(run.output.find("Hit any key"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ExitPiped,
    ::testing::Values(
        // Running out at a house question and at a room question.
        PipedCase{"", "Input past end of file in module TORVELAN at address 0005:0000"},
        PipedCase{"180\\n600\\n70\\nKITCHEN\\n8\\n",
                  "Input past end of file in module TORVELAN at address 0005:0005"},
        // Code 3 in the input is the break key: the pages, no report.
        PipedCase{"180\\n60\\003", "\f"}));

TEST(ExitPipedBreak, TheLastScreenShowsBreak) {
  const RunResult run = runShell("printf '180\\n60\\003' | " ROOMHEAT_BINARY);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find(".2q60*Break*\n"), std::string::npos);
  EXPECT_EQ(run.output.find("in module"), std::string::npos);
}

TEST(ExitStartup, AClosedStandardInputEndsWithAMessageOnly) {
  const RunResult run = runShell(ROOMHEAT_BINARY " <&- 2>&1");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "\nStandard input or output unusable\n");
}

}  // namespace
