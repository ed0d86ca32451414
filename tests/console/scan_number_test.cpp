/*
 * Checks how text is scanned into a number: the value, the index where the scan stops, and the
 * flags for whole digits, type mismatch and overflow. One parameterized test runs over tables of
 * decimal, radix and suffix forms, while separate tests hold the conversion against strtod and
 * probe the overflow limit. The last tests cover the refusals for storing a number and the
 * fixed-length text fields, where one buffer is deliberately reused from step to step.
 */
#include "console/scan_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <random>
#include <string>

#include "console/answer_input.h"
#include "support/case_names.h"

namespace roomheat {
namespace {

// One text and what a scan of it must give. The flags default to those of a plain whole number, so
// {"12", 12, 2} can leave them out, but a mismatch row has to write both because they are
// positional.
struct ScanCase {
  std::string_view text;
  // Not compared when typeMismatch is set; those rows hold 0 as a filler.
  double value;
  // Index just past the last character taken, trailing blanks included: "  12  " ends at 6, "12ft"
  // at 2.
  std::size_t end;
  bool wholeDigitsOnly = true;
  bool typeMismatch = false;
};

class ScanNumberForms : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanNumberForms, ReadsValueFormAndEnd) {
  const ScanCase& c = GetParam();
  const ScannedNumber number = scanNumber(c.text);
  // Rows in these tables must not overflow, not even "0E99999", whose zero digits cancel the large
  // exponent.
  EXPECT_FALSE(number.overflowed);
  if (!c.typeMismatch) {
    EXPECT_EQ(number.value, c.value);
  }
  EXPECT_EQ(number.end, c.end);
  EXPECT_EQ(number.wholeDigitsOnly, c.wholeDigitsOnly);
  EXPECT_EQ(number.typeMismatch, c.typeMismatch);
}

// Blanks and a carriage return between digits are skipped, so "1 2" is 12. An exponent letter is
// taken even with no digits after it: "12E" ends at 3 and no longer counts as whole digits, though
// its value stays 12. A second point ends the number, so "1.2.3" gives 1.2.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ScanNumberForms,
    ::testing::Values(ScanCase{"12", 12, 2}, ScanCase{"  12  ", 12, 6}, ScanCase{"1 2", 12, 3},
                      ScanCase{"1.5 E 2", 150, 7, false}, ScanCase{"1.5e2", 150, 5, false},
                      ScanCase{"2D3", 2000, 3, false}, ScanCase{"12E", 12, 3, false},
                      ScanCase{"12E+", 12, 4, false}, ScanCase{"12ft", 12, 2},
                      ScanCase{"12,5", 12, 2}, ScanCase{"- 5", -5, 3}, ScanCase{"+7", 7, 2},
                      ScanCase{".5", 0.5, 2, false}, ScanCase{"1.2.3", 1.2, 3, false},
                      ScanCase{"..5", 0, 3, false}, ScanCase{"+", 0, 1}, ScanCase{"-", 0, 1},
                      ScanCase{".", 0, 1, false}, ScanCase{"E5", 0, 2, false},
                      ScanCase{"abc", 0, 0}, ScanCase{"", 0, 0}, ScanCase{"12\r3", 123, 4},
                      ScanCase{"1-2", 1, 1}, ScanCase{"0.0025", 0.0025, 6, false},
                      ScanCase{"1E-400", 0, 6, false}, ScanCase{"0E99999", 0, 7, false},
                      ScanCase{"1E-99999999999", 0, 14, false}),
    [](const auto& info) { return roomheat::testing::caseName(info.index, info.param.text); });

// Without a suffix, &H8000 and &HFFFF come out as signed 16-bit numbers: 65535 - 65536 = -1.
// &H10000 and above stay positive. Unlike in decimal text, a blank ends the digits: "&H1 0" is 1
// and ends at 3.
INSTANTIATE_TEST_SUITE_P(
    Radix, ScanNumberForms,
    ::testing::Values(ScanCase{"&H10", 16, 4}, ScanCase{"&hff", -1 + 256, 4},
                      ScanCase{"&HFFFF", -1, 6}, ScanCase{"&H8000", -32768, 6},
                      ScanCase{"&H7FFF", 32767, 6}, ScanCase{"&H10000", 65536, 7},
                      ScanCase{"&HFFFFFFFF", 4294967295.0, 10}, ScanCase{"&O17", 15, 4},
                      ScanCase{"&o17", 15, 4}, ScanCase{"&17", 15, 3}, ScanCase{"&O78", 7, 3},
                      ScanCase{"&H", 0, 2}, ScanCase{"&", 0, 1}, ScanCase{" &H-10", -16, 6},
                      ScanCase{"&H+10", 16, 5}, ScanCase{"&H1 0", 1, 3}, ScanCase{"&HG", 0, 2}),
    [](const auto& info) { return roomheat::testing::caseName(info.index, info.param.text); });

// "1E2%" is a mismatch although 100 would fit, because an integer suffix takes no point or
// exponent. With & the 16-bit wrap is off, so "&HFFFF&" is 65535. The suffix is consumed even on a
// mismatch: "32768%" ends at 6.
INSTANTIATE_TEST_SUITE_P(
    Suffix, ScanNumberForms,
    ::testing::Values(ScanCase{"5%", 5, 2}, ScanCase{"5 %", 5, 3}, ScanCase{"-32768%", -32768, 7},
                      ScanCase{"32767%", 32767, 6}, ScanCase{"32768%", 0, 6, true, true},
                      ScanCase{"5.5%", 0, 4, false, true}, ScanCase{"1E2%", 0, 4, false, true},
                      ScanCase{"40000&", 40000, 6}, ScanCase{"-2147483648&", -2147483648.0, 12},
                      ScanCase{"2147483648&", 0, 11, true, true},
                      ScanCase{"5.5&", 0, 4, false, true}, ScanCase{"2.5#", 2.5, 4, false},
                      ScanCase{"2.5!", 2.5, 4, false}, ScanCase{"&HFFFF&", 65535, 7},
                      ScanCase{"&HFFFF%", -1, 7}, ScanCase{"&H10000%", 0, 8, true, true},
                      ScanCase{"&HFFFFFFFF&", 0, 11, true, true}),
    [](const auto& info) { return roomheat::testing::caseName(info.index, info.param.text); });

TEST(ScanNumberSignificand, CutsAfterEighteenDigits) {
  // 9007199254740993 lies halfway between two doubles; with the 19th digit cut
  // it rounds to the even neighbour, whereas the full text would round up.
  EXPECT_EQ(scanNumber("9007199254740993.001").value, 9007199254740992.0);
  // Digits cut before the point still count for the magnitude.
  EXPECT_EQ(scanNumber("1234567890123456789012").value,
            std::strtod("123456789012345678e4", nullptr));
  // Twenty zeros follow the point. If leading zeros used up the eighteen digits, 1234 would be cut
  // and the value would be 0.
  EXPECT_EQ(scanNumber("0.000000000000000000001234").value, 1.234e-21);
}

// These texts have at most eighteen significant digits, so strtod sees nothing that the scan would
// cut. They reach down to denormals such as 4.9E-324 and up to just below the overflow limit.
TEST(ScanNumberSignificand, RoundsCorrectly) {
  const char* texts[] = {"0.1",
                         "2.2250738585072014E-308",
                         "4.9E-324",
                         "1E-320",
                         "123456789.123456789",
                         "3.4028235677973366E38",
                         "1.797693134862315E308"};
  for (const char* text : texts) {
    EXPECT_EQ(scanNumber(text).value, std::strtod(text, nullptr)) << text;
    EXPECT_FALSE(scanNumber(text).overflowed) << text;
  }
}

// Short decimals take one exact multiplication or division instead of the
// full conversion; the result must be the correctly rounded double all the
// same, on both sides of where that short cut stops (2^53, 10^+-22).
TEST(ScanNumberSignificand, ShortDecimalsMatchTheFullConversion) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 100000; ++i) {
    // Eighteen digits at most; a nineteenth would be cut by the scan but read by strtod.
    const int digits = 1 + static_cast<int>(random() % 18);
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    // The extra position lets the point also land after the last digit.
    const std::size_t point = random() % (text.size() + 1);
    text.insert(point, ".");
    // About half of the texts get an exponent from -30 to 30.
    if (random() % 2 == 0) text += "E" + std::to_string(static_cast<int>(random() % 61) - 30);
    EXPECT_EQ(scanNumber(text).value, std::strtod(text.c_str(), nullptr)) << text;
  }
  // Whole numbers up to 2^53 = 9007199254740992 are exact doubles, and 1E22 is the largest power
  // of ten that is one.
  const char* edges[] = {"9007199254740992",
                         "9007199254740993",
                         "9007199254740995",
                         "9007199254740993E-3",
                         "1E22",
                         "1E23",
                         "123456789E22",
                         "123456789E23",
                         "1E-22",
                         "1E-23",
                         "3E-22",
                         "3E-23",
                         "0.3",
                         "0.0000001",
                         "8.5"};
  for (const char* text : edges) {
    EXPECT_EQ(scanNumber(text).value, std::strtod(text, nullptr)) << text;
  }
}

// The limit is inclusive: 1.7976931348623157E308, the largest double itself, already overflows.
// The last exponent does not fit 32 bits and must not wrap to a small one.
TEST(ScanNumberOverflow, AtOrAboveLargestDouble) {
  const char* texts[] = {
      "1.7976931348623157E308", "1.7976931348623158E308", "2E308", "1E315", "-1E400",
      "1E99999999999"};
  for (const char* text : texts) EXPECT_TRUE(scanNumber(text).overflowed) << text;
  EXPECT_TRUE(scanNumber(std::string(309, '9')).overflowed);
  // One above &HFFFFFFFF, which the Radix table still accepts.
  EXPECT_TRUE(scanNumber("&H100000000").overflowed);
}

// Index 2 is the blank. The end counts from the start of the text, hence 5 and not 3.
TEST(ScanNumberStart, ReadsFromTheGivenIndex) {
  const ScannedNumber number = scanNumber("ab 42x", 2);
  EXPECT_EQ(number.value, 42);
  EXPECT_EQ(number.end, 5u);
}

struct StoreCase {
  std::string_view text;
  double value;
  Refusal refusal;
};

// 1E39 is too large for a single yet accepted here, while 1E400 is too large for a double and
// refused. The refused rows give 0 from both functions.
TEST(NumericValueOf, DefinedValuesAndRefusalsForStore) {
  const StoreCase cases[] = {
      {"12ft", 12, Refusal::Accept},        {"abc", 0, Refusal::Accept},
      {"1E39", 1e39, Refusal::Accept},      {"12,5", 12, Refusal::Accept},
      {"1E400", 0, Refusal::Overflow},      {"5.5%", 0, Refusal::TypeMismatch},
      {"40000%", 0, Refusal::TypeMismatch}, {"&HFFFF", -1, Refusal::Accept},
  };
  for (const StoreCase& c : cases) {
    EXPECT_EQ(numericValueOf(c.text), c.value) << c.text;
    const StoredNumber stored = scanNumberForStore(c.text);
    EXPECT_EQ(stored.refusal, c.refusal) << c.text;
    EXPECT_EQ(stored.value, c.value) << c.text;
  }
}

// Reusing the field shows leftovers: " x" stored over "abcd" must give " x  ", not " xcd". The
// four characters leave no room for a terminator, so the length goes with each call.
TEST(FixedText, AssignPadsOrCutsAndKeepsLeadingBlanks) {
  char field[4];
  assignFixedText(field, 4, "ab");
  EXPECT_EQ(fixedFieldText(field, 4), "ab  ");
  assignFixedText(field, 4, "abcdef");
  EXPECT_EQ(fixedFieldText(field, 4), "abcd");
  assignFixedText(field, 4, " x");
  EXPECT_EQ(fixedFieldText(field, 4), " x  ");
  assignFixedText(field, 4, "");
  EXPECT_EQ(fixedFieldText(field, 4), "    ");
}

// Storing "" in the one-character field leaves a blank, not an empty text. Blanks count in the
// comparison, so a padded field differs from the same text without its padding.
TEST(TextEquals, CaseBlanksAndLengthCount) {
  char field[1];
  assignFixedText(field, 1, "+");
  EXPECT_TRUE(textEquals(fixedFieldText(field, 1), "+"));
  assignFixedText(field, 1, "");
  EXPECT_FALSE(textEquals(fixedFieldText(field, 1), "+"));
  EXPECT_FALSE(textEquals("y", "Y"));
  EXPECT_FALSE(textEquals("ab", "ab "));
  EXPECT_TRUE(textEquals("", ""));
}

}  // namespace
}  // namespace roomheat
