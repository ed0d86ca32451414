// Room answers that cannot be stored are refused at the question, and
// nothing of the state changes.

#include "support/case_names.h"
#include "survey_fixture.h"

namespace roomheat {
namespace {

struct RefusalCase {
  std::vector<std::string_view> beforeRefused;  // room answers before it
  std::string_view refused;
  float RoomRecord::*field;
  std::string_view accepted;
  float stored;
};

class RoomAnswerRefusal : public SurveyFixture,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RoomAnswerRefusal, RedoFromStartAndTheStateUnchanged) {
  const RefusalCase& c = GetParam();
  type(kExampleHouse);
  type(c.beforeRefused);
  type({c.refused});
  runToEndOfKeys();
  SurveyState reference;
  {
    // The same answers without the refused one.
    testing::ScriptedKeys referenceKeys;
    testing::RecordingDisplay referenceDisplay;
    Console referenceConsole(referenceKeys, referenceDisplay);
    Survey referenceSurvey(reference, referenceConsole);
    for (std::string_view line : kExampleHouse) referenceKeys.typeLine(line);
    for (std::string_view line : c.beforeRefused) referenceKeys.typeLine(line);
    EXPECT_THROW(referenceSurvey.run(), StopSignal);
  }
  EXPECT_EQ(row(1), RowText().at(1, "Redo from start").operator std::string());
  EXPECT_EQ(row(2), RowText().operator std::string());
  EXPECT_TRUE(state.room == reference.room);
  EXPECT_TRUE(state.losses == reference.losses);
  EXPECT_EQ(state.step, reference.step);
}

TEST_P(RoomAnswerRefusal, TheQuestionTakesTheNextAnswer) {
  const RefusalCase& c = GetParam();
  type(kExampleHouse);
  type(c.beforeRefused);
  type({c.refused, c.accepted});
  runToEndOfKeys();
  EXPECT_EQ(state.room.*c.field, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RoomAnswerRefusal,
    ::testing::Values(
        // beyond the single range
        RefusalCase{{"KITCHEN"}, "1E39", &RoomRecord::height, "12", 12.0f},
        // no value from the number reader: too large for a double, bad suffix
        RefusalCase{{"KITCHEN"}, "1D309", &RoomRecord::height, "8", 8.0f},
        RefusalCase{{"KITCHEN", "8"}, "40000%", &RoomRecord::length, "12", 12.0f},
        // fits a single, but the ceiling loss 70 x 1e36 x 12 x 10 does not
        RefusalCase{{"KITCHEN", "8", "12", "10", "22", "", "+", "2", "", "ANY"},
                    "1E36",
                    &RoomRecord::ceilingFactor,
                    "0.1",
                    0.1f}),
    [](const auto& info) { return testing::caseName(info.index, info.param.refused); });

}  // namespace
}  // namespace roomheat

namespace roomheat {
namespace {

using FigureOverflow = SurveyFixture;

// The glass loss 70 x (1.13 - 1.12) x 5e37 fits only with the wall factor
// that an earlier room left; "*" at the wall factor would store 0.
TEST_F(FigureOverflow, BackUpAtTheWallFactorIsTakenWhereZeroWouldOverflow) {
  state.room.wallFactor = 1.12f;
  type(kExampleHouse);
  type({"K", "", "", "", "", "", "", "1", "5E18", "1E19", "", "ANY", "", "", "", "", ""});
  type({"*"});
  runToEndOfKeys();
  EXPECT_EQ(state.room.glassArea, 5e37f);
  EXPECT_EQ(state.step, 14.0f);
  EXPECT_EQ(row(1), RowText().at(7, "PARTITION WALL LENGTH? .19q").operator std::string());
  EXPECT_EQ(row(2), RowText().operator std::string());
  EXPECT_EQ(state.room.wallFactor, 1.12f);
}

// With no air change factor yet, a huge room has no infiltration loss; the
// questionnaire's factor would give it one beyond the single range.
const std::vector<std::string_view> kHugeRoom = {"HALL", "1E13", "1E13", "1E13", ""};

TEST_F(FigureOverflow, WallCountThatWouldOverflowTheInfiltrationIsAskedAgain) {
  type(kExampleHouse);
  type(kHugeRoom);
  type({"", "", "1", "0", ""});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 9.0f);
  EXPECT_EQ(state.room.wallsWithOpenings, 0);
  EXPECT_EQ(state.room.airChangeFactor, 0.0f);
}

// A main entry room's factor does not depend on the count, so the entry and
// weather-stripping answers are the ones refused: "+" at the entry question
// when even the weather-stripped entry factor overflows, and at the
// weather-stripping question the answer whose entry factor overflows.
TEST_F(FigureOverflow, MainEntryThatWouldOverflowIsAskedAgain) {
  type(kExampleHouse);
  type(kHugeRoom);
  type({"+", "", "", "1", "0", ""});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 9.0f);
  EXPECT_EQ(fixedFieldText(state.room.mainEntryAnswer.data(), 1), " ");
  EXPECT_EQ(state.room.wallsWithOpenings, 0);
  EXPECT_EQ(state.room.airChangeFactor, 0.0f);
}

// 70 x 0.027 x 1E12 x 1E12 x 1.5E14 fits a single, 70 x 0.036 x ... does not.
TEST_F(FigureOverflow, EntryRoomWeatherstrippingThatWouldOverflowIsAskedAgain) {
  type(kExampleHouse);
  type({"HALL", "1E12", "1E12", "1.5E14", ""});
  type({"+", "", "+", "1", ""});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 9.0f);
  EXPECT_EQ(fixedFieldText(state.room.mainEntryAnswer.data(), 1), "+");
  EXPECT_EQ(fixedFieldText(state.room.weatherstripAnswer.data(), 1), "+");
  EXPECT_EQ(state.room.airChangeFactor, 0.027f);
}

}  // namespace
}  // namespace roomheat
