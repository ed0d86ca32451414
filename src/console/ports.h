#pragma once
// What the console needs from the platform: a keyboard and a display. The
// console keeps the screen itself (a 25 x 80 grid of character codes); the
// display only shows that grid. src/terminal implements these for a real
// terminal and for piped input and plain-text output; tests use fakes.

#include <array>
#include <cstdint>
#include <optional>

#include "console/key.h"

namespace roomheat {

class Screen;

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// Row r, column c (both from 1) is cells[r - 1][c - 1]; each cell holds a
// character code 0 to 255, shown as its code-page 437 glyph.
using ScreenGrid = std::array<std::array<std::uint8_t, kScreenColumns>, kScreenRows>;

enum class CursorShape : std::uint8_t { Underline, HalfBlock };

struct CursorView {
  int row = 1;           // 1 to 25
  int column = 1;        // 1 to 80 (81, the pending wrap, is shown in column 80)
  bool visible = false;  // only while an answer is being typed
  CursorShape shape = CursorShape::Underline;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next key; nullopt when the input has ended.
  virtual std::optional<Key> nextKey() = 0;
  // Whether a key can be read without waiting.
  virtual bool keyWaiting() = 0;
  // Drops every key typed and not yet read.
  virtual void discardTypeAhead() = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // Brings what the user sees up to date with the grid and the cursor. Called
  // before the program waits for a key and before it ends, not per character.
  virtual void present(const ScreenGrid& cells, const CursorView& cursor) = 0;
  // Sounds the bell (with the next present, or at once).
  virtual void bell() = 0;
};

// Keys that open a pop-up window over the line being typed (help, rooms so
// far). The handler draws and removes its window itself and reads its own
// keys; it answers whether the break key was pressed inside it.
class PopupKeyHandler {
 public:
  virtual ~PopupKeyHandler() = default;
  // Whether this key opens a window (it then never reaches the line).
  virtual bool opensPopup(const Key& key) const = 0;
  enum class Outcome { Closed, Break };
  virtual Outcome showPopup(const Key& key, Screen& screen, KeySource& keys, Display& display) = 0;
};

}  // namespace roomheat
