#include "answers/kept_survey.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "answers/answer_saver.h"
#include "support/read_file.h"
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

// A job in a file name: letters and digits, lower case, one hyphen for
// every run of anything else, nothing a shell or a folder would read.
TEST(KeptSurveyName, CarriesTheJobMadeSafe) {
  struct Case {
    const char* job;
    const char* part;
  };
  const Case cases[] = {
      {"Smith residence", "smith-residence"},
      {"  O\u2019Brien \u2013 12 Rue de l\u2019\u00c9glise, \u20ac ", "o-brien-12-rue-de-l-glise"},
      {"../../etc/passwd", "etc-passwd"},
      {"a\tb\nc", "a-b-c"},
      {"$(rm -rf ~)", "rm-rf"},
      {"\u20ac\u20ac", ""},
      {"", ""},
      {"A123456789B123456789C123456789D123456789E123", "a123456789b123456789c123456789d123456789"},
      {"abcdefghij abcdefghij abcdefghij abcdefghij", "abcdefghij-abcdefghij-abcdefghij"},
  };
  for (const Case& c : cases) {
    const std::string part = fileNameOfJob(c.job);
    EXPECT_EQ(part, c.part) << c.job;
    EXPECT_LE(part.size(), 40u) << c.job;
  }
  // 2027-01-02 15:55:03 in local time, whatever the zone.
  std::tm start{};
  start.tm_year = 127;
  start.tm_mon = 0;
  start.tm_mday = 2;
  start.tm_hour = 15;
  start.tm_min = 55;
  start.tm_sec = 3;
  start.tm_isdst = -1;
  const std::time_t when = std::mktime(&start);
  EXPECT_EQ(keptSurveyName(when, "Smith residence"), "2027-01-02T15.55.03-smith-residence.txt");
  EXPECT_EQ(keptSurveyName(when, "\u20ac"), "2027-01-02T15.55.03.txt");
  EXPECT_EQ(keptSurveyName(when), "2027-01-02T15.55.03.txt");
}

// The kept file begins with the header it is given, written with the first
// answer.
TEST(KeptSurvey, BeginsWithItsHeader) {
  const ScratchFolder folder;
  KeptSurvey kept(folder.path().string(), "2027-01-02T15.55.03-smith.txt", nullptr,
                  "# roomheat answers 1\n# job: Smith\n");
  kept.lineAccepted("180");
  kept.lineAccepted("600");
  EXPECT_EQ(testing::readFile(kept.path()), "# roomheat answers 1\n# job: Smith\n180\n600\n");
}

}  // namespace
}  // namespace roomheat
