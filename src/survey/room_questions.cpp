// The room steps' questions in the two-row prompt window, and the storing of
// their answers.

#include "survey/room_answers.h"
#include "survey/room_steps.h"
#include "survey/survey.h"

namespace roomheat {

bool Survey::promptForStep(StepNumber step) {
  console_.setTextWindow(1, 2);
  const RoomStep* row = roomStepAt(step);
  if (row == nullptr) return false;  // below 3: the window stays empty
  if (row->asksOpenings()) return askOpenings();
  console_.printSpaces(row->indent);
  console_.printText("", ItemEnd::Semicolon);
  console_.printText(questionOf(*row).text, ItemEnd::Semicolon);
  return false;
}

void Survey::storeAnswer(StepNumber step, const AnswerText& answer) {
  storeRoomAnswer(state_, step, answer);
  const RoomStep* row = roomStepAt(step);
  if (row != nullptr && row->answer.kind == AnswerField::Kind::Name) state_.typed.name = answer;
}

}  // namespace roomheat
