#include "terminal/plain_page_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/cp437.h"
#include "io_test_support.h"

namespace roomheat {
namespace {

ScreenGrid blankGrid() {
  ScreenGrid g;
  for (auto& row : g) row.fill(' ');
  return g;
}

// The text the display writes for one page, read back from a pipe.
std::string writtenPage(const ScreenGrid& grid) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  {
    PlainPageDisplay display(fds[1]);
    display.writePage(grid);
  }
  ::close(fds[1]);
  std::string text = testing::drain(fds[0]);
  ::close(fds[0]);
  return text;
}

TEST(PlainPageDisplay, WritesTheRowsWithoutTrailingBlanksThenAFormFeedLine) {
  ScreenGrid grid = blankGrid();
  const std::string_view top = "  ROOM  ";
  std::copy(top.begin(), top.end(), grid[0].begin());
  grid[1][0] = 196;
  grid[1][1] = 130;
  grid[1][2] = 0;  // a blank glyph, inside the row: kept as a blank
  grid[1][3] = 'x';
  grid[1][4] = 0;  // trailing
  grid[24][79] = '.';
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  PlainPageDisplay display(fds[1]);
  display.writePage(grid);
  display.writeLine("Hit any key");
  ::close(fds[1]);
  std::string expected = "  ROOM\n\u2500\u00E9 x\n" + std::string(22, '\n') + std::string(79, ' ') +
                         ".\n\f\nHit any key\n";
  EXPECT_EQ(testing::drain(fds[0]), expected);
  ::close(fds[0]);
}

// Every code, at every place in a row and at the row's end, comes out as its
// own glyph; only blanks and code 0 at the end of a row are trimmed.
TEST(PlainPageDisplay, EveryCodeAtEveryColumnGivesItsGlyph) {
  for (int code = 0; code < 256; ++code) {
    ScreenGrid grid = blankGrid();
    std::string expected;
    for (int r = 0; r < 20; ++r) {
      grid[r].fill('a');
      grid[r][r] = static_cast<std::uint8_t>(code);
      for (int c = 0; c < 80; ++c) expected += cp437Glyph(grid[r][c]);
      expected += '\n';
    }
    // Blanks and code 0 mixed at the end of a row are all trimmed.
    grid[20][0] = 'b';
    for (int c = 1; c < 80; ++c) grid[20][c] = c % 3 == 0 ? 0 : ' ';
    expected += "b\n";
    // The code alone in the last column, then after trimming to the middle
    // of a group of eight.
    grid[21][79] = static_cast<std::uint8_t>(code);
    grid[22][0] = 'c';
    grid[22][10] = static_cast<std::uint8_t>(code);
    for (int r = 21; r < 23; ++r) {
      std::size_t length = 80;
      while (length > 0 && (grid[r][length - 1] == ' ' || grid[r][length - 1] == 0)) --length;
      for (std::size_t c = 0; c < length; ++c) expected += cp437Glyph(grid[r][c]);
      expected += '\n';
    }
    expected += "\n\n\f\n";
    EXPECT_EQ(writtenPage(grid), expected) << "code " << code;
  }
}

TEST(PlainPageDisplay, ScreenOnlyReachesTheOutputAsPages) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    PlainPageDisplay display(fds[1]);
    ScreenGrid grid = blankGrid();
    grid[0][0] = 'A';
    display.present(grid, CursorView{});
    display.bell();
    display.writeRoomPage(grid);
  }
  ::close(fds[1]);
  EXPECT_EQ(testing::drain(fds[0]), "A\n" + std::string(24, '\n') + "\f\n");
  ::close(fds[0]);
}

// Pages are gathered into large writes; what is gathered goes out before the
// program waits for a key (present) and with the report line.
TEST(PlainPageDisplay, GatheredPagesGoOutBeforeAWaitAndWithTheReport) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  PlainPageDisplay display(fds[1]);
  ScreenGrid grid = blankGrid();
  grid[0][0] = 'A';
  display.writeRoomPage(grid);
  const std::string page = writtenPage(grid);
  EXPECT_EQ(testing::drain(fds[0], 0), "");
  display.present(grid, CursorView{});
  EXPECT_EQ(testing::drain(fds[0], 0), page);
  display.writePage(grid);
  display.writeLine("the end");
  EXPECT_EQ(testing::drain(fds[0], 0), page + "the end\n");
  ::close(fds[1]);
  ::close(fds[0]);
}

TEST(PlainPageDisplay, ClosedReaderDoesNotCrashAndStopsOutput) {
  auto previous = std::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  PlainPageDisplay display(fds[1]);
  display.writePage(blankGrid());
  display.flush();
  EXPECT_EQ(display.writeError(), EPIPE);
  display.writeLine("more");
  ::close(fds[1]);
  std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace roomheat
