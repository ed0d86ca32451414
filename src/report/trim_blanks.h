#pragma once
// Screen fields carry the blanks of their patterns; a document shows a
// figure without them. A room name is not trimmed here: the answer line has
// no leading blanks, and documentName drops only the field's trailing ones,
// so that every document shows a name as the screen does.

#include <string>
#include <string_view>

namespace roomheat {

// The text without its leading and trailing blanks.
inline std::string trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace roomheat
