// Every answer file in examples/ piped into the program gives, byte for byte,
// the report kept beside it (x.txt -> x.report.txt), so the examples the
// README points to always show what the program really prints.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/piped_run.h"
#include "support/read_file.h"

namespace {

namespace fs = std::filesystem;

// Runs the program once per answer file and compares its output with the stored report as whole
// strings; lines matter only once that comparison has failed. answerFiles picks the inputs for
// both tests, and describeDifference, with splitLines and visible beneath it, builds the failure
// message. The tests share nothing that changes, so they can run in either order.
const fs::path kExamples = fs::path(ROOMHEAT_SOURCE_DIR) / "examples";

using roomheat::testing::readFile;

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the line end, so "a" and "a\n" both give one line; describeDifference has a
  // closing message for texts that differ only there.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Control characters (the form feed between pages) made visible.
std::string visible(const std::string& line) {
  std::string out;
  // Unsigned, so bytes from 0x80 up are not negative and pass through unchanged; a form feed,
  // 0x0c, becomes "^L" (0x0c + 0x40 = 0x4c).
  for (const unsigned char c : line) {
    if (c < 0x20) {
      out += '^';
      out += static_cast<char>(c + 0x40);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The lines that differ, between the longest agreeing start and end, with a
// few lines of context, in the shape of a unified diff: "-" the kept report,
// "+" the program's output.
std::string describeDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = splitLines(expected);
  const std::vector<std::string> got = splitLines(actual);
  std::size_t first = 0;
  while (first < want.size() && first < got.size() && want[first] == got[first]) ++first;
  std::size_t agreeingEnd = 0;
  // The bounds keep the common end from overlapping the common start. With want a,b and got a,b,b,
  // first is 2 and want has nothing left, so the count stays 0 and the extra b is shown.
  while (agreeingEnd < want.size() - first && agreeingEnd < got.size() - first &&
         want[want.size() - 1 - agreeingEnd] == got[got.size() - 1 - agreeingEnd])
    ++agreeingEnd;
  constexpr std::size_t kContext = 3;
  constexpr std::size_t kShown = 12;
  std::ostringstream out;
  out << "first difference at line " << first + 1 << " (kept report " << want.size() << " lines, "
      << expected.size() << " bytes; output " << got.size() << " lines, " << actual.size()
      << " bytes)\n";
  // Tested before subtracting because the type is unsigned: first = 5 starts at 2, first = 2
  // starts at 0.
  for (std::size_t i = first > kContext ? first - kContext : 0; i < first; ++i)
    out << "  " << visible(want[i]) << "\n";
  const auto showChanged = [&out, first, agreeingEnd](const std::vector<std::string>& lines,
                                                      const char* mark) {
    const std::size_t end = lines.size() - agreeingEnd;
    for (std::size_t i = first; i < std::min(end, first + kShown); ++i)
      out << mark << visible(lines[i]) << "\n";
    if (end > first + kShown) out << mark << "... " << end - first - kShown << " more\n";
  };
  showChanged(want, "- ");
  showChanged(got, "+ ");
  if (first == want.size() && first == got.size())
    out << "(the lines agree; the difference is in the final line ending)\n";
  return out.str();
}

std::vector<fs::path> answerFiles() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(kExamples)) {
    const fs::path& path = entry.path();
    // house.report.txt also ends in .txt, but its stem house.report has the extension .report.
    if (path.extension() == ".txt" && path.stem().extension() != ".report") files.push_back(path);
  }
  // Directory iteration has no specified order.
  std::sort(files.begin(), files.end());
  return files;
}

// Keeps the next test from passing over an empty list.
TEST(Examples, TheKitchenAndTheHouseAreThere) {
  const std::vector<fs::path> files = answerFiles();
  for (const char* name : {"kitchen.txt", "house.txt"})
    EXPECT_NE(std::find(files.begin(), files.end(), kExamples / name), files.end()) << name;
}

TEST(Examples, EachAnswerFileGivesTheReportBesideIt) {
  for (const fs::path& answers : answerFiles()) {
    SCOPED_TRACE(answers.filename().string());
    fs::path report = answers;
    report.replace_extension(".report.txt");
    ASSERT_TRUE(fs::exists(report)) << "no " << report.filename() << " beside it";

    const roomheat::testing::RunResult run =
        roomheat::testing::runPiped(ROOMHEAT_BINARY, readFile(answers));
    ASSERT_FALSE(run.timedOut);
    ASSERT_FALSE(run.signalled) << "signal " << run.signal;
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errorOutput, "");
    const std::string expected = readFile(report);
    // Compared inside EXPECT_TRUE so that a failure prints the short difference, not both whole
    // reports.
    EXPECT_TRUE(run.output == expected) << describeDifference(expected, run.output);
  }
}

}  // namespace
