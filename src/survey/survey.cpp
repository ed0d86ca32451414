/*
 * Drives the questions through one shared record, state_, whose step says which room question
 * comes next. run asks the house questions once, then loops over rooms: askRoom prompts, reads,
 * stores, recomputes the losses and writes the table line for each step, and finishRoom hands the
 * room on. Asking a finished room or the house questions again uses the same record and screen, so
 * suspend copies what is waiting beforehand and resume puts it back.
 */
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

// Rows 10 to 14 stay blank here: showTitleNote writes in rows 11 to 13 and the slip note uses row
// 13, so an added line must keep out of them.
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

// The index is both the step number, 0 to 2, and the place in state_.houseAnswers, so reordering
// the rows changes which answer is offered and recorded.
const HouseQuestion kHouseQuestions[] = {
    {20, 8, kWaterTemperatureQuestion, &ProjectSettings::waterTemperature},
    {22, 15, kBtuPerFootQuestion, &ProjectSettings::btuPerFoot},
    {24, 8, kDesignTempDifferenceQuestion, &ProjectSettings::designTempDifference},
};

}  // namespace

// Writes at most three lines of up to 76 characters; whatever is left after the third is dropped.
void Survey::showTitleNote() {
  constexpr int kFirstRow = 11;
  constexpr int kRows = 3;
  constexpr std::size_t kWidth = 76;
  std::string_view rest = titleNote_;
  for (int row = kFirstRow; row < kFirstRow + kRows && !rest.empty(); ++row) {
    std::size_t cut = rest.size();
    if (cut > kWidth) {
      // The search may hit a blank at index 76 itself, which still leaves a full line of 76. With
      // no blank, or only one at the very start, the text is cut hard at 76, so each pass takes
      // something off.
      cut = rest.rfind(' ', kWidth);
      if (cut == std::string_view::npos || cut == 0) cut = kWidth;
    }
    console_.moveCursor(static_cast<std::int16_t>(row), 3);
    console_.printText(rest.substr(0, cut), ItemEnd::StatementEnd);
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
}

void Survey::showTitleAndAsk(StepNumber step, const HouseCheck& fits) {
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
    Integer16Check check;
    if (fits) {
      // The value is tried in a copy of the settings, so testing it leaves state_.project alone.
      // The check refers to fits and must not be kept beyond this call.
      check = [this, &fits, &house](std::int16_t value) {
        ProjectSettings tried = state_.project;
        tried.*house.field = value;
        return fits(tried);
      };
    }
    // Asked again, a house question offers the answer it had.
    const std::optional<std::string>& had = state_.houseAnswers[i];
    ask(house.question, house.question.text, kAnswerOnTheLine,
        had ? std::optional<std::string_view>(*had) : std::nullopt, state_.project.*house.field,
        check);
    state_.houseAnswers[i] = console_.input().lastAcceptedLine();
    currentQuestionTag_ = 0;
    currentOpening_ = 0;
  }
  console_.clearTextWindow();
}

// Where an answer file may end: before the first answer of a new room (the
// survey is complete), or where the step's row allows it. Anywhere else an
// answer is missing.
void Survey::readRoomAnswer(StepNumber step, bool newRoom) {
  // A step without a row is still read, but with kNoQuestion, nothing offered and no answer
  // recorded.
  const RoomStep* row = roomStepAt(step);
  InputOptions options = kAnswerOnTheLine;
  if (row != nullptr) options.atEndOfInput = row->atEndOfInput;
  if (newRoom) options.atEndOfInput = EndOfInput::Ended;
  // Asked again after a back-up, the question offers the answer it had.
  const std::size_t rowIndex = row != nullptr ? static_cast<std::size_t>(row - kRoomSteps.data()) : 0;
  const std::optional<std::string_view> offered =
      row != nullptr ? state_.answers.stepAnswer(rowIndex) : std::nullopt;
  // Read into a local, so that an exception leaving the question keeps the previous state_.answer.
  std::string line;
  try {
    ask(row != nullptr ? questionOf(*row) : kNoQuestion, "", options, offered, line,
        [this, step](std::string_view text) { return checkRoomAnswer(state_, step, text); });
  } catch (const InputEnded&) {
    // An answer file that ends before a room's first answer: the survey is
    // complete, a normal end.
    throw StopSignal(kNormalEnd, Operation::InputAnswer);
  }
  state_.answer = std::move(line);
  // A "*" only moves back, so it is not recorded as the answer to this step.
  if (row != nullptr && !textEquals(state_.answer, kBackUpAnswer))
    state_.answers.stepAnswered(rowIndex, console_.input().lastAcceptedLine());
}

void Survey::finishRoom() {
  // The hook comes before the reset because the room it receives is built from state_, answers
  // included. state_.room is not reset here.
  if (onRoomFinished) onRoomFinished(roomInProgress(state_));
  state_.answers = RoomAnswerRecord{};  // the next room offers nothing
  console_.clearTextWindow();
}

void Survey::askRoom(bool newRoom) {
  for (;;) {
    // Copied because state_.step moves further down, while the prompt, the read and the store must
    // all concern the same step.
    const StepNumber step = state_.step;
    const RoomStep* row = roomStepAt(step);
    const bool openingsBackedUp = promptForStep(step);
    // The openings step reads no line here, so state_.answer may still hold an earlier step's
    // text; its back-up is therefore taken from what promptForStep returned.
    const bool lineRead = row == nullptr || !row->asksOpenings();
    if (lineRead) readRoomAnswer(step, newRoom);
    currentQuestionTag_ = 0;
    currentOpening_ = 0;
    // Only the first question of a new room may end the input as a complete survey. Coming back to
    // that question by a back-up no longer counts as new.
    newRoom = false;
    storeAnswer(step, state_.answer);
    computeLosses(state_);
    const bool backUp = lineRead ? textEquals(state_.answer, kBackUpAnswer) : openingsBackedUp;
    // Two off here and one on below make one step back: from 6 to 4, whose table line is written
    // again, then 5 is asked. From step 3 this leads to 2, below the room questions.
    if (backUp) state_.step = state_.step - 2;
    showStepResult(state_.step);
    state_.step = state_.step + 1;
    if (state_.step == kRoomClosedStep) return;
  }
}

void Survey::run() {
  console_.clearTextWindow();
  for (state_.step = 0; !(state_.step == kFirstRoomStep); state_.step = state_.step + 1)
    showTitleAndAsk(state_.step);

  for (;;) {
    askRoom(true);
    finishRoom();
    // askRoom returns with the step at kRoomClosedStep, so it must be set back before the next
    // room.
    state_.step = kFirstRoomStep;
  }
}

Survey::Waiting Survey::suspend() {
  return {state_, console_.screen(), tableTrail_, currentQuestionTag_, currentOpening_};
}

// Takes over everything suspend copied, replacing the whole record; changes meant to last must be
// saved before this call and applied after it.
void Survey::resume(Waiting waiting) {
  state_ = std::move(waiting.state);
  console_.screen() = waiting.screen;
  tableTrail_ = waiting.trail;
  currentQuestionTag_ = waiting.tag;
  currentOpening_ = waiting.opening;
  askingAgain_ = false;
}

void Survey::askRoomAgain(const FinishedRoom& room,
                          const std::function<void(const FinishedRoom&)>& finished) {
  Waiting waiting = suspend();
  askingAgain_ = true;
  try {
    // state_.project is not replaced, so the losses below are computed with the present house
    // settings, not those in force when the room was finished.
    state_.room = room.record;
    state_.typed = room.typed;
    state_.answers = room.answers;  // each question offers the answer it had
    state_.answer.clear();
    computeLosses(state_);
    // The room's own screen: its table as it stood when it was finished.
    tableTrail_ = FieldTrail{};
    console_.resetTextWindow();
    console_.clearTextWindow();
    // Goes through every room step without asking, to rebuild the full table before the first
    // question.
    for (StepNumber step = kFirstRoomStep; !(step == kRoomClosedStep); step = step + 1) {
      console_.setTextWindow(1, 2);
      showStepResult(step);
    }
    state_.step = kFirstRoomStep;
    askRoom(false);
    // Called inside the try block, so an exception from the callback also gives the waiting room
    // its record back.
    if (finished) finished(roomInProgress(state_));
  } catch (...) {
    // Only the record is put back; the question tag stays, so the program's end can still name the
    // question that was left.
    state_ = std::move(waiting.state);
    askingAgain_ = false;
    throw;
  }
  resume(std::move(waiting));
}

void Survey::askHouseAgain(const HouseCheck& fits) {
  Waiting waiting = suspend();
  askingAgain_ = true;
  try {
    console_.resetTextWindow();
    console_.clearTextWindow();
    // Counts with a step of its own, leaving state_.step at the waiting room's question for the
    // table rewrite at the end.
    for (StepNumber step = 0; !(step == kFirstRoomStep); step = step + 1)
      showTitleAndAsk(step, fits);
  } catch (...) {
    state_ = std::move(waiting.state);
    askingAgain_ = false;
    throw;
  }
  // resume brings back the old house settings and answers with the rest of the record, so the new
  // ones are set aside first and put in afterwards. The losses depend on them and are recomputed
  // before the table is written.
  const ProjectSettings house = state_.project;
  auto houseAnswers = std::move(state_.houseAnswers);
  resume(std::move(waiting));
  state_.project = house;
  state_.houseAnswers = std::move(houseAnswers);
  computeLosses(state_);
  showTableBefore(state_.step);
}

void runSurvey(SurveyState& state, Console& console) {
  // run never returns, so the survey is destroyed only when an exception unwinds through here, and
  // its destructor then removes the line observer.
  Survey survey(state, console);
  survey.run();
}

}  // namespace roomheat
