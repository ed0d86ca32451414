#include "app/program_end.h"

#include <chrono>
#include <new>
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
  display_.present(screen_.cells(), screen_.cursorView(true, CursorShape::Underline));
}

// The end's lines are plain terminal output, not bound by the text window:
// from column 1 of the row below the cursor, the whole screen scrolling at
// row 25.
void ProgramEnd::startLineBelowCursor() {
  Screen& screen = screen_;
  const ScreenState before = screen.state();
  screen.resetTextWindow();
  screen.placeCursor(before.cursorRow, before.cursorColumn);
  screen.newLine();
}

void ProgramEnd::writePlainPagesOnce() {
  PlainPageDisplay* pages = screens_.pages();
  if (pagesWritten_ || pages == nullptr) return;
  pagesWritten_ = true;
  if (screens_.lastScreenIsPage()) pages->writePage(screen_.cells());
  if (closingPagesDue_) {
    for (const ScreenGrid& page : screens_.closingPages()) pages->writePage(page);
  }
}

void ProgramEnd::writeErrorReport(std::string_view line) {
  if (!outputIsTerminal()) {
    writePlainPagesOnce();
    screens_.pages()->writeLine(line);
    return;
  }
  Screen& screen = screen_;
  startLineBelowCursor();
  screen.putText(line);
  screen.newLine();
  present();
}

bool ProgramEnd::keyPromptDue(StopCode code) {
  const bool errorOrBreak = (code >= 1 && code <= 255) || code == kBreakKey;
  return errorOrBreak && answers_.typed() && outputIsTerminal();
}

void ProgramEnd::showKeyPrompt() {
  Screen& screen = screen_;
  startLineBelowCursor();
  screen.putText(MessageCatalogue::text(kKeyPromptId));
  present();
  answers_.pauseBeforePrompt();
  keys_.discardTypeAhead();
  // The key ends the wait and is not shown.
  (void)keys_.nextKey();
  screen.newLine();
  present();
}

int ProgramEnd::exitSystem(StopCode code) {
  // Nothing here may fail or raise again: whatever the display or the
  // keyboard throws, the terminal is still put back.
  try {
    writePlainPagesOnce();
    if (PlainPageDisplay* pages = screens_.pages()) pages->flush();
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
    answers_.giveTerminalBack();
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
  } else {
    screens_.writeFinalReport();
  }
  if (message.empty()) {
    if (auto failure = screens_.outputFailure()) message = "roomheat: standard output: " + *failure;
  }
  if (message.empty()) return kStatusComplete;
  tell(message);
  return kStatusAnswersFailed;
}

int ProgramEnd::endBy(const StopSignal& stop, std::uint16_t stepField) {
  answerFile_ = answers_.answerFile();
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
    tell(answers_.saveFailure());
    return kStatusAnswersFailed;
  }
  tell(answers_.closingNote());
  const auto outOfMemory = [this] {
    // Never a success, whatever the way: what the run was making is not
    // whole (no report is written).
    tell("roomheat: " + std::string(startupFailureText(kOutOfMemory)));
    return kStatusAnswersFailed;
  };
  if (stop.code() == kOutOfMemory) return outOfMemory();
  if (!answerFile) return status;
  try {
    return finishAnswerFile(stop, reportLine);
  } catch (const std::bad_alloc&) {
    return outOfMemory();  // making the report (CSV, HTML) took more than there is
  } catch (...) {
    return kStatusAnswersFailed;
  }
}

}  // namespace roomheat
