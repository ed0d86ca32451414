#include "app/key_input.h"

#include "terminal/exit_signals.h"
#include "terminal/signal_wakeup.h"

namespace roomheat {

KeyInput::KeyInput(const RunPlan& plan, const LocaleCharset& charset,
                   std::function<void()> onSavedUsedUp)
    : terminalFd_(plan.keysFd) {
  switch (plan.keys) {
    case KeysFrom::Terminal:
      terminal_ = std::make_unique<TerminalKeys>(plan.keysFd, charset);
      keys_ = terminal_.get();
      break;
    case KeysFrom::AnswerFile:
      piped_ = std::make_unique<PipedKeys>(plan.keysFd);
      keys_ = piped_.get();
      break;
    case KeysFrom::Resumed:
      terminal_ = std::make_unique<TerminalKeys>(plan.keysFd, charset);
      piped_ = std::make_unique<PipedKeys>(plan.savedAnswersFd);
      resumed_ = std::make_unique<ResumeKeys>(*piped_, *terminal_, std::move(onSavedUsedUp));
      keys_ = resumed_.get();
      break;
  }
}

void KeyInput::takeTerminal(ScreenOutput& output) {
  terminalTaken_ = true;
  TerminalDisplay* display = output.terminal();
  if (terminal_) {
    initSignalWakeup();
    terminal_->setWakeupHandler([&output, display] {
      if (takeContinuedNotice() && display) display->repaintAll();
      output.display().presentAgain();
    });
  }
  if (display) installResizeHandler(*display);
  // The handlers come first, so that a signal arriving just after raw mode
  // is taken still puts the terminal back (restore does nothing before).
  installExitSignalHandlers(terminal_ ? &rawMode_ : nullptr, display ? kOutputFd : -1);
  // Typed keys: a stop waits for the key wait, which never loses the
  // continue after it.
  if (terminal_) watchStopsFromKeyWait();
  if (terminal_ && rawMode_.enter(terminalFd_)) rawModeTaken_ = true;
}

// The handlers go first, so that a continue arriving now cannot take raw
// mode again after the settings have been put back.
void KeyInput::giveTerminalBack(ScreenOutput& output) {
  if (!terminalTaken_) return;  // --resume refused its file: nothing was touched
  releaseExitSignalHandlers();
  if (output.terminal()) output.terminal()->restoreDisplay();
  if (rawModeTaken_) rawMode_.restore();
}

}  // namespace roomheat
