// Number formatting: every kind of value under each of the system's patterns
// and in the plain form. A field's text has exactly the field's width unless it
// is the "%" form, and a single's plain form keeps at most 7 significant digits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/number_text.h"

using namespace roomheat;

namespace {

// The first input byte, modulo 6, picks one of these. The widths differ (9, 6 and 5 characters),
// so large values overflow some fields sooner than others.
constexpr std::string_view kNumericPatterns[] = {"#######.#", "#########", "#####.###",
                                                 "######.##", "######",    "###.#"};

void check(bool condition, const char* what, const std::string& text) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s: '%s'\n", what, text.c_str());
    std::abort();
  }
}

// Error 6 returns before the width check, so a failed value's text is held to no width. Text
// starting with "%" is exempt too, since its length may differ from the pattern's.
void checkField(const FieldText& field, std::string_view pattern) {
  if (field.error != 0) {
    check(field.error == 6, "only a value that is not finite fails", field.text);
    return;
  }
  if (field.text.empty() || field.text[0] != '%') {
    check(field.text.size() == pattern.size(), "the field's width", field.text);
  }
}

// Cutting at "E" or "D" keeps exponent digits out of the count; with neither, the whole text is
// used. Zeros at both ends are then dropped: "-0.00120E-05" gives "000120", first 3 and last 4, so
// 2 digits.
int significantDigits(const std::string& plain) {
  std::string mantissa = plain.substr(0, plain.find_first_of("ED"));
  std::string digits;
  for (char c : mantissa) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  const auto last = digits.find_last_not_of('0');
  return static_cast<int>(last - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One byte for the pattern and eight for the double; the float and the integer reuse the first
  // of those eight.
  if (size < 9) return 0;
  const std::string_view pattern = kNumericPatterns[data[0] % std::size(kNumericPatterns)];
  float single;
  double dbl;
  std::int16_t integer;
  // Copying raw bytes reaches every bit pattern, NaN and infinities included, without alignment
  // trouble.
  std::memcpy(&single, data + 1, sizeof single);
  std::memcpy(&dbl, data + 1, sizeof dbl);
  std::memcpy(&integer, data + 1, sizeof integer);

  checkField(formatNumberUnderPattern(single, pattern), pattern);
  checkField(formatNumberUnderPattern(dbl, pattern), pattern);
  checkField(formatNumberUnderPattern(integer, pattern), pattern);
  // Two backslashes around eight blanks make a field of 10.
  const FieldText name = formatTextUnderPattern(
      std::string_view(reinterpret_cast<const char*>(data), size), "\\        \\");
  check(name.error == 0 && name.text.size() == 10, "the text field's width", name.text);

  (void)plainNumberText(integer);
  if (std::isfinite(single)) {
    const std::string plain = plainNumberText(single);
    check(significantDigits(plain) <= 7, "a single keeps 7 significant digits", plain);
  }
  if (std::isfinite(dbl)) {
    const std::string plain = plainNumberText(dbl);
    check(significantDigits(plain) <= 16, "a double keeps 16 significant digits", plain);
  }
  return 0;
}
