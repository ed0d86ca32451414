#pragma once
// The characters of a printed number: the plain form (sign position, digits,
// one blank) and the text laid into a pattern's numeric or text field.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/decimal_digits.h"
#include "console/format_pattern.h"
#include "console/stop_signal.h"

namespace roomheat {

// Plain form: "-" or a blank, the body, one blank. Singles keep 7 significant
// digits (exponent letter "E"), doubles 16 ("D"); integers never take an
// exponent. A value that is not finite raises error 6 (Overflow).
std::string plainNumberText(std::int16_t value);
std::string plainNumberText(float value);
std::string plainNumberText(double value);

// The value rounded half away from zero to the field's last place and laid
// out in exactly the field's width, or a wider text behind a "%" when it does
// not fit: all the digits, or the exponent form when 5 or more positions are
// missing.
std::string formatNumericField(const DecimalDigits& value, const NumericField& field);
std::string formatNumericField(std::int16_t value, const NumericField& field);
std::string formatNumericField(float value, const NumericField& field);
std::string formatNumericField(double value, const NumericField& field);

// The first n + 2 characters of the text, blank-padded to that width.
std::string formatTextField(std::string_view text, const TextField& field);

// What one formatted item prints, read from the pattern text as the print
// statement does: the field's text, or the run-time error the statement
// raises instead (5 for a pattern without a usable field, 13 for the wrong
// kind of field, 6 for a number that is not finite). Never throws; meant for
// callers that want the text without a screen (checks, fuzzers).
struct FieldText {
  ErrorNumber error = 0;  // 0 when the text is valid
  std::string text;
};
FieldText formatNumberUnderPattern(std::int16_t value, std::string_view pattern);
FieldText formatNumberUnderPattern(float value, std::string_view pattern);
FieldText formatNumberUnderPattern(double value, std::string_view pattern);
FieldText formatTextUnderPattern(std::string_view text, std::string_view pattern);

}  // namespace roomheat
