// The manual page renders without a single warning: groff reports every
// malformed request, unknown macro or bad escape with all warnings on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "support/find_on_path.h"
#include "support/piped_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kManualPage = fs::path(ROOMHEAT_SOURCE_DIR) / "doc" / "roomheat.1";

using roomheat::testing::findOnPath;

roomheat::testing::RunResult renderWith(const std::string& groff, const std::string& device,
                                        bool discardOutput) {
  std::vector<std::string> argv{groff, "-man", "-T" + device, "-ww"};
  // Plain characters when the text is kept: no overstrike bold or underline.
  argv.push_back(discardOutput ? "-z" : "-P-cbou");
  argv.push_back(kManualPage.string());
  return roomheat::testing::runCommand(argv, "", std::chrono::seconds(30));
}

class ManualPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kManualPage));
    const std::optional<std::string> found = findOnPath("groff");
    if (!found) GTEST_SKIP() << "groff is not installed";
    groff_ = *found;
  }
  std::string groff_;
};

TEST_F(ManualPage, RendersWithoutWarnings) {
  // -z formats without output, so every warning comes from the page itself;
  // utf8 and ascii both, since man picks the device from the locale.
  for (const char* device : {"utf8", "ascii"}) {
    SCOPED_TRACE(device);
    const roomheat::testing::RunResult run = renderWith(groff_, device, true);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errorOutput, "");
  }
}

TEST_F(ManualPage, NamesTheProgramAndItsSections) {
  const roomheat::testing::RunResult run = renderWith(groff_, "ascii", false);
  ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
  // The sections a reader looks for, as rendered (not as roff source).
  for (const char* heading : {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "DIAGNOSTICS",
                              "EXAMPLES"}) {
    EXPECT_NE(run.output.find("\n" + std::string(heading) + "\n"), std::string::npos) << heading;
  }
}

}  // namespace
