// The program's ends in a real terminal (a tmux pane of 80 x 25): the break
// key's screen and key prompt, the report after piped input runs out, and the
// terminal's settings (stty -g) afterwards equal to those before the start,
// also when the program is ended from outside, and the terminal kept raw when
// a stop from outside is discarded.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <utility>

#include "support/tmux_session.h"

namespace roomheat {
namespace {

using testing::TmuxSession;

constexpr const char* kFirstQuestion =
    "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q";
constexpr const char* kKeyPrompt = "Hit any key to return to system";

std::string program() { return TmuxSession::shellQuote(ROOMHEAT_BINARY); }

// The row (from 1) that starts with the text; 0 when none does.
int rowStartingWith(TmuxSession& pane, const std::string& text) {
  const auto rows = pane.screen();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].rfind(text, 0) == 0) return static_cast<int>(i) + 1;
  }
  return 0;
}

TEST(ExitInTerminal, BreakAfterTypedAnswerShowsPromptBelowAndEndsOnAKey) {
  TmuxSession pane(program());
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  pane.sendText("12");
  pane.sendKey("C-c");
  ASSERT_TRUE(pane.waitForText(kKeyPrompt));
  const int breakRow = rowStartingWith(pane, std::string("       ") + kFirstQuestion + "12*Break*");
  ASSERT_EQ(breakRow, 20);
  EXPECT_EQ(rowStartingWith(pane, kKeyPrompt), breakRow + 1);
  // The program waits for the key.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(pane.ended());
  pane.sendText("~");
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  EXPECT_FALSE(pane.showsText("~"));  // the key is not shown
  // The line break after the key: the cursor ends on the line below the prompt.
  const TmuxSession::Cursor cursor = pane.cursor();
  EXPECT_EQ(std::make_pair(cursor.row, cursor.column), std::make_pair(breakRow + 2, 1));
  EXPECT_TRUE(cursor.visible);
}

TEST(ExitInTerminal, BreakAsTheFirstKeyFollowsTheQuestionDirectly) {
  TmuxSession pane(program());
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  pane.sendKey("C-c");
  ASSERT_TRUE(pane.waitForText(kKeyPrompt));
  EXPECT_EQ(rowStartingWith(pane, std::string("       ") + kFirstQuestion + "*Break*"), 20);
  EXPECT_EQ(rowStartingWith(pane, kKeyPrompt), 21);
  // A key pressed at once falls in the pause before the wait and is dropped.
  pane.sendKey("Enter");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_FALSE(pane.ended());
  pane.sendKey("Enter");
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
}

// Keys from a pipe, the screen a terminal: an answer file that ends inside a
// room is reported on the screen and fails the run.
TEST(ExitInTerminal, PipedInputRunningOutReportsWithoutKeyPrompt) {
  TmuxSession pane("printf '180\\n600\\n70\\nKITCHEN\\n' | " + program());
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_TRUE(pane.showsText("Input past end of file in module TORVELAN at address 0005:0004"));
  EXPECT_TRUE(pane.showsText("roomheat: standard input:5: no answer to HEIGHT? (.5q)"));
  EXPECT_FALSE(pane.showsText(kKeyPrompt));
  EXPECT_EQ(pane.exitStatus(), 1);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  EXPECT_TRUE(pane.cursor().visible);
}

// Keys from a pipe, the screen a terminal, the break byte at the openings:
// what runs next starts on the row below the answer line, not inside the
// table where the last cell was drawn.
TEST(ExitInTerminal, AfterAPipedBreakTheCursorStartsTheNextRow) {
  TmuxSession pane("printf '180\\n600\\n70\\nK\\n8\\n12\\n10\\n22\\n\\n+\\n2\\n3\\003' | " +
                   program() + "; printf AFTER");
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("AFTER"));
  // Answers from a pipe make a report even at a terminal: the last screen
  // and the summary are written as pages of text (the summary is what the
  // pane still shows), and what runs next starts a row of its own.
  EXPECT_TRUE(pane.showsText("NO ROOM HAS BEEN FINISHED YET"));
  EXPECT_GT(rowStartingWith(pane, "AFTER"), 0);
  EXPECT_FALSE(pane.showsText("Hit any key")) << "no key prompt without typed keys";
}

// Ended from outside: the terminal is put back, the cursor shown.
struct OutsideSignal {
  const char* name;
  int number;
};

class ExitBySignal : public ::testing::TestWithParam<OutsideSignal> {};

TEST_P(ExitBySignal, LeavesTheTerminalAsFound) {
  TmuxSession pane(program());
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  ASSERT_FALSE(pane.sttyBefore().empty());
  ASSERT_NE(pane.sttyNow(), pane.sttyBefore());  // raw mode taken
  pane.signalProgram(GetParam().number);
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  EXPECT_TRUE(pane.cursor().visible);
  // Ended by the signal itself, after putting the terminal back.
  EXPECT_EQ(pane.exitStatus(), 128 + GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ExitBySignal,
    ::testing::Values(OutsideSignal{"TERM", SIGTERM}, OutsideSignal{"HUP", SIGHUP},
                      OutsideSignal{"INT", SIGINT}, OutsideSignal{"QUIT", SIGQUIT},
                      OutsideSignal{"SEGV", SIGSEGV}, OutsideSignal{"ABRT", SIGABRT},
                      OutsideSignal{"BUS", SIGBUS}),
    [](const auto& info) { return std::string(info.param.name); });

// In the pane the program runs under a shell without job control, in a
// process group that no shell could continue: the kernel discards the stop.
// The program keeps the terminal in raw mode, where Ctrl+C is still a key (a
// stop that does happen is tested on a terminal of the test's own).
TEST(ExitInTerminal, AStopTheKernelDiscardsKeepsTheTerminalRaw) {
  TmuxSession pane(program());
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  const std::string raw = pane.sttyNow();
  ASSERT_NE(raw, pane.sttyBefore());
  pane.signalProgram(SIGTSTP);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(pane.sttyNow(), raw);
  pane.signalProgram(SIGCONT);
  pane.sendText("7");
  pane.sendKey("C-c");
  ASSERT_TRUE(pane.waitForText(kKeyPrompt));
  EXPECT_EQ(rowStartingWith(pane, std::string("       ") + kFirstQuestion + "7*Break*"), 20);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // past the pause
  pane.sendKey("Enter");
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
}

}  // namespace
}  // namespace roomheat
