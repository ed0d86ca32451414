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

// The air change factor before any opening is entered. The main entry room
// takes its own value whatever the wall count. In any other room a count of 0
// or less gives 0 and a count above 3 counts as 3 walls, so a room never keeps
// the previous room's factor.
float airChangeFactorFor(const OpeningAnswers& answers);

// The factor after one opening of `area` square feet: when the room has 3
// walls with openings and this single opening is larger than 70 square feet,
// it overrides every earlier rule, the main entry one included. A room that
// is not the main entry and has more than 3 such walls counts as a 3-wall
// room here too; a main entry room with more than 3 keeps its entry factor.
float airChangeFactorAfterOpening(float factor, const OpeningAnswers& answers, float area);

// An opening's area as withOpening adds it to the glass area (0 where it
// would not fit a single, which withOpening refuses).
float openingArea(float height, float width);

// The room after one more opening of height x width: the area (a single)
// added to the glass area and the air change factor after it. None when the
// area or the new glass area does not fit a single.
std::optional<RoomRecord> withOpening(const RoomRecord& room, const OpeningAnswers& answers,
                                      float height, float width);

}  // namespace roomheat
