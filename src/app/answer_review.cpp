#include "app/answer_review.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>

#include "answers/answer_file_rules.h"
#include "answers/answer_saver.h"
#include "answers/answer_stops.h"
#include "app/error_report.h"
#include "app/run_plan.h"
#include "app/silent_display.h"
#include "console/console.h"
#include "survey/standing_answers.h"
#include "survey/wired_survey.h"
#include "terminal/fd_writer.h"
#include "terminal/piped_keys.h"

namespace roomheat {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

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

LabelledAnswer labelled(int room, const AnswerLine& line) {
  return {line.tag, room, answerFileText(line.text), line.opening};
}

}  // namespace

ReviewEnd reviewAnswerFile(int fd, const std::string& sourceName,
                           const std::function<long(long)>& shownLine, bool warnings,
                           const std::function<void(const LabelledAnswer&)>& standing) {
  ReviewEnd end;
  PipedKeys fileKeys(fd);
  CountedKeys keys(fileKeys);
  SilentDisplay display;
  Console console(keys, display);
  WiredSurvey wired(console);
  AnswerFileRules rules(sourceName, [&wired] { return wired.survey.currentQuestion(); });
  if (shownLine) rules.numberLinesWith(shownLine);
  if (warnings) rules.warnWith(tellUser);
  LineStarts lineStarts(keys);
  // Told first: a refusal by the rules ends the run.
  console.input().addLineObserver(lineStarts);
  console.input().addLineObserver(rules);
  console.input().setAnswerFileRules(true);
  console.input().setLineLengthRule(true);

  // Each finished room's answers as it is finished, the house's before the
  // first of them; the room in progress' once the answers end.
  bool houseGiven = false;
  int rooms = 0;
  const auto giveHouse = [&] {
    if (houseGiven) return;
    houseGiven = true;
    for (const AnswerLine& line : houseAnswerLines(wired.state)) standing(labelled(0, line));
  };
  const auto recordRoom = wired.survey.onRoomFinished;
  wired.survey.onRoomFinished = [&](const FinishedRoom& room) {
    if (recordRoom) recordRoom(room);
    giveHouse();
    ++rooms;
    for (const AnswerLine& line : room.answers.lines()) standing(labelled(rooms, line));
  };
  try {
    wired.survey.run();
  } catch (const StopSignal& stop) {
    if (stop.code() == kAnswerRefused) {
      end.failure = rules.refusalMessage();
      end.refused = true;
    } else if (stop.isError() && stop.code() != kInputPastEndOfFile) {
      const auto n = static_cast<ErrorNumber>(stop.code());
      end.failure = rules.runTimeErrorMessage(
          errorReportLine(n, stop.operation(), stepLocationField(wired.state.step)));
    }
  } catch (const std::bad_alloc&) {
    end.failure = "roomheat: " + sourceName + ": out of memory";
  }
  end.linesRead = rules.linesRead();
  end.keysBeforeLastLine = lineStarts.lastLineStart();
  giveHouse();
  for (const AnswerLine& line : roomInProgressLines(wired.state))
    standing(labelled(rooms + 1, line));
  return end;
}

AnswerReview reviewAnswers(std::string_view text, const std::string& sourceName,
                           const std::function<long(long)>& shownLine, bool warnings) {
  AnswerReview review;
  // The keys are read as from any answer file: from a file of their own.
  const std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
  if (!file || !writeAll(::fileno(file.get()), text) ||
      ::lseek(::fileno(file.get()), 0, SEEK_SET) != 0) {
    review.failure = "roomheat: " + sourceName + ": the answers could not be read back";
    return review;
  }
  review.failure = reviewAnswerFile(::fileno(file.get()), sourceName, shownLine, warnings,
                                    [&review](const LabelledAnswer& answer) {
                                      review.answers.push_back(answer);
                                    })
                       .failure;
  return review;
}

}  // namespace roomheat
