/*
 * Runs the rooms window on scripted keys and checks what it returns and what it draws. A test
 * builds a house summary, and constructing a Window plays the whole key sequence through
 * chooseInRoomsWindow. The choice, outcome and bell count are then read from the finished object.
 * Drawn lines come from the display's last recorded frame, which still holds the window after it
 * has closed, while the Screen by then has its former contents and cursor back. The two therefore
 * answer different questions.
 */
#include "survey/rooms_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"
#include "support/fakes.h"

namespace roomheat {
namespace {

// Enter, Esc and Ctrl-C arrive as characters by their ASCII codes 13, 27 and 3; the keys without a
// character go by KeyId.
constexpr Key kEnter = Key::character(13);
constexpr Key kUp = Key::named(KeyId::Up);
constexpr Key kDown = Key::named(KeyId::Down);
constexpr Key kHome = Key::named(KeyId::Home);
constexpr Key kEnd = Key::named(KeyId::End);
constexpr Key kPageUp = Key::named(KeyId::PageUp);
constexpr Key kInsert = Key::named(KeyId::Insert);
constexpr Key kDelete = Key::named(KeyId::Delete);
constexpr Key kEscape = Key::character(27);
constexpr Key kCtrlC = Key::character(3);

const ProjectSettings kHouse{180, 600, 70};

// The name is padded with blanks, or cut, to the fixed record length. The feet follow from the 600
// BTU per foot in kHouse: a total of 1200 gives 2 feet.
FinishedRoom room(std::string name, float total) {
  FinishedRoom finished;
  finished.name = name;
  finished.name.resize(kRoomNameLength, ' ');
  finished.totalBtuh = total;
  finished.baseboardFeet = total / 600;
  return finished;
}

// The total is raised before each room is built, so the rooms get 1100, 1200, 1300 and so on, in
// the order of the names.
HouseSummary roomsNamed(const std::vector<std::string>& names) {
  HouseSummary summary;
  float total = 1000;
  for (const std::string& name : names) summary.addRoom(kHouse, room(name, total += 100));
  return summary;
}

// The window over a blank screen, the keys given, and every screen it showed.
struct Window {
  // The keys must be queued before the call, which runs until the window closes or the input ends.
  // Column 30 is an arbitrary cursor place that a test can find again afterwards.
  explicit Window(const HouseSummary& summary, const std::vector<Key>& pressed,
                  PopupFrame region = {3, 24}) {
    for (const Key& key : pressed) keys.press(key);
    screen.placeCursor(1, 30);
    result = chooseInRoomsWindow(screen, keys, display, region, summary, kHouse, nullptr);
  }
  // The window's text rows as last shown, trailing blanks dropped.
  std::vector<std::string> shownLines() const {
    std::vector<std::string> lines;
    for (const auto& cells : display.lastCells) {
      // Columns count from 1 and cells from 0, so the left border is at kPopupLeft - 1. Rows
      // without a vertical bar there, such as the frame's top and bottom, are skipped. The text
      // starts one cell past the margin, so the mark is never part of it.
      if (cells[kPopupLeft - 1] != kBoxVertical) continue;
      std::string line(cells.begin() + kPopupLeft + 1, cells.begin() + kPopupRight - 1);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // The line with the mark in the margin before it.
  std::string chosenLine() const {
    // The index advances on bordered rows alone, which keeps it in step with shownLines(). If no
    // row is marked, the placeholder text makes the comparison fail readably.
    std::string chosen = "(no line marked)";
    std::size_t i = 0;
    for (const auto& cells : display.lastCells) {
      if (cells[kPopupLeft - 1] != kBoxVertical) continue;
      if (cells[kPopupLeft] == kChosenLineMark) chosen = shownLines()[i];
      ++i;
    }
    return chosen;
  }

  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Screen screen;
  RoomsWindowResult result;
};

TEST(RoomsWindowTest, KeysChooseALineAndSayWhatToDoWithIt) {
  using Action = RoomsChoice::Action;
  // An empty choice means the window closed with nothing chosen, whereas a default RoomsChoice{}
  // stands for the house line. Room indexes count from 0.
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::optional<RoomsChoice> choice;
    int bells = 0;
  };
  // The window opens on the last room, index 2, so three Ups pass 1 and 0 and reach the house.
  // Keys queued behind a closing key prove that it closed: had "x" been ignored, the Enter after
  // it would have reopened room 2.
  const Case cases[] = {
      {"Enter at once: the last room", {kEnter}, RoomsChoice{Action::ReopenRoom, 2}},
      {"Up once", {kUp, kEnter}, RoomsChoice{Action::ReopenRoom, 1}},
      {"Up past the first room: the house", {kUp, kUp, kUp, kEnter}, RoomsChoice{}},
      {"Up stops at the house", {kUp, kUp, kUp, kUp, kUp, kEnter}, RoomsChoice{}},
      {"Home: the house", {kHome, kEnter}, RoomsChoice{}},
      {"Page Up: as far as the house", {kPageUp, kEnter}, RoomsChoice{}},
      {"Home then Down: the first room",
       {kHome, kDown, kEnter},
       RoomsChoice{Action::ReopenRoom, 0}},
      {"Down stops at the last room", {kDown, kDown, kEnter}, RoomsChoice{Action::ReopenRoom, 2}},
      {"End after Home", {kHome, kEnd, kEnter}, RoomsChoice{Action::ReopenRoom, 2}},
      {"Insert copies the chosen room", {kUp, kInsert}, RoomsChoice{Action::CopyRoom, 1}},
      {"Delete and y", {kDelete, Key::character('y')}, RoomsChoice{Action::DeleteRoom, 2}},
      {"Delete and Y",
       {kUp, kUp, kDelete, Key::character('Y')},
       RoomsChoice{Action::DeleteRoom, 0}},
      {"Delete and n keeps the room, the window stays",
       {kDelete, Key::character('n'), kUp, kDelete, Key::character('y')},
       RoomsChoice{Action::DeleteRoom, 1}},
      {"Delete and Enter keeps the room", {kDelete, kEnter, kEscape}, std::nullopt},
      {"Insert on the house: the bell", {kHome, kInsert, kEscape}, std::nullopt, 1},
      {"Delete on the house: the bell", {kHome, kDelete, kEnter}, RoomsChoice{}, 1},
      {"Esc", {kEscape}, std::nullopt},
      {"any other key", {Key::character('x'), kEnter}, std::nullopt},
      {"the end of the input", {}, std::nullopt},
  };
  const HouseSummary summary = roomsNamed({"KITCHEN", "DEN", "BATH"});
  for (const Case& c : cases) {
    const Window window(summary, c.keys);
    EXPECT_EQ(window.result.outcome, PopupKeyHandler::Outcome::Closed) << c.what;
    EXPECT_EQ(window.result.choice, c.choice) << c.what;
    EXPECT_EQ(window.display.bells, c.bells) << c.what;
  }
}

TEST(RoomsWindowTest, TheBreakKeyBreaksEvenAtTheDeleteQuestion) {
  const HouseSummary summary = roomsNamed({"KITCHEN"});
  // At the delete question Ctrl-C must not pass for a "no", which would leave the window open.
  for (const std::vector<Key>& keys : {std::vector<Key>{kCtrlC}, {kDelete, kCtrlC}}) {
    const Window window(summary, keys);
    EXPECT_EQ(window.result.outcome, PopupKeyHandler::Outcome::Break);
    EXPECT_FALSE(window.result.choice);
  }
}

TEST(RoomsWindowTest, TheMarkFollowsTheChosenLineAndTheLastLineNamesTheKeys) {
  const HouseSummary summary = roomsNamed({"KITCHEN", "DEN"});
  const std::string kitchen = roomSummaryLine(summary.rooms()[0]);
  const std::string den = roomSummaryLine(summary.rooms()[1]);
  struct Case {
    std::vector<Key> keys;
    std::string marked;
  };
  const Case cases[] = {
      {{}, den},
      {{kUp}, kitchen},
      {{kHome}, houseSettingsLine(kHouse)},
      {{kHome, kDown}, kitchen},
      {{kUp, kUp, kEnd}, den},
  };
  for (const Case& c : cases) {
    std::vector<Key> keys = c.keys;
    keys.push_back(kEscape);  // the screen looked at is the one shown before it
    const Window shown(summary, keys);
    EXPECT_EQ(shown.chosenLine(), c.marked);
    EXPECT_EQ(shown.shownLines().back(), kChoosingKeysLine);
    // Gone again, the cursor where it was.
    EXPECT_EQ(shown.screen.rowText(20), std::string(kScreenColumns, ' '));
    EXPECT_EQ(shown.screen.state().cursorColumn, 30);
  }
}

TEST(RoomsWindowTest, DeleteAsksOnTheLastLine) {
  const HouseSummary summary = roomsNamed({"KITCHEN", "DEN"});
  // KITCHEN is stored padded with blanks, yet the question shows the name without them.
  const Window window(summary, {kUp, kDelete});  // the input ends at the question
  EXPECT_EQ(window.shownLines().back(), "DELETE ROOM KITCHEN? [y/n]");
  EXPECT_EQ(window.chosenLine(), roomSummaryLine(summary.rooms()[0]));
  EXPECT_FALSE(window.result.choice);
}

// With the house as position 0 and a page of 12, two Page Ups go from 30 to 18 to 6, and room 6
// becomes the top line of 6-17. Two Page Downs from the house go to 12 and then 24, the bottom
// line of 13-24.
TEST(RoomsWindowTest, ALongListScrollsToKeepTheChosenRoomShown) {
  std::vector<std::string> names;
  for (int i = 1; i <= 30; ++i) names.push_back("ROOM" + std::to_string(i));
  const HouseSummary summary = roomsNamed(names);
  struct Case {
    std::vector<Key> keys;
    // Compared as a prefix of the marked line; the blank after "ROOM1" keeps ROOM10 to ROOM19 from
    // matching.
    std::string marked;
    std::string counted;  // which lines are shown, above the keys
  };
  const Case cases[] = {
      // Twelve of the rooms fit between the house answers and the totals.
      {{}, "ROOM30", "19-30 of 30"},
      {{kHome}, "WATER TEMPERATURE", "1-12 of 30"},
      {{kHome, kDown}, "ROOM1 ", "1-12 of 30"},
      {{kPageUp, kPageUp}, "ROOM6 ", "6-17 of 30"},
      {{kHome, Key::named(KeyId::PageDown), Key::named(KeyId::PageDown)}, "ROOM24", "13-24 of 30"},
  };
  for (const Case& c : cases) {
    std::vector<Key> keys = c.keys;
    keys.push_back(kEscape);
    const Window window(summary, keys);
    const std::vector<std::string> lines = window.shownLines();
    EXPECT_EQ(window.chosenLine().substr(0, c.marked.size()), c.marked);
    // Stops here on a shorter list, since size() - 2 is unsigned and would wrap round.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], c.counted);
  }
}

}  // namespace
}  // namespace roomheat
