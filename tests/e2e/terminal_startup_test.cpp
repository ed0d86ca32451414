// What the program makes of the terminal it starts on (a tmux pane of
// 80 x 25): a terminal type that cannot draw is refused with one line, and a
// locale whose character set is not UTF-8 gets ASCII stand-ins for the glyphs
// and has its typed bytes read in that character set.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "support/piped_run.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"

namespace roomheat {
namespace {

using testing::TmuxSession;

constexpr const char* kFirstQuestion =
    "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q";
constexpr const char* kKeyPrompt = "Hit any key to return to system";

std::string program() { return TmuxSession::shellQuote(ROOMHEAT_BINARY); }

bool allAscii(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    for (unsigned char c : row) {
      if (c >= 0x80) return false;
    }
  }
  return true;
}

TEST(TerminalStartup, ADumbTerminalIsRefusedWithOneLine) {
  TmuxSession pane("TERM=dumb " + program());
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_TRUE(pane.waitForText("Terminal cannot place the cursor (TERM=dumb)"));
  EXPECT_FALSE(pane.showsText("WHAT AVERAGE")) << "no title screen";
  EXPECT_EQ(pane.exitStatus(), 1);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
}

TEST(TerminalStartup, ADumbTerminalDoesNotMatterWhenNothingIsDrawn) {
  const testing::RunResult run =
      testing::runCommand({"/usr/bin/env", "TERM=dumb", ROOMHEAT_BINARY}, "180\n600\n70\n");
  EXPECT_NE(run.output.find("THE HOUSE AND ITS ROOMS"), std::string::npos) << run.output;
  EXPECT_EQ(run.exitStatus, 0);
}

// A Latin-1 locale made for the test (the system may have none built).
class Latin1Terminal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = std::make_unique<testing::ScratchFolder>("locale");
    localeDirectory = folder->path().string();
    const testing::RunResult made = testing::runCommand(
        {"/usr/bin/localedef", "-i", "en_US", "-f", "ISO-8859-1", localeDirectory + "/" + kLocale},
        "", std::chrono::seconds(60));
    ASSERT_EQ(made.exitStatus, 0) << made.errorOutput << " (the locales package holds the sources)";
  }
  static void TearDownTestSuite() { folder.reset(); }

  static std::string inLatin1(const std::string& command) {
    return "LOCPATH=" + TmuxSession::shellQuote(localeDirectory) + " LC_ALL=" + kLocale + " " +
           command;
  }

  static constexpr const char* kLocale = "en_US.ISO-8859-1";
  static inline std::unique_ptr<testing::ScratchFolder> folder;
  static inline std::string localeDirectory;
};

TEST_F(Latin1Terminal, TheHelpWindowIsDrawnWithAsciiStandIns) {
  TmuxSession pane(inLatin1(program()));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  pane.sendKey("F1");
  ASSERT_TRUE(pane.waitForText("Press any key to return"));
  const std::vector<std::string> rows = pane.screen();
  const std::string edge = "+" + std::string(74, '-') + "+";
  int top = 0, bottom = 0;
  for (int row = 1; row <= 25; ++row) {
    if (pane.cells(row, 3, 76) != edge) continue;
    (top == 0 ? top : bottom) = row;
  }
  ASSERT_GT(top, 0) << "no top edge";
  ASSERT_GT(bottom, top + 1) << "no bottom edge";
  for (int row = top + 1; row < bottom; ++row) {
    EXPECT_EQ(pane.cells(row, 3, 1), "|") << "row " << row;
    EXPECT_EQ(pane.cells(row, 78, 1), "|") << "row " << row;
  }
  EXPECT_TRUE(allAscii(rows)) << "nothing but ASCII goes to the terminal";

  pane.sendKey("Escape");
  ASSERT_TRUE(pane.waitFor([&] { return !pane.showsText("Press any key to return"); }));
  pane.sendKey("C-c");
  ASSERT_TRUE(pane.waitForText(kKeyPrompt));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // past the pause
  pane.sendKey("Enter");
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
}

// Typed bytes are Latin-1: the byte of é is a character (drawn as its
// stand-in), the two UTF-8 bytes of é are two characters the code page does
// not have, and so no key.
TEST_F(Latin1Terminal, TypedBytesAreReadInTheLocalesCharacterSet) {
  TmuxSession pane(inLatin1(program()));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  pane.sendText("\xe9");
  ASSERT_TRUE(pane.waitForText(std::string(kFirstQuestion) + "?"));
  pane.sendText(
      "\xc3\xa9"
      "5");
  ASSERT_TRUE(pane.waitForText(std::string(kFirstQuestion) + "?5"));
  pane.sendKey("C-c");
  ASSERT_TRUE(pane.waitForText(std::string(kFirstQuestion) + "?5*Break*"));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // past the pause
  pane.sendKey("Enter");
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 0);
}

}  // namespace
}  // namespace roomheat
