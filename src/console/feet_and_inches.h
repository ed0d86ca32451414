#pragma once
// Lengths written in feet and inches, as a tape measure reads: 8'6", 8' 6",
// 8'6, 8' and 6". Only these exact forms; anything else is left to the
// number reader.

#include <optional>
#include <string_view>

namespace roomheat {

// The length in feet of a text that is exactly one of the forms (blanks
// around it allowed): feet ' inches ", feet ' inches, feet ', inches ". Each
// figure is digits with at most one decimal point; with feet, the inches are
// under 12. None for any other text.
std::optional<double> feetAndInchesValue(std::string_view text);

}  // namespace roomheat
