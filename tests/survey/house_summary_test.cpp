#include "survey/house_summary.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace roomheat {
namespace {

constexpr HouseSettings kHouse{180, 600, 70};

std::string rowOf(const ScreenGrid& page, int row) {
  std::string text(page[row - 1].begin(), page[row - 1].end());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(FinishedRoomTest, FeetAreShownOnlyWhereTheTableShowsThem) {
  struct Case {
    float total;
    std::int16_t btuPerFoot;
    std::optional<float> feet;
  };
  const Case cases[] = {
      {7493.5f, 600, 7493.5f / 600.0f},
      {600.0f, -600, -1.0f},
      {0.0f, 600, std::nullopt},
      {-25.0f, 600, std::nullopt},
      {7493.5f, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const FinishedRoom room = finishedRoom("KITCHEN   ", c.total, c.btuPerFoot);
    EXPECT_EQ(room.name, "KITCHEN   ");
    EXPECT_EQ(room.totalBtuh, c.total);
    EXPECT_EQ(room.baseboardFeet, c.feet) << c.total << " / " << c.btuPerFoot;
  }
}

TEST(HouseSummaryTest, TwoRoomsAndTheirSum) {
  HouseSummary summary;
  summary.addRoom(kHouse, finishedRoom("KITCHEN   ", 7493.5f, 600));
  summary.addRoom(kHouse, finishedRoom("BEDROOM   ", 4200.0f, 600));

  EXPECT_EQ(summaryBody(summary, 8), (std::vector<std::string>{
                                         "ROOM            BTUH     FEET",
                                         "KITCHEN         7494     12.5",
                                         "BEDROOM         4200      7.0",
                                         "HOUSE TOTAL BTUH LOSS @ 70 DES. TD   11694",
                                         "HOUSE BASEBOARD FEET NEEDED @ 180   19.5",
                                     }));
}

// A batch run of many rooms keeps the last ones only, so memory stays bounded,
// while the totals still count every room.
TEST(HouseSummaryTest, LongRunKeepsTheLastRoomsAndCountsAll) {
  HouseSummary summary;
  const std::size_t extra = 5;
  for (std::size_t i = 0; i < HouseSummary::kKeptRooms + extra; ++i) {
    summary.addRoom(kHouse, finishedRoom(i == 0 ? "FIRST     " : "ROOM      ", 600.0f, 600));
  }
  summary.addRoom(kHouse, finishedRoom("LAST      ", 1200.0f, 600));

  EXPECT_EQ(summary.rooms().size(), HouseSummary::kKeptRooms);
  EXPECT_EQ(summary.roomCount(), HouseSummary::kKeptRooms + extra + 1);
  EXPECT_DOUBLE_EQ(summary.totalBtuh(), 600.0 * (HouseSummary::kKeptRooms + extra) + 1200.0);
  EXPECT_DOUBLE_EQ(summary.totalBaseboardFeet(), 1.0 * (HouseSummary::kKeptRooms + extra) + 2.0);

  const std::vector<std::string> lines = summaryLines(summary);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], std::to_string(extra + 1) + " EARLIER ROOMS NOT SHOWN");
  EXPECT_EQ(lines[lines.size() - 3], "LAST            1200      2.0");
  for (const std::string& line : lines) EXPECT_EQ(line.find("FIRST"), std::string::npos);
}

TEST(HouseSummaryTest, RoomsWithoutFiguresShowBlanksAndAddNothing) {
  HouseSummary summary;
  summary.addRoom(kHouse, finishedRoom("DEN       ", 0.0f, 600));
  summary.addRoom(kHouse, finishedRoom("PORCH     ", -300.0f, 600));
  summary.addRoom(kHouse, finishedRoom("HALL      ", 1200.0f, 0));
  summary.addRoom(kHouse, finishedRoom("LIVING ROO", 1234567.0f, 600));

  EXPECT_EQ(roomSummaryLine(summary.rooms()[0]), "DEN");
  EXPECT_EQ(roomSummaryLine(summary.rooms()[1]), "PORCH");
  EXPECT_EQ(roomSummaryLine(summary.rooms()[2]), "HALL            1200");
  // Too wide for the table's fields: the "%" form, never a cut number.
  EXPECT_EQ(roomSummaryLine(summary.rooms()[3]), "LIVING ROO    %1234567    %2057.6");
  EXPECT_DOUBLE_EQ(summary.totalBtuh(), 1200.0 + 1234567.0);
  EXPECT_DOUBLE_EQ(summary.totalBaseboardFeet(), static_cast<double>(1234567.0f / 600.0f));
}

TEST(HouseSummaryTest, ATotalBeyondTheSingleRangeShowsAsAPercentSign) {
  HouseSummary summary;
  const float infinite = std::numeric_limits<float>::infinity();
  summary.addRoom(kHouse, FinishedRoom{"ATTIC     ", infinite, infinite});
  EXPECT_EQ(roomSummaryLine(summary.rooms()[0]), "ATTIC              %        %");
  EXPECT_EQ(summaryBody(summary, 8)[2], "HOUSE TOTAL BTUH LOSS @ 70 DES. TD       %");
}

TEST(HouseSummaryTest, ALongListShowsTheLastRoomsAndCountsTheRest) {
  HouseSummary summary;
  for (int i = 1; i <= 9; ++i) {
    summary.addRoom(kHouse, finishedRoom("ROOM " + std::to_string(i), 600.0f * i, 600));
  }
  const std::vector<std::string> body = summaryBody(summary, 8);
  ASSERT_EQ(body.size(), 8u);
  EXPECT_EQ(body[1], "5 EARLIER ROOMS NOT SHOWN");
  EXPECT_EQ(body[2].substr(0, 6), "ROOM 6");
  EXPECT_EQ(body[5].substr(0, 6), "ROOM 9");
  // The totals still cover every room: 600 x 45 BTUH, 45 feet.
  EXPECT_EQ(body[6], "HOUSE TOTAL BTUH LOSS @ 70 DES. TD   27000");
  EXPECT_EQ(body[7], "HOUSE BASEBOARD FEET NEEDED @ 180   45.0");

  summary.addRoom(kHouse, finishedRoom("ROOM 10", 600.0f, 600));
  EXPECT_EQ(summaryBody(summary, 8)[1], "6 EARLIER ROOMS NOT SHOWN");
  EXPECT_EQ(summaryBody(summary, 5)[1], "9 EARLIER ROOMS NOT SHOWN");
}

TEST(HouseSummaryTest, NoFinishedRoomIsSaid) {
  HouseSummary summary;
  EXPECT_EQ(summaryBody(summary, 8), std::vector<std::string>{"NO ROOM HAS BEEN FINISHED YET"});
  const std::vector<ScreenGrid> pages = summaryPages(summary);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(rowOf(pages[0], 1), "ROOMS SO FAR");
  EXPECT_EQ(rowOf(pages[0], 3), "NO ROOM HAS BEEN FINISHED YET");
}

TEST(HouseSummaryTest, ThePlainTextPageHoldsEveryRoom) {
  HouseSummary summary;
  summary.addRoom(kHouse, finishedRoom("KITCHEN   ", 7493.5f, 600));
  summary.addRoom(kHouse, finishedRoom("BEDROOM   ", 4200.0f, 600));
  const std::vector<ScreenGrid> pages = summaryPages(summary);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string> expected{
      "ROOMS SO FAR",
      "",
      "ROOM            BTUH     FEET",
      "KITCHEN         7494     12.5",
      "BEDROOM         4200      7.0",
      "HOUSE TOTAL BTUH LOSS @ 70 DES. TD   11694",
      "HOUSE BASEBOARD FEET NEEDED @ 180   19.5",
  };
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string want = row <= 7 ? expected[row - 1] : "";
    EXPECT_EQ(rowOf(pages[0], row), want) << "row " << row;
  }
  EXPECT_EQ(summaryLines(summary), expected);
}

TEST(HouseSummaryTest, ALongPlainTextSummaryRunsOverPagesWithoutLosingRooms) {
  HouseSummary summary;
  for (int i = 1; i <= 30; ++i) summary.addRoom(kHouse, finishedRoom("R" + std::to_string(i), 600.0f, 600));
  const std::vector<ScreenGrid> pages = summaryPages(summary);
  // Title, blank, heading, 30 rooms and two totals: 35 lines on two pages.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(rowOf(pages[0], 4).substr(0, 2), "R1");
  EXPECT_EQ(rowOf(pages[0], 25).substr(0, 3), "R22");
  EXPECT_EQ(rowOf(pages[1], 1).substr(0, 3), "R23");
  EXPECT_EQ(rowOf(pages[1], 8).substr(0, 3), "R30");
  EXPECT_EQ(rowOf(pages[1], 9), "HOUSE TOTAL BTUH LOSS @ 70 DES. TD   18000");
  EXPECT_EQ(rowOf(pages[1], 10), "HOUSE BASEBOARD FEET NEEDED @ 180   30.0");
}

}  // namespace
}  // namespace roomheat
