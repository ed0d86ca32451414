#include "terminal/plain_page_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "io_test_support.h"

namespace roomheat {
namespace {

ScreenGrid blankGrid() {
  ScreenGrid g;
  for (auto& row : g) row.fill(' ');
  return g;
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
  std::string expected = "  ROOM\n\u2500\u00E9 x\n" + std::string(22, '\n') + std::string(79, ' ') + ".\n\f\nHit any key\n";
  EXPECT_EQ(testing::drain(fds[0]), expected);
  ::close(fds[0]);
}

TEST(PlainPageDisplay, ScreenOnlyReachesTheOutputAsPages) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  PlainPageDisplay display(fds[1]);
  ScreenGrid grid = blankGrid();
  grid[0][0] = 'A';
  display.present(grid, CursorView{});
  display.bell();
  display.roomFinished(grid);
  ::close(fds[1]);
  EXPECT_EQ(testing::drain(fds[0]), "A\n" + std::string(24, '\n') + "\f\n");
  ::close(fds[0]);
}

TEST(PlainPageDisplay, ClosedReaderDoesNotCrashAndStopsOutput) {
  auto previous = std::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  PlainPageDisplay display(fds[1]);
  display.writePage(blankGrid());
  EXPECT_FALSE(display.healthy());
  display.writeLine("more");
  ::close(fds[1]);
  std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace roomheat
