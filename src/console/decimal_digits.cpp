#include "console/decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/stop_signal.h"

namespace roomheat {
namespace {

// Just the unsigned arithmetic the conversion needs, exact at any size: the
// smallest double times a power of ten runs to a few thousand bits.
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t v = 0) {
    while (v != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }

  BigUnsigned& multiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
    return *this;
  }

  BigUnsigned& multiplyByPowerOfTen(int n) {
    for (; n >= 9; n -= 9) multiplySmall(1000000000u);
    static constexpr std::uint32_t kSmallPowers[] = {1,      10,      100,      1000,     10000,
                                                     100000, 1000000, 10000000, 100000000};
    if (n > 0) multiplySmall(kSmallPowers[n]);
    return *this;
  }

  BigUnsigned& shiftLeft(int bits) {
    if (isZero() || bits == 0) return *this;
    const int wordShift = bits / 32;
    const int bitShift = bits % 32;
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(wordShift), 0u);
    if (bitShift != 0) {
      std::uint32_t carry = 0;
      for (std::size_t i = static_cast<std::size_t>(wordShift); i < limbs_.size(); ++i) {
        const std::uint32_t limb = limbs_[i];
        limbs_[i] = (limb << bitShift) | carry;
        carry = limb >> (32 - bitShift);
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    return *this;
  }

  BigUnsigned& shiftRightOne() {
    std::uint32_t carry = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint32_t limb = limbs_[i];
      limbs_[i] = (limb >> 1) | carry;
      carry = limb << 31;
    }
    trim();
    return *this;
  }

  BigUnsigned& add(const BigUnsigned& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0u);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t sum = static_cast<std::uint64_t>(limbs_[i]) +
                                (i < other.limbs_.size() ? other.limbs_[i] : 0u) + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
  }

  // Requires *this >= other.
  BigUnsigned& subtract(const BigUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) -
                                (i < other.limbs_.size() ? other.limbs_[i] : 0u) - borrow;
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    trim();
    return *this;
  }

  int bitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(limbs_.size() - 1) * 32 + std::bit_width(limbs_.back());
  }

  bool isZero() const { return limbs_.empty(); }

  friend int compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // least significant first
};

// floor(numerator / denominator) for a quotient known to fit in 63 bits.
std::uint64_t divideSmallQuotient(BigUnsigned numerator, BigUnsigned denominator) {
  const int shift = std::max(0, numerator.bitLength() - denominator.bitLength());
  denominator.shiftLeft(shift);
  std::uint64_t quotient = 0;
  for (int bit = shift; bit >= 0; --bit) {
    quotient <<= 1;
    if (compare(numerator, denominator) >= 0) {
      numerator.subtract(denominator);
      quotient |= 1;
    }
    denominator.shiftRightOne();
  }
  return quotient;
}

// A positive finite double as mantissa x 2^binaryExponent, exactly.
struct BinaryValue {
  std::uint64_t mantissa;
  int binaryExponent;
};

BinaryValue binaryValueOf(double magnitude) {
  // Read from the bits: the mantissa in [2^52, 2^53), subnormals normalised.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) return {mantissa | (std::uint64_t{1} << 52), biased - 1075};
  const int shift = 53 - std::bit_width(mantissa);
  return {mantissa << shift, -1074 - shift};
}

// value / 10^decimalExponent as the fraction numerator / denominator.
struct Fraction {
  BigUnsigned numerator;
  BigUnsigned denominator;
};

Fraction scaledByPowerOfTen(const BinaryValue& v, int decimalExponent) {
  Fraction f{BigUnsigned(v.mantissa), BigUnsigned(1)};
  if (v.binaryExponent >= 0)
    f.numerator.shiftLeft(v.binaryExponent);
  else
    f.denominator.shiftLeft(-v.binaryExponent);
  if (decimalExponent >= 0)
    f.denominator.multiplyByPowerOfTen(decimalExponent);
  else
    f.numerator.multiplyByPowerOfTen(-decimalExponent);
  return f;
}

// True when the value is at least 10^decimalExponent.
bool atLeastPowerOfTen(const BinaryValue& v, int decimalExponent) {
  const Fraction f = scaledByPowerOfTen(v, decimalExponent);
  return compare(f.numerator, f.denominator) >= 0;
}

DecimalDigits fromWholeNumber(bool negative, std::uint64_t magnitude, int exponent) {
  DecimalDigits result;
  if (magnitude == 0) return result;
  // Trailing zeros go into the exponent before the digits are written:
  // by eight, four, two, then one at a time.
  while (magnitude % 100000000 == 0) {
    magnitude /= 100000000;
    exponent += 8;
  }
  if (magnitude % 10000 == 0) {
    magnitude /= 10000;
    exponent += 4;
  }
  if (magnitude % 100 == 0) {
    magnitude /= 100;
    exponent += 2;
  }
  if (magnitude % 10 == 0) {
    magnitude /= 10;
    exponent += 1;
  }
  char text[20];
  const char* end = std::to_chars(text, text + sizeof text, magnitude).ptr;
  result.negative = negative;
  result.digits.assign(text, static_cast<std::size_t>(end - text));
  result.exponent = exponent;
  return result;
}

constexpr int kMaximumDigits = 16;
constexpr std::uint64_t kTenToTheFifteenth = 1000000000000000ull;
constexpr std::uint64_t kTenToTheSixteenth = 10000000000000000ull;
constexpr std::uint32_t kHalfUnitBelow = 922;  // x 2^-64: just under 5 x 10^-17

using Wide = unsigned __int128;

// The sixteen digits of a value whose exponent e is known, from the big
// integers: floor((m / 10^e + 922 / 2^64) x 10^16).
std::uint64_t sixteenDigitsExactly(const BinaryValue& m, int e) {
  Fraction s = scaledByPowerOfTen(m, e);
  BigUnsigned numerator = s.numerator;
  numerator.shiftLeft(64);
  BigUnsigned halfUnit = s.denominator;
  halfUnit.multiplySmall(kHalfUnitBelow);
  numerator.add(halfUnit).multiplyByPowerOfTen(kMaximumDigits);
  BigUnsigned denominator = s.denominator;
  denominator.shiftLeft(64);
  return divideSmallQuotient(numerator, denominator);
}

DecimalDigits fromSixteenDigits(bool negative, std::uint64_t sixteenDigits, int e) {
  // A double within half a unit below a power of ten (the double nearest
  // 1e-7 or 1e24, say) sums to 1 or more: sixteen digits round it to 10^e.
  if (sixteenDigits >= kTenToTheSixteenth) return fromWholeNumber(negative, 1, e);
  return fromWholeNumber(negative, sixteenDigits, e - kMaximumDigits);
}

DecimalDigits digitsByBigIntegers(double value) {
  const BinaryValue m = binaryValueOf(std::fabs(value));
  // e with 10^(e-1) <= m < 10^e: log10 gives a first guess, exact comparisons settle it.
  int e = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
  while (atLeastPowerOfTen(m, e)) ++e;
  while (!atLeastPowerOfTen(m, e - 1)) --e;
  return fromSixteenDigits(value < 0, sixteenDigitsExactly(m, e), e);
}

// The same sum in 128-bit arithmetic, for the values it holds exactly: with
// k = 16 - e, m x 10^k must fit (k at most 22) and be shifted by less than
// 128 bits. The whole part of m x 10^k x 2^b is q, the fraction r / 2^s; the
// 922 / 2^64 x 10^16 added (just under a half) carries one into q exactly
// when r / 2^s >= 1 - 922 x 10^16 / 2^64.
constexpr std::uint64_t kCarryThreshold = 9226744073709551616ull;  // 2^64 - 922 x 10^16

struct FastDigits {
  std::uint64_t whole;  // floor(m x 10^k x 2^b)
  bool carry;           // whether the added near-half reaches the next unit
};

std::optional<FastDigits> sixteenDigitsFast(const BinaryValue& m, int k) {
  if (k < 0 || k > 22) return std::nullopt;
  static constexpr auto kPowersOfTen = [] {
    std::array<Wide, 23> powers{};
    Wide p = 1;
    for (auto& power : powers) {
      power = p;
      p *= 10;
    }
    return powers;
  }();
  const Wide scaled =
      Wide{m.mantissa} * kPowersOfTen[static_cast<std::size_t>(k)];  // < 2^53 x 10^22 < 2^127
  if (m.binaryExponent >= 0) {
    if (m.binaryExponent >= 64 || (scaled >> (64 - m.binaryExponent)) != 0) return std::nullopt;
    return FastDigits{static_cast<std::uint64_t>(scaled << m.binaryExponent), false};
  }
  const int s = -m.binaryExponent;
  if (s >= 128) return std::nullopt;
  const Wide whole = scaled >> s;
  if ((whole >> 64) != 0) return std::nullopt;
  const Wide fraction = scaled & ((Wide{1} << s) - 1);
  const bool carry = s <= 64 ? (fraction << (64 - s)) >= kCarryThreshold
                             : fraction >= (Wide{kCarryThreshold} << (s - 64));
  return FastDigits{static_cast<std::uint64_t>(whole), carry};
}

}  // namespace

DecimalDigits toDecimalDigits(std::int16_t value) {
  const int wide = value;
  return fromWholeNumber(wide < 0, static_cast<std::uint64_t>(wide < 0 ? -wide : wide), 0);
}

DecimalDigits toDecimalDigits(float value) { return toDecimalDigits(static_cast<double>(value)); }

DecimalDigits toDecimalDigits(double value) {
  if (!std::isfinite(value)) raiseError(kOverflow, Operation::PrintNumber);
  if (value == 0.0) return DecimalDigits{};
  const BinaryValue m = binaryValueOf(std::fabs(value));
  // The value lies in [2^t, 2^(t+1)) with t the exponent of the mantissa's
  // top bit, so floor(log10) is floor(t log10 2) or one more; 78913 / 2^18
  // gives floor(t log10 2) exactly over the whole range of doubles.
  const int topBit = m.binaryExponent + 52;
  int e = ((topBit * 78913) >> 18) + 1;
  // The whole part lies in [10^15, 10^16) exactly when e is right; the guess
  // is at most one too low.
  for (int tries = 0; tries < 3; ++tries) {
    const std::optional<FastDigits> fast = sixteenDigitsFast(m, kMaximumDigits - e);
    if (!fast) break;
    if (fast->whole < kTenToTheFifteenth) {
      --e;
    } else if (fast->whole >= kTenToTheSixteenth) {
      ++e;
    } else {
      return fromSixteenDigits(value < 0, fast->whole + (fast->carry ? 1 : 0), e);
    }
  }
  return digitsByBigIntegers(value);
}

DecimalDigits toDecimalDigitsByBigIntegers(double value) {
  if (!std::isfinite(value)) raiseError(kOverflow, Operation::PrintNumber);
  if (value == 0.0) return DecimalDigits{};
  return digitsByBigIntegers(value);
}

DecimalDigits roundToSignificant(const DecimalDigits& x, int n) {
  n = std::max(n, 0);
  const auto kept = static_cast<std::size_t>(n);
  if (x.digits.size() <= kept) return x;

  DecimalDigits result;
  result.negative = x.negative;
  std::string digits = x.digits.substr(0, kept);
  int exponent = x.exponent + static_cast<int>(x.digits.size() - kept);
  if (x.digits[kept] >= '5') {
    // Add one to the kept digits as a whole number; a carry out of the first
    // digit leaves the single digit 1 once the trailing zeros are dropped.
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }
  const std::size_t lastNonZero = digits.find_last_not_of('0');
  if (lastNonZero == std::string::npos) return result;  // zero, sign kept
  exponent += static_cast<int>(digits.size() - 1 - lastNonZero);
  digits.erase(lastNonZero + 1);
  result.digits = std::move(digits);
  result.exponent = exponent;
  return result;
}

}  // namespace roomheat
