#pragma once
// The survey as the program runs it: its state record, the list of finished
// rooms its finish hook fills, and the pop-up windows that follow its
// question and show that list, and the changes made to it from there.

#include "console/console.h"
#include "survey/house_summary.h"
#include "survey/popup_keys.h"
#include "survey/room_changes.h"
#include "survey/survey.h"
#include "survey/survey_state.h"

namespace roomheat {

struct WiredSurvey {
  explicit WiredSurvey(Console& console)
      : survey(state, console),
        popups([this] { return survey.currentQuestionTag(); }, rooms, state),
        changes(survey, rooms, state) {
    console.input().setPopupKeyHandler(&popups);
    rooms.followHouse(state.project);
    survey.onRoomFinished = recordFinishedRooms(rooms, state.project);
    popups.allowChoices([this] { return changes.canChoose(); },
                        [this](const RoomsChoice& choice) { changes.carryOut(choice); },
                        [this] { return changes.replacingRoom(); });
  }
  WiredSurvey(const WiredSurvey&) = delete;
  WiredSurvey& operator=(const WiredSurvey&) = delete;

  SurveyState state;
  HouseSummary rooms;
  Survey survey;
  PopupKeys popups;
  RoomChanges changes;
};

}  // namespace roomheat
