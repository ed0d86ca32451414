/*
 * Drives a Screen by writing text and moving the cursor, then reads its cells and state back. Rows
 * and columns count from 1 on 25 rows of 80, and cursor column 81 stands for a full row whose wrap
 * is still pending. Many tests first mark rows with letters or dots, so that scrolling, clearing
 * or stray writes show up, above all outside the text window. Setup uses placeCursor for positions
 * such as column 81, which moveCursor refuses by throwing a StopSignal.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/stop_signal.h"
#include "support/case_names.h"

namespace roomheat {
namespace {

std::string trimmedRow(const Screen& screen, int row) {
  std::string text = screen.rowText(row);
  // On a blank row find_last_not_of returns npos; adding 1 wraps it to 0, so the whole text is
  // erased and the result is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Column 81 is a valid expectation here: it means that the last write filled column 80 and nothing
// has wrapped yet.
void expectCursor(const Screen& screen, int row, int column) {
  EXPECT_EQ(screen.state().cursorRow, row);
  EXPECT_EQ(screen.state().cursorColumn, column);
}

// Gives each row its own letter in column 1, 'A' for row 1 to 'Y' for row 25, so a row that moved
// can be told from one that stayed. Both ends are included.
void fillRows(Screen& screen, int from, int to) {
  for (int r = from; r <= to; ++r) screen.setCell(r, 1, static_cast<std::uint8_t>('A' + r - 1));
}

TEST(ScreenStart, StartsWithWindowOneToTwentyFour) {
  Screen screen;
  EXPECT_EQ(screen.state().window, (TextWindow{1, 24}));
  EXPECT_EQ(screen.state().screenRows, 25);
  EXPECT_EQ(screen.state().lineWidth, 80);
}

// The startup window ends at row 24, yet clearing it must blank row 25 as well.
TEST(ClearTextWindow, StartupWindowBlanksAllRows) {
  Screen screen;
  fillRows(screen, 1, 25);
  screen.clearTextWindow();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(trimmedRow(screen, r), "") << "row " << r;
  expectCursor(screen, 1, 1);
}

// Rows 3 to 24 lie outside the window and must survive, but row 25 is blanked although it is
// outside too.
TEST(ClearTextWindow, PromptWindowKeepsTableButBlanksRow25) {
  Screen screen;
  fillRows(screen, 1, 25);
  screen.setTextWindow(1, 2);
  screen.clearTextWindow();
  EXPECT_EQ(trimmedRow(screen, 1), "");
  EXPECT_EQ(trimmedRow(screen, 2), "");
  for (int r = 3; r <= 24; ++r) EXPECT_EQ(trimmedRow(screen, r), std::string(1, 'A' + r - 1));
  EXPECT_EQ(trimmedRow(screen, 25), "");
  expectCursor(screen, 1, 1);
}

// The 49 characters do not fit after column 66, so the item first starts a new line. Row 2 is the
// window's bottom, so that scrolls the h row up to row 1; the new line at the statement's end
// scrolls again. Row 1 therefore ends up with the second printing of the text, not the first.
TEST(PrintText, StopLineScrollsTheTwoRowWindow) {
  Screen screen;
  fillRows(screen, 3, 25);
  screen.setTextWindow(1, 2);
  screen.putText("TO STOP ENTERING OPENINGS BELOW, TYPE <ENTER> KEY");
  screen.placeCursor(2, 1);
  screen.putText(std::string(65, 'h'));
  expectCursor(screen, 2, 66);

  screen.printPlainText("TO STOP ENTERING OPENINGS BELOW, TYPE <ENTER> KEY", ItemEnd::StatementEnd);

  EXPECT_EQ(trimmedRow(screen, 1), "TO STOP ENTERING OPENINGS BELOW, TYPE <ENTER> KEY");
  EXPECT_EQ(trimmedRow(screen, 2), "");
  expectCursor(screen, 2, 1);
  for (int r = 3; r <= 25; ++r) EXPECT_EQ(trimmedRow(screen, r), std::string(1, 'A' + r - 1));
}

// The 23 characters start in column 39, which is index 38 of the row text, and leave the cursor at
// 39 + 23 = 62.
TEST(PrintText, FitsAtFixedPlaceAfterReset) {
  Screen screen;
  screen.resetTextWindow();
  expectCursor(screen, 1, 1);
  screen.moveCursor(11, 39);
  screen.printPlainText("BASEBOARD FEET NEEDED @", ItemEnd::Semicolon);
  EXPECT_EQ(screen.rowText(11).substr(38, 23), "BASEBOARD FEET NEEDED @");
  expectCursor(screen, 11, 62);
}

// From column 5 the 72 characters end in column 76, so the line stays on its row with four blanks
// on either side.
TEST(PrintText, SeventyTwoCharacterTitleLine) {
  Screen screen;
  screen.clearTextWindow();
  screen.moveCursor(16, 5);
  const std::string line =
      "at the same time.  A window will pop up to describe related information.";
  ASSERT_EQ(line.size(), 72u);
  screen.printPlainText(line, ItemEnd::StatementEnd);
  EXPECT_EQ(screen.rowText(16), "    " + line + "    ");
  expectCursor(screen, 17, 1);
}

// Where the cursor ends and what the rows hold after one item.
struct FitCase {
  const char* name;
  int startRow;
  // 81 starts the item behind a full row, with the wrap still pending.
  int startColumn;
  int length;
  ItemEnd end;
  int firstRow;     // row of the item's first character
  int firstColumn;  // column of the item's first character
  int endRow;
  int endColumn;
};

class FitRule : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitRule, PlacesItemAndCursor) {
  const FitCase& c = GetParam();
  Screen screen;
  // placeCursor is needed here because some cases start in column 81.
  screen.placeCursor(c.startRow, c.startColumn);
  const std::string text(c.length, 'x');
  screen.printPlainText(text, c.end);
  // An empty item has no first character, so only the cursor is checked. For the others, the blank
  // to the left shows that the item did not start too early.
  if (c.length > 0) {
    EXPECT_EQ(screen.cell(c.firstRow, c.firstColumn), 'x');
    if (c.firstColumn > 1) {
      EXPECT_EQ(screen.cell(c.firstRow, c.firstColumn - 1), ' ');
    }
  }
  expectCursor(screen, c.endRow, c.endColumn);
}

// An item stays on the row if its last character reaches column 80 at most: 50 + 31 - 1 = 80 fits,
// while 50 + 40 - 1 = 89 moves to row 6. Ninety characters fit no row, so from column 1 they
// simply run on. After a full row, the statement's end makes one new line, not two: the cursor
// goes to row 6, not row 7.
INSTANTIATE_TEST_SUITE_P(
    Items, FitRule,
    ::testing::Values(
        FitCase{"EndsInColumn80", 5, 71, 10, ItemEnd::Semicolon, 5, 71, 5, 81},
        FitCase{"EndsInColumn80ThenStatementEnd", 5, 71, 10, ItemEnd::StatementEnd, 5, 71, 6, 1},
        FitCase{"AfterFullRowStartsNextRow", 5, 81, 3, ItemEnd::Semicolon, 6, 1, 6, 4},
        FitCase{"EmptyAfterFullRowChangesNothing", 5, 81, 0, ItemEnd::Semicolon, 5, 81, 5, 81},
        FitCase{"EmptyWithStatementEndOnlyNewLine", 5, 30, 0, ItemEnd::StatementEnd, 5, 30, 6, 1},
        FitCase{"NinetyFromColumnOneRunsOn", 5, 1, 90, ItemEnd::Semicolon, 5, 1, 6, 11},
        FitCase{"FortyAtColumnFiftyMoves", 5, 50, 40, ItemEnd::Semicolon, 6, 1, 6, 41},
        FitCase{"ThirtyOneAtColumnFiftyFits", 5, 50, 31, ItemEnd::Semicolon, 5, 50, 5, 81}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintText, EmptyTextWithSemicolonChangesNothing) {
  Screen screen;
  screen.placeCursor(7, 13);
  // A copy of the whole grid, so a write anywhere on the screen would be noticed, not just one
  // near the cursor.
  const ScreenGrid before = screen.cells();
  screen.printPlainText("", ItemEnd::Semicolon);
  EXPECT_EQ(screen.cells(), before);
  expectCursor(screen, 7, 13);
}

// The two letters show which part of the text lands on which row; the cursor alone could not tell.
TEST(PrintText, NinetyCharactersWrapIntoNextRow) {
  Screen screen;
  std::string text(80, 'a');
  text += std::string(10, 'b');
  screen.placeCursor(5, 1);
  screen.printPlainText(text, ItemEnd::Semicolon);
  EXPECT_EQ(screen.rowText(5), std::string(80, 'a'));
  EXPECT_EQ(trimmedRow(screen, 6), std::string(10, 'b'));
}

struct SpacesCase {
  int count;
  int startColumn;
  int written;  // blanks written
};

class PrintSpaces : public ::testing::TestWithParam<SpacesCase> {};

// The dots make written blanks countable, as untouched cells would otherwise look the same. Two
// rows are enough because fewer than 80 blanks are written: 86 gives 6, 80 gives none, and a
// negative count gives none.
TEST_P(PrintSpaces, WritesCountModuloEighty) {
  const SpacesCase& c = GetParam();
  Screen screen;
  for (int col = 1; col <= 80; ++col) {
    screen.setCell(5, col, '.');
    screen.setCell(6, col, '.');
  }
  screen.placeCursor(5, c.startColumn);
  screen.printSpaces(static_cast<std::int16_t>(c.count));
  int blanks = 0;
  for (int r = 5; r <= 6; ++r)
    for (int col = 1; col <= 80; ++col) blanks += screen.cell(r, col) == ' ';
  EXPECT_EQ(blanks, c.written);
  // Cells from the start of row 5 through the last blank. For 6 blanks from column 78 this is 77 +
  // 6 = 83, giving row 5 + 82 / 80 = 6 and column 82 % 80 + 2 = 4. For 3 blanks it is 80, giving
  // row 5 and column 81.
  const int linear = (c.startColumn - 1) + c.written;
  if (c.written == 0) {
    expectCursor(screen, 5, c.startColumn);
  } else {
    // The pending wrap: a last blank in column 80 leaves the cursor at 81.
    expectCursor(screen, 5 + (linear - 1) / 80, (linear - 1) % 80 + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, PrintSpaces,
                         ::testing::Values(SpacesCase{6, 78, 6}, SpacesCase{80, 1, 0},
                                           SpacesCase{-1, 1, 0}, SpacesCase{86, 1, 6},
                                           SpacesCase{0, 10, 0}, SpacesCase{3, 78, 3}),
                         [](const auto& info) {
                           return roomheat::testing::caseName(
                               info.index, std::to_string(info.param.count) + "_from_" +
                                               std::to_string(info.param.startColumn));
                         });

TEST(PrintSpaces, SixFromColumn78WrapsToColumnFour) {
  Screen screen;
  screen.placeCursor(5, 78);
  screen.printSpaces(6);
  expectCursor(screen, 6, 4);
}

// With a single row there is nothing to move up, so scrolling only blanks it.
TEST(NewLine, OneRowWindowIsBlanked) {
  Screen screen;
  screen.setTextWindow(4, 4);
  screen.putText("hello");
  screen.newLine();
  EXPECT_EQ(trimmedRow(screen, 4), "");
  expectCursor(screen, 4, 1);
}

// Row 25 is outside this window. The new line brings the cursor back to row 2, not to row 26 or
// row 1, and scrolls once, so "first" is lost and "second" moves up.
TEST(NewLine, FromRow25ReturnsToWindowBottomAndScrolls) {
  Screen screen;
  screen.setTextWindow(1, 2);
  screen.putText("first");
  screen.placeCursor(2, 1);
  screen.putText("second");
  screen.moveCursor(25, 1);
  screen.newLine();
  expectCursor(screen, 2, 1);
  EXPECT_EQ(trimmedRow(screen, 1), "second");
  EXPECT_EQ(trimmedRow(screen, 2), "");
}

// Here row 25 is itself the window's bottom, so the cursor stays there and the scroll lifts the
// 'B' from row 2 to row 1.
TEST(NewLine, StopsOnWindowBottomWhenWindowReachesRow25) {
  Screen screen;
  screen.resetTextWindow();
  screen.setCell(2, 1, 'B');
  screen.moveCursor(25, 1);
  screen.newLine();
  expectCursor(screen, 25, 1);
  EXPECT_EQ(screen.cell(1, 1), 'B');
}

struct BadArguments {
  const char* name;
  int top, bottom;  // the window in force, or the call for setTextWindow
  // Chooses the call under test: setTextWindow with top and bottom, or moveCursor with row and
  // column. When it is true, row and column go unused.
  bool callSetWindow;
  int row, column;
  Operation operation;
};

class IllegalFunctionCall : public ::testing::TestWithParam<BadArguments> {};

TEST_P(IllegalFunctionCall, RaisesErrorFiveAndChangesNothing) {
  const BadArguments& c = GetParam();
  Screen screen;
  // This window must be a valid one: the call stands outside the try block, so an error from it
  // would fail the test.
  if (!c.callSetWindow)
    screen.setTextWindow(static_cast<std::int16_t>(c.top), static_cast<std::int16_t>(c.bottom));
  // A position away from the top left corner, so a refused call that still sent the cursor home
  // would be noticed.
  screen.placeCursor(2, 7);
  const ScreenState before = screen.state();
  try {
    if (c.callSetWindow) {
      screen.setTextWindow(static_cast<std::int16_t>(c.top), static_cast<std::int16_t>(c.bottom));
    } else {
      screen.moveCursor(static_cast<std::int16_t>(c.row), static_cast<std::int16_t>(c.column));
    }
    // FAIL leaves the test function at once, so the checks below run only after a StopSignal was
    // caught.
    FAIL() << "no error raised";
  } catch (const StopSignal& stop) {
    EXPECT_EQ(stop.code(), kIllegalFunctionCall);
    EXPECT_EQ(stop.operation(), c.operation);
  }
  EXPECT_EQ(screen.state().window, before.window);
  expectCursor(screen, before.cursorRow, before.cursorColumn);
}

// Row 3 exists on the screen but lies outside the window 1 to 2, so it is refused. Column 300 also
// catches a cut to eight bits before the check: 300 - 256 = 44 would pass as a valid column.
INSTANTIATE_TEST_SUITE_P(
    Arguments, IllegalFunctionCall,
    ::testing::Values(BadArguments{"RowOutsideTwoRowWindow", 1, 2, false, 3, 1,
                                   Operation::MoveCursor},
                      BadArguments{"Column81", 1, 24, false, 11, 81, Operation::MoveCursor},
                      BadArguments{"Row0", 1, 24, false, 0, 5, Operation::MoveCursor},
                      BadArguments{"NegativeColumn", 1, 24, false, 5, -1, Operation::MoveCursor},
                      BadArguments{"Column300", 1, 24, false, 5, 300, Operation::MoveCursor},
                      BadArguments{"WindowUpsideDown", 2, 1, true, 0, 0, Operation::SetTextWindow},
                      BadArguments{"WindowTop0", 0, 2, true, 0, 0, Operation::SetTextWindow},
                      BadArguments{"WindowBottom26", 1, 26, true, 0, 0, Operation::SetTextWindow}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 25 is the exception to the window check that refuses row 3 under the same window.
TEST(MoveCursor, Row25AcceptedWhateverTheWindow) {
  Screen screen;
  screen.setTextWindow(1, 2);
  screen.moveCursor(25, 1);
  expectCursor(screen, 25, 1);
}

// 25 is the largest bottom row accepted; the table above has 26 refused.
TEST(SetTextWindow, WholeScreenAccepted) {
  Screen screen;
  screen.setTextWindow(1, 25);
  EXPECT_EQ(screen.state().window, (TextWindow{1, 25}));
  expectCursor(screen, 1, 1);
}

}  // namespace
}  // namespace roomheat
