#pragma once
// The answers that stand for one room: the last line accepted at each of its
// questions, in the order they are asked. A question asked again after a
// back-up offers its line from here, and the room's answer lines (each
// question answered once, no "*") are read off it for the answer files.
//
// The room steps are kept by their row (0 for ROOM NAME); the openings
// questionnaire by its place in one run: main entry, weather-stripping,
// walls, then each opening's height and width, and the line that ended the
// list. A run that is left by a back-up overwrites only the places it
// reached, so that the next run still offers the rest.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roomheat {

// One answer line with the question it answers: its tag (" .Nq"), and at
// an opening's question the opening's number from 1.
struct AnswerLine {
  int tag = 0;
  int opening = 0;
  std::string text;  // the line as the input read it (character codes)
  friend bool operator==(const AnswerLine&, const AnswerLine&) = default;
};

class RoomAnswerRecord {
 public:
  // The line accepted at room step `row` (not the back-up answer).
  void stepAnswered(std::size_t row, std::string_view line);
  // The line last accepted at room step `row`, if any.
  std::optional<std::string_view> stepAnswer(std::size_t row) const;

  // A run of the openings questionnaire starts; its questions are then
  // answered in order, one call each.
  void openingsStarted();
  void openingAnswered(std::string_view line);
  // The run ended its list: its answers are the openings that stand, the
  // places after its last dropped.
  void openingsEnded();
  // The run was left by a back-up: what it answered is kept for the offers;
  // the openings that stand are still those of the last run that ended.
  void openingsBackedUp();
  // The line the run's next question had in the earlier run, if any.
  std::optional<std::string_view> openingOffer() const;
  // Answers of the run in progress so far (0 between runs).
  std::size_t openingsInRun() const { return inRun_ ? run_ : 0; }

  // The room's answer lines before room step row `rowsDone`, in the order
  // they are asked: the steps' lines and, past the openings row, the
  // openings of the last run that ended; while a run is in progress at the
  // openings row, its answers so far. All of them for a finished room.
  std::vector<AnswerLine> lines(std::size_t rowsDone) const;
  std::vector<AnswerLine> lines() const;

  bool empty() const { return steps_.empty() && openings_.empty(); }

 private:
  std::vector<std::optional<std::string>> steps_;
  std::vector<std::string> openings_;
  std::size_t standingOpenings_ = 0;  // of the last run that ended
  std::size_t run_ = 0;               // answers of the run in progress
  bool inRun_ = false;
};

// The question of the questionnaire's answer at `place` (from 0): the
// three questions, then heights and widths in turn with their opening's
// number.
AnswerLine openingsAnswerLine(std::size_t place, std::string text);

}  // namespace roomheat
