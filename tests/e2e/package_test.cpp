// The Debian package that `make deb` builds, made here by scripts/make-deb
// from the build the tests run against: unpacked into a scratch root, its
// program runs and reports the version, its manual page renders with man,
// its control fields are right and lintian finds no error or warning in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/find_on_path.h"
#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using roomheat::testing::findOnPath;
using roomheat::testing::readFile;
using roomheat::testing::runCommand;
using roomheat::testing::RunResult;
using roomheat::testing::ScratchFolder;

const fs::path kSource = ROOMHEAT_SOURCE_DIR;

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The version as the program gives it: the first line of --version.
std::string programVersion() {
  const RunResult run = runCommand({ROOMHEAT_BINARY, "--version"}, "");
  const std::string line = firstLine(run.output);
  return line.rfind("roomheat ", 0) == 0 ? line.substr(9) : "";
}

class DebianPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps", "dpkg", "cmake"}) {
      const std::optional<std::string> found = findOnPath(tool);
      if (!found) GTEST_SKIP() << tool << " is not installed (scripts/install-deps deb)";
      tools_[tool] = *found;
    }
    ASSERT_FALSE(scratch_.path().empty());
    const RunResult made =
        runCommand({(kSource / "scripts" / "make-deb").string(),
                    fs::path(ROOMHEAT_BINARY).parent_path().string(), scratch_.path().string()},
                   "", std::chrono::seconds(120));
    ASSERT_FALSE(made.timedOut);
    ASSERT_EQ(made.exitStatus, 0) << made.errorOutput;
    deb_ = firstLine(made.output);
  }

  RunResult tool(const std::string& name, std::vector<std::string> args) {
    args.insert(args.begin(), tools_.at(name));
    return runCommand(args, "", std::chrono::seconds(60));
  }

  std::string field(const std::string& name) {
    const RunResult run = tool("dpkg-deb", {"--field", deb_, name});
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    return firstLine(run.output);
  }

  ScratchFolder scratch_;
  std::map<std::string, std::string> tools_;
  fs::path deb_;
};

TEST_F(DebianPackage, IsNamedByVersionAndArchitectureWithTheirControlFields) {
  const std::string version = programVersion();
  ASSERT_FALSE(version.empty());
  const std::string arch = firstLine(tool("dpkg", {"--print-architecture"}).output);
  EXPECT_EQ(deb_.filename().string(), "roomheat_" + version + "_" + arch + ".deb");
  EXPECT_EQ(field("Package"), "roomheat");
  EXPECT_EQ(field("Version"), version);
  EXPECT_EQ(field("Architecture"), arch);
  EXPECT_NE(field("Maintainer").find('@'), std::string::npos);
  EXPECT_FALSE(field("Description").empty());
  // Computed from what the program links: the C library, with a version.
  EXPECT_NE(field("Depends").find("libc6 (>= "), std::string::npos) << field("Depends");
  // The completions it installs work once bash-completion is there.
  EXPECT_EQ(field("Recommends"), "bash-completion");
  // The changelog's newest entry is this version (lintian checks the same).
  const std::string changelog = readFile(kSource / "packaging" / "changelog");
  EXPECT_EQ(firstLine(changelog).rfind("roomheat (" + version + ") ", 0), 0u) << changelog;
}

TEST_F(DebianPackage, InstalledItRunsAndItsManualPageRenders) {
  const fs::path root = scratch_.path() / "root";
  const RunResult unpacked = tool("dpkg-deb", {"-x", deb_.string(), root.string()});
  ASSERT_EQ(unpacked.exitStatus, 0) << unpacked.errorOutput;

  const fs::path program = root / "usr/bin/roomheat";
  const RunResult version = runCommand({program.string(), "--version"}, "");
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(firstLine(version.output), "roomheat " + programVersion());
  EXPECT_NE(version.output.find("License MIT"), std::string::npos) << version.output;
  // Stripped: smaller than the build's program with its debugging information.
  EXPECT_LT(fs::file_size(program), fs::file_size(ROOMHEAT_BINARY));

  const fs::path manualPage = root / "usr/share/man/man1/roomheat.1.gz";
  ASSERT_TRUE(fs::is_regular_file(manualPage));
  const std::optional<std::string> man = findOnPath("man");
  const std::optional<std::string> env = findOnPath("env");
  if (man && env) {
    const RunResult shown =
        runCommand({*env, "MANPAGER=cat", "MANWIDTH=80", *man, "-l", manualPage.string()}, "",
                   std::chrono::seconds(30));
    EXPECT_EQ(shown.exitStatus, 0) << shown.errorOutput;
    EXPECT_EQ(shown.errorOutput, "");
    EXPECT_NE(shown.output.find("SYNOPSIS"), std::string::npos);
    EXPECT_NE(shown.output.find("roomheat"), std::string::npos);
  } else {
    ADD_FAILURE() << "man is not installed (scripts/install-deps test installs man-db)";
  }

  // The files a user of the package looks for, as the source tree has them.
  const fs::path doc = root / "usr/share/doc/roomheat";
  EXPECT_EQ(readFile(doc / "copyright"), readFile(kSource / "packaging" / "copyright"));
  EXPECT_TRUE(fs::is_regular_file(doc / "changelog.gz"));
  EXPECT_FALSE(fs::exists(doc / "LICENSE")) << "the licence is the copyright file";
  for (const char* example : {"house.txt", "kitchen.txt", "house.report.txt"}) {
    EXPECT_EQ(readFile(doc / "examples" / example), readFile(kSource / "examples" / example))
        << example;
  }
  // The examples' README for the user of the package, not the source tree's.
  EXPECT_EQ(readFile(doc / "examples" / "README.md"),
            readFile(kSource / "packaging" / "examples-README.md"));
  EXPECT_EQ(readFile(root / "usr/share/bash-completion/completions/roomheat"),
            readFile(kSource / "completions" / "roomheat.bash"));
  EXPECT_EQ(readFile(root / "usr/share/zsh/vendor-completions/_roomheat"),
            readFile(kSource / "completions" / "_roomheat"));
}

TEST_F(DebianPackage, TheSameBuildGivesTheSameBytes) {
  // Dated by the changelog, not by the clock, so that a package can be
  // rebuilt and compared.
  const fs::path again = scratch_.path() / "again";
  const RunResult made =
      runCommand({(kSource / "scripts" / "make-deb").string(),
                  fs::path(ROOMHEAT_BINARY).parent_path().string(), again.string()},
                 "", std::chrono::seconds(120));
  ASSERT_EQ(made.exitStatus, 0) << made.errorOutput;
  const std::string first = readFile(deb_);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == readFile(again / deb_.filename())) << "the two packages differ";
}

TEST_F(DebianPackage, LintianFindsNoErrorOrWarning) {
  const std::optional<std::string> lintian = findOnPath("lintian");
  if (!lintian) GTEST_SKIP() << "lintian is not installed (scripts/install-deps test installs it)";
  const RunResult run = runCommand({*lintian, "--fail-on", "error,warning", deb_.string()}, "",
                                   std::chrono::seconds(120));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0) << run.output << run.errorOutput;
  EXPECT_EQ(run.output.find("E: "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("W: "), std::string::npos) << run.output;
}

}  // namespace
