#include "console/round_to_single.h"

#include <cfloat>
#include <cmath>

namespace roomheat {

namespace {

// Magnitudes from here on round to infinity in single precision: the
// largest single plus half a unit in its last place.
const long double kSingleOverflowEdge = std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103);

}  // namespace

std::optional<float> roundToSingle(long double value) {
  if (std::isnan(value)) return std::nullopt;
  const long double magnitude = std::fabs(value);
  if (magnitude >= kSingleOverflowEdge) return std::nullopt;
  // Between the largest single and the edge the value rounds down to it; the
  // cast is kept to the single range so that it is always defined.
  if (magnitude > FLT_MAX) return value < 0 ? -FLT_MAX : FLT_MAX;
  return static_cast<float>(value);
}

}  // namespace roomheat
