// Measures 1 and 2: the reference session and a long typed answer, one key
// at a time through the pty, each key's frame complete before the next key.

#include "measures.h"
#include "pty_child.h"
#include "reference_session.h"
#include "terminal_text.h"
#include "vt_screen.h"

namespace bench {

namespace {

constexpr auto kFrameTimeout = std::chrono::milliseconds(5000);

std::uint64_t readCalls(const PtyChild& child) {
  std::optional<IoCounters> io = child.io();
  return io ? io->readCalls : 0;
}

// Sends one key and waits until the program has drawn its answer to it;
// returns the bytes that came out.
std::size_t typeKey(PtyChild& child, char key) {
  const std::size_t mark = child.output().size();
  const std::uint64_t before = readCalls(child);
  child.send(std::string_view(&key, 1));
  child.settle(before, kFrameTimeout);
  return child.output().size() - mark;
}

void typeReferenceSession(PtyChild& child, InteractiveResult& result) {
  child.waitForText(kFirstQuestion, 0, kFrameTimeout);
  child.settle(std::nullopt, kFrameTimeout);
  result.perKeyBytes.push_back(child.output().size());
  for (const std::string& answer : referenceAnswers()) {
    for (char c : answer) result.perKeyBytes.push_back(typeKey(child, c));
    result.perKeyBytes.push_back(typeKey(child, kEnter));
    result.keys += answer.size() + 1;
  }
  result.sessionBytes = child.output().size();
  result.sessionOutput = child.output();
  VtScreen screen;
  screen.feed(child.output());
  result.completed = screen.rowText(1).find(kNextRoomQuestion) != std::string::npos;
}

// Types characters into the room name answer, each waiting for its echo.
void typeLongAnswer(PtyChild& child, InteractiveResult& result, std::size_t count) {
  const std::optional<IoCounters> start = child.io();
  for (std::size_t i = 0; i < count; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    const std::optional<IoCounters> before = child.io();
    const std::size_t mark = child.output().size();
    child.send(std::string_view(&c, 1));
    if (!child.waitForText(std::string_view(&c, 1), mark, kFrameTimeout)) ++result.typedEchoTimeouts;
    child.settle(before ? std::optional(before->readCalls) : std::nullopt, kFrameTimeout);
    const std::optional<IoCounters> after = child.io();
    const std::size_t bytes = child.output().size() - mark;
    if (bytes > result.typedMaxBytes) {
      result.typedMaxBytes = bytes;
      result.largestTypedFrame = child.output().substr(mark);
    }
    if (bytes > 3) ++result.typedKeysOverThreeBytes;
    if (before && after && after->writeCalls - before->writeCalls != 1) ++result.typedKeysNotOneWrite;
    result.typedBytes += bytes;
  }
  const std::optional<IoCounters> end = child.io();
  if (start && end) result.typedWriteCalls = end->writeCalls - start->writeCalls;
  result.typedCharacters = count;
}

}  // namespace

InteractiveResult runInteractive(const std::string& binary, std::size_t typedCharacters) {
  InteractiveResult result;
  PtyChild child({binary});
  typeReferenceSession(child, result);
  if (result.completed) typeLongAnswer(child, result, typedCharacters);
  result.peakResidentKiB = child.peakResidentKiB();
  result.maxRssKiB = child.stopWithBreak().ru_maxrss;
  return result;
}

}  // namespace bench
