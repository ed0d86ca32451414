// A saved or kept file replaced by the answers that stand: the notes that
// head it kept, its mode kept, the lock on the new file before it takes the
// old one's place, a path through a link replacing the file it leads to,
// and appending going on in the new file. A file that is no longer the one
// locked is refused and left alone.

#include "answers/answer_rewrite.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "answers/answer_saver.h"
#include "answers/answer_stops.h"
#include "answers/file_lock.h"
#include "console/stop_signal.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

struct HeaderCase {
  const char* name;
  std::string text;
  std::string header;
};

class Header : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(Header, IsTheNotesBeforeTheFirstAnswer) {
  EXPECT_EQ(leadingNoteLines(GetParam().text), GetParam().header);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Header,
    ::testing::Values(HeaderCase{"None", "180\n600\n", ""}, HeaderCase{"Empty", "", ""},
                      HeaderCase{"TwoNotes", "# roomheat answers 1\n# job: X\n180\n",
                                 "# roomheat answers 1\n# job: X\n"},
                      HeaderCase{"ANoteAfterAnAnswerIsAnAnswer", "180\n# x\n", ""},
                      HeaderCase{"CrLf", "# a\r\n180\r\n", "# a\r\n"},
                      HeaderCase{"LoneCr", "# a\r180\r", "# a\r"},
                      HeaderCase{"OnlyANoteWithoutItsEnd", "# a", "# a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerFileText, PutsTheHeaderFirstAndEndsEveryLineAsTheFileDoes) {
  EXPECT_EQ(answerFileTextOf("# a\r\n", {"180", "", "\x81"}, "\r\n"), "# a\r\n180\r\n\r\n\xC3\xBC\r\n");
  EXPECT_EQ(answerFileTextOf("# a", {"180"}, "\n"), "# a\n180\n");
  EXPECT_EQ(answerFileTextOf("", {}, "\n"), "");
}

// Whether another process can lock the file at `path` now.
bool lockableElsewhere(const fs::path& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    ::_exit(fd >= 0 && !lockForSession(fd) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Rewrite : ::testing::Test {
  testing::ScratchFolder folder;
  fs::path path = folder.file("house.txt");

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(Rewrite, ReplacesTheFileKeepsItsNotesAndModeAndAppendsAfter) {
  std::ofstream(path) << "# roomheat answers 1\n180\n";
  ::chmod(path.c_str(), 0640);
  const SaveFile file = openSaveFileForResume(path.string());
  ASSERT_GE(file.fd, 0) << file.message;
  AnswerSaver saver(file.fd, file.name, file.lineEnd, file.path);
  saver.lineAccepted("600");
  saver.lineAccepted("70");
  saver.lineAccepted("KITCHEN");
  saver.lineAccepted("*");
  saver.replaceWith(std::vector<std::string>{"180", "600", "70"});
  // The new file is locked by this run (asked before this process opens
  // and closes it, which would let its lock go).
  EXPECT_FALSE(lockableElsewhere(path));
  EXPECT_EQ(readFile(path), "# roomheat answers 1\n180\n600\n70\n");
  saver.lineAccepted("DEN");
  EXPECT_EQ(readFile(path), "# roomheat answers 1\n180\n600\n70\nDEN\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // Nothing else is left in the folder.
  EXPECT_EQ(entries(), std::vector<std::string>{"house.txt"});
  ::close(file.fd);
  ::close(file.readFd);
}

// A first answer that begins with '#' is an answer, not a note heading the
// file: it is written once.
TEST_F(Rewrite, AFirstAnswerBeginningWithHashIsWrittenOnce) {
  std::ofstream(path) << "#1\n600\n";
  const SaveFile file = openSaveFileForResume(path.string());
  ASSERT_GE(file.fd, 0) << file.message;
  AnswerSaver saver(file.fd, file.name, file.lineEnd, file.path);
  saver.replaceWith(std::vector<std::string>{"#1", "550"});
  EXPECT_EQ(readFile(path), "#1\n550\n");
  ::close(file.fd);
  ::close(file.readFd);
}

TEST_F(Rewrite, ThroughASymbolicLinkReplacesTheFileItLeadsTo) {
  const fs::path real = folder.file("real.txt");
  std::ofstream(real) << "180\n600\n";
  fs::create_symlink(real, path);
  const SaveFile file = openSaveFileForResume(path.string());
  ASSERT_GE(file.fd, 0) << file.message;
  AnswerSaver saver(file.fd, file.name, file.lineEnd, file.path);
  saver.replaceWith(std::vector<std::string>{"180", "550"});
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(readFile(real), "180\n550\n");
  ::close(file.fd);
  ::close(file.readFd);
}

TEST_F(Rewrite, AFileNoLongerTheOneLockedIsLeftAloneAndTheRunEnds) {
  std::ofstream(path) << "180\n";
  const SaveFile file = openSaveFileForResume(path.string());
  ASSERT_GE(file.fd, 0) << file.message;
  AnswerSaver saver(file.fd, file.name, file.lineEnd, file.path);
  const fs::path other = folder.file("other.txt");
  std::ofstream(other) << "999\n";
  fs::rename(other, path);
  try {
    saver.replaceWith(std::vector<std::string>{"180", "600"});
    FAIL() << "the replacement must end the run";
  } catch (const StopSignal& stop) {
    EXPECT_EQ(stop.code(), kSaveFailed);
  }
  EXPECT_EQ(readFile(path), "999\n");
  EXPECT_NE(saver.failureMessage().find("corrected answers could not be written"), std::string::npos)
      << saver.failureMessage();
  EXPECT_EQ(entries(), std::vector<std::string>{"house.txt"});
  ::close(file.fd);
  ::close(file.readFd);
}

TEST_F(Rewrite, LinesTheSurveyCouldNotGiveEndTheRunWithTheReason) {
  const SaveFile file = createSaveFile(path.string());
  ASSERT_GE(file.fd, 0) << file.message;
  AnswerSaver saver(file.fd, file.name, file.lineEnd, file.path);
  saver.lineAccepted("180");
  EXPECT_THROW(saver.replaceWith(std::nullopt, "too many rooms"), StopSignal);
  EXPECT_NE(saver.failureMessage().find("too many rooms"), std::string::npos);
  EXPECT_EQ(readFile(path), "180\n");
  ::close(file.fd);
}

}  // namespace
}  // namespace roomheat
