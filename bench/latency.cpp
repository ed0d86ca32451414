// Measure 3: the time from a key written to the pty until its echo arrives.

#include "measures.h"
#include "pty_child.h"
#include "terminal_text.h"

namespace bench {

namespace {

constexpr auto kTimeout = std::chrono::milliseconds(2000);

}  // namespace

LatencyResult measureLatency(const std::string& binary, const std::string& readyText,
                             std::size_t keys, std::size_t clearEvery) {
  LatencyResult result;
  result.microseconds.reserve(keys);
  PtyChild child({binary});
  child.waitForText(readyText, 0, kTimeout * 5);
  child.settle(std::nullopt, kTimeout);

  TerminalText shown;
  shown.feed(child.output());
  std::size_t fed = child.output().size();
  for (std::size_t i = 0; i < keys; ++i) {
    if (clearEvery != 0 && i != 0 && i % clearEvery == 0) {
      // Esc clears the line; a lone Esc may wait for a sequence to follow.
      const std::optional<IoCounters> before = child.io();
      child.send("\x1b");
      child.settle(before ? std::optional(before->readCalls) : std::nullopt, kTimeout);
      while (child.readSome(std::chrono::milliseconds(50)) > 0) {
      }
      child.settle(std::nullopt, kTimeout);
      shown.feed(std::string_view(child.output()).substr(fed));
      fed = child.output().size();
    }
    const char c = static_cast<char>('a' + i % 26);
    const std::optional<IoCounters> before = child.io();
    const Clock::time_point sent = Clock::now();
    child.send(std::string_view(&c, 1));
    bool echoed = false;
    while (!echoed && Clock::now() - sent < kTimeout) {
      child.readSome(std::chrono::microseconds(kTimeout));
      echoed = shown.feed(std::string_view(child.output()).substr(fed)).find(c) != std::string::npos;
      fed = child.output().size();
    }
    const Clock::time_point arrived = Clock::now();
    if (!echoed) {
      ++result.timeouts;
      continue;
    }
    result.microseconds.push_back(
        std::chrono::duration<double, std::micro>(arrived - sent).count());
    // The next key goes out only once the program waits again.
    child.settle(before ? std::optional(before->readCalls) : std::nullopt, kTimeout);
    shown.feed(std::string_view(child.output()).substr(fed));
    fed = child.output().size();
  }
  child.kill();
  return result;
}

}  // namespace bench
