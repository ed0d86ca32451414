// The tests' scratch space: fresh folders that go away with everything in
// them, and files that exist only through their descriptor.

#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/read_file.h"

namespace roomheat::testing {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, FreshEmptyAndGoneWithEverythingInIt) {
  // Declared outside the block so the path outlives both folders and can be checked after their
  // destructors have run.
  fs::path kept;
  {
    const ScratchFolder folder("keep");
    // The same label while the first folder still exists: the label alone must not decide the
    // path.
    const ScratchFolder other("keep");
    kept = folder.path();
    EXPECT_NE(folder.path(), other.path());
    EXPECT_NE(kept.filename().string().find("roomheat-keep-"), std::string::npos) << kept;
    ASSERT_TRUE(fs::is_directory(kept));
    EXPECT_TRUE(fs::is_empty(kept));
    fs::create_directories(folder.file("a/b"));
    // The length 6 counts 180, the newline, the NUL and the x; without it the string would end at
    // the NUL, after 4 bytes.
    const fs::path written = folder.fileWith("a/b/answers.txt", std::string("180\n\0x", 6));
    EXPECT_EQ(written, kept / "a/b/answers.txt");
    EXPECT_EQ(readFile(written), std::string("180\n\0x", 6));
    EXPECT_FALSE(fs::exists(folder.file("none")));
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(ScratchFolder, UnderTmpdirWhenSet) {
  const ScratchFolder outer("outer");
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const std::optional<std::string> saved =
      ::getenv("TMPDIR") ? std::optional<std::string>(::getenv("TMPDIR")) : std::nullopt;
  ::setenv("TMPDIR", outer.path().c_str(), 1);
  {
    const ScratchFolder inner;
    EXPECT_EQ(inner.path().parent_path(), outer.path());
  }
  // EXPECT above does not leave the test on failure, so the restore still runs.
  if (saved)
    ::setenv("TMPDIR", saved->c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  // The inner folder was destroyed at its block's end, so nothing may remain here.
  EXPECT_TRUE(fs::is_empty(outer.path()));
}

TEST(ScratchFolder, AFileWithoutANameReadsItsBytesFromTheStart) {
  const int fd = unnamedFileWith("KITCHEN\n8\n");
  ASSERT_GE(fd, 0);
  struct stat info {};
  ASSERT_EQ(::fstat(fd, &info), 0);
  EXPECT_EQ(info.st_nlink, 0u);  // no name left anywhere
  // Zeroed and larger than the 10 bytes read, so the text is terminated for the string built
  // below.
  char buffer[32] = {};
  EXPECT_EQ(::read(fd, buffer, sizeof buffer), 10);
  EXPECT_EQ(std::string(buffer), "KITCHEN\n8\n");
  ::close(fd);
}

}  // namespace
}  // namespace roomheat::testing
