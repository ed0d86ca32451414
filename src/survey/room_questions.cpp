// The room steps' questions in the two-row prompt window, and the storing of
// their answers.

#include "survey/questions.h"
#include "survey/room_answers.h"
#include "survey/survey.h"
#include "survey/survey_constants.h"

namespace roomheat {

namespace {

constexpr std::int16_t kQuestionIndent = 6;
constexpr std::int16_t kCorrectionIndent = 2;

}  // namespace

void Survey::promptForStep(StepNumber step) {
  console_.setTextWindow(1, 2);
  if (step == kOpeningsStep) {
    askOpenings();
    return;
  }
  const Question* question = roomQuestion(step);
  if (question == nullptr) return;  // below 3: the window stays empty
  console_.printSpaces(step == kCorrectionStep ? kCorrectionIndent : kQuestionIndent);
  console_.printText("", ItemEnd::Semicolon);
  console_.printText(question->text, ItemEnd::Semicolon);
}

void Survey::storeAnswer(StepNumber step, const AnswerText& answer) {
  storeRoomAnswer(state_, step, answer);
}

}  // namespace roomheat
