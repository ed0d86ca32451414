/*
 * Keeps the character grid, the cursor and the text window, and does the wrapping and scrolling.
 * Output is written at the cursor and goes through newLine when a row is full, which scrolls only
 * the window's rows. Rows and columns count from 1 while the cells count from 0, hence the "- 1"
 * at each access. Column 81 is no cell but a postponed wrap, so code that writes at the cursor
 * must resolve it first.
 */
#include "console/screen.h"

#include <algorithm>

#include "console/stop_signal.h"

namespace roomheat {

namespace {
constexpr std::uint8_t kBlank = ' ';
}  // namespace

Screen::Screen() {
  for (auto& row : cells_) row.fill(kBlank);
}

void Screen::blankRow(int row) { cells_[row - 1].fill(kBlank); }

void Screen::clearTextWindow() {
  for (int r = state_.window.top; r <= state_.window.bottom; ++r) blankRow(r);
  // The last row is cleared too, even when it lies outside the window.
  blankRow(kScreenRows);
  state_.cursorRow = state_.window.top;
  state_.cursorColumn = 1;
}

void Screen::setTextWindow(std::int16_t top, std::int16_t bottom) {
  // Checked before the narrowing casts; raiseError throws, so a refused window leaves the state
  // unchanged.
  if (top < 1 || top > bottom || bottom > kScreenRows) {
    raiseError(kIllegalFunctionCall, Operation::SetTextWindow);
  }
  state_.window = TextWindow{static_cast<std::uint8_t>(top), static_cast<std::uint8_t>(bottom)};
  state_.cursorRow = state_.window.top;
  state_.cursorColumn = 1;
}

void Screen::resetTextWindow() {
  // Takes in the last row as well, unlike the 1 to 24 a new Screen starts with.
  state_.window = TextWindow{1, kScreenRows};
  state_.cursorRow = 1;
  state_.cursorColumn = 1;
}

void Screen::moveCursor(std::int16_t row, std::int16_t column) {
  // The last row can be reached whatever the window is.
  const bool rowAccepted =
      (row >= state_.window.top && row <= state_.window.bottom) || row == kScreenRows;
  if (!rowAccepted || column < 1 || column > kScreenColumns) {
    raiseError(kIllegalFunctionCall, Operation::MoveCursor);
  }
  state_.cursorRow = static_cast<std::uint8_t>(row);
  state_.cursorColumn = static_cast<std::uint8_t>(column);
}

void Screen::printPlainText(std::string_view text, ItemEnd end) {
  fitOnLine(static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), UINT16_MAX)));
  putText(text);
  if (end == ItemEnd::StatementEnd) newLine();
}

void Screen::printSpaces(std::int16_t n) {
  // Whole rows drop out: 85 gives 5 blanks, 80 gives none, and a negative count gives none.
  int count = n >= 0 ? n % kScreenColumns : 0;
  // Row by row, as putCharacter would place each blank.
  while (count > 0) {
    if (state_.cursorColumn == kPendingWrap) newLine();
    // After the wrap the column is at most 80, so a run has at least one cell and the loop ends.
    const int run = std::min(count, kPendingWrap - state_.cursorColumn);
    std::uint8_t* at = &cells_[state_.cursorRow - 1][state_.cursorColumn - 1];
    std::fill_n(at, run, kBlank);
    state_.cursorColumn = static_cast<std::uint8_t>(state_.cursorColumn + run);
    count -= run;
  }
}

void Screen::putCharacter(std::uint8_t c) {
  // Wrapping only when a further character comes lets a full bottom row stand without scrolling.
  if (state_.cursorColumn == kPendingWrap) newLine();
  cells_[state_.cursorRow - 1][state_.cursorColumn - 1] = c;
  ++state_.cursorColumn;
}

void Screen::putText(std::string_view text) {
  // The same cells and cursor as putCharacter on each character, copied a
  // row's remainder at a time: the wrap can only fall between runs.
  while (!text.empty()) {
    if (state_.cursorColumn == kPendingWrap) newLine();
    const std::size_t run = std::min<std::size_t>(text.size(), kPendingWrap - state_.cursorColumn);
    std::uint8_t* at = &cells_[state_.cursorRow - 1][state_.cursorColumn - 1];
    std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), run, at);
    state_.cursorColumn = static_cast<std::uint8_t>(state_.cursorColumn + run);
    text.remove_prefix(run);
  }
}

void Screen::newLine() {
  state_.cursorColumn = 1;
  // From the last row output returns to the window: with a window of 1 to 24 the cursor goes to
  // row 24 and that window scrolls.
  if (state_.cursorRow == kScreenRows) state_.cursorRow = state_.window.bottom;
  if (state_.cursorRow == state_.window.bottom) {
    scrollTextWindow();
  } else {
    // The row is below 25 here, so the step stays on the grid.
    ++state_.cursorRow;
  }
}

void Screen::scrollTextWindow() {
  // Copies from the top down, so each row is read before it is overwritten. In a window of one row
  // nothing is copied and the row is just blanked.
  for (int r = state_.window.top; r < state_.window.bottom; ++r) cells_[r - 1] = cells_[r];
  blankRow(state_.window.bottom);
}

void Screen::fitOnLine(std::uint16_t length) {
  const int used = state_.cursorColumn - 1;
  const int room = kScreenColumns - used;
  // At column 70 there is room for 11: an item of 11 stays and one of 12 starts a new row. At
  // column 1 a longer item stays and wraps.
  if (length > room && used > 0) newLine();
}

void Screen::placeCursor(int row, int column) {
  state_.cursorRow = static_cast<std::uint8_t>(std::clamp(row, 1, kScreenRows));
  // Allows 81, so that a saved pending wrap can be put back.
  state_.cursorColumn = static_cast<std::uint8_t>(std::clamp(column, 1, kPendingWrap));
}

void Screen::setCell(int row, int column, std::uint8_t c) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) return;
  cells_[row - 1][column - 1] = c;
}

// The row must be 1 to 25; it is not checked.
std::string Screen::rowText(int row) const {
  const auto& cells = cells_[row - 1];
  return std::string(cells.begin(), cells.end());
}

CursorView Screen::cursorView(bool visible, CursorShape shape) const {
  // A pending wrap is shown on column 80, the last real one.
  return CursorView{state_.cursorRow, std::min<int>(state_.cursorColumn, kScreenColumns), visible,
                    shape};
}

}  // namespace roomheat
