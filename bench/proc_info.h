#pragma once
// What /proc tells about a child process: whether it sits waiting for input,
// its read and write call counters, its peak resident memory.

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace bench {

// Counters of /proc/<pid>/io.
struct IoCounters {
  std::uint64_t readCalls = 0;   // syscr
  std::uint64_t writeCalls = 0;  // syscw
};

std::optional<IoCounters> ioCounters(pid_t pid);

// Asleep in read, poll, select or epoll: waiting for input.
bool waitingForInput(pid_t pid);

// Peak resident set of the process's own address space (VmHWM), in KiB.
std::optional<long> peakResidentKiB(pid_t pid);

}  // namespace bench
