#pragma once
// The number reader shared by the answer conversion and numericValueOf: the
// decimal form with its blanks, exponent and 18-digit significand, the &H/&O
// radix forms, and the type suffixes # ! % &.

#include <cstddef>
#include <string_view>

#include "console/refusal.h"

namespace roomheat {

struct ScannedNumber {
  double value = 0.0;
  // Written as a whole number with digits only: no point, no exponent (the
  // radix forms count as such).
  bool wholeDigitsOnly = true;
  // The magnitude reached the largest double (or a radix form passed 32 bits);
  // value is then +-infinity and must not be used.
  bool overflowed = false;
  // A '%' or '&' suffix that does not fit the number.
  bool typeMismatch = false;
  // Index of the first character not taken.
  std::size_t end = 0;
};

// Reads the number that starts at `start` (after leading blanks). A text
// without a number gives the value 0 and takes only the blanks.
ScannedNumber scanNumber(std::string_view text, std::size_t start = 0);

// The number at the start of a text; 0 when there is none, and also 0 for a
// number that reaches the largest double or carries a '%' or '&' suffix that
// does not fit it (see scanNumberForStore to tell those apart).
double numericValueOf(std::string_view text);

// Whether the text starts with a number: the reader takes a lone exponent
// letter or suffix as part of one ("eight" reads as "e", 0), but a number
// has at least one digit.
bool beginsWithNumber(std::string_view text);

// numericValueOf for a caller that must refuse what it cannot store: the
// value, or Refusal::Overflow (the number reaches the largest double) or
// Refusal::TypeMismatch (a suffix that does not fit), with the value 0.
struct StoredNumber {
  double value = 0.0;
  Refusal refusal = Refusal::Accept;
};
StoredNumber scanNumberForStore(std::string_view text);

}  // namespace roomheat
