// The command line as getopt_long reads it.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/parsed_command_line.h"

namespace roomheat {
namespace {

using testing::parse;

// One command line and what parse() is to make of it. In the rows that expect UsageError, file and
// format only fill their places, because the loop leaves such a row before it compares them.
struct LineCase {
  std::vector<std::string> args;
  Action action;
  std::optional<std::string> file;
  ReportFormat format;
};

TEST(CommandLine, ReadsTheOptionsAndTheFile) {
  // Options count on either side of the file, but after "--" even "--csv" is a file name. Giving
  // --html twice is accepted; only mixing it with --csv is refused, in both orders. A file given
  // along with --questions is accepted, yet answerFile stays empty.
  const LineCase cases[] = {
      {{}, Action::RunSurvey, std::nullopt, ReportFormat::Pages},
      {{"house.txt"}, Action::RunSurvey, "house.txt", ReportFormat::Pages},
      {{"-"}, Action::RunSurvey, "-", ReportFormat::Pages},
      {{"--csv", "house.txt"}, Action::RunSurvey, "house.txt", ReportFormat::Csv},
      {{"house.txt", "--csv"}, Action::RunSurvey, "house.txt", ReportFormat::Csv},
      {{"--", "--csv"}, Action::RunSurvey, "--csv", ReportFormat::Pages},
      {{"--html", "house.txt"}, Action::RunSurvey, "house.txt", ReportFormat::Html},
      {{"house.txt", "--html"}, Action::RunSurvey, "house.txt", ReportFormat::Html},
      {{"--html", "--html", "-"}, Action::RunSurvey, "-", ReportFormat::Html},
      {{"--csv", "--html", "house.txt"}, Action::UsageError, std::nullopt, ReportFormat::Pages},
      {{"--html", "--csv", "house.txt"}, Action::UsageError, std::nullopt, ReportFormat::Pages},
      {{"--html=yes"}, Action::UsageError, std::nullopt, ReportFormat::Pages},
      {{"--help"}, Action::ShowHelp, std::nullopt, ReportFormat::Pages},
      {{"-h"}, Action::ShowHelp, std::nullopt, ReportFormat::Pages},
      {{"--version"}, Action::ShowVersion, std::nullopt, ReportFormat::Pages},
      {{"-V"}, Action::ShowVersion, std::nullopt, ReportFormat::Pages},
      {{"--questions"}, Action::ShowQuestions, std::nullopt, ReportFormat::Pages},
      {{"--questions", "house.txt"}, Action::ShowQuestions, std::nullopt, ReportFormat::Pages},
      {{"--questions=all"}, Action::UsageError, std::nullopt, ReportFormat::Pages},
      {{"--bogus"}, Action::UsageError, std::nullopt, ReportFormat::Pages},
      {{"-x"}, Action::UsageError, std::nullopt, ReportFormat::Pages},
      {{"--csv=yes"}, Action::UsageError, std::nullopt, ReportFormat::Pages},
      {{"a.txt", "b.txt"}, Action::UsageError, std::nullopt, ReportFormat::Pages},
  };
  for (const LineCase& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    const CommandLine line = parse(c.args);
    EXPECT_EQ(line.action, c.action) << shown;
    // A refused line is held only to having some message here; the exact wording is compared in
    // the tests below.
    if (c.action == Action::UsageError) {
      EXPECT_FALSE(line.problem.empty()) << shown;
      continue;
    }
    EXPECT_EQ(line.answerFile, c.file) << shown;
    EXPECT_EQ(line.format, c.format) << shown;
  }
}

TEST(CommandLine, AUsageErrorNamesTheOption) {
  EXPECT_EQ(parse({"--bogus"}).problem, "unknown option '--bogus'");
  EXPECT_EQ(parse({"-x"}).problem, "unknown option '-x'");
  // The clash is reported although no file is given either, so it does not depend on the rest of
  // the line being complete.
  EXPECT_EQ(parse({"--csv", "--html"}).problem, "--csv and --html cannot be given together");
}

// An option naming a file given twice, and an abbreviation of more than one
// option, are usage errors that name the options; an abbreviation of one
// option is that option.
// An option as given may hold any byte (a file named "--\e]2;..." that a
// shell's * expands to): the message shows control bytes escaped, never
// raw, so that it cannot retitle or clear the terminal.
TEST(CommandLine, OptionTextInMessagesIsEscaped) {
  // The doubled backslashes make the expected text hold a visible \x1B, four plain characters with
  // upper-case hex digits, where the argument holds the single byte. The last two rows differ by
  // the "=": without it the escape byte is part of the name, which then matches no option; with it
  // the name is just "h", which begins both --help and --html.
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"--\x1b]2;owned\x07"}, "unknown option '--\\x1B]2;owned\\x07'"},
      {{"-\x1b"}, "unknown option '-\\x1B'"},
      {{"--h\x1b[2J"}, "unknown option '--h\\x1B[2J'"},
      {{"--h=\x1b[2J"}, "option '--h=\\x1B[2J' is ambiguous: --help, --html"},
  };
  // A failure is labelled with the expected text, since printing the argument itself would send
  // its raw control bytes to the terminal.
  for (const Case& c : cases) EXPECT_EQ(parse(c.args).problem, c.problem) << c.problem;
}

TEST(CommandLine, TwiceGivenValuesAndAmbiguousAbbreviationsAreNamed) {
  // An abbreviation counts as the option it stands for, so --save=a followed by --sav=b is a
  // repeat, reported under the full name. The same value twice is still a repeat, as the --edit
  // row shows. An ambiguous option is quoted as typed, with its "=x".
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"--save", "a", "--save", "b"}, "option '--save' given twice"},
      {{"--save=a", "--sav=b"}, "option '--save' given twice"},
      {{"--resume", "a", "--resume=b"}, "option '--resume' given twice"},
      {{"--edit", "a", "--edit", "a"}, "option '--edit' given twice"},
      {{"--h"}, "option '--h' is ambiguous: --help, --html"},
      {{"--h=x"}, "option '--h=x' is ambiguous: --help, --html"},
      {{"--re"}, "option '--re' needs a file name"},
      {{"--q"}, "option '--q' is ambiguous: --questions, --quiet"},
      {{"--que", "--x"}, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.args);
    // An empty problem marks the row that must succeed: --que already settles on --questions, so
    // the unknown --x after it raises no error. The action is fixed here, so a succeeding row for
    // another option would need its own expected action.
    if (c.problem.empty()) {
      EXPECT_EQ(line.action, Action::ShowQuestions) << c.args[0];
      continue;
    }
    EXPECT_EQ(line.action, Action::UsageError) << c.args[0];
    EXPECT_EQ(line.problem, c.problem) << c.args[0];
  }
  // The word after the abbreviation becomes the option's value, just as it would after the full
  // name.
  EXPECT_EQ(parse({"--sa", "house.txt"}).saveFile, "house.txt");
  EXPECT_EQ(parse({"--res", "house.txt"}).resumeFile, "house.txt");
}

TEST(CommandLine, HelpListsEveryOptionAndTheExitStatuses) {
  // The exit statuses are searched for with the blanks around them, so that a digit inside some
  // other word or number does not count.
  const std::string help = helpText();
  for (const char* text : {"--csv", "--html", "--help", "--version", "--questions", "--title TEXT",
                           "--by TEXT", "SOURCE_DATE_EPOCH", "exit status", "  0 ", "  1 ", "  2 ",
                           "roomheat examples/house.txt"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
}

// The usage lines after a usage error are the only summary a mistyped
// command gets: every option appears in them.
TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = usageText();
  for (const char* option :
       {"--csv", "--html", "--quiet", "--no-keep", "--title TEXT", "--by TEXT", "--save FILE",
        "--resume FILE", "--edit FILE", "--help", "--version", "--questions"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, HelpUsageAndVersionFitAnEightyColumnTerminal) {
  // The three texts are copied into a list that lives as long as the loop, so the reference stays
  // valid. The limit of 79 keeps the last column free; size() counts bytes, so a character outside
  // ASCII would use up more than one.
  for (const std::string& text : {helpText(), usageText(), versionText()}) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(line.size(), 79u) << "too wide: " << line;
  }
}

TEST(CommandLine, TheJobDetails) {
  // The optional values keep "not given" apart from "given but empty": --by= must yield an empty
  // string, not nullopt.
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> title;
    std::optional<std::string> by;
  };
  const Case cases[] = {
      {{"--title", "Smith, 12 Elm St", "--by", "J. Doe", "house.txt"},
       "Smith, 12 Elm St",
       "J. Doe"},
      {{"--html", "--title=Smith", "house.txt"}, "Smith", std::nullopt},
      {{"--by=", "house.txt"}, std::nullopt, ""},
      // The last one given counts.
      {{"--title", "A", "--title", "B"}, "B", std::nullopt},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.args);
    EXPECT_EQ(line.action, Action::RunSurvey) << c.args[0];
    EXPECT_EQ(line.title, c.title) << c.args[0];
    EXPECT_EQ(line.preparedBy, c.by) << c.args[0];
  }
  // An option left without its value at the end of the line is told which kind of value it lacks,
  // a text or a file name.
  EXPECT_EQ(parse({"--title"}).problem, "option '--title' needs a text");
  EXPECT_EQ(parse({"--by"}).problem, "option '--by' needs a text");
  EXPECT_EQ(parse({"--save"}).problem, "option '--save' needs a file name");
}

TEST(CommandLine, VersionNamesTheCopyrightAndTheLicenceOfTheLicenceFile) {
  // The GNU form: the name and version, then the copyright, the licence and
  // the warranty, each on its own line.
  std::vector<std::string> lines;
  std::istringstream in(versionText());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // This has to stop the test, because the checks below index up to lines[4]. A newline at the end
  // of the text adds no sixth line, as getline returns nothing after it.
  ASSERT_EQ(lines.size(), 5u) << versionText();
  // The version macro must be a string literal, as it is joined to the text before it at compile
  // time.
  EXPECT_EQ(lines[0], "roomheat " ROOMHEAT_VERSION);
  EXPECT_EQ(lines[1], "Copyright (C) 2026 The roomheat developers");
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the line begins with this text.
  EXPECT_EQ(lines[2].rfind("License MIT", 0), 0u) << lines[2];
  EXPECT_NE(lines[4].find("NO WARRANTY"), std::string::npos) << lines[4];
  // The same holder and year as the licence itself, which is the MIT licence.
  std::ifstream file(std::string(ROOMHEAT_SOURCE_DIR) + "/LICENSE");
  // The extra parentheses keep this from being read as the declaration of a function. If the file
  // cannot be opened the string is empty, and the next check fails.
  const std::string licence((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
  EXPECT_EQ(licence.rfind("MIT License\n", 0), 0u);
  // The licence writes "(c)" and the version text "(C)", so the two are compared with separate
  // strings; a new year or holder has to be changed in both.
  EXPECT_NE(licence.find("Copyright (c) 2026 The roomheat developers\n"), std::string::npos);
}

}  // namespace
}  // namespace roomheat
