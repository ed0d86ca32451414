#pragma once
// The survey: the title screen and house questions, then room after room of
// questions, each answer stored, the losses recomputed and the room table
// brought up to date. It never returns; the program ends by a StopSignal
// (the break key or a run-time error) passing through it.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "survey/field_trail.h"
#include "survey/questions.h"
#include "survey/survey_state.h"

namespace roomheat {

class Survey {
 public:
  Survey(SurveyState& state, Console& console) : state_(state), console_(console) {}

  // The main loop: title screen and house questions, then the rooms for ever.
  [[noreturn]] void run();

  // The tag (1 to 22) of the question being asked; 0 while none is. A
  // StopSignal that leaves a question leaves its tag, so that the program's
  // end can name the question.
  int currentQuestionTag() const { return currentQuestionTag_; }
  // The same with the opening's number for the opening list's questions.
  AskedQuestion currentQuestion() const { return {currentQuestionTag_, currentOpening_}; }

  // A note the title screens show in rows 11 to 13 (what the user must know
  // before typing, such as answers that will not be kept), cut into lines
  // at blanks; empty for none.
  void setTitleNote(std::string text) { titleNote_ = std::move(text); }

  // Told of every finished room, just before its screen is cleared.
  std::function<void(const FinishedRoom&)> onRoomFinished;

 private:
  // The answer is typed right after the question, and the cursor stays there.
  static constexpr InputOptions kAnswerOnTheLine{.suppressQuestionMark = true, .stayOnLine = true};

  void showTitleAndAsk(StepNumber step);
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
  // nothing where the question is on the screen already). Its tag stays the
  // current one until the step's questions are done.
  template <typename Target, typename... Check>
  Answered ask(const Question& question, std::string_view prompt, InputOptions options,
               Target&& target, const Check&... check) {
    currentQuestionTag_ = question.tag;
    currentOpening_ = 0;
    return console_.inputAnswer(prompt, options, std::forward<Target>(target), check...);
  }
  // The same for a question of the opening list, about opening `number`,
  // whose question is on the screen already.
  template <typename Target, typename... Check>
  Answered askAboutOpening(const Question& question, int number, InputOptions options,
                           Target&& target, const Check&... check) {
    currentQuestionTag_ = question.tag;
    currentOpening_ = number;
    return console_.inputAnswer("", options, std::forward<Target>(target), check...);
  }

  SurveyState& state_;
  Console& console_;
  int currentQuestionTag_ = 0;
  int currentOpening_ = 0;
  FieldTrail tableTrail_;  // what the room table's fields last wrote
  std::string titleNote_;
};

// Runs the survey on a zeroed state; never returns.
[[noreturn]] void runSurvey(SurveyState& state, Console& console);

}  // namespace roomheat
