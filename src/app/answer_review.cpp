#include "app/answer_review.h"


#include <new>

#include "answers/answer_file_rules.h"
#include "answers/answer_saver.h"
#include "answers/answer_stops.h"
#include "app/error_report.h"
#include "app/run_plan.h"
#include "app/silent_display.h"
#include "console/console.h"
#include "survey/wired_survey.h"
#include "terminal/piped_keys.h"

namespace roomheat {

namespace {

// Notes the question of every accepted line and the room it belongs to.
class AnswerRecorder : public AnswerLineObserver {
 public:
  AnswerRecorder(const WiredSurvey& wired, std::vector<LabelledAnswer>& answers)
      : wired_(wired), answers_(answers) {}
  void lineAccepted(std::string_view line) override {
    const AskedQuestion asked = wired_.survey.currentQuestion();
    const bool house = asked.tag >= 1 && asked.tag <= 3;
    const int room = house ? 0 : static_cast<int>(wired_.rooms.rooms().size()) + 1;
    answers_.push_back({asked.tag, room, answerFileText(line), asked.opening});
  }
  void lineRefused(std::string_view, AnswerKind, Refusal) override {}

 private:
  const WiredSurvey& wired_;
  std::vector<LabelledAnswer>& answers_;
};

}  // namespace

AnswerReview reviewAnswers(std::string_view text, const std::string& sourceName,
                           const std::function<long(long)>& shownLine, bool warnings) {
  AnswerReview review;
  // The keys are read as from any answer file, from the text itself: no
  // temporary file, which a full temporary folder would refuse.
  PipedKeys keys = PipedKeys::ofText(text);
  SilentDisplay display;
  Console console(keys, display);
  WiredSurvey wired(console);
  AnswerFileRules rules(sourceName, [&wired] { return wired.survey.currentQuestion(); });
  if (shownLine) rules.numberLinesWith(shownLine);
  rules.checkRoomsOf(wired.state);
  if (warnings) rules.warnWith(tellUser);
  keys.onLeftOut([&rules](std::string_view bytes) { rules.characterLeftOut(bytes); });
  // Checked as --resume reads it: the break key's byte has no place in it.
  rules.refuseBreak();
  AnswerRecorder recorder(wired, review.answers);
  console.input().addLineObserver(rules);
  console.input().addLineObserver(recorder);
  console.input().setAnswerFileRules(true);
  console.input().setLineLengthRule(true);
  try {
    wired.survey.run();
  } catch (const StopSignal& stop) {
    // Only the end of the answers is success, between rooms or inside one.
    if (stop.code() == kAnswerRefused) {
      review.failure = rules.refusalMessage();
    } else if (stop.code() == kNormalEnd || stop.code() == kInputPastEndOfFile) {
    } else if (stop.isError()) {
      const auto n = static_cast<ErrorNumber>(stop.code());
      review.failure = rules.runTimeErrorMessage(
          errorReportLine(n, stop.operation(), stepLocationField(wired.state.step)));
    } else {
      review.failure = "roomheat: " + sourceName + ": the answers stopped before their end";
    }
  } catch (const std::bad_alloc&) {
    review.failure = "roomheat: " + sourceName + ": out of memory";
  }
  review.roomsFinished = wired.rooms.roomCount();
  const std::string total = houseTotalBtuhText(wired.rooms);
  const std::size_t start = total.find_first_not_of(' ');
  review.houseTotal = start == std::string::npos ? "" : total.substr(start);
  // The house questions and a room's name are asked between rooms; any
  // other question is inside one.
  const int tag = wired.survey.currentQuestion().tag;
  review.endsInsideARoom = !(tag >= 1 && tag <= 4);
  return review;
}

}  // namespace roomheat
