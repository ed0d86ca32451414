/*
 * Carries out what was chosen in the rooms window, using the survey to ask again and the house
 * summary to change the list. carryOut guards the choice and tells the listeners afterwards;
 * change does the work for each action. The order matters: the answer files are rewritten before
 * onChanged runs, and an exception skips onChanged but not the rewriting.
 */
#include "survey/room_changes.h"

#include "survey/room_answers.h"

namespace roomheat {

// The room in progress counts too, as its losses will be computed from the same house answers.
Refusal RoomChanges::houseFits(const ProjectSettings& house) const {
  for (const FinishedRoom& room : rooms_.rooms())
    if (checkRoomFigures(house, room.record) != Refusal::Accept) return Refusal::Overflow;
  return checkRoomFigures(house, state_.room);
}

void RoomChanges::carryOut(const RoomsChoice& choice) {
  if (!canChoose()) return;
  // The room index has no meaning when the house is reopened, so it is checked for the other
  // actions alone.
  const bool roomChoice = choice.action != RoomsChoice::Action::ReopenHouse;
  if (roomChoice && choice.room >= rooms_.rooms().size()) return;
  try {
    change(choice);
  } catch (...) {
    // Left by the break key (or ended by an error): nothing changed, but the
    // lines accepted meanwhile were added to the files; they are put back
    // to the answers that stand.
    replacing_ = false;
    if (survey_.onAnswersRewritten) survey_.onAnswersRewritten();
    throw;
  }
  if (survey_.onAnswersRewritten) survey_.onAnswersRewritten();
  if (onChanged) onChanged();
}

void RoomChanges::change(const RoomsChoice& choice) {
  switch (choice.action) {
    case RoomsChoice::Action::ReopenHouse:
      survey_.askHouseAgain([this](const ProjectSettings& house) { return houseFits(house); });
      rooms_.recomputeRooms(state_.project);
      break;
    case RoomsChoice::Action::ReopenRoom: {
      // A copy, so that asking again does not depend on an element of a list that replaceRoom
      // changes.
      const FinishedRoom room = rooms_.rooms()[choice.room];
      // Raised before the questions start, for F2 to see during them; if they end by an exception,
      // carryOut lowers it.
      replacing_ = true;
      survey_.askRoomAgain(room, [this, &choice](const FinishedRoom& finished) {
        rooms_.replaceRoom(choice.room, finished);
      });
      replacing_ = false;
      break;
    }
    case RoomsChoice::Action::CopyRoom: {
      const FinishedRoom room = rooms_.rooms()[choice.room];
      // The finished copy takes the onRoomFinished path instead of replaceRoom, so the original
      // stays in the list.
      survey_.askRoomAgain(room, [this](const FinishedRoom& finished) {
        if (survey_.onRoomFinished) survey_.onRoomFinished(finished);
      });
      break;
    }
    case RoomsChoice::Action::DeleteRoom:
      rooms_.removeRoom(choice.room);
      break;
  }
}

}  // namespace roomheat
