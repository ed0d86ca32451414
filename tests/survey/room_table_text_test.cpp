// The room table as text gives, laid at the screen's columns, the very rows
// the screen showed when the room was finished: reports that set it out
// elsewhere can be compared with the screen line by line.

#include "survey/room_table_text.h"

#include <stdexcept>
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
// when no loss is shown; row 11 the totals, the feet from column 39. Each
// line goes on the row it names.
std::vector<std::string> laidOut(const RoomTableText& text) {
  std::vector<RowText> rows(9);
  const auto rowAt = [&rows](std::int16_t row) -> RowText& {
    return rows.at(static_cast<std::size_t>(row - 3));
  };
  for (const MeasurementText& left : text.measurements)
    rowAt(left.row).at(1, left.label).at(left.row == 3 ? 26 : 22, left.value);
  for (const LossText& right : text.losses)
    rowAt(right.row).at(36, right.label).at(54, right.loss + right.factor);
  rowAt(11)
      .at(1, text.total.label + text.total.value)
      .at(39, text.baseboardFeet.label + text.baseboardFeet.value);
  return {rows.begin(), rows.end()};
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

// Lines are found by what they show, whatever their place in the table.
TEST(RoomTableTextTest, LinesAreFoundByWhatTheyShow) {
  SurveyState state;
  const std::vector<FinishedPage> finished = finishRooms(kExampleHouse, kKitchenRoom, state);
  ASSERT_EQ(finished.size(), 1u);
  const FinishedRoom& room = finished[0].room;
  const RoomTableText text = roomTableText(state.project, room.record, room.losses);

  struct Measurement {
    float RoomRecord::*field;
    std::int16_t row;
    const char* value;
  };
  for (const Measurement& m : {Measurement{&RoomRecord::height, 4, "      8.0"},
                               Measurement{&RoomRecord::length, 5, "     12.0"},
                               Measurement{&RoomRecord::width, 6, "     10.0"},
                               Measurement{&RoomRecord::exposedWallLength, 7, "     22.0"},
                               Measurement{&RoomRecord::glassArea, 9, "     39.0"}}) {
    EXPECT_EQ(text.measurement(m.field).row, m.row);
    EXPECT_EQ(text.measurement(m.field).value, m.value) << "row " << m.row;
  }
  EXPECT_EQ(text.measurement(LineKind::Name).value, "KITCHEN   ");
  EXPECT_EQ(text.measurement(LineKind::WallCount).value, "      2.0");
  EXPECT_EQ(text.measurement(LineKind::WallCount).row, 8);

  struct Loss {
    float RoomLosses::*field;
    std::int16_t row;
    const char* loss;
    const char* factor;
  };
  for (const Loss& l : {Loss{&RoomLosses::infiltration, 3, "     1210", "    0.018"},
                        Loss{&RoomLosses::ceiling, 4, "      840", "     0.10"},
                        Loss{&RoomLosses::floor, 5, "      420", "     0.05"},
                        Loss{&RoomLosses::slab, 6, "     1232", "     0.80"},
                        Loss{&RoomLosses::partition, 7, "     1400", "     0.25"},
                        Loss{&RoomLosses::wall, 8, "     1109", "     0.09"},
                        Loss{&RoomLosses::glass, 9, "     1283", "     0.56"}}) {
    EXPECT_EQ(text.loss(l.field).row, l.row);
    EXPECT_EQ(text.loss(l.field).loss, l.loss) << "row " << l.row;
    EXPECT_EQ(text.loss(l.field).factor, l.factor) << "row " << l.row;
  }

  // A field the table does not show has no line.
  EXPECT_THROW(text.measurement(&RoomRecord::ceilingFactor), std::out_of_range);
  EXPECT_THROW(text.loss(&RoomLosses::total), std::out_of_range);
  EXPECT_THROW(text.measurement(LineKind::Totals), std::out_of_range);
}

// Both blocks side by side, row by row, as the HTML page sets them out; a
// row one block has no line on gets that block's side empty.
TEST(RoomTableTextTest, RowsPairTheBlocksByTheirRow) {
  SurveyState state;
  const std::vector<FinishedPage> finished = finishRooms(kExampleHouse, kKitchenRoom, state);
  ASSERT_EQ(finished.size(), 1u);
  RoomTableText text =
      roomTableText(state.project, finished[0].room.record, finished[0].room.losses);

  std::vector<TableRowText> rows = tableRows(text);
  ASSERT_EQ(rows.size(), 7u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].row, static_cast<std::int16_t>(3 + i));
    EXPECT_EQ(rows[i].left.label, text.measurements[i].label);
    EXPECT_EQ(rows[i].right.label, text.losses[i].label);
  }

  // The glass area moved below the losses: row 9 keeps only its loss line.
  text.measurements.back().row = 10;
  rows = tableRows(text);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[6].row, 9);
  EXPECT_EQ(rows[6].left.label, "");
  EXPECT_EQ(rows[6].right.label, "   GLASS - WALL  ");
  EXPECT_EQ(rows[7].row, 10);
  EXPECT_EQ(rows[7].left.label, "  EXPOSED GLASS AREA ");
  EXPECT_EQ(rows[7].left.value, "     39.0");
  EXPECT_EQ(rows[7].right.label, "");
  EXPECT_EQ(rows[7].right.loss, "");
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
