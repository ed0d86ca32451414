#pragma once
// Where a run's keys come from: the terminal, an answer file, or --resume's
// saved answers followed by the terminal. Owns the terminal's settings while
// the run has them: raw mode, the signal handlers, the wake-up on a continue
// or a resize.

#include <functional>
#include <memory>

#include "answers/resume_keys.h"
#include "app/run_plan.h"
#include "app/screen_output.h"
#include "terminal/piped_keys.h"
#include "terminal/raw_mode.h"
#include "terminal/terminal_keys.h"

namespace roomheat {

class KeyInput {
 public:
  // `onSavedUsedUp` runs once, when --resume's saved answers are used up.
  KeyInput(const RunPlan& plan, const LocaleCharset& charset, std::function<void()> onSavedUsedUp);

  KeySource& keys() { return *keys_; }
  bool typed() const { return terminal_ != nullptr; }

  // Raw mode, the signal handlers and the repaint after a continue, for the
  // screens of `output`. Once; nothing before it touches the terminal.
  void takeTerminal(ScreenOutput& output);
  // Puts back what takeTerminal took; nothing if it was never taken.
  void giveTerminalBack(ScreenOutput& output);

 private:
  int terminalFd_;
  std::unique_ptr<TerminalKeys> terminal_;
  std::unique_ptr<PipedKeys> piped_;  // the answer file, or the saved answers
  std::unique_ptr<ResumeKeys> resumed_;
  KeySource* keys_ = nullptr;
  RawMode rawMode_;
  bool rawModeTaken_ = false;
  bool terminalTaken_ = false;
};

}  // namespace roomheat
