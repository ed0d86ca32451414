// What a finished room keeps beyond its record: the name as typed past its
// 10 characters, and the openings behind the glass area, the list of the
// last time the openings were asked.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "survey/house_summary.h"
#include "survey/survey_fixture.h"

namespace roomheat {
namespace {

struct RoomAsTypedTest : SurveyFixture {
  std::vector<FinishedRoom> finished;
  void SetUp() override {
    survey.onRoomFinished = [this](const FinishedRoom& room) { finished.push_back(room); };
  }
};

std::vector<std::string_view> kitchenNamed(std::string_view name) {
  std::vector<std::string_view> lines = kKitchenRoom;
  lines[0] = name;
  return lines;
}

TEST_F(RoomAsTypedTest, TheWholeNameAndEveryOpening) {
  type(kExampleHouse);
  type(kitchenNamed("OVER GARAGE"));
  type({""});  // finishes the room
  runToEndOfKeys();
  ASSERT_EQ(finished.size(), 1u);
  const FinishedRoom& room = finished[0];
  EXPECT_EQ(room.name, "OVER GARAG");
  EXPECT_EQ(room.typed.name, "OVER GARAGE");
  EXPECT_EQ(documentName(room), "OVER GARAGE");
  EXPECT_EQ(room.typed.openings, (std::vector<Opening>{{3, 5, 15}, {4, 6, 24}}));
  EXPECT_EQ(room.record.glassArea, 39.0f);
}

// Backing up into the openings asks for them again: the new list replaces
// the old one, as the glass area does. The next room starts a list of its own.
TEST_F(RoomAsTypedTest, OpeningsAskedAgainReplaceTheEarlierOnes) {
  type(kExampleHouse);
  type(kitchenNamed("DEN"));
  // From the last question (step 17) back to the openings (step 8).
  for (int i = 0; i < 9; ++i) type({"*"});
  type({"", "+", "1", "2", "10", kClearedLine});  // one opening of 2 x 10
  type({"ANY", "0.1", "0.05", "0.8", "0.25", "10", "0.09", "ANY", ""});
  type(kitchenNamed("HALL"));
  type({""});
  runToEndOfKeys();
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_EQ(finished[0].typed.openings, (std::vector<Opening>{{2, 10, 20}}));
  EXPECT_EQ(finished[0].record.glassArea, 20.0f);
  EXPECT_EQ(documentName(finished[0]), "DEN");
  EXPECT_EQ(finished[1].typed.name, "HALL");
  EXPECT_EQ(finished[1].typed.openings, (std::vector<Opening>{{3, 5, 15}, {4, 6, 24}}));
}

}  // namespace
}  // namespace roomheat
