// The CSV table: RFC 4180 quoting, figures as the room table shows them,
// empty where the table shows none.

#include "report/csv_report.h"

#include <gtest/gtest.h>

#include <string>

namespace roomheat {
namespace {

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(CsvReport::field("KITCHEN"), "KITCHEN");
  EXPECT_EQ(CsvReport::field("A,B"), "\"A,B\"");
  EXPECT_EQ(CsvReport::field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvReport::field("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(CsvReport::field(""), "");
}

FinishedRoom room(const char* name, float total, std::optional<float> feet, RoomLosses losses) {
  FinishedRoom finished;
  finished.name = name;
  finished.totalBtuh = total;
  finished.baseboardFeet = feet;
  losses.total = total;
  finished.losses = losses;
  return finished;
}

TEST(CsvReport, ARoomLineAndTheHouseLine) {
  const ProjectSettings house{180, 600, 70};
  HouseSummary summary;
  CsvReport csv;
  const FinishedRoom kitchen =
      room("KITCHEN   ", 7494.4f, 12.5f, {1209.6f, 840, 420, 1232, 1400, 1108.8f, 1283.1f, 0});
  // A room with no losses but its glass below the wall: nothing shown.
  const FinishedRoom shed = room("A,\"B\"     ", -5.0f, std::nullopt, {0, 0, 0, 0, 0, 0, -5.0f, 0});
  for (const FinishedRoom& r : {kitchen, shed}) {
    summary.addRoom(house, r);
    csv.addRoom(r);
  }
  EXPECT_EQ(
      csv.text(summary),
      "room,infiltration,ceiling,floor,slab,cold partition,wall,glass,total btuh,baseboard feet\n"
      "KITCHEN,1210,840,420,1232,1400,1109,1283,7494,12.5\n"
      "\"A,\"\"B\"\"\",,,,,,,,,\n"
      "HOUSE,1210,840,420,1232,1400,1109,1283,7494,12.5\n");
}

TEST(CsvReport, NoRoomGivesTheHeaderAndAnEmptyHouse) {
  HouseSummary summary;
  EXPECT_EQ(
      CsvReport().text(summary),
      "room,infiltration,ceiling,floor,slab,cold partition,wall,glass,total btuh,baseboard feet\n"
      "HOUSE,,,,,,,,,\n");
}

}  // namespace
}  // namespace roomheat
