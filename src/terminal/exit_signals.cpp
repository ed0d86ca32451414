#include "terminal/exit_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

#include "terminal/signal_wakeup.h"
#include "terminal/terminal_display.h"

namespace roomheat {

namespace {

// The signals whose default action ends the process, apart from SIGPIPE and
// the real-time signals (added at run time: their numbers are not constants).
constexpr int kEndingSignals[] = {
    SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
    SIGSEGV,   SIGABRT, SIGBUS,  SIGFPE,  SIGILL,  SIGTRAP, SIGSYS,
};

// Set before any handler is installed, read only by the handlers afterwards.
RawMode* savedRawMode = nullptr;
volatile sig_atomic_t restoreFd = -1;
// A descriptor of its own on the display's terminal, opened non-blocking, so
// that a handler's write cannot wait on a terminal that has stopped reading
// (setting O_NONBLOCK on the standard output would change it for the shell
// too). -1 when none could be opened: the handlers then poll first.
volatile sig_atomic_t nonBlockingFd = -1;
const char* restoreBytes = nullptr;
std::size_t restoreLength = 0;
volatile sig_atomic_t continuedNotice = 0;

// The mask of every handler: all the signals handled here.
sigset_t handledSignals;
// The actions found at install, and which signals were taken over.
struct sigaction foundActions[NSIG];
bool taken[NSIG];

// Writes what the terminal takes at once; never waits for it.
void writeWithoutWaiting(std::string_view bytes) {
  if (nonBlockingFd >= 0) {
    [[maybe_unused]] ssize_t n = ::write(nonBlockingFd, bytes.data(), bytes.size());
    return;
  }
  if (restoreFd < 0) return;
  pollfd p{restoreFd, POLLOUT, 0};
  if (::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) != 0) {
    [[maybe_unused]] ssize_t n = ::write(restoreFd, bytes.data(), bytes.size());
  }
}

void putTerminalBack() {
  if (savedRawMode != nullptr) savedRawMode->restore();
  if (restoreBytes != nullptr) writeWithoutWaiting(std::string_view(restoreBytes, restoreLength));
}

// Raw mode again and a repaint noted for the key wait.
void takeTerminalAgain() {
  if (savedRawMode != nullptr) savedRawMode->reenter();
  continuedNotice = 1;
  notifyWakeup();
}

void setAction(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handledSignals;
  action.sa_flags = SA_RESTART;
  ::sigaction(sig, &action, nullptr);
}

void setMask(int how, int sig) {
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  ::sigprocmask(how, &one, nullptr);
}

extern "C" void onEndingSignal(int sig) {
  putTerminalBack();
  // Dies here, with every other handled signal still blocked: a continue
  // arriving now cannot take raw mode again before the end. A fault raised by
  // the program itself dies the same way, by the same signal.
  setAction(sig, SIG_DFL);
  ::raise(sig);
  setMask(SIG_UNBLOCK, sig);
}

extern "C" void onContinue(int);

// Whether a continue has come and not yet been handled (it is blocked here).
bool continuePending() {
  sigset_t pending;
  return ::sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

// Stops the process by the default action of sig (SIGTSTP), unless a
// continue has come since the stop was asked for. The kernel drops a pending
// stop when a continue arrives, and a pending continue when a stop is sent,
// so the stop is sent again first thing, made pending while sig is blocked,
// and takes effect only when sig is unblocked: a continue that comes in
// between discards it. One that came before is still pending and is seen
// here. Either way the process is never left stopped after the continue
// that should end the stop.
extern "C" void onStopSignal(int sig) {
  const int savedErrno = errno;
  if (!continuePending()) {
    setAction(sig, SIG_DFL);
    ::kill(::getpid(), sig);  // not raise(): it blocks every signal around the send
    putTerminalBack();
    setMask(SIG_UNBLOCK, sig);  // stops here until continued
    setMask(SIG_BLOCK, sig);
    setAction(sig, onStopSignal);
  }
  // Continued, or never stopped: the kernel discards a stop signal for a
  // process group that no shell of its session could continue (orphaned).
  // Either way the program runs on and takes the terminal back. The continue
  // itself stays pending and is handled when this handler returns.
  takeTerminalAgain();
  errno = savedErrno;
}

extern "C" void onContinue(int) {
  const int savedErrno = errno;
  takeTerminalAgain();
  errno = savedErrno;
}

template <typename Visit>
void forEachEndingSignal(Visit visit) {
  for (int sig : kEndingSignals) visit(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) visit(sig);
}

// Takes the signal over unless it was ignored at start.
void take(int sig, void (*handler)(int)) {
  if (sig <= 0 || sig >= NSIG) return;
  if (::sigaction(sig, nullptr, &foundActions[sig]) != 0) return;
  if (foundActions[sig].sa_handler == SIG_IGN) return;
  setAction(sig, handler);
  taken[sig] = true;
}

// A descriptor of its own on fd's terminal, non-blocking; -1 when none.
int openNonBlockingTwin(int fd) {
  char path[256];
  if (fd < 0 || ::ttyname_r(fd, path, sizeof path) != 0) return -1;
  const int twin = ::open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (twin < 0) return -1;
  struct stat original {
  }, opened{};
  if (::fstat(fd, &original) != 0 || ::fstat(twin, &opened) != 0 ||
      original.st_rdev != opened.st_rdev) {
    ::close(twin);
    return -1;
  }
  return twin;
}

}  // namespace

void installExitSignalHandlers(RawMode* rawMode, int displayFd) {
  savedRawMode = rawMode;
  const std::string_view sequence = TerminalDisplay::restoreSequence();
  restoreBytes = sequence.data();
  restoreLength = sequence.size();
  restoreFd = displayFd;
  nonBlockingFd = openNonBlockingTwin(displayFd);

  sigemptyset(&handledSignals);
  forEachEndingSignal([](int sig) { sigaddset(&handledSignals, sig); });
  sigaddset(&handledSignals, SIGTSTP);
  sigaddset(&handledSignals, SIGCONT);

  forEachEndingSignal([](int sig) { take(sig, onEndingSignal); });
  take(SIGTSTP, onStopSignal);
  // Not ending or stopping anything, the continue is always watched: the
  // process can be stopped by SIGSTOP as well.
  if (::sigaction(SIGCONT, nullptr, &foundActions[SIGCONT]) == 0) {
    setAction(SIGCONT, onContinue);
    taken[SIGCONT] = true;
  }
}

void releaseExitSignalHandlers() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!taken[sig]) continue;
    ::sigaction(sig, &foundActions[sig], nullptr);
    taken[sig] = false;
  }
  savedRawMode = nullptr;
  restoreFd = -1;
  if (nonBlockingFd >= 0) {
    const int fd = nonBlockingFd;
    nonBlockingFd = -1;
    ::close(fd);
  }
}

bool takeContinuedNotice() {
  if (continuedNotice == 0) return false;
  continuedNotice = 0;
  return true;
}

}  // namespace roomheat
