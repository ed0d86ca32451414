#include "survey/room_answers.h"

#include <optional>

#include "console/round_to_single.h"
#include "console/scan_number.h"
#include "survey/loss_calculation.h"
#include "survey/room_steps.h"

namespace roomheat {

namespace {

// The number field a step's answer is stored in; none for any other step.
float* numberFieldOf(RoomRecord& room, StepNumber step) {
  const RoomStep* row = roomStepAt(step);
  if (row == nullptr || row->answer.kind != AnswerField::Kind::Number) return nullptr;
  return &(room.*row->answer.number);
}

}  // namespace

void storeRoomAnswer(RoomRecord& room, StepNumber step, std::string_view answer) {
  const RoomStep* row = roomStepAt(step);
  if (row == nullptr) return;
  switch (row->answer.kind) {
    case AnswerField::Kind::Name:
      assignFixedText(room.name.data(), room.name.size(), answer);
      break;
    case AnswerField::Kind::Number:
      room.*row->answer.number = storeSingle(numericValueOf(answer), Operation::StoreAnswer);
      break;
    case AnswerField::Kind::Nothing:
      break;
  }
}

void storeRoomAnswer(SurveyState& state, StepNumber step, std::string_view answer) {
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
  RoomRecord tried = state.room;
  float* field = numberFieldOf(tried, step);
  if (field == nullptr) return Refusal::Accept;
  const StoredNumber number = scanNumberForStore(answer);
  if (number.refusal != Refusal::Accept) return number.refusal;
  const std::optional<float> single = roundToSingle(number.value);
  if (!single) return Refusal::Overflow;
  *field = *single;
  return checkRoomFigures(state.project, tried);
}

}  // namespace roomheat
