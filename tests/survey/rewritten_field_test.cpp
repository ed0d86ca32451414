// A figure rewritten after a back-up with a narrower text than before (a "%"
// figure corrected to one that fits): nothing of the wider text stays beyond
// it to join onto the new figure, on the screen and on the room's page; text
// of another field written over the wider one since stays.

#include "support/case_names.h"
#include "survey_fixture.h"

namespace roomheat {
namespace {

struct RewriteCase {
  std::string_view name;
  std::vector<std::string_view> room;  // the answers after the house's
  int row;
  std::string expected;  // the whole row
};

const std::vector<std::string_view> kCorrectedFactors = {
    "MID", "10", "100", "200", "300",  "",     "",   "2",  "4",  "5",  "4", "5", "4",
    "5",   "",   "",    ".5",  ".5",   "2",    ".3", "40", ".2", "",   "*", "*", "*",
    "*",   "*",  "*",   "*",   ".001", ".001", "2",  ".3", "40", ".2", ""};

const RewriteCase kCases[] = {
    {"TotalsAfterCeilingAndFloorCorrected", kCorrectedFactors, 11,
     RowText()
         .at(1, "TOTAL BTUH LOSS @ 70 DES. TD 477106")
         .at(39, "BASEBOARD FEET NEEDED @ 180 795.2")},
    {"CeilingLossAndFactorCorrected", kCorrectedFactors, 4,
     RowText()
         .at(1, "       HEIGHT             10.0")
         .at(36, "O  CEILING             1400     0.00")},
    {"HeightBackedUpFrom1E30",
     {"DEN", "1E30", "*", "1"},
     4,
     RowText().at(1, "       HEIGHT        ").at(22, "      1.0")},
    {"LengthBackedUpFromNineDigits",
     {"DEN", "8", "123456789", "*", "12"},
     5,
     RowText().at(1, "       LENGTH             12.0")},
    {"FactorBackedUpFromAWideOne",
     {"DEN", "8", "12", "10", "22", "", "", "2", "", "", "123456789", "*", ".1"},
     4,
     RowText()
         .at(1, "       HEIGHT              8.0")
         .at(36, "O  CEILING              840     0.10")},
};

struct RewrittenField : SurveyFixture, ::testing::WithParamInterface<RewriteCase> {};

TEST_P(RewrittenField, LeavesNothingOfTheWiderText) {
  type(kExampleHouse);
  type(GetParam().room);
  runToEndOfKeys();
  EXPECT_EQ(row(GetParam().row), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewrittenField, ::testing::ValuesIn(kCases), [](const auto& info) {
  return testing::caseName(info.index, info.param.name);
});

// The room's page is the screen as the room ends, taken when the survey
// tells of the finished room: the same rows.
TEST_F(SurveyFixture, ThePageOfACorrectedRoomShowsTheNarrowerFigures) {
  std::vector<ScreenGrid> pages;
  survey.onRoomFinished = [&](const FinishedRoom&) { pages.push_back(console.screen().cells()); };
  type(kExampleHouse);
  type(kCorrectedFactors);
  type({""});
  runToEndOfKeys();
  ASSERT_EQ(pages.size(), 1u);
  auto rowOf = [&](int r) {
    const auto& cells = pages.front()[r - 1];
    return std::string(cells.begin(), cells.end());
  };
  EXPECT_EQ(rowOf(11), kCases[0].expected);
  EXPECT_EQ(rowOf(4), kCases[1].expected);
}

// A loss too wide for its place pushes the factor on; both rewritten
// narrower, the factor stands in its own place and nothing follows it.
TEST_F(SurveyFixture, AFactorPushedOnByAWideLossComesBack) {
  type(kExampleHouse);
  // a ceiling loss of 70 x 1E9 x 96 does not fit its nine places
  type({"DEN", "8", "12", "8", "22", "", "", "2", "", "", "1E9"});
  type({"*", ".1"});
  runToEndOfKeys();
  EXPECT_EQ(cells(4, 54, 80), "      672     0.10         ");
}

// The totals' own overflow stays as it always was: a total too wide for its
// place runs on under the baseboard label, which is written after it.
TEST_F(SurveyFixture, AWideTotalRunsOnUnderTheBaseboardLabel) {
  type(kExampleHouse);
  type(
      {"DEN", "8", "12", "10", "22", "", "", "2", "", "", "1E5", ".1", ".1", ".1", "10", ".1", ""});
  runToEndOfKeys();
  const std::string totals = row(11);
  EXPECT_EQ(totals.substr(29, 1), "%") << totals;
  EXPECT_EQ(totals.substr(38, 23), "BASEBOARD FEET NEEDED @") << totals;
}

}  // namespace
}  // namespace roomheat
