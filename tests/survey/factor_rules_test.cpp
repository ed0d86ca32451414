#include "survey/factor_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace roomheat {
namespace {

struct FactorCase {
  bool weatherstripped;
  bool mainEntry;
  std::int16_t walls;
  std::vector<float> openingAreas;
  float airChangeFactor;
};

// "Stripped_Entry_3Walls_80": the answers and the openings' areas.
std::string describe(const FactorCase& c) {
  std::string text = c.weatherstripped ? "Stripped" : "NotStripped";
  if (c.mainEntry) text += "_Entry";
  text += "_" + std::to_string(c.walls) + "Walls";
  for (float area : c.openingAreas) text += "_" + std::to_string(static_cast<int>(area));
  return text;
}

class FactorRules : public ::testing::TestWithParam<FactorCase> {};

TEST_P(FactorRules, AirChangeFactorAfterTheOpenings) {
  const FactorCase c = GetParam();
  const OpeningAnswers answers{
      .mainEntry = c.mainEntry, .weatherstripped = c.weatherstripped, .wallsWithOpenings = c.walls};
  float factor = airChangeFactorFor(answers);
  for (float area : c.openingAreas) factor = airChangeFactorAfterOpening(factor, answers, area);
  EXPECT_EQ(factor, c.airChangeFactor);
}

INSTANTIATE_TEST_SUITE_P(
    AllRules, FactorRules,
    ::testing::Values(
        // weather-stripped, not the main entry, 0 to 4 walls
        FactorCase{true, false, 0, {}, 0.0f}, FactorCase{true, false, 1, {}, 0.012f},
        FactorCase{true, false, 2, {15, 24}, 0.018f}, FactorCase{true, false, 3, {}, 0.027f},
        FactorCase{true, false, 4, {}, 0.027f}, FactorCase{true, false, -2, {}, 0.0f},
        // not weather-stripped, not the main entry
        FactorCase{false, false, 0, {}, 0.0f}, FactorCase{false, false, 1, {}, 0.018f},
        FactorCase{false, false, 2, {}, 0.027f}, FactorCase{false, false, 3, {}, 0.036f},
        FactorCase{false, false, 4, {}, 0.036f},
        // the main entry overrides the wall count, any count
        FactorCase{false, true, 1, {}, 0.036f}, FactorCase{true, true, 1, {}, 0.027f},
        FactorCase{true, true, 0, {}, 0.027f}, FactorCase{false, true, 5, {}, 0.036f},
        // one opening over 70 sq ft with 3 walls overrides everything
        FactorCase{false, false, 3, {72}, 0.054f}, FactorCase{false, false, 3, {70}, 0.036f},
        FactorCase{true, false, 3, {72}, 0.036f}, FactorCase{true, true, 3, {80}, 0.036f},
        FactorCase{false, true, 3, {80}, 0.054f},
        // a room that is not the main entry counts more than 3 walls as 3, for
        // the large opening as well
        FactorCase{false, false, 4, {72}, 0.054f}, FactorCase{true, false, 5, {72}, 0.036f},
        // the main entry room keeps its own factor with more than 3 walls
        FactorCase{false, true, 4, {72}, 0.036f}, FactorCase{true, true, 4, {72}, 0.027f},
        FactorCase{false, true, 32767, {80, 90}, 0.036f},
        // each opening counts alone, and only with 3 walls
        FactorCase{false, false, 3, {40, 40}, 0.036f}, FactorCase{false, false, 2, {72}, 0.027f},
        FactorCase{false, false, 3, {72, 10}, 0.054f}),
    [](const auto& info) { return testing::caseName(info.index, describe(info.param)); });

TEST(OpeningFactor, WeatherstrippedOrNot) {
  EXPECT_EQ(openingFactorFor(true), 0.56f);
  EXPECT_EQ(openingFactorFor(false), 1.13f);
}

TEST(WithOpening, AddsTheAreaAndAppliesTheLargeOpeningRule) {
  RoomRecord room;
  room.airChangeFactor = 0.036f;
  const OpeningAnswers answers{.wallsWithOpenings = 3};
  std::optional<RoomRecord> next = withOpening(room, answers, 3, 5);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->glassArea, 15.0f);
  EXPECT_EQ(next->airChangeFactor, 0.036f);
  next = withOpening(*next, answers, 8, 9);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->glassArea, 87.0f);
  EXPECT_EQ(next->airChangeFactor, 0.054f);
  // A negative height and width add their positive product.
  next = withOpening(*next, answers, -2, -3);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->glassArea, 93.0f);
}

TEST(WithOpening, AreaOrGlassAreaBeyondSingleRangeIsNone) {
  RoomRecord room;
  EXPECT_FALSE(withOpening(room, {}, 1e20f, 1e20f));
  room.glassArea = 3e38f;
  EXPECT_FALSE(withOpening(room, {}, 1e19f, 1e19f));
  EXPECT_TRUE(withOpening(room, {}, 1, 1));
}

}  // namespace
}  // namespace roomheat
