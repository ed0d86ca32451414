// Which accepted answers are probably typos, question by question.

#include "answers/answer_warnings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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
  EXPECT_EQ(probableTypo(GetParam().tag, GetParam().line), GetParam().warning);
}

const std::string kNotANumber = "is not a number and counts as 0";
// Both name warnings ask about a shifted line, because one missing or extra line moves every later
// answer to the wrong question and can put a number where the name belongs.
const std::string kEmptyName = "is an empty room name: is a line missing or one too many?";
const std::string kNumberName = "is a number as a room name: is a line missing or one too many?";

// A number followed by other text is reported with the value it counts as, so 8'6" gives 8. 1E2
// and &H10 are whole numbers in notations the input takes, and an empty line passes at a numeric
// question though not at the room name. "2ND BED" only begins with a digit, so it is still a name.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProbableTypo,
    ::testing::Values(
        // numeric room questions
        TypoCase{5, "eight", kNotANumber}, TypoCase{15, "none", kNotANumber},
        TypoCase{5, "8'6\"", "has text after its number and counts as 8"},
        TypoCase{8, "12 FT", "has text after its number and counts as 12"},
        TypoCase{20, ".09 R11", "has text after its number and counts as 0.09"},
        TypoCase{5, "8", std::nullopt}, TypoCase{5, "  8.5  ", std::nullopt},
        TypoCase{5, "1E2", std::nullopt}, TypoCase{5, "&H10", std::nullopt},
        TypoCase{5, "", std::nullopt}, TypoCase{5, "*", std::nullopt},
        // the room name
        TypoCase{4, "", kEmptyName}, TypoCase{4, "   ", kEmptyName}, TypoCase{4, "8", kNumberName},
        TypoCase{4, "12.5", kNumberName}, TypoCase{4, "BEDROOM 2", std::nullopt},
        TypoCase{4, "2ND BED", std::nullopt}, TypoCase{4, "*", std::nullopt},
        // questions where any answer, or a word, is as good as a number
        TypoCase{14, "ANY", std::nullopt}, TypoCase{21, "keep", std::nullopt},
        TypoCase{22, "next", std::nullopt}, TypoCase{9, "YES", std::nullopt},
        TypoCase{1, "hot", std::nullopt}, TypoCase{0, "x", std::nullopt}),
    [](const auto& info) {
      // GoogleTest wants distinct names of letters, digits and underscores, which lines such as ""
      // or "12 FT" cannot give by themselves, so the index and tag go in too.
      return testing::caseName(info.index, std::to_string(info.param.tag) + info.param.line);
    });

}  // namespace
}  // namespace roomheat
