#include "survey/room_answers.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace roomheat {
namespace {

struct StoreCase {
  std::string answer;
  float stored;
};

class HeightAnswer : public ::testing::TestWithParam<StoreCase> {};

TEST_P(HeightAnswer, StoresItsNumber) {
  RoomRecord room;
  // Starts away from zero, so the cases expecting 0 prove that a zero was written and not that the
  // field was left alone.
  room.height = 99;
  storeRoomAnswer(room, 4, GetParam().answer);
  EXPECT_EQ(room.height, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Forms, HeightAnswer,
                         ::testing::Values(StoreCase{"12.5", 12.5f}, StoreCase{"12 FT", 12.0f},
                                           StoreCase{"1 2", 12.0f}, StoreCase{"FT12", 0.0f},
                                           // feet and inches, and forms that are not
                                           StoreCase{"8'6\"", 8.5f}, StoreCase{"8' 6\"", 8.5f},
                                           StoreCase{"8'6", 8.5f}, StoreCase{"8'", 8.0f},
                                           StoreCase{"6\"", 0.5f}, StoreCase{"8'6 1/2\"", 8.0f},
                                           StoreCase{"8'14\"", 8.0f}, StoreCase{"8 FT 6", 8.0f},
                                           StoreCase{"&H10", 16.0f}, StoreCase{"", 0.0f},
                                           StoreCase{"*", 0.0f}),
                         [](const auto& info) {
                           return testing::caseName(info.index, info.param.answer);
                         });

TEST(StoreRoomAnswer, EachNumericStepFeedsItsOwnField) {
  struct Field {
    StepNumber step;
    float RoomRecord::*field;
  };
  const Field fields[] = {{4, &RoomRecord::height},
                          {5, &RoomRecord::length},
                          {6, &RoomRecord::width},
                          {7, &RoomRecord::exposedWallLength},
                          {10, &RoomRecord::ceilingFactor},
                          {11, &RoomRecord::floorFactor},
                          {12, &RoomRecord::slabFactor},
                          {13, &RoomRecord::partitionFactor},
                          {14, &RoomRecord::partitionWallLength},
                          {15, &RoomRecord::wallFactor}};
  for (const Field& f : fields) {
    RoomRecord room;
    storeRoomAnswer(room, f.step, "7");
    EXPECT_EQ(room.*f.field, 7.0f) << "step " << f.step;
    RoomRecord untouched;
    // Clearing the one field that was set must give back a fresh record, which shows that no other
    // field changed. This relies on these fields starting at 0.
    room.*f.field = 0;
    EXPECT_TRUE(room == untouched) << "step " << f.step;
  }
}

TEST(StoreRoomAnswer, FeetAndInchesAreReadOnlyWhereTheAnswerIsInFeet) {
  struct Field {
    StepNumber step;
    float RoomRecord::*field;
    float stored;  // for 6'6"
  };
  const Field fields[] = {{4, &RoomRecord::height, 6.5f},
                          {5, &RoomRecord::length, 6.5f},
                          {6, &RoomRecord::width, 6.5f},
                          {7, &RoomRecord::exposedWallLength, 6.5f},
                          {14, &RoomRecord::partitionWallLength, 6.5f},
                          {10, &RoomRecord::ceilingFactor, 6.0f},
                          {15, &RoomRecord::wallFactor, 6.0f},
                          {16, &RoomRecord::openingFactor, 6.0f}};
  for (const Field& f : fields) {
    RoomRecord room;
    storeRoomAnswer(room, f.step, "6'6\"");
    EXPECT_EQ(room.*f.field, f.stored) << "step " << f.step;
  }
}

// Asked again after a back-up that did not run the openings again, a typed
// factor answered with Enter alone gives way to the openings' own: what the
// file's empty line there gives when it is read again.
TEST(StoreRoomAnswer, AnAnswerWithoutANumberBringsBackTheOpeningsFactorAfterATypedOne) {
  for (StepNumber step : {9.0f, 16.0f}) {
    RoomRecord room;
    room.airChangeFactor = room.airChangeFactorOfOpenings = 0.018f;
    room.openingFactor = room.openingFactorOfOpenings = 0.56f;
    const RoomRecord set = room;
    storeRoomAnswer(room, step, "0.3");
    EXPECT_FALSE(room == set) << "step " << step;
    storeRoomAnswer(room, step, "");
    EXPECT_TRUE(room == set) << "step " << step << ": air change " << room.airChangeFactor
                             << " opening " << room.openingFactor;
  }
}

TEST(StoreRoomAnswer, StepsWithoutAFieldStoreNothing) {
  for (StepNumber step : {2.0f, 8.0f, 17.0f, -1.0f, 18.0f}) {
    RoomRecord room;
    room.airChangeFactor = 0.018f;
    room.openingFactor = 0.56f;
    storeRoomAnswer(room, step, "5");
    RoomRecord expected;
    expected.airChangeFactor = 0.018f;
    expected.openingFactor = 0.56f;
    EXPECT_TRUE(room == expected) << "step " << step;
  }
}

// The air change factor (step 9) and the opening factor (step 16), set by
// the openings: a number replaces the factor and marks it typed; an answer
// without one (Enter alone, a word) keeps the factor the openings set.
struct SetFactorCase {
  StepNumber step;
  std::string answer;
  float stored;
  bool typed;
};

class SetFactorAnswer : public ::testing::TestWithParam<SetFactorCase> {};

TEST_P(SetFactorAnswer, ReplacesTheFactorOnlyWithANumber) {
  const SetFactorCase& c = GetParam();
  RoomRecord room;
  room.airChangeFactor = room.airChangeFactorOfOpenings = 0.018f;
  room.openingFactor = room.openingFactorOfOpenings = 0.56f;
  storeRoomAnswer(room, c.step, c.answer);
  RoomRecord expected = room;
  expected.airChangeFactor = c.step == 9 ? c.stored : 0.018f;
  expected.openingFactor = c.step == 16 ? c.stored : 0.56f;
  (c.step == 9 ? expected.airChangeFactorTyped : expected.openingFactorTyped) = c.typed;
  EXPECT_TRUE(room == expected) << "air change " << room.airChangeFactor << " opening "
                                << room.openingFactor;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SetFactorAnswer,
    ::testing::Values(SetFactorCase{16, "0.30", 0.30f, true}, SetFactorCase{16, ".3 U", 0.3f, true},
                      SetFactorCase{16, "0", 0.0f, true}, SetFactorCase{16, "", 0.56f, false},
                      SetFactorCase{16, "keep", 0.56f, false},
                      SetFactorCase{16, "*", 0.56f, false},
                      SetFactorCase{9, "0.024", 0.024f, true},
                      SetFactorCase{9, "", 0.018f, false}, SetFactorCase{9, "O.02", 0.018f, false}),
    [](const auto& info) {
      return testing::caseName(info.index,
                               std::to_string(static_cast<int>(info.param.step)) + info.param.answer);
    });

TEST(StoreRoomAnswer, NameIsCutOrPaddedToTenCharacters) {
  RoomRecord room;
  storeRoomAnswer(room, 3, "LIVINGROOMS12");
  EXPECT_EQ(std::string(room.name.begin(), room.name.end()), "LIVINGROOM");
  // Stored over the longer name, so the padding must also wipe out the letters left from it.
  storeRoomAnswer(room, 3, "DEN");
  EXPECT_EQ(std::string(room.name.begin(), room.name.end()), "DEN       ");
  // At the name step "*" is kept as ordinary text, not turned into a zero.
  storeRoomAnswer(room, 3, "*");
  EXPECT_EQ(std::string(room.name.begin(), room.name.end()), "*         ");
}

struct CheckCase {
  StepNumber step;
  std::string answer;
  Refusal refusal;
};

// A house and a room whose figures are ordinary.
SurveyState ordinaryState() {
  SurveyState s;
  s.project = {.waterTemperature = 180, .btuPerFoot = 600, .designTempDifference = 70};
  s.room.height = 8;
  s.room.length = 12;
  s.room.width = 10;
  s.room.airChangeFactor = 0.018f;
  s.room.exposedWallLength = 22;
  s.room.wallFactor = 0.09f;
  return s;
}

class AnswerCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AnswerCheck, RefusesWhatCannotBeStored) {
  const CheckCase c = GetParam();
  EXPECT_EQ(checkRoomAnswer(ordinaryState(), c.step, c.answer), c.refusal)
      << "step " << c.step << " answer '" << c.answer << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerCheck,
    ::testing::Values(
        CheckCase{4, "12", Refusal::Accept}, CheckCase{4, "", Refusal::Accept},
        CheckCase{4, "FT", Refusal::Accept}, CheckCase{4, "*", Refusal::Accept},
        // as large as a single goes, times a factor of 0
        CheckCase{14, "3E38", Refusal::Accept},
        // beyond the single range, though a double holds it
        CheckCase{4, "1E39", Refusal::Overflow}, CheckCase{10, "-4E38", Refusal::Overflow},
        CheckCase{9, "1E39", Refusal::Overflow}, CheckCase{16, "-1E39", Refusal::Overflow},
        // the number reader gives no value
        CheckCase{4, "1D400", Refusal::Overflow}, CheckCase{5, "70000%", Refusal::TypeMismatch},
        CheckCase{5, "5.5%", Refusal::TypeMismatch}, CheckCase{5, "1.5&", Refusal::TypeMismatch},
        CheckCase{5, "12%", Refusal::Accept},
        // fits a single but makes a loss overflow: 70 x 0.018 x 8 x 12 x 3e37
        CheckCase{6, "3E37", Refusal::Overflow}, CheckCase{6, "3E30", Refusal::Accept},
        // steps that store nothing take anything
        CheckCase{3, "1E39", Refusal::Accept}, CheckCase{17, "1D400", Refusal::Accept},
        // a word keeps the factor the openings set: nothing to refuse
        CheckCase{9, "keep", Refusal::Accept}, CheckCase{16, "*", Refusal::Accept}),
    [](const auto& info) {
      const int step = static_cast<int>(info.param.step);
      return testing::caseName(info.index, "Step" + std::to_string(step) + "_" + info.param.answer);
    });

// A room whose glass loss fits only because the wall factor takes most of
// the opening factor off it: 70 x (1.13 - 1.12) x 5e37. With a wall factor
// of 0 it would be 70 x 1.13 x 5e37, beyond the single range.
SurveyState hugeGlassState() {
  SurveyState s = ordinaryState();
  s.room.openingFactor = 1.13f;
  s.room.wallFactor = 1.12f;
  // The loss is about 3.5e37 as set and about 4e39 with a wall factor of 0; a single ends near
  // 3.4e38.
  s.room.glassArea = 5e37f;
  return s;
}

TEST(BackUpAnswer, IsNeverRefused) {
  const SurveyState state = hugeGlassState();
  ASSERT_EQ(checkRoomFigures(state.project, state.room), Refusal::Accept);
  // An empty answer counts as 0 and is refused for the overflow it causes; "*" is accepted
  // although it also stands for 0.
  EXPECT_EQ(checkRoomAnswer(state, 15, ""), Refusal::Overflow);
  EXPECT_EQ(checkRoomAnswer(state, 15, "*"), Refusal::Accept);
}

TEST(BackUpAnswer, StoresZeroWhereTheFiguresStillFit) {
  SurveyState state = hugeGlassState();
  storeRoomAnswer(state, 6, "*");
  EXPECT_EQ(state.room.width, 0.0f);
  // An ordinary answer is stored without a check: 70 x (1.13 - 0.5) x 5e37 is about 2.2e39, beyond
  // a single. Callers must ask checkRoomAnswer first.
  storeRoomAnswer(state, 15, "0.5");
  EXPECT_EQ(state.room.wallFactor, 0.5f);
}

TEST(BackUpAnswer, LeavesTheFieldWhereZeroWouldOverflow) {
  SurveyState state = hugeGlassState();
  const RoomRecord before = state.room;
  // The wall factor stays 1.12, since a 0 there would overflow the glass loss.
  storeRoomAnswer(state, 15, "*");
  EXPECT_TRUE(state.room == before);
  storeRoomAnswer(state, 3, "*");
  EXPECT_EQ(std::string(state.room.name.begin(), state.room.name.end()), "*         ");
}

TEST(AnswerCheckTotal, LossesThatFitWhoseTotalDoesNotAreRefused) {
  SurveyState state = ordinaryState();
  state.room.ceilingFactor = 2.38e34f;  // ceiling loss about 2e38
  // Proves the ceiling loss fits by itself, so the refusal below comes from adding the slab loss:
  // 2e38 + 2e38 passes 3.4e38.
  ASSERT_EQ(checkRoomFigures(state.project, state.room), Refusal::Accept);
  // slab 70 x 1.3e35 x 22, about 2e38: fits alone, the total does not
  EXPECT_EQ(checkRoomAnswer(state, 12, "1.3E35"), Refusal::Overflow);
  // A slab loss of about 2e33 hardly moves the total, so it still fits.
  EXPECT_EQ(checkRoomAnswer(state, 12, "1.3E30"), Refusal::Accept);
}

}  // namespace
}  // namespace roomheat
