// Measure 5: from start until the first question has arrived through the
// pty, against the echo baseline started the same way on a pty until its
// "ready" has arrived. /bin/true, forked plainly, shows the memory a child of
// the benchmark starts from.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "measures.h"
#include "pty_child.h"
#include "reference_session.h"

namespace bench {

namespace {

double runTrue(long& maxRssKiB) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    char path[] = "/bin/true";
    char* args[] = {path, nullptr};
    execv(path, args);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  maxRssKiB = usage.ru_maxrss;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds from the start of the program on a fresh pty to the arrival of
// `text`; nullopt on timeout.
std::optional<double> timeToText(const std::string& binary, std::string_view text) {
  PtyChild child({binary});
  if (!child.waitForText(text, 0, std::chrono::seconds(5))) return std::nullopt;
  return std::chrono::duration<double>(Clock::now() - child.startedAt()).count();
}

}  // namespace

StartupResult measureStartup(const std::string& binary, const std::string& echoBaseline,
                             std::size_t runs) {
  StartupResult result;
  // Alternating, so that both see the same machine at the same moments.
  for (std::size_t i = 0; i < runs; ++i) {
    if (auto s = timeToText(binary, kFirstQuestion)) {
      result.programSeconds.push_back(*s);
    } else {
      ++result.timeouts;
    }
    if (auto s = timeToText(echoBaseline, "ready")) {
      result.baselineSeconds.push_back(*s);
    } else {
      ++result.timeouts;
    }
  }
  runTrue(result.trueMaxRssKiB);
  return result;
}

}  // namespace bench
