#pragma once
// A printed number starts as its decimal digits: the significant digits of the
// value as stored, at most 16 of them, and a power of ten.

#include <cstdint>
#include <string>

namespace roomheat {

struct DecimalDigits {
  // False for zero, also for a negative zero.
  bool negative = false;
  // 1 to 16 characters '0'..'9', no leading and no trailing zero; the value
  // zero is the single digit "0".
  std::string digits = "0";
  // The value is the digits, read as a whole number, times 10 to this power.
  int exponent = 0;

  bool isZero() const { return digits == "0"; }
  // Digits before the point: 3 for 125, 0 for 0.5, -1 for 0.0125, 0 for zero.
  int digitsBeforePoint() const {
    return isZero() ? 0 : static_cast<int>(digits.size()) + exponent;
  }

  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// Exact digits of a 16-bit integer.
DecimalDigits toDecimalDigits(std::int16_t value);
// A single is widened exactly to double first.
DecimalDigits toDecimalDigits(float value);
// The value cut to 16 significant digits after adding 922 x 2^-64 to its
// mantissa in [0.1, 1): in effect rounding to 16 digits, an exact half going
// down. Computed exactly. A value that is not finite has no digits: raises
// run-time error 6 (Overflow) for the print statement.
DecimalDigits toDecimalDigits(double value);
// The same digits from big-integer arithmetic alone, for any finite double;
// toDecimalDigits takes a 128-bit short cut where that is exact. Kept for
// checking the two against each other.
DecimalDigits toDecimalDigitsByBigIntegers(double value);

// Rounds to n significant digits (n < 0 counts as 0), halves away from zero;
// only the first dropped digit decides. The negative flag is kept, also when
// the result is zero.
DecimalDigits roundToSignificant(const DecimalDigits& x, int n);

}  // namespace roomheat
