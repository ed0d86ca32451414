// Backing up through a room with "*": the step two below is written again
// and its successor asked, a figure that is no longer shown leaves blanks
// where it stood, and steps below 3 ask nothing but read a line.

#include "support/case_names.h"
#include "survey_fixture.h"

namespace roomheat {
namespace {

struct BackUp : SurveyFixture {
  std::string question(std::string_view text, int column = 7) { return RowText().at(column, text); }
};

TEST_F(BackUp, StarAtTheCorrectionQuestionAsksTheOpeningFactorAgain) {
  type(kExampleHouse);
  type(kKitchenRoom);
  type({"*"});
  runToEndOfKeys();

  EXPECT_EQ(state.step, 16.0f);
  EXPECT_EQ(row(1), question("EXPOSED OPENING FACTOR? .21q"));
  EXPECT_EQ(row(8), RowText()
                        .at(1, "# WALLS WITH OPENINGS")
                        .at(22, "      2.0")
                        .at(36, "S  WALL          ")
                        .at(54, "     1109")
                        .at(63, "     0.09")
                        .
                        operator std::string());
}

TEST_F(BackUp, RewrittenWallLineAndTotalsAfterCorrectingTheWallFactor) {
  type(kExampleHouse);
  type(kKitchenRoom);
  type({"*", "*", "0.2", "ANY"});  // back to step 15, a new wall factor, step 16 again
  runToEndOfKeys();

  EXPECT_EQ(state.step, 17.0f);
  // wall 70 x 0.2 x 22 x 8 = 2464; glass 70 x 0.36 x 39 = 982.8
  EXPECT_EQ(cells(8, 54, 71), "     2464     0.20");
  EXPECT_EQ(cells(9, 54, 71), "      983     0.56");
  EXPECT_EQ(row(11), RowText()
                         .at(1, "TOTAL BTUH LOSS @ 70 DES. TD   8548")
                         .at(39, "BASEBOARD FEET NEEDED @ 180  14.2")
                         .
                         operator std::string());
}

const std::vector<std::string_view> kUpToAirChange = {"KITCHEN", "8", "12", "10", "22", "",
                                                      "+",       "2", "3",  "5",  ""};

TEST_F(BackUp, StarAtTheAirChangeQuestionRunsTheOpeningsAgain) {
  type(kExampleHouse);
  type(kUpToAirChange);
  type({"*"});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 8.0f);
  EXPECT_EQ(row(1), RowText()
                        .at(1, "IS THIS THE MAIN ENTRY ROOM INTO THE HOUSE? <YES = +>? .9q")
                        .
                        operator std::string());
  // The line of step 7 was written again.
  EXPECT_EQ(cells(7, 1, 30), " EXPOSED WALL LENGTH      22.0");
}

// A factor typed at .14q survives a back-up through the openings: they set
// the rules' factor again, and then .14q offers the typed answer, which
// Enter keeps.
TEST_F(BackUp, ATypedFactorSurvivesABackUpThroughTheOpenings) {
  type(kExampleHouse);
  type(kUpToAirChange);
  type({"0.03"});
  type({"*", "*"});  // at .15q back to .14q, there back into the openings
  type({kKitchenRoom.begin() + 5, kKitchenRoom.begin() + 14});  // the openings again, Enter at .14q
  runToEndOfKeys();
  EXPECT_EQ(state.step, 10.0f);
  EXPECT_EQ(state.room.airChangeFactor, 0.03f);
  EXPECT_TRUE(state.room.airChangeFactorTyped);
  EXPECT_EQ(cells(3, 36, 71), "L  INFILTRATION        2016    0.030");
}

// Cleared at .14q, the offered factor gives way to the one the openings set.
TEST_F(BackUp, AClearedOfferAtTheAirChangeFactorKeepsTheRulesFactor) {
  type(kExampleHouse);
  type(kUpToAirChange);
  type({"0.03"});
  type({"*", "*"});
  type({kKitchenRoom.begin() + 5, kKitchenRoom.begin() + 13});  // the openings again
  type({kClearedLine});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 10.0f);
  EXPECT_EQ(state.room.airChangeFactor, 0.018f);
  EXPECT_FALSE(state.room.airChangeFactorTyped);
  EXPECT_EQ(cells(3, 36, 71), "L  INFILTRATION        1210    0.018");
}

// Backed into from .15q, .14q offers the typed factor; cleared there, the
// empty answer gives the factor the openings set, as the empty line the
// standing answers then hold gives it when the file is read again.
TEST_F(BackUp, ATypedFactorClearedAtItsQuestionGivesWayToTheOpeningsFactor) {
  type(kExampleHouse);
  type(kUpToAirChange);
  type({"0.05", "*", kClearedLine});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 10.0f);
  EXPECT_EQ(state.room.airChangeFactor, 0.018f);
  EXPECT_FALSE(state.room.airChangeFactorTyped);
  EXPECT_EQ(cells(3, 36, 71), "L  INFILTRATION        1210    0.018");
}

TEST_F(BackUp, ATypedAirChangeFactorCountsAndShows) {
  type(kExampleHouse);
  type(kUpToAirChange);
  type({"0.03"});
  runToEndOfKeys();
  EXPECT_EQ(state.room.airChangeFactor, 0.03f);
  EXPECT_TRUE(state.room.airChangeFactorTyped);
  // 70 x 0.03 x 8 x 12 x 10 = 2016
  EXPECT_EQ(cells(3, 36, 71), "L  INFILTRATION        2016    0.030");
}

TEST_F(BackUp, OpeningsAnsweredAnewReplaceTheEarlierOnes) {
  type(kExampleHouse);
  type(kUpToAirChange);
  // 3 walls, not weather-stripped, one 8 x 9 opening
  type({"*", "", kClearedLine, "3", "8", "9", ""});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 9.0f);
  EXPECT_EQ(state.room.airChangeFactor, 0.054f);
  EXPECT_EQ(state.room.openingFactor, 1.13f);
  EXPECT_EQ(state.room.glassArea, 72.0f);
  EXPECT_EQ(cells(8, 22, 30), "      3.0");
  EXPECT_EQ(cells(9, 22, 30), "     72.0");
  EXPECT_EQ(row(1), question("AIR CHANGE FACTOR? .14q"));
}

struct BelowThreeCase {
  std::vector<std::string_view> afterHouse;
  StepNumber step;
};

class BelowStepThree : public SurveyFixture,
                       public ::testing::WithParamInterface<BelowThreeCase> {};

TEST_P(BelowStepThree, NoQuestionNoTableLineButALineIsRead) {
  type(kExampleHouse);
  type(GetParam().afterHouse);
  runToEndOfKeys();
  EXPECT_EQ(state.step, GetParam().step);
  for (int r = 1; r <= kScreenRows; ++r) EXPECT_EQ(row(r), RowText().operator std::string()) << r;
  // The house settings are not touched by these steps.
  EXPECT_EQ(state.project.waterTemperature, 180);
  EXPECT_EQ(state.project.btuPerFoot, 600);
  EXPECT_EQ(state.project.designTempDifference, 70);
}

INSTANTIATE_TEST_SUITE_P(Steps, BelowStepThree,
                         ::testing::Values(BelowThreeCase{{"*"}, 2}, BelowThreeCase{{"*", "*"}, 1},
                                           BelowThreeCase{{"*", "*", "*", "*"}, -1},
                                           BelowThreeCase{{"*", "*", "*", "ANY"}, 1}),
                         [](const auto& info) {
                           const int step = static_cast<int>(info.param.step);
                           return testing::caseName(info.index, "ToStep" + std::to_string(step));
                         });

TEST_F(BackUp, BackFromBelowThreeTheNameQuestionReappears) {
  type(kExampleHouse);
  type({"*", "*", "*", "*", "", "", "", ""});  // down to -1, then up to 3
  runToEndOfKeys();
  EXPECT_EQ(state.step, 3.0f);
  EXPECT_EQ(row(1), question("ROOM NAME? .4q"));
  EXPECT_EQ(state.project.designTempDifference, 70);
}

TEST_F(BackUp, StarAtTheNameQuestionIsStoredAsTheName) {
  type(kExampleHouse);
  type({"*"});
  runToEndOfKeys();
  EXPECT_EQ(std::string(state.room.name.begin(), state.room.name.end()), "*         ");
}

TEST_F(BackUp, NameAskedAgainAfterBackingBelowThree) {
  type(kExampleHouse);
  type({"*", "", "DEN"});
  runToEndOfKeys();
  EXPECT_EQ(cells(3, 1, 35), "    ROOM NAME            DEN       ");
  EXPECT_EQ(row(1), question("HEIGHT? .5q"));
}

// A figure that drops to 0 or below after a back-up is not shown, and the
// cells where the old one stood are blank.
TEST_F(BackUp, MeasurementDroppingToZeroBlanksItsValue) {
  type(kExampleHouse);
  type({"KITCHEN", "8", "*", "0"});  // height 8, back up from 5 to 4, height 0
  runToEndOfKeys();
  EXPECT_EQ(state.room.height, 0.0f);
  EXPECT_EQ(state.step, 5.0f);
  EXPECT_EQ(row(4), RowText().at(1, "       HEIGHT        ").operator std::string());
}

TEST_F(BackUp, EnterOnTheWayForwardKeepsTheAnswerTheQuestionHad) {
  type(kExampleHouse);
  // length 12, "*" at the width asks the length again, Enter there
  type({"KITCHEN", "8", "12", "*", ""});
  runToEndOfKeys();
  EXPECT_EQ(state.room.length, 12.0f);
  EXPECT_EQ(cells(5, 1, 30), "       LENGTH             12.0");
  EXPECT_EQ(row(1), question("WIDTH? .7q"));
}

TEST_F(BackUp, TheClearLineKeyOnTheWayForwardStoresZeroAndBlanksTheValue) {
  type(kExampleHouse);
  type({"KITCHEN", "8", "12", "*", kClearedLine});
  runToEndOfKeys();
  EXPECT_EQ(state.room.length, 0.0f);
  EXPECT_EQ(row(5), RowText().at(1, "       LENGTH        ").operator std::string());
}

TEST_F(BackUp, OpeningsAnsweredAgainWithNoneBlankTheCountAndGlassArea) {
  type(kExampleHouse);
  type(kUpToAirChange);
  // the openings again: no walls, no openings
  type({"*", "", kClearedLine, "0", kClearedLine});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 9.0f);
  EXPECT_EQ(row(8), RowText().at(1, "# WALLS WITH OPENINGS").operator std::string());
  EXPECT_EQ(row(9), RowText().at(1, "  EXPOSED GLASS AREA ").operator std::string());
}

TEST_F(BackUp, LossDroppingToZeroPutsTheFactorInItsPlaceAndBlanksTheOldFactor) {
  type(kExampleHouse);
  type({"KITCHEN", "8", "12", "10", "22", "", "+", "2", "", "ANY", "0.1", "*", "0"});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 11.0f);
  EXPECT_EQ(state.losses.ceiling, 0.0f);
  EXPECT_EQ(
      row(4).substr(35),
      RowText().at(36, "O  CEILING       ").at(54, "     0.00").operator std::string().substr(35));
}

TEST_F(BackUp, WallFactorCorrectedToZeroLeavesNoOldFactor) {
  type(kExampleHouse);
  type(kKitchenRoom);
  type({"*", "*", "0", "ANY"});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 17.0f);
  EXPECT_EQ(
      row(8).substr(35),
      RowText().at(36, "S  WALL          ").at(54, "     0.00").operator std::string().substr(35));
}

TEST_F(BackUp, TotalDroppingBelowZeroBlanksTheOldTotalAndFeet) {
  type(kExampleHouse);
  type(kKitchenRoom);
  // A wall factor of -10: the wall loss -123200 outweighs everything else.
  type({"*", "*", "-10", "ANY"});
  runToEndOfKeys();
  EXPECT_LT(state.losses.total, 0.0f);
  EXPECT_EQ(
      row(8).substr(35),
      RowText().at(36, "S  WALL          ").at(54, "   -10.00").operator std::string().substr(35));
  EXPECT_EQ(row(11), RowText()
                         .at(1, "TOTAL BTUH LOSS @ 70 DES. TD ")
                         .at(39, "BASEBOARD FEET NEEDED @ 180 ")
                         .
                         operator std::string());
}

}  // namespace
}  // namespace roomheat

namespace roomheat {
namespace {

// "*" at any openings question leaves the openings for EXPOSED WALL LENGTH
// and keeps none of the answers given in that run: the room is as the
// openings found it (here the openings of kUpToAirChange: two walls, one
// weather-stripped 3 x 5 opening).
struct OpeningsBackUpCase {
  const char* name;
  std::vector<std::string_view> inOpenings;  // the answers before the "*"
};

class StarInTheOpenings : public SurveyFixture,
                          public ::testing::WithParamInterface<OpeningsBackUpCase> {};

TEST_P(StarInTheOpenings, BacksUpToTheWallLengthWithNoAnswerChanged) {
  type(kExampleHouse);
  type(kUpToAirChange);
  type({"*"});  // at .14q: the openings again
  type(GetParam().inOpenings);
  type({"*"});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 7.0f);
  // asked again, it offers its answer
  EXPECT_EQ(row(1), RowText().at(7, "EXPOSED WALL LENGTH? .8q22").operator std::string());
  EXPECT_EQ(row(2), RowText().operator std::string());
  EXPECT_FALSE(state.room.mainEntryAnswer[0] == '+');
  EXPECT_EQ(state.room.weatherstripAnswer[0], '+');
  EXPECT_EQ(state.room.wallsWithOpenings, 2);
  EXPECT_EQ(state.room.glassArea, 15.0f);
  EXPECT_EQ(state.room.airChangeFactor, 0.018f);
  EXPECT_EQ(state.room.openingFactor, 0.56f);
  EXPECT_EQ(state.room.exposedWallLength, 22.0f);
  // The lines of the earlier openings still stand for what the room holds.
  EXPECT_EQ(cells(8, 22, 30), "      2.0");
  EXPECT_EQ(cells(9, 22, 30), "     15.0");
}

INSTANTIATE_TEST_SUITE_P(
    Questions, StarInTheOpenings,
    ::testing::Values(OpeningsBackUpCase{"MainEntry", {}},
                      OpeningsBackUpCase{"WeatherStripped", {"+"}},
                      OpeningsBackUpCase{"WallsWithOpenings", {"+", ""}},
                      OpeningsBackUpCase{"OpeningHeight", {"", "", "3"}},
                      OpeningsBackUpCase{"OpeningWidth", {"", "", "3", "8"}},
                      OpeningsBackUpCase{"SecondOpeningHeight", {"", "", "3", "8", "9"}},
                      OpeningsBackUpCase{"SecondOpeningWidth", {"", "", "3", "8", "9", "4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackUp, StarInTheFirstOpeningsOfARoomAsksTheWallLengthAgain) {
  type(kExampleHouse);
  type({"KITCHEN", "8", "12", "10", "22", "+", "*", "30"});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 8.0f);
  EXPECT_EQ(state.room.exposedWallLength, 30.0f);
  EXPECT_EQ(cells(7, 1, 30), " EXPOSED WALL LENGTH      30.0");
  // The openings start again from their first question, which offers the
  // answer it was given before the back-up.
  EXPECT_EQ(row(1), RowText()
                        .at(1, "IS THIS THE MAIN ENTRY ROOM INTO THE HOUSE? <YES = +>? .9q+")
                        .
                        operator std::string());
}

// From the last question, one "*" after another reaches every question of
// the room, ROOM NAME included.
struct ReachCase {
  int stars;
  std::string_view tag;
};

class StarFromTheLastQuestion : public SurveyFixture,
                                public ::testing::WithParamInterface<ReachCase> {};

TEST_P(StarFromTheLastQuestion, ReachesEachQuestionInTurn) {
  type(kExampleHouse);
  type(kKitchenRoom);  // the last question (.22q) is next
  for (int i = 0; i < GetParam().stars; ++i) type({"*"});
  runToEndOfKeys();
  EXPECT_NE(row(1).find(GetParam().tag), std::string::npos) << row(1);
  // The room's answers are untouched by the way back.
  EXPECT_EQ(state.room.glassArea, 39.0f);
  EXPECT_EQ(state.room.openingFactor, 0.56f);
}

INSTANTIATE_TEST_SUITE_P(
    Stars, StarFromTheLastQuestion,
    ::testing::Values(ReachCase{1, ".21q"}, ReachCase{7, ".15q"}, ReachCase{8, ".14q"},
                      ReachCase{9, ".9q"}, ReachCase{10, ".8q"}, ReachCase{11, ".7q"},
                      ReachCase{12, ".6q"}, ReachCase{13, ".5q"}, ReachCase{14, ".4q"}),
    [](const auto& info) { return "Stars" + std::to_string(info.param.stars); });

}  // namespace
}  // namespace roomheat
