/*
 * Draws boxed text windows into the screen grid, waits for keys and then puts the covered cells
 * and the cursor back. Both window functions keep one order: work out the rows, save them in a
 * PopupCover, draw the box, present the grid, read a key. The cover's destructor does the
 * restoring on each way out, so the cover has to exist before the first cell is drawn. The
 * scrolling window adds a layout that stays fixed while keys move the first list line.
 * popupPageLines and wrapText only prepare lines and touch no screen.
 */
#include "console/popup_window.h"

#include <algorithm>
#include <array>
#include <optional>

#include "console/line_editor.h"

namespace roomheat {

// The caller must pass rows within 1 to kScreenRows, since saved_ is indexed by row - 1 without a
// check.
PopupCover::PopupCover(Screen& screen, int top, int bottom)
    : screen_(screen),
      top_(top),
      bottom_(bottom),
      cursorRow_(screen.state().cursorRow),
      cursorColumn_(screen.state().cursorColumn) {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = 0; column < kPopupBoxWidth; ++column) {
      saved_[row - 1][column] = screen_.cell(row, kPopupLeft + column);
    }
  }
}

// Only the grid and the cursor position go back here; the user sees them with the next present,
// which is left to the code that runs afterwards.
PopupCover::~PopupCover() {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = 0; column < kPopupBoxWidth; ++column) {
      screen_.setCell(row, kPopupLeft + column, saved_[row - 1][column]);
    }
  }
  screen_.placeCursor(cursorRow_, cursorColumn_);
}

void drawPopupBox(Screen& screen, int top, int bottom, std::span<const std::string> lines) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = kPopupLeft; column <= kPopupRight; ++column) {
      std::uint8_t c = ' ';
      const bool edgeRow = row == top || row == bottom;
      if (column == kPopupLeft) {
        // The top test comes first, so a box of a single row gets the two upper corners.
        c = row == top ? kBoxTopLeft : row == bottom ? kBoxBottomLeft : kBoxVertical;
      } else if (column == kPopupRight) {
        c = row == top ? kBoxTopRight : row == bottom ? kBoxBottomRight : kBoxVertical;
      } else if (edgeRow) {
        c = kBoxHorizontal;
      }
      screen.setCell(row, column, c);
    }
  }
  // A one-row box gives -1 here; without the floor of 0 the cast would turn that into a huge row
  // count.
  const std::size_t textRows = static_cast<std::size_t>(std::max(0, bottom - top - 1));
  const std::size_t shown = std::min(lines.size(), textRows);
  for (std::size_t i = 0; i < shown; ++i) {
    const std::string& line = lines[i];
    // Text reaches from column 5 to column 76 at most, which leaves columns 4 and 77 blank beside
    // the borders at 3 and 78.
    const std::size_t length = std::min<std::size_t>(line.size(), kPopupTextWidth);
    for (std::size_t k = 0; k < length; ++k) {
      screen.setCell(top + 1 + static_cast<int>(i), kPopupLeft + 2 + static_cast<int>(k),
                     static_cast<std::uint8_t>(line[k]));
    }
  }
}

bool isBreakKey(const Key& key) { return editActionFor(key) == EditAction::Break; }

PopupKeyHandler::Outcome showPopupWindow(Screen& screen, KeySource& keys, Display& display,
                                         const PopupFrame& frame,
                                         std::span<const std::string> lines) {
  const int top = std::clamp(frame.top, 1, kScreenRows);
  // The clamped top is the lower bound, so a frame whose bottom lies above its top shrinks to one
  // row and clamp never gets a reversed range.
  const int bottom = std::clamp(frame.bottom, top, kScreenRows);
  PopupCover covered(screen, top, bottom);
  drawPopupBox(screen, top, bottom, lines);
  display.present(screen.cells(), screen.cursorView(false, CursorShape::Underline));
  const std::optional<Key> key = keys.nextKey();
  if (key && isBreakKey(*key)) return PopupKeyHandler::Outcome::Break;
  return PopupKeyHandler::Outcome::Closed;
}

bool isScrollKey(const Key& key) {
  switch (key.id) {
    case KeyId::Up:
    case KeyId::Down:
    case KeyId::PageUp:
    case KeyId::PageDown:
    case KeyId::Home:
    case KeyId::End:
      return true;
    default:
      return false;
  }
}

// With 30 lines and 10 rows the last possible first line is 20: Page Down from 15 gives min(25,
// 20) = 20, and Page Up from 5 gives 0. The comparison before each subtraction keeps the unsigned
// values from wrapping below zero.
std::size_t scrolledFirst(const Key& key, std::size_t first, std::size_t size, std::size_t rows) {
  const std::size_t last = size > rows ? size - rows : 0;  // the first line of the list's end
  first = std::min(first, last);
  switch (key.id) {
    case KeyId::Up:
      return first > 0 ? first - 1 : 0;
    case KeyId::Down:
      return std::min(first + 1, last);
    case KeyId::PageUp:
      return first > rows ? first - rows : 0;
    case KeyId::PageDown:
      return std::min(first + rows, last);
    case KeyId::Home:
      return 0;
    case KeyId::End:
      return last;
    default:
      return first;
  }
}

// The index counts from 0, so first = 4 with 10 of 30 lines shown reads "5-14 of 30".
std::string scrollingClosingLine(std::size_t first, std::size_t shown, std::size_t size) {
  return std::to_string(first + 1) + "-" + std::to_string(first + shown) + " of " +
         std::to_string(size) + "   Up/Down/PgUp/PgDn/Home/End scroll, other keys return";
}

// The box grows upwards from the region's bottom row. In rows 12 to 24 there is room for 11 text
// rows; 2 head lines, 1 foot line and the closing line take 4, so a list of 20 shows 7 lines and
// scrolls, with the top at 24 - 11 - 1 = 12. A list of 3 fits whole, needs 7 text rows and puts
// the top at 16.
ScrollingLayout scrollingLayout(const PopupFrame& region, const ScrollingPopupText& text) {
  ScrollingLayout layout;
  const int regionTop = std::clamp(region.top, 1, kScreenRows);
  layout.bottom = std::clamp(region.bottom, regionTop, kScreenRows);
  const std::size_t roomForText =
      static_cast<std::size_t>(std::max(0, layout.bottom - regionTop - 1));
  const std::size_t standing = text.head.size() + text.foot.size() + 1;  // + the closing line
  // At least one list line, even in a region too small for the rest.
  layout.listRows =
      std::min(text.list.size(),
               std::max<std::size_t>(roomForText > standing ? roomForText - standing : 0, 1));
  layout.scrolls = layout.listRows < text.list.size();
  layout.textRows = std::min(standing + layout.listRows, roomForText);
  layout.top = layout.bottom - static_cast<int>(layout.textRows) - 1;
  return layout;
}

// The range first to first + listRows must lie inside the list, as nothing is checked here;
// scrolledFirst keeps to that for the same layout.
std::vector<std::string> scrollingLines(const ScrollingPopupText& text,
                                        const ScrollingLayout& layout, std::size_t first,
                                        std::string closingLine) {
  std::vector<std::string> lines(text.head);
  lines.insert(lines.end(), text.list.begin() + static_cast<std::ptrdiff_t>(first),
               text.list.begin() + static_cast<std::ptrdiff_t>(first + layout.listRows));
  lines.insert(lines.end(), text.foot.begin(), text.foot.end());
  lines.push_back(std::move(closingLine));
  // The closing line stays on the last row even when the region cut the rest.
  if (lines.size() > layout.textRows && layout.textRows > 0) {
    // The closing line is moved up before the resize, which would otherwise cut it off with the
    // surplus.
    lines[layout.textRows - 1] = std::move(lines.back());
    lines.resize(layout.textRows);
  }
  return lines;
}

PopupKeyHandler::Outcome showScrollingPopupWindow(Screen& screen, KeySource& keys, Display& display,
                                                  const PopupFrame& region,
                                                  const ScrollingPopupText& text) {
  const ScrollingLayout layout = scrollingLayout(region, text);
  const std::size_t listRows = layout.listRows;
  const bool scrolls = layout.scrolls;

  // Taken once, outside the loop: a cover made at each redraw would save the window's own cells as
  // the background.
  PopupCover covered(screen, layout.top, layout.bottom);
  // Starting at the end means the last full window, the same position that the End key gives.
  std::size_t first = scrolls && text.startAtEnd ? text.list.size() - listRows : 0;
  for (;;) {
    drawPopupBox(screen, layout.top, layout.bottom,
                 scrollingLines(text, layout, first,
                                scrolls ? scrollingClosingLine(first, listRows, text.list.size())
                                        : std::string(kPopupClosingLine)));
    display.present(screen.cells(), screen.cursorView(false, CursorShape::Underline));

    for (;;) {
      const std::optional<Key> key = keys.nextKey();
      if (!key) return PopupKeyHandler::Outcome::Closed;
      if (isBreakKey(*key)) return PopupKeyHandler::Outcome::Break;
      // When the whole list is visible the scroll keys have nothing to move and close the window
      // like other keys.
      if (!scrolls || !isScrollKey(*key)) return PopupKeyHandler::Outcome::Closed;
      const std::size_t moved = scrolledFirst(*key, first, text.list.size(), listRows);
      // At either end of the list a scroll key changes nothing, so the next key is awaited without
      // a redraw.
      if (moved != first) {
        first = moved;
        break;
      }
    }
  }
}

// With 5 rows the title is row 0, row 1 stays blank, rows 2 and 3 take the body and row 4 the
// closing line. With a single row only the title remains.
std::vector<std::string> popupPageLines(std::string_view title, std::span<const std::string> body,
                                        int textRows) {
  if (textRows <= 0) return {};
  std::vector<std::string> lines(static_cast<std::size_t>(textRows));
  lines.front() = title;
  const std::size_t bodyRows = static_cast<std::size_t>(std::max(0, textRows - 3));
  for (std::size_t i = 0; i < std::min(body.size(), bodyRows); ++i) lines[2 + i] = body[i];
  if (textRows > 1) lines.back() = kPopupClosingLine;
  return lines;
}

// Builds each line word by word, so runs of blanks shrink to one and leading blanks vanish. At
// width 5, "ab abcdefgh" gives "ab", "abcde" and "fgh".
std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  // A width of 0 would never use up a word, and the inner loop would not end.
  if (width == 0 || text.empty()) return lines;
  std::size_t paragraphStart = 0;
  // The test includes the position just past the text, so a final '\n' yields one more, empty
  // line.
  while (paragraphStart <= text.size()) {
    std::size_t paragraphEnd = text.find('\n', paragraphStart);
    if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
    std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
    std::string line;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
      while (pos < paragraph.size() && paragraph[pos] == ' ') ++pos;
      if (pos == paragraph.size()) break;
      std::size_t wordEnd = paragraph.find(' ', pos);
      if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
      std::string_view word = paragraph.substr(pos, wordEnd - pos);
      pos = wordEnd;
      while (!word.empty()) {
        const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
        if (needed <= width) {
          if (!line.empty()) line += ' ';
          line += word;
          word = {};
        } else if (line.empty()) {
          lines.emplace_back(word.substr(0, width));
          word.remove_prefix(width);
        } else {
          // The word is kept and tried again on an empty line, where it either fits or is split.
          lines.push_back(std::move(line));
          line.clear();
        }
      }
    }
    // Pushed even when empty, which keeps blank lines between paragraphs.
    lines.push_back(std::move(line));
    paragraphStart = paragraphEnd + 1;
  }
  return lines;
}

}  // namespace roomheat
