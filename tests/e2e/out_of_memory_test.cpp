// Out of memory, in every way the program runs, under a real limit on its
// address space (setrlimit RLIMIT_AS, as ulimit -v sets it): the run either
// does its whole job or fails with status 1 and "Out of memory" on standard
// error, the terminal put back and nothing of a report written; never a
// success that lost something, never an abort.
//
// A scan over limits from below what the program needs to start to above
// what it needs meets the lack of memory wherever the program allocates on
// its way; a limit below what the dynamic loader needs stops the program
// before it runs, and is passed over. A large input meets it later on: a
// report that grows with the rooms, warnings held until the end, an edited
// view that grows in the editor.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/pty_program.h"
#include "support/find_on_path.h"
#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/sanitized.h"
#include "support/scratch_folder.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::PtyProgram;
using testing::readFile;
using testing::RunResult;

const fs::path kHouse = fs::path(ROOMHEAT_SOURCE_DIR) / "examples" / "house.txt";
constexpr long long kKiB = 1024;
constexpr long long kMiB = 1024 * kKiB;

// The limits scanned: from below the start's needs to past them.
std::vector<long long> scannedLimits(long long step) {
  std::vector<long long> limits;
  for (long long limit = 7 * kMiB / 2; limit <= 13 * kMiB / 2; limit += step) limits.push_back(limit);
  return limits;
}

// The dynamic loader (or the C library before main) gave up: the program
// itself never ran.
bool stoppedBeforeTheProgram(const std::string& text) {
  return text.find("error while loading shared libraries") != std::string::npos ||
         text.find("cannot allocate TLS") != std::string::npos ||
         text.find("failed to map segment") != std::string::npos;
}

std::string room(const std::string& height) {
  return "ROOM\n" + height + "\n12\n10\n22\n\n+\n2\n3\n5\n\n\n.1\n.05\n.8\n.25\n10\n.09\n\n\n";
}

std::string houseOfRooms(int rooms, const std::string& height = "8") {
  std::string text = "180\n600\n70\n";
  for (int i = 0; i < rooms; ++i) text += room(height);
  return text;
}

#define SKIP_WHERE_LIMITS_DO_NOT_APPLY()                                                     \
  if (testing::kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than " \
                                           "any limit that lets the program start";

// prlimit (util-linux) sets the limit and runs the program.
const std::string kPrlimit = testing::findOnPath("prlimit").value_or("/usr/bin/prlimit");

RunResult underLimit(long long limit, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{kPrlimit, "--as=" + std::to_string(limit), ROOMHEAT_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return testing::runCommand(argv, "", std::chrono::seconds(20));
}

class AnswerFileWay : public ::testing::TestWithParam<const char*> {
 protected:
  std::vector<std::string> withOption(const std::string& file) const {
    if (*GetParam() == '\0') return {file};
    return {GetParam(), file};
  }
};

TEST_P(AnswerFileWay, DoesItsWholeJobOrFailsSayingSoUnderEveryLimit) {
  SKIP_WHERE_LIMITS_DO_NOT_APPLY();
  const RunResult whole = testing::runCommand(
      [&] {
        std::vector<std::string> argv{ROOMHEAT_BINARY};
        for (const std::string& a : withOption(kHouse.string())) argv.push_back(a);
        return argv;
      }(),
      "");
  ASSERT_EQ(whole.exitStatus, 0);
  int failed = 0;
  int done = 0;
  for (const long long limit : scannedLimits(64 * kKiB)) {
    const RunResult run = underLimit(limit, withOption(kHouse.string()));
    // Empty: prlimit could not even start the program (execve's ENOMEM).
    if (run.exitStatus == 127 &&
        (run.errorOutput.empty() || stoppedBeforeTheProgram(run.errorOutput)))
      continue;
    const std::string at = "under " + std::to_string(limit / kKiB) + " KiB";
    ASSERT_FALSE(run.signalled) << at << ": signal " << run.signal << "\n" << run.errorOutput;
    if (run.exitStatus == 0) {
      ++done;
      EXPECT_EQ(run.output, whole.output) << at;
      EXPECT_EQ(run.errorOutput, "") << at;
    } else {
      ++failed;
      EXPECT_EQ(run.exitStatus, 1) << at;
      EXPECT_NE(run.errorOutput.find("roomheat: Out of memory\n"), std::string::npos)
          << at << ": " << run.errorOutput;
      // A report is written whole or not at all.
      if (*GetParam() != '\0') {
        EXPECT_EQ(run.output, "") << at;
      }
    }
  }
  // The scan met both ends: the failure, and the limit that is enough.
  EXPECT_GT(failed, 0);
  EXPECT_GT(done, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, AnswerFileWay, ::testing::Values("", "--csv", "--html"),
                         [](const auto& info) {
                           const std::string way = info.param;
                           return way.empty() ? std::string("Pages") : way.substr(2);
                         });

// A report kept until the file is complete grows with the rooms: a limit
// that lets the run start is not enough for fifty thousand of them.
TEST(OutOfMemory, AReportThatOutgrowsTheLimitFailsAndWritesNothing) {
  SKIP_WHERE_LIMITS_DO_NOT_APPLY();
  const testing::ScratchFolder folder("memory");
  const fs::path big = folder.fileWith("big.txt", houseOfRooms(50000));
  for (const char* option : {"--csv", "--html"}) {
    const RunResult run = underLimit(8 * kMiB, {option, big.string()});
    EXPECT_EQ(run.exitStatus, 1) << option << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "roomheat: Out of memory\n") << option;
    EXPECT_EQ(run.output, "") << option;
  }
}

// At a terminal: the typed survey, --save, --resume and --edit. A run that
// starts is ended by a kill once its first screen (or the editor) is up; a
// run that fails must fail with status 1, the message shown after the
// terminal is put back.
struct TerminalWayCase {
  const char* name;
  std::vector<std::string> arguments;  // FILE stands for the survey file
  const char* running;                 // shown once the run has started
};

class TerminalWay : public ::testing::TestWithParam<TerminalWayCase> {};

TEST_P(TerminalWay, FailsWithStatusOneAndTheMessageOrRuns) {
  SKIP_WHERE_LIMITS_DO_NOT_APPLY();
  int failed = 0;
  int started = 0;
  for (const long long limit : scannedLimits(128 * kKiB)) {
    const testing::ScratchFolder folder("memory");
    const fs::path file = folder.file("house.txt");
    if (std::string(GetParam().name) != "Save") std::ofstream(file) << "180\n600\n70\nKITCHEN\n";
    PtyProgram::Options options;
    for (const std::string& a : GetParam().arguments)
      options.arguments.push_back(a == "FILE" ? file.string() : a);
    options.environment = {"EDITOR=echo EDITING; sleep 10 #", "VISUAL=",
                           "TMPDIR=" + folder.path().string()};
    options.addressSpaceLimit = limit;
    PtyProgram program(ROOMHEAT_BINARY, options);
    ASSERT_TRUE(program.started());
    const std::string at = "under " + std::to_string(limit / kKiB) + " KiB";
    bool ended = false;
    bool running = false;
    for (int wait = 0; wait < 150 && !ended && !running; ++wait) {
      ended = program.waitForEnd(milliseconds(20));
      running = !ended && program.showsText(GetParam().running);
    }
    if (!ended) {
      // It started: the screen says how far.
      EXPECT_TRUE(running) << at;
      program.signal(SIGKILL);
      program.waitForEnd();
      ++started;
      continue;
    }
    // 127: the program never ran (execve itself failed with ENOMEM, or the
    // loader); roomheat has no status 127 of its own.
    if (program.exitStatus() == 127) continue;
    ++failed;
    // The output written before the end may still be on its way.
    const bool told = program.waitForText("roomheat: Out of memory", milliseconds(2000));
    std::string shown;
    for (const std::string& row : program.screen()) shown += row + "\n";
    EXPECT_EQ(program.exitStatus(), 1) << at << "\n" << shown;
    EXPECT_TRUE(told) << at << "\n" << shown;
    EXPECT_TRUE(PtyProgram::sameSettings(program.settingsNow(), program.settingsBefore())) << at;
    // Nothing of an edit stays behind.
    for (const auto& entry : fs::directory_iterator(folder.path()))
      EXPECT_EQ(entry.path(), file) << at;
  }
  EXPECT_GT(failed, 0);
  EXPECT_GT(started, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TerminalWay,
    ::testing::Values(TerminalWayCase{"Typed", {}, "WHAT AVERAGE WATER TEMPERATURE"},
                      TerminalWayCase{"Save", {"--save", "FILE"}, "WHAT AVERAGE WATER TEMPERATURE"},
                      TerminalWayCase{"Resume", {"--resume", "FILE"}, "HEIGHT? .5q"},
                      TerminalWayCase{"Edit", {"--edit", "FILE"}, "EDITING"}),
    [](const auto& info) { return std::string(info.param.name); });

// --resume holds the warnings of the saved lines until the terminal is put
// back: a file with a warning in every room outgrows the limit on the way.
TEST(OutOfMemory, AResumeThatOutgrowsTheLimitFailsWithTheTerminalPutBack) {
  SKIP_WHERE_LIMITS_DO_NOT_APPLY();
  const testing::ScratchFolder folder("memory");
  const std::string saved = houseOfRooms(50000, "eight");
  const fs::path file = folder.fileWith("house.txt", saved);
  PtyProgram::Options options;
  options.arguments = {"--resume", file.string()};
  options.addressSpaceLimit = 8 * kMiB;
  PtyProgram program(ROOMHEAT_BINARY, options);
  ASSERT_TRUE(program.waitForEnd(milliseconds(20000)));
  EXPECT_EQ(program.exitStatus(), 1);
  // The output written before the end may still be on its way.
  EXPECT_TRUE(program.waitForText("roomheat: Out of memory", milliseconds(2000)));
  EXPECT_TRUE(PtyProgram::sameSettings(program.settingsNow(), program.settingsBefore()));
  EXPECT_EQ(readFile(file), saved);
}

// The view an editor made one line of 64 MiB: reading it back runs out of
// memory after the editor (a view of many lines is read in blocks and
// would not); the file stays as it was and the view is removed.
TEST(OutOfMemory, AnEditWhoseViewOutgrowsTheLimitRemovesTheViewAndKeepsTheFile) {
  SKIP_WHERE_LIMITS_DO_NOT_APPLY();
  const testing::ScratchFolder folder("memory");
  const std::string before = houseOfRooms(200);
  const fs::path file = folder.fileWith("house.txt", before);
  const fs::path views = folder.path() / "views";
  fs::create_directory(views);
  const fs::path ran = folder.path() / "editor-ran";
  const fs::path editor = folder.fileWith(
      "editor.sh", "#!/bin/sh\ntouch '" + ran.string() +
                       "'\nhead -c 67108864 /dev/zero | tr '\\0' x > \"$1\"\n");
  fs::permissions(editor, fs::perms::owner_all);
  PtyProgram::Options options;
  options.arguments = {"--edit", file.string()};
  options.environment = {"EDITOR=" + editor.string(), "VISUAL=", "TMPDIR=" + views.string()};
  options.addressSpaceLimit = 24 * kMiB;
  PtyProgram program(ROOMHEAT_BINARY, options);
  ASSERT_TRUE(program.waitForEnd(milliseconds(30000)));
  EXPECT_TRUE(fs::exists(ran));
  EXPECT_EQ(program.exitStatus(), 1);
  // The output written before the end may still be on its way.
  EXPECT_TRUE(program.waitForText("roomheat: Out of memory; the answer file is unchanged",
                                  milliseconds(2000)));
  EXPECT_EQ(readFile(file), before);
  EXPECT_TRUE(fs::is_empty(views));
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".roomheat-edit-"));
}

}  // namespace
}  // namespace roomheat
