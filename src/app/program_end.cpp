#include "app/program_end.h"

#include <chrono>
#include <thread>

#include "answers/answer_file_rules.h"
#include "answers/answer_stops.h"
#include "app/command_line.h"
#include "app/error_report.h"
#include "app/startup_failures.h"
#include "console/message_catalogue.h"

namespace roomheat {

void keyPromptPause() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }

// The cursor is shown where the end's output stopped, so that what runs after
// the program goes on from there (after the key prompt, the next line).
void ProgramEnd::present() {
  ports_.display.present(ports_.screen.cells(),
                         ports_.screen.cursorView(true, CursorShape::Underline));
}

// The end's lines are plain terminal output, not bound by the text window:
// from column 1 of the row below the cursor, the whole screen scrolling at
// row 25.
void ProgramEnd::startLineBelowCursor() {
  Screen& screen = ports_.screen;
  const ScreenState before = screen.state();
  screen.resetTextWindow();
  screen.placeCursor(before.cursorRow, before.cursorColumn);
  screen.newLine();
}

void ProgramEnd::writePlainPagesOnce() {
  if (pagesWritten_ || ports_.plainOutput == nullptr) return;
  pagesWritten_ = true;
  ports_.plainOutput->writePage(ports_.screen.cells());
  if (ports_.closingPages && closingPagesDue_) {
    for (const ScreenGrid& page : ports_.closingPages()) ports_.plainOutput->writePage(page);
  }
}

void ProgramEnd::writeErrorReport(std::string_view line) {
  if (!outputIsTerminal()) {
    writePlainPagesOnce();
    ports_.plainOutput->writeLine(line);
    return;
  }
  Screen& screen = ports_.screen;
  startLineBelowCursor();
  screen.putText(line);
  screen.newLine();
  present();
}

bool ProgramEnd::keyPromptDue(StopCode code) const {
  const bool errorOrBreak = (code >= 1 && code <= 255) || code == kBreakKey;
  return errorOrBreak && ports_.inputIsTerminal && outputIsTerminal();
}

void ProgramEnd::showKeyPrompt() {
  Screen& screen = ports_.screen;
  startLineBelowCursor();
  screen.putText(MessageCatalogue::text(kKeyPromptId));
  present();
  if (ports_.pause) ports_.pause();
  ports_.keys.discardTypeAhead();
  // The key ends the wait and is not shown.
  (void)ports_.keys.nextKey();
  screen.newLine();
  present();
}

int ProgramEnd::exitSystem(StopCode code) {
  // Nothing here may fail or raise again: whatever the display or the
  // keyboard throws, the terminal is still put back.
  try {
    writePlainPagesOnce();
    if (ports_.plainOutput != nullptr) ports_.plainOutput->flush();
    if (keyPromptDue(code)) {
      showKeyPrompt();
    } else if (outputIsTerminal() && !(code >= 1 && code <= 255)) {
      // What runs after the program starts below the last line written (a
      // report has already ended its own line).
      startLineBelowCursor();
      present();
    }
  } catch (...) {
  }
  try {
    if (ports_.restoreTerminal) ports_.restoreTerminal();
  } catch (...) {
  }
  return kStatusComplete;
}

int ProgramEnd::finishAnswerFile(const StopSignal& stop, std::string_view reportLine) {
  const AnswerFileRules& file = *answerFile_;
  std::string message;
  if (stop.code() == kAnswerRefused) {
    message = file.refusalMessage();
  } else if (stop.code() == kInputPastEndOfFile) {
    message = file.missingAnswerMessage();
  } else if (stop.isError()) {
    message = file.runTimeErrorMessage(reportLine);
  } else if (ports_.writeFinalReport) {
    ports_.writeFinalReport();
  }
  if (message.empty() && ports_.outputFailure) {
    if (auto failure = ports_.outputFailure()) message = "roomheat: standard output: " + *failure;
  }
  if (message.empty()) return kStatusComplete;
  if (ports_.tellUser) ports_.tellUser(message);
  return kStatusAnswersFailed;
}

int ProgramEnd::endBy(const StopSignal& stop, std::uint16_t stepField) {
  answerFile_ = ports_.answerFile ? ports_.answerFile() : nullptr;
  const bool answerFile = answerFile_ != nullptr;
  // An answer file's summary follows only a complete run; after a refused
  // line nothing more is written: the pages so far stand as they are.
  if (answerFile && !(stop.code() == kNormalEnd || stop.isBreak())) closingPagesDue_ = false;
  if (answerFile && stop.code() == kAnswerRefused) pagesWritten_ = true;
  std::string reportLine;
  try {
    if (stop.isError()) {
      const auto n = static_cast<ErrorNumber>(stop.code());
      reportLine = errorReportLine(n, stop.operation(), stepField);
      writeErrorReport(reportLine);
    } else if (isStartupFailure(stop.code())) {
      writeErrorReport(startupFailureText(stop.code()));
    }
  } catch (...) {
  }
  const int status = exitSystem(stop.code());
  if (stop.code() == kSaveFailed) {
    // The user must know at once that the answers are no longer kept.
    if (ports_.tellUser && ports_.saveFailure) ports_.tellUser(ports_.saveFailure());
    return kStatusAnswersFailed;
  }
  if (ports_.tellUser && ports_.closingNote) {
    const std::string note = ports_.closingNote();
    if (!note.empty()) ports_.tellUser(note);
  }
  if (!answerFile) return status;
  try {
    return finishAnswerFile(stop, reportLine);
  } catch (...) {
    return kStatusAnswersFailed;
  }
}

}  // namespace roomheat
