#include "survey/room_changes.h"

#include "survey/room_answers.h"

namespace roomheat {

Refusal RoomChanges::houseFits(const ProjectSettings& house) const {
  for (const FinishedRoom& room : rooms_.rooms())
    if (checkRoomFigures(house, room.record) != Refusal::Accept) return Refusal::Overflow;
  return checkRoomFigures(house, state_.room);
}

void RoomChanges::carryOut(const RoomsChoice& choice) {
  if (!canChoose()) return;
  const bool roomChoice = choice.action != RoomsChoice::Action::ReopenHouse;
  if (roomChoice && choice.room >= rooms_.rooms().size()) return;
  switch (choice.action) {
    case RoomsChoice::Action::ReopenHouse:
      survey_.askHouseAgain([this](const ProjectSettings& house) { return houseFits(house); });
      rooms_.recomputeRooms(state_.project);
      break;
    case RoomsChoice::Action::ReopenRoom: {
      const FinishedRoom room = rooms_.rooms()[choice.room];
      replacing_ = true;
      try {
        survey_.askRoomAgain(room, [this, &choice](const FinishedRoom& finished) {
          rooms_.replaceRoom(choice.room, finished);
        });
      } catch (...) {
        replacing_ = false;
        throw;
      }
      replacing_ = false;
      break;
    }
    case RoomsChoice::Action::CopyRoom: {
      const FinishedRoom room = rooms_.rooms()[choice.room];
      survey_.askRoomAgain(room, [this](const FinishedRoom& finished) {
        if (survey_.onRoomFinished) survey_.onRoomFinished(finished);
      });
      break;
    }
    case RoomsChoice::Action::DeleteRoom:
      rooms_.removeRoom(choice.room);
      break;
  }
  if (onChanged) onChanged();
}

}  // namespace roomheat
