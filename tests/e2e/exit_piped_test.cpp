// The program's ends with standard input and output not terminals: the last
// screen, then the report as the final line; no key prompt. And the start-up
// failure when a standard stream is closed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "support/example_answers.h"
#include "support/scratch_folder.h"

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
  const char* name;
  const char* input;
  const char* lastLine;
  int status;
};

class ExitPiped : public ::testing::TestWithParam<PipedCase> {};

TEST_P(ExitPiped, EndsWithTheLastScreenAndTheReport) {
  const RunResult run =
      runShell(std::string("printf '") + GetParam().input + "' | " ROOMHEAT_BINARY " 2>/dev/null");
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(lastLine(run.output), GetParam().lastLine);
  EXPECT_EQ(run.output.find("Hit any key"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ExitPiped,
    ::testing::Values(
        // Running out at a house question and at a room question: an answer
        // is missing.
        PipedCase{"InTheHouseQuestions", "",
                  "Input past end of file in module TORVELAN at address 0005:0000", 1},
        PipedCase{"InsideARoom", "180\\n600\\n70\\nKITCHEN\\n8\\n",
                  "Input past end of file in module TORVELAN at address 0005:0005", 1},
        // Code 3 in the input is the break key: the pages, no report.
        PipedCase{"BreakByte", "180\\n60\\003", "\f", 0}),
    [](const ::testing::TestParamInfo<PipedCase>& info) { return std::string(info.param.name); });

TEST(ExitPipedBreak, TheLastScreenShowsBreak) {
  const RunResult run = runShell("printf '180\\n60\\003' | " ROOMHEAT_BINARY);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find(".2q60*Break*\n"), std::string::npos);
  EXPECT_EQ(run.output.find("in module"), std::string::npos);
}

// Standard output is a pipe here: the message keeps its form there and is
// also told on standard error, where a user looks; the status says it failed.
TEST(ExitStartup, AClosedStandardInputEndsWithAMessageOnly) {
  const RunResult run = runShell(ROOMHEAT_BINARY " <&- 2>/dev/null");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "\nStandard input or output unusable\n");
  const RunResult told = runShell(ROOMHEAT_BINARY " <&- 2>&1 >/dev/null");
  EXPECT_EQ(told.status, 1);
  EXPECT_EQ(told.output, "roomheat: Standard input or output unusable\n");
}

// The output of --help, --version or --questions that cannot be written
// fails the run: a message on standard error (here the pipe read), status 1.
TEST(ExitStartup, AnAnswerThatCannotBeWrittenFailsWithAMessage) {
  struct Case {
    const char* name;
    const char* redirections;
    const char* message;
  } cases[] = {
      {"HelpOnAFullDisk", " --help >/dev/full",
       "roomheat: standard output: No space left on device\n"},
      {"VersionOnAFullDisk", " --version >/dev/full",
       "roomheat: standard output: No space left on device\n"},
      {"QuestionsOnAFullDisk", " --questions >/dev/full",
       "roomheat: standard output: No space left on device\n"},
  };
  for (const Case& c : cases) {
    const RunResult run = runShell(std::string(ROOMHEAT_BINARY) + " 2>&1" + c.redirections);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.output, c.message) << c.name;
  }
}

}  // namespace

namespace {

// Runs the program with the given standard input and standard output
// descriptors (-1: closed) and returns its wait status.
int runWith(int input, int output) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    if (input >= 0)
      ::dup2(input, STDIN_FILENO);
    else
      ::close(STDIN_FILENO);
    if (output >= 0)
      ::dup2(output, STDOUT_FILENO);
    else
      ::close(STDOUT_FILENO);
    ::execl(ROOMHEAT_BINARY, ROOMHEAT_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// The start-up message for a closed standard input, written into a pipe
// nobody reads: the start-up failure's status 1, not death by SIGPIPE.
TEST(ExitStartup, MessageIntoAClosedPipeEndsWithItsStatusNotASignal) {
  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  ::close(output[0]);
  const int status = runWith(-1, output[1]);
  ::close(output[1]);
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The reader of the report goes away (`roomheat < house | head -1` and the
// like): the run ends quietly, at the next page it cannot write, with status 0.
TEST(ExitPipedOutputClosed, EndsQuietlyWithStatusZero) {
  std::string rooms = roomheat::testing::answerText(roomheat::testing::exampleHouseAnswers());
  const std::string kitchen =
      roomheat::testing::answerText(roomheat::testing::kitchenRoomAnswers());
  for (int i = 0; i < 2000; ++i) rooms += kitchen;
  const int input = roomheat::testing::unnamedFileWith(rooms);
  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  ::close(output[0]);  // nobody reads

  const int status = runWith(input, output[1]);
  ::close(output[1]);
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // It stopped at the first page it could not write, not at the end of the input.
  EXPECT_GT(::lseek(input, 0, SEEK_CUR), 0);
  EXPECT_LT(::lseek(input, 0, SEEK_CUR), static_cast<off_t>(rooms.size()));
  ::close(input);
}

}  // namespace
