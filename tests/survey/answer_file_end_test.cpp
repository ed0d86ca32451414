// Under answer-file rules, where the answers may end: before the first
// answer of a new room (a complete survey), at the correction question (an
// empty answer that finishes the room), and nowhere else.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/stop_signal.h"
#include "support/fakes.h"
#include "survey/house_summary.h"
#include "survey/survey.h"
#include "survey_fixture.h"

namespace roomheat {
namespace {

struct EndCase {
  const char* name;
  std::vector<std::string_view> lines;  // after the house answers
  std::string_view unfinishedLast;      // typed without Enter at the end
  StopCode stop;
  std::size_t roomsFinished;
};

class AnswerFileEnd : public ::testing::TestWithParam<EndCase> {};

std::vector<std::string_view> kitchenToTheEnd() {
  std::vector<std::string_view> lines = kKitchenRoom;
  lines.push_back("");  // step 17: finishes the room
  return lines;
}

std::vector<std::string_view> kitchenToCorrection() { return kKitchenRoom; }

std::vector<std::string_view> kitchenThenBackUpToName() {
  std::vector<std::string_view> lines = kitchenToTheEnd();
  lines.insert(lines.end(), {"DEN", "*"});  // HEIGHT backed up: ROOM NAME again
  return lines;
}

TEST_P(AnswerFileEnd, StopsAsTheStepAllows) {
  const EndCase& c = GetParam();
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  console.input().setAnswerFileRules(true);
  SurveyState state;
  HouseSummary rooms;
  Survey survey{state, console};
  survey.onRoomFinished = recordFinishedRooms(rooms, state.project);
  for (std::string_view line : kExampleHouse) keys.typeLine(line);
  for (std::string_view line : c.lines) keys.typeLine(line);
  keys.type(c.unfinishedLast);

  StopCode stopped = 0xFFFF;
  try {
    survey.run();
  } catch (const StopSignal& stop) {
    stopped = stop.code();
  }
  EXPECT_EQ(stopped, c.stop);
  EXPECT_EQ(rooms.roomCount(), c.roomsFinished);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AnswerFileEnd,
    ::testing::Values(
        EndCase{"NoRoomAtAll", {}, "", kNormalEnd, 0},
        EndCase{"AfterAFinishedRoom", kitchenToTheEnd(), "", kNormalEnd, 1},
        EndCase{"AtTheCorrectionQuestion", kitchenToCorrection(), "", kNormalEnd, 1},
        EndCase{"InsideARoom", {"KITCHEN", "8"}, "", kInputPastEndOfFile, 0},
        EndCase{"AtTheOpeningsQuestions",
                {"KITCHEN", "8", "12", "10", "22"},
                "",
                kInputPastEndOfFile,
                0},
        EndCase{"AtRoomNameAfterABackUp", kitchenThenBackUpToName(), "", kInputPastEndOfFile, 1},
        // A last line without its line end is still a line.
        EndCase{"NameWithoutLineEnd", {}, "DEN", kInputPastEndOfFile, 0},
        EndCase{"CorrectionWithoutLineEnd", kitchenToCorrection(), "X", kNormalEnd, 1}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(AnswerFileEndInTheHouseQuestions, IsAMissingAnswer) {
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  console.input().setAnswerFileRules(true);
  SurveyState state;
  Survey survey{state, console};
  keys.typeLine("180");
  keys.type("600");  // the BTU per foot without its line end still counts
  try {
    survey.run();
    FAIL() << "the survey never returns";
  } catch (const StopSignal& stop) {
    EXPECT_EQ(stop.code(), kInputPastEndOfFile);
  }
  EXPECT_EQ(state.project.btuPerFoot, 600);
  EXPECT_EQ(survey.currentQuestionTag(), 3);
}

// Typed at a terminal the rules are off: the end of input is error 62 even
// before a new room, and a line without its end is not taken.
TEST(AnswerFileEndWithoutTheRules, IsAlwaysInputPastEndOfFile) {
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  SurveyState state;
  Survey survey{state, console};
  keys.typeLine("180");
  keys.typeLine("600");
  keys.type("70");
  try {
    survey.run();
    FAIL() << "the survey never returns";
  } catch (const StopSignal& stop) {
    EXPECT_EQ(stop.code(), kInputPastEndOfFile);
  }
  EXPECT_EQ(state.project.designTempDifference, 0);
}

}  // namespace
}  // namespace roomheat
