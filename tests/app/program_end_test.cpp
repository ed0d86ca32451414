#include "app/program_end.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup_failures.h"
#include "console/message_catalogue.h"
#include "support/case_names.h"
#include "support/fakes.h"

namespace roomheat {
namespace {

constexpr std::string_view kPrompt = "Hit any key to return to system";
const std::string kBlankRow(80, ' ');

std::string padded(std::string_view text) {
  std::string row(text);
  row.resize(80, ' ');
  return row;
}

// Plain pages written into a file the test reads back.
class PlainOutputFile {
 public:
  PlainOutputFile() : file_(std::tmpfile()), display(::fileno(file_)) {}
  ~PlainOutputFile() { std::fclose(file_); }
  std::string written() {
    display.flush();
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  std::FILE* file_;

 public:
  PlainPageDisplay display;
};

// A page as plain output writes it: the first row's text, 24 empty rows and
// the form feed line.
std::string page(std::string_view firstRow) {
  return std::string(firstRow) + "\n" + std::string(24, '\n') + "\f\n";
}

// Keys and the pause logged as one sequence of events: what was typed before
// the discard must not end the wait; a key after it does.
class PromptKeys : public KeySource {
 public:
  explicit PromptKeys(std::vector<std::string>& log) : log_(log) {}
  std::optional<Key> nextKey() override {
    log_.push_back("nextKey");
    if (throwOnRead) throw std::runtime_error("keyboard gone");
    if (!typed_.empty()) {
      Key key = typed_.front();
      typed_.pop_front();
      return key;
    }
    return Key::character('k');
  }
  bool keyWaiting() override { return !typed_.empty(); }
  void discardTypeAhead() override {
    log_.push_back("discard");
    typed_.clear();
  }
  void typeAhead(char c) { typed_.push_back(Key::character(static_cast<std::uint8_t>(c))); }
  bool throwOnRead = false;

 private:
  std::vector<std::string>& log_;
  std::deque<Key> typed_;
};

// The way the answers came, as the end sees it: typed or not, the pause
// and putting the terminal back logged.
class FakeAnswers : public AnswersEnd {
 public:
  FakeAnswers(std::vector<std::string>& log, PromptKeys& keys) : log_(log), keys_(keys) {}
  bool typed() const override { return typed_; }
  void pauseBeforePrompt() override {
    log_.push_back("pause");
    keys_.typeAhead('p');  // typed during the pause: discarded too
  }
  void giveTerminalBack() override { log_.push_back("restore"); }
  bool typed_ = false;

 private:
  std::vector<std::string>& log_;
  PromptKeys& keys_;
};

// The way the screens went: drawn, or plain pages followed by a summary
// page whose first cell is 'S'.
class FakeScreens : public ScreensEnd {
 public:
  PlainPageDisplay* pages() override { return pages_; }
  std::vector<ScreenGrid> closingPages() override {
    ScreenGrid summary;
    for (auto& row : summary) row.fill(' ');
    summary[0][0] = 'S';
    return std::vector<ScreenGrid>{summary};
  }
  PlainPageDisplay* pages_ = nullptr;
};

class ProgramEndTest : public ::testing::Test {
 protected:
  ProgramEnd makeEnd(bool inputIsTerminal, bool outputIsTerminal) {
    answers.typed_ = inputIsTerminal;
    screens.pages_ = outputIsTerminal ? nullptr : &plain.display;
    return ProgramEnd(screen, keys, display, answers, screens, {});
  }

  // The answer line of a room question in the two-row prompt window.
  void typeAnswerLine(int row, std::string_view text) {
    screen.setTextWindow(1, 2);
    screen.placeCursor(row, 1);
    screen.putText(text);
  }

  std::vector<std::string> log;
  Screen screen;
  PromptKeys keys{log};
  testing::RecordingDisplay display;
  PlainOutputFile plain;
  FakeAnswers answers{log, keys};
  FakeScreens screens;
};

struct PromptCase {
  bool inputIsTerminal;
  bool outputIsTerminal;
  StopCode code;
  bool promptShown;
};

class KeyPromptChoice : public ProgramEndTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(KeyPromptChoice, OnlyForAnErrorOrBreakWithTerminalInAndOut) {
  const PromptCase& c = GetParam();
  ProgramEnd end = makeEnd(c.inputIsTerminal, c.outputIsTerminal);
  screen.placeCursor(10, 1);
  EXPECT_EQ(end.exitSystem(c.code), 0);

  bool promptOnScreen = false;
  for (int row = 1; row <= 25; ++row) promptOnScreen |= screen.rowText(row) == padded(kPrompt);
  EXPECT_EQ(promptOnScreen, c.promptShown);
  const bool waitedForKey = std::find(log.begin(), log.end(), "nextKey") != log.end();
  EXPECT_EQ(waitedForKey, c.promptShown);
  // Every end puts the terminal back, last.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "restore");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, KeyPromptChoice,
    ::testing::Values(
        PromptCase{true, true, kBreakKey, true}, PromptCase{true, true, kInputPastEndOfFile, true},
        PromptCase{true, true, 1, true}, PromptCase{true, true, 255, true},
        PromptCase{true, true, kNormalEnd, false}, PromptCase{true, true, kOutOfMemory, false},
        PromptCase{true, true, kTerminalTooSmall, false}, PromptCase{false, true, kBreakKey, false},
        PromptCase{false, true, kInputPastEndOfFile, false},
        PromptCase{true, false, kBreakKey, false}, PromptCase{false, false, kOverflow, false}),
    [](const auto& info) {
      return roomheat::testing::caseName(
          info.index, std::string(info.param.inputIsTerminal ? "TerminalIn" : "PipedIn") +
                          (info.param.outputIsTerminal ? "TerminalOut" : "PlainOut") +
                          std::to_string(info.param.code));
    });

TEST_F(ProgramEndTest, KeyPromptDiscardsTheTypeAheadThenWaitsForOneKey) {
  ProgramEnd end = makeEnd(true, true);
  keys.typeAhead('a');
  keys.typeAhead('b');
  screen.placeCursor(10, 1);
  end.exitSystem(kBreakKey);
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "discard", "nextKey", "restore"}));
  // The prompt is shown before the wait; the key pressed is not shown.
  ASSERT_GE(display.presents, 2);
  EXPECT_EQ(screen.rowText(11), padded(kPrompt));
  EXPECT_EQ(screen.rowText(12), kBlankRow);
}

TEST_F(ProgramEndTest, AfterBreakThePromptIsOnTheLineBelowBreak) {
  ProgramEnd end = makeEnd(true, true);
  typeAnswerLine(1, "HEIGHT? .5q12*Break*");
  end.exitSystem(kBreakKey);
  EXPECT_EQ(screen.rowText(1), padded("HEIGHT? .5q12*Break*"));
  EXPECT_EQ(screen.rowText(2), padded(kPrompt));
  // The key ends the program with the cursor on the next line.
  EXPECT_EQ(display.lastCursor.row, 3);
  EXPECT_EQ(display.lastCursor.column, 1);
}

TEST_F(ProgramEndTest, PromptLeavesTheTwoRowWindowAndCoversOnlyItsOwnCells) {
  ProgramEnd end = makeEnd(true, true);
  screen.placeCursor(3, 1);
  const std::string tableRow =
      padded("       ROOM NAME            KITCHEN     L INFILTRATION  1234");
  screen.putText(tableRow);
  typeAnswerLine(2, "LENGTH? .6q*Break*");
  end.exitSystem(kBreakKey);
  EXPECT_EQ(screen.rowText(2), padded("LENGTH? .6q*Break*"));
  // Row 3 below the window: the prompt's own cells, the table beyond them.
  std::string expected = tableRow;
  expected.replace(0, kPrompt.size(), kPrompt);
  EXPECT_EQ(screen.rowText(3), expected);
}

TEST_F(ProgramEndTest, AfterAnErrorTheReportThenOneEmptyLineThenThePrompt) {
  ProgramEnd end = makeEnd(true, true);
  screen.placeCursor(5, 1);
  screen.putText("ROOM NAME? .4q");
  end.endBy(StopSignal(kInputPastEndOfFile, Operation::InputAnswer), 3);
  EXPECT_EQ(screen.rowText(5), padded("ROOM NAME? .4q"));
  EXPECT_EQ(screen.rowText(6),
            padded("Input past end of file in module TORVELAN at address 0005:0003"));
  EXPECT_EQ(screen.rowText(7), kBlankRow);
  EXPECT_EQ(screen.rowText(8), padded(kPrompt));
  EXPECT_EQ(display.lastCursor.row, 9);
}

TEST_F(ProgramEndTest, ReportOnTheBottomRowScrollsTheWholeScreen) {
  ProgramEnd end = makeEnd(false, true);
  for (int row = 1; row <= 25; ++row) {
    screen.setCell(row, 1, static_cast<std::uint8_t>('A' + row - 1));
  }
  screen.setTextWindow(1, 2);  // the window does not confine the report
  screen.placeCursor(25, 2);
  end.endBy(StopSignal(kOverflow, Operation::StoreAnswer), 7);
  EXPECT_EQ(screen.rowText(1), padded("C"));
  EXPECT_EQ(screen.rowText(23), padded("Y"));
  EXPECT_EQ(screen.rowText(24), padded("Overflow in module TORVELAN at address 0006:0007"));
  EXPECT_EQ(screen.rowText(25), kBlankRow);
  EXPECT_GE(display.presents, 1);
}

TEST_F(ProgramEndTest, PlainOutputWritesTheLastScreenTheSummaryThenTheReport) {
  ProgramEnd end = makeEnd(false, false);
  screen.placeCursor(1, 1);
  screen.putText("ROOM NAME? .4q");
  end.endBy(StopSignal(kInputPastEndOfFile, Operation::InputAnswer), 3);
  EXPECT_EQ(plain.written(),
            page("ROOM NAME? .4q") + page("S") +
                "Input past end of file in module TORVELAN at address 0005:0003\n");
  // Nothing drawn into the screen for a file.
  EXPECT_EQ(screen.rowText(2), kBlankRow);
  EXPECT_EQ(log, (std::vector<std::string>{"restore"}));
}

TEST_F(ProgramEndTest, PlainOutputAfterBreakWritesThePagesOnly) {
  ProgramEnd end = makeEnd(false, false);
  screen.putText("HEIGHT? .5q*Break*");
  end.endBy(StopSignal(kBreakKey, Operation::None), 4);
  EXPECT_EQ(plain.written(), page("HEIGHT? .5q*Break*") + page("S"));
}

TEST_F(ProgramEndTest, OutOfMemoryIsReportedWithoutLocationOrPrompt) {
  ProgramEnd end = makeEnd(true, true);
  screen.placeCursor(4, 1);
  end.endBy(StopSignal(kOutOfMemory, Operation::None), 4);
  EXPECT_EQ(screen.rowText(5), padded("Out of memory"));
  EXPECT_EQ(log, (std::vector<std::string>{"restore"}));
}

TEST_F(ProgramEndTest, AKeyboardFailureDuringThePromptStillRestoresTheTerminal) {
  ProgramEnd end = makeEnd(true, true);
  keys.throwOnRead = true;
  EXPECT_EQ(end.exitSystem(kBreakKey), 0);
  EXPECT_EQ(log.back(), "restore");
}

}  // namespace
}  // namespace roomheat
