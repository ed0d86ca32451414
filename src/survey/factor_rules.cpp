#include "survey/factor_rules.h"

#include "survey/loss_calculation.h"

namespace roomheat {

namespace {

// Counts above 3 are treated as 3 walls.
int effectiveWallCount(std::int16_t walls) { return walls > 3 ? 3 : walls; }

}  // namespace

float openingFactorFor(bool weatherstripped) { return weatherstripped ? 0.56f : 1.13f; }

float airChangeFactorFor(const OpeningAnswers& answers) {
  constexpr float kWeatherstripped[] = {0.0f, 0.012f, 0.018f, 0.027f};
  constexpr float kNotWeatherstripped[] = {0.0f, 0.018f, 0.027f, 0.036f};
  const int walls = effectiveWallCount(answers.wallsWithOpenings);
  float factor = 0.0f;
  if (walls >= 1) factor = answers.weatherstripped ? kWeatherstripped[walls] : kNotWeatherstripped[walls];
  if (answers.mainEntry) factor = answers.weatherstripped ? 0.027f : 0.036f;
  return factor;
}

float airChangeFactorAfterOpening(float factor, const OpeningAnswers& answers, float area) {
  if (effectiveWallCount(answers.wallsWithOpenings) == 3 && area > kLargeOpeningArea)
    return answers.weatherstripped ? 0.036f : 0.054f;
  return factor;
}

std::optional<RoomRecord> withOpening(const RoomRecord& room, const OpeningAnswers& answers,
                                      float height, float width) {
  const std::optional<float> area = roundToSingle(static_cast<long double>(height) * width);
  if (!area) return std::nullopt;
  const std::optional<float> glassArea = roundToSingle(static_cast<long double>(room.glassArea) + *area);
  if (!glassArea) return std::nullopt;
  RoomRecord next = room;
  next.glassArea = *glassArea;
  next.airChangeFactor = airChangeFactorAfterOpening(room.airChangeFactor, answers, *area);
  return next;
}

}  // namespace roomheat
