#include "app/terminal_hold.h"

#include "terminal/exit_signals.h"
#include "terminal/signal_wakeup.h"

namespace roomheat {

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
}

// The handlers go first, so that a continue arriving now cannot take raw
// mode again after the settings have been put back.
void TerminalHold::giveBack(ScreenOutput& output) {
  if (!taken_) return;  // --resume refused its file: nothing was touched
  releaseExitSignalHandlers();
  if (output.terminal()) output.terminal()->restoreDisplay();
  if (rawModeTaken_) rawMode_.restore();
}

}  // namespace roomheat
