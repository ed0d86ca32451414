#include "terminal/exit_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/signalfd.h>
#endif

#include <cerrno>
#include <algorithm>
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

// The line TERM and INT end with, on standard error once the terminal is
// back; changed with every handled signal blocked.
char endingNote[4096];
volatile sig_atomic_t endingNoteLength = 0;
void (*volatile endingHook)() = nullptr;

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
  if (endingHook != nullptr) endingHook();
  if ((sig == SIGTERM || sig == SIGINT) && endingNoteLength > 0) {
    [[maybe_unused]] ssize_t n =
        ::write(2, endingNote, static_cast<std::size_t>(endingNoteLength));
  }
  // Dies here, with every other handled signal still blocked: a continue
  // arriving now cannot take raw mode again before the end. A fault raised by
  // the program itself dies the same way, by the same signal.
  setAction(sig, SIG_DFL);
  ::raise(sig);
  setMask(SIG_UNBLOCK, sig);
}

// Bumped by every continue the handlers see, so that the stop handler can
// tell whether one came while it ran.
volatile sig_atomic_t continuesSeen = 0;

// A stop delivered to the handler (no key wait watches for stops): the
// terminal is put back and the stop sent again, made pending while sig is
// blocked, to take effect when sig is unblocked. The kernel drops a pending
// stop when a continue arrives, and a pending continue when a stop is sent.
// So SIGCONT is unblocked here (once the count is read, so that one pending
// at entry is counted): a continue runs its own handler at once and bumps the
// count, and when the count moved the stop made pending here is discarded
// (SIG_IGN); a continue after the send discards it, or ends it. Only a
// continue that comes while the send itself is under way, the process
// preempted inside kill() with the continue not yet delivered, is still lost
// to it: the key wait's stops (stopIfAsked) have no such window.
extern "C" void onStopSignal(int sig) {
  const int savedErrno = errno;
  const sig_atomic_t seen = continuesSeen;
  setMask(SIG_UNBLOCK, SIGCONT);
  setAction(sig, SIG_DFL);
  ::kill(::getpid(), sig);  // not raise(): it blocks every signal around the send
  if (continuesSeen != seen) {
    setAction(sig, SIG_IGN);  // discards the pending stop
  } else {
    putTerminalBack();
    setMask(SIG_UNBLOCK, sig);  // stops here until continued
    setMask(SIG_BLOCK, sig);
  }
  setMask(SIG_BLOCK, SIGCONT);
  setAction(sig, onStopSignal);
  // Continued, or never stopped: the kernel discards a stop signal for a
  // process group that no shell of its session could continue (orphaned).
  // Either way the program runs on and takes the terminal back.
  takeTerminalAgain();
  errno = savedErrno;
}

// While the key wait watches for stops, SIGTSTP stays blocked: a stop sent
// to the program waits, pending, until the key wait sees it on this
// descriptor, and no stop is ever sent again. -1 when stops go to the handler.
int stopWatchFd = -1;

bool stopPending() {
  sigset_t pending;
  return ::sigpending(&pending) == 0 && sigismember(&pending, SIGTSTP) == 1;
}

extern "C" void onContinue(int) {
  const int savedErrno = errno;
  continuesSeen = continuesSeen + 1;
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

void setDisplayRestoreSequence(std::string_view sequence) {
  restoreBytes = sequence.data();
  restoreLength = sequence.size();
}

void releaseExitSignalHandlers() {
  const bool stopsWatched = stopWatchFd >= 0;
  // A stop still waiting is let through below, once the actions are back:
  // the terminal goes back first.
  if (stopsWatched && stopPending()) putTerminalBack();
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
  if (stopsWatched) {
    ::close(stopWatchFd);
    stopWatchFd = -1;
    setMask(SIG_UNBLOCK, SIGTSTP);
  }
}

bool watchStopsFromKeyWait() {
#ifdef __linux__
  if (stopWatchFd >= 0) return true;
  if (!taken[SIGTSTP]) return false;
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  ::sigprocmask(SIG_BLOCK, &only, nullptr);
  // The descriptor is polled, never read: reading would take the stop away.
  const int fd = ::signalfd(-1, &only, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd < 0) {
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    return false;
  }
  stopWatchFd = fd;
  return true;
#else
  return false;
#endif
}

int stopWatchDescriptor() { return stopWatchFd; }

// The stop that is pending takes effect by its default action when it is
// unblocked. A continue that came since it was sent has discarded it, and
// one that comes later ends it: the kernel decides which came last, and no
// continue can be lost.
void stopIfAsked() {
  if (stopWatchFd < 0 || !stopPending()) return;
  putTerminalBack();
  setAction(SIGTSTP, SIG_DFL);
  setMask(SIG_UNBLOCK, SIGTSTP);  // stops here until continued, unless discarded
  setMask(SIG_BLOCK, SIGTSTP);
  setAction(SIGTSTP, onStopSignal);
  takeTerminalAgain();
}

void setEndingNote(std::string_view line) {
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &handledSignals, &before);
  const std::size_t n = std::min(line.size(), sizeof endingNote - 1);
  std::copy_n(line.data(), n, endingNote);
  endingNote[n] = '\n';
  endingNoteLength = static_cast<sig_atomic_t>(line.empty() ? 0 : n + 1);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void setEndingSignalHook(void (*hook)()) { endingHook = hook; }

bool takeContinuedNotice() {
  if (continuedNotice == 0) return false;
  continuedNotice = 0;
  return true;
}

}  // namespace roomheat
