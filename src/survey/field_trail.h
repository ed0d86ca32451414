#pragma once
// Which field of the room table last wrote each cell, and where each field's
// last text stood. A field is a line's label, value, loss, factor and so on,
// wherever its text starts this time (a factor follows the loss, or takes
// its place). When a field is written again, the cells its earlier text
// filled outside the new text are blanked, unless a field written since
// stands there now: otherwise the digits of a wider figure (a "%" figure
// backed up to one that fits) would join onto the new one and read as
// another number.

#include <array>
#include <cstdint>

#include "console/console.h"

namespace roomheat {

// A field of the table: its row and its place among the row's fields.
struct TableField {
  static constexpr int kPerRow = 8;
  int row = 1;
  int slot = 0;  // 0 to kPerRow - 1
};

class FieldTrail {
 public:
  // Writes the field from the cursor with `print`, which must leave the
  // cursor right after the field's text (no line end), then blanks what the
  // field's earlier text left outside the new one. The cursor is not moved.
  template <typename Print>
  void write(Console& console, TableField field, Print&& print) {
    const int start = cellAt(console);
    print();
    settle(console, field, start, cellAt(console));
  }

 private:
  static constexpr int kCells = kScreenRows * kScreenColumns;
  static constexpr int kFields = kScreenRows * TableField::kPerRow;
  struct Span {
    std::uint16_t start = 0;
    std::uint16_t end = 0;
  };

  // The cursor as a cell number, 0 at row 1, column 1; the pending wrap after
  // column 80 counts as the next row's first cell.
  static int cellAt(const Console& console);
  void settle(Console& console, TableField field, int start, int end);

  // The field that last wrote each cell, plus one; 0 for none.
  std::array<std::uint8_t, kCells> owner_{};
  // Where each field's last text stood; its cells are all within it.
  std::array<Span, kFields> last_{};
};

}  // namespace roomheat
