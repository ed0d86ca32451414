// The questions: every question's text ends with its own tag, each stands in
// its place on the screen, and the survey tells which question is on the
// screen while its answer is typed.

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

// Notes, whenever an answer line ends, the survey's current question tag and
// the row it is typed on, without its trailing blanks. The keys are typed
// ahead, and the editor puts typed-ahead characters into the line in groups,
// so the answer is not yet on the screen when its Enter is read.
class QuestionWatchingKeys : public testing::ScriptedKeys {
 public:
  struct Seen {
    int tag;
    std::string row;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& seen) {
      return out << seen.tag << " '" << seen.row << "'";
    }
  };

  std::optional<Key> nextKey() override {
    std::optional<Key> key = ScriptedKeys::nextKey();
    if (key && key->id == KeyId::Character && key->code == 13 && survey != nullptr) {
      const Screen& screen = console->screen();
      std::string row = screen.rowText(screen.state().cursorRow);
      row.erase(row.find_last_not_of(' ') + 1);
      seen.push_back({survey->currentQuestionTag(), row});
    }
    return key;
  }
  const Survey* survey = nullptr;
  const Console* console = nullptr;
  std::vector<Seen> seen;
};

TEST(CurrentQuestion, EveryQuestionInItsPlaceWithItsTag) {
  QuestionWatchingKeys keys;
  testing::RecordingDisplay display;
  Console console(keys, display);
  SurveyState state;
  Survey survey(state, console);
  keys.survey = &survey;
  keys.console = &console;
  for (std::string_view line : kExampleHouse) keys.typeLine(line);
  for (std::string_view line : kKitchenRoom) keys.typeLine(line);
  // step 17, the next room's name backed out of, a line at step 2
  for (std::string_view line : {"", "*", "ANY"}) keys.typeLine(line);
  EXPECT_THROW(survey.run(), StopSignal);

  const std::vector<QuestionWatchingKeys::Seen> expected = {
      {1, "       WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q"},
      {2, "              HOW MANY BTU PER LINEAR FOOT OF BASEBOARD? .2q"},
      {3, "       DESIGN TEMPERATURE DIFFERENCE BETWEEN INSIDE AND OUTSIDE HOUSE? .3q"},
      {4, "      ROOM NAME? .4q"},
      {5, "      HEIGHT? .5q"},
      {6, "      LENGTH? .6q"},
      {7, "      WIDTH? .7q"},
      {8, "      EXPOSED WALL LENGTH? .8q"},
      {9, "IS THIS THE MAIN ENTRY ROOM INTO THE HOUSE? <YES = +>? .9q"},
      {10, "DO THE WINDOWS HAVE WEATHERSTRIPPING AND/OR STORM SASH? <YES = +>? .10q"},
      {11, "HOW MANY WALLS WITH OPENINGS EXPOSED TO THE OUTDOORS? .11q"},
      {12, "HEIGHT OF OPENING # 1  .12q"},
      {13, "HEIGHT OF OPENING # 1  .12q3   WIDTH OF OPENING # 1  .13q"},
      {12, "HEIGHT OF OPENING # 2  .12q"},
      {13, "HEIGHT OF OPENING # 2  .12q4   WIDTH OF OPENING # 2  .13q"},
      {12, "HEIGHT OF OPENING # 3  .12q"},
      {14, "      AIR CHANGE FACTOR? .14q"},
      {15, "      CEILING FACTOR? .15q"},
      {16, "      FLOOR FACTOR? .16q"},
      {17, "      SLAB FACTOR? .17q"},
      {18, "      PARTITION FACTOR? .18q"},
      {19, "      PARTITION WALL LENGTH? .19q"},
      {20, "      WALL FACTOR? .20q"},
      {21, "      EXPOSED OPENING FACTOR? .21q"},
      {22, "  IF THIS ROOM NEEDS CORRECTION, BACK UP THE SCREEN WITH THE * ? .22q"},
      {4, "      ROOM NAME? .4q"},
      {0, ""},
  };
  EXPECT_EQ(keys.seen, expected);
  // The survey stopped waiting for the name question of the next room.
  EXPECT_EQ(survey.currentQuestionTag(), 4);
}

}  // namespace
}  // namespace roomheat
