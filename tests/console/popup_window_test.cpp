/*
 * Shows a popup over a prepared screen and checks two things: what reached the display, and that
 * the screen is the same afterwards. The window's cells go to the display, a scripted key ends the
 * wait, and the outcome tells a normal close from a break. Since the screen is already restored
 * when the call returns, the drawn box can be examined only in the display's recorded copy.
 * Restoration is checked for closing keys, break keys, the end of input and a display that throws.
 * The last tests cover the functions that lay out a page's lines and wrap its text.
 */
#include "console/popup_window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/fakes.h"

namespace roomheat {
namespace {

using Outcome = PopupKeyHandler::Outcome;

// A screen with text in every cell, a two-row window and the cursor in the
// middle of a line, so that any cell or cursor the window fails to put back
// shows up.
class PopupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.resetTextWindow();
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        // Neighbours in a row differ by one letter and rows are shifted by seven, so cells put
        // back one place off would not match. Row 1, column 1 gives 8, the letter I.
        screen.setCell(row, column, static_cast<std::uint8_t>('A' + (row * 7 + column) % 26));
      }
    }
    screen.setTextWindow(1, 2);
    // Column 81 is one past the last column, where the cursor stands after a full row. A restore
    // that limits it to 80 would fail the comparison.
    screen.placeCursor(2, 81);
    // The snapshots come last, after the window and cursor are set, because they are what each
    // test compares with.
    before = screen.cells();
    stateBefore = screen.state();
  }

  void expectScreenAsBefore() const {
    EXPECT_EQ(screen.cells(), before);
    EXPECT_EQ(screen.state().cursorRow, stateBefore.cursorRow);
    EXPECT_EQ(screen.state().cursorColumn, stateBefore.cursorColumn);
    EXPECT_EQ(screen.state().window, stateBefore.window);
  }

  Screen screen;
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  ScreenGrid before{};
  ScreenState stateBefore{};
  std::vector<std::string> lines{"TITLE LINE", "", "second text line", "Press any key to return"};
};

// The frame gives the border rows, 12 and 24, which leaves rows 13 to 23 for text. The borders
// stand in columns 3 and 78, and with a blank margin inside each the text has columns 5 to 76, 72
// in all.
TEST_F(PopupWindowTest, DrawsTheBoxAndTextWithTheCursorHidden) {
  keys.type("x");
  ASSERT_EQ(showPopupWindow(screen, keys, display, PopupFrame{12, 24}, lines), Outcome::Closed);

  ASSERT_EQ(display.presents, 1);
  const ScreenGrid& shown = display.lastCells;
  // Rows and columns count from 1 as on the screen, while the grid is indexed from 0.
  auto at = [&](int row, int column) { return shown[row - 1][column - 1]; };
  EXPECT_FALSE(display.lastCursor.visible);
  EXPECT_EQ(at(12, 3), kBoxTopLeft);
  EXPECT_EQ(at(12, 78), kBoxTopRight);
  EXPECT_EQ(at(24, 3), kBoxBottomLeft);
  EXPECT_EQ(at(24, 78), kBoxBottomRight);
  for (int column = 4; column <= 77; ++column) {
    EXPECT_EQ(at(12, column), kBoxHorizontal) << column;
    EXPECT_EQ(at(24, column), kBoxHorizontal) << column;
  }
  for (int row = 13; row <= 23; ++row) {
    EXPECT_EQ(at(row, 3), kBoxVertical) << row;
    EXPECT_EQ(at(row, 78), kBoxVertical) << row;
  }
  auto text = [&](int row) {
    return std::string(shown[row - 1].begin() + 4, shown[row - 1].begin() + 76);
  };
  EXPECT_EQ(text(13), "TITLE LINE" + std::string(62, ' '));
  EXPECT_EQ(text(14), std::string(72, ' '));
  EXPECT_EQ(text(15).substr(0, 16), "second text line");
  EXPECT_EQ(text(16).substr(0, 23), "Press any key to return");
  // Rows without a line must be blanked as well, or the letters beneath would show through.
  EXPECT_EQ(text(23), std::string(72, ' '));
  // Margins inside the borders stay blank; the cells outside the box are the
  // screen's own.
  EXPECT_EQ(at(13, 4), ' ');
  EXPECT_EQ(at(13, 77), ' ');
  EXPECT_EQ(at(13, 2), before[12][1]);
  EXPECT_EQ(at(13, 79), before[12][78]);
  EXPECT_EQ(at(11, 3), before[10][2]);
  EXPECT_EQ(at(25, 3), before[24][2]);
}

// Both keys are waiting before the window opens. The first still closes it, and the second must
// remain for whoever reads next.
TEST_F(PopupWindowTest, TheClosingKeyIsConsumedAndTheScreenRestored) {
  keys.type("xy");
  EXPECT_EQ(showPopupWindow(screen, keys, display, PopupFrame{7, 19}, lines), Outcome::Closed);
  expectScreenAsBefore();
  EXPECT_EQ(keys.remaining(), 1u);
  EXPECT_EQ(display.bells, 0);
}

// Character 3, which is Ctrl+C, and the named Break key count alike. The two rounds share one
// screen, so a failed restore in the first would also show in the second.
TEST_F(PopupWindowTest, BreakKeysReportBreakAfterRestoring) {
  const Key breakKeys[] = {Key::character(3), Key::named(KeyId::Break)};
  for (const Key& key : breakKeys) {
    keys.press(key);
    EXPECT_EQ(showPopupWindow(screen, keys, display, PopupFrame{12, 24}, lines), Outcome::Break);
    expectScreenAsBefore();
  }
}

TEST_F(PopupWindowTest, OtherKeysClose) {
  const Key closingKeys[] = {Key::character(13), Key::character(27), Key::function(1),
                             Key{KeyId::Character, '.', false, false, true}, Key::named(KeyId::Up)};
  for (const Key& key : closingKeys) {
    keys.press(key);
    EXPECT_EQ(showPopupWindow(screen, keys, display, PopupFrame{12, 24}, lines), Outcome::Closed);
    expectScreenAsBefore();
  }
}

// No key is queued here. Running out of input counts as a normal close and not as a break.
TEST_F(PopupWindowTest, EndOfInputClosesAndRestores) {
  EXPECT_EQ(showPopupWindow(screen, keys, display, PopupFrame{12, 24}, lines), Outcome::Closed);
  expectScreenAsBefore();
}

// Rows 20 and 24 are borders, so three of the twenty lines fit, and each is cut from 100
// characters to 72. The checks on the margin and the bottom border prove that nothing spills over
// them.
TEST_F(PopupWindowTest, LongLinesAndSurplusLinesAreCut) {
  std::vector<std::string> many(20, std::string(100, 'z'));
  keys.type("x");
  showPopupWindow(screen, keys, display, PopupFrame{20, 24}, many);
  const ScreenGrid& shown = display.lastCells;
  for (int row = 21; row <= 23; ++row) {
    EXPECT_EQ(shown[row - 1][4], 'z');
    EXPECT_EQ(shown[row - 1][75], 'z');  // column 76, the last text column
    EXPECT_EQ(shown[row - 1][76], ' ');  // the right margin
    EXPECT_EQ(shown[row - 1][77], kBoxVertical);
  }
  EXPECT_EQ(shown[23][4], kBoxHorizontal);
  expectScreenAsBefore();
}

class ThrowingDisplay : public testing::RecordingDisplay {
 public:
  void present(const ScreenGrid&, const CursorView&) override { throw std::runtime_error("gone"); }
};

// The exception must reach the caller, with cells, cursor and window put back on the way out.
TEST_F(PopupWindowTest, AFailingDisplayStillLeavesTheScreenRestored) {
  ThrowingDisplay failing;
  EXPECT_THROW(showPopupWindow(screen, keys, failing, PopupFrame{12, 24}, lines),
               std::runtime_error);
  expectScreenAsBefore();
}

// Title, blank and closing line take three of the six rows, leaving three for the body. Two body
// lines are filled up with a blank; of four, the last is dropped.
TEST(PopupPageLinesTest, TitleBlankBodyAndClosingOnTheLastRow) {
  const std::vector<std::string> body{"b1", "b2", "b3", "b4"};
  EXPECT_EQ(popupPageLines("T", std::span(body).first(2), 6),
            (std::vector<std::string>{"T", "", "b1", "b2", "", std::string(kPopupClosingLine)}));
  // A body too long for the window is cut so that the closing line stays.
  EXPECT_EQ(popupPageLines("T", body, 6),
            (std::vector<std::string>{"T", "", "b1", "b2", "b3", std::string(kPopupClosingLine)}));
}

// A line may fill the width exactly, as "one two" does at 7. Runs of blanks shrink to one and
// those at the ends vanish. Empty text gives no lines, but an empty line between two new lines is
// kept. A word wider than the line starts on its own line and is split there: "abcdefgh" at 4
// becomes "abcd" and "efgh".
TEST(WrapTextTest, BreaksAtBlanksAndNewLines) {
  struct Case {
    std::string_view text;
    std::size_t width;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"", 10, {}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 13, {"one two three"}},
      {"  spaced   out  ", 20, {"spaced out"}},
      {"first\n\nsecond", 20, {"first", "", "second"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrapText(c.text, c.width), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace roomheat
