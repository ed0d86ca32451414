#include "answers/kept_survey.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "answers/answer_saver.h"
#include "support/scratch_folder.h"

namespace roomheat {
namespace {

using testing::ScratchFolder;

// Sets the umask for one test and puts the old one back.
class UmaskFor {
 public:
  explicit UmaskFor(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskFor() { ::umask(old_); }
  UmaskFor(const UmaskFor&) = delete;
  UmaskFor& operator=(const UmaskFor&) = delete;

 private:
  mode_t old_;
};

mode_t modeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// A file is made with the mode asked for, less the umask, from its first
// moment: nothing widens or narrows it afterwards.
TEST(CreateSaveFile, MakesTheFileWithTheModeAskedForLessTheUmask) {
  const ScratchFolder folder;
  const UmaskFor permissive(0);
  const SaveFile kept = createSaveFile(folder.file("kept.txt").string(), 0600);
  ASSERT_GE(kept.fd, 0) << kept.message;
  EXPECT_EQ(modeOf(folder.file("kept.txt").string()), 0600u);
  const SaveFile saved = createSaveFile(folder.file("saved.txt").string());
  ASSERT_GE(saved.fd, 0) << saved.message;
  EXPECT_EQ(modeOf(folder.file("saved.txt").string()), 0666u);
}

// Surveys started in the same second get names that sort in the order they
// were started, past ten of them too, and each is private.
// The kept file's path in the commands its line suggests, pasted as it
// stands: quoted where the shell would split or expand it, the home folder's
// "~/" left to the shell.
TEST(KeptSurveyCommand, ThePathIsOneWordOfTheShell) {
  struct Case {
    const char* path;
    const char* word;
  } cases[] = {
      {"~/.local/state/roomheat/2027-01-02T15.55.03.txt",
       "~/.local/state/roomheat/2027-01-02T15.55.03.txt"},
      {"/var/tmp/state/roomheat/a.txt", "/var/tmp/state/roomheat/a.txt"},
      {"~/my state/roomheat/a.txt", "~/'my state/roomheat/a.txt'"},
      {"/tmp/it's/a.txt", "'/tmp/it'\\''s/a.txt'"},
      {"/tmp/$HOME/*.txt", "'/tmp/$HOME/*.txt'"},
      {"~user/a.txt", "'~user/a.txt'"},
      {"/tmp/caf\xc3\xa9/a.txt", "'/tmp/caf\xc3\xa9/a.txt'"},
      {"~/", "~/''"},
  };
  for (const Case& c : cases) EXPECT_EQ(shellWord(c.path), c.word) << c.path;
}

TEST(KeptSurvey, SurveysStartedInOneSecondSortAsTheyStarted) {
  const ScratchFolder folder;
  const UmaskFor permissive(0);
  std::vector<std::unique_ptr<KeptSurvey>> surveys;
  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) {
    surveys.push_back(std::make_unique<KeptSurvey>(folder.path().string(),
                                                   "2026-12-24T20.31.05.txt", nullptr));
    surveys.back()->lineAccepted("180");
    ASSERT_FALSE(surveys.back()->path().empty()) << surveys.back()->endLine();
    paths.push_back(surveys.back()->path());
    EXPECT_EQ(modeOf(paths.back()), 0600u) << paths.back();
  }
  std::vector<std::string> sorted = paths;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, paths);
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "two surveys, one file";
}

}  // namespace
}  // namespace roomheat
