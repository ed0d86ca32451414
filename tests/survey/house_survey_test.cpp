// The finished-rooms list fed by the survey itself: a room enters it once,
// when it is finished, with the figures it had then.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/stop_signal.h"
#include "support/fakes.h"
#include "survey/house_summary.h"
#include "survey/survey.h"
#include "survey_fixture.h"

namespace roomheat {
namespace {

class SurveyRoomsTest : public ::testing::Test {
 protected:
  SurveyRoomsTest() {
    survey.onRoomFinished = recordFinishedRooms(rooms, state.project);
    for (std::string_view answer : kExampleHouse) keys.typeLine(answer);
  }

  // The room of the loss example up to its wall factor (the room's answers
  // end with the wall and the opening factor).
  void typeKitchenUpToTheWallFactor() {
    for (std::size_t i = 0; i + 2 < kKitchenRoom.size(); ++i) keys.typeLine(kKitchenRoom[i]);
  }

  // Runs the survey until the scripted keys run out.
  void runUntilTheKeysEnd() {
    try {
      survey.run();
    } catch (const StopSignal& stop) {
      EXPECT_EQ(stop.code(), kInputPastEndOfFile);
    }
  }

  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  SurveyState state;
  Survey survey{state, console};
  HouseSummary rooms;
};

TEST_F(SurveyRoomsTest, ARoomCorrectedBeforeItIsFinishedCountsOnceWithItsCorrectedFigures) {
  typeKitchenUpToTheWallFactor();
  // Wall factor 0.09, then back up from the last question over the opening
  // factor to the wall factor and correct it to 0.2.
  for (const char* answer : {"0.09", "", "*", "*", "0.2", "", ""}) keys.typeLine(answer);
  runUntilTheKeysEnd();

  ASSERT_EQ(rooms.rooms().size(), 1u);
  // Wall 2464 and glass 982.8 replace 1108.8 and 1283.1: 8548.4 BTUH.
  EXPECT_EQ(roomSummaryLine(rooms.rooms()[0]), "KITCHEN         8548     14.2");
  const std::vector<std::string> totals = summaryParts(rooms, rooms.house()).totalsLines;
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(totals.back(), "HOUSE BASEBOARD FEET NEEDED @ 180   14.2");
}

TEST_F(SurveyRoomsTest, RoomsEnterTheListInOrderOnlyWhenFinished) {
  typeKitchenUpToTheWallFactor();
  for (const char* answer : {"0.09", "", ""}) keys.typeLine(answer);
  typeKitchenUpToTheWallFactor();
  keys.typeLine("0.09");
  runUntilTheKeysEnd();

  // The second room stopped at its opening factor: only the first is in.
  ASSERT_EQ(rooms.rooms().size(), 1u);
  EXPECT_EQ(roomSummaryLine(rooms.rooms()[0]), "KITCHEN         7494     12.5");
  EXPECT_EQ(summaryParts(rooms, rooms.house()).totalsLines.at(0),
            "HOUSE TOTAL BTUH LOSS @ 70 DES. TD    7494");
}

}  // namespace
}  // namespace roomheat
