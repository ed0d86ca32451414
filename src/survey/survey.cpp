#include "survey/survey.h"

#include <string>

#include "console/answer_input.h"
#include "survey/loss_calculation.h"
#include "survey/questions.h"
#include "survey/room_answers.h"
#include "survey/survey_constants.h"

namespace roomheat {

namespace {

constexpr std::string_view kRule = "================================================================";

struct TitleLine {
  int row;
  int column;
  std::string_view text;
};

constexpr TitleLine kTitleLines[] = {
    {3, 19, kTitleAttributionLine1},
    {4, 16, kTitleAttributionLine2},
    {7, 8, kRule},
    {8, 8, "A Procedure for Estimating the Room Heat Required in a Residence"},
    {9, 8, kRule},
    {15, 6, "As the Program asks questions, you may press the Alt and Period keys"},
    {16, 5, "at the same time.  A window will pop up to describe related information."},
    {18, 8, "You may QUIT by pressing Ctrl and Scroll Lock together."},
};

struct HouseQuestion {
  int row;
  int column;
  const Question& question;
  std::int16_t ProjectSettings::*field;
};

const HouseQuestion kHouseQuestions[] = {
    {20, 8, kWaterTemperatureQuestion, &ProjectSettings::waterTemperature},
    {22, 15, kBtuPerFootQuestion, &ProjectSettings::btuPerFoot},
    {24, 8, kDesignTempDifferenceQuestion, &ProjectSettings::designTempDifference},
};


}  // namespace

void Survey::showTitleAndAsk(StepNumber step) {
  for (const TitleLine& line : kTitleLines) {
    console_.moveCursor(static_cast<std::int16_t>(line.row), static_cast<std::int16_t>(line.column));
    console_.printText(line.text, ItemEnd::StatementEnd);
  }
  for (std::size_t i = 0; i < std::size(kHouseQuestions); ++i) {
    if (step != static_cast<StepNumber>(i)) continue;
    const HouseQuestion& house = kHouseQuestions[i];
    console_.moveCursor(static_cast<std::int16_t>(house.row), static_cast<std::int16_t>(house.column));
    currentQuestionTag_ = house.question.tag;
    console_.inputAnswer(house.question.text, kAnswerOnTheLine, state_.project.*house.field);
    currentQuestionTag_ = 0;
  }
  console_.clearTextWindow();
}

// Where an answer file may end: before the first answer of a new room (the
// survey is complete), or at the correction question, whose empty answer
// finishes the room. Anywhere else an answer is missing.
void Survey::readRoomAnswer(StepNumber step, bool newRoom) {
  InputOptions options = kAnswerOnTheLine;
  if (step == kRoomNameStep && newRoom) options.atEndOfInput = EndOfInput::NormalEnd;
  if (step == kCorrectionStep) options.atEndOfInput = EndOfInput::EmptyLine;
  std::string line;
  console_.inputAnswer("", options, line, [this, step](std::string_view text) {
    return checkRoomAnswer(state_, step, text);
  });
  state_.answer = std::move(line);
}

void Survey::finishRoom() {
  if (onRoomFinished) {
    RoomSummary summary;
    summary.name = state_.room.name;
    summary.totalBtuh = state_.losses.total;
    summary.baseboardFeet = baseboardFeet(state_.project, state_.losses.total);
    summary.record = state_.room;
    summary.losses = state_.losses;
    onRoomFinished(summary);
  }
  console_.roomFinished();
  console_.clearTextWindow();
}

void Survey::run() {
  console_.clearTextWindow();
  for (state_.step = 0; !(state_.step == kRoomNameStep); state_.step = state_.step + 1)
    showTitleAndAsk(state_.step);

  bool newRoom = true;  // no answer of the room read yet
  for (;;) {
    const StepNumber step = state_.step;
    promptForStep(step);
    const bool lineRead = !(step == kOpeningsStep);
    if (lineRead) {
      const Question* question = roomQuestion(step);
      currentQuestionTag_ = question != nullptr ? question->tag : 0;
      readRoomAnswer(step, newRoom);
      currentQuestionTag_ = 0;
    }
    newRoom = false;
    storeAnswer(step, state_.answer);
    computeLosses(state_);
    if (lineRead && textEquals(state_.answer, kBackUpAnswer)) state_.step = state_.step - 2;
    showStepResult(state_.step);
    state_.step = state_.step + 1;
    if (state_.step == kRoomClosedStep) {
      finishRoom();
      state_.step = kRoomNameStep;
      newRoom = true;
    }
  }
}

void runSurvey(SurveyState& state, Console& console) {
  Survey survey(state, console);
  survey.run();
}

}  // namespace roomheat
