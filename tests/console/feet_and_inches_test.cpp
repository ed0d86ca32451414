// Lengths in feet and inches: only the exact forms, everything else is left
// to the number reader.

#include "console/feet_and_inches.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/answer_conversion.h"
#include "support/case_names.h"

namespace roomheat {
namespace {

struct FeetCase {
  const char* text;
  std::optional<double> feet;
};

class FeetAndInches : public ::testing::TestWithParam<FeetCase> {};

TEST_P(FeetAndInches, ReadsOnlyTheExactForms) {
  EXPECT_EQ(feetAndInchesValue(GetParam().text), GetParam().feet);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FeetAndInches,
    ::testing::Values(
        // the forms
        FeetCase{"8'6\"", 8.5}, FeetCase{"8' 6\"", 8.5}, FeetCase{"8'6", 8.5},
        FeetCase{"8'", 8.0}, FeetCase{"6\"", 0.5}, FeetCase{"  8'6\"  ", 8.5},
        FeetCase{"8' 6", 8.5}, FeetCase{"8.5'", 8.5}, FeetCase{"7'4.5\"", 7.375},
        FeetCase{"30\"", 2.5}, FeetCase{"0'11\"", 11.0 / 12.0}, FeetCase{"12'0\"", 12.0},
        FeetCase{".5'", 0.5}, FeetCase{"8.'", 8.0},
        // not the forms: a plain number, signs, fractions, units, blanks
        // inside a figure, 12 inches or more after feet, marks alone
        FeetCase{"8", std::nullopt}, FeetCase{"8.5", std::nullopt}, FeetCase{"", std::nullopt},
        FeetCase{"-8'6\"", std::nullopt}, FeetCase{"8'-6\"", std::nullopt},
        FeetCase{"8'6 1/2\"", std::nullopt}, FeetCase{"8 ft 6 in", std::nullopt},
        FeetCase{"8 '6\"", std::nullopt}, FeetCase{"8'6 \"", std::nullopt},
        FeetCase{"8'12\"", std::nullopt}, FeetCase{"8'14\"", std::nullopt},
        FeetCase{"'6\"", std::nullopt}, FeetCase{"8'\"", std::nullopt}, FeetCase{"\"", std::nullopt},
        FeetCase{"'", std::nullopt}, FeetCase{"8''", std::nullopt}, FeetCase{"8'6\"\"", std::nullopt},
        FeetCase{"1E1'", std::nullopt}, FeetCase{"&H8'", std::nullopt}, FeetCase{"8.5.1'", std::nullopt},
        FeetCase{"8\"6'", std::nullopt}, FeetCase{".'", std::nullopt}),
    [](const auto& info) { return testing::caseName(info.index, info.param.text); });

// An opening's size is a single read with the feet forms; a plain number
// and the refusals stay as they are.
struct FeetConversionCase {
  const char* line;
  Refusal refusal;
  float value;
};

class FeetConversion : public ::testing::TestWithParam<FeetConversionCase> {};

TEST_P(FeetConversion, TakesFeetAndInchesBesideNumbers) {
  const Conversion<float> converted = convertFeet(GetParam().line);
  EXPECT_EQ(converted.refusal, GetParam().refusal);
  if (GetParam().refusal == Refusal::Accept) {
    EXPECT_EQ(converted.value, GetParam().value);
  }
  // The plain single conversion refuses the feet forms as before.
  if (GetParam().refusal == Refusal::Accept && feetAndInchesValue(GetParam().line)) {
    EXPECT_EQ(convertSingle(GetParam().line).refusal, Refusal::RedoFromStart);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FeetConversion,
    ::testing::Values(FeetConversionCase{"6'8\"", Refusal::Accept, 80.0f / 12.0f},
                      FeetConversionCase{"36\"", Refusal::Accept, 3.0f},
                      FeetConversionCase{"5", Refusal::Accept, 5.0f},
                      FeetConversionCase{"4x3", Refusal::RedoFromStart, 0.0f},
                      FeetConversionCase{"5'6 1/2\"", Refusal::RedoFromStart, 0.0f},
                      FeetConversionCase{"1E39", Refusal::Overflow, 0.0f},
                      FeetConversionCase{"99999999999999999999999999999999999999999'",
                                         Refusal::Overflow, 0.0f}),
    [](const auto& info) { return testing::caseName(info.index, info.param.line); });

}  // namespace
}  // namespace roomheat
