#include "terminal/frame_writer.h"

#include <algorithm>
#include <cstring>

#include "terminal/cp437.h"

namespace roomheat {
namespace {

constexpr std::string_view kDefaultColours = "\x1b[0m";
constexpr std::string_view kClearScreen = "\x1b[2J";
constexpr std::string_view kEraseBelow = "\x1b[J";
constexpr std::string_view kEraseLineRest = "\x1b[K";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Blinking shapes, as on the PC text screen.
constexpr std::string_view kUnderlineCursor = "\x1b[3 q";
constexpr std::string_view kBlockCursor = "\x1b[1 q";

// Code 0 shows as a blank, like the space: the two look the same.
bool isBlank(std::uint8_t code) { return code == ' ' || code == 0; }
bool looksSame(std::uint8_t a, std::uint8_t b) { return a == b || (isBlank(a) && isBlank(b)); }

std::size_t decimalLength(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }

void appendDecimal(std::string& out, int n) {
  char digits[4];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && length < 4);
  while (length > 0) out += digits[--length];
}

// "ESC[r;cH", shortened where the defaults (1) allow.
std::size_t positioningLength(int row, int column) {
  if (row == 1 && column == 1) return 3;
  return 3 + decimalLength(row) + (column == 1 ? 0 : 1 + decimalLength(column));
}

// "ESC[nC" (n left out when 1) and "ESC[cG" (c left out when 1).
std::size_t forwardLength(int n) { return 3 + (n == 1 ? 0 : decimalLength(n)); }
std::size_t columnLength(int column) { return 3 + (column == 1 ? 0 : decimalLength(column)); }

void appendSequence(std::string& out, int parameter, bool omitParameter, char final) {
  out += "\x1b[";
  if (!omitParameter) appendDecimal(out, parameter);
  out += final;
}

const std::array<std::uint8_t, kScreenColumns>& blankRow() {
  static const auto row = [] {
    std::array<std::uint8_t, kScreenColumns> r;
    r.fill(' ');
    return r;
  }();
  return row;
}

// The shortest control sequence that moves the cursor: a positioning, or,
// along a row whose position is known, a move forward or to a column.
void appendMove(std::string& out, bool known, int fromRow, int fromColumn, int row, int column) {
  std::size_t best = positioningLength(row, column);
  char kind = 'H';
  if (known && fromRow == row) {
    if (column > fromColumn && forwardLength(column - fromColumn) < best) {
      best = forwardLength(column - fromColumn);
      kind = 'C';
    }
    if (columnLength(column) < best) kind = 'G';
  }
  switch (kind) {
    case 'C':
      appendSequence(out, column - fromColumn, column - fromColumn == 1, 'C');
      break;
    case 'G':
      appendSequence(out, column, column == 1, 'G');
      break;
    default:
      out += "\x1b[";
      if (row != 1 || column != 1) appendDecimal(out, row);
      if (column != 1) {
        out += ';';
        appendDecimal(out, column);
      }
      out += 'H';
  }
}

}  // namespace

FrameWriter::FrameWriter(TerminalSize size) : size_(size) {}

std::string FrameWriter::takeBells() {
  std::string bells(static_cast<std::size_t>(bells_), '\a');
  bells_ = 0;
  return bells;
}

void FrameWriter::repaintAll() {
  painted_ = false;
  at_.known = false;
  forgetCursor();
}

void FrameWriter::resize(TerminalSize size) {
  size_ = size;
  repaintAll();
}

void FrameWriter::forgetCursor() {
  visibility_ = Visibility::Unknown;
  shape_.reset();
}

int FrameWriter::visibleRows() const { return std::clamp(size_.rows, 0, kScreenRows); }
int FrameWriter::visibleColumns() const { return std::clamp(size_.columns, 0, kScreenColumns); }

void FrameWriter::writeGlyph(std::string& out, Position& at, BodyStats& stats, std::uint8_t code) const {
  out += cp437Glyph(code);
  ++stats.cellsWritten;
  // After the last column the terminal holds a pending wrap: the next glyph
  // would start a new row (and on the bottom row scroll the screen), so the
  // next write always positions first. Nothing here ever sends a newline.
  if (at.column >= visibleColumns()) at.known = false;
  ++at.column;
}

void FrameWriter::goTo(std::string& out, Position& at, BodyStats& stats, int row, int column,
                       const Row& after) const {
  if (at.known && at.row == row && at.column == column) return;
  const bool sameRow = at.known && at.row == row;
  if (sameRow && at.column < column) {
    // The cells between are unchanged: writing them again may be shorter
    // than any move.
    std::size_t moveBytes = positioningLength(row, column);
    moveBytes = std::min(moveBytes, forwardLength(column - at.column));
    moveBytes = std::min(moveBytes, columnLength(column));
    std::size_t gapBytes = 0;
    for (int c = at.column; c < column && gapBytes <= moveBytes; ++c) gapBytes += cp437Glyph(after[c - 1]).size();
    if (gapBytes <= moveBytes) {
      while (at.column < column) writeGlyph(out, at, stats, after[at.column - 1]);
      return;
    }
  }
  appendMove(out, at.known, at.row, at.column, row, column);
  stats.moved = true;
  at = Position{true, row, column};
}

void FrameWriter::encodeRow(std::string& out, Position& at, BodyStats& stats, int row, const Row& before,
                            const Row& after) const {
  const int width = visibleColumns();
  auto changed = [&](int c) { return !looksSame(before[c], after[c]); };
  int first = 0;
  while (first < width && !changed(first)) ++first;
  if (first == width) return;
  int last = width - 1;
  while (!changed(last)) --last;

  // From `tail` on the row ends blank: erasing the rest of the row is cheaper
  // than writing more than three blanks.
  int tail = width;
  while (tail > 0 && isBlank(after[tail - 1])) --tail;
  int eraseFrom = width;
  if (last >= tail) {
    int e = std::max(first, tail);
    while (!changed(e)) ++e;
    if (last - e + 1 > static_cast<int>(kEraseLineRest.size())) eraseFrom = e;
  }

  const int end = std::min(eraseFrom, last + 1);
  for (int c = first; c < end; ++c) {
    if (!changed(c)) continue;
    goTo(out, at, stats, row + 1, c + 1, after);
    writeGlyph(out, at, stats, after[c]);
  }
  if (eraseFrom < width) {
    goTo(out, at, stats, row + 1, eraseFrom + 1, after);
    out += kEraseLineRest;
    stats.moved = true;
  }
}

std::size_t FrameWriter::rowCost(int row, const Row& before, const Row& after) {
  scratch_.clear();
  Position unknown;
  BodyStats ignored;
  encodeRow(scratch_, unknown, ignored, row, before, after);
  return scratch_.size();
}

int FrameWriter::chooseEraseRow(const ScreenGrid& cells) {
  const int rows = visibleRows();
  if (!painted_) return 0;
  std::array<std::size_t, kScreenRows> changes{};
  std::size_t total = 0;
  for (int r = 0; r < rows; ++r) {
    if (std::memcmp(shown_[r].data(), cells[r].data(), kScreenColumns) == 0) continue;
    changes[r] = rowCost(r, shown_[r], cells[r]);
    total += changes[r];
  }
  // No erase costs less than clearing the screen.
  if (total <= kClearScreen.size()) return rows;

  // paintBelow[r]: painting rows r and below on blank rows.
  std::array<std::size_t, kScreenRows + 1> paintBelow{};
  for (int r = rows - 1; r >= 0; --r) paintBelow[r] = paintBelow[r + 1] + rowCost(r, blankRow(), cells[r]);

  int best = rows;
  std::size_t bestCost = total;
  std::size_t above = 0;
  for (int r = 0; r < rows; ++r) {
    const std::size_t erase = r == 0 ? kClearScreen.size() : positioningLength(r + 1, 1) + kEraseBelow.size();
    const std::size_t cost = above + erase + paintBelow[r];
    if (cost < bestCost) {
      best = r;
      bestCost = cost;
    }
    above += changes[r];
  }
  return best;
}

void FrameWriter::placeCursor(std::string& out, const CursorView& cursor) {
  int row = std::clamp(cursor.row, 1, kScreenRows);
  int column = std::clamp(cursor.column, 1, kScreenColumns);
  if (!cursor.visible || row > size_.rows || column > size_.columns) {
    if (visibility_ != Visibility::Hidden) out += kHideCursor;
    visibility_ = Visibility::Hidden;
    return;
  }
  if (!(at_.known && at_.row == row && at_.column == column)) {
    appendMove(out, at_.known, at_.row, at_.column, row, column);
    at_ = Position{true, row, column};
  }
  if (shape_ != cursor.shape) {
    out += cursor.shape == CursorShape::HalfBlock ? kBlockCursor : kUnderlineCursor;
    shape_ = cursor.shape;
  }
  if (visibility_ != Visibility::Shown) {
    out += kShowCursor;
    visibility_ = Visibility::Shown;
  }
}

std::string FrameWriter::frame(const ScreenGrid& cells, const CursorView& cursor) {
  std::string out = takeBells();
  const int eraseRow = chooseEraseRow(cells);

  std::string body;
  Position at = at_;
  BodyStats stats;
  const int rows = visibleRows();
  for (int r = 0; r < rows; ++r) {
    if (r == eraseRow) {
      if (r == 0) {
        body += kClearScreen;  // the cursor stays where it was
      } else {
        goTo(body, at, stats, r + 1, 1, cells[r]);
        body += kEraseBelow;
      }
      stats.moved = true;
    }
    encodeRow(body, at, stats, r, r >= eraseRow ? blankRow() : shown_[r], cells[r]);
  }

  if (!painted_) out += kDefaultColours;
  // A few cells written where the cursor stands need not hide it; anything
  // else would show the cursor running over the screen.
  const bool atTheCursor = visibility_ == Visibility::Shown && !stats.moved &&
                           stats.cellsWritten <= kCellsWrittenAtTheCursor;
  if (!body.empty() && !atTheCursor && visibility_ != Visibility::Hidden) {
    out += kHideCursor;
    visibility_ = Visibility::Hidden;
  }
  out += body;
  at_ = at;
  // A smaller terminal shows what fits; the rest is kept for a resize.
  shown_ = cells;
  painted_ = true;
  placeCursor(out, cursor);
  return out;
}

}  // namespace roomheat
