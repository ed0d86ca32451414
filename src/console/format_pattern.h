#pragma once
// A pattern text and the one field it describes: a numeric field of "#"s with
// an optional point, or a text field of a backslash, blanks and a backslash.

#include <string>
#include <string_view>

namespace roomheat {

struct FormatPattern {
  std::string text;  // a copy of the caller's pattern
};

}  // namespace roomheat
