// The manual page renders without a single warning: groff reports every
// malformed request, unknown macro or bad escape with all warnings on. Its
// QUESTIONS section, as a reader sees it, holds the help windows' texts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "report/question_list.h"
#include "support/read_file.h"
#include "survey/plausible_answers.h"
#include "support/find_on_path.h"
#include "support/piped_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kManualPage = fs::path(ROOMHEAT_SOURCE_DIR) / "doc" / "roomheat.1";

using roomheat::testing::findOnPath;

roomheat::testing::RunResult renderWith(const std::string& groff, const std::string& device,
                                        bool discardOutput,
                                        const std::vector<std::string>& options = {}) {
  std::vector<std::string> argv{groff, "-man", "-T" + device, "-ww"};
  argv.insert(argv.end(), options.begin(), options.end());
  // Plain characters when the text is kept: no overstrike bold or underline.
  argv.push_back(discardOutput ? "-z" : "-P-cbou");
  argv.push_back(kManualPage.string());
  return roomheat::testing::runCommand(argv, "", std::chrono::seconds(30));
}

class ManualPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kManualPage));
    const std::optional<std::string> found = findOnPath("groff");
    if (!found) GTEST_SKIP() << "groff is not installed";
    groff_ = *found;
  }
  std::string groff_;
};

TEST_F(ManualPage, RendersWithoutWarnings) {
  // -z formats without output, so every warning comes from the page itself;
  // utf8 and ascii both, since man picks the device from the locale.
  for (const char* device : {"utf8", "ascii"}) {
    SCOPED_TRACE(device);
    const roomheat::testing::RunResult run = renderWith(groff_, device, true);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errorOutput, "");
  }
}

TEST_F(ManualPage, NamesTheProgramAndItsSections) {
  const roomheat::testing::RunResult run = renderWith(groff_, "ascii", false);
  ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
  // The sections a reader looks for, as rendered (not as roff source).
  for (const char* heading :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "EXIT STATUS", "DIAGNOSTICS",
        "ENVIRONMENT", "FILES", "BUGS", "EXAMPLES", "COPYRIGHT", "SEE ALSO"}) {
    EXPECT_NE(run.output.find("\n" + std::string(heading) + "\n"), std::string::npos) << heading;
  }
}

// The rendered text of one section: from its heading to the next one (a
// line that starts in the first column).
std::string renderedSection(const std::string& page, const std::string& heading) {
  const std::size_t start = page.find("\n" + heading + "\n");
  if (start == std::string::npos) return "";
  std::size_t end = start + heading.size() + 2;
  while (end < page.size()) {
    const std::size_t lineEnd = page.find('\n', end);
    if (lineEnd == std::string::npos) return page.substr(start + 1);
    if (lineEnd > end && page[end] != ' ') break;
    end = lineEnd + 1;
  }
  return page.substr(start + 1, end - start - 1);
}

// Filling, adjusting and breaking move only blanks and line ends, so texts
// are compared without them.
std::string withoutBlanks(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c != ' ' && c != '\n') kept += c;
  return kept;
}

TEST_F(ManualPage, SynopsisAndOptionsNameEveryOptionOfTheHelpWithItsArgument) {
  const roomheat::testing::RunResult page = renderWith(groff_, "ascii", false, {"-rHY=0"});
  ASSERT_EQ(page.exitStatus, 0) << page.errorOutput;
  // A long synopsis line wraps where the page width says: read it as one line.
  const std::string synopsis =
      std::regex_replace(renderedSection(page.output, "SYNOPSIS"), std::regex(R"(\s+)"), " ");
  const std::string options = renderedSection(page.output, "OPTIONS");
  const roomheat::testing::RunResult help =
      roomheat::testing::runCommand({ROOMHEAT_BINARY, "--help"}, "");
  ASSERT_EQ(help.exitStatus, 0);
  // "  --save FILE    keep ...": the option and the name of its argument.
  const std::regex listed(R"(\n  (?:-[A-Za-z], )?(--[a-z][a-z0-9-]*)(?: ([A-Z]+))?)");
  int count = 0;
  for (auto it = std::sregex_iterator(help.output.begin(), help.output.end(), listed);
       it != std::sregex_iterator(); ++it, ++count) {
    const std::string option = (*it)[1];
    std::string argument = (*it)[2];
    for (char& c : argument) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string form = argument.empty() ? option : option + " " + argument;
    EXPECT_NE(synopsis.find(form), std::string::npos) << form << " is not in the SYNOPSIS";
    // An entry's tag starts its line: "--csv", or "-h, --help".
    const bool entry = options.find("\n       " + form) != std::string::npos ||
                       options.find(", " + form + "\n") != std::string::npos;
    EXPECT_TRUE(entry) << form << " is not an entry of OPTIONS";
  }
  EXPECT_GT(count, 0) << "no option found in --help";
}

TEST_F(ManualPage, QuestionsSectionHoldsEveryTagWithItsWindowText) {
  // No hyphenation, so that no word is cut where the page breaks a line.
  const roomheat::testing::RunResult run = renderWith(groff_, "ascii", false, {"-rHY=0"});
  ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
  const std::string section = renderedSection(run.output, "QUESTIONS");
  ASSERT_FALSE(section.empty()) << "no QUESTIONS section";
  const std::string flat = withoutBlanks(section);

  std::size_t at = 0;
  for (const roomheat::ListedQuestion& entry : roomheat::listedQuestions()) {
    SCOPED_TRACE(entry.tagText);
    // The tag starts its own line, with the question beside it.
    EXPECT_NE(section.find("\n       " + entry.tagText + " "), std::string::npos);
    std::string expected = entry.tagText + entry.question;
    for (const std::string& paragraph : roomheat::helpParagraphs(*entry.help))
      expected += paragraph;
    const std::size_t found = flat.find(withoutBlanks(expected), at);
    ASSERT_NE(found, std::string::npos) << "the window's text is not in the section";
    at = found;
  }
}

TEST_F(ManualPage, QuestionsSectionReadsAsTheQuestionsOption) {
  const roomheat::testing::RunResult page = renderWith(groff_, "ascii", false, {"-rHY=0"});
  ASSERT_EQ(page.exitStatus, 0) << page.errorOutput;
  const roomheat::testing::RunResult list =
      roomheat::testing::runCommand({ROOMHEAT_BINARY, "--questions"}, "");
  ASSERT_EQ(list.exitStatus, 0) << list.errorOutput;
  EXPECT_EQ(withoutBlanks(renderedSection(page.output, "QUESTIONS")), withoutBlanks(list.output));
}

}  // namespace

namespace {

// The bounds the manual gives for a probable slip are those of the table of
// plausible answers, every bounded row's "LOW to HIGH UNIT".
TEST(ManualPageBounds, AreThoseOfThePlausibleAnswers) {
  std::string source = roomheat::testing::readFile(kManualPage);
  std::replace(source.begin(), source.end(), '\n', ' ');
  for (const roomheat::PlausibleAnswer& row : roomheat::plausibleAnswers()) {
    if (!row.bounded) continue;
    std::ostringstream bounds;
    bounds << "outside " << row.low << " to " << row.high;
    if (!row.unit.empty()) bounds << " " << row.unit;
    EXPECT_NE(source.find(bounds.str()), std::string::npos)
        << "tag " << row.tag << ": " << bounds.str();
  }
}

}  // namespace
