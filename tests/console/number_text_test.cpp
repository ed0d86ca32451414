/*
 * Checks how numbers and texts become characters, without a screen. A value takes one of two
 * routes: the plain form, whose length follows from the value, or a pattern that is first read
 * into a numeric or text field and then filled to that field's width. Tables of cases drive most
 * tests, with expected texts passed through a helper that turns visible dots into blanks. Misuse
 * comes back as an error number beside an empty text, not as an exception. A last property test
 * feeds random doubles into random fields and checks only the width rule.
 */
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <variant>

#include "support/case_names.h"

namespace roomheat {
namespace {

// The tables write a blank as "·" so that leading and trailing blanks show.
std::string blanks(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The dot is two bytes in UTF-8, so the match covers two positions. At the last byte compare
    // sees a single byte and cannot match.
    if (text.compare(i, 2, "\xC2\xB7") == 0) {
      out += ' ';
      // Skips the dot's second byte, which would otherwise be copied into the result after the
      // blank.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

using Number = std::variant<std::int16_t, float, double>;

// Serves the failure messages only; the expected texts never come from it.
std::string describe(const Number& n) {
  return std::visit([](auto v) { return std::to_string(v); }, n);
}

struct PlainCase {
  Number value;
  const char* text;
};

class PlainNumberText : public ::testing::TestWithParam<PlainCase> {};

// The first position is a minus or a blank and the last is a blank, so 70 takes four characters
// and -3 takes three. No zero is written before the point.
TEST_P(PlainNumberText, HasSignPositionBodyAndTrailingBlank) {
  const PlainCase& c = GetParam();
  const std::string text = std::visit([](auto v) { return plainNumberText(v); }, c.value);
  EXPECT_EQ(text, blanks(c.text)) << describe(c.value);
}

// Fixed form is kept while the digits fit the type: 7 for a single, 16 for a double. Thus
// 1234567.0f stays fixed and 10000000.0f becomes 1E+07. Small values follow the same limit:
// 0.0000001f needs 7 places and stays fixed, while 0.00000015f needs 8 and turns to 1.5E-07. The
// exponent letter is E for singles and D for doubles.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PlainNumberText,
    ::testing::Values(PlainCase{std::int16_t{70}, "·70·"}, PlainCase{std::int16_t{180}, "·180·"},
                      PlainCase{std::int16_t{-3}, "-3·"}, PlainCase{std::int16_t{0}, "·0·"},
                      PlainCase{std::int16_t{-32768}, "-32768·"}, PlainCase{1.0, "·1·"},
                      PlainCase{12.0, "·12·"}, PlainCase{12.5f, "·12.5·"}, PlainCase{0.5f, "·.5·"},
                      PlainCase{-0.5f, "-.5·"}, PlainCase{1.0f / 3.0f, "·.3333333·"},
                      PlainCase{2.0f / 3.0f, "·.6666667·"}, PlainCase{1234.5678f, "·1234.568·"},
                      PlainCase{1234567.0f, "·1234567·"}, PlainCase{12345678.0f, "·1.234568E+07·"},
                      PlainCase{10000000.0f, "·1E+07·"}, PlainCase{0.0000001f, "·.0000001·"},
                      PlainCase{0.00000015f, "·1.5E-07·"}, PlainCase{0.01234567f, "·1.234567E-02·"},
                      PlainCase{2.0 / 3.0, "·.6666666666666666·"}, PlainCase{0.3, "·.3·"},
                      PlainCase{1e100, "·1D+100·"},
                      // Beyond the table: negative zero, rounding that grows a digit, the
                      // largest fixed forms and the first exponent forms.
                      PlainCase{-0.0f, "·0·"}, PlainCase{9999999.5f, "·1E+07·"},
                      PlainCase{1200000.0f, "·1200000·"}, PlainCase{-1e-10, "-.0000000001·"},
                      PlainCase{-1e-17, "-1D-17·"}, PlainCase{1e16, "·1D+16·"},
                      PlainCase{1e15, "·1000000000000000·"}, PlainCase{1e24, "·1D+24·"},
                      PlainCase{1e-7, "·.0000001·"}),
    [](const auto& info) { return roomheat::testing::caseName(info.index, info.param.text); });

struct FieldCase {
  Number value;
  const char* pattern;
  const char* text;
};

class FormatNumericField : public ::testing::TestWithParam<FieldCase> {};

// The error must be 0 even where the value is too wide: 1234.5f under "###.#" gives "%1234.5",
// which counts as a result and not as a failure.
TEST_P(FormatNumericField, LaysTheRoundedValueIntoTheField) {
  const FieldCase& c = GetParam();
  const FieldText field =
      std::visit([&](auto v) { return formatNumberUnderPattern(v, c.pattern); }, c.value);
  EXPECT_EQ(field.error, 0);
  EXPECT_EQ(field.text, blanks(c.text)) << describe(c.value) << " under " << c.pattern;
}

// Halves round away from zero, judged on the stored binary value: 0.25f is exact and gives 0.3,
// but 0.35f is stored slightly below 0.35 and also gives 0.3. A minus sign uses up a position
// before the point, so 123456 fits "######" while -123456 needs seven and gets the "%". Singles
// show their stored digits, which is why 123456789.0f reads 123456792.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FormatNumericField,
    ::testing::Values(
        FieldCase{8.0f, "#######.#", "······8.0"},
        FieldCase{std::int16_t{3}, "#######.#", "······3.0"},
        FieldCase{0.0f, "#######.#", "······0.0"}, FieldCase{0.5f, "#######.#", "······0.5"},
        FieldCase{-0.5f, "#######.#", "·····-0.5"}, FieldCase{0.05f, "#######.#", "······0.1"},
        FieldCase{0.04f, "#######.#", "······0.0"}, FieldCase{-0.04f, "#######.#", "·····-0.0"},
        FieldCase{0.25f, "#######.#", "······0.3"}, FieldCase{0.35f, "#######.#", "······0.3"},
        FieldCase{9.96f, "#######.#", "·····10.0"}, FieldCase{1234567.8f, "#######.#", "1234567.8"},
        FieldCase{12345678.0f, "#######.#", "%12345678.0"},
        FieldCase{12.25f, "######.##", "····12.25"}, FieldCase{1.13f, "######.##", "·····1.13"},
        FieldCase{0.0f, "######.##", "·····0.00"}, FieldCase{-1.5f, "######.##", "····-1.50"},
        FieldCase{0.0f, "#####.###", "····0.000"}, FieldCase{0.018f, "#####.###", "····0.018"},
        FieldCase{0.0125f, "#####.###", "····0.013"}, FieldCase{1234.56f, "#########", "·····1235"},
        FieldCase{0.4f, "#########", "········0"}, FieldCase{0.5f, "#########", "········1"},
        FieldCase{-3.0f, "#########", "·······-3"},
        FieldCase{123456789.0f, "#########", "123456792"},
        FieldCase{1000000000.0f, "#########", "%1000000000"},
        FieldCase{12345678901234.0f, "#########", "%·12345679E+06"},
        FieldCase{-10000000000000.0f, "#########", "%-99999998E+05"},
        FieldCase{123456.0f, "######", "123456"}, FieldCase{-123456.0f, "######", "%-123456"},
        FieldCase{1234567.0f, "######", "%1234567"}, FieldCase{7493.5f, "######", "··7494"},
        FieldCase{99999.95f, "######", "100000"}, FieldCase{2.5f, "######", "·····3"},
        FieldCase{-2.5f, "######", "····-3"}, FieldCase{12.34f, "###.#", "·12.3"},
        FieldCase{7493.5f / 600.0f, "###.#", "·12.5"}, FieldCase{1234.5f, "###.#", "%1234.5"},
        FieldCase{12345678.0f, "###.#", "%·12.3E+06"},
        FieldCase{-1132849.75f, "###.#", "%-11.3E+05"},
        FieldCase{12345678901.0f, "######.##", "%·12345.68E+06"}),
    [](const auto& info) {
      // gtest needs a distinct name for each case, and pattern plus text can repeat: 0.25f and
      // 0.35f share both. The index is passed along for that reason.
      return roomheat::testing::caseName(info.index,
                                         std::string(info.param.pattern) + "_" + info.param.text);
    });

// Missing positions are the digits before the point plus any minus, less the positions given. For
// -1234 under "#" that is 5 - 1 = 4, so the number is written out; for 123456 it is 6 - 1 = 5, so
// the exponent form takes over. That form sets aside one position for the sign, which leaves two
// digits under "###": 1e200 becomes 10E+199.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheSystemPatterns, FormatNumericField,
    ::testing::Values(
        // Wholly below the last place: a zero that keeps its sign.
        FieldCase{0.004f, "###.#", "··0.0"}, FieldCase{-0.004f, "###.#", "·-0.0"},
        // No blank left for the zero before the point.
        FieldCase{-0.5f, "#.#", "-.5"}, FieldCase{0.5f, "#.#", "0.5"},
        // The "%" forms at their borders: 4 positions missing, then 5.
        FieldCase{-1234.0f, "#", "%-1234"}, FieldCase{12345.0f, "#", "%12345"},
        FieldCase{123456.0f, "#", "%·1E+05"}, FieldCase{99999999.0f, "###", "%·10E+07"},
        FieldCase{std::int16_t{-32768}, "##", "%-32768"}, FieldCase{5.0f, "#.", "5."},
        FieldCase{0.0f, "#", "0"},
        // Doubles keep their 16 digits; a large power of ten takes three digits.
        FieldCase{0.1 + 0.2, "#.################", "0.3000000000000000"},
        FieldCase{1e200, "###", "%·10E+199"}),
    [](const auto& info) {
      return roomheat::testing::caseName(info.index,
                                         std::string(info.param.pattern) + "_" + info.param.text);
    });

TEST(FormatTextField, CutsOrPadsToTheFieldWidth) {
  // The 8 counts the blanks between the two backslashes. The backslashes are columns too, so the
  // field is ten wide, and TextField{0} still holds two characters.
  const TextField tenWide{8};
  EXPECT_EQ(formatTextField("LIVING ROOM1", tenWide), "LIVING ROO");
  EXPECT_EQ(formatTextField("DEN", tenWide), "DEN       ");
  EXPECT_EQ(formatTextField("KITCHEN123", tenWide), "KITCHEN123");
  EXPECT_EQ(formatTextField("", tenWide), "          ");
  EXPECT_EQ(formatTextField("AB", TextField{0}), "AB");
}

// Each doubled backslash in the literal is one character, so this pattern is ten characters long
// and cuts the twelve-character text to ten.
TEST(FormatTextUnderPattern, UsesTheBackslashField) {
  const FieldText field = formatTextUnderPattern("LIVING ROOM1", "\\        \\");
  EXPECT_EQ(field.error, 0);
  EXPECT_EQ(field.text, "LIVING ROO");
}

// An empty field means that the pattern is rejected; the reason for the rejection is not told
// apart.
struct PatternCase {
  const char* pattern;
  std::optional<PatternField> field;
};

// A numeric field holds the positions before the point, whether there is a point, and the places
// after it. The flag is needed because "#." and "#" both have no places but differ in width. The
// limit of 24 counts the point: 21 + 1 + 2 is accepted and 22 + 1 + 2 is not. At least one
// position must stand before the point, and a text field may hold nothing but blanks between its
// backslashes.
TEST(ReadPatternField, AcceptsOnlyAPatternThatIsOneField) {
  const PatternCase cases[] = {
      {"#######.#", NumericField{7, true, 1}},
      {"#########", NumericField{9, false, 0}},
      {"#####.###", NumericField{5, true, 3}},
      {"###.#", NumericField{3, true, 1}},
      {"#.", NumericField{1, true, 0}},
      {"\\        \\", TextField{8}},
      {"\\\\", TextField{0}},
      {"########################", NumericField{24, false, 0}},
      {"#####################.##", NumericField{21, true, 2}},
      // Empty, over 24 characters, no field, text around the field, two fields.
      {"", std::nullopt},
      {"#########################", std::nullopt},
      {"######################.##", std::nullopt},
      {"abc", std::nullopt},
      {".##", std::nullopt},
      {"$###.#", std::nullopt},
      {"###.# FT", std::nullopt},
      {"##.#.#", std::nullopt},
      {"\\  \\ \\ \\", std::nullopt},
      {"\\ x \\", std::nullopt},
      {"\\", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readPatternField(c.pattern), c.field) << '"' << c.pattern << '"';
}

// The text flag picks the function to call, so one pattern can be tried with both kinds of item.
struct MisuseCase {
  const char* pattern;
  bool text;
  ErrorNumber error;
};

// A pattern that is not a single field is an illegal function call for either kind of item. A type
// mismatch needs a readable field of the wrong kind.
TEST(FormatUnderPattern, MisuseGivesTheErrorAndNoText) {
  const MisuseCase cases[] = {
      {"", false, kIllegalFunctionCall},
      {"", true, kIllegalFunctionCall},
      {"BTUH", false, kIllegalFunctionCall},
      {"BTUH", true, kIllegalFunctionCall},
      {"#########################", false, kIllegalFunctionCall},
      {"#########################", true, kIllegalFunctionCall},
      {"###.#", true, kTypeMismatch},
      {"\\        \\", false, kTypeMismatch},
  };
  for (const auto& c : cases) {
    const FieldText field = c.text ? formatTextUnderPattern("DEN", c.pattern)
                                   : formatNumberUnderPattern(1.5f, c.pattern);
    EXPECT_EQ(field.error, c.error)
        << '"' << c.pattern << '"' << (c.text ? " with a text" : " with a number");
    EXPECT_EQ(field.text, "");
  }
}

TEST(FormatUnderPattern, NumbersThatAreNotFiniteAreOverflow) {
  EXPECT_EQ(formatNumberUnderPattern(std::numeric_limits<float>::infinity(), "###.#").error,
            kOverflow);
  EXPECT_EQ(formatNumberUnderPattern(std::numeric_limits<double>::quiet_NaN(), "###.#").error,
            kOverflow);
  // The field here is a text field, yet the result is overflow and not a type mismatch: a value
  // that is not finite takes precedence over the wrong kind of field.
  EXPECT_EQ(formatNumberUnderPattern(-std::numeric_limits<float>::infinity(), "\\ \\").error,
            kOverflow);
}

// Any finite double under any numeric field: the text is exactly the field's
// width, or starts with "%" and is wider.
TEST(FormatNumericFieldProperty, TextIsTheFieldWidthOrAWiderPercentForm) {
  // The fixed seed makes each run draw the same values, so a failure can be repeated.
  std::mt19937_64 generator(77u);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<int> positions(1, 12);
  std::uniform_int_distribution<int> places(-1, 8);  // -1: no point
  int failures = 0;
  // Stops after ten failures, so that a broken rule does not flood the log.
  for (int i = 0; i < 20000 && failures < 10; ++i) {
    // Random bits, rather than a random range, spread the values over all exponents and both
    // signs, including tiny and huge ones.
    const double value = std::bit_cast<double>(bits(generator));
    // Bit patterns for infinities and NaN are skipped, so somewhat fewer than 20000 values are
    // tested.
    if (!std::isfinite(value)) continue;
    const NumericField field{positions(generator), false, 0};
    const int d = places(generator);
    const NumericField withPlaces = d < 0 ? field : NumericField{field.p, true, d};
    const std::string text = formatNumericField(value, withPlaces);
    const auto width = static_cast<std::size_t>(withPlaces.width());
    // The check works both ways: a text of the exact width must not begin with "%", and a text of
    // another width must begin with it and be longer. A text that is too short fails.
    const bool sound =
        text.size() == width ? text.front() != '%' : (text.front() == '%' && text.size() > width);
    if (!sound) {
      ADD_FAILURE() << '"' << text << "\" for " << value << " in " << withPlaces.p << "." << d;
      ++failures;
    }
  }
}

}  // namespace
}  // namespace roomheat
