/*
 * Runs a binary on a pseudo-terminal so that a test can type to it, signal it and look at what it
 * drew. The constructor opens both ends, forks a launcher that becomes the program or its parent,
 * and starts a thread that appends what it reads from the master to output_ under outputLock_.
 * Screen queries replay that text through a VtModel, and the waits poll the screen, the terminal
 * settings, /proc or the process until a deadline. waitForEnd sets status_, which tells the
 * destructor whether there is still a program to kill.
 */
#include "e2e/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/utf8.h"
#include "terminal/vt_model.h"

extern char** environ;

namespace roomheat::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The environment of the test with the given NAME=VALUE entries in place.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    bool replaced = false;
    for (const std::string& change : changes)
      replaced = replaced || nameOf(change) == nameOf(entry);
    if (!replaced) result.push_back(entry);
  }
  // A later change of the same name wins.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // With TERM=a followed by TERM=b, the first finds its name again further on and is dropped, so
    // the result holds TERM once, as b.
    bool overridden = false;
    for (std::size_t j = i + 1; j < changes.size(); ++j)
      overridden = overridden || nameOf(changes[j]) == nameOf(changes[i]);
    if (!overridden) result.push_back(changes[i]);
  }
  return result;
}

// The result points into `strings`, which must stay alive and unchanged until exec; the closing
// null is the end mark execve looks for.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// In the child, before exec: the program starts with no signal blocked and
// every action at its default but the ones to be ignored (the test process
// itself ignores SIGPIPE, which would be inherited).
void resetSignals(const std::vector<int>& ignored) {
  for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
  // Exec resets handlers to the default but keeps ignored signals ignored, so this is what the
  // program inherits.
  for (int sig : ignored) ::signal(sig, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// In the child: a new session with the terminal as its controlling terminal.
int takeTerminal(const char* name) {
  ::setsid();
  // setsid comes first because only a session leader can acquire a controlling terminal.
  const int fd = ::open(name, O_RDWR);
  if (fd >= 0) ::ioctl(fd, TIOCSCTTY, 0);
  return fd;
}

// Never returns: if exec fails, the child ends with status 127, so a binary that cannot be run
// shows up as an exit status and not as a failed start.
[[noreturn]] void execOnTerminal(int fd, char* const* argv, char* const* envp,
                                 const PtyProgram::Options& options) {
  ::dup2(fd, 0);
  ::dup2(fd, 1);
  ::dup2(fd, 2);
  // When fd is itself 0, 1 or 2, closing it would take away one of the standard streams just set
  // up.
  if (fd > 2) ::close(fd);
  resetSignals(options.ignoredSignals);
  // The signals that dump core in the tests leave no core file behind.
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  if (options.fileSizeLimit >= 0) {
    const rlimit size{static_cast<rlim_t>(options.fileSizeLimit),
                      static_cast<rlim_t>(options.fileSizeLimit)};
    ::setrlimit(RLIMIT_FSIZE, &size);
  }
  if (options.addressSpaceLimit >= 0) {
    const rlimit space{static_cast<rlim_t>(options.addressSpaceLimit),
                       static_cast<rlim_t>(options.addressSpaceLimit)};
    ::setrlimit(RLIMIT_AS, &space);
  }
  ::execve(argv[0], argv, envp);
  ::_exit(127);
}

// Carries on after short reads; false means an error or the end of the input came before `size`
// bytes, and `data` may then be partly filled.
bool readWhole(int fd, void* data, std::size_t size) {
  auto* at = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

PtyProgram::PtyProgram(const std::string& binary, Options options) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // A return from here on before the fork leaves pid_ at -1, which started() reports as false.
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
  const std::string name = ::ptsname(master_);
  winsize size{};
  size.ws_row = options.rows;
  size.ws_col = options.columns;
  ::ioctl(master_, TIOCSWINSZ, &size);
  // This end stays open in the test for the object's whole life, so the settings can still be read
  // after the program has closed its own. before_ is taken ahead of the fork, while nothing can
  // have changed them.
  slave_ = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0 || ::tcgetattr(slave_, &before_) != 0) return;

  // A survey typed here is kept in a scratch folder, never the user's own.
  stateHome_ = stateFolder_.path().string();
  std::vector<std::string> changes{"TERM=xterm-256color", "LC_ALL=C.UTF-8",
                                   "XDG_STATE_HOME=" + stateHome_};
  // Appended after the defaults, so that environmentWith lets an entry of the same name given in
  // the options win.
  changes.insert(changes.end(), options.environment.begin(), options.environment.end());
  std::vector<std::string> environment = environmentWith(changes);
  std::vector<std::string> arguments{binary};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);

  // pidPipe tells the test the job's pid, goPipe holds the job back until it owns the terminal,
  // and statusPipe carries its wait status. Close-on-exec keeps all of them out of the program.
  int pidPipe[2], statusPipe[2], goPipe[2];
  if (::pipe2(pidPipe, O_CLOEXEC) != 0 || ::pipe2(statusPipe, O_CLOEXEC) != 0 ||
      ::pipe2(goPipe, O_CLOEXEC) != 0)
    return;
  launcher_ = ::fork();
  if (launcher_ == 0) {
    const int fd = takeTerminal(name.c_str());
    if (options.group == Group::SessionLeader)
      execOnTerminal(fd, argv.data(), envp.data(), options);
    // A shell's part: the job gets a process group of its own and the
    // terminal, then runs; its end is passed on.
    const pid_t job = ::fork();
    if (job == 0) {
      ::setpgid(0, 0);
      // The job waits for the launcher's byte, sent after tcsetpgrp; started sooner, it could be
      // stopped for using the terminal from a background group. Both sides call setpgid, so the
      // group exists whichever of them runs first.
      char go = 0;
      readWhole(goPipe[0], &go, 1);
      execOnTerminal(fd, argv.data(), envp.data(), options);
    }
    ::setpgid(job, job);
    ::tcsetpgrp(fd, job);
    [[maybe_unused]] ssize_t n = ::write(pidPipe[1], &job, sizeof job);
    n = ::write(goPipe[1], "g", 1);
    int waitStatus = 0;
    // Without WUNTRACED, waitpid does not return for a stopped job, so a stop is not taken for the
    // end.
    while (::waitpid(job, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    n = ::write(statusPipe[1], &waitStatus, sizeof waitStatus);
    ::_exit(0);
  }
  ::close(pidPipe[1]);
  ::close(statusPipe[1]);
  ::close(goPipe[0]);
  ::close(goPipe[1]);
  // The test's own write ends are closed by now, so a launcher that dies early gives an end of
  // file here and not an endless read.
  if (launcher_ > 0 && options.group == Group::ForegroundJob) {
    pid_t job = -1;
    if (readWhole(pidPipe[0], &job, sizeof job)) pid_ = job;
    statusPipe_ = statusPipe[0];
  } else {
    pid_ = launcher_;
    ::close(statusPipe[0]);
  }
  ::close(pidPipe[0]);
  reader_ = std::thread([this] { readOutput(); });
}

PtyProgram::~PtyProgram() {
  if (!status_) {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::kill(pid_, SIGCONT);
    }
    waitForEnd(std::chrono::seconds(5));
  }
  // In the session leader's case waitForEnd sets launcher_ to -1 once it has reaped it, so neither
  // line touches a pid the kernel may have given away again. A job's launcher is a separate
  // process and is still to be reaped here.
  if (launcher_ > 0 && launcher_ != pid_) ::kill(launcher_, SIGKILL);
  if (launcher_ > 0) ::waitpid(launcher_, nullptr, 0);
  stopReading_ = true;
  // Joined before master_ is closed, because the thread polls and reads that descriptor.
  if (reader_.joinable()) reader_.join();
  if (statusPipe_ >= 0) ::close(statusPipe_);
  if (slave_ >= 0) {
    ::tcflow(slave_, TCOON);
    ::close(slave_);
  }
  if (master_ >= 0) ::close(master_);
}

void PtyProgram::readOutput() {
  char buffer[65536];
  while (!stopReading_) {
    pollfd p{master_, POLLIN, 0};
    // The 20 ms limit lets the loop notice stopReading_ even when the program writes nothing.
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      // Nothing but a hang-up: the program's side is closed for now.
      ::usleep(5000);
      continue;
    }
    std::lock_guard<std::mutex> hold(outputLock_);
    output_.append(buffer, static_cast<std::size_t>(n));
  }
}

termios PtyProgram::settingsNow() const {
  termios now{};
  ::tcgetattr(slave_, &now);
  return now;
}

bool PtyProgram::inRawMode() const {
  const termios now = settingsNow();
  // All three flags must be off: a terminal with only ECHO cleared still has ICANON and ISIG set
  // and does not count.
  return (now.c_lflag & (ECHO | ICANON | ISIG)) == 0;
}

bool PtyProgram::sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

void PtyProgram::type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PtyProgram::signal(int sig) const {
  // The guard matters: pid_ is -1 when nothing started, and kill with -1 signals every process the
  // user may signal.
  if (pid_ > 0) ::kill(pid_, sig);
}

namespace {

// Replays the output from its first byte on each call, so the cost grows with what was written.
// Callers passing output_ hold outputLock_.
VtModel modelOf(const std::string& output) {
  VtModel model(25, 80);
  model.apply(output);
  return model;
}

}  // namespace

bool PtyProgram::cursorShown() {
  std::lock_guard<std::mutex> hold(outputLock_);
  return modelOf(output_).cursorVisible;
}

bool PtyProgram::inInsertMode() {
  std::lock_guard<std::mutex> hold(outputLock_);
  return modelOf(output_).insertMode;
}

std::vector<std::string> PtyProgram::screen() {
  VtModel model(25, 80);
  {
    std::lock_guard<std::mutex> hold(outputLock_);
    model = modelOf(output_);
  }
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) {
    std::string line;
    for (int column = 1; column <= 80; ++column) line += encodeUtf8(model.at(row, column));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    rows.push_back(line);
  }
  return rows;
}

bool PtyProgram::showsText(std::string_view text) {
  for (const std::string& row : screen()) {
    // Rows are searched one by one with their trailing blanks gone, so text that runs over a row's
    // end is not found.
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

PtyProgram::WaitResult PtyProgram::failedWait(std::string_view what, Timeout timeout) {
  // screen() takes outputLock_ itself, and the mutex is not recursive, so this must stay outside
  // the locked block below.
  const std::vector<std::string> rows = screen();
  std::string output;
  {
    std::lock_guard<std::mutex> hold(outputLock_);
    output = output_;
  }
  return waitFailed(what, timeout, rows, output.empty() ? std::string_view("(nothing)") : output);
}

PtyProgram::WaitResult PtyProgram::waitForText(std::string_view text, Timeout timeout) {
  const auto deadline = Clock::now() + timeout;
  // The text is looked for before the clock, so even a zero timeout gets one look.
  while (!showsText(text)) {
    if (Clock::now() >= deadline) return failedWait("\"" + std::string(text) + "\"", timeout);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return ::testing::AssertionSuccess();
}

std::size_t PtyProgram::outputSize() {
  std::lock_guard<std::mutex> hold(outputLock_);
  return output_.size();
}

std::string PtyProgram::output() {
  std::lock_guard<std::mutex> hold(outputLock_);
  return output_;
}

char PtyProgram::runState() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name stands in parentheses and may itself contain ")" or blanks, so the last ")"
  // is the one to count from: in "7 (a) b) S 1" the state is two characters after it.
  const std::size_t end = stat.rfind(')');
  if (end == std::string::npos || end + 2 >= stat.size()) return 0;
  return stat[end + 2];
}

PtyProgram::WaitResult PtyProgram::waitForRawMode(Timeout timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!inRawMode()) {
    if (Clock::now() >= deadline) return failedWait("raw mode", timeout);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return ::testing::AssertionSuccess();
}

PtyProgram::WaitResult PtyProgram::waitForRunState(char state, Timeout timeout) {
  const auto deadline = Clock::now() + timeout;
  while (runState() != state) {
    if (Clock::now() >= deadline) {
      const char now = runState();
      return failedWait(std::string("run state ") + state + " (it is " +
                            (now == 0 ? std::string("gone") : std::string(1, now)) + ")",
                        timeout);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return ::testing::AssertionSuccess();
}

long PtyProgram::peakMemoryKiB() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(in, line);) {
    // The six skipped characters are "VmHWM:"; atol passes over the blanks and stops at the unit,
    // so "VmHWM:   5120 kB" gives 5120.
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

void PtyProgram::collect(int waitStatus) {
  if (WIFEXITED(waitStatus)) status_ = WEXITSTATUS(waitStatus);
  // A program killed by SIGTERM, signal 15, gets 143, as a shell would report it.
  if (WIFSIGNALED(waitStatus)) status_ = 128 + WTERMSIG(waitStatus);
}

PtyProgram::WaitResult PtyProgram::waitForEnd(Timeout timeout) {
  // An end already collected is answered from status_, since a process can be reaped only once and
  // its status is written to the pipe only once.
  if (status_) return ::testing::AssertionSuccess();
  if (pid_ <= 0) return ::testing::AssertionFailure() << "the program never started";
  const auto deadline = Clock::now() + timeout;
  while (true) {
    int waitStatus = 0;
    if (statusPipe_ >= 0) {
      pollfd p{statusPipe_, POLLIN, 0};
      if (::poll(&p, 1, 1) == 1 && readWhole(statusPipe_, &waitStatus, sizeof waitStatus)) {
        collect(waitStatus);
        return ::testing::AssertionSuccess();
      }
    } else if (::waitpid(pid_, &waitStatus, WNOHANG) == pid_) {
      collect(waitStatus);
      launcher_ = -1;  // reaped
      return ::testing::AssertionSuccess();
    }
    if (Clock::now() >= deadline) return failedWait("the program's end", timeout);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace roomheat::testing
