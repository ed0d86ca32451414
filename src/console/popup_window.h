#pragma once
// A pop-up window over the screen: a box of code-page 437 line characters with
// lines of text inside, shown until one key is pressed. The cells it covers and
// the cursor are put back exactly as they were when it closes, so the line
// being typed underneath carries on untouched.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/answer_input.h"
#include "console/ports.h"
#include "console/screen.h"

namespace roomheat {

// The rows a window occupies, borders included. The columns are fixed: the box
// stands in columns kPopupLeft to kPopupRight, its text in the kPopupTextWidth
// columns inside it with one blank margin on each side.
struct PopupFrame {
  int top = 12;
  int bottom = 24;

  // Rows of text between the top and bottom borders.
  int textRows() const { return bottom - top - 1; }
};

inline constexpr int kPopupLeft = 3;
inline constexpr int kPopupRight = 78;
inline constexpr int kPopupTextWidth = kPopupRight - kPopupLeft - 3;  // 72

// Code-page 437 box characters.
inline constexpr std::uint8_t kBoxTopLeft = 218;
inline constexpr std::uint8_t kBoxHorizontal = 196;
inline constexpr std::uint8_t kBoxTopRight = 191;
inline constexpr std::uint8_t kBoxVertical = 179;
inline constexpr std::uint8_t kBoxBottomLeft = 192;
inline constexpr std::uint8_t kBoxBottomRight = 217;

inline constexpr int kPopupBoxWidth = kPopupRight - kPopupLeft + 1;

// The cells a window covers (rows top to bottom, its columns) and the cursor,
// put back when the window goes, whichever way it goes (a key, the break
// key, or an exception from a port).
class PopupCover {
 public:
  PopupCover(Screen& screen, int top, int bottom);
  PopupCover(const PopupCover&) = delete;
  PopupCover& operator=(const PopupCover&) = delete;
  ~PopupCover();

 private:
  Screen& screen_;
  int top_;
  int bottom_;
  int cursorRow_;
  int cursorColumn_;
  std::array<std::array<std::uint8_t, kPopupBoxWidth>, kScreenRows> saved_{};
};

// Draws the box from row `top` to row `bottom` with `lines` inside, one per
// text row from column kPopupLeft + 2; extra lines and characters are cut.
void drawPopupBox(Screen& screen, int top, int bottom, std::span<const std::string> lines);

// The break key as the line editor knows it: Ctrl+C (code 3) or Ctrl+Break.
bool isBreakKey(const Key& key);

// Draws the window with `lines` (one per text row; extra lines and characters
// beyond the width are cut), shows the screen with the cursor hidden, waits
// for one key and removes the window again. The key itself is consumed. The
// break key gives Outcome::Break, any other key (or the end of the input,
// which the line editor then meets itself) Outcome::Closed; in every case, and
// also when the display or the keyboard throws, the screen and the cursor are
// restored before this returns.
PopupKeyHandler::Outcome showPopupWindow(Screen& screen, KeySource& keys, Display& display,
                                         const PopupFrame& frame,
                                         std::span<const std::string> lines);

// The last line of every pop-up window.
inline constexpr std::string_view kPopupClosingLine = "Press any key to return";

// A window whose middle part scrolls: the head and the foot stand, the list
// between them shows as many lines as the window has room for.
struct ScrollingPopupText {
  std::vector<std::string> head;
  std::vector<std::string> list;
  std::vector<std::string> foot;
  bool startAtEnd = false;  // opens on the list's last lines instead of its first
};

// Up, Down, Page Up, Page Down, Home and End, with or without modifiers.
bool isScrollKey(const Key& key);

// The first line shown after `key`, for a list of `size` lines of which
// `rows` are shown from `first`: one line, one window's worth, or the start
// or end of the list, never beyond either end. A key that does not scroll
// leaves `first` as it is.
std::size_t scrolledFirst(const Key& key, std::size_t first, std::size_t size, std::size_t rows);

// The closing line while the list scrolls: which of its lines are shown
// (counted from 1) and the keys.
std::string scrollingClosingLine(std::size_t first, std::size_t shown, std::size_t size);

// Where a scrolling window stands in `region` and how many list lines it
// shows.
struct ScrollingLayout {
  int top = 1;
  int bottom = 1;
  std::size_t listRows = 0;
  std::size_t textRows = 0;
  bool scrolls = false;  // the list has more lines than it shows
};
ScrollingLayout scrollingLayout(const PopupFrame& region, const ScrollingPopupText& text);

// The window's lines with the list shown from line `first`, and
// `closingLine` on its last row.
std::vector<std::string> scrollingLines(const ScrollingPopupText& text,
                                        const ScrollingLayout& layout, std::size_t first,
                                        std::string closingLine);

// Shows `text` in a window that stands on the bottom row of `region` and is
// as tall as its lines need, up to the region's top row; the closing line is
// its last row. When the list does not fit, the scroll keys move it and leave
// the window open; otherwise, and for every other key, the window closes as
// showPopupWindow's does (the break key gives Outcome::Break), and the screen
// and cursor are restored.
PopupKeyHandler::Outcome showScrollingPopupWindow(Screen& screen, KeySource& keys, Display& display,
                                                  const PopupFrame& region,
                                                  const ScrollingPopupText& text);

// The lines of a window of `textRows` rows: the title, a blank row, the body,
// and the closing line on the last row. A body longer than textRows - 3 is
// cut; callers size their bodies to fit.
std::vector<std::string> popupPageLines(std::string_view title, std::span<const std::string> body,
                                        int textRows);

// Cuts a text into lines of at most `width` characters at blanks; a '\n' in
// the text starts a new line. A word longer than the width is split.
std::vector<std::string> wrapText(std::string_view text, std::size_t width);

}  // namespace roomheat
