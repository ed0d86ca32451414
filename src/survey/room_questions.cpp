// The room steps' questions in the two-row prompt window, and the storing of
// their answers.

#include "survey/room_answers.h"
#include "survey/room_steps.h"
#include "survey/survey.h"

namespace roomheat {

void Survey::promptForStep(StepNumber step) {
  console_.setTextWindow(1, 2);
  const RoomStep* row = roomStepAt(step);
  if (row == nullptr) return;  // below 3: the window stays empty
  if (row->asksOpenings()) {
    askOpenings();
    return;
  }
  console_.printSpaces(row->indent);
  console_.printText("", ItemEnd::Semicolon);
  console_.printText(questionOf(*row).text, ItemEnd::Semicolon);
}

void Survey::storeAnswer(StepNumber step, const AnswerText& answer) {
  storeRoomAnswer(state_, step, answer);
}

}  // namespace roomheat
