#pragma once
// What one run is made of, decided from the command line and the standard
// streams before the terminal or any file is changed: where the keys come
// from and where the screens go. A run that ends before it starts (--help,
// a usage error, a file that cannot be opened, a terminal too small) ends
// here with its status.

#include <string>
#include <variant>
#include <vector>

#include "answers/answer_header.h"
#include "answers/answer_saver.h"
#include "app/command_line.h"
#include "console/stop_signal.h"
#include "survey/house_summary.h"

namespace roomheat {

inline constexpr int kOutputFd = 1;
inline constexpr int kErrorFd = 2;

// Where the keys come from.
enum class KeysFrom {
  Terminal,    // typed, the terminal in raw mode (--save may keep them)
  AnswerFile,  // a file or a pipe, under answer-file rules
  Resumed,     // --resume: a saved file replayed unseen, then the terminal
};

// Where the screens go.
enum class ScreensTo {
  Terminal,  // drawn on the terminal
  Pages,     // written as plain-text pages
  Nowhere,   // a report (CSV, HTML) takes their place at the end
};

struct RunPlan {
  KeysFrom keys = KeysFrom::Terminal;
  int keysFd = 0;              // the terminal or the answer file
  std::string answerName;      // the answer file as messages name it
  int savedAnswersFd = -1;     // --resume: the answers replayed first
  SaveFile saveFile;           // --save, --resume: where accepted answers go (fd -1: none)
  bool keptByDefault = false;  // typed with no file of its own: kept in the state folder
  bool warnings = true;        // about answer-file lines that are probably typos
  ScreensTo screens = ScreensTo::Terminal;
  ReportFormat format = ReportFormat::Pages;
  JobDetails job;  // heads the summary page and the HTML page
  // An answer file's header (the file of the keys, or the one resumed): the
  // lines read before the answers, and the answers' first bytes read with it.
  long headerLines = 0;
  std::string answersStart;
  std::vector<std::string> headerWarnings;  // told as the answers' own warnings are
  // What a new kept or saved file's header says of the job.
  SurveyJob surveyJob;
};

// The plan, or the exit status of a run that is over before it starts (its
// message already written).
std::variant<RunPlan, int> planRun(const CommandLine& line);

// Writes a line to standard error.
void tellUser(std::string_view message);

// Ends a run that fails before its title screen: the message on standard
// output in its own form (on standard error when standard output is not
// usable), and also as a "roomheat: " line on standard error when standard
// output is not a terminal, where nobody may look. Returns the status.
int endAtStartup(StopCode code);

}  // namespace roomheat
