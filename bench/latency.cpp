// Measure 3: the time from a key written to the pty until its echo arrives,
// for the program and for the raw echo baseline. Their keys alternate, so
// that both see the same machine at the same moments.

#include "measures.h"
#include "pty_child.h"
#include "terminal_text.h"

namespace bench {

namespace {

constexpr auto kTimeout = std::chrono::milliseconds(2000);

class EchoTimer {
 public:
  EchoTimer(const std::string& binary, const std::string& readyText) : child_({binary}) {
    child_.waitForText(readyText, 0, kTimeout * 5);
    child_.settle(std::nullopt, kTimeout);
    catchUp();
  }

  // Microseconds until the character's echo arrived; nullopt without echo.
  std::optional<double> timeKey(char c) {
    const std::optional<IoCounters> before = child_.io();
    const Clock::time_point sent = Clock::now();
    child_.send(std::string_view(&c, 1));
    bool echoed = false;
    while (!echoed && Clock::now() - sent < kTimeout) {
      child_.readSome(std::chrono::microseconds(kTimeout));
      echoed = catchUp().find(c) != std::string_view::npos;
    }
    const Clock::time_point arrived = Clock::now();
    // The next key goes out only once the program waits again.
    child_.settle(before ? std::optional(before->readCalls) : std::nullopt, kTimeout);
    catchUp();
    if (!echoed) return std::nullopt;
    return std::chrono::duration<double, std::micro>(arrived - sent).count();
  }

  // Ctrl+U clears the line, as Esc does; a lone Esc would wait for a
  // sequence to follow (ESCDELAY), and a key sent within the wait would be
  // Alt with that key.
  void clearLine() {
    const std::optional<IoCounters> before = child_.io();
    child_.send("\x15");
    child_.settle(before ? std::optional(before->readCalls) : std::nullopt, kTimeout);
    while (child_.readSome(std::chrono::milliseconds(50)) > 0) {
    }
    child_.settle(std::nullopt, kTimeout);
    catchUp();
  }

 private:
  std::string_view catchUp() {
    std::string_view fresh = shown_.feed(std::string_view(child_.output()).substr(fed_));
    fed_ = child_.output().size();
    return fresh;
  }

  PtyChild child_;
  TerminalText shown_;
  std::size_t fed_ = 0;
};

}  // namespace

LatencyPair measureLatency(const std::string& binary, const std::string& echoBaseline,
                           std::size_t keys, std::size_t clearEvery) {
  LatencyPair pair;
  EchoTimer program(binary, std::string(kLatencyReadyText));
  EchoTimer baseline(echoBaseline, "ready");
  for (std::size_t i = 0; i < keys; ++i) {
    if (clearEvery != 0 && i != 0 && i % clearEvery == 0) program.clearLine();
    const char c = static_cast<char>('a' + i % 26);
    // Alternate which goes first, so neither always follows the other.
    if (i % 2 == 0) {
      pair.program.record(program.timeKey(c));
      pair.baseline.record(baseline.timeKey(c));
    } else {
      pair.baseline.record(baseline.timeKey(c));
      pair.program.record(program.timeKey(c));
    }
  }
  return pair;
}

}  // namespace bench
