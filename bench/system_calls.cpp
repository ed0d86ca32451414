// Measure 2, system calls: letters typed one at a time at the first house
// question while strace follows the program; the calls of each key are
// counted from the read that takes it to the read that takes the next.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "measures.h"
#include "pty_child.h"
#include "reference_session.h"
#include "support/scratch_folder.h"

namespace bench {

namespace {

constexpr auto kTimeout = std::chrono::milliseconds(5000);

// The program's own answer to a key: the read of the keyboard (descriptor 0)
// that took it.
bool readsAKey(const std::string& line) { return line.rfind("read(0, ", 0) == 0; }

// A line of strace's that is a system call (not a signal or the end).
bool isCall(const std::string& line) {
  return !line.empty() && line.rfind("---", 0) != 0 && line.rfind("+++", 0) != 0;
}

}  // namespace

SystemCallsResult measureSystemCalls(const std::string& binary, std::size_t keys) {
  SystemCallsResult result;
  PtyChild child({binary, "--no-keep"});  // leaves no survey behind
  if (!child.waitForText(kFirstQuestion, 0, kTimeout)) return result;
  child.settle(std::nullopt, kTimeout);

  const roomheat::testing::ScratchFolder folder("bench");
  const std::string path = folder.file("trace").string();
  const pid_t tracer = fork();
  if (tracer < 0) throw std::runtime_error("fork failed");
  if (tracer == 0) {
    const std::string pid = std::to_string(child.pid());
    execlp("strace", "strace", "-qq", "-o", path.c_str(), "-p", pid.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // Attaching takes a moment; keys typed before it would go uncounted.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  for (std::size_t i = 0; i < keys; ++i) {
    const std::optional<IoCounters> before = child.io();
    const char c = static_cast<char>('a' + i % 26);
    child.send(std::string_view(&c, 1));
    child.settle(before ? std::optional(before->readCalls) : std::nullopt, kTimeout);
  }
  kill(tracer, SIGINT);  // strace lets go of the program and ends
  int status = 0;
  waitpid(tracer, &status, 0);
  result.traced = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);

  std::ifstream in(path);
  std::string line;
  std::size_t calls = 0;
  bool counting = false;
  std::vector<std::string> current;
  while (std::getline(in, line)) {
    if (!isCall(line)) continue;
    if (readsAKey(line)) {
      if (counting) {
        ++result.keys;
        result.calls += calls;
        if (calls > result.most) {
          result.most = calls;
          result.costliest.clear();
          for (const std::string& call : current) result.costliest += call.substr(0, 60) + "; ";
        }
      }
      counting = true;
      calls = 0;
      current.clear();
    }
    if (counting) {
      ++calls;
      current.push_back(line);
    }
  }
  child.stopWithBreak();
  return result;
}

}  // namespace bench
