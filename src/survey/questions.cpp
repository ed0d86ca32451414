/*
 * Joins the fixed questions and those of the room steps into one table, built at compile time and
 * sorted by tag, and words a question for messages by looking up its tag there.
 */
#include "survey/questions.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "survey/room_steps.h"

namespace roomheat {

namespace {

constexpr Question kTitleAndOpeningsQuestions[] = {
    kWaterTemperatureQuestion, kBtuPerFootQuestion,   kDesignTempDifferenceQuestion,
    kMainEntryQuestion,        kWeatherstripQuestion, kWallsWithOpeningsQuestion,
    kOpeningHeightQuestion,    kOpeningWidthQuestion,
};

// The openings row is left out, as its five questions stand in the list above: 8 + 14 gives 22
// entries.
constexpr std::size_t kRoomQuestionCount = static_cast<std::size_t>(
    std::ranges::count_if(kRoomSteps, [](const RoomStep& step) { return !step.asksOpenings(); }));

constexpr auto kAllQuestions = [] {
  std::array<Question, std::size(kTitleAndOpeningsQuestions) + kRoomQuestionCount> all{};
  Question* next = std::ranges::copy(kTitleAndOpeningsQuestions, all.begin()).out;
  for (const RoomStep& step : kRoomSteps)
    if (!step.asksOpenings()) *next++ = questionOf(step);
  // Before sorting, tags 9 to 13 stand ahead of the room's 4 to 8.
  std::ranges::sort(all, {}, &Question::tag);
  return all;
}();

}  // namespace

std::span<const Question> allQuestions() { return kAllQuestions; }

std::string questionDescription(AskedQuestion asked) {
  for (const Question& question : kAllQuestions) {
    if (question.tag != asked.tag) continue;
    const std::string_view text = question.text;
    // The last " ." starts the tag; tagAt + 1 below drops the blank but keeps the period.
    const std::size_t tagAt = text.rfind(" .");
    std::string words(text.substr(0, tagAt));
    if (asked.opening > 0 && !words.empty() && words.back() == '#')
      words += " " + std::to_string(asked.opening);
    return words + " (" + std::string(text.substr(tagAt + 1)) + ")";
  }
  return "the empty prompt below ROOM NAME";
}

}  // namespace roomheat
