// The room table as a room answered straight through leaves it, and the
// close of the room at step 18.

#include <cmath>

#include "survey_fixture.h"

namespace roomheat {
namespace {

// Rows count from 1, as on the screen, and the text has to cover all 80 columns because it is
// compared with the whole row.
struct ExpectedRow {
  int row;
  std::string text;
};

// The parentheses matter: braces would pick the initializer-list constructor and give a string of
// two characters instead of a full blank row.
const std::string kBlankRow(kScreenColumns, ' ');

// The losses follow from the kitchen's answers at a temperature difference of 70. The ceiling is
// 12 x 10 x 0.10 x 70 = 840 and the wall 22 x 8 x 0.09 x 70 = 1108.8, shown as 1109. The glass is
// 39 x (0.56 - 0.09) x 70 = 1283.1, because the wall line already counts the glass area at the
// wall's factor.
std::vector<ExpectedRow> kitchenTable() {
  return {
      {3, RowText()
              .at(1, "    ROOM NAME        ")
              .at(26, "KITCHEN   ")
              .at(36, "L  INFILTRATION  ")
              .at(54, "     1210")
              .at(63, "    0.018")},
      {4, RowText()
              .at(1, "       HEIGHT        ")
              .at(22, "      8.0")
              .at(36, "O  CEILING       ")
              .at(54, "      840")
              .at(63, "     0.10")},
      {5, RowText()
              .at(1, "       LENGTH        ")
              .at(22, "     12.0")
              .at(36, "S  FLOOR SQ FT   ")
              .at(54, "      420")
              .at(63, "     0.05")},
      {6, RowText()
              .at(1, "       WIDTH         ")
              .at(22, "     10.0")
              .at(36, "S  SLAB LINEAR FT")
              .at(54, "     1232")
              .at(63, "     0.80")},
      {7, RowText()
              .at(1, " EXPOSED WALL LENGTH ")
              .at(22, "     22.0")
              .at(36, "E  COLD PARTITION")
              .at(54, "     1400")
              .at(63, "     0.25")},
      {8, RowText()
              .at(1, "# WALLS WITH OPENINGS")
              .at(22, "      2.0")
              .at(36, "S  WALL          ")
              .at(54, "     1109")
              .at(63, "     0.09")},
      {9, RowText()
              .at(1, "  EXPOSED GLASS AREA ")
              .at(22, "     39.0")
              .at(36, "   GLASS - WALL  ")
              .at(54, "     1283")
              .at(63, "     0.56")},
      {10, kBlankRow},
      {11, RowText()
               .at(1, "TOTAL BTUH LOSS @ 70 DES. TD   7494")
               .at(39, "BASEBOARD FEET NEEDED @ 180  12.5")},
  };
}

using RoomTable = SurveyFixture;

// The typed answers leave out the one to the last question, so the keys run out with the room
// still open and its table still on the screen.
TEST_F(RoomTable, KitchenAnsweredStraightThrough) {
  type(kExampleHouse);
  type(kKitchenRoom);
  runToEndOfKeys();

  for (const ExpectedRow& expected : kitchenTable())
    EXPECT_EQ(row(expected.row), expected.text) << "row " << expected.row;
  // RowText's conversion is called by name because string comparison is a template, and template
  // deduction does not apply a class's own conversions.
  EXPECT_EQ(row(1),
            RowText()
                .at(3, "IF THIS ROOM NEEDS CORRECTION, BACK UP THE SCREEN WITH THE * ? .22q")
                .
                operator std::string());
  EXPECT_EQ(row(2), kBlankRow);
  EXPECT_EQ(state.step, 17.0f);
  EXPECT_FLOAT_EQ(state.room.airChangeFactor, 0.018f);
  EXPECT_FLOAT_EQ(state.room.openingFactor, 0.56f);
  EXPECT_FLOAT_EQ(state.room.glassArea, 39.0f);
  // The total is kept unrounded: 1209.6 + 840 + 420 + 1232 + 1400 + 1108.8 + 1283.1 = 7493.5,
  // which row 11 shows as 7494.
  EXPECT_FLOAT_EQ(state.losses.total, 7493.5f);
}

TEST_F(RoomTable, ClosingTheRoomReportsItAndClearsTheScreen) {
  std::vector<FinishedRoom> finished;
  // This replaces the handler the fixture installed, so it has to store the page as well as the
  // room.
  survey.onRoomFinished = [&](const FinishedRoom& room) {
    finished.push_back(room);
    pages.push_back(console.screen().cells());
  };
  type(kExampleHouse);
  type(kKitchenRoom);
  type({""});  // step 17: anything but "*" closes the room
  runToEndOfKeys();

  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].name, "KITCHEN   ");
  EXPECT_FLOAT_EQ(finished[0].totalBtuh, 7493.5f);
  ASSERT_TRUE(finished[0].baseboardFeet);
  // 7493.5 / 600 = 12.489167, shown as 12.5 in the table. The assertion above ends the test before
  // an empty optional could be dereferenced.
  EXPECT_FLOAT_EQ(*finished[0].baseboardFeet, 12.489167f);

  // The page handed over before the clear still shows the whole table.
  ASSERT_EQ(pages.size(), 1u);
  const ScreenGrid& page = pages[0];
  for (const ExpectedRow& expected : kitchenTable())
    EXPECT_EQ(std::string(page[expected.row - 1].begin(), page[expected.row - 1].end()),
              expected.text)
        << "page row " << expected.row;

  EXPECT_EQ(row(1), RowText().at(7, "ROOM NAME? .4q").operator std::string());
  for (int r = 2; r <= kScreenRows; ++r) EXPECT_EQ(row(r), kBlankRow) << "row " << r;
  EXPECT_EQ(state.step, 3.0f);
  // Nothing is cleared between rooms.
  EXPECT_FLOAT_EQ(state.room.height, 8.0f);
  EXPECT_EQ(state.project.btuPerFoot, 600);
}

TEST_F(RoomTable, ZeroBtuPerFootShowsTheBaseboardLineWithoutAFigure) {
  std::vector<FinishedRoom> finished;
  survey.onRoomFinished = [&](const FinishedRoom& room) {
    finished.push_back(room);
    pages.push_back(console.screen().cells());
  };
  type({"180", "0", "70"});
  type(kKitchenRoom);
  type({""});
  runToEndOfKeys();

  ASSERT_EQ(pages.size(), 1u);
  // Index 10 is screen row 11. The total does not depend on the BTU per foot, so it is still 7494;
  // only the feet, which would be divided by 0, are left out.
  const auto& totals = pages[0][10];
  EXPECT_EQ(std::string(totals.begin(), totals.end()),
            RowText()
                .at(1, "TOTAL BTUH LOSS @ 70 DES. TD   7494")
                .at(39, "BASEBOARD FEET NEEDED @ 180 ")
                .
                operator std::string());
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished[0].baseboardFeet);
}

TEST_F(RoomTable, TotalAtOrBelowZeroShowsNoTotalAndNoFeet) {
  type(kExampleHouse);
  // One 2 x 2 opening and a wall factor of 2, above the opening factor: the
  // glass loss, and so the total, is negative.
  type({"DEN", "", "", "", "", "", "", "1", "2", "2", "", "", "", "", "", "", "", "2", "ANY"});
  runToEndOfKeys();

  // The 4 square feet of glass lose 4 x (1.13 - 2) x 70 = -243.6, and the empty answers leave no
  // other loss to offset it.
  EXPECT_LT(state.losses.total, 0.0f);
  // With no loss to show, the factor stands at column 54, where the loss would otherwise be.
  EXPECT_EQ(row(9), RowText()
                        .at(1, "  EXPOSED GLASS AREA ")
                        .at(22, "      4.0")
                        .at(36, "   GLASS - WALL  ")
                        .at(54, "     1.13")
                        .
                        operator std::string());
  EXPECT_EQ(row(11), RowText()
                         .at(1, "TOTAL BTUH LOSS @ 70 DES. TD ")
                         .at(39, "BASEBOARD FEET NEEDED @ 180 ")
                         .
                         operator std::string());
  // A wall count of 1 is shown; the walls line of a 0 count is not (see below).
  EXPECT_EQ(cells(8, 22, 30), "      1.0");
}

TEST_F(RoomTable, WallCountOfZeroShowsItsLabelAndNoNumber) {
  // The value is set before the run because the survey works on this same state object and does
  // not start from a fresh room.
  state.room.airChangeFactor = 0.027f;  // left by an earlier room
  type(kExampleHouse);
  type({"DEN", "8", "12", "10", "22", "", "", "0", "", "ANY"});
  runToEndOfKeys();

  EXPECT_EQ(row(8), RowText().at(1, "# WALLS WITH OPENINGS").operator std::string());
  // The earlier room's factor is not kept: no rule for 0 walls gives 0.
  EXPECT_EQ(state.room.airChangeFactor, 0.0f);
  // Index 35 is column 36, so only the loss side of the row is compared. No infiltration loss is
  // shown, which puts the factor at column 54.
  EXPECT_EQ(
      row(3).substr(35),
      RowText().at(36, "L  INFILTRATION  ").at(54, "    0.000").operator std::string().substr(35));
}

}  // namespace
}  // namespace roomheat
