// The saved survey: lines appended as the input reads them back, a file that
// is never overwritten, and a failed save that ends the run.

#include "answers/answer_saver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "answers/answer_stops.h"
#include "console/stop_signal.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;

using Folder = testing::ScratchFolder;

using roomheat::testing::readFile;

TEST(AnswerSaver, AppendsEachAcceptedLineAndNoRefusedOne) {
  Folder folder;
  const SaveFile file = createSaveFile(folder.file("house.txt"));
  ASSERT_GE(file.fd, 0) << file.problem;
  AnswerSaver saver(file.fd, file.name);
  saver.lineAccepted("180");
  saver.lineRefused("180F", AnswerKind::Integer16, Refusal::RedoFromStart);
  saver.lineAccepted("");
  saver.lineAccepted("*");
  ::close(file.fd);
  EXPECT_EQ(readFile(folder.file("house.txt")), "180\n\n*\n");
}

TEST(AnswerSaver, AFullDiskEndsTheRunAndSaysSo) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  AnswerSaver saver(full, "house.txt");
  try {
    saver.lineAccepted("180");
    FAIL() << "a failed save must end the run";
  } catch (const StopSignal& stop) {
    EXPECT_EQ(stop.code(), kSaveFailed);
  }
  ::close(full);
  const std::string message = saver.failureMessage();
  EXPECT_EQ(message.rfind("roomheat: house.txt: ", 0), 0u) << message;
  EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
}

TEST(CreateSaveFile, NeverOverwritesAFile) {
  Folder folder;
  std::ofstream(folder.file("house.txt")) << "180\n";
  const SaveFile file = createSaveFile(folder.file("house.txt"));
  EXPECT_LT(file.fd, 0);
  EXPECT_TRUE(file.exists);
  EXPECT_EQ(readFile(folder.file("house.txt")), "180\n");
  const SaveFile missingFolder = createSaveFile(folder.file("none/house.txt"));
  EXPECT_LT(missingFolder.fd, 0);
  EXPECT_FALSE(missingFolder.exists);
  EXPECT_EQ(missingFolder.problem, "No such file or directory");
}

TEST(OpenSaveFileForResume, EndsALastLineWithoutItsLineEnd) {
  Folder folder;
  for (const auto& [before, after] : {std::pair<std::string, std::string>{"180\n60", "180\n60\n"},
                                      {"180\n", "180\n"},
                                      {"180\r\n", "180\r\n"},
                                      {"", ""}}) {
    const std::string path = folder.file("resume.txt").string();
    std::ofstream(path, std::ios::binary) << before;
    const SaveFile file = openSaveFileForResume(path);
    ASSERT_GE(file.fd, 0) << file.problem;
    ::close(file.fd);
    EXPECT_EQ(readFile(path), after);
  }
}

// A resumed file goes on with its own line end: after a lone CR an LF would
// join it into one line end, and the empty answer saved with it would be lost.
TEST(OpenSaveFileForResume, NewAnswersGetTheFilesOwnLineEnd) {
  struct Case {
    std::string before;
    std::string lineEnd;
    std::string after;  // once "" and "12" are saved
  } cases[] = {
      {"180\r", "\r", "180\r\r12\r"},
      {"180\r\n", "\r\n", "180\r\n\r\n12\r\n"},
      {"180\n", "\n", "180\n\n12\n"},
      {"180\r60", "\r", "180\r60\r\r12\r"},
      {"180\r\n60", "\r\n", "180\r\n60\r\n\r\n12\r\n"},
      {"180", "\n", "180\n\n12\n"},
      {"", "\n", "\n12\n"},
      {"180\r\n600\r", "\r", "180\r\n600\r\r12\r"},
  };
  for (const Case& c : cases) {
    Folder folder;
    const std::string path = folder.file("resume.txt");
    std::ofstream(path, std::ios::binary) << c.before;
    const SaveFile file = openSaveFileForResume(path);
    ASSERT_GE(file.fd, 0) << file.message;
    EXPECT_EQ(file.lineEnd, c.lineEnd) << c.before;
    AnswerSaver saver(file.fd, file.name, file.lineEnd);
    saver.lineAccepted("");
    saver.lineAccepted("12");
    ::close(file.fd);
    ::close(file.readFd);
    EXPECT_EQ(readFile(path), c.after) << c.before;
  }
}

// The part of a line that a file size limit let through is taken back: the
// file is as it was before the answer, and the reason is the limit's.
TEST(AnswerSaver, ASaveCutShortLeavesTheFileAsItWas) {
  Folder folder;
  const std::string path = folder.file("house.txt");
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const SaveFile file = createSaveFile(path);
    AnswerSaver saver(file.fd, file.name);
    saver.lineAccepted("180");
    try {
      saver.lineAccepted("600000");  // 4 bytes fit, 3 do not
    } catch (const StopSignal&) {
      const std::string message = saver.failureMessage();
      [[maybe_unused]] ssize_t n = ::write(pipeFds[1], message.data(), message.size());
      ::_exit(0);
    }
    ::_exit(1);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not fail";
  EXPECT_EQ(readFile(path), "180\n");
  EXPECT_NE(message.find("could not be saved: File too large"), std::string::npos) << message;
}

// One run per survey file: while another process holds it, it is refused
// with that process named, and nothing is written; once that process has
// ended, it opens.
TEST(SurveyFileLock, AFileInUseIsRefusedNamingTheProcess) {
  Folder folder;
  const std::string path = folder.file("house.txt");
  std::ofstream(path, std::ios::binary) << "180";
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const SaveFile file = openSaveFileForResume(path);
    [[maybe_unused]] ssize_t n = ::write(ready[1], file.fd >= 0 ? "y" : "n", 1);
    char go = 0;
    n = ::read(done[0], &go, 1);
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  const std::string before = readFile(path);

  const SaveFile second = openSaveFileForResume(path);
  EXPECT_LT(second.fd, 0);
  EXPECT_EQ(second.message,
            path + " is in use by another roomheat (process " + std::to_string(holder) + ")");
  EXPECT_EQ(readFile(path), before);

  [[maybe_unused]] ssize_t n = ::write(done[1], "g", 1);
  ::waitpid(holder, nullptr, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
  const SaveFile after = openSaveFileForResume(path);
  EXPECT_GE(after.fd, 0) << after.message;
  ::close(after.fd);
  ::close(after.readFd);
}

TEST(AnswerFileText, WritesCodesAsTheInputReadsThemBack) {
  EXPECT_EQ(answerFileText("KITCHEN 2"), "KITCHEN 2");
  EXPECT_EQ(answerFileText("\x82t\xe9"), "\xc3\xa9t\xce\x98");  // é, then theta (code 233)
}

}  // namespace
}  // namespace roomheat
