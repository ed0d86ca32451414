/*
 * Turns numbers and strings into the characters to print, either in a plain form or fitted to a
 * pattern's field. Apart from the plain integer form, numbers become DecimalDigits first, so
 * rounding and layout work on decimal digits with an exponent. The plain form chooses between
 * positional and exponent notation, while the field form rounds to the field's places before it
 * measures whether the number fits. The pattern functions check the value and the pattern, then
 * hand over to the same field layout.
 */
#include "console/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <variant>

namespace roomheat {
namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 16;

char signPosition(const DecimalDigits& x) { return x.negative && !x.isZero() ? '-' : ' '; }

// "+07", "-02", "+100": the sign and at least two digits.
std::string exponentText(int power) {
  std::string digits = std::to_string(std::abs(power));
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return (power >= 0 ? "+" : "-") + digits;
}

std::string plainFloatingText(const DecimalDigits& value, int precision, char letter) {
  const DecimalDigits x = roundToSignificant(value, precision);
  const std::string& d = x.digits;
  const int n = static_cast<int>(d.size());
  const int q = x.exponent;
  const int k = n + q;  // digits before the point
  std::string body;
  // Positional notation needs the integer part to fit the precision and the last digit to lie no
  // further than that many places after the point. With precision 7, digits 15 and exponent -1
  // give 1.5 and exponent -3 gives .015, but exponent -8 gives 1.5E-07.
  if (k <= precision && q >= -precision) {
    if (k >= n) {
      body = d + std::string(static_cast<std::size_t>(k - n), '0');
    } else if (k > 0) {
      body = d.substr(0, static_cast<std::size_t>(k)) + "." + d.substr(static_cast<std::size_t>(k));
    } else {
      body = "." + std::string(static_cast<std::size_t>(-k), '0') + d;
    }
  } else {
    body = d.substr(0, 1);
    if (n > 1) body += "." + d.substr(1);
    body += letter;
    body += exponentText(k - 1);
  }
  return signPosition(x) + body + " ";
}

// The digits of x one after another, then zeros once they run out.
class DigitStream {
 public:
  // A zero gets an empty view, so next() yields only '0' whatever digits x holds.
  explicit DigitStream(const DecimalDigits& x)
      : digits_(x.isZero() ? std::string_view() : x.digits) {}
  char next() { return at_ < digits_.size() ? digits_[at_++] : '0'; }

 private:
  std::string_view digits_;  // x outlives the stream
  std::size_t at_ = 0;
};

// The k integer digits (k > 0), then the point and d decimal places.
void appendDigitsOfField(std::string& text, const DecimalDigits& x, int k,
                         const NumericField& field) {
  DigitStream stream(x);
  for (int i = 0; i < k; ++i) text += stream.next();
  if (!field.hasPoint) return;
  text += '.';
  // A negative k means zeros right after the point: with k = -2 and d = 3 the digit 5 prints as
  // .005. The cap at d keeps a very small number from running past the field's places.
  const int leadingZeros = k < 0 ? std::min(-k, field.d) : 0;
  text.append(static_cast<std::size_t>(leadingZeros), '0');
  for (int i = leadingZeros; i < field.d; ++i) text += stream.next();
}

// Five or more positions missing: "%", the sign position, m digits, the
// decimals, and the power of ten that scales them.
std::string exponentFieldText(const DecimalDigits& value, const NumericField& field) {
  // One position stays for the sign; a field of one position still shows a digit.
  const int m = std::max(field.p - 1, 1);
  // Rounds the original value, not one already rounded to the field's places, so no digit is
  // rounded twice. The power is taken afterwards and so includes a carry. For example, 123456789
  // with p = 3, d = 0 and no point has m = 2, rounds to 12 and prints as "% 12E+07".
  const DecimalDigits x = roundToSignificant(value, m + field.d);
  const int power = x.digitsBeforePoint() - m;
  std::string text = "%";
  text += signPosition(x);
  DigitStream stream(x);
  for (int i = 0; i < m; ++i) text += stream.next();
  if (field.hasPoint) {
    text += '.';
    for (int i = 0; i < field.d; ++i) text += stream.next();
  }
  return text + "E" + exponentText(power);
}

template <typename Value>
FieldText numberUnderPattern(Value value, std::string_view pattern) {
  if constexpr (!std::is_integral_v<Value>) {
    // Checked ahead of the pattern, so an infinity under an unusable pattern reports overflow.
    if (!std::isfinite(value)) return {kOverflow, {}};
  }
  const std::optional<PatternField> field = readPatternField(pattern);
  if (!field) return {kIllegalFunctionCall, {}};
  const auto* numeric = std::get_if<NumericField>(&*field);
  if (numeric == nullptr) return {kTypeMismatch, {}};
  return {0, formatNumericField(value, *numeric)};
}

}  // namespace

std::string plainNumberText(std::int16_t value) {
  const int wide = value;
  return (wide < 0 ? "-" : " ") + std::to_string(std::abs(wide)) + " ";
}

std::string plainNumberText(float value) {
  return plainFloatingText(toDecimalDigits(value), kSingleDigits, 'E');
}

std::string plainNumberText(double value) {
  return plainFloatingText(toDecimalDigits(value), kDoubleDigits, 'D');
}

std::string formatNumericField(const DecimalDigits& value, const NumericField& field) {
  const bool negative = value.negative;
  DecimalDigits x;
  const int places = value.digitsBeforePoint() + field.d;
  if (places >= 0) {
    x = roundToSignificant(value, places);
  } else {
    x.negative = negative;  // wholly below the last place: a zero with its sign
  }
  // Measured after rounding because a carry can add a digit: 99.96 with d = 1 becomes 100.0, so k
  // is 3 and a field with p = 2 shows "%100.0".
  const int k = x.digitsBeforePoint();
  const int need = std::max(k, 0) + (negative ? 1 : 0);
  if (need - field.p >= 5) return exponentFieldText(value, field);

  std::string text;
  if (need <= field.p) {
    int blanks = field.p - need;
    // The zero before the point is optional and takes a blank when one is left: with d = 1, 0.5
    // gives " 0.5" for p = 2, and -0.5 gives "-.5" for p = 1.
    const bool zeroBeforePoint = k <= 0 && blanks >= 1;
    if (zeroBeforePoint) --blanks;
    text.append(static_cast<std::size_t>(blanks), ' ');
    if (negative) text += '-';
    if (zeroBeforePoint) text += '0';
  } else {
    text = "%";
    if (negative) text += '-';
  }
  appendDigitsOfField(text, x, k, field);
  return text;
}

std::string formatNumericField(std::int16_t value, const NumericField& field) {
  return formatNumericField(toDecimalDigits(value), field);
}

std::string formatNumericField(float value, const NumericField& field) {
  return formatNumericField(toDecimalDigits(value), field);
}

std::string formatNumericField(double value, const NumericField& field) {
  return formatNumericField(toDecimalDigits(value), field);
}

std::string formatTextField(std::string_view text, const TextField& field) {
  const auto width = static_cast<std::size_t>(field.width());
  // substr has already cut a long text, so resize can only lengthen the result, with blanks.
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

FieldText formatNumberUnderPattern(std::int16_t value, std::string_view pattern) {
  return numberUnderPattern(value, pattern);
}

FieldText formatNumberUnderPattern(float value, std::string_view pattern) {
  return numberUnderPattern(value, pattern);
}

FieldText formatNumberUnderPattern(double value, std::string_view pattern) {
  return numberUnderPattern(value, pattern);
}

FieldText formatTextUnderPattern(std::string_view text, std::string_view pattern) {
  const std::optional<PatternField> field = readPatternField(pattern);
  if (!field) return {kIllegalFunctionCall, {}};
  const auto* textField = std::get_if<TextField>(&*field);
  if (textField == nullptr) return {kTypeMismatch, {}};
  return {0, formatTextField(text, *textField)};
}

}  // namespace roomheat
