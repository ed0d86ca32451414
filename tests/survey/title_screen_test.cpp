// The title screen and the three house questions, one per freshly drawn screen.

#include "survey/questions.h"
#include "survey_fixture.h"

namespace roomheat {
namespace {

const std::string kRule(64, '=');

struct TitleText {
  int row;
  int column;
  std::string_view text;
};

const TitleText kTitleTexts[] = {
    {3, 19, kTitleAttributionLine1},
    {4, 16, kTitleAttributionLine2},
    {7, 8, kRule},
    {8, 8, "A Procedure for Estimating the Room Heat Required in a Residence"},
    {9, 8, kRule},
    {15, 6, "As the Program asks questions, you may press the Alt and Period keys"},
    {16, 5, "at the same time.  A window will pop up to describe related information."},
    {18, 8, "You may QUIT by pressing Ctrl and Scroll Lock together."},
};

struct HouseStep {
  std::vector<std::string_view> answered;  // the house answers typed before
  int questionRow;
  std::string question;  // the question's row, as the screen shows it
};

class TitleScreen : public SurveyFixture, public ::testing::WithParamInterface<HouseStep> {};

TEST_P(TitleScreen, EveryTextAtItsPlaceAndOneQuestion) {
  const HouseStep& step = GetParam();
  type(step.answered);
  runToEndOfKeys();

  for (const TitleText& text : kTitleTexts)
    EXPECT_EQ(row(text.row), RowText().at(text.column, text.text).operator std::string())
        << "row " << text.row;
  for (int r : {20, 22, 24}) {
    const std::string expected =
        r == step.questionRow ? step.question : RowText().operator std::string();
    EXPECT_EQ(row(r), expected) << "row " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(
    HouseQuestions, TitleScreen,
    ::testing::Values(
        HouseStep{{}, 20, RowText().at(8, kWaterTemperatureQuestion.text)},
        HouseStep{{"180"}, 22, RowText().at(15, kBtuPerFootQuestion.text)},
        HouseStep{{"180", "600"}, 24, RowText().at(8, kDesignTempDifferenceQuestion.text)}));

TEST(TitleAttribution, EachLineFitsItsRow) {
  EXPECT_LE(kTitleAttributionLine1.size(), 80u - 18u);
  EXPECT_LE(kTitleAttributionLine2.size(), 80u - 15u);
  EXPECT_NE(kTitleAttributionLine1.find("roomheat"), std::string_view::npos);
}

using HouseAnswers = SurveyFixture;

TEST_F(HouseAnswers, StoredAsWholeNumbersAndTheScreenBlankAfterwards) {
  // A refused answer is asked again; a fraction rounds half to even.
  type({"HOT", "180", "600.4", "2.5"});
  runToEndOfKeys();

  EXPECT_EQ(state.project.waterTemperature, 180);
  EXPECT_EQ(state.project.btuPerFoot, 600);
  EXPECT_EQ(state.project.designTempDifference, 2);
  EXPECT_EQ(row(1), RowText().at(7, "ROOM NAME? .4q").operator std::string());
  for (int r = 2; r <= kScreenRows; ++r) EXPECT_EQ(row(r), RowText().operator std::string()) << r;
}

}  // namespace
}  // namespace roomheat
