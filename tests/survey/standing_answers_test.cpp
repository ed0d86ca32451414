// The standing answers of a survey: the house settings, every finished room
// and the room in progress, each question answered once with the answer
// that counts. Replayed through a fresh survey they give the same rooms and
// the same room in progress as the session with its corrections.

#include "survey/standing_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/example_answers.h"
#include "support/fakes.h"
#include "survey/wired_survey.h"
#include "survey_fixture.h"

namespace roomheat {
namespace {

struct SurveyRun {
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  WiredSurvey wired{console};

  explicit SurveyRun(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) keys.typeLine(line);
    try {
      wired.survey.run();
    } catch (const StopSignal&) {
    }
  }
  std::vector<std::string> standing() const {
    return standingAnswerTexts(wired.state, wired.rooms).value_or(std::vector<std::string>{"?"});
  }
};

std::vector<std::string> lines(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<std::string>& house() { return testing::exampleHouseAnswers(); }
const std::vector<std::string>& kitchen() { return testing::kitchenRoomAnswers(); }

struct SessionCase {
  const char* name;
  std::vector<std::string> typed;     // after the house
  std::vector<std::string> standing;  // after the house
};

class Standing : public ::testing::TestWithParam<SessionCase> {};

TEST_P(Standing, AnswersAreTheOnesThatCountAndReplayToTheSameSurvey) {
  const SurveyRun session(lines({house(), GetParam().typed}));
  EXPECT_EQ(session.standing(), lines({house(), GetParam().standing}));

  const SurveyRun replay(session.standing());
  ASSERT_EQ(replay.wired.rooms.rooms().size(), session.wired.rooms.rooms().size());
  for (std::size_t i = 0; i < session.wired.rooms.rooms().size(); ++i) {
    EXPECT_EQ(replay.wired.rooms.rooms()[i].record, session.wired.rooms.rooms()[i].record) << i;
    EXPECT_EQ(replay.wired.rooms.rooms()[i].losses, session.wired.rooms.rooms()[i].losses) << i;
  }
  // The room in progress waits at the same question. (Its fields not yet
  // answered again may differ: a "*" stores 0 before it backs up; no table
  // line shows them before they are answered.)
  EXPECT_EQ(replay.wired.state.step, session.wired.state.step);
  EXPECT_EQ(replay.console.screen().rowText(1), session.console.screen().rowText(1));
  EXPECT_EQ(replay.standing(), session.standing());
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, Standing,
    ::testing::Values(
        SessionCase{"HouseOnly", {}, {}},
        SessionCase{"OneRoom", kitchen(), kitchen()},
        SessionCase{"ASlipCorrectedInARoom",
                    {"KITCHEN", "80", "*", "8", "12", "10"},
                    {"KITCHEN", "8", "12", "10"}},
        SessionCase{"ANameBackedOutOfAndRetyped",
                    {"KITCHN", "*", "*", "", "KITCHEN", "8"},
                    {"KITCHEN", "8"}},
        SessionCase{"AnOpeningsRunLeftByABackUp",
                    // run again, the weather-stripping answer offered is kept
                    {"KITCHEN", "8", "12", "10", "22", "", "+", "*", "22", "", "", "1", "3", "5", ""},
                    {"KITCHEN", "8", "12", "10", "22", "", "+", "1", "3", "5", ""}},
        SessionCase{"ARoomCorrectedAtItsEndThenAnother",
                    lines({kitchen(),
                           {"DEN", "9", "*", "*", "*"},  // the next room backed out of
                           {"", "DEN", "9"}}),
                    lines({kitchen(), {"DEN", "9"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandingAnswers, LabelEachLineWithItsQuestionAndRoom) {
  const SurveyRun session(lines({house(), kitchen(), {"DEN"}}));
  const auto answers = standingAnswers(session.wired.state, session.wired.rooms);
  ASSERT_TRUE(answers);
  ASSERT_EQ(answers->size(), house().size() + kitchen().size() + 1);
  EXPECT_EQ((*answers)[0].room, 0);
  EXPECT_EQ((*answers)[0].line.tag, 1);
  EXPECT_EQ((*answers)[3].room, 1);
  EXPECT_EQ((*answers)[3].line.tag, 4);
  // KITCHEN's second opening's width: .13q of opening 2.
  EXPECT_EQ((*answers)[3 + 11].line, (AnswerLine{13, 2, "6"}));
  EXPECT_EQ(answers->back().room, 2);
  EXPECT_EQ(answers->back().line, (AnswerLine{4, 0, "DEN"}));
}

}  // namespace
}  // namespace roomheat
