// The terminal layer in a real terminal (tmux, 80 x 25): what is drawn lands
// in the right cells, keys arrive decoded, and the terminal is left as found.

#include <gtest/gtest.h>

#include "support/tmux_session.h"

namespace roomheat {
namespace {

using testing::TmuxSession;

TEST(TerminalDraw, TextAndGlyphsLandInTheirCellsAndKeysArriveDecoded) {
  TmuxSession session(TmuxSession::shellQuote(ROOMHEAT_DRAW_DEMO));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("HEAT LOSS"));

  EXPECT_EQ(session.cells(3, 10, 9), "HEAT LOSS");
  EXPECT_EQ(session.cells(3, 1, 9), std::string(9, ' '));
  std::string rule;
  for (int i = 0; i < 20; ++i) rule += "\u2500";
  EXPECT_EQ(session.cells(5, 1, 21), rule + " ");
  EXPECT_EQ(session.cells(6, 30, 6), "Caf\u00e9 \u00b0");
  EXPECT_EQ(session.cells(25, 71, 10), "BOTTOM END")
      << "the bottom-right cell did not scroll the screen";
  EXPECT_EQ(session.cells(1, 1, 80), std::string(80, ' '));
  auto cursor = session.cursor();
  EXPECT_EQ(cursor.row, 10);
  EXPECT_EQ(cursor.column, 5);
  EXPECT_TRUE(cursor.visible);

  session.sendKey("F1");
  ASSERT_TRUE(session.waitForText("KEY "));
  EXPECT_EQ(session.cells(12, 1, 8), "KEY 11 1") << "F1 is the function key 1";
  EXPECT_FALSE(session.cursor().visible);

  session.sendText("q");
  ASSERT_TRUE(session.waitForEnd());
  EXPECT_EQ(session.exitStatus(), 0) << session.screen()[24];
  EXPECT_FALSE(session.sttyBefore().empty());
  EXPECT_EQ(session.sttyBefore(), session.sttyAfter());
}

TEST(TerminalDraw, CtrlCReachesTheProgramAsCode3) {
  TmuxSession session(TmuxSession::shellQuote(ROOMHEAT_DRAW_DEMO));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("HEAT LOSS"));
  session.sendKey("C-c");
  ASSERT_TRUE(session.waitForText("KEY "));
  EXPECT_EQ(session.cells(12, 1, 7), "KEY 0 3");
  session.sendKey("Escape");
  ASSERT_TRUE(session.waitForEnd());
  EXPECT_EQ(session.exitStatus(), 0) << session.screen()[24];
  EXPECT_EQ(session.sttyBefore(), session.sttyAfter());
}

// A long answer wraps in the two-row prompt window and scrolls it, key group
// by key group: the window shows the end of the line, and the table below it
// stays as it was.
TEST(TerminalDraw, ALongAnswerScrollsThePromptWindowAndLeavesTheTable) {
  TmuxSession session(TmuxSession::shellQuote(ROOMHEAT_BINARY));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  for (const char* line : {"180", "600", "70"}) {
    session.sendText(line);
    session.sendKey("Enter");
  }
  ASSERT_TRUE(session.waitForText("ROOM NAME? .4q"));
  session.sendText("KITCHEN");
  session.sendKey("Enter");
  ASSERT_TRUE(session.waitForText("HEIGHT? .5q"));
  // The rows of 80 of the whole line: the window shows the last two.
  auto windowShows = [&session](const std::string& line) {
    const std::size_t rows = (line.size() + 79) / 80;
    const std::size_t first = rows > 2 ? rows - 2 : 0;
    const std::vector<std::string> screen = session.screen();
    return screen[0] == line.substr(first * 80, 80) &&
           screen[1] == (rows > 1 ? line.substr((first + 1) * 80, 80) : "");
  };
  std::string line = "      HEIGHT? .5q";
  for (int group = 0; group < 10; ++group) {
    line += std::string(10, static_cast<char>('a' + group)) + "0123456789";
    session.sendText(line.substr(line.size() - 20));
    ASSERT_TRUE(session.waitFor([&] { return windowShows(line); })) << line;
  }
  ASSERT_EQ(line.size(), 217u);
  const std::vector<std::string> screen = session.screen();
  EXPECT_EQ(screen[2], "    ROOM NAME            KITCHEN");
  EXPECT_EQ(session.cursor().row, 2);
  EXPECT_EQ(session.cursor().column, static_cast<int>(line.size() - 160) + 1);
}

}  // namespace
}  // namespace roomheat
