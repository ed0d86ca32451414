#include "survey/room_answers.h"

#include <optional>

#include "console/round_to_single.h"
#include "console/scan_number.h"
#include "survey/loss_calculation.h"
#include "survey/survey_constants.h"

namespace roomheat {

namespace {

float* numericFieldOf(RoomRecord& room, StepNumber step) {
  if (step == 4) return &room.height;
  if (step == 5) return &room.length;
  if (step == 6) return &room.width;
  if (step == 7) return &room.exposedWallLength;
  if (step == 10) return &room.ceilingFactor;
  if (step == 11) return &room.floorFactor;
  if (step == 12) return &room.slabFactor;
  if (step == 13) return &room.partitionFactor;
  if (step == 14) return &room.partitionWallLength;
  if (step == 15) return &room.wallFactor;
  return nullptr;
}

}  // namespace

void storeRoomAnswer(RoomRecord& room, StepNumber step, std::string_view answer) {
  if (step == kRoomNameStep) {
    assignFixedText(room.name.data(), room.name.size(), answer);
    return;
  }
  if (float* field = numericFieldOf(room, step))
    *field = storeSingle(numericValueOf(answer), Operation::StoreAnswer);
}

void storeRoomAnswer(SurveyState& state, StepNumber step, std::string_view answer) {
  RoomRecord stored = state.room;
  storeRoomAnswer(stored, step, answer);
  if (textEquals(answer, kBackUpAnswer) && checkRoomFigures(state.project, stored) != Refusal::Accept)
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
  float* field = numericFieldOf(tried, step);
  if (field == nullptr) return Refusal::Accept;
  const StoredNumber number = scanNumberForStore(answer);
  if (number.refusal != Refusal::Accept) return number.refusal;
  const std::optional<float> single = roundToSingle(number.value);
  if (!single) return Refusal::Overflow;
  *field = *single;
  return checkRoomFigures(state.project, tried);
}

}  // namespace roomheat
