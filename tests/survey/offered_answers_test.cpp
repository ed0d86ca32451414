// A question asked again after a back-up offers the answer it had in this
// room, so Enter keeps it: backing up to one answer and pressing Enter
// through the rest changes that answer only. The openings questionnaire run
// again offers its previous run's answers, place by place. The room's
// answer lines stand each question answered once, as a straight run would
// type them.

#include <string>
#include <vector>

#include "support/case_names.h"
#include "survey/house_summary.h"
#include "survey_fixture.h"

namespace roomheat {
namespace {

// The room a survey finishes from these lines typed after the house, with
// no back-up.
FinishedRoom straightRoom(const std::vector<std::string_view>& room) {
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  SurveyState state;
  Survey survey{state, console};
  std::vector<FinishedRoom> finished;
  survey.onRoomFinished = [&](const FinishedRoom& done) { finished.push_back(done); };
  for (std::string_view line : kExampleHouse) keys.typeLine(line);
  for (std::string_view line : room) keys.typeLine(line);
  keys.typeLine("");
  try {
    survey.run();
  } catch (const StopSignal&) {
  }
  EXPECT_EQ(finished.size(), 1u);
  return finished.empty() ? FinishedRoom{} : finished.front();
}

std::vector<std::string> textsOf(const std::vector<AnswerLine>& lines) {
  std::vector<std::string> texts;
  for (const AnswerLine& line : lines) texts.push_back(line.text);
  return texts;
}

struct Offered : SurveyFixture {
  std::vector<FinishedRoom> finished;
  Offered() {
    survey.onRoomFinished = [this](const FinishedRoom& room) { finished.push_back(room); };
  }
};

// The kitchen with other answers at some places; `changes` maps an index of
// kKitchenRoom to its new line.
std::vector<std::string_view> kitchenWith(std::vector<std::pair<std::size_t, std::string_view>> changes) {
  std::vector<std::string_view> room = kKitchenRoom;
  for (const auto& [at, line] : changes) room[at] = line;
  return room;
}

constexpr std::size_t kCeilingAt = 14;  // .15q in kKitchenRoom
constexpr std::size_t kSecondWidthAt = 11;

TEST_F(Offered, BackingUpToTheCeilingAndPressingEnterThroughKeepsEveryOtherFactor) {
  type(kExampleHouse);
  type(kKitchenRoom);
  for (int i = 0; i < 7; ++i) type({"*"});  // from .22q to .15q
  type({"0.2"});
  for (int i = 0; i < 6; ++i) type({""});  // .16q to .21q: each keeps its answer
  type({""});                              // .22q finishes the room
  runToEndOfKeys();
  ASSERT_EQ(finished.size(), 1u);
  const FinishedRoom expected = straightRoom(kitchenWith({{kCeilingAt, "0.2"}}));
  EXPECT_EQ(finished[0].record, expected.record);
  EXPECT_EQ(finished[0].losses, expected.losses);
  EXPECT_EQ(finished[0].record.floorFactor, 0.05f);
  EXPECT_EQ(finished[0].record.wallFactor, 0.09f);
  EXPECT_EQ(finished[0].losses.ceiling, 1680.0f);
  // The answers that stand: the straight run's, no "*".
  EXPECT_EQ(textsOf(finished[0].answers.lines()), textsOf(expected.answers.lines()));
}

TEST_F(Offered, TheOpeningsRunAgainKeepEveryOpeningAndOnlyTheOneRetypedChanges) {
  type(kExampleHouse);
  // A second opening typed 4 x 16 instead of 4 x 6.
  type(kitchenWith({{kSecondWidthAt, "16"}}));
  for (int i = 0; i < 9; ++i) type({"*"});  // from .22q back to the openings
  // Entry, weather-stripping, walls and the first opening kept by Enter; the
  // wrong width retyped; the line that ended the list kept.
  type({"", "", "", "", "", "", "6", ""});
  // .14q to .21q kept, .22q finishes.
  for (int i = 0; i < 9; ++i) type({""});
  runToEndOfKeys();
  ASSERT_EQ(finished.size(), 1u);
  const FinishedRoom expected = straightRoom(kKitchenRoom);
  EXPECT_EQ(finished[0].record, expected.record);
  EXPECT_EQ(finished[0].typed.openings, expected.typed.openings);
  EXPECT_EQ(finished[0].record.glassArea, 39.0f);
  EXPECT_EQ(textsOf(finished[0].answers.lines()), textsOf(expected.answers.lines()));
}

TEST_F(Offered, TheScreenShowsTheOfferAfterTheQuestion) {
  type(kExampleHouse);
  type({"KITCHEN", "8", "*"});
  runToEndOfKeys();
  EXPECT_EQ(row(1), RowText().at(7, "HEIGHT? .5q8").operator std::string());
}

TEST_F(Offered, AFirstAskingOffersNothingAndANewRoomStartsEmpty) {
  type(kExampleHouse);
  type(kKitchenRoom);
  type({""});                   // finished
  type({"DEN", "9", "*", "*"});  // back to ROOM NAME of the new room
  runToEndOfKeys();
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(row(1), RowText().at(7, "ROOM NAME? .4qDEN").operator std::string());
  EXPECT_EQ(state.answers.stepAnswer(2), std::nullopt);  // LENGTH never asked in this room
}

// The room in progress stands as far as its question: a back-up leaves the
// later answers out, the openings of a run in progress count as far as they
// went.
struct StandingCase {
  const char* name;
  std::vector<std::string_view> typed;
  std::vector<std::string> standing;
};

class RoomInProgress : public SurveyFixture,
                       public ::testing::WithParamInterface<StandingCase> {};

TEST_P(RoomInProgress, StandsAsFarAsItsQuestion) {
  type(kExampleHouse);
  type(GetParam().typed);
  runToEndOfKeys();
  EXPECT_EQ(textsOf(state.answers.lines(static_cast<std::size_t>(state.step - 3))),
            GetParam().standing);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RoomInProgress,
    ::testing::Values(
        StandingCase{"Straight", {"KITCHEN", "8", "12"}, {"KITCHEN", "8", "12"}},
        StandingCase{"BackedUp", {"KITCHEN", "8", "12", "*", "*"}, {"KITCHEN"}},
        StandingCase{"Corrected", {"KITCHEN", "80", "*", "8", "12"}, {"KITCHEN", "8", "12"}},
        StandingCase{"InTheOpenings",
                     {"KITCHEN", "8", "12", "10", "22", "", "+", "2", "3"},
                     {"KITCHEN", "8", "12", "10", "22", "", "+", "2", "3"}},
        StandingCase{"OpeningsEnded",
                     {"KITCHEN", "8", "12", "10", "22", "", "+", "2", "3", "5", "", "x"},
                     {"KITCHEN", "8", "12", "10", "22", "", "+", "2", "3", "5", "", "x"}},
        StandingCase{"OpeningsLeftByABackUp",
                     {"KITCHEN", "8", "12", "10", "22", "", "+", "*"},
                     {"KITCHEN", "8", "12", "10"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomheat
