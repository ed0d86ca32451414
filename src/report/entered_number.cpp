/*
 * Turns singles into text with std::to_chars, which ignores the locale and writes no terminating
 * null, so each string is cut at result.ptr.
 */
#include "report/entered_number.h"

#include <charconv>

namespace roomheat {

std::string enteredNumberText(float value) {
  char text[32];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string workedOutNumberText(float value) {
  char text[32];
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
  return std::string(text, result.ptr);
}

}  // namespace roomheat
