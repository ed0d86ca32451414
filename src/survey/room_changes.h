#pragma once
// What a choice in the rooms window does: a finished room asked again takes
// its old place, a copy is added after the last finished room, a deleted
// room leaves the list, and new house answers give every room its losses
// and feet again. The room in progress waits meanwhile (Survey).

#include <functional>

#include "survey/house_summary.h"
#include "survey/rooms_window.h"
#include "survey/survey.h"
#include "survey/survey_state.h"

namespace roomheat {

class RoomChanges {
 public:
  RoomChanges(Survey& survey, HouseSummary& rooms, const SurveyState& state)
      : survey_(survey), rooms_(rooms), state_(state) {}

  // Not while a room or the house questions are asked again, and only while
  // every finished room is kept (the list can then be changed and summed
  // again from the rooms themselves).
  bool canChoose() const { return !survey_.askingAgain() && rooms_.allKept(); }
  void carryOut(const RoomsChoice& choice);
  // True while a finished room is asked again to take its own place.
  bool replacingRoom() const { return replacing_; }

  // Told after each change to the finished rooms or the house answers,
  // after the survey's onAnswersRewritten; not when a reopened room or the
  // house questions are left by the break key, since nothing then changed
  // (the files are still rewritten: the lines typed meanwhile were added).
  std::function<void()> onChanged;

  // Accept, or Overflow when the house answers would make a figure of a
  // finished room or of the room in progress overflow.
  Refusal houseFits(const ProjectSettings& house) const;

 private:
  void change(const RoomsChoice& choice);

  Survey& survey_;
  HouseSummary& rooms_;
  const SurveyState& state_;
  bool replacing_ = false;
};

}  // namespace roomheat
