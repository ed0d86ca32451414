#include "app/terminal_hold.h"

#include "terminal/exit_signals.h"
#include "terminal/signal_wakeup.h"

namespace roomheat {

namespace {

// Long enough for a terminal across a network to answer; a terminal that
// answers ends the wait at once.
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
  // The cursor's style as found, to put back at the end: asked before the
  // first screen sets its own, the answer read in raw mode, unechoed.
  if (rawModeTaken_ && display->asksCursorStyle()) {
    display->askCursorStyle();
    keys_->awaitTerminalAnswers(kAnswerWait);
  }
  display->restoreCursorStyle(keys_ != nullptr ? keys_->reportedCursorStyle() : std::nullopt);
}

// The handlers go first, so that a continue arriving now cannot take raw
// mode again after the settings have been put back.
void TerminalHold::giveBack(ScreenOutput& output) {
  if (!taken_) return;  // --resume refused its file: nothing was touched
  releaseExitSignalHandlers();
  if (TerminalDisplay* display = output.terminal()) {
    // An answer slower than the wait at the start counts as well.
    if (keys_ != nullptr && keys_->reportedCursorStyle())
      display->restoreCursorStyle(keys_->reportedCursorStyle());
    display->restoreDisplay();
  }
  if (rawModeTaken_) rawMode_.restore();
}

}  // namespace roomheat
