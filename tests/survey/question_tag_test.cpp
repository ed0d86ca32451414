// The question tags: every question's text ends with its own tag, and the
// survey tells which question is on the screen while its answer is typed.

#include <string>

#include "survey/questions.h"
#include "survey_fixture.h"

namespace roomheat {
namespace {

TEST(QuestionTable, EveryTagOnceAndAtTheEndOfItsText) {
  const auto questions = allQuestions();
  ASSERT_EQ(questions.size(), 22u);
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const std::string tag = " ." + std::to_string(i + 1) + "q";
    EXPECT_EQ(questions[i].tag, static_cast<int>(i + 1));
    EXPECT_TRUE(questions[i].text.ends_with(tag)) << questions[i].text;
  }
}

TEST(QuestionTable, TagOfEachStep) {
  const int tags[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  for (int step = 0; step <= 17; ++step)
    EXPECT_EQ(questionTag(static_cast<StepNumber>(step)), tags[step]) << "step " << step;
  EXPECT_EQ(questionTag(18), 0);
  EXPECT_EQ(questionTag(-1), 0);
}

// Notes the survey's current question tag whenever an answer line ends.
class TagWatchingKeys : public testing::ScriptedKeys {
 public:
  std::optional<Key> nextKey() override {
    std::optional<Key> key = ScriptedKeys::nextKey();
    if (key && key->id == KeyId::Character && key->code == 13 && survey != nullptr)
      tags.push_back(survey->currentQuestionTag());
    return key;
  }
  const Survey* survey = nullptr;
  std::vector<int> tags;
};

TEST(CurrentQuestionTag, FollowsTheQuestionsOfARoom) {
  TagWatchingKeys keys;
  testing::RecordingDisplay display;
  Console console(keys, display);
  SurveyState state;
  Survey survey(state, console);
  keys.survey = &survey;
  for (std::string_view line : kExampleHouse) keys.typeLine(line);
  for (std::string_view line : kKitchenRoom) keys.typeLine(line);
  // step 17, the next room's name backed out of, a line at step 2
  for (std::string_view line : {"", "*", "ANY"}) keys.typeLine(line);
  EXPECT_THROW(survey.run(), StopSignal);

  const std::vector<int> expected = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 12,
                                     13, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 4,  0};
  EXPECT_EQ(keys.tags, expected);
  // The survey stopped waiting for the name question of the next room.
  EXPECT_EQ(survey.currentQuestionTag(), 4);
}

}  // namespace
}  // namespace roomheat
