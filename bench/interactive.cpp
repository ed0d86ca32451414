// Measures 1 and 2: the reference session, then editing keys typed into the
// next room's name, one key at a time through the pty, each key's frame
// complete before the next key.

#include "measures.h"
#include "pty_child.h"
#include "reference_session.h"
#include "terminal/vt_model.h"

namespace bench {

namespace {

constexpr auto kFrameTimeout = std::chrono::milliseconds(5000);

// Keys as an xterm sends them.
constexpr std::string_view kBackspace = "\x7f";
constexpr std::string_view kDel = "\x1b[3~";
constexpr std::string_view kIns = "\x1b[2~";
constexpr std::string_view kLeft = "\x1b[D";
constexpr std::string_view kClearLine = "\x15";  // Ctrl+U, as Esc: no wait for a sequence

struct KeyFrame {
  std::size_t bytes = 0;
  std::size_t writes = 0;
  bool settled = false;
};

// Sends one key and waits until the program has drawn its answer to it.
KeyFrame typeKey(PtyChild& child, std::string_view key) {
  const std::size_t mark = child.output().size();
  const std::optional<IoCounters> before = child.io();
  child.send(key);
  KeyFrame frame;
  frame.settled =
      child.settle(before ? std::optional(before->readCalls) : std::nullopt, kFrameTimeout);
  const std::optional<IoCounters> after = child.io();
  frame.bytes = child.output().size() - mark;
  if (before && after) frame.writes = after->writeCalls - before->writeCalls;
  return frame;
}

void typeAll(PtyChild& child, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) typeKey(child, key);
}

void typeReferenceSession(PtyChild& child, InteractiveResult& result) {
  child.waitForText(kFirstQuestion, 0, kFrameTimeout);
  child.settle(std::nullopt, kFrameTimeout);
  result.perKeyBytes.push_back(child.output().size());
  for (const std::string& answer : referenceAnswers()) {
    for (char c : answer)
      result.perKeyBytes.push_back(typeKey(child, std::string_view(&c, 1)).bytes);
    result.perKeyBytes.push_back(typeKey(child, std::string_view(&kEnter, 1)).bytes);
    result.keys += answer.size() + 1;
  }
  result.sessionBytes = child.output().size();
  result.sessionOutput = child.output();
  roomheat::testing::VtModel screen(25, 80);
  screen.apply(child.output());
  const std::u32string question(kNextRoomQuestion.begin(), kNextRoomQuestion.end());
  result.completed = screen.rowText(1).find(question) != std::u32string::npos;
}

// One kind of key: the set-up keys are typed first, then the measured keys,
// then the line is cleared for the next case.
struct EditingCase {
  std::string name;
  std::vector<std::string> setup;
  std::vector<std::string> measured;
};

std::vector<std::string> letters(std::size_t count) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < count; ++i)
    keys.push_back(std::string(1, static_cast<char>('a' + i % 26)));
  return keys;
}

std::vector<std::string> times(std::size_t count, std::string_view key) {
  return std::vector<std::string>(count, std::string(key));
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The lines of the other cases stay within the answer's first row: at most
// 40 characters from column 21.
std::vector<EditingCase> editingCases() {
  return {
      {"typed in the middle", letters(40) + times(30, kLeft), letters(20)},
      {"typed in the middle, insert mode", letters(20) + times(10, kLeft) + times(1, kIns),
       letters(20)},
      {"Backspace at the end", letters(30), times(20, kBackspace)},
      {"Backspace in the middle", letters(40) + times(20, kLeft), times(20, kBackspace)},
      {"Del in the middle", letters(40) + times(30, kLeft), times(20, kDel)},
      {"Del at the end", letters(30), times(20, kDel)},
      // Last: the window scrolls the start of this line out of sight.
      {"typed at the end, 200 (the line wraps and scrolls)", {}, letters(200)},
  };
}

EditingResult runCase(PtyChild& child, const EditingCase& editing) {
  EditingResult result;
  result.name = editing.name;
  typeAll(child, editing.setup);
  for (const std::string& key : editing.measured) {
    const std::size_t mark = child.output().size();
    const KeyFrame frame = typeKey(child, key);
    ++result.keys;
    result.bytes += frame.bytes;
    if (!frame.settled) ++result.timeouts;
    if (frame.bytes > result.maxBytes) {
      result.maxBytes = frame.bytes;
      result.largestFrame = child.output().substr(mark, frame.bytes);
    }
    if (frame.writes > 0) ++result.keysWithWrites;
    if ((frame.bytes > 0) != (frame.writes == 1)) ++result.keysNotOneWrite;
  }
  typeKey(child, kClearLine);
  return result;
}

}  // namespace

InteractiveResult runInteractive(const std::string& binary, bool editing) {
  InteractiveResult result;
  // The session's answers are not kept: a benchmark leaves no surveys behind.
  PtyChild child({binary, "--no-keep"});
  typeReferenceSession(child, result);
  if (result.completed && editing) {
    for (const EditingCase& c : editingCases()) result.editing.push_back(runCase(child, c));
  }
  result.peakResidentKiB = child.peakResidentKiB();
  result.maxRssKiB = child.stopWithBreak().ru_maxrss;
  return result;
}

}  // namespace bench
