// `cmake --install` of the build the tests run against puts the program and
// its manual page where a prefix expects them, and the installed program is
// the one that was built.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "support/find_on_path.h"
#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using roomheat::testing::findOnPath;

using roomheat::testing::readFile;

TEST(Install, PutsTheProgramAndTheManualPageUnderThePrefix) {
  const std::optional<std::string> cmake = findOnPath("cmake");
  if (!cmake) GTEST_SKIP() << "cmake is not on the PATH";
  const fs::path buildDir = fs::path(ROOMHEAT_BINARY).parent_path();
  roomheat::testing::ScratchFolder prefix("install");
  ASSERT_FALSE(prefix.path().empty());

  const roomheat::testing::RunResult install = roomheat::testing::runCommand(
      {*cmake, "--install", buildDir.string(), "--strip", "--prefix", prefix.path().string()}, "",
      std::chrono::seconds(60));
  ASSERT_FALSE(install.timedOut);
  ASSERT_EQ(install.exitStatus, 0) << install.output << install.errorOutput;

  const fs::path program = prefix.path() / "bin" / "roomheat";
  const fs::path manualPage = prefix.path() / "share" / "man" / "man1" / "roomheat.1";
  ASSERT_TRUE(fs::is_regular_file(program));
  EXPECT_EQ(::access(program.c_str(), X_OK), 0) << "the installed program is not executable";
  // Stripped: without the build's debugging information.
  EXPECT_LT(fs::file_size(program), fs::file_size(ROOMHEAT_BINARY));
  ASSERT_TRUE(fs::is_regular_file(manualPage));
  EXPECT_EQ(readFile(manualPage), readFile(fs::path(ROOMHEAT_SOURCE_DIR) / "doc" / "roomheat.1"));
  // Where bash-completion and zsh look for completions under a prefix, and
  // the licence with the documentation.
  const fs::path source = ROOMHEAT_SOURCE_DIR;
  const struct {
    fs::path installed, original;
  } files[] = {
      {"share/bash-completion/completions/roomheat", "completions/roomheat.bash"},
      {"share/zsh/site-functions/_roomheat", "completions/_roomheat"},
      {"share/doc/roomheat/LICENSE", "LICENSE"},
      {"share/doc/roomheat/examples/house.txt", "examples/house.txt"},
      {"share/doc/roomheat/examples/README.md", "packaging/examples-README.md"},
  };
  for (const auto& file : files) {
    EXPECT_EQ(readFile(prefix.path() / file.installed), readFile(source / file.original))
        << file.installed;
  }

  // The installed copy runs like the built one.
  const std::string answers = readFile(fs::path(ROOMHEAT_SOURCE_DIR) / "examples" / "kitchen.txt");
  const roomheat::testing::RunResult installed =
      roomheat::testing::runPiped(program.string(), answers);
  const roomheat::testing::RunResult built = roomheat::testing::runPiped(ROOMHEAT_BINARY, answers);
  EXPECT_EQ(installed.exitStatus, 0);
  EXPECT_FALSE(installed.output.empty());
  EXPECT_EQ(installed.output, built.output);
}

}  // namespace
