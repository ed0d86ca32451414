#pragma once
// The factors the openings questionnaire sets from its answers: the opening
// (glass) factor and the air change factor.

#include <cstdint>
#include <optional>

#include "survey/survey_state.h"

namespace roomheat {

inline constexpr float kLargeOpeningArea = 70.0f;  // square feet; strictly above counts

struct OpeningAnswers {
  bool mainEntry = false;
  bool weatherstripped = false;  // weather-stripping and/or storm sash
  std::int16_t wallsWithOpenings = 0;
};

float openingFactorFor(bool weatherstripped);

// The air change factor before any opening is entered. A wall count of 0 or
// less gives 0 and a count above 3 counts as 3 walls, so a room never keeps
// the previous room's factor; the main entry room's value overrides either.
float airChangeFactorFor(const OpeningAnswers& answers);

// The factor after one opening of `area` square feet: when the room has 3 (or
// more) walls with openings and this single opening is larger than 70 square
// feet, it overrides every earlier rule, the main entry one included.
float airChangeFactorAfterOpening(float factor, const OpeningAnswers& answers, float area);

// The room after one more opening of height x width: the area (a single)
// added to the glass area and the air change factor after it. None when the
// area or the new glass area does not fit a single.
std::optional<RoomRecord> withOpening(const RoomRecord& room, const OpeningAnswers& answers,
                                      float height, float width);

}  // namespace roomheat
