// Keys as terminals send them: Alt+. in xterm's 8-bit meta form (tmux), Esc
// arriving together with the key after it (tmux), and a key sequence split
// by a slow link, read as one key within ESCDELAY's wait and as Esc and text
// past it (a pseudo-terminal the test writes to).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pty_program.h"
#include "support/tmux_session.h"
#include "support/typed_answers.h"

namespace roomheat {
namespace {

using testing::PtyProgram;
using testing::TmuxSession;

constexpr const char* kFirstQuestion =
    "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q";

TEST(TerminalKeys, TheMetaFormOfAltPeriodOpensTheHelpWindow) {
  TmuxSession pane(TmuxSession::shellQuote(ROOMHEAT_BINARY) + " --no-keep");
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  pane.sendText("18");
  ASSERT_TRUE(pane.waitForText(std::string(kFirstQuestion) + "18"));
  pane.sendText("\u00ae");  // what xterm sends for Alt+. by default
  ASSERT_TRUE(pane.waitForText("Press any key to return"));
  pane.sendKey("Enter");  // closes the window, and is not taken as the answer's end
  ASSERT_TRUE(pane.waitFor([&] { return !pane.showsText("Press any key to return"); }));
  EXPECT_TRUE(pane.showsText(std::string(kFirstQuestion) + "18")) << "nothing typed was lost";
}

TEST(TerminalKeys, ASequenceSplitWithinEscDelayIsOneKey) {
  struct Case {
    const char* escdelay;  // nullptr: unset, the 100 ms default
    int gapMs;
    const char* answer;  // "12", then Left in two pieces, then "3"
  } cases[] = {
      {nullptr, 60, "13"},  // Left, and 3 over the 2
      {"400", 250, "13"},
      {"20", 150, "[D3"},  // Esc cleared the line; the rest is text
  };
  for (const Case& c : cases) {
    PtyProgram::Options options;
    options.arguments = {"--no-keep"};
    if (c.escdelay != nullptr) options.environment = {std::string("ESCDELAY=") + c.escdelay};
    PtyProgram program(ROOMHEAT_BINARY, options);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitForText(kFirstQuestion));
    program.type("12");
    ASSERT_TRUE(program.waitForText(std::string(kFirstQuestion) + "12"));
    program.type("\x1b[");
    std::this_thread::sleep_for(std::chrono::milliseconds(c.gapMs));
    program.type("D3");
    EXPECT_TRUE(program.waitForText(std::string(kFirstQuestion) + c.answer))
        << "ESCDELAY " << (c.escdelay ? c.escdelay : "unset") << ", gap " << c.gapMs << " ms";
  }
}

// The last word of the first row that shows `text`: the value the room
// table shows beside a label, or the end of the line typed at a question.
std::string lastWordOfRowWith(TmuxSession& pane, std::string_view text) {
  for (const std::string& row : pane.screen()) {
    if (row.find(text) == std::string::npos) continue;
    return row.substr(row.find_last_of(' ') + 1);
  }
  return "(no row shows " + std::string(text) + ")";
}

// Esc pressed just before another key reaches the program in one read, as
// the bytes a terminal sends for Alt with that key: both keys still act.
TEST(TerminalKeys, EscRightBeforeAKeyIsEscAndThatKey) {
  TmuxSession pane(TmuxSession::shellQuote(ROOMHEAT_BINARY) + " --no-keep");
  ASSERT_TRUE(pane.started());
  for (const testing::TypedAnswer& a : testing::kTypedHouse) testing::answer(pane, a.line, a.next);
  for (std::size_t i = 0; i < 2; ++i)
    testing::answer(pane, testing::kTypedKitchen[i].line, testing::kTypedKitchen[i].next);
  ASSERT_FALSE(HasFatalFailure());

  pane.sendText("12");
  ASSERT_TRUE(pane.waitForText("LENGTH? .6q12"));
  pane.sendKeys({"Escape", "Enter"});  // clears the line, then takes it empty
  ASSERT_TRUE(pane.waitForText("WIDTH? .7q"));
  // The table shows the empty answer: nothing beside the label.
  EXPECT_TRUE(pane.waitFor([&] { return lastWordOfRowWith(pane, " LENGTH") == "LENGTH"; },
                           TmuxSession::kDefaultTimeout, "LENGTH in the table without 12"));

  pane.sendText("12");
  ASSERT_TRUE(pane.waitForText("WIDTH? .7q12"));
  pane.sendKeys({"Escape", "9"});
  ASSERT_TRUE(pane.waitForText("WIDTH? .7q9"));
  EXPECT_EQ(lastWordOfRowWith(pane, "WIDTH? .7q"), ".7q9") << "the 12 was cleared";
  testing::answer(pane, "", "EXPOSED WALL LENGTH? .8q");
  EXPECT_TRUE(pane.waitFor([&] { return lastWordOfRowWith(pane, " WIDTH") == "9.0"; },
                           TmuxSession::kDefaultTimeout, "WIDTH 9.0 in the table"));
  EXPECT_TRUE(pane.breakAndLeave());
}

// The test is the terminal: it answers the program's request for the cursor
// style (or does not), and reads what the end sends back.
TEST(TerminalCursor, TheEndPutsBackTheStyleTheTerminalReported) {
  constexpr std::string_view kRequest = "\x1bP$q q\x1b\\\x1b[c";
  struct Case {
    const char* name;
    const char* term;
    const char* answer;  // nullptr: the terminal does not answer
    const char* endShape;
  } cases[] = {
      {"steady block reported", "xterm-256color", "\x1bP1$r2 q\x1b\\\x1b[?64;1c", "\x1b[2 q"},
      {"no style, attributes only", "xterm-256color", "\x1b[?1;2c", "\x1b[0 q"},
      {"no answer", "xterm-256color", nullptr, "\x1b[0 q"},
      {"Linux console", "linux", nullptr, "\x1b[?0c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyProgram::Options options;
    options.arguments = {"--no-keep"};
    options.environment = {std::string("TERM=") + c.term};
    PtyProgram program(ROOMHEAT_BINARY, options);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitForText(kFirstQuestion));
    const std::string start = program.output();
    const bool linuxConsole = std::string_view(c.term) == "linux";
    EXPECT_EQ(start.find(kRequest) != std::string::npos, !linuxConsole);
    if (c.answer != nullptr) program.type(c.answer);
    program.type("\x03");
    ASSERT_TRUE(program.waitForText("Hit any key to return to system"));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    program.type("\r");
    ASSERT_TRUE(program.waitForEnd());
    const std::string restore = std::string("\x1b[?25h") + c.endShape + "\x1b[4l\x1b[0m";
    // The last bytes may still be on their way to the test's reader.
    std::string all = program.output();
    for (int tries = 0; tries < 100 && !all.ends_with(restore); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      all = program.output();
    }
    EXPECT_TRUE(all.ends_with(restore))
        << all.substr(all.size() - std::min<std::size_t>(40, all.size()));
    EXPECT_FALSE(program.showsText("$r")) << "the answer is no typed text";
    if (linuxConsole) {
      for (const char* shape : {"\x1b[0 q", "\x1b[1 q", "\x1b[3 q"})
        EXPECT_EQ(all.find(shape), std::string::npos) << "no CSI n SP q at all";
    }
  }
}

}  // namespace
}  // namespace roomheat
