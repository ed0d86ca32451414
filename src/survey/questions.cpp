#include "survey/questions.h"

#include <array>

#include "survey/survey_constants.h"

namespace roomheat {

namespace {

struct RoomStepQuestion {
  StepNumber step;
  Question question;
};

constexpr std::array<RoomStepQuestion, 14> kRoomQuestions{{
    {3, {4, "ROOM NAME? .4q"}},
    {4, {5, "HEIGHT? .5q"}},
    {5, {6, "LENGTH? .6q"}},
    {6, {7, "WIDTH? .7q"}},
    {7, {8, "EXPOSED WALL LENGTH? .8q"}},
    {9, {14, "AIR CHANGE FACTOR? .14q"}},
    {10, {15, "CEILING FACTOR? .15q"}},
    {11, {16, "FLOOR FACTOR? .16q"}},
    {12, {17, "SLAB FACTOR? .17q"}},
    {13, {18, "PARTITION FACTOR? .18q"}},
    {14, {19, "PARTITION WALL LENGTH? .19q"}},
    {15, {20, "WALL FACTOR? .20q"}},
    {16, {21, "EXPOSED OPENING FACTOR? .21q"}},
    {17, {22, "IF THIS ROOM NEEDS CORRECTION, BACK UP THE SCREEN WITH THE * ? .22q"}},
}};

constexpr std::array<Question, 22> kAllQuestions{{
    kWaterTemperatureQuestion,
    kBtuPerFootQuestion,
    kDesignTempDifferenceQuestion,
    kRoomQuestions[0].question,
    kRoomQuestions[1].question,
    kRoomQuestions[2].question,
    kRoomQuestions[3].question,
    kRoomQuestions[4].question,
    kMainEntryQuestion,
    kWeatherstripQuestion,
    kWallsWithOpeningsQuestion,
    {kOpeningHeightTag, "HEIGHT OF OPENING # .12q"},
    {kOpeningWidthTag, "WIDTH OF OPENING # .13q"},
    kRoomQuestions[5].question,
    kRoomQuestions[6].question,
    kRoomQuestions[7].question,
    kRoomQuestions[8].question,
    kRoomQuestions[9].question,
    kRoomQuestions[10].question,
    kRoomQuestions[11].question,
    kRoomQuestions[12].question,
    kRoomQuestions[13].question,
}};

}  // namespace

const Question* roomQuestion(StepNumber step) {
  for (const auto& entry : kRoomQuestions)
    if (entry.step == step) return &entry.question;
  return nullptr;
}

int questionTag(StepNumber step) {
  if (step == 0) return kWaterTemperatureQuestion.tag;
  if (step == 1) return kBtuPerFootQuestion.tag;
  if (step == 2) return kDesignTempDifferenceQuestion.tag;
  if (step == kOpeningsStep) return kMainEntryQuestion.tag;
  const Question* question = roomQuestion(step);
  return question != nullptr ? question->tag : 0;
}

std::span<const Question> allQuestions() { return kAllQuestions; }

std::string questionDescription(int tag) {
  for (const Question& question : kAllQuestions) {
    if (question.tag != tag) continue;
    const std::string_view text = question.text;
    const std::size_t tagAt = text.rfind(" .");
    return std::string(text.substr(0, tagAt)) + " (" + std::string(text.substr(tagAt + 1)) + ")";
  }
  return "the empty prompt below ROOM NAME";
}

}  // namespace roomheat
