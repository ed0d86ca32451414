#pragma once
// A program run on a pseudo-terminal of 25 rows by 80 columns, driven the way
// a user's terminal drives it: keys are written to the master side, the
// program's output is read back from it. Everything the program writes is
// kept, so a measure can count bytes or look at what a key produced.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proc_info.h"

namespace bench {

using Clock = std::chrono::steady_clock;

class PtyChild {
 public:
  // Starts the program with TERM=xterm-256color on a fresh 80 x 25 pty.
  explicit PtyChild(const std::vector<std::string>& argv);
  ~PtyChild();
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  pid_t pid() const { return pid_; }
  Clock::time_point startedAt() const { return started_; }

  void send(std::string_view bytes);

  // Reads what the program has written, waiting at most `wait`; returns the
  // number of bytes read (0 on timeout, or when the program has gone).
  std::size_t readSome(std::chrono::microseconds wait);

  // Waits until the program has read input since `readCallsBefore` (when
  // given) and is blocked waiting for more, with nothing left unread on the
  // pty: the frame for the last key is complete. False on timeout.
  bool settle(std::optional<std::uint64_t> readCallsBefore, std::chrono::milliseconds timeout);
  // Reads until the program's printable output contains `text` (searched
  // from byte `from` of the output). False on timeout.
  bool waitForText(std::string_view text, std::size_t from, std::chrono::milliseconds timeout);

  // Everything read so far, and a mark to count from.
  const std::string& output() const { return output_; }

  std::optional<IoCounters> io() const { return ioCounters(pid_); }
  std::optional<long> peakResidentKiB() const { return bench::peakResidentKiB(pid_); }

  // Ends the program the way a user does: the break key, then keys until the
  // "Hit any key" prompt has taken one. Kills it when that does not work.
  // Returns the resource usage from wait4.
  rusage stopWithBreak();
  // Kills the program and reaps it.
  rusage kill();

 private:
  bool reap(bool block, rusage& usage);

  pid_t pid_ = -1;
  int master_ = -1;
  bool reaped_ = false;
  Clock::time_point started_;
  std::string output_;
};

}  // namespace bench
