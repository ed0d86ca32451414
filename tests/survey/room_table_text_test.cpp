// The room table as text gives, laid at the screen's columns, the very rows
// the screen showed when the room was finished: reports that set it out
// elsewhere can be compared with the screen line by line.

#include "survey/room_table_text.h"

#include <string>
#include <string_view>
#include <vector>

#include "survey_fixture.h"

namespace roomheat {
namespace {

struct FinishedPage {
  ScreenGrid page;
  FinishedRoom room;
};

// The house and the room answered through to the finish, as a survey on a
// scripted keyboard leaves them.
std::vector<FinishedPage> finishRooms(const std::vector<std::string_view>& house,
                                      const std::vector<std::string_view>& room,
                                      SurveyState& state) {
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  Survey survey{state, console};
  std::vector<FinishedRoom> rooms;
  std::vector<ScreenGrid> pages;
  survey.onRoomFinished = [&](const FinishedRoom& finished) {
    rooms.push_back(finished);
    pages.push_back(console.screen().cells());
  };
  for (std::string_view line : house) keys.typeLine(line);
  for (std::string_view line : room) keys.typeLine(line);
  keys.typeLine("");  // the last question: anything but "*" finishes the room
  try {
    survey.run();
  } catch (const StopSignal& stop) {
    EXPECT_EQ(stop.code(), kInputPastEndOfFile);
  }
  std::vector<FinishedPage> finished;
  for (std::size_t i = 0; i < rooms.size() && i < pages.size(); ++i)
    finished.push_back({pages[i], rooms[i]});
  return finished;
}

std::string pageRow(const ScreenGrid& page, int row) {
  return std::string(page[row - 1].begin(), page[row - 1].end());
}

// The text's rows at the screen's columns: labels at 1 and 36, values at 22
// (the name at 26), the loss at 54 and the factor behind it, or at 54 itself
// when no loss is shown; row 11 the totals, the feet from column 39.
std::vector<std::string> laidOut(const RoomTableText& text) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < text.measurements.size(); ++i) {
    RowText row;
    const MeasurementText& left = text.measurements[i];
    row.at(1, left.label).at(i == 0 ? 26 : 22, left.value);
    const LossText& right = text.losses[i];
    row.at(36, right.label).at(54, right.loss + right.factor);
    rows.push_back(row);
  }
  rows.push_back(RowText());
  rows.push_back(RowText()
                     .at(1, text.total.label + text.total.value)
                     .at(39, text.baseboardFeet.label + text.baseboardFeet.value));
  return rows;
}

struct Case {
  const char* what;
  std::vector<std::string_view> house;
  std::vector<std::string_view> room;
};

const Case kCases[] = {
    {"every figure shown", kExampleHouse, kKitchenRoom},
    {"no ceiling loss, no wall count, a negative glass loss",
     kExampleHouse,
     {"ATTIC RM", "7.5", "10", "9", "14", "", "", "0", "3", "4", "", "", "0", "0.05", "0", "0", "0",
      "1.4", ""}},
    {"a total of 0: no total and no feet",
     kExampleHouse,
     {"CLOSET", "0", "0", "0", "0", "", "", "0", "", "", "0", "0", "0", "0", "0", "0", ""}},
    {"0 BTU per foot: a total but no feet", {"180", "0", "70"}, kKitchenRoom},
    {"figures too wide for their fields",
     kExampleHouse,
     {"HALL", "9999", "99999", "999", "12345678", "", "", "1", "", "", "0.001", "0.001", "0", "0",
      "0", "0", ""}},
};

TEST(RoomTableTextTest, LaidOutItIsTheFinishedScreen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SurveyState state;
    const std::vector<FinishedPage> finished = finishRooms(c.house, c.room, state);
    ASSERT_EQ(finished.size(), 1u);
    const FinishedRoom& room = finished[0].room;
    const std::vector<std::string> rows =
        laidOut(roomTableText(state.project, room.record, room.losses));
    for (int row = 3; row <= 11; ++row)
      EXPECT_EQ(rows[static_cast<std::size_t>(row - 3)], pageRow(finished[0].page, row))
          << "row " << row;
  }
}

TEST(RoomTableTextTest, FiguresLeftOutAreEmpty) {
  RoomRecord room{};
  room.ceilingFactor = 0.25f;
  RoomLosses losses{};
  losses.ceiling = -12.0f;
  losses.total = 0.0f;
  const RoomTableText text = roomTableText({180, 600, 70}, room, losses);
  for (std::size_t i = 1; i < text.measurements.size(); ++i)
    EXPECT_EQ(text.measurements[i].value, "") << text.measurements[i].label;
  EXPECT_EQ(text.losses[1].loss, "");
  EXPECT_EQ(text.losses[1].factor, "     0.25");
  EXPECT_EQ(text.total.value, "");
  EXPECT_EQ(text.baseboardFeet.value, "");
}

}  // namespace
}  // namespace roomheat
