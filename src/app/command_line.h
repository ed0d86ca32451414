#pragma once
// The command line: what the user asked for, parsed with getopt_long, and
// the texts of --help and --version.

#include <optional>
#include <string>
#include <vector>

namespace roomheat {

// Exit statuses of the program.
inline constexpr int kStatusComplete = 0;       // also every end at a terminal
inline constexpr int kStatusAnswersFailed = 1;  // an answer file refused, unfinished or unwritable
inline constexpr int kStatusStartupFailed =
    1;                                  // streams unusable, a terminal that cannot be drawn on
inline constexpr int kStatusUsage = 2;  // a usage error or a file that cannot be read

enum class Action {
  RunSurvey,
  ShowHelp,
  ShowVersion,
  ShowQuestions,  // the list of every question, for writing an answer file
  EditAnswers,    // --edit FILE: a labelled view of an answer file in an editor
  ListKept,       // --list: the kept surveys, the most recently written first
  UsageError,
};

enum class ReportFormat {
  Pages,  // the screens (a terminal) or plain-text pages
  Csv,    // one CSV table of the finished rooms
  Html,   // one self-contained HTML page for the customer
};

struct CommandLine {
  Action action = Action::RunSurvey;
  // The answer file; "-" or none for standard input.
  std::optional<std::string> answerFile;
  ReportFormat format = ReportFormat::Pages;
  // --save FILE: every accepted answer is appended to a new FILE.
  std::optional<std::string> saveFile;
  // --resume FILE: the survey goes on from FILE's answers, appending to it.
  std::optional<std::string> resumeFile;
  // --edit FILE: the answer file to edit.
  std::optional<std::string> editFile;
  // --continue: --resume with the kept survey most recently written.
  bool continueLatest = false;
  // --no-keep: a survey typed without --save is not kept in the state folder.
  bool noKeep = false;
  // --quiet: no warnings about answers that are probably typos.
  bool quiet = false;
  // --title TEXT and --by TEXT: the job and who prepared the report, as typed.
  std::optional<std::string> title;
  std::optional<std::string> preparedBy;
  // For a usage error: what was wrong, without the program's name.
  std::string problem;
};

// Parses argv (argv[0] is the program's name) with getopt_long.
CommandLine parseCommandLine(int argc, char** argv);

// The whole --help text.
std::string helpText();
// The short usage lines that follow a usage error.
std::string usageText();
// "roomheat VERSION" and the copyright, licence and warranty lines.
std::string versionText();

}  // namespace roomheat
