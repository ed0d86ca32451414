// The open and lock of --edit: a file put at the path between the open and
// the lock (the hook stands for the other program's moment) is found after
// the lock, so that the edit never goes on with a file no other run locks.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/answer_edit.h"
#include "support/scratch_folder.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;

class EditLock : public ::testing::Test {
 protected:
  testing::ScratchFolder folder_{"edit-lock"};
  fs::path file_ = folder_.fileWith("house.txt", "180\n600\n70\n");
};

TEST_F(EditLock, TheFileAtThePathIsLockedAndKept) {
  std::string message;
  const int fd = openLockedForEdit(file_.string(), "house.txt", message, {});
  ASSERT_GE(fd, 0) << message;
  ::close(fd);
}

struct ChangeCase {
  const char* name;
  void (*change)(const fs::path& file, const fs::path& folder);
  const char* message;
};

class ChangedBeforeTheLock : public EditLock, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedBeforeTheLock, IsRefused) {
  std::string message;
  const int fd = openLockedForEdit(file_.string(), "house.txt", message,
                                   [&] { GetParam().change(file_, folder_.path()); });
  EXPECT_EQ(fd, -1);
  if (fd >= 0) ::close(fd);
  EXPECT_EQ(message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedBeforeTheLock,
    ::testing::Values(
        ChangeCase{"ReplacedByRename",
                   [](const fs::path& file, const fs::path& folder) {
                     const fs::path other = folder / "other.txt";
                     std::FILE* made = std::fopen(other.c_str(), "w");
                     std::fputs("1\n2\n3\n", made);
                     std::fclose(made);
                     fs::rename(other, file);
                   },
                   "house.txt: replaced while it was being opened"},
        ChangeCase{"Removed", [](const fs::path& file, const fs::path&) { fs::remove(file); },
                   "house.txt: replaced while it was being opened"},
        ChangeCase{"GivenASecondName",
                   [](const fs::path& file, const fs::path& folder) {
                     fs::create_hard_link(file, folder / "second.txt");
                   },
                   "house.txt has 2 hard links, which a new copy of it would split (the other "
                   "names would keep the old answers); use a copy of it with a name of its own "
                   "(cp house.txt NEW)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roomheat
