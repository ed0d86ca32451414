#pragma once
// The rules of an answer file (keys from a file or a pipe): every line read
// is counted, and a refused line ends the run, since asking again would make
// every later answer land one question early. The messages that name the
// file, the line and the question come from here.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/answer_input.h"
#include "survey/questions.h"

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
  // How messages number the lines, when not as read (the lines of a view
  // the answers were taken from).
  void numberLinesWith(std::function<long(long)> shown) { shownLine_ = std::move(shown); }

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

  std::string sourceName_;
  std::function<AskedQuestion()> currentQuestion_;
  bool refusesBreak_ = false;
  std::function<LinesAfterBreak()> countLinesAfterBreak_;
  std::function<void(std::string_view)> warn_;
  std::function<long(long)> shownLine_;
  long linesRead_ = 0;
  std::optional<Refused> refused_;
};

}  // namespace roomheat
