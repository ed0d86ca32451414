#include "app/startup_failures.h"

#include <gtest/gtest.h>

#include <string_view>

namespace roomheat {
namespace {

TEST(StartupFailures, HaveOneLineMessages) {
  EXPECT_EQ(startupFailureText(kOutOfMemory), "Out of memory");
  for (StopCode code : {kStreamsUnusable, kOutOfMemory, kTerminalTooSmall}) {
    const std::string_view text = startupFailureText(code);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), std::string_view::npos);
    EXPECT_NE(text, "Unprintable error");
    EXPECT_TRUE(isStartupFailure(code));
  }
  // Only the start-up range is looked up as a start-up message.
  EXPECT_EQ(startupFailureText(kBreakKey), "Unprintable error");
  EXPECT_FALSE(isStartupFailure(kBreakKey));
}

}  // namespace
}  // namespace roomheat
