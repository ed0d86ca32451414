#pragma once
// The survey: the title screen and house questions, then room after room of
// questions, each answer stored, the losses recomputed and the room table
// brought up to date. It never returns; the program ends by a StopSignal
// (the break key or a run-time error) passing through it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "survey/field_trail.h"
#include "survey/questions.h"
#include "survey/slip_notes.h"
#include "survey/survey_state.h"

namespace roomheat {

class Survey {
 public:
  Survey(SurveyState& state, Console& console)
      : state_(state), console_(console), notes_(console.screen(), [this] {
          return currentQuestion();
        }, state) {
    console_.input().addLineObserver(notes_);
  }
  ~Survey() { console_.input().removeLineObserver(notes_); }
  Survey(const Survey&) = delete;
  Survey& operator=(const Survey&) = delete;

  // The main loop: title screen and house questions, then the rooms for ever.
  [[noreturn]] void run();

  // The tag (1 to 22) of the question being asked; 0 while none is. A
  // StopSignal that leaves a question leaves its tag, so that the program's
  // end can name the question.
  int currentQuestionTag() const { return currentQuestionTag_; }
  // The same with the opening's number for the opening list's questions.
  AskedQuestion currentQuestion() const { return {currentQuestionTag_, currentOpening_}; }

  // The record it works on.
  const SurveyState& state() const { return state_; }
  // A note the title screens show in rows 11 to 13 (what the user must know
  // before typing, such as answers that will not be kept), cut into lines
  // at blanks; empty for none.
  void setTitleNote(std::string text) { titleNote_ = std::move(text); }

  // Told of every finished room, just before its screen is cleared.
  std::function<void(const FinishedRoom&)> onRoomFinished;
  // To be called when the answers that stand changed otherwise than by an
  // answer added at the end (a finished room reopened and finished again, a
  // room deleted or copied, the house settings changed): the program then
  // replaces the saved or kept file by the standing answers.
  std::function<void()> onAnswersRewritten;

  // Asks the questions of `room` (a finished room) again on a room screen of
  // its own, from ROOM NAME, while the room in progress waits. `finished` is
  // told of the room as it stands when its last question is answered, its
  // screen still shown. The room in progress then comes back exactly as it
  // was left: its record, its table, the question and the line being typed.
  // A StopSignal that leaves the room (the break key) leaves the waiting
  // room's record as it was, and `finished` untold.
  void askRoomAgain(const FinishedRoom& room,
                    const std::function<void(const FinishedRoom&)>& finished);
  // Asks the house questions again on the title screen, an answer refused
  // (as an overflow) where `fits` refuses the house answers it would make.
  // The room in progress then comes back with its losses computed again,
  // and its table shows them. A StopSignal that leaves the questions leaves
  // the house answers as they were.
  using HouseCheck = std::function<Refusal(const ProjectSettings&)>;
  void askHouseAgain(const HouseCheck& fits);
  // True while a finished room or the house questions are asked again.
  bool askingAgain() const { return askingAgain_; }

 private:
  // The answer is typed right after the question, and the cursor stays there.
  static constexpr InputOptions kAnswerOnTheLine{.suppressQuestionMark = true, .stayOnLine = true};

  void showTitleAndAsk(StepNumber step, const HouseCheck& fits = {});
  // Asks the room's questions from the step of the state until the room is
  // closed (its last question answered).
  void askRoom(bool newRoom);
  // Writes the table lines of the steps before `step` again, from the state,
  // leaving the cursor and the text window where they were.
  void showTableBefore(StepNumber step);

  // The room in progress as it waits while another is asked.
  struct Waiting {
    SurveyState state;
    Screen screen;
    FieldTrail trail;
    int tag = 0;
    int opening = 0;
  };
  Waiting suspend();
  void resume(Waiting waiting);
  void showTitleNote();
  // True when the openings were left by a back-up.
  bool promptForStep(StepNumber step);
  void readRoomAnswer(StepNumber step, bool newRoom);
  void storeAnswer(StepNumber step, const AnswerText& answer);
  // True when a back-up left the openings: the room is as it was before.
  bool askOpenings();
  void showStepResult(StepNumber step);
  void finishRoom();

  // Reads the answer to `question`, printing `prompt` first (its text, or
  // nothing where the question is on the screen already); the line starts
  // holding `offered`, the answer the question had, if any. Its tag stays
  // the current one until the step's questions are done. The note of the last
  // answer's slip shows from here, the screen done with that answer.
  template <typename Target, typename... Check>
  Answered ask(const Question& question, std::string_view prompt, InputOptions options,
               std::optional<std::string_view> offered, Target&& target, const Check&... check) {
    notes_.show();
    currentQuestionTag_ = question.tag;
    currentOpening_ = 0;
    options.offered = offered.value_or(std::string_view{});
    return console_.inputAnswer(prompt, options, std::forward<Target>(target), check...);
  }
  // The same for a question of the opening list, about opening `number`,
  // whose question is on the screen already.
  template <typename Target, typename... Check>
  Answered askAboutOpening(const Question& question, int number, InputOptions options,
                           std::optional<std::string_view> offered, Target&& target,
                           const Check&... check) {
    notes_.show();
    currentQuestionTag_ = question.tag;
    currentOpening_ = number;
    options.offered = offered.value_or(std::string_view{});
    return console_.inputAnswer("", options, std::forward<Target>(target), check...);
  }
  // A question of the openings questionnaire: asked with the answer its
  // place had in the run before, and its line recorded when it is answered.
  // True when it was answered, false when it backed up.
  template <typename Ask>
  bool askOpeningsQuestion(Ask&& askWithOffer) {
    const Answered answered = askWithOffer(state_.answers.openingOffer());
    if (answered == Answered::BackUp) {
      state_.answers.openingsBackedUp();
      return false;
    }
    state_.answers.openingAnswered(console_.input().lastAcceptedLine());
    return true;
  }

  SurveyState& state_;
  Console& console_;
  int currentQuestionTag_ = 0;
  int currentOpening_ = 0;
  FieldTrail tableTrail_;  // what the room table's fields last wrote
  SlipNotes notes_;        // of probable slips, on the screen
  bool askingAgain_ = false;
  std::string titleNote_;
};

// Runs the survey on a zeroed state; never returns.
[[noreturn]] void runSurvey(SurveyState& state, Console& console);

}  // namespace roomheat
