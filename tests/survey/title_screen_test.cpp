// The title screen and the three house questions, one per freshly drawn screen.

#include "survey_fixture.h"

namespace roomheat {
namespace {

// The whole title screen from row 1, each row without its trailing blanks,
// with the house question asked on its row.
std::vector<std::string> titleScreenAsking(int questionRow, const std::string& question) {
  std::vector<std::string> rows = {
      "",
      "",
      "                  roomheat - room heat loss survey",
      "               and hot-water baseboard sizing for each room",
      "",
      "",
      "       ================================================================",
      "       A Procedure for Estimating the Room Heat Required in a Residence",
      "       ================================================================",
      "",
      "",
      "",
      "",
      "",
      "     As the Program asks questions, you may press the Alt and Period keys",
      "    at the same time.  A window will pop up to describe related information.",
      "",
      "       You may QUIT by pressing Ctrl and Scroll Lock together.",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
  };
  rows.at(static_cast<std::size_t>(questionRow - 1)) = question;
  return rows;
}

struct HouseStep {
  const char* name;
  std::vector<std::string_view> answered;  // the house answers typed before
  int questionRow;
  std::string question;  // the question's row, as the screen shows it
};

class TitleScreen : public SurveyFixture, public ::testing::WithParamInterface<HouseStep> {};

TEST_P(TitleScreen, TheWholeScreenWithOneQuestion) {
  const HouseStep& step = GetParam();
  type(step.answered);
  runToEndOfKeys();

  const std::vector<std::string> expected = titleScreenAsking(step.questionRow, step.question);
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string shown = row(r);
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, expected[static_cast<std::size_t>(r - 1)]) << "row " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(
    HouseQuestions, TitleScreen,
    ::testing::Values(
        HouseStep{"WaterTemperature",
                  {},
                  20,
                  "       WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q"},
        HouseStep{"BtuPerFoot",
                  {"180"},
                  22,
                  "              HOW MANY BTU PER LINEAR FOOT OF BASEBOARD? .2q"},
        HouseStep{"DesignTempDifference",
                  {"180", "600"},
                  24,
                  "       DESIGN TEMPERATURE DIFFERENCE BETWEEN INSIDE AND OUTSIDE HOUSE? .3q"}),
    [](const auto& info) { return std::string(info.param.name); });

using HouseAnswers = SurveyFixture;

TEST_F(HouseAnswers, StoredAsWholeNumbersAndTheScreenBlankAfterwards) {
  // A refused answer is asked again; a fraction rounds half to even.
  type({"HOT", "180", "600.4", "70.5"});
  runToEndOfKeys();

  EXPECT_EQ(state.project.waterTemperature, 180);
  EXPECT_EQ(state.project.btuPerFoot, 600);
  EXPECT_EQ(state.project.designTempDifference, 70);
  EXPECT_EQ(row(1), RowText().at(7, "ROOM NAME? .4q").operator std::string());
  for (int r = 2; r <= kScreenRows; ++r) EXPECT_EQ(row(r), RowText().operator std::string()) << r;
}

}  // namespace
}  // namespace roomheat
