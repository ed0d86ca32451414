#pragma once
// The room's heat losses at the design temperature difference, and the
// rounding of wide results into the single-precision fields that hold them.

#include <optional>

#include "console/round_to_single.h"
#include "console/stop_signal.h"
#include "survey/survey_state.h"

namespace roomheat {

// roundToSingle for a value that must be stored: a result that does not fit
// raises error 6 (overflow) for the operation.
float storeSingle(long double value, Operation where);

// dividend / divisor stored as a single. A zero divisor raises error 6 when
// the dividend is 0 too and error 11 (division by zero) otherwise.
float storeQuotient(long double dividend, long double divisor, Operation where);

// Every loss and the total: each product formed left to right in long double
// and rounded when stored, the total summed from the stored singles. Raises
// error 6 when a figure does not fit a single.
RoomLosses computeLosses(const ProjectSettings& project, const RoomRecord& room);

// The same figures, or none when any of them would not fit a single.
std::optional<RoomLosses> lossesThatFit(const ProjectSettings& project, const RoomRecord& room);

// Recomputes state.losses from the house settings and the room.
void computeLosses(SurveyState& state);

// Baseboard feet for a room total: total / btuPerFoot as a single. None when
// the total is 0 or below (the table shows no figure) or when btuPerFoot is 0
// (there is no figure to show).
std::optional<float> baseboardFeet(const ProjectSettings& project, float total);

}  // namespace roomheat
