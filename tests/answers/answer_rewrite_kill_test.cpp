// A file being replaced by its standing answers, killed at random moments:
// every kill leaves the old file or the new one, whole, at the path, and
// what a killed run leaves beside it is named by its process, so that it
// can be told from anything else.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "answers/answer_rewrite.h"
#include "answers/file_lock.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Answer files large enough that writing and syncing one takes a while.
std::string answers(std::string_view room, int rooms) {
  std::string text = "180\n600\n70\n";
  for (int i = 0; i < rooms; ++i) {
    text += room;
    text += "\n8\n12\n10\n22\n\n+\n2\n3\n5\n4\n6\n\n\n.1\n.05\n.8\n.25\n10\n.09\n\n\n";
  }
  return text;
}

// A child that locks the file and replaces it by `text`, then waits to be
// killed; its process id.
pid_t startReplacing(const fs::path& path, const std::string& text) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND);
    if (fd < 0 || lockForSession(fd)) ::_exit(2);
    const ReplacedFile replaced = replaceLockedFile(path.string(), fd, text);
    if (replaced.fd < 0) ::_exit(3);
    ::pause();
    ::_exit(0);
  }
  return child;
}

TEST(RewriteKilled, LeavesTheOldFileOrTheNewOneWhole) {
  testing::ScratchFolder folder;
  const fs::path path = folder.file("house.txt");
  const std::string before = answers("KITCHEN", 4000);
  const std::string after = answers("DEN", 4000);

  // How long one whole replacement takes, to spread the kills over it.
  std::ofstream(path) << before;
  const Clock::time_point start = Clock::now();
  const pid_t timed = startReplacing(path, after);
  while (testing::readFile(path) != after && Clock::now() - start < std::chrono::seconds(10))
    ::usleep(100);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  ::kill(timed, SIGKILL);
  ::waitpid(timed, nullptr, 0);
  ASSERT_EQ(testing::readFile(path), after) << "the replacement itself did not finish";

  std::mt19937 random(20270102);
  std::uniform_int_distribution<long> moment(0, took.count() * 3 / 2);
  int old = 0;
  int replaced = 0;
  for (int kill = 0; kill < 60; ++kill) {
    std::ofstream(path, std::ios::trunc) << before;
    const pid_t child = startReplacing(path, after);
    const long wait = moment(random);
    const timespec pause{wait / 1000000, (wait % 1000000) * 1000};
    ::nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the child ended by itself";
    const std::string found = testing::readFile(path);
    ASSERT_TRUE(found == before || found == after)
        << "kill " << kill << " after " << wait << " us left " << found.size() << " bytes";
    (found == before ? old : replaced) += 1;
    // Anything else in the folder is a killed run's new file, named by it.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name == "house.txt") continue;
      EXPECT_EQ(name.rfind(".roomheat-rewrite-" + std::to_string(child) + "-", 0), 0u) << name;
      fs::remove(entry.path());
    }
  }
  // The kills fell both before the new file took the old one's place and
  // after: the moments spread over the whole replacement.
  EXPECT_GT(old, 0);
  EXPECT_GT(replaced, 0);
  std::cout << "60 kills: " << old << " left the old file, " << replaced << " the new one ("
            << took.count() << " us a replacement)\n";
}

}  // namespace
}  // namespace roomheat
