/*
 * Stores one room's answers, so that earlier ones can be offered again and all can be turned into
 * answer lines. Steps are kept by row and openings answers by place, with run_ counting those
 * given in the current pass. A pass begins with openingsStarted, takes each answer through
 * openingAnswered, and closes with openingsEnded or openingsBackedUp.
 */
#include "survey/answer_record.h"

#include <algorithm>

#include "survey/questions.h"
#include "survey/room_steps.h"

namespace roomheat {

namespace {

// The questionnaire's three questions before its list.
constexpr std::size_t kQuestionsBeforeList = 3;

}  // namespace

AnswerLine openingsAnswerLine(std::size_t place, std::string text) {
  // Relies on the first three questions having consecutive tags.
  if (place < kQuestionsBeforeList)
    return {kMainEntryQuestion.tag + static_cast<int>(place), 0, std::move(text)};
  // From here heights and widths alternate: place 6 gives inList 3, the width of opening 2.
  const std::size_t inList = place - kQuestionsBeforeList;
  const Question& question = inList % 2 == 0 ? kOpeningHeightQuestion : kOpeningWidthQuestion;
  return {question.tag, static_cast<int>(inList / 2) + 1, std::move(text)};
}

void RoomAnswerRecord::stepAnswered(std::size_t row, std::string_view line) {
  // Rows skipped by the resize stay unset, and stepAnswer reports them as having no answer.
  if (steps_.size() <= row) steps_.resize(row + 1);
  steps_[row] = std::string(line);
}

std::optional<std::string_view> RoomAnswerRecord::stepAnswer(std::size_t row) const {
  if (row >= steps_.size() || !steps_[row]) return std::nullopt;
  return *steps_[row];
}

// Keeps the answers of the previous pass, which openingOffer then proposes place by place.
void RoomAnswerRecord::openingsStarted() {
  run_ = 0;
  inRun_ = true;
}

void RoomAnswerRecord::openingAnswered(std::string_view line) {
  if (openings_.size() <= run_) openings_.resize(run_ + 1);
  openings_[run_++] = std::string(line);
}

void RoomAnswerRecord::openingsEnded() {
  // Drops what a longer earlier pass left: after five old answers and three new ones, three
  // remain.
  openings_.resize(run_);
  standingOpenings_ = run_;
  inRun_ = false;
}

void RoomAnswerRecord::openingsBackedUp() { inRun_ = false; }

std::optional<std::string_view> RoomAnswerRecord::openingOffer() const {
  if (!inRun_ || run_ >= openings_.size()) return std::nullopt;
  return openings_[run_];
}

std::vector<AnswerLine> RoomAnswerRecord::lines(std::size_t rowsDone) const {
  std::vector<AnswerLine> lines;
  const std::size_t rows = std::min(rowsDone, kRoomSteps.size());
  for (std::size_t row = 0; row < rows; ++row) {
    if (row == kOpeningsRow) {
      const std::size_t standing = std::min(standingOpenings_, openings_.size());
      for (std::size_t place = 0; place < standing; ++place)
        lines.push_back(openingsAnswerLine(place, openings_[place]));
      continue;
    }
    const std::optional<std::string_view> answer = stepAnswer(row);
    if (!answer) break;  // asked in order: none after an unanswered step
    lines.push_back({questionOf(kRoomSteps[row]).tag, 0, std::string(*answer)});
  }
  // The loop above stops before the openings row in this case, so the answers of the unfinished
  // pass are added here, up to run_ and without older leftovers.
  if (inRun_ && rowsDone == kOpeningsRow)
    for (std::size_t place = 0; place < run_; ++place)
      lines.push_back(openingsAnswerLine(place, openings_[place]));
  return lines;
}

std::vector<AnswerLine> RoomAnswerRecord::lines() const { return lines(kRoomSteps.size()); }

}  // namespace roomheat
