// The survey in a real terminal (tmux, 80 x 25), answered as a user would:
// the finished KITCHEN table cell by cell, and a help window opened and
// closed over a room without disturbing it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/example_report.h"
#include "support/tmux_session.h"
#include "support/typed_answers.h"

namespace roomheat {
namespace {

using testing::TmuxSession;

using testing::answer;
using testing::joined;
using testing::kTypedHouse;
using testing::kTypedKitchen;
using Answer = testing::TypedAnswer;

// The house questions and the KITCHEN room up to its last factor.
const std::vector<Answer> kKitchenUpToStep16 = joined({kTypedHouse, kTypedKitchen});

// The KITCHEN table as the example report shows it.
const std::vector<std::string> kKitchenTable = testing::exampleRoomTable("kitchen");

std::string program() { return TmuxSession::shellQuote(ROOMHEAT_BINARY); }

TEST(SurveyInTerminal, KitchenRoomGivesTheExampleTable) {
  TmuxSession session(program());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  for (const Answer& a : kKitchenUpToStep16) answer(session, a.line, a.next);

  const std::vector<std::string> screen = session.screen();
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[0], "  IF THIS ROOM NEEDS CORRECTION, BACK UP THE SCREEN WITH THE * ? .22q");
  for (std::size_t i = 0; i < kKitchenTable.size(); ++i) {
    EXPECT_EQ(screen[2 + i], kKitchenTable[i]) << "row " << 3 + i;
  }
  for (int row = 12; row <= 25; ++row) EXPECT_EQ(screen[row - 1], "") << "row " << row;
  const TmuxSession::Cursor cursor = session.cursor();
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.column, 70);
  EXPECT_TRUE(cursor.visible);

  // Any answer but "*" starts the next room on a cleared screen.
  answer(session, "", "ROOM NAME? .4q");
  const std::vector<std::string> next = session.screen();
  EXPECT_EQ(next[0], "      ROOM NAME? .4q");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(next[row - 1], "") << "row " << row;
}

// The end leaves the last screen as it was and what follows below it: the
// key prompt of the break key takes row 2 over the question, and the kept
// file's line, then the shell, start on the row below the table.
TEST(SurveyInTerminal, TheEndLeavesTheTableReadableWithTheShellBelowIt) {
  TmuxSession session(program());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  for (const Answer& a : kKitchenUpToStep16) answer(session, a.line, a.next);
  ASSERT_TRUE(session.breakAndLeave());
  const std::vector<std::string> screen = session.screen();
  for (std::size_t i = 0; i < kKitchenTable.size(); ++i)
    EXPECT_EQ(screen[2 + i], kKitchenTable[i]) << "row " << 3 + i;
  EXPECT_EQ(screen[11].rfind("roomheat: the answers are kept in ", 0), 0u) << screen[11];
  // The line's end wraps onto the rows below it, and the cursor follows.
  EXPECT_GT(session.cursor().row, 12);
  EXPECT_EQ(session.cursor().column, 1);
}

TEST(SurveyInTerminal, HelpWindowAtCeilingFactorLeavesTheRoomAsItWas) {
  TmuxSession session(program());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  for (const Answer& a : kKitchenUpToStep16) {
    answer(session, a.line, a.next);
    if (a.next == "CEILING FACTOR? .15q") break;
  }
  session.sendText("0.1");
  ASSERT_TRUE(session.waitFor([&] { return session.cells(1, 27, 3) == "0.1"; }));
  const std::vector<std::string> before = session.screen();
  const TmuxSession::Cursor cursorBefore = session.cursor();

  session.sendKey("F1");
  ASSERT_TRUE(session.waitForText("Press any key to return"));
  const std::vector<std::string> help = session.screen();
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(help[row - 1], before[row - 1]) << "row " << row;
  EXPECT_NE(help[12].find(".15q"), std::string::npos) << help[12];
  EXPECT_NE(help[12].find("CEILING FACTOR"), std::string::npos) << help[12];

  session.sendKey("Escape");  // closes the window and is not acted on
  ASSERT_TRUE(session.waitFor([&] { return session.screen() == before; }));
  const TmuxSession::Cursor cursorAfter = session.cursor();
  EXPECT_EQ(cursorAfter.row, cursorBefore.row);
  EXPECT_EQ(cursorAfter.column, cursorBefore.column);

  // The line typed before the window is still there and is taken whole.
  answer(session, "", "FLOOR FACTOR? .16q");
  EXPECT_EQ(session.screen()[3],
            "       HEIGHT              8.0     O  CEILING              840     0.10");
}

// "*" at an openings question, typed: back to EXPOSED WALL LENGTH with its
// answer in the table, and the openings asked again from their start; the
// room then comes out as if the detour had not been made.
class StarInTypedOpenings : public ::testing::TestWithParam<int> {};

TEST_P(StarInTypedOpenings, BacksUpToTheWallLengthAndTheRoomIsUnchanged) {
  const int at = GetParam();  // the index in kTypedKitchen of the question "*" answers
  TmuxSession session(program());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  const std::vector<Answer> before(kKitchenUpToStep16.begin(), kKitchenUpToStep16.begin() + 3 + at);
  for (const Answer& a : before) answer(session, a.line, a.next);
  answer(session, "*", "EXPOSED WALL LENGTH? .8q");
  EXPECT_EQ(session.screen()[6], " EXPOSED WALL LENGTH      22.0");
  for (const Answer& a :
       std::vector<Answer>(kKitchenUpToStep16.begin() + 3 + 4, kKitchenUpToStep16.end()))
    answer(session, a.line, a.next);
  const std::vector<std::string> screen = session.screen();
  for (std::size_t i = 0; i < kKitchenTable.size(); ++i)
    EXPECT_EQ(screen[2 + i], kKitchenTable[i]) << "row " << 3 + i;
}

// MAIN ENTRY, WEATHERSTRIPPING, WALLS, HEIGHT and WIDTH OF OPENING # 1.
INSTANTIATE_TEST_SUITE_P(Questions, StarInTypedOpenings, ::testing::Values(5, 6, 7, 8, 9),
                         [](const auto& info) { return "Answer" + std::to_string(info.param); });

}  // namespace
}  // namespace roomheat
