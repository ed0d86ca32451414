#include "terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "terminal/cp437.h"
#include "terminal/vt_model.h"

namespace roomheat {
namespace {

constexpr TerminalSize kExact{25, 80};
const CursorView kHidden{1, 1, false, CursorShape::Underline};

ScreenGrid blankGrid() {
  ScreenGrid g;
  for (auto& row : g) row.fill(' ');
  return g;
}

// Every cell of the model shows the glyph of the grid's code.
void expectShows(const testing::VtModel& vt, const ScreenGrid& grid) {
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      ASSERT_EQ(vt.at(r, c), cp437CodePoint(grid[r - 1][c - 1])) << "row " << r << " column " << c;
    }
  }
}

// Cursor moves: positionings, moves forward and moves to a column.
int countMoves(std::string_view bytes) {
  int n = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
    std::size_t j = i + 2;
    while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';')) ++j;
    if (j < bytes.size() && (bytes[j] == 'H' || bytes[j] == 'C' || bytes[j] == 'G')) ++n;
  }
  return n;
}

void putText(ScreenGrid& grid, int row, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) grid[row - 1][column - 1 + i] = static_cast<std::uint8_t>(text[i]);
}

// The frame without the escape sequences the writer itself emits.
std::string withoutSequences(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
      continue;
    }
    out += bytes[i];
  }
  return out;
}

class FrameWriterTest : public ::testing::Test {
 protected:
  // Paints the blank screen first so the tests see only their own changes.
  void SetUp() override { vt.apply(writer.frame(grid, kHidden)); }

  FrameWriter writer{kExact};
  testing::VtModel vt{25, 80};
  ScreenGrid grid = blankGrid();
};

TEST_F(FrameWriterTest, FirstFrameClearsAndPaintsOnlyWhatIsNotBlank) {
  FrameWriter fresh(kExact);
  putText(grid, 3, 19, "TITLE");
  grid[25 - 1][80 - 1] = 0xDB;
  std::string bytes = fresh.frame(grid, kHidden);
  EXPECT_EQ(bytes, "\x1b[0m\x1b[?25l\x1b[2J\x1b[3;19HTITLE\x1b[25;80H\u2588");
  testing::VtModel model(25, 80);  // starts full of '?': whatever was there
  model.apply(bytes);
  expectShows(model, grid);
  EXPECT_EQ(model.scrolls, 0);
  EXPECT_TRUE(model.problems.empty());
}

TEST_F(FrameWriterTest, UnchangedScreenAndCursorWriteNothing) {
  EXPECT_EQ(writer.frame(grid, kHidden), "");
  CursorView shown{5, 9, true, CursorShape::HalfBlock};
  EXPECT_NE(writer.frame(grid, shown), "");
  EXPECT_EQ(writer.frame(grid, shown), "");
}

TEST_F(FrameWriterTest, OneChangedCellCostsAPositioningAndItsGlyph) {
  grid[4][9] = 'A';
  EXPECT_EQ(writer.frame(grid, kHidden), "\x1b[5;10HA");
}

TEST_F(FrameWriterTest, AdjacentChangedCellsNeedOnePositioning) {
  for (int c = 20; c < 30; ++c) grid[6][c] = 'x';
  grid[6][40] = 'y';  // a gap: positions again
  std::string bytes = writer.frame(grid, kHidden);
  EXPECT_EQ(countMoves(bytes), 2);
  vt.apply(bytes);
  expectShows(vt, grid);
}

TEST_F(FrameWriterTest, EveryCodeGoesOutAsItsGlyphNeverAsAControlByte) {
  for (auto& row : grid) row.fill('#');  // so that no erase is ever cheaper than the glyph
  writer.frame(grid, kHidden);
  for (int code = 0; code < 256; ++code) {
    grid[10][5] = code == 'x' ? 'y' : 'x';  // something else first, so the cell changes
    writer.frame(grid, kHidden);
    grid[10][5] = static_cast<std::uint8_t>(code);
    std::string text = withoutSequences(writer.frame(grid, kHidden));
    EXPECT_EQ(text, cp437Glyph(static_cast<std::uint8_t>(code))) << "code " << code;
    for (unsigned char b : text) EXPECT_TRUE(b >= 0x20 && b != 0x7F) << "code " << code;
  }
}

TEST_F(FrameWriterTest, AllCodesOnScreenAtOnceMatchTheModel) {
  for (int i = 0; i < 256; ++i) grid[i / 80][i % 80] = static_cast<std::uint8_t>(i);
  vt.apply(writer.frame(grid, kHidden));
  expectShows(vt, grid);
  EXPECT_TRUE(vt.problems.empty()) << vt.problems.front();
}

TEST_F(FrameWriterTest, BottomRightCellNeverScrollsAnExactTerminal) {
  for (auto& row : grid) row.fill('#');
  vt.apply(writer.frame(grid, kHidden));
  grid[24][79] = '*';
  vt.apply(writer.frame(grid, kHidden));
  grid[24][78] = '-';
  grid[0][0] = '+';
  vt.apply(writer.frame(grid, CursorView{25, 81, true, CursorShape::Underline}));
  EXPECT_EQ(vt.scrolls, 0);
  expectShows(vt, grid);
  EXPECT_EQ(vt.row, 25);
  EXPECT_EQ(vt.column, 80);
}

TEST_F(FrameWriterTest, RepaintAllSendsTheWholeScreenAgain) {
  grid[2][3] = 'Q';
  vt.apply(writer.frame(grid, kHidden));
  writer.repaintAll();
  testing::VtModel garbled(25, 80);  // a terminal whose contents were lost
  garbled.apply(writer.frame(grid, kHidden));
  expectShows(garbled, grid);
  EXPECT_EQ(writer.frame(grid, kHidden), "");
}

TEST(FrameWriterLargeTerminal, FirstFrameClearsTheRestThenPaintsTheTopLeft) {
  FrameWriter writer(TerminalSize{40, 120});
  ScreenGrid grid = blankGrid();
  grid[0][79] = 'E';
  grid[24][0] = 'S';
  testing::VtModel vt(40, 120);
  std::string bytes = writer.frame(grid, kHidden);
  EXPECT_LT(bytes.find("\x1b[2J"), bytes.find('E'));
  vt.apply(bytes);
  EXPECT_EQ(vt.clears, 1);
  EXPECT_EQ(vt.at(1, 80), U'E');
  EXPECT_EQ(vt.at(25, 1), U'S');
  EXPECT_EQ(vt.at(1, 81), U' ');
  EXPECT_EQ(vt.at(40, 120), U' ');
  EXPECT_EQ(vt.scrolls, 0);
}

TEST(FrameWriterSmallTerminal, CellsBeyondTheTerminalAreNotSent) {
  FrameWriter writer(TerminalSize{10, 40});
  ScreenGrid grid = blankGrid();
  grid[0][39] = 'L';
  grid[0][50] = 'X';
  grid[20][0] = 'Y';
  testing::VtModel vt(10, 40);
  vt.apply(writer.frame(grid, CursorView{20, 60, true, CursorShape::Underline}));
  EXPECT_EQ(vt.at(1, 40), U'L');
  EXPECT_EQ(vt.scrolls, 0);
  EXPECT_TRUE(vt.problems.empty());
  EXPECT_FALSE(vt.cursorVisible) << "a cursor outside the terminal is hidden";
}

// A change from one painted screen to the next, and the bytes it must cost.
struct ChangeCase {
  const char* name;
  void (*before)(ScreenGrid&);
  void (*after)(ScreenGrid&);
  const char* expected;
};

void fullOfText(ScreenGrid& g) {
  for (auto& row : g) std::fill(row.begin(), row.begin() + 60, 'x');
}

class FrameWriterChange : public FrameWriterTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameWriterChange, SendsTheCheapestBytesAndKeepsTheTerminalInStep) {
  GetParam().before(grid);
  vt.apply(writer.frame(grid, kHidden));
  GetParam().after(grid);
  const std::string bytes = writer.frame(grid, kHidden);
  EXPECT_EQ(bytes, GetParam().expected);
  vt.apply(bytes);
  expectShows(vt, grid);
  EXPECT_TRUE(vt.problems.empty());
  EXPECT_EQ(vt.scrolls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cheapest, FrameWriterChange,
    ::testing::Values(
        ChangeCase{"ShortGapIsWrittenThrough", [](ScreenGrid&) {},
                   [](ScreenGrid& g) { putText(g, 22, 15, "HOW  MANY"); }, "\x1b[22;15HHOW  MANY"},
        ChangeCase{"WideGlyphsInAGapCostMoreThanAMove", [](ScreenGrid& g) { putText(g, 5, 11, "\x01\x01"); },
                   [](ScreenGrid& g) { putText(g, 5, 10, "a\x01\x01" "b"); }, "\x1b[10Ga\x1b[2Cb"},
        ChangeCase{"LongGapMovesForward", [](ScreenGrid&) {},
                   [](ScreenGrid& g) { g[4][9] = 'a'; g[4][29] = 'b'; }, "\x1b[5;10Ha\x1b[19Cb"},
        ChangeCase{"FirstColumnLeavesItOut", [](ScreenGrid&) {}, [](ScreenGrid& g) { g[6][0] = 'A'; },
                   "\x1b[7HA"},
        ChangeCase{"RowGoingBlankIsErased",
                   [](ScreenGrid& g) {
                     putText(g, 1, 1, "TITLE");
                     putText(g, 3, 1, "HELLO WORLD");
                   },
                   [](ScreenGrid& g) { putText(g, 3, 1, "           "); }, "\x1b[G\x1b[K"},
        ChangeCase{"RestOfRowGoingBlankIsErased", [](ScreenGrid& g) { putText(g, 3, 1, "HELLO WORLD"); },
                   [](ScreenGrid& g) { putText(g, 3, 1, "HI         "); }, "\x1b[2GI\x1b[K"},
        ChangeCase{"FewBlanksAreCheaperThanAnErase", [](ScreenGrid& g) { putText(g, 3, 1, "ABC"); },
                   [](ScreenGrid& g) { g[2][2] = ' '; }, "\x1b[3G "},
        ChangeCase{"CodeZeroLooksBlankAndIsNotSent", [](ScreenGrid&) {},
                   [](ScreenGrid& g) { g[9][9] = 0; }, ""},
        ChangeCase{"LowerScreenGoingBlankIsErasedBelow",
                   [](ScreenGrid& g) { fullOfText(g); },
                   [](ScreenGrid& g) {
                     for (int r = 1; r < kScreenRows; ++r) g[r].fill(' ');
                   },
                   "\x1b[2H\x1b[J"},
        ChangeCase{"WholeScreenGoingBlankIsCleared", [](ScreenGrid& g) { fullOfText(g); },
                   [](ScreenGrid& g) {
                     g = blankGrid();
                     g[24][0] = 'Z';
                   },
                   "\x1b[2J\x1b[GZ"}),
    [](const auto& info) { return std::string(info.param.name); });

// A shown cursor, and what a frame does around it.
struct EchoCase {
  const char* name;
  int row, column;       // where the cells are written
  const char* text;
  CursorView cursorAfter;
  const char* expected;
};

class FrameWriterEcho : public FrameWriterTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(FrameWriterEcho, HidesTheCursorUnlessAFewCellsAreWrittenWhereItStands) {
  vt.apply(writer.frame(grid, CursorView{2, 10, true, CursorShape::Underline}));
  putText(grid, GetParam().row, GetParam().column, GetParam().text);
  const std::string bytes = writer.frame(grid, GetParam().cursorAfter);
  EXPECT_EQ(bytes, GetParam().expected);
  vt.apply(bytes);
  expectShows(vt, grid);
  EXPECT_EQ(vt.cursorVisible, GetParam().cursorAfter.visible);
  EXPECT_EQ(vt.row, GetParam().cursorAfter.row);
  EXPECT_EQ(vt.column, GetParam().cursorAfter.column);
}

INSTANTIATE_TEST_SUITE_P(
    Cursor, FrameWriterEcho,
    ::testing::Values(
        EchoCase{"OneCharacterAtTheCursor", 2, 10, "a", {2, 11, true, CursorShape::Underline}, "a"},
        EchoCase{"FewCellsAtTheCursor", 2, 10, "abcd", {2, 14, true, CursorShape::Underline}, "abcd"},
        EchoCase{"MoreCellsAtTheCursorHideIt", 2, 10, "abcde", {2, 15, true, CursorShape::Underline},
                 "\x1b[?25labcde\x1b[?25h"},
        EchoCase{"CellAwayFromTheCursorHidesIt", 5, 5, "a", {2, 10, true, CursorShape::Underline},
                 "\x1b[?25l\x1b[5;5Ha\x1b[2;10H\x1b[?25h"},
        EchoCase{"CellBehindTheCursorHidesIt", 2, 9, "a", {2, 10, true, CursorShape::Underline},
                 "\x1b[?25l\x1b[9Ga\x1b[?25h"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameWriterTest, EchoInTheLastColumnPositionsAfresh) {
  vt.apply(writer.frame(grid, CursorView{25, 80, true, CursorShape::Underline}));
  grid[24][79] = 'q';
  const std::string bytes = writer.frame(grid, CursorView{25, 81, true, CursorShape::Underline});
  EXPECT_EQ(bytes, "q\x1b[25;80H");
  vt.apply(bytes);
  EXPECT_EQ(vt.scrolls, 0);
  expectShows(vt, grid);
}

struct CursorCase {
  const char* name;
  CursorView cursor;
  const char* expected;  // the bytes after a hidden cursor at rest
};

class FrameWriterCursor : public FrameWriterTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(FrameWriterCursor, PlacesShapesAndShowsTheCursor) {
  EXPECT_EQ(writer.frame(grid, GetParam().cursor), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cursor, FrameWriterCursor,
    ::testing::Values(CursorCase{"Underline", {3, 7, true, CursorShape::Underline}, "\x1b[3;7H\x1b[3 q\x1b[?25h"},
                      CursorCase{"HalfBlock", {1, 1, true, CursorShape::HalfBlock}, "\x1b[H\x1b[1 q\x1b[?25h"},
                      CursorCase{"PendingWrapShownInColumn80", {4, 81, true, CursorShape::Underline},
                                 "\x1b[4;80H\x1b[3 q\x1b[?25h"},
                      CursorCase{"HiddenStaysHidden", {9, 9, false, CursorShape::Underline}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameWriterTest, ShapeChangeAloneSendsOnlyTheShape) {
  writer.frame(grid, CursorView{3, 7, true, CursorShape::Underline});
  EXPECT_EQ(writer.frame(grid, CursorView{3, 7, true, CursorShape::HalfBlock}), "\x1b[1 q");
  EXPECT_EQ(writer.frame(grid, kHidden), "\x1b[?25l");
}

TEST_F(FrameWriterTest, CursorIsHiddenWhileCellsAreWrittenAndShownAfter) {
  writer.frame(grid, CursorView{3, 7, true, CursorShape::Underline});
  grid[0][0] = 'Z';
  std::string bytes = writer.frame(grid, CursorView{3, 8, true, CursorShape::Underline});
  EXPECT_EQ(bytes, "\x1b[?25l\x1b[HZ\x1b[3;8H\x1b[?25h");
}

TEST_F(FrameWriterTest, EveryBellBeforeAFrameRingsOnceWithIt) {
  writer.bell();
  EXPECT_EQ(writer.frame(grid, kHidden), "\a");
  EXPECT_EQ(writer.frame(grid, kHidden), "");
  // Keys read together (Up, Ctrl+G, a refused group) each ring: none merge.
  writer.bell();
  writer.bell();
  writer.bell();
  grid[3][3] = 'x';
  vt.apply(writer.frame(grid, kHidden));
  EXPECT_EQ(vt.bells, 3);
  expectShows(vt, grid);
  EXPECT_EQ(writer.takeBells(), "");
}

TEST_F(FrameWriterTest, RandomEditsKeepTheTerminalInStepWithTheGrid) {
  std::mt19937 random(7);
  CursorView cursor = kHidden;
  for (int round = 0; round < 400; ++round) {
    switch (random() % 4) {
      case 0: {  // the rest of a row goes blank
        auto& row = grid[random() % 25];
        std::fill(row.begin() + random() % 80, row.end(), random() % 2 == 0 ? ' ' : 0);
        break;
      }
      case 1:  // the lower part of the screen goes blank
        for (int r = static_cast<int>(random() % 25); r < 25; ++r) grid[r].fill(' ');
        break;
      default:
        break;
    }
    int changes = static_cast<int>(random() % 40);
    for (int k = 0; k < changes; ++k) grid[random() % 25][random() % 80] = static_cast<std::uint8_t>(random() % 256);
    if (random() % 3 != 0) {  // otherwise the cursor stays, as for an echo
      cursor = CursorView{static_cast<int>(random() % 25) + 1, static_cast<int>(random() % 81) + 1,
                          random() % 2 == 0, CursorShape::Underline};
    }
    vt.apply(writer.frame(grid, cursor));
    ASSERT_NO_FATAL_FAILURE(expectShows(vt, grid));
    ASSERT_EQ(vt.scrolls, 0);
    ASSERT_TRUE(vt.problems.empty()) << vt.problems.front();
    ASSERT_EQ(vt.cursorVisible, cursor.visible);
    if (cursor.visible) {
      ASSERT_EQ(vt.row, cursor.row);
      ASSERT_EQ(vt.column, std::min(cursor.column, 80));
    }
  }
}

}  // namespace
}  // namespace roomheat
