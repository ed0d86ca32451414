/*
 * Runs a program under forkpty and gathers its output in output_ through a non-blocking master.
 * Bytes reach output_ only through readSome, so each waiting loop calls it. settle judges by the
 * pty and the /proc counters together, while waitForText judges by the text shown. The reaped_
 * flag makes sure the process is waited for once, and the destructor kills a child that is still
 * unreaped.
 */
#include "pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "terminal_text.h"

namespace bench {

PtyChild::PtyChild(const std::vector<std::string>& argv) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // Taken before the fork, so that start-up times include the fork and the exec.
  started_ = Clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  if (pid_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    execv(args[0], args.data());
    // Leaves without running the exit handlers or flushing the stdio buffers copied from the
    // parent.
    _exit(127);
  }
  // Lets the loop in readSome end when the pty is empty, where a blocking read would hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyChild::~PtyChild() {
  if (!reaped_) kill();
  if (master_ >= 0) close(master_);
}

void PtyChild::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::size_t PtyChild::readSome(std::chrono::microseconds wait) {
  pollfd p{master_, POLLIN, 0};
  // Splits microseconds into seconds and nanoseconds: 1500 becomes 0 s and 1500000 ns.
  timespec ts{static_cast<time_t>(wait.count() / 1000000),
              static_cast<long>(wait.count() % 1000000) * 1000};
  // A hang-up still leads to the read, since the last output may be waiting behind it.
  if (ppoll(&p, 1, &ts, nullptr) <= 0 || !(p.revents & (POLLIN | POLLHUP))) return 0;
  std::size_t total = 0;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    output_.append(buffer, static_cast<std::size_t>(n));
    total += static_cast<std::size_t>(n);
  }
  return total;
}

bool PtyChild::settle(std::optional<std::uint64_t> readCallsBefore,
                      std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (readSome(std::chrono::microseconds(200)) > 0) continue;
    std::optional<IoCounters> now = io();
    if (!now) return false;  // the program has ended
    // Before it wakes for a key, the program still looks blocked. The count tells the two apart:
    // with 12 reads before the key, only 13 or more lets the frame count as complete.
    if ((readCallsBefore && now->readCalls <= *readCallsBefore) || !waitingForInput(pid_)) {
      continue;
    }
    // The pty hands the last bytes over a moment after the write returns.
    if (readSome(std::chrono::microseconds(500)) == 0) return true;
  }
  return false;
}

bool PtyChild::waitForText(std::string_view text, std::size_t from,
                           std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  TerminalText shown;
  std::size_t fed = from;
  for (;;) {
    // Feeds only the bytes not yet seen; shown lives across the reads, so text split between two
    // of them can still match.
    shown.feed(std::string_view(output_).substr(fed));
    fed = output_.size();
    if (shown.text().find(text) != std::string::npos) return true;
    if (Clock::now() >= deadline) return false;
    readSome(std::chrono::milliseconds(5));
  }
}

bool PtyChild::reap(bool block, rusage& usage) {
  if (reaped_) return true;
  int status = 0;
  // Without block this returns at once while the child runs. The usage is filled in only by the
  // call that reaps it.
  pid_t r = wait4(pid_, &status, block ? 0 : WNOHANG, &usage);
  if (r == pid_) reaped_ = true;
  return reaped_;
}

rusage PtyChild::stopWithBreak() {
  rusage usage{};
  // The prompt is searched for from here, so earlier output cannot match. Both loops below share
  // one deadline of five seconds.
  const std::size_t mark = output_.size();
  send("\x03");
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < deadline &&
         output_.find("Hit any key to return to system", mark) == std::string::npos) {
    readSome(std::chrono::milliseconds(10));
    if (reap(false, usage)) return usage;
  }
  // Keys pressed during the pause before the wait are dropped: keep pressing.
  while (Clock::now() < deadline) {
    send("q");
    readSome(std::chrono::milliseconds(20));
    if (reap(false, usage)) return usage;
  }
  return kill();
}

rusage PtyChild::kill() {
  rusage usage{};
  if (reaped_) return usage;
  ::kill(pid_, SIGKILL);
  reap(true, usage);
  return usage;
}

}  // namespace bench
