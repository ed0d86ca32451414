#pragma once
// The rules of an answer file (keys from a file or a pipe): every line read
// is counted, and a refused line ends the run, since asking again would make
// every later answer land one question early. The messages that name the
// file, the line and the question come from here.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/answer_input.h"
#include "survey/questions.h"
#include "survey/survey_state.h"

namespace roomheat {

class AnswerFileRules : public AnswerLineObserver {
 public:
  // `currentQuestion` gives the question being asked (tag 0 for none).
  AnswerFileRules(std::string sourceName, std::function<AskedQuestion()> currentQuestion)
      : sourceName_(std::move(sourceName)), currentQuestion_(std::move(currentQuestion)) {}

  // Where warnings about lines that are probably typos go (none: no
  // warnings), each a whole line naming the source, the line and the
  // question.
  void warnWith(std::function<void(std::string_view)> warn) { warn_ = std::move(warn); }
  // The survey the answers go to, whose room the warnings look at as a
  // whole (an empty one until this is called).
  void checkRoomsOf(const SurveyState& state) { survey_ = &state; }
  // How messages number the lines, when not as read (the lines of a view
  // the answers were taken from).
  void numberLinesWith(std::function<long(long)> shown) { shownLine_ = std::move(shown); }
  // The file's header lines, read before the answers: not answers, but
  // counted in the line numbers of messages, which stay the file's own.
  void startAfterHeader(long lines) { headerLines_ = lines; }

  void lineAccepted(std::string_view line) override;
  // Each throws StopSignal(kAnswerRefused) after noting the line.
  [[noreturn]] void lineRefused(std::string_view line, AnswerKind kind, Refusal why) override;
  // A line longer than the editor takes ("a line longer than 255
  // characters"): its characters would be lost without a word.
  [[noreturn]] void lineTooLong(std::string_view lineSoFar) override;
  // A saved survey (--resume) never holds the break key's byte; in any other
  // answer file it ends the run as the break key does, when nothing but its
  // line's end follows it. Lines after it would be dropped without a word,
  // so then the byte is refused, saying how many were not read.
  void breakRead(std::string_view lineSoFar) override;
  void refuseBreak() { refusesBreak_ = true; }
  // A character of the line being read that the screen cannot show, left
  // out of it: the bytes that made it. It gets a warning of its own.
  void characterLeftOut(std::string_view bytes);

  // The input ended (or the saved answers of --resume are used up): the
  // warnings held back for the room in progress are given for its answers
  // that stand, those before the question being asked.
  void inputEnded() override;
  // How the lines after the break key's byte are counted (the input read
  // to its end); none: the byte ends the run whatever follows it.
  struct LinesAfterBreak {
    long lines = 0;
    bool atLeast = false;  // counting stopped before the end
  };
  void countLinesAfterBreakWith(std::function<LinesAfterBreak()> count) {
    countLinesAfterBreak_ = std::move(count);
  }

  // Lines read so far.
  long linesRead() const { return linesRead_; }

  // "roomheat: FILE:N: "LINE" refused at QUESTION (.Nq): REASON", once a
  // line has been refused.
  std::string refusalMessage() const;
  // The input ended while the current question waited for its answer.
  std::string missingAnswerMessage() const;
  // Another run-time error ended the run at the current question.
  std::string runTimeErrorMessage(std::string_view report) const;

  // Why a line was refused, as the message says it.
  static std::string_view reasonText(std::string_view line, AnswerKind kind, Refusal why);

 private:
  std::string where(long line) const;

  struct Refused {
    long line = 0;
    std::string text;
    std::string question;
    std::string reason;
  };

  [[noreturn]] void refuse(std::string_view line, std::string_view reason);

  // A warning about a room's answer is held back until the answer is known
  // to stand: a later answer to the same question (after a back-up)
  // replaces it. The room's finish gives its warnings; the end of the input
  // those of the questions before the one asked. Kept by the place of the
  // question in the order of asking.
  using AskedPlace = std::pair<int, int>;
  static AskedPlace placeOf(AskedQuestion asked);
  struct HeldWarning {
    long line = 0;
    std::vector<std::string> texts;  // one for each slip of the answer
  };
  void giveHeldWarnings(const std::optional<AskedPlace>& before);

  std::string sourceName_;
  std::function<AskedQuestion()> currentQuestion_;
  bool refusesBreak_ = false;
  std::function<LinesAfterBreak()> countLinesAfterBreak_;
  std::function<void(std::string_view)> warn_;
  const SurveyState* survey_ = nullptr;
  std::function<long(long)> shownLine_;
  long linesRead_ = 0;
  long headerLines_ = 0;
  std::optional<Refused> refused_;
  std::map<AskedPlace, HeldWarning> held_;
};

}  // namespace roomheat
