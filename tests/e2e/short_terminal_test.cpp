// The survey on a terminal of 80 x 24 (xterm's, GNOME Terminal's and a new
// tmux window's size), typed side by side with the same keys on one of
// 80 x 25: after every key the short pane shows rows 1 to 24 or rows 2 to 25
// of the full one, and the row it leaves out is blank, so nothing the full
// run shows is ever out of sight. A smaller terminal is refused with its size.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/tmux_session.h"
#include "support/typed_answers.h"

namespace roomheat {
namespace {

using testing::TmuxSession;

std::string program() { return TmuxSession::shellQuote(ROOMHEAT_BINARY); }
// Nothing written after the end: the kept file's line would scroll the pane.
std::string survey() { return program() + " --no-keep"; }

// The rows of the full screen the short one shows from: 1 or 2; 0 when it
// shows neither view, or leaves a row with text out of it.
int viewOf(const std::vector<std::string>& full, const std::vector<std::string>& shortScreen) {
  for (int top : {1, 2}) {
    bool same = true;
    for (int r = 0; r < 24 && same; ++r) same = shortScreen[r] == full[r + top - 1];
    const std::string& left = top == 1 ? full[24] : full[0];
    if (same && left.empty()) return top;
  }
  return 0;
}

std::string shown(const std::vector<std::string>& rows) {
  std::string text;
  for (std::size_t r = 0; r < rows.size(); ++r)
    text += std::to_string(r + 1) + "|" + rows[r] + "\n";
  return text;
}

// One key or text typed into both panes, then the text it brings up.
struct Step {
  std::string_view key;  // a tmux key name, or text when `text` is set
  bool text;
  std::string_view next;  // shown once the key has been taken
};

Step typed(std::string_view text, std::string_view next) { return {text, true, next}; }
Step pressed(std::string_view key, std::string_view next) { return {key, false, next}; }

class ShortTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(full.started());
    ASSERT_TRUE(shortPane.started());
    ASSERT_TRUE(full.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
    ASSERT_TRUE(shortPane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
    expectSameView("the title screen");
  }

  void expectSameView(const std::string& when) {
    // Both panes have taken the key when each shows what it brings; the
    // short one is then compared once its frame has landed.
    std::vector<std::string> wide, low;
    const bool fits = shortPane.waitFor([&] {
      wide = full.screen();
      low = shortPane.screen();
      return viewOf(wide, low) != 0;
    });
    ASSERT_TRUE(fits) << when << "\n80 x 25:\n" << shown(wide) << "80 x 24:\n" << shown(low);
    const int top = viewOf(wide, low);
    const TmuxSession::Cursor a = full.cursor(), b = shortPane.cursor();
    EXPECT_EQ(b.visible, a.visible) << when;
    if (a.visible) {
      EXPECT_EQ(b.row, a.row - top + 1) << when;
      EXPECT_EQ(b.column, a.column) << when;
    }
  }

  void step(const Step& s) {
    if (HasFatalFailure()) return;
    for (TmuxSession* pane : {&full, &shortPane}) {
      if (s.text) {
        pane->sendText(s.key);
      } else {
        pane->sendKey(s.key);
      }
    }
    // A key sequence (F1, F2) typed straight after Esc would be Alt with it.
    if (s.key == "Escape") std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const std::string when = "after " + std::string(s.key) + ", waiting for " + std::string(s.next);
    ASSERT_TRUE(full.waitForText(s.next)) << when << "\n" << shown(full.screen());
    ASSERT_TRUE(shortPane.waitForText(s.next)) << when << "\n" << shown(shortPane.screen());
    expectSameView(when);
  }

  void answer(std::string_view line, std::string_view next) {
    if (HasFatalFailure()) return;
    if (!line.empty()) step(typed(line, line));
    step(pressed("Enter", next));
  }

  TmuxSession full{survey(), 80, 25};
  TmuxSession shortPane{survey(), 80, 24};
};

// The house with a refused answer (the title screen scrolls by two rows),
// the windows, a whole room with a refused answer, then the break key inside
// the room and its key prompt.
TEST_F(ShortTerminal, AWholeRoomAndItsWindowsStayInSight) {
  answer("180", "HOW MANY BTU PER LINEAR FOOT");
  step(pressed("F2", "ROOMS SO FAR"));
  step(pressed("Escape", "HOW MANY BTU PER LINEAR FOOT"));
  answer("600", "DESIGN TEMPERATURE DIFFERENCE");
  answer("7x", "Redo from start");
  answer("70", "ROOM NAME? .4q");
  bool refused = false;
  for (const testing::TypedAnswer& a : testing::kTypedKitchen) {
    if (a.next == std::string_view("LENGTH? .6q") && !refused) {
      refused = true;
      answer("1,2", "Redo from start");
    }
    if (a.next == std::string_view("FLOOR FACTOR? .16q")) {
      step(pressed("F1", "Press any key to return"));
      step(pressed("Escape", "CEILING FACTOR? .15q"));
      step(pressed("F2", "ROOMS SO FAR"));
      step(pressed("Escape", "CEILING FACTOR? .15q"));
    }
    answer(a.line, a.next);
  }
  answer("", "ROOM NAME? .4q");
  answer("DEN", "HEIGHT? .5q");
  step(typed("8", "8"));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(full.breakAndLeave());
  ASSERT_TRUE(shortPane.breakAndLeave());
  expectSameView("the end");
  EXPECT_EQ(shortPane.exitStatus(), 0);
  EXPECT_EQ(shortPane.sttyAfter(), shortPane.sttyBefore());
}

// The break key at the last house question, on row 24: the key prompt takes
// row 25, and the short pane shows rows 2 to 25 (row 1 of the title screen
// is blank); the shell's prompt then comes below it.
TEST_F(ShortTerminal, TheKeyPromptOnRowTwentyFiveIsInSight) {
  answer("180", "HOW MANY BTU PER LINEAR FOOT");
  answer("600", "DESIGN TEMPERATURE DIFFERENCE");
  step(typed("7", "? .3q7"));
  step(pressed("C-c", "Hit any key to return to system"));
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(shortPane.screen()[23], "Hit any key to return to system");
  // Past the pause in which a key is dropped.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  shortPane.sendKey("Enter");
  ASSERT_TRUE(shortPane.waitForEnd());
  EXPECT_EQ(shortPane.exitStatus(), 0);
  // The last row held text: a line feed made room below it.
  EXPECT_EQ(shortPane.screen()[22], "Hit any key to return to system");
  const TmuxSession::Cursor cursor = shortPane.cursor();
  EXPECT_EQ(cursor.row, 24);
  EXPECT_EQ(cursor.column, 1);
}

TEST(SmallTerminal, IsRefusedWithTheSizeFoundAndTheSizeNeeded) {
  struct Case {
    int columns, rows;
    std::string message;
  } cases[] = {
      {70, 20, "roomheat: the terminal is 70 x 20; it needs at least 80 x 24"},
      {80, 23, "roomheat: the terminal is 80 x 23; it needs at least 80 x 24"},
      {79, 25, "roomheat: the terminal is 79 x 25; it needs at least 80 x 24"},
  };
  for (const Case& c : cases) {
    TmuxSession pane(program(), c.columns, c.rows);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitForEnd());
    EXPECT_EQ(pane.exitStatus(), 1);
    EXPECT_TRUE(pane.showsText(c.message)) << shown(pane.screen());
    EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  }
}

}  // namespace
}  // namespace roomheat
