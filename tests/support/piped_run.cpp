/*
 * Runs a child on three pipes and serves them from one poll loop, so a full pipe in one direction
 * cannot stall the others. Reading goes on until both output pipes reach their end, after which
 * the child is reaped; one deadline covers both stages. A child that overruns it is killed, and
 * what was read up to then stays in the result.
 */
#include "support/piped_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace roomheat::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The -1 left behind marks the descriptor as closed: a second call does nothing, and poll skips
// negative entries.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

RunResult runCommand(const std::vector<std::string>& argv, std::string_view input,
                     std::chrono::milliseconds timeout) {
  RunResult result;
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    return result;
  // A child that stops reading must not kill the test with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);

  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid == 0) {
    // An ignored signal would stay ignored across execv. The dup2 copies lose close-on-exec while
    // the original pipe ends keep it, so no stray write end delays an end of input.
    std::signal(SIGPIPE, SIG_DFL);
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  int toChild = in[1], fromChild = out[0], errorsFromChild = err[0];
  if (pid < 0) {
    closeFd(toChild);
    closeFd(fromChild);
    closeFd(errorsFromChild);
    return result;
  }
  ::fcntl(toChild, F_SETFL, O_NONBLOCK);
  if (input.empty()) closeFd(toChild);

  auto deadline = Clock::now() + timeout;
  char buffer[65536];
  while (fromChild >= 0 || errorsFromChild >= 0) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3] = {{fromChild, POLLIN, 0}, {errorsFromChild, POLLIN, 0}, {toChild, POLLOUT, 0}};
    if (::poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? fromChild : errorsFromChild;
      if (fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.output : result.errorOutput).append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        closeFd(fd);
      }
    }
    if (toChild >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      ssize_t n = ::write(toChild, input.data(), input.size());
      if (n > 0) input.remove_prefix(static_cast<std::size_t>(n));
      // Closing after the last byte gives the child its end of input. EAGAIN and EINTR leave the
      // rest for the next round.
      if ((n < 0 && errno != EINTR && errno != EAGAIN) || input.empty()) closeFd(toChild);
    }
  }
  closeFd(toChild);
  closeFd(fromChild);
  closeFd(errorsFromChild);

  int status = 0;
  while (true) {
    // After a timeout kill the wait may block; otherwise it returns at once, so the deadline is
    // still checked.
    pid_t done = ::waitpid(pid, &status, result.timedOut ? 0 : WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return result;
    if (done == 0) {
      // Output closed but still running: give it the rest of the timeout.
      if (Clock::now() >= deadline) {
        result.timedOut = true;
        ::kill(pid, SIGKILL);
      } else {
        ::usleep(5000);
      }
    }
  }
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    result.signalled = true;
    result.signal = WTERMSIG(status);
  }
  return result;
}

RunResult runPiped(const std::string& binary, std::string_view input,
                   std::chrono::milliseconds timeout) {
  return runCommand({binary}, input, timeout);
}

}  // namespace roomheat::testing
