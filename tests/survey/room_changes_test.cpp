// The rooms window's choices carried out by the survey as the program wires
// it: each run is compared with a survey typed straight through to the same
// result, screen, rooms and figures.

#include "survey/room_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/stop_signal.h"
#include "support/example_answers.h"
#include "support/fakes.h"
#include "survey/loss_calculation.h"
#include "survey/room_steps.h"
#include "survey/wired_survey.h"

namespace roomheat {
namespace {

constexpr Key kF2 = Key::function(2);
constexpr Key kUp = Key::named(KeyId::Up);
constexpr Key kHome = Key::named(KeyId::Home);
constexpr Key kEnter = Key::character(13);
constexpr Key kInsert = Key::named(KeyId::Insert);
constexpr Key kDelete = Key::named(KeyId::Delete);
constexpr Key kCtrlC = Key::character(3);

// What is typed: a line and Enter, text without Enter, or one key.
struct Typed {
  std::string text;
  bool enter = true;
  std::optional<Key> key;
};
Typed partly(std::string text) { return {std::move(text), false, std::nullopt}; }
Typed press(Key key) { return {"", false, key}; }
Typed line(std::string text) { return {std::move(text), true, std::nullopt}; }

using Script = std::vector<Typed>;

Script operator+(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Script lines(const std::vector<std::string>& answers) {
  Script script;
  for (const std::string& answer : answers) script.push_back({answer, true, std::nullopt});
  return script;
}

const Script kHouse = lines(testing::exampleHouseAnswers());

// The KITCHEN room, finished, with `name` and its answer at `changed` (an
// index into its answers) replaced.
Script kitchen(const std::string& name = "KITCHEN", std::size_t changed = 0,
               const std::string& answer = "") {
  std::vector<std::string> answers = testing::kitchenRoomAnswers();
  answers[0] = name;
  if (changed > 0) answers[changed] = answer;
  return lines(answers);
}
// The same room's answers up to, not including, answer `count`.
Script kitchenUpTo(const std::string& name, std::size_t count) {
  std::vector<std::string> answers = testing::kitchenRoomAnswers();
  answers[0] = name;
  answers.resize(count);
  return lines(answers);
}
constexpr std::size_t kHeightAnswer = 1;
constexpr std::size_t kWallFactorAnswer = 16;  // the answer at WALL FACTOR

// Keeps every screen shown.
class ScreenHistory : public testing::RecordingDisplay {
 public:
  void present(const ScreenGrid& cells, const CursorView& cursor) override {
    RecordingDisplay::present(cells, cursor);
    shown.push_back(cells);
  }
  // How many rows of the screens shown since the last `since` hold `text`.
  int rowsHolding(std::string_view text, std::size_t since = 0) const {
    int count = 0;
    for (std::size_t i = since; i < shown.size(); ++i)
      for (const auto& row : shown[i])
        if (std::string(row.begin(), row.end()).find(text) != std::string::npos) ++count;
    return count;
  }
  std::vector<ScreenGrid> shown;
};

// A survey as the program runs it, typed `script` until the keys run out.
struct TypedSurvey {
  explicit TypedSurvey(const Script& script) {
    for (const Typed& typed : script) {
      if (typed.key) {
        keys.press(*typed.key);
      } else if (typed.enter) {
        keys.typeLine(typed.text);
      } else {
        keys.type(typed.text);
      }
    }
    wired.changes.onChanged = [this] { ++changes; };
    try {
      wired.survey.run();
    } catch (const StopSignal& signal) {
      stop = signal;
    }
  }

  testing::ScriptedKeys keys;
  ScreenHistory display;
  Console console{keys, display};
  WiredSurvey wired{console};
  std::optional<StopSignal> stop;
  int changes = 0;
};

void expectSameRooms(const TypedSurvey& run, const TypedSurvey& straight) {
  const auto& rooms = run.wired.rooms.rooms();
  const auto& expected = straight.wired.rooms.rooms();
  ASSERT_EQ(rooms.size(), expected.size());
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    EXPECT_EQ(rooms[i].name, expected[i].name) << "room " << i;
    EXPECT_EQ(rooms[i].record, expected[i].record) << "room " << i;
    EXPECT_EQ(rooms[i].losses, expected[i].losses) << "room " << i;
    EXPECT_EQ(rooms[i].totalBtuh, expected[i].totalBtuh) << "room " << i;
    EXPECT_EQ(rooms[i].baseboardFeet, expected[i].baseboardFeet) << "room " << i;
    EXPECT_EQ(rooms[i].typed.name, expected[i].typed.name) << "room " << i;
    EXPECT_EQ(rooms[i].typed.openings, expected[i].typed.openings) << "room " << i;
  }
  EXPECT_EQ(run.wired.rooms.roomCount(), straight.wired.rooms.roomCount());
  EXPECT_EQ(run.wired.rooms.totalBtuh(), straight.wired.rooms.totalBtuh());
  EXPECT_EQ(run.wired.rooms.totalBaseboardFeet(), straight.wired.rooms.totalBaseboardFeet());
  EXPECT_EQ(run.wired.rooms.lossSums(), straight.wired.rooms.lossSums());
}

// The room in progress as it was left: its record, step and screen, the
// partly typed line and the cursor on it included; and its losses, unless
// `losses` says they were computed anew inside the openings questionnaire
// (which changes the record as it goes and computes them only at its end).
enum class Losses { Compared, ComputedAnewInOpenings };
void expectSameRoomInProgress(const TypedSurvey& run, const TypedSurvey& straight,
                              Losses losses = Losses::Compared) {
  ASSERT_TRUE(run.stop && straight.stop);
  EXPECT_EQ(run.stop->code(), kInputPastEndOfFile);
  EXPECT_EQ(straight.stop->code(), kInputPastEndOfFile);
  EXPECT_EQ(run.wired.state.room, straight.wired.state.room);
  if (losses == Losses::Compared) {
    EXPECT_EQ(run.wired.state.losses, straight.wired.state.losses);
  }
  EXPECT_EQ(run.wired.state.step, straight.wired.state.step);
  EXPECT_EQ(run.wired.state.project, straight.wired.state.project);
  EXPECT_EQ(run.wired.survey.currentQuestionTag(), straight.wired.survey.currentQuestionTag());
  for (int row = 1; row <= kScreenRows; ++row)
    EXPECT_EQ(run.console.screen().rowText(row), straight.console.screen().rowText(row))
        << "row " << row;
  EXPECT_EQ(run.display.lastCursor.row, straight.display.lastCursor.row);
  EXPECT_EQ(run.display.lastCursor.column, straight.display.lastCursor.column);
}

TEST(RoomChangesTest, AReopenedRoomTakesItsPlaceAndTheRoomInProgressComesBack) {
  // DEN waits at LENGTH with "1" typed; KITCHEN is reopened, its height
  // changed to 9, finished; then "2" goes on the waiting line.
  const Script den = kitchenUpTo("DEN", 2);
  const TypedSurvey run(kHouse + kitchen() + kitchenUpTo("DEN", 2) +
                        Script{partly("1"), press(kF2), press(kEnter)} +
                        kitchen("KITCHEN", kHeightAnswer, "9") + Script{partly("2")});
  const TypedSurvey straight(kHouse + kitchen("KITCHEN", kHeightAnswer, "9") + den +
                             Script{partly("12")});
  expectSameRooms(run, straight);
  expectSameRoomInProgress(run, straight);
  EXPECT_EQ(run.changes, 1);
}

// Every question of a reopened room offers its answer, the openings
// included; the house questions asked again do too.
TEST(RoomChangesTest, EnterThroughAReopenedRoomOrTheHouseQuestionsKeepsEveryAnswer) {
  const Script waiting = kitchenUpTo("DEN", 2) + Script{partly("1")};
  const Script enterThroughKitchen(testing::kitchenRoomAnswers().size(), line(""));
  const Script enterThroughHouse(3, line(""));
  const TypedSurvey before(kHouse + kitchen() + waiting);
  const TypedSurvey room(kHouse + kitchen() + kitchenUpTo("DEN", 2) +
                         Script{partly("1"), press(kF2), press(kEnter)} + enterThroughKitchen);
  const TypedSurvey house(kHouse + kitchen() + kitchenUpTo("DEN", 2) +
                          Script{partly("1"), press(kF2), press(kHome), press(kEnter)} +
                          enterThroughHouse);
  for (const TypedSurvey* run : {&room, &house}) {
    expectSameRooms(*run, before);
    expectSameRoomInProgress(*run, before);
    EXPECT_EQ(run->wired.rooms.rooms()[0].answers.lines(),
              before.wired.rooms.rooms()[0].answers.lines());
    EXPECT_EQ(run->wired.state.houseAnswers, before.wired.state.houseAnswers);
  }
}

// The room in progress may wait inside its openings questionnaire, and the
// house answers may change there too.
TEST(RoomChangesTest, TheRoomInProgressMayWaitInItsOpenings) {
  const Script enterThroughKitchen(testing::kitchenRoomAnswers().size(), line(""));
  // DEN at the height of its second opening, "4" typed.
  const Script waiting = kitchenUpTo("DEN", 10) + Script{partly("4")};
  const TypedSurvey before(kHouse + kitchen() + waiting);
  const TypedSurvey room(kHouse + kitchen() + waiting + Script{press(kF2), press(kEnter)} +
                         enterThroughKitchen);
  expectSameRooms(room, before);
  expectSameRoomInProgress(room, before);
  EXPECT_EQ(room.wired.state.answers.lines(kOpeningsRow),
            before.wired.state.answers.lines(kOpeningsRow));

  const Script newHouse = lines({"190", "500", "60"});
  const TypedSurvey house(kHouse + kitchen() + waiting +
                          Script{press(kF2), press(kHome), press(kEnter)} + newHouse);
  const TypedSurvey straight(newHouse + kitchen() + waiting);
  expectSameRooms(house, straight);
  expectSameRoomInProgress(house, straight, Losses::ComputedAnewInOpenings);
  EXPECT_EQ(house.wired.state.losses,
            computeLosses(straight.wired.state.project, straight.wired.state.room));
}

TEST(RoomChangesTest, AnyRoomOfTheListCanBeReopened) {
  const TypedSurvey run(kHouse + kitchen() + kitchen("DEN") + kitchenUpTo("BATH", 1) +
                        Script{press(kF2), press(kUp), press(kEnter)} +
                        kitchen("KITCHEN", kWallFactorAnswer, ".12") + Script{partly("8")});
  const TypedSurvey straight(kHouse + kitchen("KITCHEN", kWallFactorAnswer, ".12") +
                             kitchen("DEN") + kitchenUpTo("BATH", 1) + Script{partly("8")});
  expectSameRooms(run, straight);
  expectSameRoomInProgress(run, straight);
}

TEST(RoomChangesTest, AReopenedRoomLeftByTheBreakKeyIsNotChanged) {
  const TypedSurvey run(
      kHouse + kitchen() + kitchenUpTo("DEN", 2) +
      Script{partly("1"), press(kF2), press(kEnter), line("KITCHEN"), line("9"), press(kCtrlC)});
  const TypedSurvey before(kHouse + kitchen() + kitchenUpTo("DEN", 2) + Script{partly("1")});
  ASSERT_TRUE(run.stop);
  EXPECT_TRUE(run.stop->isBreak());
  expectSameRooms(run, before);
  EXPECT_EQ(run.wired.state.room, before.wired.state.room) << "the waiting room's record";
  EXPECT_EQ(run.wired.state.step, before.wired.state.step);
  EXPECT_FALSE(run.wired.survey.askingAgain());
  EXPECT_EQ(run.changes, 0);
}

TEST(RoomChangesTest, ABackUpInsideAReopenedRoomWorksAsInAnyRoom) {
  // The height typed wrong, backed up with "*" and typed again.
  std::vector<std::string> answers = testing::kitchenRoomAnswers();
  answers.insert(answers.begin() + 2, {"*", "7"});
  answers[1] = "90";
  const TypedSurvey run(kHouse + kitchen() + kitchenUpTo("DEN", 2) +
                        Script{press(kF2), press(kEnter)} + lines(answers) + Script{partly("1")});
  const TypedSurvey straight(kHouse + kitchen("KITCHEN", kHeightAnswer, "7") +
                             kitchenUpTo("DEN", 2) + Script{partly("1")});
  expectSameRooms(run, straight);
  expectSameRoomInProgress(run, straight);
}

TEST(RoomChangesTest, NewHouseAnswersGiveEveryRoomItsFiguresAgain) {
  // DEN waits at WALL FACTOR with "0.0" typed: its table shows every loss
  // but the wall's and the glass's, each computed again with TD 60.
  const Script newHouse = lines({"190", "500", "60"});
  const TypedSurvey run(kHouse + kitchen() + kitchen("DEN") +
                        kitchenUpTo("BATH", kWallFactorAnswer) +
                        Script{partly("0.0"), press(kF2), press(kHome), press(kEnter)} + newHouse +
                        Script{partly("9")});
  const TypedSurvey straight(newHouse + kitchen() + kitchen("DEN") +
                             kitchenUpTo("BATH", kWallFactorAnswer) + Script{partly("0.09")});
  expectSameRooms(run, straight);
  expectSameRoomInProgress(run, straight);
  EXPECT_EQ(run.wired.rooms.house(), (ProjectSettings{190, 500, 60}));
  EXPECT_EQ(run.wired.state.houseAnswers, straight.wired.state.houseAnswers);
  EXPECT_EQ(run.changes, 1);
}

TEST(RoomChangesTest, HouseAnswersThatWouldOverflowARoomAreRefused) {
  // A room of 1E18 by 1E18 feet fits at TD 70, not at TD 30000.
  std::vector<std::string> huge = testing::kitchenRoomAnswers();
  huge[0] = "HUGE";
  huge[2] = "1E18";
  huge[3] = "1E18";
  const TypedSurvey run(kHouse + lines(huge) + kitchenUpTo("DEN", 1) +
                        Script{press(kF2), press(kHome), press(kEnter)} +
                        lines({"180", "600", "30000", "70"}) + Script{partly("D")});
  const TypedSurvey straight(kHouse + lines(huge) + kitchenUpTo("DEN", 1) + Script{partly("D")});
  expectSameRooms(run, straight);
  // Had 30000 been taken, the rooms would have overflowed or the 70 would
  // have answered DEN's HEIGHT.
  expectSameRoomInProgress(run, straight);
}

TEST(RoomChangesTest, ADeletedRoomLeavesTheListAndItsFiguresTheTotals) {
  const Script waiting = kitchenUpTo("BATH", 3) + Script{partly("1")};
  const TypedSurvey kept(kHouse + kitchen() + kitchen("DEN") + kitchenUpTo("BATH", 3) +
                         Script{partly("1"), press(kF2), press(kUp), press(kDelete),
                                press(Key::character('n')), press(Key::character(27))});
  const TypedSurvey deleted(
      kHouse + kitchen() + kitchen("DEN") + kitchenUpTo("BATH", 3) +
      Script{partly("1"), press(kF2), press(kUp), press(kDelete), press(Key::character('y'))});
  expectSameRooms(kept, TypedSurvey(kHouse + kitchen() + kitchen("DEN") + waiting));
  EXPECT_EQ(kept.changes, 0);
  const TypedSurvey straight(kHouse + kitchen("DEN") + waiting);
  expectSameRooms(deleted, straight);
  EXPECT_EQ(deleted.changes, 1);
  // Everything else as it was: compared with the same run without the room.
  EXPECT_EQ(deleted.wired.state.room, straight.wired.state.room);
  for (int row = 1; row <= kScreenRows; ++row)
    EXPECT_EQ(deleted.console.screen().rowText(row), straight.console.screen().rowText(row));
}

TEST(RoomChangesTest, ACopyIsAddedAfterTheLastFinishedRoom) {
  const TypedSurvey run(kHouse + kitchen() + kitchen("DEN") + kitchenUpTo("BATH", 2) +
                        Script{partly("1"), press(kF2), press(kUp), press(kInsert)} +
                        kitchen("PANTRY", kHeightAnswer, "7") + Script{partly("2")});
  const TypedSurvey straight(kHouse + kitchen() + kitchen("DEN") +
                             kitchen("PANTRY", kHeightAnswer, "7") + kitchenUpTo("BATH", 2) +
                             Script{partly("12")});
  expectSameRooms(run, straight);
  // The waiting room's record still holds what BATH left from DEN, not what
  // PANTRY typed after it: nothing else of the room in progress changed.
  const TypedSurvey withoutCopy(kHouse + kitchen() + kitchen("DEN") + kitchenUpTo("BATH", 2) +
                                Script{partly("12")});
  EXPECT_EQ(run.wired.state.room, withoutCopy.wired.state.room);
  for (int row = 1; row <= kScreenRows; ++row)
    EXPECT_EQ(run.console.screen().rowText(row), withoutCopy.console.screen().rowText(row));
  EXPECT_EQ(run.changes, 1);
}

TEST(RoomChangesTest, AReopenedRoomAtItsLastQuestionIsListedOnceWithItsOldFigures) {
  // F2 at KITCHEN's last question, reopened and at its first time.
  Script upToLast = kitchen();
  upToLast.pop_back();
  const TypedSurvey reopened(kHouse + kitchen() + kitchenUpTo("DEN", 1) +
                             Script{press(kF2), press(kEnter)} + upToLast +
                             Script{press(kF2), press(Key::character(27))});
  const TypedSurvey first(kHouse + upToLast + Script{press(kF2), press(Key::character(27))});
  EXPECT_EQ(reopened.display.rowsHolding("NOT YET FINISHED"), 0);
  EXPECT_EQ(first.display.rowsHolding("NOT YET FINISHED"), 1);
  EXPECT_EQ(reopened.display.rowsHolding("HOUSE TOTAL BTUH LOSS @ 70 DES. TD    7494"), 2)
      << "once in each window";
}

TEST(RoomChangesTest, NothingIsChosenWhileARoomIsAskedAgain) {
  // F2 inside the reopened room shows the list; Enter there only closes it,
  // and the room's questions go on.
  Script rest = kitchen("KITCHEN", kHeightAnswer, "9");
  rest.erase(rest.begin());
  const TypedSurvey run(
      kHouse + kitchen() + kitchenUpTo("DEN", 2) +
      Script{press(kF2), press(kEnter), line("KITCHEN"), press(kF2), press(kEnter)} + rest +
      Script{partly("1")});
  const TypedSurvey straight(kHouse + kitchen("KITCHEN", kHeightAnswer, "9") +
                             kitchenUpTo("DEN", 2) + Script{partly("1")});
  expectSameRooms(run, straight);
  expectSameRoomInProgress(run, straight);
}

// F2 on the title screens of the house asked again: the rooms window names
// the house answers that stand (those changed so far and the rest as they
// were), the answers its totals are reckoned with.
TEST(RoomChangesTest, TheHouseAskedAgainNamesTheAnswersThatStandInTheRoomsWindow) {
  constexpr Key kEsc = Key::character(27);
  const TypedSurvey run(kHouse + kitchen() + kitchenUpTo("DEN", 1) +
                        Script{press(kF2), press(kHome), press(kEnter)} +
                        Script{press(kF2), press(kEsc), line("190")} +
                        Script{press(kF2), press(kEsc), line("500")} +
                        Script{press(kF2), press(kEsc), line("60")} + Script{partly("D")});
  struct Case {
    std::string_view tag;
    std::string houseLine;
  };
  const Case cases[] = {
      {".1q", "WATER TEMPERATURE 180 F   BTU PER FOOT 600   DESIGN TD 70 F"},
      {".2q", "WATER TEMPERATURE 190 F   BTU PER FOOT 600   DESIGN TD 70 F"},
      {".3q", "WATER TEMPERATURE 190 F   BTU PER FOOT 500   DESIGN TD 70 F"},
  };
  for (const Case& c : cases) {
    // The first screen with the window over the title screen at this question.
    std::optional<std::string> houseLine;
    std::optional<std::string> totalLine;
    for (const ScreenGrid& cells : run.display.shown) {
      std::vector<std::string> rows;
      for (const auto& row : cells) rows.emplace_back(row.begin(), row.end());
      const auto asked = std::find_if(rows.begin(), rows.end(), [&](const std::string& row) {
        return row.find("? " + std::string(c.tag)) != std::string::npos;
      });
      const auto title = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
        return row.find("ROOMS SO FAR") != std::string::npos;
      });
      if (asked == rows.end() || title == rows.end() || title + 1 == rows.end()) continue;
      houseLine = title[1];
      for (const std::string& row : rows)
        if (row.find("HOUSE TOTAL BTUH LOSS @") != std::string::npos) totalLine = row;
      break;
    }
    ASSERT_TRUE(houseLine) << c.tag;
    EXPECT_NE(houseLine->find(c.houseLine), std::string::npos) << c.tag << ": " << *houseLine;
    ASSERT_TRUE(totalLine) << c.tag;
    EXPECT_NE(totalLine->find("@ 70 DES. TD"), std::string::npos) << c.tag << ": " << *totalLine;
  }
  EXPECT_EQ(run.wired.state.project, (ProjectSettings{190, 500, 60}));
}

}  // namespace
}  // namespace roomheat
