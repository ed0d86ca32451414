// Measure 5: from start until the first question has arrived through the
// pty, against fork, exec and wait of /bin/true.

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

}  // namespace

StartupResult measureStartup(const std::string& binary, std::size_t runs) {
  StartupResult result;
  for (std::size_t i = 0; i < runs; ++i) {
    PtyChild child({binary});
    if (!child.waitForText(kFirstQuestion, 0, std::chrono::seconds(5))) {
      ++result.timeouts;
      continue;
    }
    result.programSeconds.push_back(
        std::chrono::duration<double>(Clock::now() - child.startedAt()).count());
  }
  for (std::size_t i = 0; i < runs; ++i)
    result.trueSeconds.push_back(runTrue(result.trueMaxRssKiB));
  return result;
}

}  // namespace bench
