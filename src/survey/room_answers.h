#pragma once
// What a room step's answer does to the room record, and whether an answer
// can be taken at all: a number beyond the single range, one the number
// reader gives no value for, or one that would push a figure of the room past
// the single range is refused before anything is stored.

#include <string_view>

#include "console/answer_input.h"
#include "survey/survey_state.h"

namespace roomheat {

// The answer that backs up one question.
inline constexpr std::string_view kBackUpAnswer = "*";

// Stores the answer of a room step into the field of its row: the name (cut
// or padded to 10 characters), or the answer's number rounded to single;
// nothing for a step that stores nothing. A number that does not fit a single
// raises error 6.
void storeRoomAnswer(RoomRecord& room, StepNumber step, std::string_view answer);

// storeRoomAnswer on the state's room, except for the back-up answer "*"
// where its 0 would push a figure of the room past the single range: the
// field then keeps its value. The step is backed up and the question asked
// again before any table line shows that field, and a back-up is never
// refused, so the losses must still be computable after it.
void storeRoomAnswer(SurveyState& state, StepNumber step, std::string_view answer);

// Accept, or the refusal for an answer at `step`: TypeMismatch for a bad
// suffix, Overflow for a number beyond the single range or one that makes a
// loss, the total or the baseboard feet overflow (tried on a copy). The
// back-up answer "*" is always accepted.
Refusal checkRoomAnswer(const SurveyState& state, StepNumber step, std::string_view answer);

// Accept, or Overflow when a room's figures (its losses, the total, the
// baseboard feet) do not all fit a single.
Refusal checkRoomFigures(const ProjectSettings& project, const RoomRecord& room);

}  // namespace roomheat
