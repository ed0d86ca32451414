#include "terminal/frame_writer.h"

#include <algorithm>
#include <cstring>

#include "console/cp437.h"

namespace roomheat {
namespace {

constexpr std::string_view kDefaultColours = "\x1b[0m";
constexpr std::string_view kClearScreen = "\x1b[2J";
constexpr std::string_view kEraseBelow = "\x1b[J";
constexpr std::string_view kEraseRowRest = "\x1b[K";
constexpr std::string_view kDeleteCell = "\x1b[P";
// ECH (ESC[nX) blanks cells amid a row without moving the cursor.
// A blank cell inserted at the cursor (ICH), the rest of the row moving
// right: no mode is left set between writes, so a program killed at any
// moment leaves the terminal in replace mode.
constexpr std::string_view kInsertCell = "\x1b[@";
// The first frame puts the terminal in replace mode, whatever was left
// there before.
constexpr std::string_view kReplaceMode = "\x1b[4l";
// Rows that moved up by one, as when the prompt window scrolls: a scroll
// within the band's region (set and reset in the same write) and a line
// feed on its bottom row, in place of rewriting the band. SU (ESC[S) would
// be shorter, but the Linux console's list of sequences does not have it.
constexpr std::string_view kResetRegion = "\x1b[r";
// Rows moving down: VT100's reverse index on the region's top row. SD
// (ESC[T) would serve too, but the Linux console's list lacks it.
constexpr std::string_view kReverseIndex = "\x1bM";
// What a region scroll costs beyond its band's last row, at most.
constexpr std::size_t kRegionScrollBytes = std::string_view("\x1b[24;25r\x1b[25H\n\x1b[r").size();
// The cursor is hidden only for a frame that ends with it hidden: a frame
// reaches the terminal in one write.
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Blinking shapes, as on the PC text screen.
constexpr std::string_view kUnderlineCursor = "\x1b[3 q";
constexpr std::string_view kBlockCursor = "\x1b[1 q";
// The Linux console's: an underline and the lower half of the cell.
constexpr std::string_view kLinuxUnderlineCursor = "\x1b[?2c";
constexpr std::string_view kLinuxBlockCursor = "\x1b[?4c";

// Code 0 shows as a blank, like the space: the two look the same.
bool looksSame(std::uint8_t a, std::uint8_t b) {
  return a == b || (cp437ShowsBlank(a) && cp437ShowsBlank(b));
}

// About what drawing the first `width` cells of a row over another costs:
// its changed glyphs, and an erase for the cells going blank.
std::size_t drawingCost(const std::array<std::uint8_t, kScreenColumns>& from,
                        const std::array<std::uint8_t, kScreenColumns>& to, int width) {
  std::size_t n = 0;
  bool blanks = false;
  for (int c = 0; c < width; ++c) {
    if (looksSame(from[c], to[c])) continue;
    if (cp437ShowsBlank(to[c])) {
      blanks = true;
    } else {
      ++n;
    }
  }
  return n + (blanks ? kEraseRowRest.size() : 0);
}

std::array<std::uint8_t, kScreenColumns> blankRowOfGrid() {
  std::array<std::uint8_t, kScreenColumns> row;
  row.fill(' ');
  return row;
}

// "ESC[nF", n left out when it is the default, 1.
std::string csi(int n, char final) { return "\x1b[" + (n == 1 ? "" : std::to_string(n)) + final; }

}  // namespace

FrameWriter::FrameWriter(TerminalSize size, GlyphSet glyphs) : size_(size), glyphs_(glyphs) {}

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

int FrameWriter::width() const { return std::clamp(size_.columns, 0, kScreenColumns); }
int FrameWriter::height() const { return std::clamp(size_.rows, 0, kScreenRows); }

// The survey writes the grid's last row only at its end (the lines and the
// key prompt below the last screen, the screen scrolling there); the title
// screen and the room screens leave it blank, with their first row blank
// whenever it holds something. A terminal of 24 rows then shows rows 2 to
// 25, and rows 1 to 24 otherwise. When both ends hold text the cursor's
// end is kept, else the last row, the newest output: the first row goes up
// into the terminal's scrollback as the whole screen scrolls.
int FrameWriter::viewTop(const ScreenGrid& cells, const CursorView& cursor) const {
  if (size_.rows != kScreenRows - 1) return 0;
  auto holdsText = [this](const Row& r) {
    return !std::all_of(r.begin(), r.begin() + width(), cp437ShowsBlank);
  };
  const bool cursorOn = cursor.visible && cursor.column <= size_.columns;
  const bool lastRowNeeded =
      holdsText(cells[kScreenRows - 1]) || (cursorOn && cursor.row >= kScreenRows);
  if (!lastRowNeeded) return 0;
  if (!holdsText(cells[0])) return 1;
  return cursorOn && cursor.row <= 1 ? 0 : 1;
}

std::string FrameWriter::cursorBelowText() {
  const int h = height();
  int last = h - 1;
  while (last >= 0 &&
         std::all_of(shown_[last].begin(), shown_[last].begin() + width(), cp437ShowsBlank))
    --last;
  out_.clear();
  if (last + 1 < size_.rows) {
    moveTo(last + 1, 0);
  } else {
    moveTo(last, 0);
    out_ += '\n';
    // The screen scrolled up by one: what it shows is no longer known.
    painted_ = false;
  }
  return out_;
}

// The shortest of: a positioning, a move along the row or down the column,
// a carriage return (with line feeds to go down), backspaces, or the
// unchanged cells between written again.
// After a glyph in the last column (a pending wrap) only absolute moves are safe.
std::string FrameWriter::moveText(int row, int column) const {
  if (at_.known && !at_.pendingWrap && at_.row == row && at_.column == column) return {};
  std::string best =
      column == 0 ? csi(row + 1, 'H')
                  : "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  auto consider = [&best](std::string other) {
    if (other.size() < best.size()) best = std::move(other);
  };
  if (at_.known && at_.row == row) {
    consider(csi(column + 1, 'G'));
    if (column == 0) consider("\r");
    if (!at_.pendingWrap && column < at_.column) consider(std::string(at_.column - column, '\b'));
    if (!at_.pendingWrap && column > at_.column) {
      consider(csi(column - at_.column, 'C'));
      std::string gap;
      for (int c = at_.column; c < column && gap.size() < best.size(); ++c)
        gap += glyph(shown_[row][c]);
      consider(gap);
    }
  } else if (at_.known && !at_.pendingWrap && at_.column == column) {
    consider(csi(row + 1, 'd'));
  }
  // To column 1 of a row a little lower: a carriage return and line feeds
  // (never on the bottom row, where a line feed would scroll).
  if (at_.known && column == 0 && row > at_.row && row - at_.row <= 3 && row < size_.rows)
    consider("\r" + std::string(static_cast<std::size_t>(row - at_.row), '\n'));
  return best;
}

void FrameWriter::moveTo(int row, int column) {
  out_ += moveText(row, column);
  at_ = Position{true, false, row, column};
}

void FrameWriter::send(std::string_view bytes) { out_ += bytes; }

void FrameWriter::put(std::uint8_t code) {
  send(glyph(code));
  shown_[at_.row][at_.column] = code;
  // After the terminal's last column the next glyph would start a new row
  // (and on the bottom row scroll the screen): nothing here ever sends one.
  if (at_.column == size_.columns - 1) {
    at_.pendingWrap = true;
  } else {
    ++at_.column;
  }
}

// Deletes the cell at `place`, or inserts there the glyph `after` has, when
// that leaves at most one cell to write and spares two; true when it did.
bool FrameWriter::shiftAt(int row, int place, const Row& after) {
  Row& shown = shown_[row];
  const int w = width();
  auto differing = [&](const Row& r) {
    int n = 0;
    for (int c = place; c < w; ++c) n += !looksSame(r[c], after[c]);
    return n;
  };
  Row deleted = shown;
  std::copy(shown.begin() + place + 1, shown.begin() + w, deleted.begin() + place);
  deleted[w - 1] = ' ';
  Row inserted = shown;
  std::copy_backward(shown.begin() + place, shown.begin() + w - 1, inserted.begin() + w);
  inserted[place] = after[place];
  const auto plain = differing(shown);
  auto pays = [plain](int left) { return left <= 1 && plain - left >= 2; };
  if (pays(differing(deleted))) {
    moveTo(row, place);
    send(kDeleteCell);
    shown = deleted;
    return true;
  }
  // On a terminal wider than the grid the last cell would be pushed on into sight.
  if ((size_.columns <= kScreenColumns || cp437ShowsBlank(shown[w - 1])) &&
      pays(differing(inserted))) {
    moveTo(row, place);
    send(kInsertCell);
    std::copy_backward(shown.begin() + place, shown.begin() + w - 1, shown.begin() + w);
    put(after[place]);
    return true;
  }
  return false;
}

// Scrolls up by one each band of rows that the new grid shows moved up by
// one (the prompt window scrolling, with the key that made it scroll drawn
// already), where that is cheaper than writing the band's rows again.
void FrameWriter::scrollBands(const ScreenGrid& cells) {
  const int w = width(), h = height();
  auto drawing = [w](const Row& from, const Row& to) { return drawingCost(from, to, w); };
  Row blankRow;
  blankRow.fill(' ');
  for (int top = 0; top + 1 < h; ++top) {
    // A band starts only at a row that changed; most frames change one.
    if (std::memcmp(shown_[top].data(), cells[top].data(), static_cast<std::size_t>(w)) == 0)
      continue;
    // The band grows while a row is cheaper to draw over the row below it.
    int bottom = top;
    std::size_t scrolled = kRegionScrollBytes, drawn = 0;
    while (bottom + 1 < h) {
      const std::size_t moved = drawing(shown_[bottom + 1], cells[bottom]);
      const std::size_t inPlace = drawing(shown_[bottom], cells[bottom]);
      if (moved >= inPlace) break;
      scrolled += moved;
      drawn += inPlace;
      ++bottom;
    }
    if (bottom == top) continue;
    scrolled += drawing(blankRow, cells[bottom]);
    drawn += drawing(shown_[bottom], cells[bottom]);
    if (scrolled < drawn) {
      out_ += "\x1b[" + std::to_string(top + 1) + ';' + std::to_string(bottom + 1) + 'r';
      out_ += csi(bottom + 1, 'H');
      out_ += '\n';
      out_ += kResetRegion;
      std::rotate(shown_.begin() + top, shown_.begin() + top + 1, shown_.begin() + bottom + 1);
      shown_[bottom] = blankRow;
      at_.known = false;  // the region's reset puts the cursor home on most terminals, not all
    }
    top = bottom;
  }
}

// Moves by whole rows that scrollBands does not make: rows moving down (the
// rooms window scrolled back), and up or down by more than one row (a
// refused house answer scrolls the title screen by two, a page of the
// rooms window). A band is the rows the new grid shows exactly as the
// terminal shows them `shift` rows further down (up for a negative shift);
// it is scrolled within a region taking in the rows it vacates, by line
// feeds on the region's bottom row or reverse indexes (RI, VT100's ESC M)
// on its top row, where that costs less than drawing its rows again.
void FrameWriter::shiftBands(const ScreenGrid& cells) {
  const int w = width(), h = height();
  const auto rowBytes = static_cast<std::size_t>(w);
  auto same = [rowBytes](const Row& a, const Row& b) {
    return std::memcmp(a.data(), b.data(), rowBytes) == 0;
  };
  auto blankRow = [w](const Row& r) {
    return std::all_of(r.begin(), r.begin() + w, cp437ShowsBlank);
  };
  auto drawing = [w](const Row& from, const Row& to) { return drawingCost(from, to, w); };
  Row empty;
  empty.fill(' ');
  for (int seed = 0; seed < h; ++seed) {
    if (same(shown_[seed], cells[seed]) || blankRow(cells[seed])) continue;
    // The nearest row of the terminal that shows this row's new contents.
    int shift = 0;
    for (int d = 1; d < h && shift == 0; ++d) {
      if (seed + d < h && same(shown_[seed + d], cells[seed])) {
        shift = d;
      } else if (seed - d >= 0 && same(shown_[seed - d], cells[seed])) {
        shift = -d;
      }
    }
    if (shift == 0) continue;
    // The band: every row next to it that the shift brings exactly, blank
    // rows included.
    auto shifted = [&](int r) {
      return r >= 0 && r < h && r + shift >= 0 && r + shift < h &&
             same(shown_[r + shift], cells[r]);
    };
    int top = seed, bottom = seed;
    while (shifted(top - 1)) --top;
    while (shifted(bottom + 1)) ++bottom;
    const int rows = shift > 0 ? shift : -shift;
    // The region: the band and the rows it vacates, below it for a move up.
    int regionTop = shift > 0 ? top : top + shift;
    int regionBottom = shift > 0 ? bottom + shift : bottom;
    const int vacatedFrom = shift > 0 ? bottom + 1 : regionTop;
    // The whole terminal scrolls, with no region to set, when the rows
    // outside the region are blank and stay blank.
    auto blankBoth = [&](int from, int to) {
      for (int r = from; r <= to; ++r)
        if (!blankRow(shown_[r]) || !blankRow(cells[r])) return false;
      return true;
    };
    const bool wholeScreen =
        h == size_.rows && blankBoth(0, regionTop - 1) && blankBoth(regionBottom + 1, h - 1);
    std::size_t drawn = 0, scrolled = 0;
    for (int r = top; r <= bottom; ++r) drawn += drawing(shown_[r], cells[r]);
    for (int r = vacatedFrom; r < vacatedFrom + rows; ++r) {
      drawn += drawing(shown_[r], cells[r]);
      scrolled += drawing(empty, cells[r]);
    }
    if (wholeScreen) {
      regionTop = 0;
      regionBottom = h - 1;
    }
    const std::string region = wholeScreen ? std::string()
                                           : "\x1b[" + std::to_string(regionTop + 1) + ';' +
                                                 std::to_string(regionBottom + 1) + 'r';
    const std::string place = shift > 0 ? csi(regionBottom + 1, 'H') : csi(regionTop + 1, 'H');
    scrolled += region.size() + place.size() + (wholeScreen ? 0 : kResetRegion.size()) +
                static_cast<std::size_t>(rows) * (shift > 0 ? 1 : kReverseIndex.size());
    if (scrolled >= drawn) {
      seed = bottom;
      continue;
    }
    out_ += region;
    out_ += place;
    if (shift > 0) {
      out_.append(static_cast<std::size_t>(rows), '\n');
      std::rotate(shown_.begin() + regionTop, shown_.begin() + regionTop + rows,
                  shown_.begin() + regionBottom + 1);
      std::fill(shown_.begin() + regionBottom + 1 - rows, shown_.begin() + regionBottom + 1, empty);
    } else {
      for (int i = 0; i < rows; ++i) out_ += kReverseIndex;
      std::rotate(shown_.begin() + regionTop, shown_.begin() + regionBottom + 1 - rows,
                  shown_.begin() + regionBottom + 1);
      std::fill(shown_.begin() + regionTop, shown_.begin() + regionTop + rows, empty);
    }
    if (!wholeScreen) out_ += kResetRegion;
    at_.known = false;
    seed = bottom;
  }
}

// Brings the terminal's row to `after`; with eraseBelow, what follows the
// row's last glyph and every row below it are erased.
void FrameWriter::encodeRow(int row, const Row& after, bool eraseBelow) {
  Row& shown = shown_[row];
  const int w = width();
  auto changed = [&](int c) { return !looksSame(shown[c], after[c]); };
  int tail = w;  // from here on the row ends blank
  while (tail > 0 && cp437ShowsBlank(after[tail - 1])) --tail;
  int stop = eraseBelow ? tail : w;  // the cells from here on are erased
  if (!eraseBelow) {
    // A character deleted or inserted moves the rest of the row by one cell;
    // in a run of equal glyphs anywhere will do, and where the cursor stands
    // saves a move.
    int first = 0;
    while (first < w && !changed(first)) ++first;
    if (first == w) return;
    const bool cursorHere = at_.known && !at_.pendingWrap && at_.row == row && at_.column < first;
    if (!(cursorHere && shiftAt(row, at_.column, after))) shiftAt(row, first, after);
    // A blank end of more than two changed cells is erased: three bytes.
    int from = tail, last = w;
    while (from < w && !changed(from)) ++from;
    while (last > from && !changed(last - 1)) --last;
    if (last - from > 2) stop = from;
  }
  for (int c = 0; c < stop; ++c) {
    if (!changed(c)) continue;
    if (cp437ShowsBlank(after[c])) {
      // Cells going blank amid the row (a window's text over a longer
      // text): one erase of characters (ECH) in place of the blanks, where
      // that and the move past them cost less than writing them.
      int last = c;
      for (int e = c; e < stop && cp437ShowsBlank(after[e]); ++e)
        if (changed(e)) last = e;
      const int count = last - c + 1;
      moveTo(row, c);
      const std::string erase = csi(count, 'X');
      if (static_cast<std::size_t>(count) > erase.size() + moveText(row, last + 1).size()) {
        send(erase);
        std::fill(shown.begin() + c, shown.begin() + last + 1, ' ');
        c = last;
        continue;
      }
    }
    moveTo(row, c);
    put(after[c]);
  }
  if (eraseBelow) {
    moveTo(tail < w ? row : row + 1, tail < w ? tail : 0);
    send(kEraseBelow);
    std::fill(shown_[at_.row].begin() + at_.column, shown_[at_.row].end(), ' ');
    std::for_each(shown_.begin() + at_.row + 1, shown_.end(), [](Row& r) { r.fill(' '); });
  } else if (stop < w) {
    // The cells from the row's last glyph to the first erased are blank already:
    // the erase starts at whichever end is cheaper to reach.
    moveTo(row, moveText(row, tail).size() <= moveText(row, stop).size() ? tail : stop);
    send(kEraseRowRest);
    std::fill(shown.begin() + at_.column, shown.end(), ' ');
  }
}

std::string FrameWriter::frame(const ScreenGrid& grid, const CursorView& cursor) {
  // The rows the terminal shows, from the view's top row of the grid on.
  top_ = viewTop(grid, cursor);
  ScreenGrid shifted;
  if (top_ > 0) {
    std::copy(grid.begin() + top_, grid.end(), shifted.begin());
    std::fill(shifted.end() - top_, shifted.end(), blankRowOfGrid());
  }
  const ScreenGrid& cells = top_ > 0 ? shifted : grid;
  const int row = std::clamp(cursor.row, 1, kScreenRows) - 1 - top_;
  const int column = std::clamp(cursor.column, 1, kScreenColumns) - 1;
  const bool visible = cursor.visible && row >= 0 && row < size_.rows && column < size_.columns;
  out_.clear();

  std::string bytes = takeBells();
  auto blank = [this](const Row& r) {
    static const Row spaces = [] {
      Row row;
      row.fill(' ');
      return row;
    }();
    const auto w = static_cast<std::size_t>(width());
    return std::memcmp(r.data(), spaces.data(), w) == 0 ||
           std::all_of(r.begin(), r.begin() + width(), cp437ShowsBlank);
  };
  auto clear = [this] {
    out_ += kClearScreen;  // the cursor stays where it was
    for (Row& r : shown_) r.fill(' ');
  };
  if (!painted_) {
    bytes += kDefaultColours;
    bytes += kReplaceMode;  // someone else may have used the terminal
    clear();
    painted_ = true;
  } else {
    scrollBands(cells);
    shiftBands(cells);
  }
  // Rows below the last one holding a glyph that still show something are
  // erased at once, from the end of that row on.
  int lastRow = height() - 1;
  while (lastRow >= 0 && blank(cells[lastRow])) --lastRow;
  const bool eraseBelow = std::any_of(shown_.begin() + lastRow + 1, shown_.begin() + height(),
                                      [&](const Row& r) { return !blank(r); });
  if (eraseBelow && lastRow < 0) clear();
  // The row the cursor stands on first and the row it ends on last: the
  // moves between them stay short.
  const int startRow = at_.known ? at_.row : -1;
  const int cursorRow = visible ? row : -1;
  auto encode = [&](int r) {
    if (r < 0 || r > lastRow) return;
    const bool erase = eraseBelow && r == lastRow;
    // Most rows are as shown: one comparison, not a walk over their cells.
    if (!erase && std::memcmp(shown_[r].data(), cells[r].data(), shown_[r].size()) == 0) return;
    encodeRow(r, cells[r], erase);
  };
  if (startRow != cursorRow) encode(startRow);
  for (int r = 0; r <= lastRow; ++r) {
    if (r != startRow && r != cursorRow) encode(r);
  }
  if (visible) {
    encode(row);
    moveTo(row, column);
  }

  if (!visible && visibility_ != Visibility::Hidden) {
    bytes += kHideCursor;
    visibility_ = Visibility::Hidden;
  }
  bytes += out_;
  if (visible && shape_ != cursor.shape) {
    const bool block = cursor.shape == CursorShape::HalfBlock;
    if (shapes_ == CursorShapes::LinuxConsole) {
      bytes += block ? kLinuxBlockCursor : kLinuxUnderlineCursor;
    } else {
      bytes += block ? kBlockCursor : kUnderlineCursor;
    }
    shape_ = cursor.shape;
  }
  if (visible && visibility_ != Visibility::Shown) {
    bytes += kShowCursor;
    visibility_ = Visibility::Shown;
  }
  return bytes;
}

}  // namespace roomheat
