#pragma once
// The terminal's line discipline switched off for the run: every key reaches
// the program as bytes at once, unechoed, and the interrupt, suspend, quit,
// flow-control and literal-next characters lose their meaning (Ctrl+C must
// arrive as code 3, Ctrl+S, Ctrl+Q, Ctrl+V and Ctrl+O as their codes).

#include <termios.h>

#include <csignal>

namespace roomheat {

class RawMode {
 public:
  // Saves the settings found on fd and sets raw mode. False when fd is not a
  // terminal or the settings cannot be changed (nothing is changed then).
  bool enter(int fd);
  // Puts the saved settings back at once, without waiting for output to
  // drain. Idempotent and async-signal-safe (only tcsetattr on the saved
  // settings), so signal handlers may call it.
  void restore();
  // Sets raw mode again, at once, after the process was stopped and
  // continued (the shell may have reset the terminal meanwhile). Nothing
  // before enter; async-signal-safe.
  void reenter();

 private:
  volatile sig_atomic_t fd_ = -1;
  termios saved_{};
  termios raw_{};
};

}  // namespace roomheat
