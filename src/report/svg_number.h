#pragma once
// Coordinates and lengths written into SVG attributes.

#include <string>

namespace roomheat {

// The value with at most two decimals, without trailing zeros, a point as
// the separator whatever the locale ("112", "56.25", "0.5"); a value that is
// not finite, which no drawing should hold, as "0".
std::string svgNumber(double value);

}  // namespace roomheat
