// The frame writer through the terminal model: what the terminal shows after
// each frame, where its cursor stands, and that no mode outlives a frame.
// Bytes are counted only where they are the point: an unchanged frame, one
// changed cell and the editing keys.

#include "terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "terminal/vt_model.h"

namespace roomheat {
namespace {

// Exactly the grid's size, the hardest case for the last cell: a glyph written at row 25, column
// 80 can make such a terminal scroll.
constexpr TerminalSize kExact{25, 80};
const CursorView kHidden{1, 1, false, CursorShape::Underline};

ScreenGrid blankGrid() {
  ScreenGrid g;
  for (auto& row : g) row.fill(' ');
  return g;
}

// Row and column count from 1. The text must fit in its row: ten characters from column 71 end
// exactly at column 80.
void putText(ScreenGrid& grid, int row, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    grid[row - 1][column - 1 + i] = static_cast<std::uint8_t>(text[i]);
}

// Every cell the terminal has shows the glyph of the grid's code; what lies
// beyond the grid is blank.
void expectShows(const testing::VtModel& vt, const ScreenGrid& grid, TerminalSize size = kExact) {
  for (int r = 1; r <= size.rows; ++r) {
    for (int c = 1; c <= size.columns; ++c) {
      const bool inGrid = r <= kScreenRows && c <= kScreenColumns;
      const char32_t expected = inGrid ? cp437CodePoint(grid[r - 1][c - 1]) : U' ';
      // A failed ASSERT leaves only this helper, not the test that called it, so a caller that
      // must stop has to check for the failure itself.
      ASSERT_EQ(vt.at(r, c), expected) << "row " << r << " column " << c;
    }
  }
}

void expectClean(const testing::VtModel& vt) {
  EXPECT_EQ(vt.scrolls, 0);
  EXPECT_FALSE(vt.regionSet()) << "the scroll region is reset in the same write";
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(vt.problems.empty()) << vt.problems.front();
}

class FrameWriterTest : public ::testing::Test {
 protected:
  // Paints the blank screen first so the tests see only their own changes.
  void SetUp() override { vt.apply(writer.frame(grid, kHidden)); }

  // Sends the frame to the model; returns its bytes.
  std::string show(const CursorView& cursor) {
    // The writer remembers what it has sent and sends only differences. Each frame therefore has
    // to reach the model too, or the model falls behind; tests that call writer.frame directly
    // look only at the bytes.
    std::string bytes = writer.frame(grid, cursor);
    vt.apply(bytes);
    return bytes;
  }

  FrameWriter writer{kExact};
  testing::VtModel vt{25, 80};
  ScreenGrid grid = blankGrid();
};

TEST_F(FrameWriterTest, FirstFrameClearsAndPaintsWhatWasThereBefore) {
  // A new writer is needed because SetUp has already taken the first frame from the fixture's own.
  FrameWriter fresh(kExact);
  putText(grid, 3, 19, "TITLE");
  grid[25 - 1][80 - 1] = 0xDB;
  testing::VtModel model(25, 80);  // starts full of '?': whatever was there
  model.insertMode = true;         // and in the mode a killed program left
  model.cursorVisible = false;
  model.apply(fresh.frame(grid, CursorView{20, 8, true, CursorShape::Underline}));
  expectShows(model, grid);
  expectClean(model);
  EXPECT_FALSE(model.insertMode) << "the first frame sets replace mode";
  EXPECT_TRUE(model.cursorVisible);
  EXPECT_EQ(model.row, 20);
  EXPECT_EQ(model.column, 8);
}

// The cursor is part of what the writer remembers: showing it over an unchanged grid produces
// bytes once, and the same request again produces none.
TEST_F(FrameWriterTest, UnchangedScreenAndCursorWriteNothing) {
  EXPECT_EQ(writer.frame(grid, kHidden), "");
  CursorView shown{5, 9, true, CursorShape::HalfBlock};
  EXPECT_NE(writer.frame(grid, shown), "");
  EXPECT_EQ(writer.frame(grid, shown), "");
}

TEST_F(FrameWriterTest, OneChangedCellCostsAPositioningAndItsGlyph) {
  grid[4][9] = 'A';
  const std::string bytes = show(kHidden);
  // Index [4][9] is row 5, column 10. The bound is 8 bytes: 7 for the move and 1 for the glyph.
  EXPECT_LE(bytes.size(), std::string_view("\x1b[5;10HA").size());
  expectShows(vt, grid);
  grid[9][9] = 0;  // code 0 looks like the blank already there
  EXPECT_EQ(writer.frame(grid, kHidden), "");
}

TEST_F(FrameWriterTest, EveryCodeGoesOutAsItsGlyph) {
  for (auto& row : grid) row.fill('#');
  show(kHidden);
  for (int code = 0; code < 256; ++code) {
    // Without this step a code equal to the cell's present content would produce no bytes, and the
    // search for its glyph would fail. For the code of x itself, y goes in first.
    grid[10][5] = code == 'x' ? 'y' : 'x';  // something else first, so the cell changes
    show(kHidden);
    grid[10][5] = static_cast<std::uint8_t>(code);
    const std::string bytes = show(kHidden);
    EXPECT_NE(bytes.find(cp437Glyph(static_cast<std::uint8_t>(code))), std::string::npos)
        << "code " << code;
    ASSERT_EQ(vt.at(11, 6), cp437CodePoint(static_cast<std::uint8_t>(code))) << "code " << code;
  }
  expectClean(vt);
}

// The glyph set is the writer's own: one built for a terminal that is not
// UTF-8 sends ASCII stand-ins, and a UTF-8 writer beside it is not affected.
TEST(FrameWriterGlyphs, EachWriterSendsItsOwnGlyphSet) {
  ScreenGrid grid = blankGrid();
  grid[0][0] = 196;
  grid[0][1] = 'x';
  FrameWriter ascii(kExact, GlyphSet::AsciiStandIns);
  FrameWriter utf8(kExact, GlyphSet::Utf8);
  const std::string asciiBytes = ascii.frame(grid, kHidden);
  const std::string utf8Bytes = utf8.frame(grid, kHidden);
  EXPECT_NE(asciiBytes.find("-x"), std::string::npos) << asciiBytes;
  EXPECT_EQ(asciiBytes.find("\u2500"), std::string::npos) << asciiBytes;
  EXPECT_NE(utf8Bytes.find("\u2500x"), std::string::npos) << utf8Bytes;
}

TEST_F(FrameWriterTest, AllCodesOnScreenAtOnceMatchTheModel) {
  // The 256 codes fill rows 1 to 3 (240 cells) and the first 16 cells of row 4.
  for (int i = 0; i < 256; ++i) grid[i / 80][i % 80] = static_cast<std::uint8_t>(i);
  show(kHidden);
  expectShows(vt, grid);
  expectClean(vt);
}

TEST_F(FrameWriterTest, BottomRightCellNeverScrollsAnExactTerminal) {
  for (auto& row : grid) row.fill('#');
  show(kHidden);
  grid[24][79] = '*';
  show(kHidden);
  grid[24][78] = '-';
  grid[0][0] = '+';
  // Column 81 is the position behind a full row, where a wrap is pending. The terminal has no such
  // column, so its cursor is expected in column 80.
  show(CursorView{25, 81, true, CursorShape::Underline});
  expectClean(vt);
  expectShows(vt, grid);
  EXPECT_EQ(vt.row, 25);
  EXPECT_EQ(vt.column, 80);
}

TEST_F(FrameWriterTest, EchoInTheLastColumnLeavesTheCursorThere) {
  show(CursorView{25, 80, true, CursorShape::Underline});
  grid[24][79] = 'q';
  // The terminal's cursor already stands on the changed cell, so the glyph needs no move before it
  // and can be the first byte.
  const std::string bytes = show(CursorView{25, 81, true, CursorShape::Underline});
  expectClean(vt);
  expectShows(vt, grid);
  EXPECT_EQ(vt.column, 80);
  EXPECT_EQ(bytes.front(), 'q') << "the echo goes out first, without hiding the cursor";
}

TEST_F(FrameWriterTest, RepaintAllSendsTheWholeScreenAgain) {
  grid[2][3] = 'Q';
  show(kHidden);
  writer.repaintAll();
  testing::VtModel garbled(25, 80);  // a terminal whose contents were lost
  garbled.insertMode = true;         // and whose mode someone changed
  garbled.apply(writer.frame(grid, kHidden));
  expectShows(garbled, grid);
  expectClean(garbled);
  // The request holds for one frame: once the full repaint is out, an unchanged grid again sends
  // nothing.
  EXPECT_EQ(writer.frame(grid, kHidden), "");
}

TEST(FrameWriterLargeTerminal, FirstFrameClearsTheRestThenPaintsTheTopLeft) {
  const TerminalSize size{40, 120};
  FrameWriter writer(size);
  ScreenGrid grid = blankGrid();
  grid[0][79] = 'E';
  grid[24][0] = 'S';
  testing::VtModel vt(40, 120);
  vt.apply(writer.frame(grid, kHidden));
  // Columns 81 to 120 and rows 26 to 40 lie outside the grid and are not drawn cell by cell, so
  // the clear has to blank what was there before.
  EXPECT_EQ(vt.clears, 1);
  expectShows(vt, grid, size);
  expectClean(vt);
}

TEST(FrameWriterLargeTerminal, AnInsertNeverPushesAGlyphPastTheGrid) {
  const TerminalSize size{40, 120};
  FrameWriter writer(size);
  ScreenGrid grid = blankGrid();
  putText(grid, 1, 71, "abcdefghij");  // up to column 80
  testing::VtModel vt(40, 120);
  vt.apply(writer.frame(grid, CursorView{1, 75, true, CursorShape::HalfBlock}));
  // The row goes from abcdefghij to abcdXefghi. A bare insert on this 120-column terminal would
  // push j to column 81, where the grid has no cell to overwrite it. Checking the full terminal
  // width catches that.
  putText(grid, 1, 75, "Xefghi");  // X typed before e in insert mode; j goes
  vt.apply(writer.frame(grid, CursorView{1, 76, true, CursorShape::HalfBlock}));
  expectShows(vt, grid, size);
  expectClean(vt);
}

TEST(FrameWriterSmallTerminal, CellsBeyondTheTerminalAreNotSent) {
  const TerminalSize size{10, 40};
  FrameWriter writer(size);
  ScreenGrid grid = blankGrid();
  // Index 39 is column 40, the last one this terminal has. The X in column 51 and the Y in row 21
  // fall outside and must not wrap or scroll into view.
  grid[0][39] = 'L';
  grid[0][50] = 'X';
  grid[20][0] = 'Y';
  testing::VtModel vt(10, 40);
  vt.apply(writer.frame(grid, CursorView{20, 60, true, CursorShape::Underline}));
  expectShows(vt, grid, size);
  expectClean(vt);
  EXPECT_FALSE(vt.cursorVisible) << "a cursor outside the terminal is hidden";
}

// A terminal one row short of the grid shows rows 1 to 24, or rows 2 to 25
// while row 25 holds text or the cursor (the survey writes it only at its
// end, with row 1 blank or scrolled away); where both ends hold text the
// cursor's end is kept.
TEST(FrameWriterShortTerminal, TheViewKeepsTheTextAndTheCursorInSight) {
  struct Step {
    const char* name;
    std::vector<int> textRows;
    CursorView cursor;
    int top;  // the grid's row shown on the terminal's first
  } steps[] = {
      {"title screen, question on row 24", {3, 10, 24}, {24, 60, true, CursorShape::Underline}, 1},
      {"key prompt on row 25", {3, 10, 24, 25}, {25, 32, true, CursorShape::Underline}, 2},
      {"cursor alone on row 25", {3, 10, 24}, {25, 1, true, CursorShape::Underline}, 2},
      {"room screen again", {1, 2, 3, 11}, {2, 9, true, CursorShape::Underline}, 1},
      {"both ends, cursor on row 1", {1, 25}, {1, 5, true, CursorShape::Underline}, 1},
      {"both ends, cursor hidden", {1, 25}, {1, 5, false, CursorShape::Underline}, 2},
      {"both ends, cursor in the middle", {1, 12, 25}, {12, 5, true, CursorShape::HalfBlock}, 2},
      {"blank", {}, {1, 1, false, CursorShape::Underline}, 1},
  };
  const TerminalSize size{24, 80};
  FrameWriter writer(size);
  testing::VtModel vt(24, 80);
  for (const Step& step : steps) {
    ScreenGrid grid = blankGrid();
    for (int r : step.textRows) putText(grid, r, 2, "row " + std::to_string(r));
    vt.apply(writer.frame(grid, step.cursor));
    SCOPED_TRACE(step.name);
    for (int t = 1; t <= 24; ++t) {
      for (int c = 1; c <= 80; ++c)
        ASSERT_EQ(vt.at(t, c), cp437CodePoint(grid[t + step.top - 2][c - 1])) << "row " << t;
    }
    EXPECT_FALSE(vt.regionSet());
    EXPECT_TRUE(vt.problems.empty()) << vt.problems.front();
    EXPECT_EQ(vt.cursorVisible, step.cursor.visible);
    if (step.cursor.visible) {
      EXPECT_EQ(vt.row, step.cursor.row - step.top + 1);
      EXPECT_EQ(vt.column, step.cursor.column);
    }
  }
}

// A change from one painted screen to the next: the terminal must show the
// new screen, for no more than the bytes an erase or a short move allows.
struct ChangeCase {
  const char* name;
  // Plain function pointers, so the lambdas in the cases can capture nothing and work only on the
  // grid they are given.
  void (*before)(ScreenGrid&);
  void (*after)(ScreenGrid&);
  std::size_t mostBytes;
};

// Only the first 60 columns are filled; the last 20 of each row stay blank.
void fullOfText(ScreenGrid& g) {
  for (auto& row : g) std::fill(row.begin(), row.begin() + 60, 'x');
}

class FrameWriterChange : public FrameWriterTest,
                          public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameWriterChange, ShowsTheNewScreenCheaply) {
  GetParam().before(grid);
  show(kHidden);
  GetParam().after(grid);
  const std::string bytes = show(kHidden);
  expectShows(vt, grid);
  expectClean(vt);
  EXPECT_LE(bytes.size(), GetParam().mostBytes) << bytes;
}

// Each bound is the length of one sequence that does the job, so a cheaper one passes too. In the
// first case the move takes 8 bytes and the text 9. Its gap of two blanks is cheaper to write than
// to jump over.
INSTANTIATE_TEST_SUITE_P(
    Erase, FrameWriterChange,
    ::testing::Values(
        ChangeCase{"ShortGapIsWrittenThrough", [](ScreenGrid&) {},
                   [](ScreenGrid& g) { putText(g, 22, 15, "HOW  MANY"); },
                   std::string_view("\x1b[22;15HHOW  MANY").size()},
        ChangeCase{"WideGlyphsInAGapCostAMove",
                   [](ScreenGrid& g) { putText(g, 5, 11, "\x01\x01\x01"); },
                   [](ScreenGrid& g) {
                     // The three unchanged glyphs take 3 bytes each in UTF-8, 9 in all, while a
                     // move over them takes 4. The bound is 7 for positioning, 1 for a, 4 for the
                     // move and 1 for b: 13.
                     putText(g, 5, 10,
                             "a\x01\x01\x01"
                             "b");
                   },
                   13},
        ChangeCase{"RowGoingBlankIsErased",
                   [](ScreenGrid& g) {
                     // TITLE ends in column 5 and nothing is left after it once row 3 goes blank,
                     // so one erase from row 1, column 6 to the end of the screen is enough: 6 + 3
                     // = 9 bytes.
                     putText(g, 1, 1, "TITLE");
                     putText(g, 3, 1, "HELLO WORLD");
                   },
                   [](ScreenGrid& g) { putText(g, 3, 1, "           "); },
                   std::string_view("\x1b[1;6H\x1b[J").size()},
        ChangeCase{"RestOfRowGoingBlankIsErased",
                   [](ScreenGrid& g) { putText(g, 3, 1, "HELLO WORLD"); },
                   [](ScreenGrid& g) { putText(g, 3, 1, "HI         "); },
                   std::string_view("\x1b[3;2HI\x1b[K").size()},
        ChangeCase{"LowerScreenGoingBlankIsErasedBelow", [](ScreenGrid& g) { fullOfText(g); },
                   [](ScreenGrid& g) {
                     // Index 1 is row 2: the top row keeps its text, so the erase has to start
                     // below it rather than clear the whole screen.
                     for (int r = 1; r < kScreenRows; ++r) g[r].fill(' ');
                   },
                   std::string_view("\x1b[2H\x1b[J").size()},
        ChangeCase{"WholeScreenGoingBlankIsCleared", [](ScreenGrid& g) { fullOfText(g); },
                   [](ScreenGrid& g) { g = blankGrid(); }, std::string_view("\x1b[2J").size()},
        ChangeCase{"RowsAboveTheLastGoingBlankAreErasedOneByOne",
                   [](ScreenGrid& g) { fullOfText(g); },
                   [](ScreenGrid& g) {
                     // Z has to be drawn in the last row, so no single erase gives the new screen.
                     // Row by row, rows 1 to 9 take 7 bytes each, rows 10 to 24 take 8, and row 25
                     // with its Z takes 9. That makes 192, within the bound of 24 x 8 + 2 = 194.
                     g = blankGrid();
                     g[24][0] = 'Z';
                   },
                   24 * std::string_view("\x1b[25H\x1b[K").size() + 2}),
    [](const auto& info) { return std::string(info.param.name); });

// One editing key on an answer line at row 2, column 10: the line and the
// cursor's index before and after, and what the key may cost.
struct EditCase {
  const char* name;
  const char* before;
  int indexBefore;
  const char* after;
  int indexAfter;
  std::size_t mostBytes;
};

class FrameWriterEdit : public FrameWriterTest, public ::testing::WithParamInterface<EditCase> {
 protected:
  // Index 0 is column 10, and an index equal to the line's length puts the cursor just behind its
  // last character.
  CursorView at(int index) { return CursorView{2, 10 + index, true, CursorShape::Underline}; }
};

TEST_P(FrameWriterEdit, CostsAFewBytesAndKeepsTheCursorInSight) {
  const EditCase& c = GetParam();
  putText(grid, 1, 1, "ROOM NAME? .4q");
  putText(grid, 2, 10, c.before);
  show(at(c.indexBefore));
  // Painting the starting screen also draws rows, so the record is emptied to leave only those of
  // the key under test.
  vt.rowsDrawnWhileShown.clear();
  // The old line is blanked from column 10 on; otherwise a shorter one would keep its tail, and
  // abc changed to ab would still read abc.
  std::fill(grid[1].begin() + 9, grid[1].end(), ' ');
  putText(grid, 2, 10, c.after);
  const std::string bytes = show(at(c.indexAfter));
  expectShows(vt, grid);
  expectClean(vt);
  EXPECT_LE(bytes.size(), c.mostBytes) << bytes;
  EXPECT_TRUE(vt.cursorVisible);
  EXPECT_EQ(vt.column, 10 + c.indexAfter);
  EXPECT_EQ(vt.rowsDrawnWhileShown, std::set<int>{2}) << "the echo is drawn where the cursor is";
}

// Sequences that meet the bounds: a typed character is 1 byte; Backspace at the end is back,
// blank, back (3); in the middle it is back plus a 3-byte delete-character (4). Del of the last
// character is a blank and a step back (2). An insert is the 3-byte insert-character and the glyph
// (4).
INSTANTIATE_TEST_SUITE_P(
    Keys, FrameWriterEdit,
    ::testing::Values(EditCase{"TypedAtTheEnd", "abc", 3, "abcd", 4, 1},
                      EditCase{"TypedInTheMiddle", "abcdef", 2, "abXdef", 3, 1},
                      EditCase{"BackspaceAtTheEnd", "abc", 3, "ab", 2, 3},
                      EditCase{"BackspaceInTheMiddle", "abcdef", 3, "abdef", 2, 4},
                      EditCase{"BackspaceBeforeTheLastCharacter", "abcd", 3, "abd", 2, 4},
                      EditCase{"DelInTheMiddle", "abcdef", 2, "abdef", 2, 3},
                      EditCase{"DelOfADoubledLetter", "abccdef", 2, "abcdef", 2, 3},
                      EditCase{"DelOfTheLastCharacter", "abcdef", 5, "abcde", 5, 2},
                      EditCase{"InsertedInTheMiddle", "abcdef", 2, "abXcdef", 3, 4},
                      EditCase{"InsertedBeforeTheSameLetter", "abcdef", 2, "abccdef", 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameWriterTest, EachInsertIsACellInsertedAndNoModeIsLeftOn) {
  putText(grid, 2, 10, "abcdef");
  show(CursorView{2, 12, true, CursorShape::HalfBlock});
  std::string line = "abcdef";
  // X, Y and Z go in one after another before c, giving abXcdef, abXYcdef and abXYZcdef, with the
  // cursor moving from column 12 to 15. The terminal shifts the tail itself, so the cost stays at
  // 4 bytes however long the tail is.
  for (int k = 0; k < 3; ++k) {
    line.insert(2 + k, 1, static_cast<char>('X' + k));
    putText(grid, 2, 10, line);
    const std::string bytes = show(CursorView{2, 13 + k, true, CursorShape::HalfBlock});
    EXPECT_EQ(bytes, "\x1b[@" + std::string(1, static_cast<char>('X' + k)));
    EXPECT_FALSE(vt.insertMode);
  }
  expectShows(vt, grid);
  expectClean(vt);
}

TEST_F(FrameWriterTest, AFrameEndingWithTheCursorShownNeverHidesIt) {
  putText(grid, 1, 1, "ROOM NAME? .4q KITCHEN");
  show(CursorView{1, 23, true, CursorShape::Underline});
  grid[0].fill(' ');
  putText(grid, 1, 7, "HEIGHT? .5q");
  putText(grid, 3, 5, "ROOM NAME            KITCHEN");
  const std::string bytes = show(CursorView{1, 18, true, CursorShape::Underline});
  expectShows(vt, grid);
  // The searched prefix is common to the show and the hide sequence, so neither may appear in this
  // frame.
  EXPECT_EQ(bytes.find("\x1b[?25"), std::string::npos) << bytes;
  EXPECT_TRUE(vt.cursorVisible);
  EXPECT_EQ(vt.row, 1);
  EXPECT_EQ(vt.column, 18);
  // A frame that ends with it hidden hides it, once.
  putText(grid, 5, 5, "X");
  // rfind with position 0 can match only at the start, so this checks that the hide sequence comes
  // before the drawing.
  EXPECT_EQ(show(kHidden).rfind("\x1b[?25l", 0), 0u);
  EXPECT_FALSE(vt.cursorVisible);
}

// A long answer wrapping in the two-row prompt window scrolls it: the rows
// move up within a scroll region, and only the new row is drawn.
TEST_F(FrameWriterTest, TheTwoRowWindowScrollsWithinARegion) {
  const std::string answer(74, 'a');
  putText(grid, 3, 1, "    ROOM NAME            DEN");  // below the window: stays
  putText(grid, 1, 7, "NAME? .4q");
  // This row is 1 + 74 + 4 = 79 characters long, which puts the cursor in column 80. Drawing it
  // again one row higher would cost far more than the 20 bytes allowed below.
  putText(grid, 2, 1, "b" + answer + "bbbb");
  show(CursorView{2, 80, true, CursorShape::Underline});
  grid[0] = grid[1];
  grid[1].fill(' ');
  putText(grid, 2, 1, "cd");
  const std::string bytes = show(CursorView{2, 3, true, CursorShape::Underline});
  expectShows(vt, grid);
  expectClean(vt);
  // Scrolls within a region are counted apart from scrolls of the whole screen, which expectClean
  // requires to be 0 and which would have moved row 3 too.
  EXPECT_EQ(vt.regionScrolls, 1);
  EXPECT_LE(bytes.size(), 20u) << bytes;
  EXPECT_EQ(vt.row, 2);
  EXPECT_EQ(vt.column, 3);
}

// Rows that moved up but are mostly rewritten anyway are drawn, not scrolled.
TEST_F(FrameWriterTest, ABandThatIsCheaperToDrawIsNotScrolled) {
  putText(grid, 1, 1, "ab");
  putText(grid, 2, 1, "cd");
  show(kHidden);
  grid[0] = grid[1];
  grid[1].fill(' ');
  // Rewriting two short rows takes a few bytes, while setting and resetting a scroll region such
  // as rows 1 to 2 already takes 9 before anything moves.
  const std::string bytes = show(kHidden);
  expectShows(vt, grid);
  EXPECT_EQ(vt.regionScrolls, 0) << bytes;
}

TEST_F(FrameWriterTest, DrawingOnTheCursorsRowThenWhereItGoesKeepsItShown) {
  putText(grid, 20, 8, "WHAT AVERAGE WATER TEMPERATURE? .1q 180");
  show(CursorView{20, 47, true, CursorShape::Underline});
  vt.rowsDrawnWhileShown.clear();
  grid[19].fill(' ');
  putText(grid, 22, 15, "HOW MANY BTU? .2q");
  show(CursorView{22, 33, true, CursorShape::Underline});
  expectShows(vt, grid);
  // Row 20, where the cursor was, and row 22, where it goes, may both be drawn with the cursor
  // visible. A drawn row elsewhere would show up in this set.
  EXPECT_EQ(vt.rowsDrawnWhileShown, (std::set<int>{20, 22}));
}

struct CursorCase {
  const char* name;
  CursorView cursor;
  bool visible;
  // The shape is the number in the terminal's cursor-style sequence: 3 for the underline, 1 for
  // the half block. These three fields are not checked when the cursor is expected to be hidden.
  int row, column, shape;  // what the terminal then shows
};

class FrameWriterCursor : public FrameWriterTest,
                          public ::testing::WithParamInterface<CursorCase> {};

TEST_P(FrameWriterCursor, PlacesShapesAndShowsTheCursor) {
  show(GetParam().cursor);
  EXPECT_EQ(vt.cursorVisible, GetParam().visible);
  if (GetParam().visible) {
    EXPECT_EQ(vt.row, GetParam().row);
    EXPECT_EQ(vt.column, GetParam().column);
    EXPECT_EQ(vt.cursorShape, GetParam().shape);
  }
  expectClean(vt);
}

INSTANTIATE_TEST_SUITE_P(
    Cursor, FrameWriterCursor,
    ::testing::Values(
        CursorCase{"Underline", {3, 7, true, CursorShape::Underline}, true, 3, 7, 3},
        CursorCase{"HalfBlock", {1, 1, true, CursorShape::HalfBlock}, true, 1, 1, 1},
        CursorCase{
            "PendingWrapShownInColumn80", {4, 81, true, CursorShape::Underline}, true, 4, 80, 3},
        CursorCase{"Hidden", {9, 9, false, CursorShape::Underline}, false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The two frames checked here each change one thing, so each must consist of that one sequence,
// with no move and no redraw.
TEST_F(FrameWriterTest, ShapeChangeAloneSendsOnlyTheShape) {
  show(CursorView{3, 7, true, CursorShape::Underline});
  EXPECT_EQ(writer.frame(grid, CursorView{3, 7, true, CursorShape::HalfBlock}), "\x1b[1 q");
  EXPECT_EQ(writer.frame(grid, kHidden), "\x1b[?25l");
}

TEST_F(FrameWriterTest, EveryBellBeforeAFrameRingsOnceWithIt) {
  writer.bell();
  // A pending bell goes out even when the screen and cursor are unchanged, and sending it empties
  // the queue, so the next frame is silent.
  EXPECT_EQ(writer.frame(grid, kHidden), "\a");
  EXPECT_EQ(writer.frame(grid, kHidden), "");
  // Keys read together (Up, Ctrl+G, a refused group) each ring: none merge.
  writer.bell();
  writer.bell();
  writer.bell();
  grid[3][3] = 'x';
  show(kHidden);
  EXPECT_EQ(vt.bells, 3);
  expectShows(vt, grid);
  // The frame has already carried the three bells, so none is left to take separately.
  EXPECT_EQ(writer.takeBells(), "");
}

// Bands of rows moved by whole rows, up and down, by one row and more: the
// rooms window scrolled either way, a page of it, the title screen scrolled
// by two. Each is brought up to date with a region scroll, for far fewer
// bytes than drawing the band again.
TEST(FrameWriterShifts, BandsMovedByWholeRowsAreScrolled) {
  struct Case {
    const char* name;
    int top, bottom;  // the band, 1-based, before the move
    int shift;        // rows down (negative: up)
    std::size_t mostBytes;
  } cases[] = {
      {"window scrolled back a row", 4, 22, 1, 100},
      {"window scrolled on a row", 4, 22, -1, 100},
      {"title screen by two", 1, 24, -2, 100},
      {"a page back", 4, 22, 12, 300},
      {"a page on", 4, 22, -12, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameWriter writer(kExact);
    testing::VtModel vt(25, 80);
    ScreenGrid grid = blankGrid();
    for (int r = 1; r <= 25; ++r)
      putText(grid, r, 3, "line " + std::to_string(r * 7) + " of the band, with some text");
    vt.apply(writer.frame(grid, kHidden));
    ScreenGrid moved = grid;
    for (int r = c.top; r <= c.bottom; ++r) {
      const int from = r - c.shift;
      if (from >= c.top && from <= c.bottom) {
        moved[r - 1] = grid[from - 1];
      } else {
        moved[r - 1].fill(' ');
        putText(moved, r, 3, "a new line " + std::to_string(r));
      }
    }
    const std::string bytes = writer.frame(moved, kHidden);
    vt.apply(bytes);
    expectShows(vt, moved);
    EXPECT_FALSE(vt.regionSet());
    EXPECT_TRUE(vt.problems.empty()) << vt.problems.front();
    EXPECT_GT(vt.regionScrolls, 0);
    EXPECT_LE(bytes.size(), c.mostBytes) << bytes;
  }
}

// Random screens and cursors, with the edits a line editor makes (a cell
// deleted or inserted), on terminals of the grid's size, larger and smaller.
class FrameWriterRandom : public ::testing::TestWithParam<TerminalSize> {};

TEST_P(FrameWriterRandom, EditsKeepTheTerminalInStepWithTheGrid) {
  const TerminalSize size = GetParam();
  FrameWriter writer(size);
  testing::VtModel vt(size.rows, size.columns);
  ScreenGrid grid = blankGrid();
  // The fixed seed makes each run repeat the same rounds, so a failing round number can be
  // reproduced.
  std::mt19937 random(7);
  CursorView cursor = kHidden;
  for (int round = 0; round < 600; ++round) {
    auto& row = grid[random() % 25];
    const auto at = row.begin() + random() % 80;
    switch (random() % 6) {
      case 0:  // the rest of a row goes blank
        // Both a space and code 0 look blank, so the writer has to compare what the cells show and
        // not their codes.
        std::fill(at, row.end(), random() % 2 == 0 ? ' ' : 0);
        break;
      case 1:  // the lower part of the screen goes blank
        for (int r = static_cast<int>(random() % 25); r < 25; ++r) grid[r].fill(' ');
        break;
      case 2:  // a cell deleted
        // The rotation moves the cell at this position to the end of the row, where it is blanked:
        // abcd with b deleted becomes acdb, then acd and a blank.
        std::rotate(at, at + 1, row.end());
        row.back() = ' ';
        break;
      case 3:  // a cell inserted
        // The last cell moves to this position and the others shift right, so its old content is
        // lost when the new letter is stored. In the last column nothing shifts and the cell is
        // simply replaced.
        std::rotate(at, row.end() - 1, row.end());
        *at = static_cast<std::uint8_t>('a' + random() % 26);
        break;
      case 4: {  // a band of rows moves up by one, as a window scrolls
        const int top = static_cast<int>(random() % 24);
        // top is 0 to 23 and bottom runs from top + 1 to 24, so a band has at least two rows and
        // stays in the grid. With top = 23 the remainder is 0 and bottom is 24.
        const int bottom = top + 1 + static_cast<int>(random() % (24 - top));
        std::rotate(grid.begin() + top, grid.begin() + top + 1, grid.begin() + bottom + 1);
        grid[bottom].fill(' ');
        break;
      }
      default:
        break;
    }
    const int changes = static_cast<int>(random() % 20);
    for (int k = 0; k < changes; ++k)
      grid[random() % 25][random() % 80] = static_cast<std::uint8_t>(random() % 256);
    if (random() % 3 != 0) {  // otherwise the cursor stays, as for an echo
      // Columns run from 1 to 81 to include the pending-wrap position. Braces evaluate their
      // values from left to right, so the seed gives the same cursor whatever the compiler.
      cursor = CursorView{static_cast<int>(random() % 25) + 1, static_cast<int>(random() % 81) + 1,
                          random() % 2 == 0,
                          random() % 2 == 0 ? CursorShape::Underline : CursorShape::HalfBlock};
    }
    const std::string bytes = writer.frame(grid, cursor);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + bytes);
    vt.apply(bytes);
    // Without this wrapper a mismatch would end only the helper, and the loop would go on with a
    // model already out of step.
    ASSERT_NO_FATAL_FAILURE(expectShows(vt, grid, size));
    ASSERT_EQ(vt.scrolls, 0);
    ASSERT_FALSE(vt.regionSet());
    ASSERT_TRUE(vt.problems.empty()) << vt.problems.front();
    // Column 81 counts as 80 before it is compared with the width, so it is visible on the 25 x 80
    // terminal. On the 10 x 40 one every column above 40 is hidden.
    const bool visible =
        cursor.visible && cursor.row <= size.rows && std::min(cursor.column, 80) <= size.columns;
    ASSERT_EQ(vt.cursorVisible, visible);
    if (visible) {
      ASSERT_EQ(vt.row, cursor.row);
      ASSERT_EQ(vt.column, std::min(cursor.column, 80));
      ASSERT_EQ(bytes.find("\x1b[?25l"), std::string::npos) << "hidden in a frame that shows it";
    }
    ASSERT_FALSE(vt.insertMode) << "no mode outlives a frame";
  }
  // Guards the test itself: if no band were ever scrolled, the checks above would pass without
  // having tried the scroll region.
  EXPECT_GT(vt.regionScrolls, 0) << "some bands were scrolled";
}

// Random bands moved up and down by one to six rows, with cells changed
// around them, on terminals of the grid's size, larger and smaller: the
// terminal always shows the grid.
TEST_P(FrameWriterRandom, BandsMovedEitherWayKeepTheTerminalInStep) {
  const TerminalSize size = GetParam();
  FrameWriter writer(size);
  testing::VtModel vt(size.rows, size.columns);
  ScreenGrid grid = blankGrid();
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 60; ++c) grid[r][c] = static_cast<std::uint8_t>('a' + (r * 7 + c) % 26);
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    const int distance = 1 + static_cast<int>(random() % 6);
    const int top = static_cast<int>(random() % (25 - distance));
    const int bottom = top + distance + static_cast<int>(random() % (25 - top - distance));
    if (random() % 2 == 0) {  // up
      std::rotate(grid.begin() + top, grid.begin() + top + distance, grid.begin() + bottom + 1);
    } else {  // down
      std::rotate(grid.begin() + top, grid.begin() + bottom + 1 - distance,
                  grid.begin() + bottom + 1);
    }
    const int changes = static_cast<int>(random() % 8);
    for (int k = 0; k < changes; ++k)
      grid[random() % 25][random() % 80] = static_cast<std::uint8_t>('A' + random() % 26);
    const std::string bytes = writer.frame(grid, kHidden);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + bytes);
    vt.apply(bytes);
    ASSERT_NO_FATAL_FAILURE(expectShows(vt, grid, size));
    ASSERT_EQ(vt.scrolls, 0);
    ASSERT_FALSE(vt.regionSet());
    ASSERT_TRUE(vt.problems.empty()) << vt.problems.front();
  }
  EXPECT_GT(vt.regionScrolls, 0) << "some bands were scrolled";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameWriterRandom,
                         ::testing::Values(kExact, TerminalSize{40, 120}, TerminalSize{10, 40}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // sizes are joined with x, as in 40x120.
                           return std::to_string(info.param.rows) + "x" +
                                  std::to_string(info.param.columns);
                         });

}  // namespace
}  // namespace roomheat
