#include "survey/house_summary.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace roomheat {
namespace {

constexpr ProjectSettings kHouse{180, 600, 70};

std::string rowOf(const ScreenGrid& page, int row) {
  std::string text(page[row - 1].begin(), page[row - 1].end());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(HouseSummaryTest, TwoRoomsAndTheirSum) {
  HouseSummary summary;
  summary.addRoom(kHouse, FinishedRoom{"KITCHEN   ", 7493.5f, 12.489167f});
  summary.addRoom(kHouse, FinishedRoom{"BEDROOM   ", 4200.0f, 7.0f});

  const SummaryParts parts = summaryParts(summary, summary.house());
  EXPECT_EQ(parts.heading, "ROOM            BTUH     FEET");
  EXPECT_EQ(parts.roomLines, (std::vector<std::string>{
                                 "KITCHEN         7494     12.5",
                                 "BEDROOM         4200      7.0",
                             }));
  EXPECT_EQ(parts.totalsLines, (std::vector<std::string>{
                                   "HOUSE TOTAL BTUH LOSS @ 70 DES. TD   11694",
                                   "HOUSE BASEBOARD FEET NEEDED @ 180   19.5",
                               }));
}

TEST(HouseSummaryTest, TheHouseAnswersAsked) {
  struct Case {
    ProjectSettings house;
    int answered;
    std::string line;
  };
  const Case cases[] = {
      {kHouse, 3, "WATER TEMPERATURE 180 F   BTU PER FOOT 600   DESIGN TD 70 F"},
      {kHouse, 2, "WATER TEMPERATURE 180 F   BTU PER FOOT 600"},
      {kHouse, 1, "WATER TEMPERATURE 180 F"},
      {kHouse, 0, ""},
      {{-5, 0, -32768}, 3, "WATER TEMPERATURE -5 F   BTU PER FOOT 0   DESIGN TD -32768 F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(houseSettingsLine(c.house, c.answered), c.line) << c.answered;
  }
  // The widest answers still fit inside a pop-up window.
  const std::string widest = houseSettingsLine({-32768, -32768, -32768});
  EXPECT_LE(widest.size(), static_cast<std::size_t>(kPopupTextWidth)) << widest;
}

// The house answers that stand at each question: on the first title screens
// those given before it, when the house is asked again all three (the later
// ones keep their answers until changed), during a room all three.
TEST(HouseSummaryTest, TheHouseAnswersThatStandAtAQuestion) {
  struct Case {
    int tag;
    int given;  // house answers recorded, in the order they are asked
    int answered;
  };
  const Case cases[] = {
      {1, 0, 0}, {2, 1, 1}, {3, 2, 2},  // the first time through
      {1, 3, 3}, {2, 3, 3}, {3, 3, 3},  // asked again
      {2, 0, 1}, {3, 0, 2},             // a state that recorded no lines
      {4, 3, 3}, {22, 3, 3}, {0, 3, 3}, {0, 0, 3},
  };
  for (const Case& c : cases) {
    SurveyState state;
    for (int i = 0; i < c.given; ++i)
      state.houseAnswers[static_cast<std::size_t>(i)] = std::to_string(70 + i);
    EXPECT_EQ(houseAnsweredAt(c.tag, state), c.answered) << c.tag << " " << c.given;
  }
}

// The summary page names the house answers even when no room was finished,
// as long as it follows the survey's own settings.
TEST(HouseSummaryTest, AFollowedHouseIsNamedWithoutAnyRoom) {
  ProjectSettings live{};
  HouseSummary summary;
  summary.followHouse(live);
  live = {190, 550, 65};
  EXPECT_EQ(summaryLines(summary),
            (std::vector<std::string>{
                "THE HOUSE AND ITS ROOMS",
                "WATER TEMPERATURE 190 F   BTU PER FOOT 550   DESIGN TD 65 F",
                "",
                "NO ROOM HAS BEEN FINISHED YET",
            }));
  summary.addRoom(kHouse, FinishedRoom{"DEN       ", 550.0f, 1.0f});
  EXPECT_EQ(summary.house(), live);

  HouseSummary unfollowed;
  unfollowed.addRoom(kHouse, FinishedRoom{"DEN       ", 600.0f, 1.0f});
  EXPECT_EQ(unfollowed.house(), kHouse);
}

// A batch run of many rooms keeps the last ones only, so memory stays bounded,
// while the totals still count every room.
TEST(HouseSummaryTest, LongRunKeepsTheLastRoomsAndCountsAll) {
  HouseSummary summary;
  const std::size_t extra = 5;
  for (std::size_t i = 0; i < HouseSummary::kKeptRooms + extra; ++i) {
    summary.addRoom(kHouse, FinishedRoom{i == 0 ? "FIRST     " : "ROOM      ", 600.0f, 1.0f});
  }
  summary.addRoom(kHouse, FinishedRoom{"LAST      ", 1200.0f, 2.0f});

  EXPECT_EQ(summary.rooms().size(), HouseSummary::kKeptRooms);
  EXPECT_EQ(summary.roomCount(), HouseSummary::kKeptRooms + extra + 1);
  EXPECT_DOUBLE_EQ(summary.totalBtuh(), 600.0 * (HouseSummary::kKeptRooms + extra) + 1200.0);
  EXPECT_DOUBLE_EQ(summary.totalBaseboardFeet(), 1.0 * (HouseSummary::kKeptRooms + extra) + 2.0);

  // Title, house answers, blank, heading, the count of the rooms not kept,
  // every kept room, the totals.
  const std::vector<std::string> lines = summaryLines(summary);
  ASSERT_EQ(lines.size(), 5 + HouseSummary::kKeptRooms + 2);
  EXPECT_EQ(lines[4], std::to_string(extra + 1) + " EARLIER ROOMS NOT SHOWN");
  EXPECT_EQ(lines[5], "ROOM             600      1.0");
  EXPECT_EQ(lines[lines.size() - 3], "LAST            1200      2.0");
  for (const std::string& line : lines) EXPECT_EQ(line.find("FIRST"), std::string::npos);

  // The window lists the same: the count first, then every kept room.
  const ScrollingPopupText window = roomsWindowText(summary, kHouse, 3, nullptr);
  ASSERT_EQ(window.list.size(), HouseSummary::kKeptRooms + 1);
  EXPECT_EQ(window.list.front(), lines[4]);
  EXPECT_EQ(window.list.back(), lines[lines.size() - 3]);
}

TEST(HouseSummaryTest, RoomsWithoutFiguresShowBlanksAndAddNothing) {
  HouseSummary summary;
  summary.addRoom(kHouse, FinishedRoom{"DEN       ", 0.0f, std::nullopt});
  summary.addRoom(kHouse, FinishedRoom{"PORCH     ", -300.0f, std::nullopt});
  summary.addRoom(kHouse, FinishedRoom{"HALL      ", 1200.0f, std::nullopt});
  summary.addRoom(kHouse, FinishedRoom{"LIVING ROO", 1234567.0f, 2057.6116f});

  EXPECT_EQ(roomSummaryLine(summary.rooms()[0]), "DEN");
  EXPECT_EQ(roomSummaryLine(summary.rooms()[1]), "PORCH");
  EXPECT_EQ(roomSummaryLine(summary.rooms()[2]), "HALL            1200");
  // Too wide for the table's fields: the "%" form, never a cut number.
  EXPECT_EQ(roomSummaryLine(summary.rooms()[3]), "LIVING ROO    %1234567    %2057.6");
  EXPECT_DOUBLE_EQ(summary.totalBtuh(), 1200.0 + 1234567.0);
  // The feet as the line shows them, to a tenth.
  EXPECT_DOUBLE_EQ(summary.totalBaseboardFeet(), 2057.6);
}

TEST(HouseSummaryTest, ATotalBeyondTheSingleRangeShowsAsAPercentSign) {
  HouseSummary summary;
  const float infinite = std::numeric_limits<float>::infinity();
  summary.addRoom(kHouse, FinishedRoom{"ATTIC     ", infinite, infinite});
  EXPECT_EQ(roomSummaryLine(summary.rooms()[0]), "ATTIC              %        %");
  EXPECT_EQ(summaryParts(summary, kHouse).totalsLines.at(0),
            "HOUSE TOTAL BTUH LOSS @ 70 DES. TD       %");
}

// The room at its last question: listed last, marked, and counted in the
// totals as it stands; the finished rooms themselves are not changed.
TEST(HouseSummaryTest, ARoomInProgressIsListedLastMarkedAndCounted) {
  HouseSummary summary;
  summary.addRoom(kHouse, FinishedRoom{"KITCHEN   ", 7493.5f, 12.489167f});
  const FinishedRoom bedroom = FinishedRoom{"BEDROOM   ", 4200.0f, 7.0f};
  const FinishedRoom porch = FinishedRoom{"PORCH     ", 0.0f, std::nullopt};

  SummaryParts parts = summaryParts(summary, kHouse, &bedroom);
  EXPECT_EQ(parts.roomLines, (std::vector<std::string>{
                                 "KITCHEN         7494     12.5",
                                 "BEDROOM         4200      7.0   NOT YET FINISHED",
                             }));
  EXPECT_EQ(parts.totalsLines.at(0), "HOUSE TOTAL BTUH LOSS @ 70 DES. TD   11694");
  EXPECT_EQ(parts.totalsLines.at(1), "HOUSE BASEBOARD FEET NEEDED @ 180   19.5");
  EXPECT_EQ(summary.roomCount(), 1u);
  // The kitchen's total as its line shows it.
  EXPECT_DOUBLE_EQ(summary.totalBtuh(), 7494.0);

  // A room without figures keeps the mark in its column and adds nothing.
  parts = summaryParts(summary, kHouse, &porch);
  EXPECT_EQ(parts.roomLines.back(), "PORCH                           NOT YET FINISHED");
  EXPECT_EQ(parts.totalsLines.at(0), "HOUSE TOTAL BTUH LOSS @ 70 DES. TD    7494");

  // The first room of a house: the heading and totals appear with it alone.
  HouseSummary empty;
  parts = summaryParts(empty, kHouse, &bedroom);
  EXPECT_EQ(parts.heading, "ROOM            BTUH     FEET");
  EXPECT_EQ(parts.roomLines,
            std::vector<std::string>{"BEDROOM         4200      7.0   NOT YET FINISHED"});
  EXPECT_EQ(parts.totalsLines.at(0), "HOUSE TOTAL BTUH LOSS @ 70 DES. TD    4200");
}

TEST(HouseSummaryTest, TheRoomsWindowTextStandsAroundTheRooms) {
  HouseSummary summary;
  summary.addRoom(kHouse, FinishedRoom{"KITCHEN   ", 7493.5f, 12.489167f});
  const ProjectSettings btuAsked{180, 600, 0};
  ScrollingPopupText text = roomsWindowText(summary, btuAsked, 2, nullptr);
  EXPECT_EQ(text.head, (std::vector<std::string>{
                           "ROOMS SO FAR",
                           "WATER TEMPERATURE 180 F   BTU PER FOOT 600",
                           "",
                           "ROOM            BTUH     FEET",
                       }));
  EXPECT_EQ(text.list, std::vector<std::string>{"KITCHEN         7494     12.5"});
  EXPECT_EQ(text.foot, (std::vector<std::string>{
                           "HOUSE TOTAL BTUH LOSS @ 0 DES. TD    7494",
                           "HOUSE BASEBOARD FEET NEEDED @ 180   12.5",
                           "",
                       }));
  EXPECT_TRUE(text.startAtEnd);

  text = roomsWindowText(HouseSummary{}, kHouse, 3, nullptr);
  EXPECT_EQ(text.head.size(), 3u);
  EXPECT_EQ(text.list, std::vector<std::string>{"NO ROOM HAS BEEN FINISHED YET"});
  EXPECT_EQ(text.foot, std::vector<std::string>{""});
}

TEST(HouseSummaryTest, NoFinishedRoomIsSaid) {
  HouseSummary summary;
  const SummaryParts parts = summaryParts(summary, kHouse);
  EXPECT_EQ(parts.heading, "");
  EXPECT_EQ(parts.roomLines, std::vector<std::string>{"NO ROOM HAS BEEN FINISHED YET"});
  EXPECT_TRUE(parts.totalsLines.empty());
  const std::vector<ScreenGrid> pages = summaryPages(summary);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(rowOf(pages[0], 1), "THE HOUSE AND ITS ROOMS");
  EXPECT_EQ(rowOf(pages[0], 4), "NO ROOM HAS BEEN FINISHED YET");
}

TEST(HouseSummaryTest, ThePlainTextPageHoldsEveryRoom) {
  HouseSummary summary;
  summary.addRoom(kHouse, FinishedRoom{"KITCHEN   ", 7493.5f, 12.489167f});
  summary.addRoom(kHouse, FinishedRoom{"BEDROOM   ", 4200.0f, 7.0f});
  const std::vector<ScreenGrid> pages = summaryPages(summary);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string> expected{
      "THE HOUSE AND ITS ROOMS",
      "WATER TEMPERATURE 180 F   BTU PER FOOT 600   DESIGN TD 70 F",
      "",
      "ROOM            BTUH     FEET",
      "KITCHEN         7494     12.5",
      "BEDROOM         4200      7.0",
      "HOUSE TOTAL BTUH LOSS @ 70 DES. TD   11694",
      "HOUSE BASEBOARD FEET NEEDED @ 180   19.5",
  };
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string want = row <= 8 ? expected[row - 1] : "";
    EXPECT_EQ(rowOf(pages[0], row), want) << "row " << row;
  }
  EXPECT_EQ(summaryLines(summary), expected);
}

TEST(HouseSummaryTest, ALongPlainTextSummaryRunsOverPagesWithoutLosingRooms) {
  HouseSummary summary;
  for (int i = 1; i <= 30; ++i)
    summary.addRoom(kHouse, FinishedRoom{"R" + std::to_string(i), 600.0f, 1.0f});
  const std::vector<ScreenGrid> pages = summaryPages(summary);
  // Title, house answers, blank, heading, 30 rooms and two totals: 36 lines
  // on two pages.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(rowOf(pages[0], 5).substr(0, 3), "R1 ");
  EXPECT_EQ(rowOf(pages[0], 25).substr(0, 3), "R21");
  EXPECT_EQ(rowOf(pages[1], 1).substr(0, 3), "R22");
  EXPECT_EQ(rowOf(pages[1], 9).substr(0, 3), "R30");
  EXPECT_EQ(rowOf(pages[1], 10), "HOUSE TOTAL BTUH LOSS @ 70 DES. TD   18000");
  EXPECT_EQ(rowOf(pages[1], 11), "HOUSE BASEBOARD FEET NEEDED @ 180   30.0");
}

}  // namespace
}  // namespace roomheat

namespace roomheat {
namespace {

// The house total and feet are the sums of the room figures as their lines
// show them, so that a reader who adds the column gets the house line.
TEST(HouseSummarySums, AddTheFiguresAsShown) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, std::optional<float>>> rooms;  // total, feet
    std::string totalLine;
    std::string feetLine;
  };
  const Case cases[] = {
      // 3 x 100.4 = 301.2 and 3 x 0.44 = 1.32 unrounded.
      {"each rounded down",
       {{100.4f, 0.44f}, {100.4f, 0.44f}, {100.4f, 0.44f}},
       "HOUSE TOTAL BTUH LOSS @ 70 DES. TD     300",
       "HOUSE BASEBOARD FEET NEEDED @ 180    1.2"},
      // 2 x 100.5 = 201 and 2 x 0.25 = 0.5 unrounded; shown 101 and 0.3 each.
      {"each rounded up, half away from zero",
       {{100.5f, 0.25f}, {100.5f, 0.25f}},
       "HOUSE TOTAL BTUH LOSS @ 70 DES. TD     202",
       "HOUSE BASEBOARD FEET NEEDED @ 180    0.6"},
      {"a room without figures adds nothing",
       {{100.4f, 0.44f}, {-50.0f, std::nullopt}},
       "HOUSE TOTAL BTUH LOSS @ 70 DES. TD     100",
       "HOUSE BASEBOARD FEET NEEDED @ 180    0.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HouseSummary summary;
    for (const auto& [total, feet] : c.rooms)
      summary.addRoom(kHouse, FinishedRoom{"ROOM      ", total, feet});
    const SummaryParts parts = summaryParts(summary, kHouse);
    EXPECT_EQ(parts.totalsLines, (std::vector<std::string>{c.totalLine, c.feetLine}));
    // The F2 window adds the room in progress the same way.
    const FinishedRoom more{"MORE      ", 100.4f, 0.44f};
    const SummaryParts withMore = summaryParts(summary, kHouse, &more);
    EXPECT_DOUBLE_EQ(shownValue(withMore.totalsLines[0].substr(35)),
                     shownValue(c.totalLine.substr(35)) + 100);
  }
}

TEST(HouseSummarySums, ShownValueReadsAField) {
  EXPECT_DOUBLE_EQ(shownValue("  7494"), 7494);
  EXPECT_DOUBLE_EQ(shownValue(" 12.5"), 12.5);
  EXPECT_DOUBLE_EQ(shownValue("%1234567"), 1234567);
  EXPECT_DOUBLE_EQ(shownValue("%1.2E+07"), 1.2e7);
  EXPECT_DOUBLE_EQ(shownValue("      "), 0);
  EXPECT_DOUBLE_EQ(shownValue("%"), 0);
}

// Job details of screen text, as the command line gives them.
JobDetails screenJob(std::string title, std::string preparedBy, std::string date) {
  JobDetails job;
  job.title = std::move(title);
  job.preparedBy = std::move(preparedBy);
  job.date = std::move(date);
  return job;
}

// The job details head the summary page; a long text runs on under itself,
// and a detail not given takes no line.
TEST(HouseSummaryJob, HeadsTheSummaryPage) {
  HouseSummary summary;
  summary.setJob(screenJob("SMITH, 12 ELM ST", "", "2025-12-24"));
  summary.addRoom(kHouse, FinishedRoom{"KITCHEN   ", 7493.5f, 12.489167f});
  const std::vector<std::string> lines = summaryLines(summary);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "JOB: SMITH, 12 ELM ST");
  EXPECT_EQ(lines[1], "DATE: 2025-12-24");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "THE HOUSE AND ITS ROOMS");

  const std::string longTitle(100, 'A');
  const std::vector<std::string> wrapped =
      jobLines(screenJob(longTitle, "B. JONES", "2025-12-24"), kScreenColumns);
  ASSERT_EQ(wrapped.size(), 4u);
  EXPECT_EQ(wrapped[0], "JOB: " + std::string(75, 'A'));
  EXPECT_EQ(wrapped[1], "     " + std::string(25, 'A'));
  EXPECT_EQ(wrapped[2], "PREPARED BY: B. JONES");
  EXPECT_EQ(wrapped[3], "DATE: 2025-12-24");
  for (const std::string& line : wrapped) EXPECT_LE(line.size(), kScreenColumns);
  EXPECT_TRUE(jobLines({}, kScreenColumns).empty());
}

// With a job, every plain page is headed by the job and the date, and the
// summary pages leave their first row for it.
TEST(HouseSummaryJob, PagesLeaveTheirFirstRowForTheHead) {
  HouseSummary summary;
  EXPECT_EQ(pageHead(summary.job()), "");
  EXPECT_EQ(rowOf(summaryPages(summary)[0], 1), "THE HOUSE AND ITS ROOMS");

  summary.setJob(screenJob("SMITH, 12 ELM ST", "", "2025-12-24"));
  const std::string head = pageHead(summary.job());
  EXPECT_EQ(head, "SMITH, 12 ELM ST" + std::string(80 - 16 - 10, ' ') + "2025-12-24");
  for (int i = 0; i < 30; ++i) summary.addRoom(kHouse, FinishedRoom{"KITCHEN   ", 100.0f, 1.0f});
  const std::vector<ScreenGrid> pages = summaryPages(summary);
  ASSERT_EQ(pages.size(), 2u);
  for (const ScreenGrid& page : pages) EXPECT_EQ(rowOf(page, 1), "");
  EXPECT_EQ(rowOf(pages[0], 2), "JOB: SMITH, 12 ELM ST");

  // A long job is cut before the date, which keeps its place.
  summary.setJob(screenJob(std::string(100, 'A'), "", "2025-12-24"));
  const std::string cut = pageHead(summary.job());
  EXPECT_EQ(cut.size(), 80u);
  EXPECT_EQ(cut.substr(70), "2025-12-24");
  EXPECT_EQ(cut.substr(0, 70), std::string(68, 'A') + "  ");
}
}  // namespace
}  // namespace roomheat
