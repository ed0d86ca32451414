// --resume's keys: the saved ones first, the switch to the terminal once,
// exactly when they are used up, and the display held until then.

#include "answers/resume_keys.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace roomheat {
namespace {

using testing::RecordingDisplay;
using testing::ScriptedKeys;

TEST(ResumeKeys, SavedKeysFirstThenTheTerminalAfterOneSwitch) {
  ScriptedKeys saved("12");
  ScriptedKeys typed("3");
  int switches = 0;
  ResumeKeys keys(saved, typed, [&] { ++switches; });
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.nextKey()->code, '1');
  keys.discardTypeAhead();  // the saved answers are not type-ahead
  EXPECT_EQ(keys.nextKey()->code, '2');
  EXPECT_EQ(switches, 0);
  EXPECT_FALSE(keys.atTerminal());
  EXPECT_EQ(keys.nextKey()->code, '3');
  EXPECT_EQ(switches, 1);
  EXPECT_TRUE(keys.atTerminal());
  EXPECT_FALSE(keys.nextKey().has_value());
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(typed.discards, 0);
  keys.discardTypeAhead();
  EXPECT_EQ(typed.discards, 1);
}

TEST(HeldDisplay, ShowsNothingUntilReleased) {
  RecordingDisplay shown;
  HeldDisplay held(shown);
  ScreenGrid cells{};
  held.present(cells, CursorView{});
  held.bell();
  EXPECT_EQ(shown.presents, 0);
  EXPECT_EQ(shown.bells, 0);
  held.release();
  held.present(cells, CursorView{});
  held.bell();
  EXPECT_EQ(shown.presents, 1);
  EXPECT_EQ(shown.bells, 1);
}

}  // namespace
}  // namespace roomheat
