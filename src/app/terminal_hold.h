#pragma once
// The terminal's settings while a run has them: raw mode for typed keys,
// the signal handlers that put the terminal back, and the repaint after a
// continue or a resize. Taken once; nothing before it touches the terminal.

#include "app/screen_output.h"
#include "terminal/raw_mode.h"
#include "terminal/terminal_keys.h"

namespace roomheat {

class TerminalHold {
 public:
  // `keys`: the terminal's keys, put in raw mode; null when the keys are not
  // typed (only the handlers are taken then).
  TerminalHold(int keysFd, TerminalKeys* keys) : keysFd_(keysFd), keys_(keys) {}
  TerminalHold(const TerminalHold&) = delete;
  TerminalHold& operator=(const TerminalHold&) = delete;

  // For the screens of `output`.
  void take(ScreenOutput& output);
  // Puts back what take() took; nothing if it was never taken.
  void giveBack(ScreenOutput& output);

 private:
  int keysFd_;
  TerminalKeys* keys_;
  RawMode rawMode_;
  bool rawModeTaken_ = false;
  bool taken_ = false;
  bool asked_ = false;  // the terminal was asked for its cursor style
};

}  // namespace roomheat
