#include "terminal/raw_mode.h"

#include <atomic>

namespace roomheat {

bool RawMode::enter(int fd) {
  termios found{};
  if (::tcgetattr(fd, &found) != 0) return false;
  termios raw = found;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // BRKINT would turn a line break into SIGINT; ISTRIP would cut UTF-8 bytes.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSADRAIN, not TCSAFLUSH: keys typed before the start stay type-ahead.
  if (::tcsetattr(fd, TCSADRAIN, &raw) != 0) return false;
  saved_ = found;
  raw_ = raw;
  // The handlers that restore the settings look at fd_ first: the settings
  // must be in place before it is set.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  fd_ = fd;
  return true;
}

// TCSANOW: waiting for the output to drain could wait for ever on a terminal
// that has stopped reading, and the output settings are never changed, so
// nothing written is affected.
void RawMode::restore() {
  if (fd_ >= 0) ::tcsetattr(fd_, TCSANOW, &saved_);
}

void RawMode::reenter() {
  if (fd_ >= 0) ::tcsetattr(fd_, TCSANOW, &raw_);
}

}  // namespace roomheat
