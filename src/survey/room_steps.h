#pragma once
// The room steps, one row each in the order they are asked: the question,
// the field its answer is stored in, and the lines of the room table that
// the step writes. The first row is step 3 (the house questions are steps 0
// to 2); reaching the step after the last row closes the room. A question's
// tag (" .Nq") follows from its row's place: the tags run on from the house
// questions', the openings row taking one for each question it asks.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/answer_input.h"
#include "console/screen.h"
#include "survey/questions.h"
#include "survey/survey_state.h"

namespace roomheat {

// The table's patterns; the rooms-so-far lines use the name, total and feet
// patterns too.
inline constexpr std::string_view kNamePattern = "\\        \\";
inline constexpr std::string_view kValuePattern = "#######.#";
inline constexpr std::string_view kLossPattern = "#########";
inline constexpr std::string_view kAirChangePattern = "#####.###";
inline constexpr std::string_view kFactorPattern = "######.##";
inline constexpr std::string_view kTotalPattern = "######";
inline constexpr std::string_view kFeetPattern = "###.#";

// Where a step's answer line is stored.
struct AnswerField {
  // Number: the answer's number, 0 when there is none. SetFactor: a factor
  // the openings answers set, replaced only by an answer that is a number,
  // which marks it as typed; any other answer (Enter alone) gives it the
  // value the openings set.
  enum class Kind { Nothing, Name, Number, SetFactor };
  enum class Unit { None, Feet };
  constexpr AnswerField(Kind storedAs) : kind(storedAs) {}
  constexpr AnswerField(float RoomRecord::*field, Unit in = Unit::None)
      : kind(Kind::Number), number(field), unit(in) {}
  constexpr AnswerField(float RoomRecord::*field, bool RoomRecord::*typedMark,
                        float RoomRecord::*setByOpenings)
      : kind(Kind::SetFactor), number(field), typed(typedMark), openingsValue(setByOpenings) {}

  constexpr bool storesNumber() const { return kind == Kind::Number || kind == Kind::SetFactor; }

  Kind kind;
  float RoomRecord::*number = nullptr;  // a Number's or SetFactor's field
  Unit unit = Unit::None;               // feet may be written in feet and inches
  bool RoomRecord::*typed = nullptr;    // a SetFactor's mark
  // A SetFactor's value as the openings set it, which an answer without a
  // number brings back after a typed one.
  float RoomRecord::*openingsValue = nullptr;
};
inline constexpr AnswerField kNothingStored{AnswerField::Kind::Nothing};
inline constexpr AnswerField kNameStored{AnswerField::Kind::Name};

// How a line of the room table shows its figures. The left block has its
// labels at column 1 and its values at column 22 (the name at 26), the right
// block its labels at column 36, the loss at column 54 and the factor right
// after the loss; the totals take the whole row.
enum class LineKind { None, Name, Measurement, WallCount, Loss, Totals };

struct TableLine {
  LineKind kind = LineKind::None;
  std::int16_t row = 0;
  std::string_view label{};
  float RoomRecord::*value = nullptr;  // the measurement, or the loss line's factor
  std::string_view pattern{};          // the value's, or the factor's
  ItemEnd end = ItemEnd::Semicolon;    // how the measurement's item ends
  float RoomLosses::*loss = nullptr;
};

constexpr TableLine nameLine(std::int16_t row, std::string_view label) {
  return {LineKind::Name, row, label, nullptr, kNamePattern};
}
constexpr TableLine measurementLine(std::int16_t row, std::string_view label,
                                    float RoomRecord::*value, ItemEnd end = ItemEnd::Semicolon) {
  return {LineKind::Measurement, row, label, value, kValuePattern, end};
}
constexpr TableLine wallCountLine(std::int16_t row, std::string_view label) {
  return {LineKind::WallCount, row, label, nullptr, kValuePattern};
}
constexpr TableLine lossLine(std::int16_t row, std::string_view label, float RoomLosses::*loss,
                             float RoomRecord::*factor, std::string_view factorPattern) {
  return {LineKind::Loss, row, label, factor, factorPattern, ItemEnd::StatementEnd, loss};
}
constexpr TableLine totalsLine(std::int16_t row) { return {LineKind::Totals, row}; }

// The question starts after these blanks, at column 7 of the prompt window.
inline constexpr std::int16_t kQuestionIndent = 6;

struct RoomStep {
  // Shown in the prompt window without its tag, its answer typed after it;
  // empty for the openings step.
  std::string_view question;
  AnswerField answer;
  std::array<TableLine, 2> lines;  // written in this order after the answer
  std::int16_t indent = kQuestionIndent;
  // What the end of an answer file means at the question (under answer-file
  // rules; the first question of a room may always end the survey).
  EndOfInput atEndOfInput = EndOfInput::Error;

  // The openings step reads no answer line of its own: the questionnaire
  // asks its questions and stores their answers itself.
  constexpr bool asksOpenings() const { return question.empty(); }
};

inline constexpr std::array kRoomSteps = std::to_array<RoomStep>({
    {"ROOM NAME?", kNameStored, {nameLine(3, "    ROOM NAME        ")}},
    {"HEIGHT?",
     {&RoomRecord::height, AnswerField::Unit::Feet},
     {measurementLine(4, "       HEIGHT        ", &RoomRecord::height)}},
    {"LENGTH?",
     {&RoomRecord::length, AnswerField::Unit::Feet},
     {measurementLine(5, "       LENGTH        ", &RoomRecord::length)}},
    {"WIDTH?",
     {&RoomRecord::width, AnswerField::Unit::Feet},
     {measurementLine(6, "       WIDTH         ", &RoomRecord::width)}},
    {"EXPOSED WALL LENGTH?",
     {&RoomRecord::exposedWallLength, AnswerField::Unit::Feet},
     {measurementLine(7, " EXPOSED WALL LENGTH ", &RoomRecord::exposedWallLength,
                      ItemEnd::StatementEnd)}},
    // The openings questionnaire asks and stores its own answers.
    {{},
     kNothingStored,
     {wallCountLine(8, "# WALLS WITH OPENINGS"),
      measurementLine(9, "  EXPOSED GLASS AREA ", &RoomRecord::glassArea)}},
    // The questionnaire set this factor; a number typed here replaces it.
    {"AIR CHANGE FACTOR?",
     {&RoomRecord::airChangeFactor, &RoomRecord::airChangeFactorTyped,
      &RoomRecord::airChangeFactorOfOpenings},
     {lossLine(3, "L  INFILTRATION  ", &RoomLosses::infiltration, &RoomRecord::airChangeFactor,
               kAirChangePattern)}},
    {"CEILING FACTOR?",
     &RoomRecord::ceilingFactor,
     {lossLine(4, "O  CEILING       ", &RoomLosses::ceiling, &RoomRecord::ceilingFactor,
               kFactorPattern)}},
    {"FLOOR FACTOR?",
     &RoomRecord::floorFactor,
     {lossLine(5, "S  FLOOR SQ FT   ", &RoomLosses::floor, &RoomRecord::floorFactor,
               kFactorPattern)}},
    {"SLAB FACTOR?",
     &RoomRecord::slabFactor,
     {lossLine(6, "S  SLAB LINEAR FT", &RoomLosses::slab, &RoomRecord::slabFactor,
               kFactorPattern)}},
    // The partition's line waits for its wall length, the next step.
    {"PARTITION FACTOR?", &RoomRecord::partitionFactor, {}},
    {"PARTITION WALL LENGTH?",
     {&RoomRecord::partitionWallLength, AnswerField::Unit::Feet},
     {lossLine(7, "E  COLD PARTITION", &RoomLosses::partition, &RoomRecord::partitionFactor,
               kFactorPattern)}},
    {"WALL FACTOR?",
     &RoomRecord::wallFactor,
     {lossLine(8, "S  WALL          ", &RoomLosses::wall, &RoomRecord::wallFactor,
               kFactorPattern)}},
    // Set by the questionnaire too, and replaced by a number typed here.
    {"EXPOSED OPENING FACTOR?",
     {&RoomRecord::openingFactor, &RoomRecord::openingFactorTyped,
      &RoomRecord::openingFactorOfOpenings},
     {lossLine(9, "   GLASS - WALL  ", &RoomLosses::glass, &RoomRecord::openingFactor,
               kFactorPattern),
      totalsLine(11)}},
    // Any answer but "*" finishes the room, and an answer file may end here;
    // the question starts at column 3.
    {"IF THIS ROOM NEEDS CORRECTION, BACK UP THE SCREEN WITH THE * ?",
     kNothingStored,
     {},
     2,
     EndOfInput::EmptyLine},
});

inline constexpr StepNumber kFirstRoomStep = 3;
inline constexpr StepNumber kRoomClosedStep =
    kFirstRoomStep + static_cast<StepNumber>(kRoomSteps.size());

// The row of a room step; none for any other step (below 3 after a back-up).
inline const RoomStep* roomStepAt(StepNumber step) {
  for (std::size_t i = 0; i < kRoomSteps.size(); ++i)
    if (step == kFirstRoomStep + static_cast<StepNumber>(i)) return &kRoomSteps[i];
  return nullptr;
}

// The first tag of a row: the room's tags follow the house questions'.
constexpr int firstTagOfRow(std::size_t row) {
  int tag = kDesignTempDifferenceQuestion.tag + 1;
  for (std::size_t i = 0; i < row; ++i)
    tag += kRoomSteps[i].asksOpenings() ? kOpeningsQuestionCount : 1;
  return tag;
}

// A room question's text as printed: the row's text, then " .Nq".
inline constexpr auto kRoomQuestionTexts = [] {
  std::array<TaggedQuestionText, kRoomSteps.size()> texts{};
  for (std::size_t i = 0; i < kRoomSteps.size(); ++i)
    if (!kRoomSteps[i].asksOpenings())
      texts[i] = taggedText(kRoomSteps[i].question, firstTagOfRow(i));
  return texts;
}();

// The question a room step asks (`step` one of the rows of kRoomSteps), its
// tag from the row's place; none for the openings step, whose questionnaire
// asks its own.
constexpr Question questionOf(const RoomStep& step) {
  const auto row = static_cast<std::size_t>(&step - kRoomSteps.data());
  if (step.asksOpenings()) return kNoQuestion;
  return {firstTagOfRow(row), kRoomQuestionTexts[row].view()};
}

// The tag of the room question that asks `question` (its text without the
// tag): a build error for a question no row asks.
consteval int roomQuestionTag(std::string_view question) {
  for (std::size_t i = 0; i < kRoomSteps.size(); ++i)
    if (!kRoomSteps[i].asksOpenings() && kRoomSteps[i].question == question)
      return firstTagOfRow(i);
  throw "no room step asks this question";
}

// The questionnaire's own questions carry the tags its row takes.
inline constexpr std::size_t kOpeningsRow = static_cast<std::size_t>(
    std::ranges::find_if(kRoomSteps, &RoomStep::asksOpenings) - kRoomSteps.begin());
static_assert(kOpeningsRow < kRoomSteps.size());
static_assert(firstTagOfRow(kOpeningsRow) == kFirstOpeningsTag,
              "kFirstOpeningsTag is not the first tag of the openings row");

}  // namespace roomheat
