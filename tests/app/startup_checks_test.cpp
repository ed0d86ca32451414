/*
 * Exercises the start-up checks: whether the terminal is large enough and able to draw, what size
 * is assumed when none is reported, how a failure is worded and written, and whether the standard
 * streams are open. The two terminal checks run over tables of cases and give a stop code, or
 * nothing when the terminal is accepted. The failure line and the stream check use pipes, so the
 * tests need no terminal.
 */
#include "app/startup_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "console/message_catalogue.h"
#include "support/case_names.h"

namespace roomheat {
namespace {

// TerminalSize takes rows first, then columns: {25, 79} is 25 rows of 79 columns. An empty
// `reported` stands for a terminal that tells no size.
struct SizeCase {
  std::optional<TerminalSize> reported;
  bool tooSmall;
};

class TerminalSizeCheck : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TerminalSizeCheck, RefusesLessThanEightyByTwentyFour) {
  // One short dimension is enough to refuse: 23 x 80 fails on its rows and 25 x 79 on its columns,
  // while exactly 24 x 80 passes.
  const std::optional<StopCode> failure = checkTerminalSize(GetParam().reported);
  EXPECT_EQ(failure.has_value(), GetParam().tooSmall);
  if (failure) {
    EXPECT_EQ(*failure, kTerminalTooSmall);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TerminalSizeCheck,
    ::testing::Values(SizeCase{TerminalSize{25, 80}, false}, SizeCase{TerminalSize{60, 200}, false},
                      SizeCase{TerminalSize{24, 80}, false}, SizeCase{TerminalSize{23, 80}, true},
                      SizeCase{TerminalSize{25, 79}, true}, SizeCase{TerminalSize{24, 79}, true},
                      SizeCase{TerminalSize{1, 1}, true},
                      // A terminal that reports no size is taken as 25 x 80.
                      SizeCase{std::nullopt, false}),
    [](const auto& info) {
      // The case name puts columns first, so {25, 80} becomes "80x25".
      return roomheat::testing::caseName(
          info.index, info.param.reported ? std::to_string(info.param.reported->columns) + "x" +
                                                std::to_string(info.param.reported->rows)
                                          : std::string("NoSize"));
    });

struct TerminalCase {
  const char* type;  // TERM, nullptr when unset
  std::optional<TerminalSize> reported;
  std::optional<StopCode> failure;
};

class TerminalCheck : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalCheck, RefusesADumbTerminalThenASmallOne) {
  EXPECT_EQ(checkTerminal(GetParam().reported, GetParam().type), GetParam().failure);
}

// The type is compared whole, so "dumber" passes, as do an empty and an unset TERM. A type that
// can draw still has to pass the size check.
INSTANTIATE_TEST_SUITE_P(
    Types, TerminalCheck,
    ::testing::Values(TerminalCase{"dumb", TerminalSize{25, 80}, kTerminalCannotDraw},
                      TerminalCase{"dumb", TerminalSize{24, 80}, kTerminalCannotDraw},
                      TerminalCase{"xterm-256color", TerminalSize{25, 80}, std::nullopt},
                      TerminalCase{"xterm-256color", TerminalSize{24, 80}, std::nullopt},
                      TerminalCase{"xterm-256color", TerminalSize{23, 80}, kTerminalTooSmall},
                      TerminalCase{"dumber", std::nullopt, std::nullopt},
                      TerminalCase{"", TerminalSize{25, 80}, std::nullopt},
                      TerminalCase{nullptr, TerminalSize{25, 80}, std::nullopt}));

TEST(TerminalSizeCheck, TheMessageNamesTheSizeFoundAndTheSizeNeeded) {
  // The message gives columns before rows, the reverse of the initializer: {20, 70} reads "70 x
  // 20".
  EXPECT_EQ(terminalTooSmallMessage(TerminalSize{20, 70}),
            "roomheat: the terminal is 70 x 20; it needs at least 80 x 24");
  EXPECT_EQ(terminalTooSmallMessage(TerminalSize{24, 79}),
            "roomheat: the terminal is 79 x 24; it needs at least 80 x 24");
}

TEST(DisplaySize, IsTheReportedSizeOrTwentyFiveByEighty) {
  EXPECT_EQ(displaySize(TerminalSize{30, 100}).columns, 100);
  EXPECT_EQ(displaySize(std::nullopt).rows, 25);
  EXPECT_EQ(displaySize(std::nullopt).columns, 80);
}

// Reads until end of file or an error. On a pipe the end comes only when the writing end is
// closed, so a caller must close it first or this blocks.
std::string readAll(int fd) {
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

TEST(StartupFailure, IsOneLineBetweenLineBreaks) {
  for (bool terminal : {true, false}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The line is written before anyone reads; at 17 bytes or fewer it fits in the pipe's buffer.
    // For a terminal each line feed gets a carriage return, so the text starts at the left edge
    // even without output processing.
    writeStartupFailure(fds[1], terminal, kOutOfMemory);
    ::close(fds[1]);
    EXPECT_EQ(readAll(fds[0]), terminal ? "\r\nOut of memory\r\n" : "\nOut of memory\n");
    ::close(fds[0]);
  }
}

TEST(StandardStreams, AClosedDescriptorIsUnusable) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Pipe ends count as usable: the check asks for open descriptors, not for terminals.
  EXPECT_TRUE(standardStreamsUsable(fds[0], fds[1]));
  ::close(fds[1]);
  // One closed descriptor of the two is enough to fail. Nothing is opened after the close, so its
  // number still refers to no file.
  EXPECT_FALSE(standardStreamsUsable(fds[0], fds[1]));
  ::close(fds[0]);
}

}  // namespace
}  // namespace roomheat
