// The field trail on its own: a field written again narrower blanks what its
// wider text left, wherever the new text starts, but not the cells another
// field has written since.

#include "survey/field_trail.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fakes.h"

namespace roomheat {
namespace {

struct FieldTrailTest : ::testing::Test {
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  FieldTrail trail;

  void write(TableField field, int column, const std::string& text) {
    console.moveCursor(4, static_cast<std::int16_t>(column));
    trail.write(console, field, [&] { console.printText(text, ItemEnd::Semicolon); });
  }
  std::string row() const { return console.screen().rowText(4).substr(0, 20); }
};

constexpr TableField kFirst{4, 0};
constexpr TableField kSecond{4, 1};

TEST_F(FieldTrailTest, ANarrowerTextBlanksTheRestOfTheWiderOne) {
  write(kFirst, 1, "1234567890");
  write(kFirst, 1, "abc");
  EXPECT_EQ(row(), "abc                 ");
}

TEST_F(FieldTrailTest, CellsAnotherFieldWroteSinceAreKept) {
  write(kFirst, 1, "1234567890");
  write(kSecond, 6, "XYZ");
  write(kFirst, 1, "ab");
  EXPECT_EQ(row(), "ab   XYZ            ");
}

TEST_F(FieldTrailTest, AFieldThatMovesBlanksWhereItStoodBefore) {
  write(kFirst, 8, "12345");
  write(kFirst, 3, "ab");
  EXPECT_EQ(row(), "  ab                ");
}

TEST_F(FieldTrailTest, TheCursorStaysAfterTheNewText) {
  write(kFirst, 1, "1234567890");
  write(kFirst, 1, "ab");
  EXPECT_EQ(console.screen().state().cursorRow, 4);
  EXPECT_EQ(console.screen().state().cursorColumn, 3);
}

}  // namespace
}  // namespace roomheat
