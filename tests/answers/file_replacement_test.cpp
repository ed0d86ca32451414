// Replacing a locked survey file: the new file takes the old one's place
// only while the path still names the locked file, nothing is left beside
// it on any way, and a replacement left by a process that no longer runs is
// removed while one of a running process is not.

#include "answers/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

class Replacement : public ::testing::Test {
 protected:
  Replacement() {
    file_ = folder_.fileWith("house.txt", "180\n600\n70\n");
    ::chmod(file_.c_str(), 0640);
    fd_ = ::open(file_.c_str(), O_RDWR);
  }
  ~Replacement() override { ::close(fd_); }

  // The entries beside the file, the file itself left out.
  std::vector<std::string> leftBeside() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      if (entry.path() != file_) found.push_back(entry.path().filename().string());
    return found;
  }

  testing::ScratchFolder folder_{"replacement"};
  fs::path file_;
  int fd_ = -1;
};

TEST_F(Replacement, PutsTheTextInPlaceWithTheOldMode) {
  FileReplacement replacement(file_.string(), fd_, "house.txt");
  ASSERT_EQ(replacement.prepare(), std::nullopt);
  EXPECT_EQ(replacement.replaceWith("180\n580\n70\n"), std::nullopt);
  EXPECT_EQ(readFile(file_), "180\n580\n70\n");
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(leftBeside(), std::vector<std::string>{});
}

// Another program renames its own file over the path during the edit: the
// edit must not put itself in place of that file.
TEST_F(Replacement, RefusesWhenThePathNoLongerNamesTheLockedFile) {
  FileReplacement replacement(file_.string(), fd_, "house.txt");
  ASSERT_EQ(replacement.prepare(), std::nullopt);
  const fs::path other = folder_.fileWith("other.txt", "their answers\n");
  fs::rename(other, file_);
  const auto failure = replacement.replaceWith("180\n580\n70\n");
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("replaced or removed by another program"), std::string::npos) << *failure;
  EXPECT_EQ(readFile(file_), "their answers\n");
  EXPECT_EQ(leftBeside(), std::vector<std::string>{});
}

TEST_F(Replacement, NotUsedLeavesNothingBeside) {
  {
    FileReplacement replacement(file_.string(), fd_, "house.txt");
    ASSERT_EQ(replacement.prepare(), std::nullopt);
    EXPECT_EQ(leftBeside().size(), 1u);
  }
  EXPECT_EQ(leftBeside(), std::vector<std::string>{});
  EXPECT_EQ(readFile(file_), "180\n600\n70\n");
}

// A replacement named after a process: one whose process has ended is
// stale, one whose process runs is not, and other names are not touched.
TEST_F(Replacement, OnlyTheReplacementsOfEndedProcessesAreStale) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string stale = ".roomheat-edit-" + std::to_string(ended) + "-abcdef";
  // A survey's rewrite by the answers that stand, killed before its rename.
  const std::string staleRewrite = ".roomheat-rewrite-" + std::to_string(ended) + "-abcdef";
  const std::string live = ".roomheat-edit-" + std::to_string(::getppid()) + "-abcdef";
  folder_.fileWith(stale, "");
  folder_.fileWith(staleRewrite, "");
  folder_.fileWith(live, "");
  folder_.fileWith(".roomheat-edit-notapid", "");
  folder_.fileWith("notes.txt", "");
  removeStaleReplacements(file_.string());
  std::vector<std::string> left = leftBeside();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{live, ".roomheat-edit-notapid", "notes.txt"}));
}

}  // namespace
}  // namespace roomheat
