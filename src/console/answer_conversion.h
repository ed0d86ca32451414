#pragma once
// Turning an accepted-looking answer line into the value of its kind: a signed
// 16-bit integer, a single, or a text; or the reason it is refused.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/answer_input.h"

namespace roomheat {

template <typename Value>
struct Conversion {
  // Overflow / TypeMismatch: the number does not fit its target; RedoFromStart:
  // something other than blanks follows the value (a comma included).
  Refusal refusal = Refusal::Accept;
  Value value{};
};

// The number rounded to the nearest integer, halves to the even neighbour.
Conversion<std::int16_t> convertInteger16(std::string_view line);
// The number rounded to the nearest single.
Conversion<float> convertSingle(std::string_view line);
// The same for a length in feet, which may also be written in feet and
// inches (8'6", 8' 6", 8'6, 8', 6").
Conversion<float> convertFeet(std::string_view line);
// A quoted text (blanks kept) or the text up to a comma, trailing spaces cut.
Conversion<std::string> convertText(std::string_view line);

}  // namespace roomheat
