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

// What the end needs of the way a run's answers came.
class AnswersEnd {
 public:
  virtual ~AnswersEnd() = default;
  // The keys are typed at a terminal: a failure or the break key then waits
  // for a key (when the screens are drawn too).
  virtual bool typed() const = 0;
  // The short wait before the key prompt discards the type-ahead.
  virtual void pauseBeforePrompt() {}
  // Puts the terminal settings (and the display) back as they were found.
  virtual void giveTerminalBack() {}
  // The answer-file rules in force when the run stopped, if any: a refused
  // line, an unfinished file or a report that cannot be written then fail
  // the run (status 1, a message on standard error), and the summary pages
  // follow only a complete file.
  virtual const AnswerFileRules* answerFile() const { return nullptr; }
  // After a failed save: what to tell the user.
  virtual std::string saveFailure() const { return ""; }
  // A line for standard error once the terminal is put back (where the
  // survey is kept); empty for none.
  virtual std::string closingNote() const { return ""; }
};

// What the end needs of the way a run's screens went.
class ScreensEnd {
 public:
  virtual ~ScreensEnd() = default;
  // Set when the screens are written as plain-text pages; the end then
  // writes the last screen, the summary pages and the report as plain text.
  virtual PlainPageDisplay* pages() { return nullptr; }
  // Plain pages only: whether the last screen is written as a page.
  virtual bool lastScreenIsPage() { return true; }
  // Plain pages only: the pages that follow the last screen (the summary).
  virtual std::vector<ScreenGrid> closingPages() { return {}; }
  // After a complete run: the report that replaces the pages (CSV, HTML).
  virtual void writeFinalReport() {}
  // Why standard output could not be written ("No space left on device"),
  // if it could not; a reader that went away is not a failure.
  virtual std::optional<std::string> outputFailure() { return std::nullopt; }
};

// The wait the key prompt makes before it discards the type-ahead.
void keyPromptPause();

class ProgramEnd {
 public:
  // `tellUser` writes a line to standard error.
  ProgramEnd(Screen& screen, KeySource& keys, Display& display, AnswersEnd& answers,
             ScreensEnd& screens, std::function<void(std::string_view)> tellUser)
      : screen_(screen),
        keys_(keys),
        display_(display),
        answers_(answers),
        screens_(screens),
        tellUser_(std::move(tellUser)) {}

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
  // terminal; with an answer file, 1 for a failed run; 1 after a lack of
  // memory in every way, told on standard error once the terminal is back.
  int endBy(const StopSignal& stop, std::uint16_t stepField);

 private:
  bool outputIsTerminal() { return screens_.pages() == nullptr; }
  void tell(const std::string& line) const {
    if (tellUser_ && !line.empty()) tellUser_(line);
  }
  bool keyPromptDue(StopCode code);
  void writePlainPagesOnce();
  void startLineBelowCursor();
  void showKeyPrompt();
  void present();

  // The end of an answer-file run: its message, its status.
  int finishAnswerFile(const StopSignal& stop, std::string_view reportLine);

  Screen& screen_;
  KeySource& keys_;
  Display& display_;
  AnswersEnd& answers_;
  ScreensEnd& screens_;
  std::function<void(std::string_view)> tellUser_;
  const AnswerFileRules* answerFile_ = nullptr;  // the rules in force when the run stopped
  bool pagesWritten_ = false;
  bool closingPagesDue_ = true;
};

}  // namespace roomheat
