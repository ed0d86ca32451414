/*
 * Feeds scripted key presses to an AnswerInput and checks what a user would notice: the line
 * returned, the characters on the Screen, the bell count and the cursor. Most tests go through one
 * fixture whose helper presses the keys, adds Enter and then reads one line, so the whole script
 * is queued before the editor starts. Screen, keys and display are shared by every read within a
 * test, so cursor position and bell count carry over from one read to the next. The last tests use
 * their own key sources, because there the outcome depends on whether more keys are already
 * waiting.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/answer_input.h"
#include "support/fakes.h"

namespace roomheat {
namespace {

using testing::RecordingDisplay;
using testing::ScriptedKeys;

using Keys = std::vector<Key>;

// Each byte becomes one character key, so a control code inside the text acts as the editing key
// it stands for. The cast keeps bytes above 127 in the range 128 to 255 where char is signed.
Keys chars(std::string_view text) {
  Keys keys;
  for (char c : text) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  return keys;
}
// Scripts are built left to right, and the left operand must already be a Keys: two single keys
// have no operator of their own. A script that starts with a special key therefore needs braces,
// as in Keys{kBackspace}.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Keys operator+(Keys a, Key b) {
  a.push_back(b);
  return a;
}
Key named(KeyId id) { return Key::named(id); }
// The three flags are shift, ctrl and alt, in that order; function() below passes them by name.
Key ctrl(KeyId id) { return Key{id, 0, false, true, false}; }
Key code(std::uint8_t c) { return Key::character(c); }
Key alt(char c) { return Key{KeyId::Character, static_cast<std::uint8_t>(c), false, false, true}; }
Key function(std::uint8_t n, bool shift, bool ctrlKey, bool altKey) {
  return Key{KeyId::Function, n, shift, ctrlKey, altKey};
}

const Key kHome = named(KeyId::Home);
const Key kEnd = named(KeyId::End);
const Key kLeft = named(KeyId::Left);
const Key kRight = named(KeyId::Right);
const Key kIns = named(KeyId::Insert);
const Key kDel = named(KeyId::Delete);
// Backspace, Tab and Enter reach the editor as character codes, not as named keys, so chars()
// could produce them too.
const Key kBackspace = code(8);
const Key kTab = code(9);
const Key kEnter = code(13);

// For a text of blanks only, or an empty one, find_last_not_of gives npos; adding 1 wraps it to 0
// and erase(0) empties the string. For "ab  " it gives 1, and erase(2) leaves "ab".
std::string rtrim(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class LineEditorTest : public ::testing::Test {
 protected:
  // Keys typed one by one: every key is acted on before the next arrives.
  LineEditorTest() { keys.waitingReported = false; }

  // Enter is added here, so a script must not hold one itself: the line would end early and the
  // remaining keys would stay queued for the next read.
  std::string read(const Keys& typed) {
    for (const Key& key : typed) keys.press(key);
    keys.press(kEnter);
    return input.readAnswerLine({});
  }
  // Looks at the Screen's own cursor after Enter, counted from 1. display.lastCursor is a
  // different thing: the cursor last handed to the display.
  void expectCursor(int row, int column) {
    EXPECT_EQ(screen.state().cursorRow, row);
    EXPECT_EQ(screen.state().cursorColumn, column);
  }

  Screen screen;
  ScriptedKeys keys;
  RecordingDisplay display;
  // Built from the three members above, so it has to stay declared after them: members are
  // initialised in order of declaration.
  AnswerInput input{screen, keys, display};
};

// One row of the table: the keys before Enter and what must hold after it. The defaults suit the
// common case, a silent edit that ends in overwrite mode.
struct EditCase {
  const char* name;
  Keys keys;
  std::string text;
  int bells = 0;
  // Whether insert mode is still on when Enter is read; it is checked through the cursor's shape.
  bool insertAtEnter = false;
};

class EditingKeys : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditingKeys, TextGridAndInsertMode) {
  const EditCase& c = GetParam();
  EXPECT_EQ(read(c.keys), c.text);
  // A screen row is padded with blanks to 80 columns, so both sides are trimmed. Blanks the user
  // typed, as in "12 ", are checked exactly by the comparison of the returned line above.
  EXPECT_EQ(rtrim(screen.rowText(1)), rtrim(c.text)) << "the grid shows the text";
  EXPECT_EQ(display.bells, c.bells);
  EXPECT_EQ(display.lastCursor.shape,
            c.insertAtEnter ? CursorShape::HalfBlock : CursorShape::Underline);
  EXPECT_TRUE(display.lastCursor.visible);
}

// In the word-movement cases a typed "|" marks where the cursor landed. Ins must come after the
// movement, since movement keys switch insert mode off, and without it the mark would overwrite a
// character. From the end of "x 12.50", Ctrl+Left goes to the start of "50", which gives "x
// 12.|50". Tab fills up to the next multiple of eight: after "ab" it types six blanks, after eight
// characters a full eight, and in overwrite mode it replaces the text it passes.
INSTANTIATE_TEST_SUITE_P(
    Table, EditingKeys,
    ::testing::Values(
        EditCase{"BackspaceAtStartDeletesUnderCursor", chars("abc") + kHome + kBackspace, "bc"},
        EditCase{"BackspaceDeletesLeft", chars("abc") + kLeft + kBackspace, "ac"},
        EditCase{"BackspaceOnEmptyLine", Keys{kBackspace}, ""},
        EditCase{"DelUnderCursor", chars("abc") + kHome + kDel, "bc"},
        EditCase{"DelAtEndDoesNothing", chars("abc") + kDel, "abc"},
        EditCase{"RightAtEndTypesBlank", chars("12") + kRight, "12 "},
        EditCase{"CtrlBackslashIsRight", chars("12") + code(28), "12 "},
        EditCase{"RightMovesOverText", chars("abc") + kHome + kRight + chars("x"), "axc"},
        EditCase{"LeftAtStartStays", chars("ab") + kHome + kLeft + chars("x"), "xb"},
        EditCase{"CtrlRightBracketIsLeft", chars("ab") + code(29) + chars("x"), "ax"},
        EditCase{"Overwrite", chars("abc") + kLeft + kLeft + chars("x"), "axc"},
        EditCase{"Insert", chars("abc") + kLeft + kLeft + kIns + chars("x"), "axbc", 0, true},
        EditCase{"CtrlRIsIns", chars("abc") + kLeft + kLeft + code(18) + chars("x"), "axbc", 0,
                 true},
        EditCase{"InsTwiceIsOverwrite", chars("abc") + kHome + kIns + kIns + chars("x"), "xbc"},
        EditCase{"EnterInTheMiddleTakesAll", chars("abc") + kLeft + kLeft, "abc"},
        EditCase{"HomeAndCtrlK", chars("abc") + code(11) + chars("x"), "xbc"},
        EditCase{"EndAndCtrlN", chars("abc") + kHome + code(14) + chars("x"), "abcx"},
        EditCase{"CtrlLeftToPreviousWord",
                 chars("ab cd ef") + ctrl(KeyId::Left) + kIns + chars("|"), "ab cd |ef", 0, true},
        EditCase{"CtrlBTwice", chars("ab cd ef") + code(2) + code(2) + kIns + chars("|"),
                 "ab |cd ef", 0, true},
        EditCase{"CtrlLeftOverSeparators", chars("ab--") + code(2) + kIns + chars("|"), "|ab--", 0,
                 true},
        EditCase{"CtrlRightToNextWord",
                 chars("ab cd ef") + kHome + ctrl(KeyId::Right) + kIns + chars("|"), "ab |cd ef", 0,
                 true},
        // Digits are word characters: "12.5" is two words, not a separator.
        EditCase{"CtrlLeftTakesDigitsAsWordCharacters",
                 chars("x 12.50") + ctrl(KeyId::Left) + kIns + chars("|"), "x 12.|50", 0, true},
        EditCase{"CtrlLeftOverDigitsAndLetters",
                 chars("ab 3x4") + ctrl(KeyId::Left) + kIns + chars("|"), "ab |3x4", 0, true},
        EditCase{"CtrlRightTakesDigitsAsWordCharacters",
                 chars("12.50 7") + kHome + ctrl(KeyId::Right) + kIns + chars("|"), "12.|50 7", 0,
                 true},
        EditCase{"CtrlFStopsAtEnd",
                 chars("ab, cd") + kHome + code(6) + code(6) + code(6) + chars("|"), "ab, cd|"},
        EditCase{"CtrlEndDeletesToEnd", chars("abcdef") + kLeft + kLeft + kLeft + ctrl(KeyId::End),
                 "abc"},
        EditCase{"CtrlEDeletesToEnd", chars("abcdef") + kHome + code(5), ""},
        EditCase{"EscClears", chars("abc") + code(27) + chars("x"), "x"},
        EditCase{"CtrlUClears", chars("abc") + code(21), ""},
        EditCase{"TabToNextStop", chars("ab") + kTab + chars("x"), "ab      x"},
        EditCase{"TabAtStopTypesEight", chars("abcdefgh") + code(9), "abcdefgh        "},
        EditCase{"TabOverwrites", chars("abcdefghij") + kHome + kTab, "        ij"},
        EditCase{"ControlCodesEnter", Keys{code(1), code(4), code(26), code(254)},
                 "\x01\x04\x1a\xfe"},
        EditCase{"IgnoredKeys",
                 chars("a") + code(20) + code(253) + named(KeyId::Unknown) +
                     named(KeyId::PrintScreen) + function(1, false, false, false) +
                     function(12, false, false, false) + alt('.') + chars("b"),
                 "ab"},
        // Insert mode: switched off by the movement and deletion-to-end keys,
        // kept by the others.
        EditCase{"LeftSwitchesInsertOff", chars("abc") + kIns + kLeft + chars("x"), "abx"},
        EditCase{"RightSwitchesInsertOff", chars("abc") + kHome + kIns + kRight + chars("x"),
                 "axc"},
        EditCase{"HomeSwitchesInsertOff", chars("abc") + kIns + kHome + chars("x"), "xbc"},
        EditCase{"EndSwitchesInsertOff", chars("abc") + kHome + kIns + kEnd, "abc"},
        EditCase{"CtrlJSwitchesInsertOff", chars("abc") + kHome + kIns + code(10) + chars("x"),
                 "xbc"},
        EditCase{"CtrlEnterSwitchesInsertOff", chars("abc") + kHome + kIns + code(10), "abc"},
        EditCase{"WordKeySwitchesInsertOff", chars("ab cd") + kIns + code(2) + chars("x"), "ab xd"},
        EditCase{"EscSwitchesInsertOff", chars("abc") + kIns + code(27), ""},
        EditCase{"DelKeepsInsert", chars("abc") + kHome + kIns + kDel + chars("x"), "xbc", 0, true},
        EditCase{"BackspaceKeepsInsert", chars("abc") + kLeft + kIns + kBackspace + chars("x"),
                 "axc", 0, true},
        EditCase{"TabKeepsInsert", chars("ab") + kHome + kIns + kTab, "        ab", 0, true},
        EditCase{"FunctionKeyKeepsInsert",
                 chars("abc") + kHome + kIns + function(1, false, false, false) + chars("x"),
                 "xabc", 0, true},
        EditCase{"BellKeyKeepsInsert", chars("abc") + kHome + kIns + named(KeyId::Up) + chars("x"),
                 "xabc", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEditorTest, BellKeysOnlyRing) {
  // Modifiers matter here. Alt with a letter, a digit, "-" or "=" rings, while Alt with "." and
  // the plain function keys are silent in the table above.
  const Key bellKeys[] = {named(KeyId::Up),
                          named(KeyId::Down),
                          code(30),
                          code(31),
                          code(7),
                          code(12),
                          code(0),
                          ctrl(KeyId::Home),
                          ctrl(KeyId::PageUp),
                          ctrl(KeyId::PageDown),
                          named(KeyId::PageUp),
                          named(KeyId::PageDown),
                          named(KeyId::ShiftTab),
                          ctrl(KeyId::PrintScreen),
                          alt('a'),
                          alt('Z'),
                          alt('5'),
                          alt('-'),
                          alt('='),
                          function(1, true, false, false),
                          function(6, false, true, false),
                          function(12, false, false, true)};
  for (const Key& key : bellKeys) {
    // These locals hide the fixture's members of the same names. Each key gets a new display, so
    // its bell count must be exactly 1, and an empty first row.
    Screen screen;
    ScriptedKeys keys;
    RecordingDisplay display;
    AnswerInput input(screen, keys, display);
    keys.type("ab");
    keys.press(key);
    keys.typeLine("");
    EXPECT_EQ(input.readAnswerLine({}), "ab") << static_cast<int>(key.id) << "/" << int(key.code);
    EXPECT_EQ(display.bells, 1) << static_cast<int>(key.id) << "/" << int(key.code);
    EXPECT_EQ(rtrim(screen.rowText(1)), "ab");
  }
}

TEST_F(LineEditorTest, LengthLimitRingsAndRefuses) {
  const std::string full(255, 'a');
  // At 255 characters the line is full. "b", Tab and Right at the end would each lengthen it,
  // Right because it types a blank there, so each is refused with its own bell.
  EXPECT_EQ(read(chars(full) + chars("b") + kTab + kRight), full);
  EXPECT_EQ(display.bells, 3);

  // Backspace brings the line down to 254, so "c" fits and "d" does not. The bell count goes on
  // from the 3 of the first read.
  EXPECT_EQ(read(chars(full) + chars("b") + kBackspace + chars("cd")), full.substr(0, 254) + "c");
  EXPECT_EQ(display.bells, 5);  // "b" and "d"

  // Overwriting inside a full line lengthens nothing and is allowed.
  EXPECT_EQ(read(chars(full) + kHome + chars("z")), "z" + full.substr(1));
}

// From 250 characters the next tab stop is six blanks away, and 250 + 6 = 256 is one more than the
// limit. The Tab is refused as a whole, although five of its blanks would fit.
TEST_F(LineEditorTest, TabThatWouldPassTheLimitPutsInNoBlank) {
  const std::string text(250, 'a');
  EXPECT_EQ(read(chars(text) + kTab), text);
  EXPECT_EQ(display.bells, 1);
}

TEST_F(LineEditorTest, LineRunsOverRowsAndLeftCrossesBack) {
  const std::string text = std::string(80, 'a') + "b";
  // The 81 characters leave the cursor at row 2, column 2. The first Left goes to column 1 of that
  // row, the second back over the edge to column 80 of row 1.
  read(chars(text) + kLeft + kLeft);
  expectCursor(1, 80);
  EXPECT_EQ(screen.rowText(1), std::string(80, 'a'));
  EXPECT_EQ(rtrim(screen.rowText(2)), "b");
}

TEST_F(LineEditorTest, DeletionRedrawsFollowingRowsAndBlanksTheTail) {
  std::string text;
  for (int i = 0; i < 100; ++i) text.push_back(static_cast<char>('a' + i % 26));
  EXPECT_EQ(read(chars(text) + kHome + kDel), text.substr(1));
  EXPECT_EQ(screen.rowText(1), text.substr(1, 80));
  // After the deletion 99 characters remain: 80 on the first row and 19 on the second. The blank
  // in column 20 shows that the old last character was wiped.
  EXPECT_EQ(screen.rowText(2).substr(0, 20), text.substr(81) + " ");
  expectCursor(1, 1);
}

TEST_F(LineEditorTest, PromptEndingInColumnEightyStartsLineOnNextRow) {
  // Ten characters from column 71 fill the row exactly to column 80, so the answer has no room
  // left beside its prompt.
  screen.moveCursor(1, 71);
  screen.putText("0123456789");
  EXPECT_EQ(read(chars("ab")), "ab");
  EXPECT_EQ(screen.rowText(1).substr(70), "0123456789");
  EXPECT_EQ(rtrim(screen.rowText(2)), "ab");
  expectCursor(2, 3);
}

TEST_F(LineEditorTest, PromptEndingInColumnEightyOfBottomRowScrolls) {
  screen.setTextWindow(1, 2);
  screen.moveCursor(2, 71);
  screen.putText("0123456789");
  // The window has no row below the prompt, so it scrolls: the prompt moves up to row 1 and the
  // answer takes the bottom row.
  EXPECT_EQ(read(chars("ab")), "ab");
  EXPECT_EQ(rtrim(screen.rowText(1)).substr(70), "0123456789");
  EXPECT_EQ(rtrim(screen.rowText(2)), "ab");
}

TEST_F(LineEditorTest, LongAnswerScrollsTheTwoRowWindow) {
  // A mark just below the two-row window; it must still be there after the scrolling.
  screen.setCell(3, 1, 'T');
  screen.setTextWindow(1, 2);
  screen.printPlainText("HEIGHT? .5q", ItemEnd::Semicolon);
  std::string text;
  for (int i = 0; i < 150; ++i) text.push_back(static_cast<char>('a' + i % 26));
  EXPECT_EQ(read(chars(text)), text);
  // The prompt takes 11 columns, which leaves 69 on its row. The next 80 characters fill the
  // second row, and the 150th needs a third, so the window scrolls once: characters 70 to 149
  // stand on row 1 and the last one alone on row 2.
  EXPECT_EQ(screen.rowText(1), text.substr(69, 80));
  EXPECT_EQ(rtrim(screen.rowText(2)), text.substr(149));
  EXPECT_EQ(rtrim(screen.rowText(3)), "T");
  expectCursor(2, 2);
}

TEST_F(LineEditorTest, TextEndingInColumnEightyOfBottomRowKeepsItsPlace) {
  screen.setTextWindow(1, 2);
  screen.moveCursor(2, 1);
  const std::string text(80, 'a');
  // The 80th character moves the cursor onto a new row, scrolling the
  // window; Backspace must then find the text on the row above.
  EXPECT_EQ(read(chars(text) + kBackspace), text.substr(1));
  EXPECT_EQ(rtrim(screen.rowText(1)), std::string(79, 'a'));
  EXPECT_EQ(rtrim(screen.rowText(2)), "");
  expectCursor(1, 80);
}

TEST_F(LineEditorTest, EnterVisitsTheEndOfTheTextAndComesBack) {
  screen.setTextWindow(1, 2);
  screen.moveCursor(2, 1);
  // An insertion makes the text end in column 80 of the bottom row while the
  // cursor stays near its start; Enter's visit to the end scrolls the window.
  const std::string text = "x" + std::string(79, 'a');
  // Home returns to the first "a" and the inserted "x" pushes the text to 80 characters, with the
  // cursor in column 2. When the window scrolls, the cursor must move up along with the text,
  // hence row 1 below.
  EXPECT_EQ(read(chars(std::string(79, 'a')) + kHome + kIns + chars("x")), text);
  EXPECT_EQ(screen.rowText(1), text);
  EXPECT_EQ(rtrim(screen.rowText(2)), "");
  expectCursor(1, 2);
}

TEST_F(LineEditorTest, FullLineInTwoRowWindowStaysEditableAfterItsStartScrolledAway) {
  screen.setTextWindow(1, 2);
  screen.printPlainText("HEIGHT? .5q", ItemEnd::Semicolon);
  const std::string text(255, 'a');
  // Overwriting with "x" keeps 255 characters, Del and Backspace take one each, and "yz" fills the
  // line to 255 again. The limit is reached but never passed, so no bell rings.
  EXPECT_EQ(read(chars(text) + kHome + chars("x") + kDel + kEnd + kBackspace + chars("yz")),
            "x" + std::string(252, 'a') + "yz");
  // 11 + 255 positions: the last 26 characters are on the bottom row.
  EXPECT_EQ(rtrim(screen.rowText(2)), std::string(24, 'a') + "yz");
  EXPECT_EQ(display.bells, 0);
}

// An answer long enough to scroll its start out of the two-row window, then
// a change at its start: what is typed next is shown, at the window's top
// row, and the cursor stands after it.
TEST_F(LineEditorTest, AChangeAtAStartScrolledAwayIsBroughtIntoView) {
  // Prompt and answer take 11 + 212 = 223 positions, three rows, so the prompt's row has scrolled
  // away. It is not drawn again: the expected first row has 11 blanks in its place, and the answer
  // starts in column 12.
  struct Case {
    const char* name;
    Keys keys;
    std::string answer;
    std::string row1, row2;
    int cursorRow, cursorColumn;
  } cases[] = {
      {"Ctrl+U, then 9", chars(std::string(212, 'x')) + code(21) + chars("9"), "9",
       std::string(11, ' ') + "9", "", 1, 13},
      {"Esc, then 12", chars(std::string(212, 'x')) + code(27) + chars("12"), "12",
       std::string(11, ' ') + "12", "", 1, 14},
      {"Ctrl+U alone", chars(std::string(212, 'x')) + code(21), "", "", "", 1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen fresh;
    // The new state is assigned into the fixture's screen because input was built on that object;
    // a separate Screen would not be the one it draws on.
    screen = fresh;
    screen.setTextWindow(1, 2);
    screen.printPlainText("HEIGHT? .5q", ItemEnd::Semicolon);
    EXPECT_EQ(read(c.keys), c.answer);
    EXPECT_EQ(rtrim(screen.rowText(1)), c.row1);
    EXPECT_EQ(rtrim(screen.rowText(2)), c.row2);
    // Before Enter the cursor stood right after the text typed.
    EXPECT_EQ(display.lastCursor.row, c.cursorRow);
    EXPECT_EQ(display.lastCursor.column, c.cursorColumn);
  }
}

TEST_F(LineEditorTest, CursorShownOnlyWhileWaitingWithShapeOfMode) {
  // Four keys in all: "a", Ins, "b" and Enter. The fixture reports no waiting keys, so the editor
  // shows the cursor before each one.
  keys.type("a");
  keys.press(kIns);
  keys.typeLine("b");
  input.readAnswerLine({});
  EXPECT_EQ(display.presents, 4);  // before each of the four keys
  EXPECT_TRUE(display.lastCursor.visible);
  EXPECT_EQ(display.lastCursor.shape, CursorShape::HalfBlock);
  EXPECT_EQ(display.lastCursor.column, 3);
}

// Keys that record the first screen row each time the editor reads a key.
class WatchedKeys : public ScriptedKeys {
 public:
  explicit WatchedKeys(const Screen& screen) : screen_(screen) {}
  std::optional<Key> nextKey() override {
    // The row is recorded before the key is handed over, so it shows the effect of the keys read
    // earlier, not of this one. The set drops repeats and leaves only the distinct states.
    seen.insert(screen_.rowText(1));
    return ScriptedKeys::nextKey();
  }
  // A key counts as waiting only while at most `burst` keys are left (0: any).
  bool keyWaiting() override { return remaining() > 0 && (burst == 0 || remaining() <= burst); }

  std::set<std::string> seen;
  std::size_t burst = 0;

 private:
  // Refers to the live screen, so the Screen must be declared before this object and outlive it.
  const Screen& screen_;
};

TEST(TypedAheadGroup, PutInAtOnceInGroupsOfSixteen) {
  Screen screen;
  WatchedKeys keys(screen);
  RecordingDisplay display;
  AnswerInput input(screen, keys, display);
  // Twenty characters: a group of sixteen and a rest of four. The rest goes in only once Enter has
  // been read, so no recorded row shows "qrst".
  const std::string text = "abcdefghijklmnopqrst";
  keys.typeLine(text);
  EXPECT_EQ(input.readAnswerLine({}), text);
  // Between the keys the row showed only the empty line and the first group.
  EXPECT_EQ(keys.seen, (std::set<std::string>{std::string(80, ' '),
                                              text.substr(0, 16) + std::string(64, ' ')}));
  EXPECT_EQ(rtrim(screen.rowText(1)), text);
  EXPECT_EQ(display.presents, 0);  // never waited
}

TEST(TypedAheadGroup, GroupPassingTheLimitIsRefusedWholeWithOneBell) {
  Screen screen;
  WatchedKeys keys(screen);
  RecordingDisplay display;
  AnswerInput input(screen, keys, display);
  // After the last "a" eight keys are left, one too many to count as waiting, so that "a" stands
  // alone. After "b" seven are left, "cdefgh" and Enter, and the group starts to gather.
  keys.burst = 7;  // "bcdefgh" arrives as one burst, the a's one by one
  const std::string text(250, 'a');
  keys.type(text);
  keys.typeLine("bcdefgh");
  // 250 + 7 = 257 passes the limit of 255. None of the seven goes in, not even the five that would
  // fit.
  EXPECT_EQ(input.readAnswerLine({}), text);
  EXPECT_EQ(display.bells, 1);
}

TEST(TypedAheadGroup, GroupIsPutInBeforeAnotherKeyActs) {
  Screen screen;
  ScriptedKeys keys;
  RecordingDisplay display;
  AnswerInput input(screen, keys, display);
  keys.type("abc");
  keys.press(kHome);
  keys.typeLine("x");
  // "abc" has to be in the line before Home acts; then "x" overwrites the "a". If Home ran first,
  // it would find an empty line and "x" would end up after "abc".
  EXPECT_EQ(input.readAnswerLine({}), "xbc");
}

}  // namespace
}  // namespace roomheat
