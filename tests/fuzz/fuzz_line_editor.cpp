// The line editor under random keys: the text never passes 255 characters,
// the cursor index stays within the text, the screen cursor stays on the grid,
// and a line ends only with Enter, the break key or the end of the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/answer_input.h"
#include "console/line_editor.h"
#include "console/screen.h"
#include "console/stop_signal.h"

using namespace roomheat;

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

void checkScreenCursor(const Screen& screen) {
  const ScreenState& s = screen.state();
  check(s.cursorRow >= 1 && s.cursorRow <= 25, "cursor row on the grid");
  check(s.cursorColumn >= 1 && s.cursorColumn <= 81, "cursor column on the grid");
}

Key keyFrom(std::uint8_t kind, std::uint8_t code) {
  Key key;
  key.id = static_cast<KeyId>(kind % (static_cast<int>(KeyId::Unknown) + 1));
  key.code = key.id == KeyId::Function ? static_cast<std::uint8_t>(code % 13) : code;
  key.shift = kind & 0x20;
  key.ctrl = kind & 0x40;
  key.alt = kind & 0x80;
  return key;
}

// Keys from the fuzzer's bytes, two bytes a key; a third bit says whether the
// next key counts as typed ahead.
class FuzzKeys : public KeySource {
 public:
  FuzzKeys(const std::uint8_t* data, std::size_t size, const Screen& screen)
      : data_(data), size_(size), screen_(screen) {}
  std::optional<Key> nextKey() override {
    checkScreenCursor(screen_);
    if (pos_ + 2 > size_) return std::nullopt;
    const Key key = keyFrom(data_[pos_], data_[pos_ + 1]);
    pos_ += 2;
    return key;
  }
  bool keyWaiting() override { return pos_ + 2 <= size_ && (data_[pos_ + 1] & 1); }
  void discardTypeAhead() override { pos_ = size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  const Screen& screen_;
};

class NullDisplay : public Display {
 public:
  void present(const ScreenGrid&, const CursorView& cursor) override {
    check(cursor.row >= 1 && cursor.row <= 25 && cursor.column >= 1 && cursor.column <= 80,
          "presented cursor on the grid");
  }
  void bell() override {}
};

// The editor itself, action by action.
void editDirectly(const std::uint8_t* data, std::size_t size, Screen& screen) {
  LineEditor editor(screen);
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const Key key = keyFrom(data[i], data[i + 1]);
    const EditAction action = editActionFor(key);
    if (action == EditAction::EndLine) {
      editor.finishLine();
      break;
    }
    if (action == EditAction::Break) {
      editor.moveToEnd();
      break;
    }
    if (action == EditAction::EnterCharacter) {
      editor.putIn(std::string(1, static_cast<char>(key.code)));
    } else if (action != EditAction::Bell && action != EditAction::Ignore) {
      editor.apply(action);
    }
    check(editor.text().size() <= LineEditor::kMaxLength, "text within 255 characters");
    check(editor.index() <= editor.text().size(), "cursor index within the text");
    checkScreenCursor(screen);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  Screen screen;
  // Where the line starts: anywhere in a two-row window or the whole screen.
  if (data[0] & 1) {
    screen.setTextWindow(1, 2);
    screen.placeCursor(1 + (data[0] >> 1) % 2, 1 + data[1] % 81);
  } else {
    screen.placeCursor(1 + (data[0] >> 1) % 24, 1 + data[1] % 81);
  }
  data += 2;
  size -= 2;

  if (data[0] & 0x80) {
    editDirectly(data + 1, size - 1, screen);
    return 0;
  }
  FuzzKeys keys(data + 1, size - 1, screen);
  NullDisplay display;
  AnswerInput input(screen, keys, display);
  try {
    std::string line = input.readAnswerLine(InputOptions{true, (data[0] & 1) != 0});
    check(line.size() <= LineEditor::kMaxLength, "an answer line within 255 characters");
  } catch (const StopSignal& stop) {
    check(stop.isBreak() || stop.code() == kInputPastEndOfFile,
          "only the break key or the end of input");
  }
  checkScreenCursor(screen);
  return 0;
}
