#pragma once
// Turns the screen grid and the cursor into the bytes that bring a terminal up
// to date, remembering what the terminal shows so that each frame carries only
// the changed cells, by the cheapest of the ways it knows: writing through
// short unchanged gaps, short cursor moves, erasing the rest of a row, or
// erasing the screen (or its lower part) and painting only what is not blank.
// Pure: no file descriptor, so tests read the bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/ports.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

class FrameWriter {
 public:
  // Cells written at the cursor without hiding it first, at most: a character
  // echoed where the cursor stands does not flicker it off and on again.
  static constexpr int kCellsWrittenAtTheCursor = 4;

  explicit FrameWriter(TerminalSize size);

  // The bytes for one present; empty when nothing changed. Every cell goes out
  // as its code-page glyph in UTF-8, never as a control byte.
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
  // After the terminal was given its defaults back: the cursor state the
  // terminal holds is no longer what this writer last sent.
  void forgetCursor();

 private:
  enum class Visibility { Unknown, Hidden, Shown };
  using Row = std::array<std::uint8_t, kScreenColumns>;

  // Where the terminal's cursor stands (1-based); unknown after a write in
  // the last column (pending wrap) and before the first positioning.
  struct Position {
    bool known = false;
    int row = 1;
    int column = 1;
  };
  // What the cell bytes of a frame did, for the choice whether to hide the
  // cursor around them.
  struct BodyStats {
    bool moved = false;  // a positioning or an erase was sent
    int cellsWritten = 0;
  };

  int visibleRows() const;
  int visibleColumns() const;
  // Appends the bytes that turn what the terminal shows on `row` (0-based)
  // from `before` into `after`.
  void encodeRow(std::string& out, Position& at, BodyStats& stats, int row, const Row& before,
                 const Row& after) const;
  // Brings the cursor to (row, column), 1-based, by the cheapest of a
  // positioning, a move along the row or writing the unchanged cells between.
  void goTo(std::string& out, Position& at, BodyStats& stats, int row, int column, const Row& after) const;
  void writeGlyph(std::string& out, Position& at, BodyStats& stats, std::uint8_t code) const;
  // The bytes encodeRow would send for the row from an unknown position.
  std::size_t rowCost(int row, const Row& before, const Row& after);
  // The first row (0-based) from which the screen is erased before painting,
  // or visibleRows() for no erase; 0 means the whole screen.
  int chooseEraseRow(const ScreenGrid& cells);

  void placeCursor(std::string& out, const CursorView& cursor);

  TerminalSize size_;
  ScreenGrid shown_{};
  bool painted_ = false;
  int bells_ = 0;
  Position at_;
  Visibility visibility_ = Visibility::Unknown;
  std::optional<CursorShape> shape_;
  std::string scratch_;  // reused for costing rows, so no allocation per row
};

}  // namespace roomheat
