#include "console/popup_window.h"

#include <algorithm>
#include <array>

#include "console/line_editor.h"

namespace roomheat {

namespace {

constexpr int kBoxWidth = kPopupRight - kPopupLeft + 1;

// The covered cells and the cursor, put back when the window goes, whichever
// way it goes (a key, the break key, or an exception from a port).
class CoveredArea {
 public:
  CoveredArea(Screen& screen, int top, int bottom)
      : screen_(screen),
        top_(top),
        bottom_(bottom),
        cursorRow_(screen.state().cursorRow),
        cursorColumn_(screen.state().cursorColumn) {
    for (int row = top_; row <= bottom_; ++row) {
      for (int column = 0; column < kBoxWidth; ++column) {
        saved_[row - 1][column] = screen_.cell(row, kPopupLeft + column);
      }
    }
  }
  CoveredArea(const CoveredArea&) = delete;
  CoveredArea& operator=(const CoveredArea&) = delete;

  ~CoveredArea() {
    for (int row = top_; row <= bottom_; ++row) {
      for (int column = 0; column < kBoxWidth; ++column) {
        screen_.setCell(row, kPopupLeft + column, saved_[row - 1][column]);
      }
    }
    screen_.placeCursor(cursorRow_, cursorColumn_);
  }

 private:
  Screen& screen_;
  int top_;
  int bottom_;
  int cursorRow_;
  int cursorColumn_;
  std::array<std::array<std::uint8_t, kBoxWidth>, kScreenRows> saved_{};
};

void drawBox(Screen& screen, int top, int bottom, std::span<const std::string> lines) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = kPopupLeft; column <= kPopupRight; ++column) {
      std::uint8_t c = ' ';
      const bool edgeRow = row == top || row == bottom;
      if (column == kPopupLeft) {
        c = row == top ? kBoxTopLeft : row == bottom ? kBoxBottomLeft : kBoxVertical;
      } else if (column == kPopupRight) {
        c = row == top ? kBoxTopRight : row == bottom ? kBoxBottomRight : kBoxVertical;
      } else if (edgeRow) {
        c = kBoxHorizontal;
      }
      screen.setCell(row, column, c);
    }
  }
  const std::size_t textRows = static_cast<std::size_t>(std::max(0, bottom - top - 1));
  const std::size_t shown = std::min(lines.size(), textRows);
  for (std::size_t i = 0; i < shown; ++i) {
    const std::string& line = lines[i];
    const std::size_t length = std::min<std::size_t>(line.size(), kPopupTextWidth);
    for (std::size_t k = 0; k < length; ++k) {
      screen.setCell(top + 1 + static_cast<int>(i), kPopupLeft + 2 + static_cast<int>(k),
                     static_cast<std::uint8_t>(line[k]));
    }
  }
}

}  // namespace

bool isBreakKey(const Key& key) {
  return editActionFor(key) == EditAction::Break;
}

PopupKeyHandler::Outcome showPopupWindow(Screen& screen, KeySource& keys, Display& display,
                                         const PopupFrame& frame,
                                         std::span<const std::string> lines) {
  const int top = std::clamp(frame.top, 1, kScreenRows);
  const int bottom = std::clamp(frame.bottom, top, kScreenRows);
  CoveredArea covered(screen, top, bottom);
  drawBox(screen, top, bottom, lines);
  display.present(screen.cells(), screen.cursorView(false, CursorShape::Underline));
  const std::optional<Key> key = keys.nextKey();
  if (key && isBreakKey(*key)) return PopupKeyHandler::Outcome::Break;
  return PopupKeyHandler::Outcome::Closed;
}

std::vector<std::string> popupPageLines(std::string_view title,
                                        std::span<const std::string> body, int textRows) {
  if (textRows <= 0) return {};
  std::vector<std::string> lines(static_cast<std::size_t>(textRows));
  lines.front() = title;
  const std::size_t bodyRows = static_cast<std::size_t>(std::max(0, textRows - 3));
  for (std::size_t i = 0; i < std::min(body.size(), bodyRows); ++i) lines[2 + i] = body[i];
  if (textRows > 1) lines.back() = kPopupClosingLine;
  return lines;
}

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  if (width == 0 || text.empty()) return lines;
  std::size_t paragraphStart = 0;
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
          lines.push_back(std::move(line));
          line.clear();
        }
      }
    }
    lines.push_back(std::move(line));
    paragraphStart = paragraphEnd + 1;
  }
  return lines;
}

}  // namespace roomheat
