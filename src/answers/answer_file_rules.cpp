/*
 * Counts answer lines as they are read, warns of probable typos and ends the run with a StopSignal
 * at a refused line. An accepted line's warnings go out at once outside a room; inside one they
 * wait in held_ under the question's place, where a later answer can replace or erase them. The
 * room's last answer releases them all, while a refusal, a break byte or the end of input releases
 * those before the current question. Messages are worded from linesRead_ and currentQuestion_ at
 * the moment of the call, so the calls must come in step with the survey.
 */
#include "answers/answer_file_rules.h"

#include <algorithm>

#include "console/answer_conversion.h"
#include "survey/room_answers.h"

#include "answers/answer_file.h"
#include "answers/answer_stops.h"
#include "answers/answer_warnings.h"
#include "console/stop_signal.h"
#include "survey/questions.h"

namespace roomheat {

namespace {

// Both ends belong to the room: warnings for these tags are held, and an accepted answer at the
// last one, unless it backs up, releases them.
constexpr int kFirstRoomTag = 4;
constexpr int kLastRoomTag = 22;

// Compares the converted text, not the raw line; a line that conversion refuses is no back-up.
bool isBackUp(std::string_view line) {
  const Conversion<std::string> text = convertText(line);
  return text.refusal == Refusal::Accept && textEquals(text.value, kBackUpAnswer);
}

}  // namespace

// Sorting by tag alone would put every height before every width, so both are filed under the
// height's tag. With the width's tag one above the height's, opening 3 gives 6 for its height and
// 7 for its width.
AnswerFileRules::AskedPlace AnswerFileRules::placeOf(AskedQuestion asked) {
  // The opening list asks height, then width, opening after opening.
  if (asked.tag == kOpeningHeightQuestion.tag || asked.tag == kOpeningWidthQuestion.tag)
    return {kOpeningHeightQuestion.tag, asked.opening * 2 + (asked.tag - kOpeningHeightQuestion.tag)};
  return {asked.tag, 0};
}

void AnswerFileRules::giveHeldWarnings(const std::optional<AskedPlace>& before) {
  std::vector<HeldWarning> given;
  for (auto it = held_.begin(); it != held_.end();) {
    // The map is in order of asking, so the first entry not before the limit ends the search. An
    // entry at the limit belongs to the question now being asked again, so it is dropped with the
    // later ones.
    if (before && !(it->first < *before)) break;
    given.push_back(std::move(it->second));
    it = held_.erase(it);
  }
  held_.clear();  // the rest do not stand
  // Taken out in order of asking, but given in the order of the file's lines.
  std::sort(given.begin(), given.end(),
            [](const HeldWarning& a, const HeldWarning& b) { return a.line < b.line; });
  if (warn_)
    for (const HeldWarning& warning : given)
      for (const std::string& text : warning.texts) warn_(text);
}

void AnswerFileRules::lineAccepted(std::string_view line) {
  // Counted before the test of warn_, since error messages need the number even when warnings are
  // off.
  ++linesRead_;
  if (!warn_) return;
  // This must still be the question the line answers, so the survey may move on only after this
  // call.
  const AskedQuestion asked = currentQuestion_();
  std::vector<std::string> warnings;
  const SurveyState none;
  for (const std::string& typo : probableTypos(asked, line, survey_ ? *survey_ : none))
    warnings.push_back(where(linesRead_) + "warning: " + quotedLineForMessage(line) + " at " +
                       questionDescription(asked) + " " + typo);
  const bool inRoom = asked.tag >= kFirstRoomTag && asked.tag <= kLastRoomTag;
  if (!inRoom) {
    for (const std::string& warning : warnings) warn_(warning);
    return;
  }
  if (isBackUp(line)) return;  // the question is asked again before its answer stands
  if (asked.tag == kMainEntryQuestion.tag) {
    // The openings asked afresh: the answers of an earlier run stand no more.
    held_.erase(held_.lower_bound(placeOf({kMainEntryQuestion.tag, 0})),
                held_.lower_bound(placeOf({kOpeningWidthQuestion.tag + 1, 0})));
  }
  if (!warnings.empty()) {
    held_[placeOf(asked)] = {linesRead_, std::move(warnings)};
  } else {
    // A clean answer has to erase as well: it may replace one given before a back-up, whose
    // warning would otherwise still come out.
    held_.erase(placeOf(asked));
  }
  // Any answer but "*" at the last question finishes the room.
  if (asked.tag == kLastRoomTag) giveHeldWarnings(std::nullopt);
}

void AnswerFileRules::characterLeftOut(std::string_view bytes) {
  if (!warn_) return;
  // Told while its line is read: the line after those read so far.
  warn_(where(linesRead_ + 1) + "warning: " + leftOutCharacterReason(bytes));
}

void AnswerFileRules::inputEnded() { giveHeldWarnings(placeOf(currentQuestion_())); }

void AnswerFileRules::refuse(std::string_view line, std::string_view reason) {
  // Held warnings go out before the throw, while the current question still marks which answers
  // stand.
  giveHeldWarnings(placeOf(currentQuestion_()));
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
  // If refuse follows, its own call finds held_ empty, so no warning is given twice.
  giveHeldWarnings(placeOf(currentQuestion_()));
  // The line is quoted as the file holds it, the byte included.
  const std::string line = std::string(lineSoFar) + '\x03';
  if (refusesBreak_) refuse(line, "a Ctrl+C byte, which a saved survey never holds");
  if (!countLinesAfterBreak_) return;
  // Counting uses up the rest of the input, so it comes after the cases that need no count.
  const LinesAfterBreak after = countLinesAfterBreak_();
  if (after.lines == 0) return;
  refuse(line, "a Ctrl+C byte, which would end the answers with " +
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
  // Quoted means the first character that is not a space is a double quote and another one
  // follows: "a" b gets the closing quote reason, a, b the comma one.
  const bool quoted = start != std::string_view::npos && line[start] == '"' &&
                      line.find('"', start + 1) != std::string_view::npos;
  return quoted ? "text after the closing double quote"
                : "a comma (put the answer in double quotes)";
}

std::string AnswerFileRules::where(long line) const {
  const long fileLine = line + headerLines_;
  const long shown = shownLine_ ? shownLine_(fileLine) : fileLine;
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
  // The missing answer would have stood on the line after the last one read, hence the 1 added.
  return where(linesRead_ + 1) + "no answer to " + questionDescription(asked) +
         (houseQuestion ? ": the answers end in the house questions"
                        : ": the answers end inside a room");
}

std::string AnswerFileRules::runTimeErrorMessage(std::string_view report) const {
  // Names the last line already counted, not the next one as for a missing answer.
  return where(linesRead_) + std::string(report) + " at " + questionDescription(currentQuestion_());
}

}  // namespace roomheat
