// Editing an answer with the bytes a terminal sends: the key decoder and the
// line editor together, through piped input.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "console/answer_input.h"
#include "io_test_support.h"
#include "support/fakes.h"
#include "terminal/piped_keys.h"

namespace roomheat {
namespace {

struct EditCase {
  const char* name;
  std::string bytes;  // ending with Enter
  std::string answer;
  int bells;
};

class DecodedEditing : public ::testing::TestWithParam<EditCase> {};

// The bytes go through the decoder into the editor, which echoes on a fresh screen. The returned
// answer, the bell count and the echo are checked separately, since each can go wrong alone.
TEST_P(DecodedEditing, GivesTheAnswerAndTheScreen) {
  const EditCase& c = GetParam();
  const int fd = testing::fileWith(c.bytes);
  PipedKeys keys(fd);
  roomheat::testing::RecordingDisplay display;
  Screen screen;
  AnswerInput input(screen, keys, display);
  const std::string line = input.readAnswerLine({});
  ::close(fd);
  EXPECT_EQ(line, c.answer);
  EXPECT_EQ(display.bells, c.bells);
  // The echo starts at row 1, column 1, so the row is the answer plus padding. On an all-blank row
  // the search gives npos, and npos + 1 is 0, so everything is erased.
  std::string shown = screen.rowText(1);
  shown.erase(shown.find_last_not_of(' ') + 1);
  std::string expected = c.answer;
  expected.erase(expected.find_last_not_of(' ') + 1);
  EXPECT_EQ(shown, expected);
}

// Typing overwrites until Insert is pressed: after abc and two Lefts the cursor is on b, so x
// gives axc, or axbc after Insert. A tab behind ab adds 6 blanks to reach 8. The literal is split
// after \x7f because d is a hex digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Keys, DecodedEditing,
    ::testing::Values(EditCase{"OverwriteAfterLeft", "abc\x1b[D\x1b[Dx\r", "axc", 0},
                      EditCase{"InsertKey", "abc\x1b[D\x1b[D\x1b[2~x\r", "axbc", 0},
                      EditCase{"HomeAndDelete", "abc\x1b[H\x1b[3~\r", "bc", 0},
                      EditCase{"EndAfterSs3Home", "abc\x1bOHz\x1bOFy\r", "zbcy", 0},
                      EditCase{"CtrlLeftWordStart", "one two\x1b[1;5DX\r", "one Xwo", 0},
                      EditCase{"CtrlEndDeletesRest", "abcdef\x1b[D\x1b[D\x1b[D\x1b[1;5F\r", "abc",
                               0},
                      EditCase{"BackspaceByte127",
                               "abc\x7f\x7f"
                               "d\r",
                               "ad", 0},
                      EditCase{"TabToEight", "ab\t|\r", "ab      |", 0},
                      EditCase{"UpRingsTheBell",
                               "1\x1b[A"
                               "2\r",
                               "12", 1},
                      EditCase{"AltLetterRingsTheBell",
                               "1\x1bx"
                               "2\r",
                               "12", 1},
                      EditCase{"Utf8GlyphIsItsCode", "caf\xc3\xa9\r", "caf\x82", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomheat
