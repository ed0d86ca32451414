/*
 * Feeds bytes to PipedKeys through a file or a pipe and compares the keys that come out. The
 * table-driven cases read one file to its end and cover line ends, escape sequences and empty
 * input. The pipe cases control what has arrived at each step, so they can check what nextKey and
 * keyWaiting do while more input may still follow.
 */
#include "terminal/piped_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "io_test_support.h"

namespace roomheat {
namespace {

// Stops at the first nullopt, so the input must have an end.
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
  // The kBlockSize - 1 letters and one Up make kBlockSize keys; a sequence cut at the boundary
  // would come out as ESC, [ and A, two keys more.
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
  // Enter is due as soon as CR is read, before it is known whether LF follows.
  EXPECT_EQ(keys.nextKey(), ch(13));
  EXPECT_FALSE(keys.keyWaiting()) << "an open, empty pipe has no key waiting and does not block";
  // This LF belongs to the CR already delivered, so it must vanish and leave y as the next key.
  ASSERT_EQ(::write(fds[1], "\ny", 2), 2);
  ::close(fds[1]);
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.nextKey(), ch('y'));
  EXPECT_EQ(keys.nextKey(), std::nullopt);
  ::close(fds[0]);
}

TEST(PipedKeys, LoneEscIsTakenWithoutWaiting) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  PipedKeys keys(fds[0]);
  // The write end stays open, so the end of input cannot be what settles that this ESC stands
  // alone.
  ASSERT_EQ(::write(fds[1], "\x1b", 1), 1);
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.nextKey(), ch(27));
  // The limit lies below the 45 ms that TerminalKeys must at least wait for a lone ESC, so such a
  // wait here would fail the test.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
  ::close(fds[1]);
  ::close(fds[0]);
}

}  // namespace
}  // namespace roomheat
