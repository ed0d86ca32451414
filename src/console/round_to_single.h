#pragma once
// Rounding a wide result into a single-precision field: the one place that
// knows where the single range ends.

#include <optional>

namespace roomheat {

// `value` rounded to single precision; none when it is NaN or lies beyond the
// single range once rounded (from the largest single plus half a unit in its
// last place on, which rounds to infinity).
std::optional<float> roundToSingle(long double value);

}  // namespace roomheat
