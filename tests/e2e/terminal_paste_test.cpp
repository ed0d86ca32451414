// A long paste into a question on a terminal: the program takes it in time
// that grows with its length, holds no more than a little of it at a time,
// and keeps the order of the keys, so a Ctrl+C behind the paste breaks after
// all of it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/pty_program.h"
#include "support/sanitized.h"

namespace roomheat {
namespace {

using std::chrono::milliseconds;
using testing::PtyProgram;

constexpr const char* kFirstQuestion =
    "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q";
constexpr const char* kKeyPrompt = "Hit any key to return to system";

using roomheat::testing::kSanitized;

TEST(TerminalPaste, ManyMegabytesAreTakenQuicklyAtAFlatMemory) {
  constexpr std::size_t kPasteSize = 8 << 20;
  PtyProgram::Options options;
  // Freed memory is reused at once rather than held back to catch its use.
  options.environment = {"ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0"};
  PtyProgram program(ROOMHEAT_BINARY, options);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.waitForText(kFirstQuestion));
  const long peakBefore = program.peakMemoryKiB();

  // The line takes its 255 characters; the rest only sounds the bell.
  std::string paste(kPasteSize, '7');
  paste += '\x03';
  const auto start = std::chrono::steady_clock::now();
  std::thread typist([&] { program.type(paste); });
  const bool broke = program.waitForText(kKeyPrompt, std::chrono::seconds(60));
  const auto took = std::chrono::steady_clock::now() - start;
  typist.join();
  ASSERT_TRUE(broke);
  const long peak = program.peakMemoryKiB();
  EXPECT_TRUE(program.showsText(std::string(kFirstQuestion) + "77777"))
      << "the paste went into the line";
  EXPECT_TRUE(program.showsText("7*Break*")) << "the Ctrl+C behind the paste came last";

  const double seconds = std::chrono::duration<double>(took).count();
  std::printf(
      "%zu bytes in %.2f s (%.2f us a key); peak memory %ld KiB, %ld KiB before the paste\n",
      kPasteSize, seconds, seconds * 1e6 / kPasteSize, peak, peakBefore);
  if (!kSanitized) {
    EXPECT_LT(seconds, 4.0) << "before, reading it all at once: 9 s";
    EXPECT_LT(peak, 8 * 1024) << "KiB";
  } else {
    // The sanitizer's shadow memory comes on top: only the growth.
    EXPECT_LT(peak - peakBefore, 8 * 1024) << "KiB";
  }

  std::this_thread::sleep_for(milliseconds(400));  // past the pause before the wait
  program.type("\r");
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace
}  // namespace roomheat
