#pragma once
// The program's end: the run-time error report, the key prompt, and putting
// the terminal back. Every end comes here once, from the catch at the top of
// the program, after the survey has stopped.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ports.h"
#include "console/screen.h"
#include "console/stop_signal.h"
#include "terminal/plain_page_display.h"

namespace roomheat {

class AnswerFileRules;

struct EndPorts {
  Screen& screen;
  KeySource& keys;
  Display& display;
  // Set when standard output is not a terminal; the end then writes the last
  // screen, the summary pages and the report as plain text.
  PlainPageDisplay* plainOutput = nullptr;
  bool inputIsTerminal = false;
  // Plain output only: the pages that follow the last screen (the summary).
  std::function<std::vector<ScreenGrid>()> closingPages{};
  // The short wait before the key prompt discards the type-ahead.
  std::function<void()> pause{};
  // Puts the display and the terminal settings back as they were found.
  std::function<void()> restoreTerminal{};

  // Set when the answers come from a file or a pipe: a refused line, an
  // unfinished file or a report that cannot be written then fails the run
  // (status 1, a message on standard error), and the summary pages follow
  // only a complete file.
  std::function<AnswerFileRules*()> answerFile{};
  // Set while answers are saved (--save, --resume): what to tell the user
  // when one could not be.
  std::function<std::string()> saveFailure{};
  // Writes a line to standard error.
  std::function<void(std::string_view)> tellUser{};
  // A line for standard error once the terminal is put back (where the
  // survey is kept), if any; empty for none.
  std::function<std::string()> closingNote{};
  // After a complete run: the report that replaces the pages (CSV), if any.
  std::function<void()> writeFinalReport{};
  // Why standard output could not be written ("No space left on device"),
  // if it could not; a reader that went away is not a failure.
  std::function<std::optional<std::string>()> outputFailure{};
};

// The wait the key prompt makes before it discards the type-ahead.
void keyPromptPause();

class ProgramEnd {
 public:
  explicit ProgramEnd(EndPorts ports) : ports_(std::move(ports)) {}

  // A line break, the line, a line break. On a terminal this is written into
  // the screen as plain terminal output: from column 1 of the row below the
  // cursor, scrolling the whole screen at row 25, covering nothing else; then
  // shown. On plain output the last screen (and the summary) comes first.
  void writeErrorReport(std::string_view line);

  // The exit sequence: the key prompt when the end is an error or the break
  // key and both standard input and output are terminals, then the terminal
  // put back. Nothing in it fails; returns the terminal's exit status, 0.
  int exitSystem(StopCode code);

  // A StopSignal's whole end: the report of an error (the step is the one the
  // survey stood at), then the exit sequence. Returns the exit status: 0 at a
  // terminal; with an answer file, 1 for a failed run.
  int endBy(const StopSignal& stop, std::uint16_t stepField);

 private:
  bool outputIsTerminal() const { return ports_.plainOutput == nullptr; }
  bool keyPromptDue(StopCode code) const;
  void writePlainPagesOnce();
  void startLineBelowCursor();
  void showKeyPrompt();
  void present();

  // The end of an answer-file run: its message, its status.
  int finishAnswerFile(const StopSignal& stop, std::string_view reportLine);

  EndPorts ports_;
  AnswerFileRules* answerFile_ = nullptr;  // the rules in force when the run stopped
  bool pagesWritten_ = false;
  bool closingPagesDue_ = true;
};

}  // namespace roomheat
