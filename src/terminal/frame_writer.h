#pragma once
// Turns the screen grid and the cursor into the bytes that bring a terminal up
// to date, remembering what the terminal shows so that each frame carries only
// the changed cells. Pure: no file descriptor, so tests read the bytes.

#include <optional>
#include <string>

#include "console/ports.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

class FrameWriter {
 public:
  explicit FrameWriter(TerminalSize size);

  // The bytes for one present; empty when nothing changed. Every cell goes out
  // as its code-page glyph in UTF-8, never as a control byte.
  std::string frame(const ScreenGrid& cells, const CursorView& cursor);

  // The bell goes out at the start of the next frame.
  void bell() { bellPending_ = true; }
  // Whether a bell was pending; it no longer is.
  bool takeBell() {
    bool pending = bellPending_;
    bellPending_ = false;
    return pending;
  }
  // The next frame repaints every cell and sets the cursor afresh: the
  // terminal's contents are no longer known (after a resize or a stop).
  void repaintAll();
  void resize(TerminalSize size);
  // After the terminal was given its defaults back: the cursor state the
  // terminal holds is no longer what this writer last sent.
  void forgetCursor();

 private:
  enum class Visibility { Unknown, Hidden, Shown };

  void hideCursor(std::string& out);
  void moveTo(std::string& out, int row, int column);
  void writeCell(std::string& out, int row, int column, std::uint8_t code);
  void placeCursor(std::string& out, const CursorView& cursor);

  TerminalSize size_;
  ScreenGrid shown_{};
  bool painted_ = false;
  bool bellPending_ = false;
  // Where the terminal's cursor stands (1-based); unknown after a write in
  // the last column (pending wrap) and before the first positioning.
  bool positionKnown_ = false;
  int row_ = 1;
  int column_ = 1;
  Visibility visibility_ = Visibility::Unknown;
  std::optional<CursorShape> shape_;
};

}  // namespace roomheat
