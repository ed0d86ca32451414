/*
 * Reads the kernel's text files for one process afresh on each call and keeps no state in between.
 * A file that cannot be read, as when the process is gone, gives nullopt or false.
 */
#include "proc_info.h"

#include <sys/syscall.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

namespace {

std::string procPath(pid_t pid, const char* leaf) {
  return "/proc/" + std::to_string(pid) + "/" + leaf;
}

bool isWaitingCall(long number) {
  switch (number) {
    case SYS_read:
    case SYS_poll:
    case SYS_select:
    case SYS_pselect6:
    case SYS_ppoll:
    case SYS_epoll_wait:
    case SYS_epoll_pwait:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<IoCounters> ioCounters(pid_t pid) {
  std::ifstream in(procPath(pid, "io"));
  std::string key;
  std::uint64_t value = 0;
  IoCounters counters;
  bool seen = false;
  while (in >> key >> value) {
    if (key == "syscr:") counters.readCalls = value, seen = true;
    if (key == "syscw:") counters.writeCalls = value;
  }
  if (!seen) return std::nullopt;
  return counters;
}

bool waitingForInput(pid_t pid) {
  std::ifstream stat(procPath(pid, "stat"));
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The command name is in parentheses and may itself contain ')' or spaces, so the search runs
  // from the end. In "7 (a) b) S 1" the last ')' is followed by a space and the state letter.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'S')
    return false;
  // State S also covers sleeps that await no input, so the system call decides.
  std::ifstream sys(procPath(pid, "syscall"));
  long number = -1;
  if (!(sys >> number)) return false;  // "running"
  return isWaitingCall(number);
}

std::optional<long> peakResidentKiB(pid_t pid) {
  std::ifstream in(procPath(pid, "status"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return std::nullopt;
}

}  // namespace bench
