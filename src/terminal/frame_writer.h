#pragma once
// Turns the screen grid and the cursor into the bytes that bring a terminal up
// to date. It remembers what the terminal shows and sends only the cells that
// changed, with the shortest cursor moves, an erase where a row or the lower
// screen goes blank, a character deleted or inserted where a row moves by
// one cell, and a scroll within a region where rows move up or down by whole
// rows. No
// terminal mode outlives a frame. Pure: no file descriptor, so tests read
// the bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/ports.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

// How the terminal is told the cursor's shape: DECSCUSR (CSI n SP q, xterm
// and most others), or the Linux console's own CSI ? n c (its CSI n q sets
// the keyboard's lights).
enum class CursorShapes { Decscusr, LinuxConsole };

class FrameWriter {
 public:
  // The glyphs go out in `glyphs`: UTF-8, or ASCII stand-ins for a terminal
  // whose character set is not UTF-8.
  explicit FrameWriter(TerminalSize size, GlyphSet glyphs = GlyphSet::Utf8);

  // The bytes for one present; empty when nothing changed. Every cell goes out
  // as its code-page glyph in the writer's glyph set, never as a control byte.
  std::string frame(const ScreenGrid& cells, const CursorView& cursor);

  // Each bell rings once, at the start of the next frame.
  void bell() { ++bells_; }
  // The bells not yet sent, as bytes; none are pending afterwards.
  std::string takeBells();
  // The next frame clears the terminal and paints every cell that is not
  // blank, and sets the cursor afresh: the terminal's contents are no longer
  // known (after a resize or a stop).
  void repaintAll();
  void resize(TerminalSize size);
  // After the terminal was given its defaults back (TerminalDisplay's restore
  // sequence): the cursor state the terminal holds is no longer what this
  // writer last sent, and it is in replace mode.
  void forgetCursor();
  void setCursorShapes(CursorShapes shapes) { shapes_ = shapes; }
  // The bytes that put the cursor at column 1 of the row below the last one
  // showing a glyph (row 1 of a blank screen); a last row of the terminal
  // that shows one is followed by a line feed, which scrolls the screen. What
  // is written after the program then goes below its last screen.
  std::string cursorBelowText();

 private:
  using Row = std::array<std::uint8_t, kScreenColumns>;
  enum class Visibility { Unknown, Hidden, Shown };

  // Where the terminal's cursor stands (0-based). After a glyph in the last
  // column the terminal holds a pending wrap: only absolute moves are safe.
  struct Position {
    bool known = false;
    bool pendingWrap = false;
    int row = 0;
    int column = 0;
  };

  int width() const;
  int height() const;
  // The grid's row shown on the terminal's first: 0, or on a terminal one
  // row short of the grid, 1 while the grid's last row holds a glyph or the
  // cursor and its first row does not need to be kept in sight instead.
  int viewTop(const ScreenGrid& cells, const CursorView& cursor) const;
  void scrollBands(const ScreenGrid& cells);
  void shiftBands(const ScreenGrid& cells);
  void encodeRow(int row, const Row& after, bool eraseBelow);
  bool shiftAt(int row, int place, const Row& after);
  std::string moveText(int row, int column) const;
  void moveTo(int row, int column);
  // Output drawn at the cursor.
  void send(std::string_view bytes);
  // Writes the glyph at the cursor.
  void put(std::uint8_t code);

  std::string_view glyph(std::uint8_t code) const { return glyphText(code, glyphs_); }

  TerminalSize size_;
  GlyphSet glyphs_;
  CursorShapes shapes_ = CursorShapes::Decscusr;
  ScreenGrid shown_{};  // what the terminal shows, by the terminal's rows
  int top_ = 0;         // the grid's row on the terminal's first (viewTop)
  bool painted_ = false;
  int bells_ = 0;
  Position at_;
  Visibility visibility_ = Visibility::Unknown;
  std::optional<CursorShape> shape_;
  std::string out_;  // the frame being built
};

}  // namespace roomheat
