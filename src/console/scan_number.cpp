/*
 * Reads a number from the front of a text, as octal or hexadecimal after '&' and as decimal
 * otherwise. One Cursor passes through the scanner and then the suffix check, and its last
 * position becomes the result's end. Decimal digits are gathered into a whole significand and a
 * power of ten, and converted only once, so no rounding builds up digit by digit. Trouble is
 * recorded as flags, not thrown; numericValueOf turns flagged numbers into 0, while
 * scanNumberForStore turns them into a Refusal.
 */
#include "console/scan_number.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/scan_number.h"

namespace roomheat {

namespace {

// Eighteen nines still fit in 64 bits, so the significand cannot overflow.
constexpr std::size_t kSignificantDigits = 18;
// A significand below 10^18 times 10^-346 is under 10^-328, which already rounds to zero as a
// double; lower powers give the same result.
constexpr int kLowestPower = -346;
// Even a significand of 1 is beyond the double range at this power, so higher powers add nothing.
constexpr int kHighestPower = 314;
// Exponent digits beyond this cannot change the outcome; stop growing there.
constexpr long kExponentCeiling = 100000;

bool isNumberBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Value of c as a digit of the given base, or -1.
int digitValue(char c, int base) {
  int v = -1;
  if (isDigit(c))
    v = c - '0';
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    v = c - 'a' + 10;
  // In base 8 the characters '8' and '9' fail this test and end the number, as letters do.
  return v < base ? v : -1;
}

class Cursor {
 public:
  Cursor(std::string_view text, std::size_t at) : text_(text), at_(at) {}
  bool atEnd() const { return at_ >= text_.size(); }
  // The end reads as a null character, which matches no digit, sign, point or suffix, so the
  // scanners need no end test of their own.
  char peek() const { return atEnd() ? '\0' : text_[at_]; }
  void advance() { ++at_; }
  // Takes the letter in either case; the argument must be the lowercase one.
  bool take(char lower) {
    char c = peek();
    if (c == lower || c == lower - 'a' + 'A') {
      advance();
      return true;
    }
    return false;
  }
  void skipBlanks() {
    while (!atEnd() && isNumberBlank(peek())) advance();
  }
  std::size_t position() const { return at_; }

 private:
  std::string_view text_;
  std::size_t at_;
};

// The optional suffix right after the number.
void takeSuffix(Cursor& in, ScannedNumber& number) {
  const char c = in.peek();
  if (c == '#' || c == '!') {
    in.advance();
  } else if (c == '%' || c == '&') {
    const double low = c == '%' ? -32768.0 : -2147483648.0;
    const double high = c == '%' ? 32767.0 : 2147483647.0;
    // "40000%" fails on the range and "1.0%" on its point, although the value itself would fit.
    const bool fits =
        number.wholeDigitsOnly && !number.overflowed && number.value >= low && number.value <= high;
    if (!fits) number.typeMismatch = true;
    // The suffix is consumed even on a mismatch, so the end position lies behind it.
    in.advance();
  }
}

// Without a letter after the '&' the base is 8. No digits at all give 0.
ScannedNumber scanRadix(Cursor& in) {
  ScannedNumber number;
  in.advance();  // the '&'
  int base = 8;
  if (in.take('h'))
    base = 16;
  else if (in.take('o'))
    base = 8;

  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') {
    negative = in.peek() == '-';
    in.advance();
  }
  std::uint64_t digits = 0;
  for (int d; (d = digitValue(in.peek(), base)) >= 0; in.advance()) {
    // Growth stops once the value passes 32 bits, which keeps the 64-bit total from wrapping; the
    // remaining digits are still consumed.
    if (digits <= UINT32_MAX)
      digits = digits * static_cast<unsigned>(base) + static_cast<unsigned>(d);
  }
  if (digits > UINT32_MAX) {
    number.overflowed = true;
    number.value = negative ? -HUGE_VAL : HUGE_VAL;
  } else {
    // 0..65535 is a signed 16-bit pattern unless the '&' suffix asks for the
    // unsigned value.
    double value = static_cast<double>(digits);
    // &HFFFF becomes -1 and &H8000 becomes -32768, while &HFFFF& stays 65535 and &H10000 is 65536.
    // The '&' is only looked at here; takeSuffix consumes it.
    if (digits <= 0xFFFF && in.peek() != '&')
      value = static_cast<std::int16_t>(static_cast<std::uint16_t>(digits));
    number.value = negative ? -value : value;
    // Negative zero compares equal to 0.0, so this assignment replaces it with the positive one.
    if (number.value == 0.0) number.value = 0.0;  // no negative zero
  }
  takeSuffix(in, number);
  number.end = in.position();
  return number;
}

// Up to 18 decimal digits, without leading zeros, as one whole number.
struct Significand {
  std::uint64_t value = 0;
  std::size_t digits = 0;
};

// Powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 10^22 is the largest power of ten that a double represents exactly.
constexpr long kLargestExactPower = 22;
constexpr std::uint64_t kLargestExactWhole = std::uint64_t{1} << 53;

// The correctly rounded value of significand * 10^power.
double decimalValue(const Significand& significand, long power) {
  if (significand.digits == 0) return 0.0;
#if FLT_EVAL_METHOD == 0
  // Both operands are exact doubles, so one multiplication or division
  // rounds once, correctly.
  if (significand.value <= kLargestExactWhole && power >= -kLargestExactPower &&
      power <= kLargestExactPower) {
    const double whole = static_cast<double>(significand.value);
    // "12.5" arrives as 125 with power -1 and is computed as 125 / 10. Multiplying by 0.1 instead
    // would bring in a second rounding, as 0.1 is not exact.
    return power >= 0 ? whole * kExactPowers[power] : whole / kExactPowers[-power];
  }
#endif
  if (power < kLowestPower) power = kLowestPower;
  if (power > kHighestPower) power = kHighestPower;
  // "<digits>e<power>" with a terminating null.
  char canonical[kSignificantDigits + 8];
  // At most 18 digits, the 'e', a four-character power and the null make 24 characters, within the
  // buffer's 26; this relies on the power having been clamped above.
  char* end = std::to_chars(canonical, canonical + sizeof canonical - 1, significand.value).ptr;
  *end++ = 'e';
  end = std::to_chars(end, canonical + sizeof canonical - 1, power).ptr;
  *end = '\0';
  // The text has no decimal point, so the locale's point character cannot affect strtod.
  return std::strtod(canonical, nullptr);
}

// "1.25E3" collects 125 with power -2, the exponent raises the power to 1, and the result is 1250.
ScannedNumber scanDecimal(Cursor& in) {
  ScannedNumber number;
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') {
    negative = in.peek() == '-';
    in.advance();
  }

  Significand significand;
  long power = 0;  // applied to the significand
  bool anyDigit = false;
  bool seenPoint = false;
  bool voided = false;  // a second point before any digit: the number reads as 0
  for (;;) {
    // Blanks are skipped between digits too, so "1 2" reads as 12.
    in.skipBlanks();
    const char c = in.peek();
    if (isDigit(c)) {
      anyDigit = true;
      // Leading zeros take up none of the 18 digits but still shift the power behind the point:
      // "0.05" becomes 5 with power -2.
      if (significand.digits == 0 && c == '0') {
        if (seenPoint) --power;
      } else if (significand.digits < kSignificantDigits) {
        significand.value = significand.value * 10 + static_cast<std::uint64_t>(c - '0');
        ++significand.digits;
        if (seenPoint) --power;
      } else if (!seenPoint) {
        ++power;  // cut off, but still counts for the magnitude
      }
      in.advance();
    } else if (c == '.') {
      // After a digit a second point ends the number: "1.2.3" reads as 1.2 and stops before the
      // second point.
      if (seenPoint && anyDigit) break;
      if (seenPoint) voided = true;
      seenPoint = true;
      in.advance();
    } else {
      break;
    }
  }

  bool hasExponent = false;
  // The letter is consumed even if no exponent digits follow, so "1E" reads as 1.
  if (in.take('e') || in.take('d')) {
    hasExponent = true;
    in.skipBlanks();
    bool negativeExponent = false;
    if (in.peek() == '+' || in.peek() == '-') {
      negativeExponent = in.peek() == '-';
      in.advance();
    }
    long exponent = 0;
    for (;;) {
      in.skipBlanks();
      if (!isDigit(in.peek())) break;
      if (exponent < kExponentCeiling) exponent = exponent * 10 + (in.peek() - '0');
      in.advance();
    }
    power += negativeExponent ? -exponent : exponent;
  }

  number.wholeDigitsOnly = !seenPoint && !hasExponent;
  if (anyDigit && !voided) {
    const double magnitude = decimalValue(significand, power);
    // The largest double itself already counts as overflow, along with the infinity that strtod
    // returns.
    if (magnitude >= DBL_MAX) {
      number.overflowed = true;
      number.value = negative ? -HUGE_VAL : HUGE_VAL;
    } else if (magnitude != 0.0) {
      number.value = negative ? -magnitude : magnitude;
    }
  }
  takeSuffix(in, number);
  number.end = in.position();
  return number;
}

}  // namespace

// The resulting end counts from the beginning of the text, not from start.
ScannedNumber scanNumber(std::string_view text, std::size_t start) {
  Cursor in(text, start);
  in.skipBlanks();
  if (in.peek() == '&') return scanRadix(in);
  return scanDecimal(in);
}

double numericValueOf(std::string_view text) {
  const ScannedNumber number = scanNumber(text);
  if (number.overflowed || number.typeMismatch) return 0.0;
  return number.value;
}

bool beginsWithNumber(std::string_view text) {
  const ScannedNumber number = scanNumber(text);
  return text.substr(0, number.end).find_first_of("0123456789") != std::string_view::npos;
}

StoredNumber scanNumberForStore(std::string_view text) {
  const ScannedNumber number = scanNumber(text);
  // Overflow is tested first because "1E999%" sets both flags and is to be reported as Overflow.
  if (number.overflowed) return {0.0, Refusal::Overflow};
  if (number.typeMismatch) return {0.0, Refusal::TypeMismatch};
  return {number.value, Refusal::Accept};
}

}  // namespace roomheat
