/*
 * Flattens the survey into a list of answer lines, reading the state and the finished rooms
 * without changing either. houseAnswerLines and roomInProgressLines each collect one part;
 * standingAnswers joins them around the finished rooms and numbers them, and standingAnswerTexts
 * strips that result down to its texts.
 */
#include "survey/standing_answers.h"

#include "survey/questions.h"
#include "survey/room_steps.h"

namespace roomheat {

namespace {

// Entry i goes with state.houseAnswers[i], which Survey fills by its own table's index. Both
// tables must keep one order, or an answer gets another question's tag.
constexpr const Question* kHouseQuestionsInOrder[] = {
    &kWaterTemperatureQuestion, &kBtuPerFootQuestion, &kDesignTempDifferenceQuestion};

}  // namespace

std::vector<AnswerLine> houseAnswerLines(const SurveyState& state) {
  std::vector<AnswerLine> lines;
  for (std::size_t i = 0; i < state.houseAnswers.size(); ++i) {
    if (!state.houseAnswers[i]) break;  // asked in order
    lines.push_back({kHouseQuestionsInOrder[i]->tag, 0, *state.houseAnswers[i]});
  }
  return lines;
}

std::vector<AnswerLine> roomInProgressLines(const SurveyState& state) {
  // Below the room name (a back-up out of it) nothing of the room stands.
  if (state.step < kFirstRoomStep) return {};
  // Steps count from the first room step: at step 5 this asks for 5 - 3 = 2. The check above also
  // keeps a negative difference out of the unsigned cast.
  return state.answers.lines(static_cast<std::size_t>(state.step - kFirstRoomStep));
}

std::optional<std::vector<StandingAnswer>> standingAnswers(const SurveyState& state,
                                                           const HouseSummary& rooms) {
  if (rooms.roomCount() != rooms.rooms().size()) return std::nullopt;
  std::vector<StandingAnswer> answers;
  for (AnswerLine& line : houseAnswerLines(state)) answers.push_back({0, std::move(line)});
  int number = 0;
  for (const FinishedRoom& room : rooms.rooms()) {
    ++number;
    for (AnswerLine& line : room.answers.lines()) answers.push_back({number, std::move(line)});
  }
  // The room in progress takes the number after the last finished one: 3 after two rooms, 1 when
  // none is finished.
  ++number;
  for (AnswerLine& line : roomInProgressLines(state)) answers.push_back({number, std::move(line)});
  return answers;
}

std::optional<std::vector<std::string>> standingAnswerTexts(const SurveyState& state,
                                                            const HouseSummary& rooms) {
  std::optional<std::vector<StandingAnswer>> answers = standingAnswers(state, rooms);
  if (!answers) return std::nullopt;
  std::vector<std::string> texts;
  texts.reserve(answers->size());
  for (StandingAnswer& answer : *answers) texts.push_back(std::move(answer.line.text));
  return texts;
}

}  // namespace roomheat
