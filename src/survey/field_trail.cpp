/*
 * Keeps the room table free of leftovers: write measures the cursor before and after printing, and
 * settle compares that span with the field's last one, using the owner of each cell to spare other
 * fields' text.
 */
#include "survey/field_trail.h"

#include <algorithm>

namespace roomheat {

int FieldTrail::cellAt(const Console& console) {
  const ScreenState& state = console.screen().state();
  return (state.cursorRow - 1) * kScreenColumns + (state.cursorColumn - 1);
}

void FieldTrail::settle(Console& console, TableField field, int start, int end) {
  const int index = (field.row - 1) * TableField::kPerRow + field.slot;
  // A field outside the table stays printed but is not tracked.
  if (index < 0 || index >= kFields) return;
  start = std::clamp(start, 0, kCells);
  end = std::clamp(end, start, kCells);
  const auto id = static_cast<std::uint8_t>(index + 1);
  Span& last = last_[static_cast<std::size_t>(index)];
  // Mostly the new text covers the old: nothing is left outside it.
  const int from = start <= last.start ? std::max<int>(end, last.start) : last.start;
  // Old text in cells 10 to 15 and new text in 10 to 12 leave 13 to 15 to blank.
  for (int cell = from; cell < last.end; ++cell) {
    if (cell >= start && cell < end) continue;
    if (owner_[cell] != id) continue;  // newer text of another field stands here
    console.screen().setCell(cell / kScreenColumns + 1, cell % kScreenColumns + 1, ' ');
    owner_[cell] = 0;
  }
  // Claiming the cells last also takes them from any field that held them before.
  std::fill(owner_.begin() + start, owner_.begin() + end, id);
  last = {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end)};
}

}  // namespace roomheat
