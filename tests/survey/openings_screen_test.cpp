// The openings list in the two-row prompt window, and the opening answers
// that are refused.

#include "support/case_names.h"
#include "survey_fixture.h"

namespace roomheat {
namespace {

const std::string kStopLine = RowText().at(1, "TO STOP ENTERING OPENINGS BELOW, TYPE <ENTER> KEY");

struct ListScreen {
  std::vector<std::string_view> openings;  // typed after the wall count
  std::string row1;
  std::string row2;
};

class OpeningsList : public SurveyFixture, public ::testing::WithParamInterface<ListScreen> {};

TEST_P(OpeningsList, PromptWindowRows) {
  type(kExampleHouse);
  type({"KITCHEN", "8", "12", "10", "22", "", "+", "2"});
  type(GetParam().openings);
  runToEndOfKeys();
  EXPECT_EQ(row(1), GetParam().row1);
  EXPECT_EQ(row(2), GetParam().row2);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OpeningsList,
    ::testing::Values(
        // The first height question under the stop line.
        ListScreen{{}, kStopLine, RowText().at(1, "HEIGHT OF OPENING # 1  .12q")},
        // The width asked on the row of its height.
        ListScreen{{"3"},
                   kStopLine,
                   RowText().at(1, "HEIGHT OF OPENING # 1  .12q3   WIDTH OF OPENING # 1  .13q")},
        // After an opening its row has scrolled away.
        ListScreen{{"3", "5"}, kStopLine, RowText().at(1, "HEIGHT OF OPENING # 2  .12q")},
        ListScreen{
            {"3", "5", "4", "6"}, kStopLine, RowText().at(1, "HEIGHT OF OPENING # 3  .12q")}),
    [](const auto& info) {
      const std::string typed = std::to_string(info.param.openings.size());
      return testing::caseName(info.index, "After" + typed + "Sizes");
    });

struct OpeningsCase {
  std::vector<std::string_view> answers;  // from the entry question on
  float glassArea;
  float airChangeFactor;
  float openingFactor;
};

// The answers for a test's name: "Enter_Plus_2_3_5_Enter".
std::string describe(const std::vector<std::string_view>& answers) {
  std::string text;
  for (std::string_view answer : answers) {
    if (!text.empty()) text += "_";
    text += answer.empty() ? "Enter" : answer == "+" ? "Plus" : std::string(answer);
  }
  return text;
}

class OpeningsQuestionnaire : public SurveyFixture,
                              public ::testing::WithParamInterface<OpeningsCase> {};

TEST_P(OpeningsQuestionnaire, SetsTheGlassAreaAndFactors) {
  state.room.airChangeFactor = 0.5f;  // an earlier room's value must not survive
  type(kExampleHouse);
  type({"KITCHEN", "8", "12", "10", "22"});
  type(GetParam().answers);
  runToEndOfKeys();
  EXPECT_EQ(state.step, 9.0f);
  EXPECT_EQ(state.room.glassArea, GetParam().glassArea);
  EXPECT_EQ(state.room.airChangeFactor, GetParam().airChangeFactor);
  EXPECT_EQ(state.room.openingFactor, GetParam().openingFactor);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OpeningsQuestionnaire,
    ::testing::Values(OpeningsCase{{"", "+", "2", "3", "5", "4", "6", ""}, 39, 0.018f, 0.56f},
                      OpeningsCase{{"+", "", "1", ""}, 0, 0.036f, 1.13f},
                      // ' +' and '+YES' mean yes, 'Y' means no
                      OpeningsCase{{" +", "+YES", "1", ""}, 0, 0.027f, 0.56f},
                      OpeningsCase{{"Y", "YES", "2", ""}, 0, 0.027f, 1.13f},
                      OpeningsCase{{"", "", "3", "8", "9", ""}, 72, 0.054f, 1.13f},
                      OpeningsCase{{"", "", "3", "7", "10", ""}, 70, 0.036f, 1.13f},
                      OpeningsCase{{"+", "+", "3", "10", "8", ""}, 80, 0.036f, 0.56f},
                      // a height with an empty width is dropped
                      OpeningsCase{{"", "+", "2", "3", "5", "4", ""}, 15, 0.018f, 0.56f},
                      OpeningsCase{{"", "+", "2", "-2", "-3", ""}, 6, 0.018f, 0.56f},
                      // a wall count that is not a number, or a fraction, asked again / rounded
                      OpeningsCase{{"", "", "TWO", "2.5", ""}, 0, 0.027f, 1.13f},
                      // counts outside 1 to 3: none gives 0, more than 3 counts as 3
                      OpeningsCase{{"", "", "0", ""}, 0, 0.0f, 1.13f},
                      OpeningsCase{{"", "", "5", "8", "9", ""}, 72, 0.054f, 1.13f},
                      // a main entry room with more than 3 walls keeps the entry factor
                      OpeningsCase{{"+", "", "4", "8", "9", ""}, 72, 0.036f, 1.13f},
                      OpeningsCase{{"+", "+", "4", "8", "9", ""}, 72, 0.027f, 0.56f}),
    [](const auto& info) { return testing::caseName(info.index, describe(info.param.answers)); });

using MainEntryRoom = SurveyFixture;

TEST_F(MainEntryRoom, FourWallsAndALargeOpeningShowTheEntryInfiltration) {
  type(kExampleHouse);
  type({"K", "8", "12", "10", "22", "+", "", "4", "8", "9", "", "ANY"});
  runToEndOfKeys();
  // 70 x 0.036 x 8 x 12 x 10 = 2419.2
  EXPECT_EQ(cells(3, 36, 71), "L  INFILTRATION        2419    0.036");
}

using OpeningRefusal = SurveyFixture;

TEST_F(OpeningRefusal, AnOpeningWhoseAreaOverflowsIsAskedAgain) {
  type(kExampleHouse);
  type({"KITCHEN", "8", "12", "10", "22", "", "+", "2", "1E20", "1E20", "2", ""});
  runToEndOfKeys();
  EXPECT_EQ(state.step, 9.0f);
  EXPECT_EQ(state.room.glassArea, 2e20f);
}

TEST_F(OpeningRefusal, RefusedWidthShowsRedoFromStartAndTakesNothing) {
  type(kExampleHouse);
  type({"KITCHEN", "8", "12", "10", "22", "", "+", "2", "3", "1E38"});
  runToEndOfKeys();
  // 70 x 0.47 x 3e38 does not fit: the width is asked again on row 2.
  EXPECT_EQ(row(1), RowText().at(1, "Redo from start").operator std::string());
  EXPECT_EQ(row(2), RowText().operator std::string());
  EXPECT_EQ(state.room.glassArea, 0.0f);
}

}  // namespace
}  // namespace roomheat
