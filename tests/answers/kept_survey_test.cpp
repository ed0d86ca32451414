#include "answers/kept_survey.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "answers/answer_saver.h"
#include "console/stop_signal.h"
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

constexpr const char* kStart = "2026-12-24T20.31.05.txt";

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Whatever holds the survey's name, the survey takes the next one: a name
// that cannot be used never stops the keeping.
struct TakenNameCase {
  const char* name;
  void (*take)(const std::string& path);
};

class TakenName : public ::testing::TestWithParam<TakenNameCase> {};

TEST_P(TakenName, IsPassedOverForTheNext) {
  const ScratchFolder folder;
  const std::string taken = folder.file(kStart).string();
  GetParam().take(taken);
  KeptSurvey survey(folder.path().string(), kStart, nullptr);
  EXPECT_EQ(survey.checkAtStart(), std::nullopt);
  survey.lineAccepted("180");
  EXPECT_EQ(survey.path(), folder.file("2026-12-24T20.31.05_002.txt").string());
  EXPECT_NE(survey.endLine().find("the answers are kept in"), std::string::npos)
      << survey.endLine();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TakenName,
    ::testing::Values(
        TakenNameCase{"ADanglingLink",
                      [](const std::string& path) {
                        ASSERT_EQ(::symlink("nowhere.txt", path.c_str()), 0);
                      }},
        TakenNameCase{"AFolder",
                      [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }},
        TakenNameCase{"AFifo",
                      [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        TakenNameCase{"AFile",
                      [](const std::string& path) { std::ofstream(path) << "180\n"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// However many surveys were started in one second, the next one is kept.
TEST(KeptSurvey, HasNoLimitOnSurveysStartedInOneSecond) {
  const ScratchFolder folder;
  folder.fileWith(kStart, "");
  for (int n = 2; n <= 150; ++n) {
    std::string number = std::to_string(n);
    number.insert(0, 3 - std::min<std::size_t>(3, number.size()), '0');
    folder.fileWith("2026-12-24T20.31.05_" + number + ".txt", "");
  }
  KeptSurvey survey(folder.path().string(), kStart, nullptr);
  survey.lineAccepted("180");
  EXPECT_EQ(survey.path(), folder.file("2026-12-24T20.31.05_151.txt").string());
  EXPECT_NE(survey.endLine().find("the answers are kept in"), std::string::npos)
      << survey.endLine();
}

// A state folder others may write in, or another user's, is not used: the
// start says why, no file is made, and the end says it again.
struct UnsafeFolderCase {
  const char* name;
  mode_t mode;
  uid_t owner;  // 0: the test's own user
  const char* problem;
};

class UnsafeStateFolder : public ::testing::TestWithParam<UnsafeFolderCase> {};

TEST_P(UnsafeStateFolder, IsNotUsedAndSaysWhyAtTheStartAndTheEnd) {
  const ScratchFolder folder;
  const std::string state = (folder.path() / "roomheat").string();
  ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(state.c_str(), GetParam().mode), 0);
  if (GetParam().owner != 0) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    ASSERT_EQ(::chown(state.c_str(), GetParam().owner, GetParam().owner), 0);
  }
  KeptSurvey survey(state, kStart, nullptr);
  const std::optional<std::string> note = survey.checkAtStart();
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ(*note, "roomheat: the answers will not be kept: " + state + ": " +
                       GetParam().problem + " (--save FILE keeps them in a file of your choice)");
  survey.lineAccepted("180");
  EXPECT_EQ(namesIn(state), std::vector<std::string>{});
  EXPECT_EQ(survey.endLine(), "roomheat: the answers were not kept: " + state + ": " +
                                  GetParam().problem +
                                  " (--save FILE keeps them in a file of your choice)");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnsafeStateFolder,
    ::testing::Values(
        UnsafeFolderCase{"WritableByAll", 0777, 0,
                         "others can write in the folder (mode 0777), so it is not used"},
        UnsafeFolderCase{"WritableByItsGroup", 0770, 0,
                         "others can write in the folder (mode 0770), so it is not used"},
        UnsafeFolderCase{"AnotherUsers", 0700, 4321,
                         "the folder belongs to another user (4321), so it is not used"}),
    [](const auto& info) { return std::string(info.param.name); });

// What keeps the file from being made is found before anything is typed,
// and told again at the end even when no answer came.
TEST(KeptSurvey, AFileThatCannotBeMadeIsToldAtTheStart) {
  const ScratchFolder folder;
  const std::string blocker = folder.fileWith("file", "not a folder\n").string();
  KeptSurvey survey(blocker + "/roomheat", kStart, nullptr);
  const std::optional<std::string> note = survey.checkAtStart();
  ASSERT_TRUE(note.has_value());
  EXPECT_NE(note->find("the answers will not be kept: " + blocker + "/roomheat: Not a directory"),
            std::string::npos)
      << *note;
  EXPECT_NE(survey.endLine().find("the answers were not kept"), std::string::npos);
  // The start's trial leaves nothing behind in a folder that works.
  KeptSurvey fine(folder.path().string(), kStart, nullptr);
  EXPECT_EQ(fine.checkAtStart(), std::nullopt);
  EXPECT_EQ(namesIn(folder.path().string()), std::vector<std::string>{"file"});
  EXPECT_EQ(fine.endLine(), "");
}

// A file whose first answer cannot be written (here a file size limit of
// 0) is removed, not left empty to look like a survey kept.
TEST(KeptSurvey, AFileThatCannotTakeItsFirstAnswerIsRemoved) {
  const ScratchFolder folder;
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldAction = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit none = before;
  none.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
  KeptSurvey survey(folder.path().string(), kStart, nullptr);
  bool stopped = false;
  try {
    survey.lineAccepted("180");
  } catch (const StopSignal&) {
    stopped = true;
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, oldAction);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(namesIn(folder.path().string()), std::vector<std::string>{});
  EXPECT_EQ(survey.failureMessage(),
            "roomheat: the answers were not kept: " + folder.file(kStart).string() +
                ": the first answer could not be written: File too large; the file is removed "
                "(--save FILE keeps them in a file of your choice)");
}

}  // namespace
}  // namespace roomheat
