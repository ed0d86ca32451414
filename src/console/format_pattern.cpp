/*
 * Reads a pattern as one field, or as none. The first character picks the reader, and both readers
 * accept only when the field takes up the whole pattern. Every refusal is the same nullopt, so a
 * caller can't tell the causes apart.
 */
#include "console/format_pattern.h"

#include <cstddef>

namespace roomheat {
namespace {

std::size_t countLeading(std::string_view text, std::size_t from, char c) {
  std::size_t end = from;
  while (end < text.size() && text[end] == c) ++end;
  return end - from;
}

std::optional<PatternField> readNumericField(std::string_view pattern) {
  NumericField field;
  const std::size_t integerPositions = countLeading(pattern, 0, '#');
  if (integerPositions == 0) return std::nullopt;
  std::size_t at = integerPositions;
  std::size_t decimalPlaces = 0;
  if (at < pattern.size() && pattern[at] == '.') {
    field.hasPoint = true;
    decimalPlaces = countLeading(pattern, at + 1, '#');
    // The 1 is the point itself: "##.#" moves from 2 to 4, its full length.
    at += 1 + decimalPlaces;
  }
  // Anything left over refuses the pattern, such as the second point in "#.#.#".
  if (at != pattern.size()) return std::nullopt;
  // pattern.size() is the field's width here: compare before narrowing.
  if (pattern.size() > static_cast<std::size_t>(kMaximumNumericFieldWidth)) return std::nullopt;
  field.p = static_cast<int>(integerPositions);
  field.d = static_cast<int>(decimalPlaces);
  return field;
}

std::optional<PatternField> readTextField(std::string_view pattern) {
  // The length test keeps a lone backslash from serving as both ends.
  if (pattern.size() < 2 || pattern.front() != '\\' || pattern.back() != '\\') return std::nullopt;
  const std::size_t blanks = pattern.size() - 2;
  if (countLeading(pattern, 1, ' ') != blanks) return std::nullopt;
  return TextField{static_cast<int>(blanks)};
}

}  // namespace

std::optional<PatternField> readPatternField(std::string_view pattern) {
  if (pattern.empty()) return std::nullopt;
  if (pattern.front() == '\\') return readTextField(pattern);
  return readNumericField(pattern);
}

}  // namespace roomheat
