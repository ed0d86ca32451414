#pragma once
// A pattern text and the one field it describes: a numeric field of "#"s with
// an optional point, or a text field of a backslash, blanks and a backslash.
//
// The pattern is its field and nothing else: text around a field, several
// fields, or any other character make a pattern "without a field". A numeric
// field needs at least one "#" before the point ("#", "#.", "###.##"); a text
// field may hold no blanks at all ("\\" is 2 wide).

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace roomheat {

struct NumericField {
  int p = 1;  // integer positions, the "#"s before the point
  bool hasPoint = false;
  int d = 0;  // decimal places, 0 without a point
  int width() const { return p + (hasPoint ? 1 + d : 0); }
  friend bool operator==(const NumericField&, const NumericField&) = default;
};

struct TextField {
  int n = 0;  // blanks between the backslashes
  int width() const { return n + 2; }
  friend bool operator==(const TextField&, const TextField&) = default;
};

using PatternField = std::variant<NumericField, TextField>;

inline constexpr int kMaximumNumericFieldWidth = 24;

// The field a pattern describes; none for an empty pattern, one without a
// field, or a numeric field over 24 characters (all "Illegal function call").
std::optional<PatternField> readPatternField(std::string_view pattern);

struct FormatPattern {
  std::string text;  // a copy of the caller's pattern
};

}  // namespace roomheat
