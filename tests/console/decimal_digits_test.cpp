#include "console/decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console/number_text.h"
#include "console/stop_signal.h"

namespace roomheat {
namespace {

DecimalDigits digitsOf(bool negative, std::string digits, int exponent) {
  return DecimalDigits{negative, std::move(digits), exponent};
}

struct IntegerCase {
  std::int16_t value;
  DecimalDigits expected;
};

TEST(ToDecimalDigits, IntegersAreExactWithTrailingZerosInTheExponent) {
  const IntegerCase cases[] = {
      {0, digitsOf(false, "0", 0)},         {70, digitsOf(false, "7", 1)},
      {180, digitsOf(false, "18", 1)},      {-3, digitsOf(true, "3", 0)},
      {12000, digitsOf(false, "12", 3)},    {32767, digitsOf(false, "32767", 0)},
      {-32768, digitsOf(true, "32768", 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(toDecimalDigits(c.value), c.expected) << c.value;
}

struct DoubleCase {
  double value;
  DecimalDigits expected;
};

TEST(ToDecimalDigits, DoublesRoundToSixteenDigitsWithHalvesGoingDown) {
  const DoubleCase cases[] = {
      {0.3, digitsOf(false, "3", -1)},
      {2.0 / 3.0, digitsOf(false, "6666666666666666", -16)},
      {12.5, digitsOf(false, "125", -1)},
      {1200.0, digitsOf(false, "12", 2)},
      {0.0125, digitsOf(false, "125", -4)},
      {-0.5, digitsOf(true, "5", -1)},
      {1e100, digitsOf(false, "1", 100)},
      // Exactly halfway at the 17th digit: goes down, not to even.
      {1000000000000001.5, digitsOf(false, "1000000000000001", 0)},
      {1000000000000000.5, digitsOf(false, "1", 15)},
      // Just past halfway goes up.
      {1000000000000001.625, digitsOf(false, "1000000000000002", 0)},
      // Just below a power of ten, by more than half a unit: sixteen nines.
      {1e23, digitsOf(false, "9999999999999999", 7)},
      {std::nextafter(1.0, 0.0), digitsOf(false, "9999999999999999", -16)},
      // Within half a unit below a power of ten: the sum reaches 1 and the
      // value is that power of ten, not a seventeenth digit.
      {1e24, digitsOf(false, "1", 24)},
      {1e-7, digitsOf(false, "1", -7)},
      {-1e-6, digitsOf(true, "1", -6)},
      {std::numeric_limits<double>::denorm_min(), digitsOf(false, "4940656458412465", -339)},
      {std::numeric_limits<double>::max(), digitsOf(false, "1797693134862316", 293)},
  };
  for (const auto& c : cases) EXPECT_EQ(toDecimalDigits(c.value), c.expected) << c.value;
}

TEST(ToDecimalDigits, ZeroOfEitherSignIsNotNegative) {
  EXPECT_EQ(toDecimalDigits(-0.0), digitsOf(false, "0", 0));
  EXPECT_EQ(toDecimalDigits(-0.0f), digitsOf(false, "0", 0));
}

TEST(ToDecimalDigits, SinglesAreWidenedExactly) {
  // 0.35f is 0.3499999940395355...; 123456789f is stored as 123456792.
  EXPECT_EQ(toDecimalDigits(0.35f), digitsOf(false, "3499999940395355", -16));
  EXPECT_EQ(toDecimalDigits(123456789.0f), digitsOf(false, "123456792", 0));
  EXPECT_EQ(toDecimalDigits(0.25f), digitsOf(false, "25", -2));
}

TEST(ToDecimalDigits, ValuesThatAreNotFiniteRaiseOverflow) {
  for (double v :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    try {
      toDecimalDigits(v);
      ADD_FAILURE() << v << " gave digits";
    } catch (const StopSignal& stop) {
      EXPECT_EQ(stop.code(), kOverflow);
      EXPECT_EQ(stop.operation(), Operation::PrintNumber);
    }
  }
}

// The 128-bit short cut must give exactly what the big integers give: over
// the range it takes (about 1e-7 to 1e16) and across its edges, at random bit
// patterns, at the doubles next to powers of ten and halves, and for singles.
TEST(ToDecimalDigits, ShortCutAgreesWithTheBigIntegers) {
  std::mt19937_64 generator(20261222u);
  std::vector<double> values;
  for (int power = -9; power <= 18; ++power) {
    const double p = std::pow(10.0, power);
    for (double v :
         {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p), p * 0.5, p * 1.5, p * 0.35}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  values.push_back(1000000000000001.5);
  values.push_back(1000000000000000.5);
  values.push_back(9999999999999999.0);
  values.push_back(std::nextafter(1e16, 0.0));
  std::uniform_real_distribution<double> exponent(-9.0, 18.0);
  std::uniform_int_distribution<std::uint32_t> singleBits;
  for (int i = 0; i < 30000; ++i) {
    values.push_back(std::pow(10.0, exponent(generator)));
    // Whole numbers and short decimals, as a survey's answers and losses are.
    values.push_back(static_cast<double>(
        static_cast<float>(std::round(std::pow(10.0, exponent(generator))) / 10.0)));
    const float single = std::bit_cast<float>(singleBits(generator));
    if (std::isfinite(single)) values.push_back(single);
  }
  int failures = 0;
  for (double v : values) {
    if (toDecimalDigits(v) != toDecimalDigitsByBigIntegers(v) && ++failures <= 10) {
      ADD_FAILURE() << "differs for " << std::hexfloat << v;
    }
  }
}

struct RoundCase {
  DecimalDigits x;
  int n;
  DecimalDigits expected;
};

TEST(RoundToSignificant, CarriesDropsTrailingZerosAndKeepsTheSign) {
  const RoundCase cases[] = {
      // Few enough digits: unchanged.
      {digitsOf(false, "125", -1), 3, digitsOf(false, "125", -1)},
      {digitsOf(false, "125", -1), 5, digitsOf(false, "125", -1)},
      // 9.996 to 3 digits is 10: the carry leaves the single digit 1.
      {digitsOf(false, "9996", -3), 3, digitsOf(false, "1", 1)},
      // Halves away from zero, on the magnitude.
      {digitsOf(false, "25", -1), 1, digitsOf(false, "3", 0)},
      {digitsOf(true, "25", -1), 1, digitsOf(true, "3", 0)},
      {digitsOf(false, "74935", -1), 4, digitsOf(false, "7494", 0)},
      // Only the first dropped digit decides.
      {digitsOf(false, "1249999", -6), 2, digitsOf(false, "12", -1)},
      // Trailing zeros after rounding are dropped: 1.2049 to 3 digits is 1.20.
      {digitsOf(false, "12049", -4), 3, digitsOf(false, "12", -1)},
      {digitsOf(false, "1996", 0), 3, digitsOf(false, "2", 3)},
      // n = 0: one unit of the next place up, or zero.
      {digitsOf(false, "5", -1), 0, digitsOf(false, "1", 0)},
      {digitsOf(false, "4", -2), 0, digitsOf(false, "0", 0)},
      {digitsOf(false, "96", -3), 0, digitsOf(false, "1", -1)},
      // A negative value rounding to zero stays negative.
      {digitsOf(true, "4", -2), 0, digitsOf(true, "0", 0)},
      {digitsOf(false, "0", 0), 0, digitsOf(false, "0", 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundToSignificant(c.x, c.n), c.expected)
        << c.x.digits << "e" << c.x.exponent << " to " << c.n;
  }
}

// Significant digits of a plain text: its mantissa without leading or trailing zeros.
int significantDigits(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c == 'E' || c == 'D') break;
    if (c >= '0' && c <= '9') digits += c;
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

float randomFiniteSingle(std::mt19937& generator) {
  std::uniform_int_distribution<std::uint32_t> bits;
  for (;;) {
    const float value = std::bit_cast<float>(bits(generator));
    if (std::isfinite(value)) return value;
  }
}

TEST(SingleDigitsProperty, DigitsReadBackAsTheSameSingleAndPlainTextKeepsSevenDigits) {
  std::mt19937 generator(20240611u);
  int failures = 0;
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    const float value = randomFiniteSingle(generator);
    const DecimalDigits x = toDecimalDigits(value);
    ASSERT_LE(x.digits.size(), 16u);
    const std::string written =
        (x.negative ? "-" : "") + x.digits + "e" + std::to_string(x.exponent);
    const float back = static_cast<float>(std::strtod(written.c_str(), nullptr));
    // Compares bit patterns so that a lost sign on zero would also show.
    if (std::bit_cast<std::uint32_t>(back) !=
        std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value)) {
      ADD_FAILURE() << "digits " << written << " do not give back " << value;
      ++failures;
    }
    const std::string plain = plainNumberText(value);
    if (significantDigits(plain) > 7) {
      ADD_FAILURE() << "'" << plain << "' for " << value;
      ++failures;
    }
    // The plain text is the value to 7 digits: within half a unit of the 7th.
    const double shown = std::strtod(plain.c_str(), nullptr);
    const double exact = value;
    if (std::fabs(shown - exact) > 5.0000001e-7 * std::fabs(exact)) {
      ADD_FAILURE() << "'" << plain << "' is too far from " << exact;
      ++failures;
    }
  }
}

}  // namespace
}  // namespace roomheat
