/*
 * Puts the terminal back when a signal ends or stops the process, and takes it again when the
 * process continues. Handlers receive only a signal number, so what they need is kept in
 * file-level variables that installing fills and releasing clears. A continue also leaves a notice
 * for the main program to collect.
 */
#include "app/exit_signals.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

#include "terminal/signal_wakeup.h"
#include "terminal/terminal_display.h"

namespace roomheat {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGINT, SIGQUIT,
                                  SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Set before any handler is installed, read only by the handlers afterwards.
RawMode* savedRawMode = nullptr;
volatile sig_atomic_t restoreFd = -1;
const char* restoreBytes = nullptr;
std::size_t restoreLength = 0;
volatile sig_atomic_t continuedNotice = 0;

// Runs inside handlers, so the bytes go out by write, not through stdio. A null mode or a negative
// descriptor skips its half.
void putTerminalBack() {
  if (savedRawMode != nullptr) savedRawMode->restore();
  if (restoreFd >= 0 && restoreBytes != nullptr) {
    [[maybe_unused]] ssize_t n = ::write(restoreFd, restoreBytes, restoreLength);
  }
}

void setHandler(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // System calls that can be restarted go on after the handler instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(sig, &action, nullptr);
}

extern "C" void onEndingSignal(int sig) {
  putTerminalBack();
  // The signal stays blocked until this handler returns; then the default
  // action ends the process (a crash signal faults again and dies).
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

extern "C" void onStopSignal(int sig) {
  const int savedErrno = errno;
  putTerminalBack();
  ::signal(sig, SIG_DFL);
  // The signal is blocked while its own handler runs. Without unblocking it, the raise would stay
  // pending and the process would not stop here.
  sigset_t stopOnly;
  sigemptyset(&stopOnly);
  sigaddset(&stopOnly, sig);
  ::sigprocmask(SIG_UNBLOCK, &stopOnly, nullptr);
  ::raise(sig);  // stops here until continued
  setHandler(sig, onStopSignal);
  errno = savedErrno;
}

extern "C" void onContinue(int) {
  const int savedErrno = errno;
  if (savedRawMode != nullptr) savedRawMode->reenter();
  continuedNotice = 1;
  // Comes after the notice is set, so that whoever is woken finds it.
  notifyWakeup();
  errno = savedErrno;
}

}  // namespace

void installExitSignalHandlers(RawMode* rawMode, int displayFd) {
  savedRawMode = rawMode;
  const std::string_view sequence = TerminalDisplay::restoreSequence();
  // Only the pointer is kept, so the bytes must outlive the handlers.
  restoreBytes = sequence.data();
  restoreLength = sequence.size();
  restoreFd = displayFd;
  for (int sig : kEndingSignals) setHandler(sig, onEndingSignal);
  setHandler(SIGTSTP, onStopSignal);
  setHandler(SIGCONT, onContinue);
}

void releaseExitSignalHandlers() {
  for (int sig : kEndingSignals) ::signal(sig, SIG_DFL);
  ::signal(SIGTSTP, SIG_DFL);
  ::signal(SIGCONT, SIG_DFL);
  // Cleared after the default actions are back, so no handler sees half-cleared state.
  savedRawMode = nullptr;
  restoreFd = -1;
}

// Reading clears the notice: several continues before one call count as one.
bool takeContinuedNotice() {
  if (continuedNotice == 0) return false;
  continuedNotice = 0;
  return true;
}

}  // namespace roomheat
