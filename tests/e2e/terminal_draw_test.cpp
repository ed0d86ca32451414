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

}  // namespace
}  // namespace roomheat
