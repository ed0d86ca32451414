#include "survey/factor_rules.h"

#include "console/round_to_single.h"
#include "survey/loss_calculation.h"

namespace roomheat {

namespace {

constexpr int kMostWallsWithARule = 3;

// The wall count the rules see. The main entry room's factor is set whatever
// the count, so its count is taken as given. For any other room no rule covers
// more than 3 walls; such a room counts as a 3-wall room, for the large
// opening as well, so that more walls with openings never give a smaller
// factor than 3 do.
int effectiveWallCount(const OpeningAnswers& answers) {
  const int walls = answers.wallsWithOpenings;
  if (answers.mainEntry) return walls;
  return walls > kMostWallsWithARule ? kMostWallsWithARule : walls;
}

}  // namespace

float openingFactorFor(bool weatherstripped) { return weatherstripped ? 0.56f : 1.13f; }

float airChangeFactorFor(const OpeningAnswers& answers) {
  if (answers.mainEntry) return answers.weatherstripped ? 0.027f : 0.036f;
  constexpr float kWeatherstripped[] = {0.0f, 0.012f, 0.018f, 0.027f};
  constexpr float kNotWeatherstripped[] = {0.0f, 0.018f, 0.027f, 0.036f};
  const int walls = effectiveWallCount(answers);
  if (walls < 1) return 0.0f;
  return answers.weatherstripped ? kWeatherstripped[walls] : kNotWeatherstripped[walls];
}

float airChangeFactorAfterOpening(float factor, const OpeningAnswers& answers, float area) {
  if (effectiveWallCount(answers) == kMostWallsWithARule && area > kLargeOpeningArea)
    return answers.weatherstripped ? 0.036f : 0.054f;
  return factor;
}

float openingArea(float height, float width) {
  return roundToSingle(static_cast<long double>(height) * width).value_or(0.0f);
}

std::optional<RoomRecord> withOpening(const RoomRecord& room, const OpeningAnswers& answers,
                                      float height, float width) {
  const std::optional<float> area = roundToSingle(static_cast<long double>(height) * width);
  if (!area) return std::nullopt;
  const std::optional<float> glassArea =
      roundToSingle(static_cast<long double>(room.glassArea) + *area);
  if (!glassArea) return std::nullopt;
  RoomRecord next = room;
  next.glassArea = *glassArea;
  next.airChangeFactor = airChangeFactorAfterOpening(room.airChangeFactor, answers, *area);
  return next;
}

}  // namespace roomheat
