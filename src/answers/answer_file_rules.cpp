#include "answers/answer_file_rules.h"

#include "answers/answer_file.h"
#include "answers/answer_stops.h"
#include "answers/answer_warnings.h"
#include "console/stop_signal.h"
#include "survey/questions.h"

namespace roomheat {

void AnswerFileRules::lineAccepted(std::string_view line) {
  ++linesRead_;
  if (!warn_) return;
  const AskedQuestion asked = currentQuestion_();
  if (const std::optional<std::string> typo = probableTypo(asked.tag, line))
    warn_(where(linesRead_) + "warning: " + quotedLineForMessage(line) + " at " +
          questionDescription(asked) + " " + *typo);
}

void AnswerFileRules::refuse(std::string_view line, std::string_view reason) {
  ++linesRead_;
  refused_ =
      Refused{linesRead_, std::string(line), questionDescription(currentQuestion_()),
              std::string(reason)};
  throw StopSignal(kAnswerRefused, Operation::InputAnswer);
}

void AnswerFileRules::lineRefused(std::string_view line, AnswerKind kind, Refusal why) {
  refuse(line, reasonText(line, kind, why));
}

void AnswerFileRules::lineTooLong(std::string_view lineSoFar) {
  refuse(lineSoFar, "a line longer than 255 characters");
}

void AnswerFileRules::breakRead(std::string_view lineSoFar) {
  if (refusesBreak_) refuse(lineSoFar, "a Ctrl+C byte, which a saved survey never holds");
  if (!countLinesAfterBreak_) return;
  const LinesAfterBreak after = countLinesAfterBreak_();
  if (after.lines == 0) return;
  refuse(lineSoFar, "a Ctrl+C byte, which would end the answers with " +
                        std::string(after.atLeast ? "at least " : "") +
                        std::to_string(after.lines) + (after.lines == 1 ? " line" : " lines") +
                        " after it not read");
}

std::string_view AnswerFileRules::reasonText(std::string_view line, AnswerKind kind, Refusal why) {
  switch (why) {
    case Refusal::Overflow:
      return "Overflow";
    case Refusal::TypeMismatch:
      return "Type mismatch";
    case Refusal::Accept:
    case Refusal::RedoFromStart:
      break;
  }
  switch (kind) {
    case AnswerKind::Integer16:
      return "not a whole number";
    case AnswerKind::Single:
      return "not a number";
    case AnswerKind::Text:
    case AnswerKind::FixedText:
      break;
  }
  // A text is refused for a comma, or for text after its closing quote.
  const std::size_t start = line.find_first_not_of(' ');
  const bool quoted = start != std::string_view::npos && line[start] == '"' &&
                      line.find('"', start + 1) != std::string_view::npos;
  return quoted ? "text after the closing double quote"
                : "a comma (put the answer in double quotes)";
}

std::string AnswerFileRules::where(long line) const {
  const long shown = shownLine_ ? shownLine_(line) : line;
  return "roomheat: " + sourceName_ + ":" + std::to_string(shown) + ": ";
}

std::string AnswerFileRules::refusalMessage() const {
  if (!refused_) return "roomheat: " + sourceName_ + ": an answer was refused";
  return where(refused_->line) + quotedLineForMessage(refused_->text) + " refused at " +
         refused_->question + ": " + refused_->reason;
}

std::string AnswerFileRules::missingAnswerMessage() const {
  const AskedQuestion asked = currentQuestion_();
  const bool houseQuestion = asked.tag >= 1 && asked.tag <= 3;
  return where(linesRead_ + 1) + "no answer to " + questionDescription(asked) +
         (houseQuestion ? ": the answers end in the house questions"
                        : ": the answers end inside a room");
}

std::string AnswerFileRules::runTimeErrorMessage(std::string_view report) const {
  return where(linesRead_) + std::string(report) + " at " + questionDescription(currentQuestion_());
}

}  // namespace roomheat
