#pragma once
// How a run's answers come, one object for each way: typed at the terminal,
// read from an answer file, or resumed (a saved file replayed unseen, then
// the terminal). Each owns its key source, the observers it tells the
// answer input of, and what the program's end makes of it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_end.h"
#include "app/run_plan.h"
#include "app/screen_output.h"
#include "console/answer_input.h"
#include "console/ports.h"
#include "survey/survey.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

class AnswerWay : public AnswersEnd {
 public:
  virtual KeySource& keys() = 0;
  // Tells the answer input whom to tell of each line; `survey` names the
  // question being asked.
  virtual void attach(AnswerInput& input, const Survey& survey) = 0;
  // Names from a file are kept as given too (RoomAsTyped::givenName), for
  // the documents; typed names are in the code page already.
  virtual void keepGivenNames(AnswerInput&, const Survey&, SurveyState&) {}
  // The run starts: the terminal is taken (--resume takes it only once its
  // saved answers are used up).
  virtual void start() = 0;
  // The answers that stand changed otherwise than by an answer added: the
  // saved or kept file is replaced by them (none: the survey could not give
  // them, `why` says why). An answer file read is never written.
  virtual void replaceAnswers(const std::optional<std::vector<std::string>>& /*lines*/,
                              std::string_view /*why*/) {}
  // What the user must know before typing (the answers will not be kept,
  // and why), for the title screens; empty for nothing.
  virtual std::string startNote() const { return ""; }
};

// The way `plan` gives, drawing on `output`.
std::unique_ptr<AnswerWay> makeAnswerWay(const RunPlan& plan, ScreenOutput& output,
                                         const LocaleCharset& charset);

}  // namespace roomheat
