// Which accepted answers are probably typos, question by question.

#include "answers/answer_warnings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace roomheat {
namespace {

// The tag is the question's number, and nullopt means that the line must raise no warning.
struct TypoCase {
  int tag;
  const char* line;
  std::optional<std::string> warning;
};

class ProbableTypo : public ::testing::TestWithParam<TypoCase> {};

TEST_P(ProbableTypo, IsFoundWhereTheAnswerProbablyIsNotMeant) {
  std::vector<std::string> expected;
  if (GetParam().warning) expected.push_back(*GetParam().warning);
  EXPECT_EQ(probableTypos(GetParam().tag, GetParam().line, SurveyState{}), expected);
}

const std::string kNotANumber = "is not a number and counts as 0";
const std::string kEmptyName = "is an empty room name: is a line missing or one too many?";
const std::string kNumberName = "is a number as a room name: is a line missing or one too many?";
// The factor as the room table shows it: the air change factor with three
// places, the opening factor with two.
const std::string kAirChangeStays = "is not a number: the factor the openings set, 0.000, stays";
const std::string kOpeningStays = "is not a number: the factor the openings set, 0.00, stays";

INSTANTIATE_TEST_SUITE_P(
    Answers, ProbableTypo,
    ::testing::Values(
        // numeric room questions
        TypoCase{5, "eight", kNotANumber}, TypoCase{15, "none", kNotANumber},
        // feet and inches in a form of their own: the number before the text
        TypoCase{5, "8'6 1/2\"", "has text after its number and counts as 8"},
        TypoCase{5, "8'6\"", std::nullopt}, TypoCase{8, "22' 6\"", std::nullopt},
        TypoCase{8, "12 FT", "has text after its number and counts as 12"},
        TypoCase{20, ".09 R11", "has text after its number and counts as 0.09"},
        TypoCase{5, "8", std::nullopt}, TypoCase{5, "  8.5  ", std::nullopt},
        TypoCase{5, "1E1", std::nullopt}, TypoCase{5, "&H10", std::nullopt},
        TypoCase{5, "", std::nullopt}, TypoCase{5, "*", std::nullopt},
        // the room name
        TypoCase{4, "", kEmptyName}, TypoCase{4, "   ", kEmptyName}, TypoCase{4, "8", kNumberName},
        TypoCase{4, "12.5", kNumberName}, TypoCase{4, "BEDROOM 2", std::nullopt},
        TypoCase{4, "2ND BED", std::nullopt}, TypoCase{4, "*", std::nullopt},
        // the factors the openings set: a word keeps the factor, unlike a number
        TypoCase{14, "ANY", kAirChangeStays}, TypoCase{21, "keep", kOpeningStays},
        TypoCase{21, "0.3 U", "has text after its number and counts as 0.3"},
        TypoCase{14, "", std::nullopt}, TypoCase{21, "0.30", std::nullopt},
        // questions where any answer, or a word, is as good as a number
        TypoCase{22, "next", std::nullopt}, TypoCase{9, "YES", std::nullopt},
        TypoCase{1, "hot", std::nullopt}, TypoCase{0, "x", std::nullopt}),
    [](const auto& info) {
      return testing::caseName(info.index, std::to_string(info.param.tag) + info.param.line);
    });

}  // namespace
}  // namespace roomheat
