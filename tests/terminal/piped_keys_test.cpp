/*
 * Checks that PipedKeys turns a byte stream into the same keys whether it comes from a file, a
 * pipe or text held in memory. The tests write bytes, take keys until nextKey returns nullopt, and
 * compare them with the expected list. Pipes serve where timing matters, because their writer can
 * stay open while the reader runs dry. The last part reads into the middle of a line and checks
 * how many lines are counted behind that point.
 */
#include "terminal/piped_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "io_test_support.h"

namespace roomheat {
namespace {

// Collects keys up to the first nullopt, so the input must have an end.
std::vector<Key> readAll(PipedKeys& keys) {
  std::vector<Key> out;
  while (auto key = keys.nextKey()) out.push_back(*key);
  return out;
}

constexpr Key ch(std::uint8_t c) { return Key::character(c); }

struct PipedCase {
  const char* name;
  std::string input;
  std::vector<Key> expected;
};

class PipedKeysInput : public ::testing::TestWithParam<PipedCase> {};

TEST_P(PipedKeysInput, DecodesTheFileUntilItsEnd) {
  int fd = testing::fileWith(GetParam().input);
  PipedKeys keys(fd);
  EXPECT_EQ(readAll(keys), GetParam().expected);
  EXPECT_EQ(keys.nextKey(), std::nullopt) << "the end stays the end";
  EXPECT_FALSE(keys.keyWaiting());
  ::close(fd);
}

// CR, LF and the pair CR LF each become one key of code 13: "12\r\n3\r\n" gives five keys, not
// seven. An ESC with nothing after it is kept as code 27.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, PipedKeysInput,
    ::testing::Values(PipedCase{"CarriageReturn", "12\r", {ch('1'), ch('2'), ch(13)}},
                      PipedCase{"LineFeed", "12\n", {ch('1'), ch('2'), ch(13)}},
                      PipedCase{"CrLf", "12\r\n3\r\n", {ch('1'), ch('2'), ch(13), ch('3'), ch(13)}},
                      PipedCase{"EmptyLines", "\n\n", {ch(13), ch(13)}},
                      PipedCase{"LoneEscAtTheEnd", "a\x1b", {ch('a'), ch(27)}},
                      PipedCase{"Sequence", "\x1b[A\x03", {Key::named(KeyId::Up), ch(3)}},
                      PipedCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PipedKeys, SequenceAcrossTheBlockBoundaryStaysWhole) {
  std::string input(PipedKeys::kBlockSize - 1, 'a');
  input += "\x1b[A";  // ESC is the last byte of the first block
  int fd = testing::fileWith(input);
  PipedKeys keys(fd);
  std::vector<Key> got = readAll(keys);
  // The kBlockSize - 1 letters plus one Up make kBlockSize keys. A sequence cut at the boundary
  // would give ESC, '[' and 'A' singly, two keys more.
  ASSERT_EQ(got.size(), PipedKeys::kBlockSize);
  EXPECT_EQ(got.back(), Key::named(KeyId::Up));
  ::close(fd);
}

TEST(PipedKeys, CrLfSplitBetweenWritesOfAPipeIsOneEnter) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  PipedKeys keys(fds[0]);
  ASSERT_EQ(::write(fds[1], "x\r", 2), 2);
  EXPECT_EQ(keys.nextKey(), ch('x'));
  EXPECT_EQ(keys.nextKey(), ch(13));
  EXPECT_FALSE(keys.keyWaiting()) << "an open, empty pipe has no key waiting and does not block";
  // This LF belongs to the CR already delivered as Enter, so it must be swallowed although it
  // comes in a later write; the next key is 'y'.
  ASSERT_EQ(::write(fds[1], "\ny", 2), 2);
  ::close(fds[1]);
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.nextKey(), ch('y'));
  EXPECT_EQ(keys.nextKey(), std::nullopt);
  ::close(fds[0]);
}

// The write end stays open during the check, so it is not the end of input that settles the ESC.
TEST(PipedKeys, LoneEscIsTakenWithoutWaiting) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  PipedKeys keys(fds[0]);
  ASSERT_EQ(::write(fds[1], "\x1b", 1), 1);
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.nextKey(), ch(27));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
  ::close(fds[1]);
  ::close(fds[0]);
}

}  // namespace
}  // namespace roomheat

namespace roomheat {
namespace {

// What a stop leaves unread, counted from the key after it: the rest of its
// own line counts when it holds anything, then every line after it, empty
// ones and a last one without its end included; a limit stops the count.
struct LinesLeftCase {
  const char* name;
  std::string rest;  // after "180\n60" has been read
  long limit;
  long lines;
  bool atLeast;
};

class LinesLeft : public ::testing::TestWithParam<LinesLeftCase> {};

TEST_P(LinesLeft, AreCountedToTheEnd) {
  PipedKeys keys = PipedKeys::ofText("180\n60" + GetParam().rest);
  // Takes '1', '8', '0', Enter, '6' and '0', which leaves the reader inside the line "60".
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(keys.nextKey().has_value());
  const PipedKeys::LinesLeft left = keys.countLinesLeft(GetParam().limit);
  EXPECT_EQ(left.lines, GetParam().lines);
  EXPECT_EQ(left.atLeast, GetParam().atLeast);
}

// In "\n\n\n" the first end closes "60" and the other two are empty lines, hence 2. The limit
// counts characters, not lines: with 4, only "\n1\n2" is looked at, which gives 2 lines and sets
// atLeast.
INSTANTIATE_TEST_SUITE_P(
    Rests, LinesLeft,
    ::testing::Values(LinesLeftCase{"Nothing", "", 100, 0, false},
                      LinesLeftCase{"ItsLineEnd", "\n", 100, 0, false},
                      LinesLeftCase{"ItsCrLf", "\r\n", 100, 0, false},
                      LinesLeftCase{"RestOfItsLine", "0\n", 100, 1, false},
                      LinesLeftCase{"TwoLines", "\n8\n12\n", 100, 2, false},
                      LinesLeftCase{"EmptyLines", "\n\n\n", 100, 2, false},
                      LinesLeftCase{"LastWithoutEnd", "\n8\n12", 100, 2, false},
                      LinesLeftCase{"CrEnds", "\r8\r12\r", 100, 2, false},
                      LinesLeftCase{"PastTheLimit", "\n1\n2\n3\n4\n", 4, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomheat
