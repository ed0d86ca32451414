#include "console/round_to_single.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "support/case_names.h"

namespace roomheat {
namespace {

// The largest single plus half a unit in its last place: from here on a
// value rounds to infinity.
const long double kEdge = std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103);

struct RoundCase {
  const char* name;
  long double value;
  std::optional<float> single;
};

class RoundToSingle : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToSingle, FitsWhenTheRoundedValueIsFinite) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(roundToSingle(c.value), c.single);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RoundToSingle,
    ::testing::Values(
        RoundCase{"Zero", 0.0L, 0.0f}, RoundCase{"Tenth", 0.1L, 0.1f},
        RoundCase{"LargestSingle", FLT_MAX, FLT_MAX},
        RoundCase{"NegativeLargestSingle", -FLT_MAX, -FLT_MAX},
        // Just above the largest single, still rounding down to it.
        RoundCase{"JustAboveLargest", static_cast<long double>(FLT_MAX) * (1 + 1e-9L), FLT_MAX},
        RoundCase{"JustBelowTheEdge", kEdge*(1 - 1e-12L), FLT_MAX},
        RoundCase{"NegativeJustBelowTheEdge", -kEdge*(1 - 1e-12L), -FLT_MAX},
        RoundCase{"TheEdge", kEdge, std::nullopt}, RoundCase{"NegativeEdge", -kEdge, std::nullopt},
        RoundCase{"NegativeBeyond", -1e39L, std::nullopt},
        RoundCase{"Infinity", INFINITY, std::nullopt}, RoundCase{"NaN", NAN, std::nullopt}),
    [](const auto& info) { return roomheat::testing::caseName(info.index, info.param.name); });

}  // namespace
}  // namespace roomheat
