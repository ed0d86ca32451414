/*
 * Turns the text typed at a room step into a change of the room record, and tells beforehand
 * whether that change can be made. The step's row in the room steps table says which field is
 * meant and how the text is read, so checking and storing follow the same description.
 * checkRoomAnswer is meant to run first: it tries the number on a copy and returns a refusal,
 * whereas storeRoomAnswer raises an error for a number that does not fit.
 */
#include "survey/room_answers.h"

#include <optional>

#include "console/feet_and_inches.h"
#include "console/round_to_single.h"
#include "console/scan_number.h"
#include "survey/loss_calculation.h"
#include "survey/room_steps.h"

namespace roomheat {

namespace {

// The number field a step's answer is stored in; none for any other step.
float* numberFieldOf(RoomRecord& room, StepNumber step) {
  // The pointer leads into the room passed in, so it is valid no longer than that room.
  const RoomStep* row = roomStepAt(step);
  if (row == nullptr || !row->answer.storesNumber()) return nullptr;
  return &(room.*row->answer.number);
}

}  // namespace

std::optional<double> feetAndInchesAt(const AnswerField& field, std::string_view answer) {
  if (field.unit != AnswerField::Unit::Feet) return std::nullopt;
  return feetAndInchesValue(answer);
}

StoredNumber numberOfAnswer(const AnswerField& field, std::string_view answer) {
  if (const std::optional<double> feet = feetAndInchesAt(field, answer)) return {*feet};
  return scanNumberForStore(answer);
}

bool keepsSetFactor(const AnswerField& field, std::string_view answer) {
  return field.kind == AnswerField::Kind::SetFactor && !beginsWithNumber(answer);
}

void storeRoomAnswer(RoomRecord& room, StepNumber step, std::string_view answer) {
  const RoomStep* row = roomStepAt(step);
  if (row == nullptr) return;
  const AnswerField& field = row->answer;
  switch (field.kind) {
    case AnswerField::Kind::Name:
      assignFixedText(room.name.data(), room.name.size(), answer);
      break;
    case AnswerField::Kind::Number: {
      const std::optional<double> feet = feetAndInchesAt(field, answer);
      room.*field.number =
          storeSingle(feet ? *feet : numericValueOf(answer), Operation::StoreAnswer);
      break;
    }
    case AnswerField::Kind::SetFactor:
      // The openings' value is written back, not merely left alone: if a factor was typed earlier
      // and the question is asked again, Enter undoes the typed number and clears its mark.
      if (keepsSetFactor(field, answer)) {
        room.*field.number = room.*field.openingsValue;
        room.*field.typed = false;
        break;
      }
      room.*field.number = storeSingle(numericValueOf(answer), Operation::StoreAnswer);
      room.*field.typed = true;
      break;
    case AnswerField::Kind::Nothing:
      break;
  }
}

void storeRoomAnswer(SurveyState& state, StepNumber step, std::string_view answer) {
  // Stored into a copy first, so that a back-up answer whose result does not fit can be dropped
  // whole. Other answers are not checked here.
  RoomRecord stored = state.room;
  storeRoomAnswer(stored, step, answer);
  if (textEquals(answer, kBackUpAnswer) &&
      checkRoomFigures(state.project, stored) != Refusal::Accept)
    return;
  state.room = stored;
}

Refusal checkRoomFigures(const ProjectSettings& project, const RoomRecord& room) {
  // The feet divide the total by a whole number of at least 1 in magnitude,
  // so a total that fits gives feet that fit.
  return lossesThatFit(project, room) ? Refusal::Accept : Refusal::Overflow;
}

Refusal checkRoomAnswer(const SurveyState& state, StepNumber step, std::string_view answer) {
  if (textEquals(answer, kBackUpAnswer)) return Refusal::Accept;
  const RoomStep* row = roomStepAt(step);
  RoomRecord tried = state.room;
  float* field = numberFieldOf(tried, step);
  // A null field covers a missing row too, so it must be tested before row is dereferenced. The
  // name and a kept factor put no new number into the room.
  if (field == nullptr || keepsSetFactor(row->answer, answer)) return Refusal::Accept;
  const StoredNumber number = numberOfAnswer(row->answer, answer);
  if (number.refusal != Refusal::Accept) return number.refusal;
  const std::optional<float> single = roundToSingle(number.value);
  // A single ends near 3.4E+38, so 1E+39 is refused here, before the room's figures are tried.
  if (!single) return Refusal::Overflow;
  *field = *single;
  return checkRoomFigures(state.project, tried);
}

}  // namespace roomheat
