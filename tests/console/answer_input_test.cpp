/*
 * Drives an answer reader with scripted keys and checks what it stores, what the screen shows and
 * how the reading ends. Keys are queued before the call; the reader echoes them to the screen,
 * converts the line to the target's kind, and on a refusal writes a message and reads another
 * line. The tests therefore usually queue a bad line and then a good one, and look at the target,
 * the rows and the keys left over. Later tests cover the caller's own check, the break key, pop-up
 * keys, running out of keys and the line length limit. The last group calls the line reader
 * directly, with an observer attached, and leaves out conversion.
 */
#include "console/answer_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "console/scan_number.h"
#include "console/stop_signal.h"
#include "support/case_names.h"
#include "support/fakes.h"

namespace roomheat {
namespace {

using testing::RecordingDisplay;
using testing::ScriptedKeys;

// The first flag leaves out the "? " after the prompt, the second keeps the cursor on the answer's
// row after Enter. The refusal layouts below show both: "N? abc" against "N5.5%", and a message
// two rows down against one row down.
constexpr InputOptions kRoomAnswer{true, true};

// On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is erased
// and the result is empty. Leading blanks are kept, so columns still count from the row's start.
std::string trimmedRow(const Screen& screen, int row) {
  std::string text = screen.rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Searches row by row, so a text that runs over a row's end is not found.
bool screenShows(const Screen& screen, std::string_view text) {
  for (int r = 1; r <= kScreenRows; ++r) {
    if (screen.rowText(r).find(text) != std::string::npos) return true;
  }
  return false;
}

// Members are built in the order declared, so the screen, keys and display exist before the input
// that is given them. A test that needs a clean screen for each case makes its own set instead.
class AnswerInputTest : public ::testing::Test {
 protected:
  Screen screen;
  ScriptedKeys keys;
  RecordingDisplay display;
  AnswerInput input{screen, keys, display};
};

// What one kind made of a typed line: the value it stored, or a refusal with
// the message shown before "Redo from start" ("" for none).
struct Outcome {
  bool accepted;
  double value = 0;
  std::string_view message = "";
};
Outcome accepted(double value) { return {true, value}; }
// Refused with "Redo from start" alone, so the message in front of it is empty.
const Outcome kRefused{false};
const Outcome kOverflowed{false, 0, "Overflow"};
const Outcome kMismatched{false, 0, "Type mismatch"};

// One typed line with the result for each target kind. The same line may be good for one and
// refused for another: "2.5" is 2 as an integer, 2.5 as a single and the character '2' as a
// one-character text.
struct LineCase {
  std::string_view line;
  Outcome integer;
  Outcome single;
  std::optional<std::string_view> text;  // nullopt: refused
  std::optional<char> fixed;             // nullopt: refused
  std::optional<double> numericValue;    // nullopt: no defined result
};

// Runs one kind: the line, then a fallback line that is always accepted.
template <typename Target, typename Run>
Target ask(std::string_view line, std::string_view fallback, Target initial, Run run, bool& refused,
           std::string& message) {
  // Built afresh on each call, so neither a message nor an unread key from one kind can be taken
  // for the next kind's result.
  Screen screen;
  ScriptedKeys keys;
  RecordingDisplay display;
  AnswerInput input(screen, keys, display);
  keys.typeLine(line);
  keys.typeLine(fallback);
  // The initial value differs from the fallback, so a target that was not written at all does not
  // pass for one that took the fallback line.
  Target target = initial;
  run(input, target);
  // The fallback is read only after the first line is refused. An empty key queue therefore means
  // a refusal, and keys still waiting mean the first line was accepted.
  refused = keys.remaining() == 0;
  message = screenShows(screen, "Overflow")        ? "Overflow"
            : screenShows(screen, "Type mismatch") ? "Type mismatch"
                                                   : "";
  // Checks the refusal a second way: the message must be on the screen exactly when the fallback
  // was used.
  EXPECT_EQ(refused, screenShows(screen, "Redo from start"));
  return target;
}

// Integers of 16 bits and singles both widen to double without loss, so one exact comparison
// serves both kinds. After a refusal the stored value must be the fallback's.
void expectNumberOutcome(const Outcome& expected, bool refused, const std::string& message,
                         double stored, double fallback, const char* kind) {
  EXPECT_EQ(!refused, expected.accepted) << kind;
  EXPECT_EQ(message, expected.message) << kind;
  EXPECT_EQ(stored, expected.accepted ? expected.value : fallback) << kind;
}

class TypedLines : public ::testing::TestWithParam<LineCase> {};

// Runs the line through four target kinds, then compares the number reader's result for the same
// text.
TEST_P(TypedLines, ConvertForEveryKind) {
  const LineCase& c = GetParam();
  bool refused = false;
  std::string message;

  const std::int16_t integer = ask<std::int16_t>(
      c.line, "7", -1, [](AnswerInput& in, std::int16_t& t) { in.inputAnswer("", kRoomAnswer, t); },
      refused, message);
  expectNumberOutcome(c.integer, refused, message, integer, 7, "Integer16");

  const float single = ask<float>(
      c.line, "7", -1.0f, [](AnswerInput& in, float& t) { in.inputAnswer("", kRoomAnswer, t); },
      refused, message);
  expectNumberOutcome(c.single, refused, message, single, 7, "Single");

  // A text target can refuse a line, as with an unquoted comma, but it shows no message before
  // "Redo from start"; hence the empty message for all lines.
  const std::string text = ask<std::string>(
      c.line, "fallback", "old",
      [](AnswerInput& in, std::string& t) { in.inputAnswer("", kRoomAnswer, t); }, refused,
      message);
  EXPECT_EQ(!refused, c.text.has_value()) << "Text";
  EXPECT_EQ(text, c.text ? std::string(*c.text) : "fallback");
  EXPECT_EQ(message, "");

  // A text of length one keeps the first character of the answer, and an empty answer fills it
  // with a blank.
  const char fixed = ask<char>(
      c.line, "f", '?',
      [](AnswerInput& in, char& t) {
        in.inputAnswer("", kRoomAnswer, FixedTextRef{&t, 1});
      },
      refused, message);
  EXPECT_EQ(!refused, c.fixed.has_value()) << "FixedText(1)";
  EXPECT_EQ(fixed, c.fixed ? *c.fixed : 'f');

  // numericValueOf of the text as typed (the Text answer where there is one).
  const std::string answer = c.text ? std::string(*c.text) : std::string(c.line);
  const StoredNumber stored = scanNumberForStore(answer);
  // No defined result means numericValueOf gives 0 while the scan reports a refusal. The refusal
  // has to be checked too, because 0 alone looks the same as the good result for "abc".
  if (c.numericValue) {
    EXPECT_EQ(numericValueOf(answer), *c.numericValue);
    EXPECT_EQ(stored.refusal, Refusal::Accept);
  } else {
    EXPECT_EQ(numericValueOf(answer), 0.0);
    EXPECT_NE(stored.refusal, Refusal::Accept);
  }
}

// Integer halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. So 32767.5 becomes 32768
// and overflows, while -32768.5 becomes -32768 and fits. &HFFFF is a 16-bit pattern and gives -1;
// with a trailing & it gives 65535. For "40000x" the integer kind reports the overflow, while the
// single kind, where 40000 fits, refuses the leftover x. The two long E38 values are the largest
// single and the halfway point above it, which already overflows.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, TypedLines,
    ::testing::Values(
        LineCase{"12", accepted(12), accepted(12), "12", '1', 12},
        LineCase{" 12 ", accepted(12), accepted(12), "12", '1', 12},
        LineCase{"12ft", kRefused, kRefused, "12ft", '1', 12},
        LineCase{"1 2", accepted(12), accepted(12), "1 2", '1', 12},
        LineCase{"1.5E2", accepted(150), accepted(150), "1.5E2", '1', 150},
        LineCase{"2.5", accepted(2), accepted(2.5), "2.5", '2', 2.5},
        LineCase{"3.5", accepted(4), accepted(3.5), "3.5", '3', 3.5},
        LineCase{"-2.5", accepted(-2), accepted(-2.5), "-2.5", '-', -2.5},
        LineCase{".5", accepted(0), accepted(0.5), ".5", '.', 0.5},
        LineCase{"-3", accepted(-3), accepted(-3), "-3", '-', -3},
        LineCase{"*", kRefused, kRefused, "*", '*', 0},
        LineCase{"", accepted(0), accepted(0), "", ' ', 0},
        LineCase{"+", accepted(0), accepted(0), "+", '+', 0},
        LineCase{" +yes", kRefused, kRefused, "+yes", '+', 0},
        LineCase{"YES", kRefused, kRefused, "YES", 'Y', 0},
        LineCase{"E", accepted(0), accepted(0), "E", 'E', 0},
        LineCase{"abc", kRefused, kRefused, "abc", 'a', 0},
        LineCase{"40000", kOverflowed, accepted(40000), "40000", '4', 40000},
        LineCase{"32767.5", kOverflowed, accepted(32767.5), "32767.5", '3', 32767.5},
        LineCase{"-32768", accepted(-32768), accepted(-32768), "-32768", '-', -32768},
        LineCase{"-32768.5", accepted(-32768), accepted(-32768.5), "-32768.5", '-', -32768.5},
        LineCase{"12,5", kRefused, kRefused, std::nullopt, std::nullopt, 12},
        LineCase{"\"12,5\"", kRefused, kRefused, "12,5", '1', 12},
        LineCase{"\" a b \"", kRefused, kRefused, " a b ", ' ', 0},
        LineCase{"\"ab\" x", kRefused, kRefused, std::nullopt, std::nullopt, 0},
        LineCase{"\"open", kRefused, kRefused, "open", 'o', 0},
        LineCase{"a\"b", kRefused, kRefused, "a\"b", 'a', 0},
        LineCase{"&H10", accepted(16), accepted(16), "&H10", '&', 16},
        LineCase{"&HFFFF", accepted(-1), accepted(-1), "&HFFFF", '&', -1},
        LineCase{"&HFFFF&", kOverflowed, accepted(65535), "&HFFFF&", '&', 65535},
        LineCase{"&H", accepted(0), accepted(0), "&H", '&', 0},
        LineCase{"5%", accepted(5), accepted(5), "5%", '5', 5},
        LineCase{"5.5%", kMismatched, kMismatched, "5.5%", '5', std::nullopt},
        LineCase{"40000%", kMismatched, kMismatched, "40000%", '4', std::nullopt},
        LineCase{"5!", accepted(5), accepted(5), "5!", '5', 5},
        LineCase{"1E39", kOverflowed, kOverflowed, "1E39", '1', 1e39},
        LineCase{"3.4028234663852886E38", kOverflowed, accepted(3.4028234663852886E38),
                 "3.4028234663852886E38", '3', 3.4028234663852886E38},
        LineCase{"3.4028235677973366E38", kOverflowed, kOverflowed, "3.4028235677973366E38", '3',
                 3.4028235677973366E38},
        LineCase{"1E-50", accepted(0), accepted(0), "1E-50", '1', 1e-50},
        LineCase{"1E400", kOverflowed, kOverflowed, "1E400", '1', std::nullopt},
        LineCase{"40000x", kOverflowed, kRefused, "40000x", '4', 40000}),
    [](const auto& info) { return roomheat::testing::caseName(info.index, info.param.line); });

// The refusal cycle's rows.
struct LayoutCase {
  const char* name;
  InputOptions options;
  std::string_view line;
  std::vector<std::string> rows;  // rows 1.. after the refusal and a second line "5"
};

// Takes the parameter interface alone because the fixture is already a Test; TestWithParam would
// add a second Test base.
class RefusalLayout : public AnswerInputTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RefusalLayout, MessagesAndNewPrompt) {
  const LayoutCase& c = GetParam();
  keys.typeLine(c.line);
  keys.typeLine("5");
  std::int16_t target = 99;
  input.inputAnswer("N", c.options, target);
  EXPECT_EQ(target, 5);
  // Rows are numbered from 1 and the list from 0. Only the rows listed are compared, so a trailing
  // "" in a case is what checks that the row after the new prompt is empty.
  for (std::size_t r = 0; r < c.rows.size(); ++r) {
    EXPECT_EQ(trimmedRow(screen, static_cast<int>(r) + 1), c.rows[r]) << "row " << r + 1;
  }
}

// With both flags false, Enter moves to row 2 and the message begins on a fresh row, so row 2
// stays empty and "Redo from start" is on row 3. With the second flag true the message follows on
// row 2. The prompt is printed again after each refusal.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RefusalLayout,
    ::testing::Values(
        LayoutCase{
            "NewLineRedo", {false, false}, "abc", {"N? abc", "", "Redo from start", "N? 5", ""}},
        LayoutCase{"NewLineOverflow",
                   {false, false},
                   "40000",
                   {"N? 40000", "", "Overflow", "Redo from start", "N? 5", ""}},
        LayoutCase{"StayRedo", {false, true}, "abc", {"N? abc", "Redo from start", "N? 5", ""}},
        LayoutCase{"StayMismatch",
                   {true, true},
                   "5.5%",
                   {"N5.5%", "Type mismatch", "Redo from start", "N5", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnswerInputTest, RefusedRoomAnswerInTwoRowWindow) {
  screen.clearTextWindow();
  screen.resetTextWindow();
  screen.setCell(3, 1, 'T');  // the room table below the prompt window
  // The refusal needs more rows than the window has. "Redo from start" goes on row 2, and the new
  // line after it scrolls the window by one, so the message ends on row 1 and the answer on row 2.
  // Row 3 lies outside the window and must not move.
  screen.setTextWindow(1, 2);
  screen.printPlainText("HEIGHT? .5q", ItemEnd::Semicolon);
  keys.typeLine("abc");
  keys.typeLine("5");
  std::string answer = "old";
  // Plain "abc" is a good text answer, so only this check can cause the refusal.
  input.inputAnswer("", kRoomAnswer, answer, [](std::string_view t) {
    return t == "abc" ? Refusal::RedoFromStart : Refusal::Accept;
  });
  EXPECT_EQ(answer, "5");
  EXPECT_EQ(trimmedRow(screen, 1), "Redo from start");
  EXPECT_EQ(trimmedRow(screen, 2), "5");
  EXPECT_EQ(trimmedRow(screen, 3), "T");
  EXPECT_EQ(screen.state().cursorRow, 2);
  EXPECT_EQ(screen.state().cursorColumn, 2);
}

TEST_F(AnswerInputTest, PromptRunsOnWithoutFitRule) {
  // Columns 75 to 80 hold six characters, "ABCDEF", and the rest of the prompt goes on in row 2.
  // The prompt is split at the row's end, not moved whole to the next row. With default options
  // Enter then moves to the start of row 3.
  screen.moveCursor(1, 75);
  keys.typeLine("7");
  std::int16_t target = 0;
  input.inputAnswer("ABCDEFGH", {}, target);
  EXPECT_EQ(trimmedRow(screen, 1).substr(74), "ABCDEF");
  EXPECT_EQ(trimmedRow(screen, 2), "GH? 7");
  EXPECT_EQ(screen.state().cursorRow, 3);
  EXPECT_EQ(screen.state().cursorColumn, 1);
}

TEST_F(AnswerInputTest, NewLineAfterRefusalStartsEmptyInOverwriteMode) {
  // The first line is typed with insert mode switched on and is refused. On the second line "12",
  // Home, "3" must overwrite the 1 and give 32; if insert mode carried over, the result would be
  // 312.
  keys.type("abc");
  keys.press(Key::named(KeyId::Insert));
  keys.typeLine("x");
  keys.type("12");
  keys.press(Key::named(KeyId::Home));
  keys.typeLine("3");
  std::int16_t target = 0;
  input.inputAnswer("", kRoomAnswer, target);
  EXPECT_EQ(target, 32);
}

struct CheckCase {
  Refusal refusal;
  std::string_view message;
};

TEST_F(AnswerInputTest, CallerCheckRefusesLikeConversion) {
  const CheckCase cases[] = {{Refusal::Overflow, "Overflow"},
                             {Refusal::TypeMismatch, "Type mismatch"},
                             {Refusal::RedoFromStart, ""}};
  for (const CheckCase& c : cases) {
    // These hide the fixture's members of the same names, so each case starts with an empty screen
    // and its own keys. The display is still shared.
    Screen screen;
    ScriptedKeys keys;
    AnswerInput input(screen, keys, display);
    // 1E30 fits a single, so conversion accepts it and the refusal can only come from the check,
    // which turns down values above 100.
    keys.typeLine("1E30");
    keys.typeLine("2");
    float value = -1.0f;
    std::vector<float> seen;
    input.inputAnswer("", kRoomAnswer, value, [&](float v) {
      seen.push_back(v);
      EXPECT_EQ(value, -1.0f);  // untouched until a line is accepted
      return v > 100 ? c.refusal : Refusal::Accept;
    });
    EXPECT_EQ(value, 2.0f);
    // The check sees each converted line once, in order, the refused one included.
    EXPECT_EQ(seen, (std::vector<float>{1e30f, 2.0f}));
    // A named message takes row 2 and pushes "Redo from start" to row 3; without one, "Redo from
    // start" is itself on row 2.
    EXPECT_EQ(trimmedRow(screen, 2), c.message.empty() ? "Redo from start" : c.message);
    if (!c.message.empty()) {
      EXPECT_EQ(trimmedRow(screen, 3), "Redo from start");
    }
  }
}

TEST_F(AnswerInputTest, IntegerCheckRefusesAndKeepsTarget) {
  keys.typeLine("7");
  keys.typeLine("2");
  std::int16_t walls = 5;
  // With the second flag false, Enter leaves row 2 empty, so the messages are on rows 3 and 4.
  input.inputAnswer("", {true, false}, walls, [&](std::int16_t v) {
    EXPECT_EQ(walls, 5);  // untouched until a line is accepted
    return v > 3 ? Refusal::Overflow : Refusal::Accept;
  });
  EXPECT_EQ(walls, 2);
  EXPECT_EQ(trimmedRow(screen, 3), "Overflow");
  EXPECT_EQ(trimmedRow(screen, 4), "Redo from start");
}

TEST_F(AnswerInputTest, CheckIsNotAskedAboutUnconvertibleLines) {
  // The unquoted comma makes conversion refuse the line first, so the check is called once, for
  // "3" only.
  keys.typeLine("1,2");
  keys.typeLine("3");
  std::string answer;
  int calls = 0;
  input.inputAnswer("", kRoomAnswer, answer, [&](std::string_view) {
    ++calls;
    return Refusal::Accept;
  });
  EXPECT_EQ(answer, "3");
  EXPECT_EQ(calls, 1);
}

// The break key.
struct BreakCase {
  const char* name;
  Key key;
};

// Runs each test below with both forms of the break key, which must act alike.
class BreakKey : public AnswerInputTest, public ::testing::WithParamInterface<BreakCase> {
 protected:
  // Returns a copy of the signal so that the test can inspect it after the catch. If nothing is
  // thrown, the failure is recorded and a normal-end signal is returned, which lets the test run
  // on to its other checks.
  StopSignal askExpectingBreak(std::string& answer) {
    try {
      input.inputAnswer("", kRoomAnswer, answer);
    } catch (const StopSignal& stop) {
      return stop;
    }
    ADD_FAILURE() << "no StopSignal";
    return StopSignal(kNormalEnd, Operation::None);
  }
};

TEST_P(BreakKey, EndsTheLineAfterTheTypedText) {
  screen.printPlainText("HEIGHT? .5q", ItemEnd::Semicolon);
  keys.type("12");
  // Home puts the cursor in front of "12". "*Break*" must still come after the typed text and not
  // overwrite it.
  keys.press(Key::named(KeyId::Home));
  keys.press(GetParam().key);
  // Typed ahead after the break: these keys must be thrown away, which the discard count and the
  // empty queue below confirm.
  keys.typeLine("34");
  std::string answer = "old";
  const StopSignal stop = askExpectingBreak(answer);
  EXPECT_TRUE(stop.isBreak());
  EXPECT_EQ(stop.code(), kBreakKey);
  EXPECT_EQ(answer, "old");
  EXPECT_EQ(trimmedRow(screen, 1), "HEIGHT? .5q12*Break*");
  EXPECT_EQ(keys.discards, 1);
  EXPECT_EQ(keys.remaining(), 0u);
  // The display must have been given the final screen, "*Break*" included, with the cursor hidden,
  // before the signal reached the caller.
  EXPECT_EQ(display.lastCells, screen.cells());
  EXPECT_FALSE(display.lastCursor.visible);
}

TEST_P(BreakKey, AsFirstKeyFollowsTheQuestion) {
  screen.printPlainText("LENGTH? .6q", ItemEnd::Semicolon);
  keys.press(GetParam().key);
  std::string answer;
  EXPECT_TRUE(askExpectingBreak(answer).isBreak());
  EXPECT_EQ(trimmedRow(screen, 1), "LENGTH? .6q*Break*");
}

// "*Break*" is written like the echo, without the fit rule: after a line
// that reaches column 75 of the start-up window's last row it runs on over
// the row's end, the window (rows 1 to 24) scrolling once; row 25 stays.
TEST_P(BreakKey, RunsOnOverTheRowsEndAtTheWindowsBottom) {
  screen.placeCursor(23, 1);
  screen.printPlainText("ABOVE", ItemEnd::Semicolon);
  screen.placeCursor(25, 1);
  screen.printPlainText("ROW 25", ItemEnd::Semicolon);
  // The prompt has 67 characters. From column 8 it ends in column 74, the typed 7 takes column 75,
  // and "*Brea" fills columns 76 to 80. "k*" goes to the next row, which leaves the cursor in
  // column 3.
  const std::string prompt = "DESIGN TEMPERATURE DIFFERENCE BETWEEN INSIDE AND OUTSIDE HOUSE? .3q";
  screen.placeCursor(24, 8);
  keys.type("7");
  keys.press(GetParam().key);
  std::int16_t answer = 70;
  try {
    input.inputAnswer(prompt, kRoomAnswer, answer);
    ADD_FAILURE() << "no StopSignal";
  } catch (const StopSignal& stop) {
    EXPECT_TRUE(stop.isBreak());
  }
  EXPECT_EQ(answer, 70);
  // Written on row 23, so finding it on row 22 shows that the window scrolled exactly once.
  EXPECT_EQ(trimmedRow(screen, 22), "ABOVE");
  EXPECT_EQ(trimmedRow(screen, 23), "       " + prompt + "7*Brea");
  EXPECT_EQ(trimmedRow(screen, 24), "k*");
  EXPECT_EQ(trimmedRow(screen, 25), "ROW 25");
  EXPECT_EQ(screen.state().cursorRow, 24);
  EXPECT_EQ(screen.state().cursorColumn, 3);
}

// Ctrl-C arrives as the character with code 3, Ctrl-Break as a named key.
INSTANTIATE_TEST_SUITE_P(Keys, BreakKey,
                         ::testing::Values(BreakCase{"CtrlC", Key::character(3)},
                                           BreakCase{"CtrlBreak", Key::named(KeyId::Break)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnswerInputTest, EndOfInputIsErrorSixtyTwo) {
  // No Enter follows, so the keys run out in the middle of the line. That ends the reading with an
  // error signal, not an accepted 12, and the target keeps its 3 while the echo stays on the
  // screen.
  keys.type("12");
  std::int16_t target = 3;
  try {
    input.inputAnswer("", kRoomAnswer, target);
    FAIL() << "no StopSignal";
  } catch (const StopSignal& stop) {
    EXPECT_EQ(stop.code(), kInputPastEndOfFile);
    EXPECT_EQ(stop.operation(), Operation::InputAnswer);
  }
  EXPECT_EQ(target, 3);
  EXPECT_EQ(trimmedRow(screen, 1), "12");
}

// Pop-up keys go to their handler and never reach the line.
class FakePopups : public PopupKeyHandler {
 public:
  // Inside this class Outcome means the handler's own nested type, not the struct of that name
  // near the top, because the base class is searched before the namespace.
  explicit FakePopups(Outcome outcome) : outcome_(outcome) {}
  bool opensPopup(const Key& key) const override { return key.alt && key.code == '.'; }
  Outcome showPopup(const Key&, Screen& screen, KeySource&, Display&) override {
    ++shown;
    screen.placeCursor(20, 40);  // a window moves the cursor about
    return outcome_;
  }
  int shown = 0;

 private:
  Outcome outcome_;
};

TEST_F(AnswerInputTest, PopupKeyDoesNotEnterTheLine) {
  FakePopups popups(PopupKeyHandler::Outcome::Closed);
  input.setPopupKeyHandler(&popups);
  keys.type("ab");
  // The last flag is Alt, which is what opensPopup looks for together with the period.
  keys.press(Key{KeyId::Character, '.', false, false, true});
  keys.typeLine("c");
  std::string answer;
  input.inputAnswer("", kRoomAnswer, answer);
  EXPECT_EQ(popups.shown, 1);
  EXPECT_EQ(answer, "abc");
  // The pop-up left the cursor at row 20, column 40, so "abc" on row 1 shows that the input went
  // back to its own place before echoing the c.
  EXPECT_EQ(trimmedRow(screen, 1), "abc");
  EXPECT_EQ(display.bells, 0);
}

// A break reported by the pop-up acts like a break key pressed in the line: "*Break*" follows the
// text so far, and the waiting "c" is discarded.
TEST_F(AnswerInputTest, BreakInsidePopupBreaksTheLine) {
  FakePopups popups(PopupKeyHandler::Outcome::Break);
  input.setPopupKeyHandler(&popups);
  keys.type("ab");
  keys.press(Key{KeyId::Character, '.', false, false, true});
  keys.typeLine("c");
  std::string answer;
  EXPECT_THROW(input.inputAnswer("", kRoomAnswer, answer), StopSignal);
  EXPECT_EQ(trimmedRow(screen, 1), "ab*Break*");
  EXPECT_EQ(keys.discards, 1);
}

// With no handler set the key enters nothing and does not ring the bell.
TEST_F(AnswerInputTest, WithoutHandlerAltPeriodIsIgnored) {
  keys.type("ab");
  keys.press(Key{KeyId::Character, '.', false, false, true});
  keys.typeLine("c");
  std::string answer;
  input.inputAnswer("", kRoomAnswer, answer);
  EXPECT_EQ(answer, "abc");
  EXPECT_EQ(display.bells, 0);
}

}  // namespace
}  // namespace roomheat

namespace roomheat {
namespace {

// An observer that ends the line where the input tells it the line is too
// long, or notes a break.
struct LengthWatcher : AnswerLineObserver {
  // A type of its own, so that EXPECT_THROW matches only the exception thrown from lineTooLong and
  // not a StopSignal.
  struct TooLong {};
  void lineAccepted(std::string_view) override {}
  void lineRefused(std::string_view, AnswerKind, Refusal) override {}
  void lineTooLong(std::string_view lineSoFar) override {
    seen = std::string(lineSoFar);
    // The exception passes out through readAnswerLine, so the reading ends here without giving a
    // line.
    throw TooLong{};
  }
  void breakRead(std::string_view lineSoFar) override { breakAfter = std::string(lineSoFar); }
  // Optional, so that "not told" differs from "told with an empty line", which is what the NUL
  // case expects.
  std::optional<std::string> seen;
  std::optional<std::string> breakAfter;
};

// Keys from a file: a line the editor cannot take whole is never cut short
// without a word, and an endless line of keys that enter nothing ends.
TEST_F(AnswerInputTest, UnderTheLineLengthRuleALongLineIsToldNotCut) {
  // The limit counts keys as well as characters. 300 NULs put nothing in the line yet are
  // reported, with an empty line, and 200 sevens followed by 100 editing keys are reported with
  // the 200 sevens. A tab typed after 250 characters is left out whole, so the line told is still
  // 250 long.
  struct Case {
    const char* name;
    std::string typed;  // the keys before Enter
    std::string toldWith;
  } cases[] = {
      {"OneCharacterTooMany", std::string(256, '7'), std::string(255, '7')},
      {"ATabPastTheEnd", std::string(250, '7') + "\t", std::string(250, '7')},
      {"NulBytesThatEnterNothing", std::string(300, '\0'), ""},
      {"EditingKeysPastTheLimit", std::string(200, '7') + std::string(100, '\x1d'),
       std::string(200, '7')},
  };
  for (const Case& c : cases) {
    // Everything but the display is new for each case, since the exception leaves the previous
    // reading unfinished.
    LengthWatcher watcher;
    ScriptedKeys fileKeys;
    fileKeys.typeLine(c.typed);
    Screen fresh;
    AnswerInput fromFile(fresh, fileKeys, display);
    fromFile.addLineObserver(watcher);
    fromFile.setLineLengthRule(true);
    EXPECT_THROW(fromFile.readAnswerLine(kRoomAnswer), LengthWatcher::TooLong) << c.name;
    EXPECT_EQ(watcher.seen, c.toldWith) << c.name;
  }
}

TEST_F(AnswerInputTest, ALineOfTheEditorsLengthIsTakenWholeUnderTheRule) {
  LengthWatcher watcher;
  input.addLineObserver(watcher);
  input.setLineLengthRule(true);
  // The boundary itself: 255 characters are accepted under the rule, while 256 are reported in the
  // test above.
  keys.typeLine(std::string(255, '7'));
  EXPECT_EQ(input.readAnswerLine(kRoomAnswer), std::string(255, '7'));
  EXPECT_FALSE(watcher.seen.has_value());
}

// Typed, the keys that do not fit are refused with the bell, a group typed
// ahead refused whole.
TEST_F(AnswerInputTest, WithoutTheRuleTheEditorRingsAndKeepsWhatFits) {
  LengthWatcher watcher;
  input.addLineObserver(watcher);
  keys.typeLine(std::string(256, '7'));
  const std::string line = input.readAnswerLine(kRoomAnswer);
  // Only an upper bound, because a group refused whole may leave the line shorter than 255. The
  // next check makes sure that whatever was kept is all sevens.
  EXPECT_LE(line.size(), 255u);
  EXPECT_EQ(line, std::string(line.size(), '7'));
  EXPECT_FALSE(watcher.seen.has_value());
  EXPECT_GE(display.bells, 1);
}

TEST_F(AnswerInputTest, TheObserverHearsOfTheBreakWithTheLineSoFar) {
  LengthWatcher watcher;
  input.addLineObserver(watcher);
  keys.type("12\x03");
  // The observer is told of the break as well as the signal being thrown, and the line it gets
  // holds only "12", without the break character.
  EXPECT_THROW(input.readAnswerLine(kRoomAnswer), StopSignal);
  EXPECT_EQ(watcher.breakAfter, "12");
}

}  // namespace
}  // namespace roomheat
