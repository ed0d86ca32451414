#pragma once
// The five measures of the benchmark. Each runs the program as a user or a
// script would and returns its figures; the report puts them side by side
// with their baselines.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proc_info.h"

namespace bench {

// 2: one kind of editing key, pressed again and again into the next room's
// name answer, every key's frame complete before the next key.
struct EditingResult {
  std::string name;
  // The target: bytes a key on average. 3, or the floor where less cannot
  // be: 4 for Backspace in the middle (BS, then DCH at the cursor) and for
  // a character inserted (ICH and the glyph: no insert mode is left on).
  std::size_t targetBytes = 3;
  std::size_t keys = 0;
  std::size_t bytes = 0;
  std::size_t maxBytes = 0;
  std::string largestFrame;         // the bytes of the costliest key, for the report
  std::size_t keysNotOneWrite = 0;  // keys that changed the screen in other than one write
  std::size_t keysWithWrites = 0;   // keys that wrote anything
  std::size_t timeouts = 0;         // keys whose frame did not settle
};

// 1 and 2, and the interactive peak memory: the reference session typed one
// key at a time through the pty, then the editing keys.
struct InteractiveResult {
  bool completed = false;                // the next room's question was shown
  std::size_t keys = 0;                  // keys of the reference session
  std::size_t sessionBytes = 0;          // from start until the next room's question
  std::vector<std::size_t> perKeyBytes;  // [0] is the first screen, then per key
  std::string sessionOutput;             // everything the session wrote
  std::vector<EditingResult> editing;
  std::optional<long> peakResidentKiB;  // VmHWM just before the end
  long maxRssKiB = 0;                   // wait4 ru_maxrss
};
// With editing false only the reference session is typed.
InteractiveResult runInteractive(const std::string& binary, bool editing);

// 2, system calls: letters typed at the first house question, each key's
// calls counted by strace from the read that takes it to the next one's.
struct SystemCallsResult {
  bool traced = false;  // strace ran
  std::size_t keys = 0;
  std::size_t calls = 0;
  std::size_t most = 0;
  std::string costliest;  // the calls of the costliest key
};
SystemCallsResult measureSystemCalls(const std::string& binary, std::size_t keys);

// 3: key-to-echo latency in microseconds.
struct LatencyResult {
  std::vector<double> microseconds;
  std::size_t timeouts = 0;
  // One key's time, or none when the screen did not show it in time.
  void record(std::optional<double> time) {
    if (time)
      microseconds.push_back(*time);
    else
      ++timeouts;
  }
};
struct LatencyPair {
  LatencyResult program;
  LatencyResult baseline;
};
// Types `keys` characters into the first house question, and the same into
// the echo baseline, alternating; Esc (not timed) clears the program's line
// every `clearEvery` keys.
LatencyPair measureLatency(const std::string& binary, const std::string& echoBaseline,
                           std::size_t keys, std::size_t clearEvery);
// 3, instructions: what a typed letter costs the program, as callgrind
// counts it (two runs on a pty, with and without `keys` letters); none
// without valgrind.
std::optional<double> instructionsPerKey(const std::string& binary, std::size_t keys);
// What shows that the program is ready for the latency keys.
inline constexpr std::string_view kLatencyReadyText = "THE LOOP? .1q";

// 3, Enter: key-to-screen times of Enter in the rooms, the survey kept in
// a file and with --no-keep, and the raw echo's of a typed byte.
struct EnterLatency {
  LatencyResult kept;
  LatencyResult unkept;
  LatencyResult echo;
};
EnterLatency measureEnterLatency(const std::string& binary, const std::string& echoBaseline,
                                 std::size_t keys);

// 4: rooms piped in, plain-text output to a file.
struct BatchResult {
  bool endedComplete = false;  // the summary page came out: every room was read
  std::size_t rooms = 0;
  double seconds = 0;  // the median of five runs
  double fastestSeconds = 0;
  std::size_t inputBytes = 0;
  std::size_t outputBytes = 0;
  double catSeconds = 0;  // median of 11 runs of cat copying the output to /dev/null
  long maxRssKiB = 0;
  double userSeconds = 0, systemSeconds = 0;  // of the fastest run
  // A second run fed through a pipe held open at the end, so /proc can be
  // read once all input is consumed.
  std::optional<IoCounters> pipedIo;
  std::optional<long> pipedPeakKiB;
  // Instructions a room costs, as callgrind counts them; none without valgrind.
  std::optional<double> instructionsPerRoom;
  std::uint64_t startInstructions = 0;  // the smaller run's whole count
  std::string instructionsFailure;      // why there is no count
};
BatchResult runBatch(const std::string& binary, std::size_t rooms);

// 5: start-up to the first complete question, against the echo baseline's
// start-up to its "ready", both on a pty.
struct StartupResult {
  std::vector<double> programSeconds;
  std::vector<double> baselineSeconds;  // the echo baseline to its "ready", on a pty
  std::size_t timeouts = 0;
  long trueMaxRssKiB = 0;  // what a child of this process starts from
};
StartupResult measureStartup(const std::string& binary, const std::string& echoBaseline,
                             std::size_t runs);

double median(std::vector<double> values);
double percentile(std::vector<double> values, double p);

}  // namespace bench
