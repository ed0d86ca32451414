#include "app/terminal_hold.h"

#include "terminal/exit_signals.h"
#include "terminal/signal_wakeup.h"

namespace roomheat {

namespace {

// How long the end waits for the terminal's answers if they have not come:
// long enough for a terminal across a network, and a terminal that answers
// ends the wait at once. Waited for at the end, not at the start, so that
// the first screen is not held back by a terminal that never answers.
constexpr std::chrono::milliseconds kAnswerWait{200};

}  // namespace

void TerminalHold::take(ScreenOutput& output) {
  taken_ = true;
  TerminalDisplay* display = output.terminal();
  if (keys_ != nullptr) {
    initSignalWakeup();
    keys_->setWakeupHandler([&output, display] {
      if (takeContinuedNotice() && display) display->repaintAll();
      output.display().presentAgain();
    });
  }
  if (display) installResizeHandler(*display);
  // The handlers come first, so that a signal arriving just after raw mode
  // is taken still puts the terminal back (restore does nothing before).
  installExitSignalHandlers(keys_ != nullptr ? &rawMode_ : nullptr, display ? kOutputFd : -1);
  // Typed keys: a stop waits for the key wait, which never loses the
  // continue after it.
  if (keys_ != nullptr) watchStopsFromKeyWait();
  if (keys_ != nullptr && rawMode_.enter(keysFd_)) rawModeTaken_ = true;
  if (display == nullptr) return;
  display->restoreCursorStyle(std::nullopt);
  // The cursor's style as found, to put back at the end: asked before the
  // first screen sets its own, so the terminal answers with the style it had
  // then, whenever the answer arrives; it is read in raw mode, unechoed, and
  // taken out of the keys. The signal handlers put it back from then on.
  if (rawModeTaken_ && display->asksCursorStyle()) {
    display->askCursorStyle();
    asked_ = true;
    keys_->setCursorStyleHandler([display](int style) { display->restoreCursorStyle(style); });
  }
}

// The handlers go first, so that a continue arriving now cannot take raw
// mode again after the settings have been put back.
void TerminalHold::giveBack(ScreenOutput& output) {
  if (!taken_) return;  // --resume refused its file: nothing was touched
  releaseExitSignalHandlers();
  if (TerminalDisplay* display = output.terminal()) {
    // An answer still on its way would reach the shell as typed text.
    if (asked_ && !keys_->terminalAnswered()) keys_->awaitTerminalAnswers(kAnswerWait);
    if (asked_) display->restoreCursorStyle(keys_->reportedCursorStyle());
    display->restoreDisplay();
  }
  if (rawModeTaken_) rawMode_.restore();
}

}  // namespace roomheat
