#include "survey/popup_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "survey/wired_survey.h"
#include "console/console.h"
#include "console/popup_window.h"
#include "console/stop_signal.h"
#include "support/fakes.h"
#include "survey/survey.h"

namespace roomheat {
namespace {

constexpr Key kAltPeriod{KeyId::Character, '.', false, false, true};
constexpr Key kF1 = Key::function(1);
constexpr Key kF2 = Key::function(2);
constexpr InputOptions kRoomAnswer{true, true};

// Remembers every screen it was shown, so a test can look at the window while
// it stood and at the screen after it went.
class ScreenHistory : public testing::RecordingDisplay {
 public:
  void present(const ScreenGrid& cells, const CursorView& cursor) override {
    RecordingDisplay::present(cells, cursor);
    shown.push_back(cells);
    cursors.push_back(cursor);
  }
  // The first screen shown with a window's top-left corner at (row, 3).
  const ScreenGrid* windowAt(int row) const {
    for (const ScreenGrid& cells : shown) {
      if (cells[row - 1][kPopupLeft - 1] == kBoxTopLeft) return &cells;
    }
    return nullptr;
  }
  std::vector<ScreenGrid> shown;
  std::vector<CursorView> cursors;
};

std::string rowOf(const ScreenGrid& cells, int row) {
  return std::string(cells[row - 1].begin(), cells[row - 1].end());
}

// The text inside a window's borders on one row, trailing blanks dropped.
std::string windowText(const ScreenGrid& cells, int row) {
  std::string text = rowOf(cells, row).substr(kPopupLeft + 1, kPopupTextWidth);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool anyBoxCorner(const ScreenGrid& cells) {
  for (const auto& row : cells) {
    for (std::uint8_t c : row) {
      if (c == kBoxTopLeft || c == kBoxBottomRight) return true;
    }
  }
  return false;
}

// One console at a room question, as the survey leaves it: the room table on
// rows 3 to 11 and the question in the two-row prompt window.
struct RoomQuestion {
  explicit RoomQuestion(int questionTag) : tag(questionTag) {
    survey.project = {180, 600, 70};
    keys.waitingReported = false;  // typed key by key, as a person types
    console.input().setPopupKeyHandler(&popups);
    console.resetTextWindow();
    for (int row = 3; row <= 11; ++row) {
      console.moveCursor(static_cast<std::int16_t>(row), 1);
      console.screen().printPlainText("TABLE LINE " + std::to_string(row), ItemEnd::Semicolon);
    }
    console.setTextWindow(1, 2);
    console.printSpaces(6);
    console.screen().printPlainText("CEILING FACTOR? .15q", ItemEnd::Semicolon);
  }

  std::string answer() {
    std::string text;
    console.inputAnswer("", kRoomAnswer, text);
    return text;
  }

  int tag;
  testing::ScriptedKeys keys;
  ScreenHistory display;
  Console console{keys, display};
  HouseSummary rooms;
  SurveyState survey;
  PopupKeys popups{[this] { return tag; }, rooms, survey};
};

TEST(PopupKeysTest, WhichKeysOpenAWindow) {
  int tag = 15;
  HouseSummary rooms;
  const SurveyState survey;
  const PopupKeys popups([&] { return tag; }, rooms, survey);
  struct Case {
    Key key;
    bool opens;
  };
  const Case cases[] = {
      {kAltPeriod, true},
      {kF1, true},
      {kF2, true},
      {Key::character('.'), false},
      {Key{KeyId::Character, '.', false, true, true}, false},
      {Key{KeyId::Function, 1, true, false, false}, false},
      {Key{KeyId::Function, 2, false, false, true}, false},
      {Key::function(3), false},
      {Key{KeyId::Character, 'q', false, false, true}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(popups.opensPopup(c.key), c.opens) << int(c.key.id) << " " << int(c.key.code);
  }
  // No question on the screen (a step below the room questions): no help,
  // but the rooms so far are still there.
  tag = 0;
  EXPECT_FALSE(popups.opensPopup(kF1));
  EXPECT_FALSE(popups.opensPopup(kAltPeriod));
  EXPECT_TRUE(popups.opensPopup(kF2));
}

class HelpKeyTest : public ::testing::TestWithParam<Key> {};

TEST_P(HelpKeyTest, OpensTheQuestionsHelpAndLeavesTheLineAsItWas) {
  // The same editing with and without the window in the middle of it: "05",
  // Left, Ins, then "." goes in before the 5 only if insert mode survived.
  RoomQuestion withHelp(15);
  withHelp.keys.type("05");
  withHelp.keys.press(Key::named(KeyId::Left));
  withHelp.keys.press(Key::named(KeyId::Insert));
  withHelp.keys.press(GetParam());
  withHelp.keys.type("x");
  withHelp.keys.typeLine(".");

  RoomQuestion plain(15);
  plain.keys.type("05");
  plain.keys.press(Key::named(KeyId::Left));
  plain.keys.press(Key::named(KeyId::Insert));
  plain.keys.typeLine(".");

  EXPECT_EQ(withHelp.answer(), "0.5");
  EXPECT_EQ(plain.answer(), "0.5");

  const ScreenGrid* window = withHelp.display.windowAt(12);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(rowOf(*window, 13).find("HELP  .15q  CEILING FACTOR"), std::string::npos);
  EXPECT_NE(rowOf(*window, 15).find("The U-value of the ceiling"), std::string::npos);
  EXPECT_NE(rowOf(*window, 23).find("Press any key to return"), std::string::npos);
  // The question, the line typed so far and the table stay in view.
  EXPECT_EQ(rowOf(*window, 1).substr(0, 28), "      CEILING FACTOR? .15q05");
  for (int row = 3; row <= 11; ++row) {
    const std::string label = "TABLE LINE " + std::to_string(row);
    EXPECT_EQ(rowOf(*window, row).substr(0, label.size()), label) << row;
  }

  EXPECT_EQ(withHelp.console.screen().cells(), plain.console.screen().cells());
  EXPECT_EQ(withHelp.console.screen().state().cursorRow, plain.console.screen().state().cursorRow);
  EXPECT_EQ(withHelp.console.screen().state().cursorColumn,
            plain.console.screen().state().cursorColumn);
  EXPECT_EQ(withHelp.display.bells, 0);
  EXPECT_EQ(withHelp.display.lastCells, plain.display.lastCells);
}

INSTANTIATE_TEST_SUITE_P(AltPeriodAndF1, HelpKeyTest, ::testing::Values(kAltPeriod, kF1));

TEST(PopupKeysTest, TheScreenShownAfterTheWindowHasTheCursorBackOnTheLine) {
  RoomQuestion question(15);
  question.keys.type("12");
  question.keys.press(kF1);
  question.keys.type("x");
  question.keys.press(Key::named(KeyId::Home));
  question.keys.typeLine("");
  question.answer();
  // The window is shown with the cursor hidden; the present that follows it
  // shows no box and the cursor back after "12" (row 1, column 29), visible.
  const auto& shown = question.display.shown;
  const auto& cursors = question.display.cursors;
  std::size_t i = 0;
  while (i < shown.size() && !anyBoxCorner(shown[i])) ++i;
  ASSERT_LT(i + 1, shown.size());
  EXPECT_FALSE(cursors[i].visible);
  EXPECT_FALSE(anyBoxCorner(shown[i + 1]));
  EXPECT_TRUE(cursors[i + 1].visible);
  EXPECT_EQ(cursors[i + 1].row, 1);
  EXPECT_EQ(cursors[i + 1].column, 29);
  EXPECT_FALSE(anyBoxCorner(question.console.screen().cells()));
}

TEST(PopupKeysTest, F2ListsTheHouseAndTheFinishedRoomsWithTheHouseTotal) {
  RoomQuestion withList(15);
  withList.rooms.addRoom({180, 600, 70}, FinishedRoom{"KITCHEN   ", 7493.5f, 12.489167f});
  withList.rooms.addRoom({180, 600, 70}, FinishedRoom{"BEDROOM   ", 4200.0f, 7.0f});
  withList.keys.type("0.1");
  withList.keys.press(kF2);
  withList.keys.press(Key::character(13));  // closes the window, is not Enter
  withList.keys.typeLine("5");

  RoomQuestion plain(15);
  plain.keys.typeLine("0.15");

  EXPECT_EQ(withList.answer(), "0.15");
  plain.answer();

  // Ten rows of text and the borders, standing on row 24.
  const std::vector<std::string> expected{
      "ROOMS SO FAR",
      "WATER TEMPERATURE 180 F   BTU PER FOOT 600   DESIGN TD 70 F",
      "",
      "ROOM            BTUH     FEET",
      "KITCHEN         7494     12.5",
      "BEDROOM         4200      7.0",
      "HOUSE TOTAL BTUH LOSS @ 70 DES. TD   11694",
      "HOUSE BASEBOARD FEET NEEDED @ 180   19.5",
      "",
      "Press any key to return",
  };
  const ScreenGrid* window = withList.display.windowAt(13);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ((*window)[23][kPopupLeft - 1], kBoxBottomLeft);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(windowText(*window, 14 + static_cast<int>(i)), expected[i]) << i;
  }
  // The room table above the window stays in view.
  EXPECT_EQ(rowOf(*window, 11).substr(0, 13), "TABLE LINE 11");
  EXPECT_EQ(withList.console.screen().cells(), plain.console.screen().cells());
}

// The window grows with the rooms, up to row 3; beyond that the list scrolls.
TEST(PopupKeysTest, TheRoomsWindowUsesTheRowsItNeeds) {
  struct Case {
    int rooms;
    int top;
    std::string closing;
  };
  const Case cases[] = {
      {0, 17, "Press any key to return"},
      {1, 14, "Press any key to return"},
      {12, 3, "Press any key to return"},
      {13, 3, "2-13 of 13   Up/Down/PgUp/PgDn/Home/End scroll, other keys return"},
  };
  for (const Case& c : cases) {
    RoomQuestion question(15);
    for (int i = 1; i <= c.rooms; ++i) {
      question.rooms.addRoom({180, 600, 70}, FinishedRoom{"R" + std::to_string(i), 600.0f, 1.0f});
    }
    question.keys.press(kF2);
    question.keys.typeLine("x");
    question.answer();
    const ScreenGrid* window = question.display.windowAt(c.top);
    ASSERT_NE(window, nullptr) << c.rooms << " rooms";
    EXPECT_EQ(windowText(*window, 23), c.closing) << c.rooms << " rooms";
    EXPECT_EQ((*window)[23][kPopupLeft - 1], kBoxBottomLeft);
    // The prompt window is never covered.
    EXPECT_EQ(rowOf(*window, 1).substr(0, 26), "      CEILING FACTOR? .15q");
    for (int row = 3; row < std::min(c.top, 12); ++row) {
      EXPECT_EQ(rowOf(*window, row).substr(0, 10), "TABLE LINE") << row;
    }
  }
}

// Thirty rooms: twelve rows of them on rows 8 to 19, opening on the last.
// Each case presses F2, its keys, and Esc.
TEST(PopupKeysTest, TheScrollKeysMoveTheRoomsList) {
  const Key up = Key::named(KeyId::Up);
  const Key down = Key::named(KeyId::Down);
  const Key pageUp = Key::named(KeyId::PageUp);
  const Key pageDown = Key::named(KeyId::PageDown);
  const Key home = Key::named(KeyId::Home);
  const Key end = Key::named(KeyId::End);
  struct Case {
    std::vector<Key> keys;
    int firstShown;  // the number of the room on row 8
  };
  const Case cases[] = {
      {{}, 19},
      {{down}, 19},
      {{end}, 19},
      {{up}, 18},
      {{up, up, down}, 18},
      {{pageUp}, 7},
      {{pageUp, pageUp}, 1},
      {{home}, 1},
      {{home, up}, 1},
      {{home, down}, 2},
      {{home, pageDown}, 13},
      {{home, pageDown, pageDown}, 19},
      {{home, down, down, down, up}, 3},
      {{pageUp, end}, 19},
      {{Key{KeyId::Home, 0, false, true, false}}, 1},  // Ctrl+Home scrolls as Home
  };
  for (const Case& c : cases) {
    RoomQuestion question(15);
    for (int i = 1; i <= 30; ++i) {
      question.rooms.addRoom({180, 600, 70},
                             FinishedRoom{"R" + std::to_string(i), 600.0f * i, 1.0f * i});
    }
    question.keys.type("0.1");
    question.keys.press(kF2);
    for (const Key& key : c.keys) question.keys.press(key);
    question.keys.press(Key::character(27));
    question.keys.typeLine("5");
    EXPECT_EQ(question.answer(), "0.15");
    // The scroll keys never reached the line: no bell, and the line is as typed.
    EXPECT_EQ(question.display.bells, 0);

    // The last screen with the window on it.
    const ScreenGrid* last = nullptr;
    for (const ScreenGrid& cells : question.display.shown) {
      if (cells[2][kPopupLeft - 1] == kBoxTopLeft) last = &cells;
    }
    ASSERT_NE(last, nullptr);
    const std::string first = "R" + std::to_string(c.firstShown);
    const std::string lastShown = "R" + std::to_string(c.firstShown + 11);
    EXPECT_EQ(windowText(*last, 8).substr(0, first.size() + 1), first + " ") << first;
    EXPECT_EQ(windowText(*last, 19).substr(0, lastShown.size() + 1), lastShown + " ") << first;
    EXPECT_EQ(windowText(*last, 7), "ROOM            BTUH     FEET");
    EXPECT_EQ(windowText(*last, 20), "HOUSE TOTAL BTUH LOSS @ 70 DES. TD  279000");
    EXPECT_EQ(windowText(*last, 23),
              std::to_string(c.firstShown) + "-" + std::to_string(c.firstShown + 11) +
                  " of 30   Up/Down/PgUp/PgDn/Home/End scroll, other keys return");
    EXPECT_FALSE(anyBoxCorner(question.console.screen().cells()));
  }
}

// Keys that close the rooms window, and the scroll keys when every room fits.
TEST(PopupKeysTest, EscAndTheKeysThatDoNotScrollCloseTheRoomsWindow) {
  struct Case {
    Key key;
    int rooms;
  };
  const Case cases[] = {
      {Key::character(27), 30},      {Key::character('x'), 30},
      {Key::named(KeyId::Left), 30}, {kF2, 30},
      {Key::named(KeyId::Up), 3},    {Key::named(KeyId::End), 3},
  };
  for (const Case& c : cases) {
    RoomQuestion question(15);
    for (int i = 1; i <= c.rooms; ++i) {
      question.rooms.addRoom({180, 600, 70}, FinishedRoom{"R" + std::to_string(i), 600.0f, 1.0f});
    }
    question.keys.type("0.1");
    question.keys.press(kF2);
    question.keys.press(c.key);
    question.keys.typeLine("5");
    EXPECT_EQ(question.answer(), "0.15") << int(c.key.id) << " with " << c.rooms << " rooms";
    std::size_t windows = 0;
    for (const ScreenGrid& cells : question.display.shown) windows += anyBoxCorner(cells);
    EXPECT_EQ(windows, 1u) << int(c.key.id) << " with " << c.rooms << " rooms";
  }
}

TEST(PopupKeysTest, TheBreakKeyInsideAWindowBreaksAsAtTheQuestion) {
  const Key breakKeys[] = {Key::character(3), Key::named(KeyId::Break)};
  for (const Key& breakKey : breakKeys) {
    RoomQuestion question(15);
    question.keys.type("12");
    question.keys.press(Key::named(KeyId::Home));
    question.keys.press(kF1);
    question.keys.press(breakKey);
    question.keys.typeLine("99");
    try {
      question.answer();
      ADD_FAILURE() << "no break";
    } catch (const StopSignal& stop) {
      EXPECT_TRUE(stop.isBreak());
    }
    const Screen& screen = question.console.screen();
    EXPECT_EQ(screen.rowText(1).substr(0, 35), "      CEILING FACTOR? .15q12*Break*");
    EXPECT_FALSE(anyBoxCorner(screen.cells()));
    EXPECT_EQ(screen.rowText(12), std::string(kScreenColumns, ' '));
  }
}

TEST(PopupKeysTest, OnTheTitleScreenTheWindowStandsAboveTheQuestion) {
  testing::ScriptedKeys keys;
  ScreenHistory display;
  Console console(keys, display);
  keys.waitingReported = false;
  HouseSummary rooms;
  const SurveyState survey;
  PopupKeys popups([] { return 1; }, rooms, survey);
  console.input().setPopupKeyHandler(&popups);
  console.clearTextWindow();
  const std::string prompt = "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q";
  console.moveCursor(20, 8);
  keys.type("18");
  keys.press(kAltPeriod);
  keys.type(" ");
  keys.typeLine("0");
  std::int16_t waterTemperature = 0;
  console.inputAnswer(prompt, kRoomAnswer, waterTemperature);
  EXPECT_EQ(waterTemperature, 180);

  const ScreenGrid* window = display.windowAt(7);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ((*window)[18][kPopupLeft - 1], kBoxBottomLeft);
  EXPECT_NE(rowOf(*window, 8).find("HELP  .1q  AVERAGE WATER TEMPERATURE"), std::string::npos);
  EXPECT_EQ(rowOf(*window, 20), "       " + prompt + "18" + std::string(8, ' '));
  EXPECT_EQ(console.screen().rowText(8), std::string(kScreenColumns, ' '));
}

}  // namespace
}  // namespace roomheat

namespace roomheat {
namespace {

// Wired as the program wires it: the survey names the question and holds the
// house answers and the room in progress, the finish hook fills the list.
TEST(PopupKeysWithSurveyTest, HelpFollowsTheSurveysQuestionAndF2ItsHouseAndRooms) {
  testing::ScriptedKeys keys;
  ScreenHistory display;
  Console console(keys, display);
  WiredSurvey wired(console);
  keys.waitingReported = false;
  keys.typeLine("180");
  keys.press(kF2);  // at "HOW MANY BTU PER LINEAR FOOT OF BASEBOARD? .2q"
  keys.type("x");
  for (const char* answer :
       {"600", "70", "KITCHEN", "8", "12", "10", "22", "", "+", "2", "3", "5", "4", "6", "", ""}) {
    keys.typeLine(answer);
  }
  keys.press(kF1);  // at "CEILING FACTOR? .15q"
  keys.type("x");
  for (const char* answer : {"0.1", "0.05", "0.8", "0.25", "10", "0.09", ""}) {
    keys.typeLine(answer);
  }
  keys.press(kF2);  // at the room's last question
  keys.type("x");
  keys.typeLine("");
  keys.press(kF2);  // at the next room's "ROOM NAME? .4q"
  keys.type("x");
  try {
    wired.survey.run();
  } catch (const StopSignal& stop) {
    EXPECT_EQ(stop.code(), kInputPastEndOfFile);
  }

  struct Window {
    const ScreenGrid* cells;
    int top;
  };
  std::vector<Window> windows;
  for (const ScreenGrid& cells : display.shown) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (cells[row - 1][kPopupLeft - 1] == kBoxTopLeft) {
        windows.push_back({&cells, row});
        break;
      }
    }
  }
  ASSERT_EQ(windows.size(), 4u);

  // On the title screen, above the question: only the water temperature is
  // answered yet.
  EXPECT_EQ(windows[0].top, 12);
  EXPECT_EQ(rowOf(*windows[0].cells, 22).substr(14, 46),
            "HOW MANY BTU PER LINEAR FOOT OF BASEBOARD? .2q");
  EXPECT_EQ(windowText(*windows[0].cells, 14), "WATER TEMPERATURE 180 F");
  EXPECT_EQ(windowText(*windows[0].cells, 16), "NO ROOM HAS BEEN FINISHED YET");

  EXPECT_EQ(windows[1].top, 12);
  EXPECT_EQ(rowOf(*windows[1].cells, 1).substr(6, 20), "CEILING FACTOR? .15q");
  EXPECT_NE(rowOf(*windows[1].cells, 13).find("HELP  .15q  CEILING FACTOR"), std::string::npos);

  // At the last question the room is listed, marked, and counted.
  EXPECT_EQ(windows[2].top, 14);
  EXPECT_NE(rowOf(*windows[2].cells, 1).find(".22q"), std::string::npos);
  EXPECT_EQ(windowText(*windows[2].cells, 16),
            "WATER TEMPERATURE 180 F   BTU PER FOOT 600   DESIGN TD 70 F");
  EXPECT_EQ(windowText(*windows[2].cells, 19), "KITCHEN         7494     12.5   NOT YET FINISHED");
  EXPECT_EQ(windowText(*windows[2].cells, 20), "HOUSE TOTAL BTUH LOSS @ 70 DES. TD    7494");
  // The room table's totals line on row 11 stays in view above the window.
  EXPECT_NE(rowOf(*windows[2].cells, 11).find("TOTAL BTUH LOSS @ 70 DES. TD   7494"),
            std::string::npos);

  // Once finished, the room is in the list as any other.
  EXPECT_EQ(windows[3].top, 14);
  EXPECT_EQ(rowOf(*windows[3].cells, 1).substr(6, 14), "ROOM NAME? .4q");
  EXPECT_EQ(windowText(*windows[3].cells, 19), "KITCHEN         7494     12.5");
  EXPECT_EQ(windowText(*windows[3].cells, 20), "HOUSE TOTAL BTUH LOSS @ 70 DES. TD    7494");
  EXPECT_EQ(wired.rooms.roomCount(), 1u);
}

}  // namespace
}  // namespace roomheat
