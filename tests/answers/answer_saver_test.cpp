// The saved survey: lines appended as the input reads them back, a file that
// is never overwritten, and a failed save that ends the run.

#include "answers/answer_saver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

TEST(AnswerFileText, WritesCodesAsTheInputReadsThemBack) {
  EXPECT_EQ(answerFileText("KITCHEN 2"), "KITCHEN 2");
  EXPECT_EQ(answerFileText("\x82t\xe9"), "\xc3\xa9t\xce\x98");  // é, then theta (code 233)
}

}  // namespace
}  // namespace roomheat
