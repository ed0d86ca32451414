/*
 * Shortens a coordinate by rounding it to two decimals and then cutting what adds nothing.
 */
#include "report/svg_number.h"

#include <charconv>
#include <cmath>

namespace roomheat {

std::string svgNumber(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  // A value too long for the buffer also becomes 0.
  if (written.ec != std::errc()) return "0";
  std::string text(buffer, written.ptr);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // -0.001 rounds to -0.00, which the cuts above leave as -0.
  if (text == "-0") text = "0";
  return text;
}

}  // namespace roomheat
