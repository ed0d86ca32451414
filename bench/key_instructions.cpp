// Measure 3, instructions: the program run under callgrind on a pty, once
// with no key typed at the first house question and once with letters typed
// one at a time (Ctrl+U clearing the line every 50); the difference divided
// by the keys is what a typed key costs the program, whatever the machine
// is doing meanwhile.

#include <fstream>

#include "measures.h"
#include "pty_child.h"
#include "reference_session.h"
#include "support/scratch_folder.h"

namespace bench {

namespace {

constexpr auto kTimeout = std::chrono::milliseconds(20000);
constexpr std::size_t kClearEvery = 50;

// callgrind's "Collected" total for a run with `keys` letters; nullopt when
// valgrind did not run or the run did not end.
std::optional<std::uint64_t> collected(const std::string& binary, std::size_t keys) {
  const roomheat::testing::ScratchFolder folder("bench");
  const std::string path = folder.file("callgrind.log").string();
  std::optional<std::uint64_t> total;
  {
    PtyChild child({"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                    std::string("--log-file=") + path, binary, "--no-keep"});
    if (child.waitForText(kFirstQuestion, 0, kTimeout)) {
      child.settle(std::nullopt, kTimeout);
      for (std::size_t i = 0; i < keys; ++i) {
        const std::optional<IoCounters> before = child.io();
        const char c = static_cast<char>('a' + i % 26);
        child.send(std::string_view(&c, 1));
        child.settle(before ? std::optional(before->readCalls) : std::nullopt, kTimeout);
        if (i % kClearEvery == kClearEvery - 1) {
          const std::optional<IoCounters> cleared = child.io();
          child.send("\x15");
          child.settle(cleared ? std::optional(cleared->readCalls) : std::nullopt, kTimeout);
        }
      }
      child.stopWithBreak();
    }
  }
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t at = line.find("Collected : ");
    if (at != std::string::npos) total = std::stoull(line.substr(at + 12));
  }
  return total;
}

}  // namespace

std::optional<double> instructionsPerKey(const std::string& binary, std::size_t keys) {
  const auto none = collected(binary, 0);
  const auto typed = collected(binary, keys);
  if (!none || !typed || *typed <= *none || keys == 0) return std::nullopt;
  // The Ctrl+U keys are counted with the letters.
  const std::size_t pressed = keys + keys / kClearEvery;
  return double(*typed - *none) / double(pressed);
}

}  // namespace bench
