#include "survey/survey.h"

#include <string>

#include "console/answer_input.h"
#include "survey/house_summary.h"
#include "survey/loss_calculation.h"
#include "survey/room_answers.h"
#include "survey/room_steps.h"

namespace roomheat {

namespace {

constexpr std::string_view kRule =
    "================================================================";

struct TitleLine {
  int row;
  int column;
  std::string_view text;
};

constexpr TitleLine kTitleLines[] = {
    {3, 19, "roomheat - room heat loss survey"},
    {4, 16, "and hot-water baseboard sizing for each room"},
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

void Survey::showTitleNote() {
  constexpr int kFirstRow = 11;
  constexpr int kRows = 3;
  constexpr std::size_t kWidth = 76;
  std::string_view rest = titleNote_;
  for (int row = kFirstRow; row < kFirstRow + kRows && !rest.empty(); ++row) {
    std::size_t cut = rest.size();
    if (cut > kWidth) {
      cut = rest.rfind(' ', kWidth);
      if (cut == std::string_view::npos || cut == 0) cut = kWidth;
    }
    console_.moveCursor(static_cast<std::int16_t>(row), 3);
    console_.printText(rest.substr(0, cut), ItemEnd::StatementEnd);
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
}

void Survey::showTitleAndAsk(StepNumber step) {
  for (const TitleLine& line : kTitleLines) {
    console_.moveCursor(static_cast<std::int16_t>(line.row),
                        static_cast<std::int16_t>(line.column));
    console_.printText(line.text, ItemEnd::StatementEnd);
  }
  if (!titleNote_.empty()) showTitleNote();
  for (std::size_t i = 0; i < std::size(kHouseQuestions); ++i) {
    if (step != static_cast<StepNumber>(i)) continue;
    const HouseQuestion& house = kHouseQuestions[i];
    console_.moveCursor(static_cast<std::int16_t>(house.row),
                        static_cast<std::int16_t>(house.column));
    ask(house.question, house.question.text, kAnswerOnTheLine, state_.project.*house.field);
    currentQuestionTag_ = 0;
    currentOpening_ = 0;
  }
  console_.clearTextWindow();
}

// Where an answer file may end: before the first answer of a new room (the
// survey is complete), or where the step's row allows it. Anywhere else an
// answer is missing.
void Survey::readRoomAnswer(StepNumber step, bool newRoom) {
  const RoomStep* row = roomStepAt(step);
  InputOptions options = kAnswerOnTheLine;
  if (row != nullptr) options.atEndOfInput = row->atEndOfInput;
  if (newRoom) options.atEndOfInput = EndOfInput::Ended;
  std::string line;
  try {
    ask(row != nullptr ? questionOf(*row) : kNoQuestion, "", options, line,
        [this, step](std::string_view text) { return checkRoomAnswer(state_, step, text); });
  } catch (const InputEnded&) {
    // An answer file that ends before a room's first answer: the survey is
    // complete, a normal end.
    throw StopSignal(kNormalEnd, Operation::InputAnswer);
  }
  state_.answer = std::move(line);
}

void Survey::finishRoom() {
  if (onRoomFinished) onRoomFinished(roomInProgress(state_));
  console_.clearTextWindow();
}

void Survey::run() {
  console_.clearTextWindow();
  for (state_.step = 0; !(state_.step == kFirstRoomStep); state_.step = state_.step + 1)
    showTitleAndAsk(state_.step);

  bool newRoom = true;  // no answer of the room read yet
  for (;;) {
    const StepNumber step = state_.step;
    const RoomStep* row = roomStepAt(step);
    const bool openingsBackedUp = promptForStep(step);
    const bool lineRead = row == nullptr || !row->asksOpenings();
    if (lineRead) readRoomAnswer(step, newRoom);
    currentQuestionTag_ = 0;
    currentOpening_ = 0;
    newRoom = false;
    storeAnswer(step, state_.answer);
    computeLosses(state_);
    const bool backUp = lineRead ? textEquals(state_.answer, kBackUpAnswer) : openingsBackedUp;
    if (backUp) state_.step = state_.step - 2;
    showStepResult(state_.step);
    state_.step = state_.step + 1;
    if (state_.step == kRoomClosedStep) {
      finishRoom();
      state_.step = kFirstRoomStep;
      newRoom = true;
    }
  }
}

void runSurvey(SurveyState& state, Console& console) {
  Survey survey(state, console);
  survey.run();
}

}  // namespace roomheat
