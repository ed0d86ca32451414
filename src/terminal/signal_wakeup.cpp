#include "terminal/signal_wakeup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace roomheat {
namespace {

// Written once by initSignalWakeup before any handler that uses them exists.
volatile sig_atomic_t readEnd = -1;
volatile sig_atomic_t writeEnd = -1;

}  // namespace

void initSignalWakeup() {
  if (readEnd >= 0) return;
  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;
  readEnd = fds[0];
  writeEnd = fds[1];
}

void notifyWakeup() {
  int savedErrno = errno;
  if (writeEnd >= 0) {
    char byte = 1;
    // A full pipe already means a wake-up is pending.
    [[maybe_unused]] ssize_t n = ::write(writeEnd, &byte, 1);
  }
  errno = savedErrno;
}

int wakeupReadFd() { return readEnd; }

void drainWakeup() {
  if (readEnd < 0) return;
  char buffer[64];
  while (true) {
    ssize_t n = ::read(readEnd, buffer, sizeof buffer);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

}  // namespace roomheat
