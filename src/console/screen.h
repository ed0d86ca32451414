#pragma once
// The text screen: 25 rows of 80 columns, one cursor and the text window (the
// band of rows to which line-feed scrolling and clearing are confined). Every
// character the console shows reaches the grid through putCharacter.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/ports.h"

namespace roomheat {

struct TextWindow {
  std::uint8_t top = 1;
  std::uint8_t bottom = 24;
  friend constexpr bool operator==(const TextWindow&, const TextWindow&) = default;
};

// The cursor column after column 80 has been written: the next character
// starts a new row first.
inline constexpr int kPendingWrap = kScreenColumns + 1;

struct ScreenState {
  std::uint8_t screenRows = kScreenRows;
  std::uint8_t lineWidth = kScreenColumns;
  std::uint8_t cursorRow = 1;
  // 1 to 81; 81 is the pending wrap: column 80 has just been written and the
  // next character starts a new row first.
  std::uint8_t cursorColumn = 1;
  TextWindow window{1, 24};
};

enum class ItemEnd { Semicolon, StatementEnd };

class Screen {
 public:
  Screen();

  // Operations the survey uses.
  void clearTextWindow();
  void setTextWindow(std::int16_t top, std::int16_t bottom);
  void resetTextWindow();
  void moveCursor(std::int16_t row, std::int16_t column);
  // printText outside formatted printing; the console's printText chooses.
  void printPlainText(std::string_view text, ItemEnd end);
  void printSpaces(std::int16_t n);

  // Primitives for the other console parts.
  void putCharacter(std::uint8_t c);
  void putText(std::string_view text);
  void newLine();
  void scrollTextWindow();
  void fitOnLine(std::uint16_t length);

  // Places the cursor without the checks of moveCursor: for the line editor,
  // which walks the cursor over the rows of its line, and for pop-up windows
  // that put it back. Row 1..25, column 1..81.
  void placeCursor(int row, int column);
  // Writes a cell directly, leaving the cursor alone (pop-up windows).
  void setCell(int row, int column, std::uint8_t c);

  const ScreenState& state() const { return state_; }
  const ScreenGrid& cells() const { return cells_; }

  // The whole screen, its cells and its cursor and window, to be put back.
  struct Snapshot {
    ScreenState state;
    ScreenGrid cells;
  };
  Snapshot snapshot() const { return {state_, cells_}; }
  void restore(const Snapshot& snapshot) {
    state_ = snapshot.state;
    cells_ = snapshot.cells;
  }
  std::uint8_t cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  // Row r as 80 characters, for tests and pages.
  std::string rowText(int row) const;
  CursorView cursorView(bool visible, CursorShape shape) const;

 private:
  void blankRow(int row);

  ScreenState state_;
  ScreenGrid cells_;
};

}  // namespace roomheat
