#include "app/program_end.h"

#include <chrono>
#include <thread>

#include "app/error_report.h"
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
  if (ports_.closingPages) {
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
    if (keyPromptDue(code)) showKeyPrompt();
  } catch (...) {
  }
  try {
    if (ports_.restoreTerminal) ports_.restoreTerminal();
  } catch (...) {
  }
  return 0;
}

int ProgramEnd::endBy(const StopSignal& stop, std::uint16_t stepField) {
  try {
    if (stop.isError()) {
      const auto n = static_cast<ErrorNumber>(stop.code());
      writeErrorReport(errorReportLine(n, stop.operation(), stepField));
    } else if (stop.isStartupFailure()) {
      writeErrorReport(MessageCatalogue::startupFailureText(stop.code()));
    }
  } catch (...) {
  }
  return exitSystem(stop.code());
}

}  // namespace roomheat
