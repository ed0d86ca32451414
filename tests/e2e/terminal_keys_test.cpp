// Keys as terminals send them: Alt+. in xterm's 8-bit meta form (tmux), and
// a key sequence split by a slow link, read as one key within ESCDELAY's
// wait and as Esc and text past it (a pseudo-terminal the test writes to).

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "pty_program.h"
#include "support/tmux_session.h"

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

}  // namespace
}  // namespace roomheat
