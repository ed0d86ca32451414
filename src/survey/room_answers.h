#pragma once
// What a room step's answer does to the room record, and whether an answer
// can be taken at all: a number beyond the single range, one the number
// reader gives no value for, or one that would push a figure of the room past
// the single range is refused before anything is stored.

#include <optional>
#include <string_view>

#include "console/answer_input.h"
#include "console/scan_number.h"
#include "survey/room_steps.h"
#include "survey/survey_state.h"

namespace roomheat {

// The answer that backs up one question.
inline constexpr std::string_view kBackUpAnswer = "*";

// The length an answer in feet and inches (8'6") gives, where the field is
// in feet; none otherwise, and for any other form.
std::optional<double> feetAndInchesAt(const AnswerField& field, std::string_view answer);

// The number an answer gives in a field: feet and inches where the field is
// in feet and the answer one of their forms, otherwise the number at its
// start (0 when there is none), or the reason it cannot be stored.
StoredNumber numberOfAnswer(const AnswerField& field, std::string_view answer);

// Whether the answer leaves a factor the openings set as it is: it is such a
// factor, and the answer holds no number (Enter alone, a word, "*").
bool keepsSetFactor(const AnswerField& field, std::string_view answer);

// Stores the answer of a room step into the field of its row: the name (cut
// or padded to 10 characters), or the answer's number rounded to single
// (feet and inches read as feet where the field is in feet); at the factors
// the openings set, only a number, which marks the factor as typed; nothing
// for a step that stores nothing. A number that does not fit a single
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
