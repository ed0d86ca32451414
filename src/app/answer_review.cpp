#include "app/answer_review.h"

#include <new>

#include "answers/answer_file_rules.h"
#include "answers/answer_saver.h"
#include "answers/answer_stops.h"
#include "app/error_report.h"
#include "app/given_names.h"
#include "app/run_plan.h"
#include "app/silent_display.h"
#include "console/console.h"
#include "survey/standing_answers.h"
#include "survey/wired_survey.h"
#include "terminal/piped_keys.h"

namespace roomheat {

namespace {

constexpr int kRoomNameTag = 4;

// The keys of the file, counted as the survey takes them.
class CountedKeys : public KeySource {
 public:
  explicit CountedKeys(KeySource& keys) : keys_(keys) {}
  std::optional<Key> nextKey() override {
    std::optional<Key> key = keys_.nextKey();
    if (key) ++taken_;
    return key;
  }
  bool keyWaiting() override { return keys_.keyWaiting(); }
  void discardTypeAhead() override { keys_.discardTypeAhead(); }
  long taken() const { return taken_; }

 private:
  KeySource& keys_;
  long taken_ = 0;
};

// Where each line read began, in keys.
class LineStarts : public AnswerLineObserver {
 public:
  explicit LineStarts(const CountedKeys& keys) : keys_(keys) {}
  void lineAccepted(std::string_view) override { next(); }
  void lineRefused(std::string_view, AnswerKind, Refusal) override { next(); }
  void lineTooLong(std::string_view) override { next(); }
  void breakRead(std::string_view) override { next(); }
  long lastLineStart() const { return last_; }

 private:
  void next() {
    last_ = current_;
    current_ = keys_.taken();
  }
  const CountedKeys& keys_;
  long current_ = 0;  // where the line being read began
  long last_ = 0;     // where the last line read began
};

// A room's name as the file gave it when the screen could not show it all
// (`givenName`), so that a view written back keeps it.
LabelledAnswer labelled(int room, const AnswerLine& line, const std::string& givenName = "") {
  if (line.tag == kRoomNameTag && !givenName.empty())
    return {line.tag, room, givenName, line.opening};
  return {line.tag, room, answerFileText(line.text), line.opening};
}

AnswerReview reviewKeys(PipedKeys& fileKeys, const std::string& sourceName,
                        const std::function<long(long)>& shownLine, bool warnings,
                        const std::function<void(const LabelledAnswer&)>& standing) {
  AnswerReview review;
  const auto give = [&](const LabelledAnswer& answer) {
    if (standing) {
      standing(answer);
    } else {
      review.answers.push_back(answer);
    }
  };
  CountedKeys keys(fileKeys);
  SilentDisplay display;
  Console console(keys, display);
  WiredSurvey wired(console);
  AnswerFileRules rules(sourceName, [&wired] { return wired.survey.currentQuestion(); });
  if (shownLine) rules.numberLinesWith(shownLine);
  rules.checkRoomsOf(wired.state);
  if (warnings) rules.warnWith(tellUser);
  fileKeys.onLeftOut([&rules](std::string_view bytes) { rules.characterLeftOut(bytes); });
  // Checked as --resume reads it: the break key's byte has no place in it.
  rules.refuseBreak();
  LineStarts lineStarts(keys);
  GivenNames givenNames(fileKeys, wired.survey, wired.state);
  // Told first: a refusal by the rules ends the run.
  console.input().addLineObserver(lineStarts);
  console.input().addLineObserver(rules);
  console.input().addLineObserver(givenNames);
  console.input().setAnswerFileRules(true);
  console.input().setLineLengthRule(true);

  // Each finished room's answers as it is finished, the house's before the
  // first of them; the room in progress' once the answers end.
  bool houseGiven = false;
  int rooms = 0;
  const auto giveHouse = [&] {
    if (houseGiven) return;
    houseGiven = true;
    for (const AnswerLine& line : houseAnswerLines(wired.state)) give(labelled(0, line));
  };
  const auto recordRoom = wired.survey.onRoomFinished;
  wired.survey.onRoomFinished = [&](const FinishedRoom& room) {
    if (recordRoom) recordRoom(room);
    giveHouse();
    ++rooms;
    for (const AnswerLine& line : room.answers.lines())
      give(labelled(rooms, line, room.typed.givenName));
  };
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
  review.linesRead = rules.linesRead();
  review.keysBeforeLastLine = lineStarts.lastLineStart();
  giveHouse();
  for (const AnswerLine& line : roomInProgressLines(wired.state))
    give(labelled(rooms + 1, line, wired.state.typed.givenName));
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

}  // namespace

AnswerReview reviewAnswers(std::string_view text, const std::string& sourceName,
                           const std::function<long(long)>& shownLine, bool warnings,
                           const std::function<void(const LabelledAnswer&)>& standing) {
  // The keys are read as from any answer file, from the text itself: no
  // temporary file, which a full temporary folder would refuse.
  PipedKeys keys = PipedKeys::ofText(text);
  return reviewKeys(keys, sourceName, shownLine, warnings, standing);
}

AnswerReview reviewAnswerFile(int fd, const std::string& sourceName,
                              const std::function<long(long)>& shownLine, bool warnings,
                              const std::function<void(const LabelledAnswer&)>& standing) {
  PipedKeys keys(fd);
  return reviewKeys(keys, sourceName, shownLine, warnings, standing);
}

}  // namespace roomheat
