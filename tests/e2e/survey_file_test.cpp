// The survey file of --save and --resume on a pseudo-terminal: control keys
// come back as typed, a save cut short (a file size limit, a full disk)
// leaves the file as it was and says why, the file's own line ends are kept,
// one session at a time, and no start that can hang or mislead.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pty_program.h"
#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::PtyProgram;
using testing::readFile;

constexpr const char* kFirstQuestion = "WHAT AVERAGE WATER TEMPERATURE";
constexpr const char* kKeyPrompt = "Hit any key to return to system";

PtyProgram::Options withArguments(std::vector<std::string> arguments) {
  PtyProgram::Options options;
  options.arguments = std::move(arguments);
  return options;
}

void write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The screen as one text, each row padded to its 80 columns, so that a
// message wrapped over rows reads as one.
std::string shownText(PtyProgram& program) {
  std::string text;
  for (const std::string& row : program.screen()) {
    std::size_t columns = 0;
    for (const char c : row) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    text += row + std::string(columns < 80 ? 80 - columns : 0, ' ');
  }
  return text;
}

// Whether the screen shows the text, once the output written before the
// program ended has been read (waiting a little for it).
::testing::AssertionResult shows(PtyProgram& program, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(2000);
  while (shownText(program).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline)
      return testing::waitFailed("\"" + text + "\"", milliseconds(2000), program.screen());
    std::this_thread::sleep_for(milliseconds(10));
  }
  return ::testing::AssertionSuccess();
}

// Types a line and waits for the question after it.
void answer(PtyProgram& program, const std::string& line, const std::string& next) {
  program.type(line + "\r");
  ASSERT_TRUE(program.waitForText(next)) << "after '" << line << "' waiting for '" << next << "'";
}

// Ctrl+C, then a key at the prompt: the usual end of a typed session.
void breakOff(PtyProgram& program) {
  program.type("\x03");
  ASSERT_TRUE(program.waitForText(kKeyPrompt));
  std::this_thread::sleep_for(milliseconds(400));  // past the pause before the wait
  program.type("\r");
  ASSERT_TRUE(program.waitForEnd());
}

// A survey of the example house up to the given room answers, with LF ends.
std::string houseAnd(const std::vector<std::string>& roomAnswers, const std::string& end = "\n") {
  std::string text = "180" + end + "600" + end + "70" + end;
  for (const std::string& a : roomAnswers) text += a + end;
  return text;
}

// Ctrl+A at HEIGHT and in the room name: what the screen showed, --resume
// shows again, and the saved file holds the characters as their glyphs.
TEST(SurveyFile, ControlCharactersComeBackAsTyped) {
  testing::ScratchFolder folder("survey-file");
  const std::string saved = folder.file("house.txt").string();
  std::vector<std::string> typedScreen;
  {
    PtyProgram program(ROOMHEAT_BINARY, withArguments({"--save", saved}));
    ASSERT_TRUE(program.waitForText(kFirstQuestion));
    answer(program, "180", "HOW MANY BTU");
    answer(program, "600", "DESIGN TEMPERATURE");
    answer(program, "70", "ROOM NAME? .4q");
    answer(program,
           "A\x01"
           "B",
           "HEIGHT? .5q");
    answer(program,
           "8\x01"
           "5",
           "LENGTH? .6q");
    typedScreen = program.screen();
    breakOff(program);
  }
  EXPECT_EQ(readFile(saved), "# roomheat answers 1\n" + houseAnd({"A\u263aB", "8\u263a5"}));
  ASSERT_GE(typedScreen.size(), 4u);
  EXPECT_EQ(typedScreen[3].substr(0, 30), "       HEIGHT              8.0")
      << "the height is 8, the number before the control character";

  PtyProgram resumed(ROOMHEAT_BINARY, withArguments({"--resume", saved}));
  ASSERT_TRUE(resumed.waitForText("LENGTH? .6q"));
  EXPECT_EQ(resumed.screen(), typedScreen);
  breakOff(resumed);
  EXPECT_EQ(readFile(saved), "# roomheat answers 1\n" + houseAnd({"A\u263aB", "8\u263a5"}));
}

// A save that cannot be made whole: the file keeps exactly the answers
// before it, and the user is told the real reason.
TEST(SurveyFile, AFileSizeLimitCutsNoAnswerAndIsNamed) {
  testing::ScratchFolder folder("survey-file");
  const std::string saved = folder.file("house.txt").string();
  const std::string before = houseAnd({"KITCHEN", "8"});
  write(saved, before);
  PtyProgram::Options options = withArguments({"--resume", saved});
  options.fileSizeLimit = static_cast<long long>(before.size()) + 10;
  PtyProgram program(ROOMHEAT_BINARY, options);
  ASSERT_TRUE(program.waitForText("LENGTH? .6q"));
  program.type("12.00000000000000\r");  // longer than the room left
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.exitStatus(), 1);
  EXPECT_TRUE(shows(program, "the last answer could not be saved: File too large"))
      << shownText(program);
  EXPECT_EQ(readFile(saved), before);
}

// A small file system, full: the part of the answer that still fitted is
// taken back, and the reason is the full disk.
TEST(SurveyFile, AFullDiskCutsNoAnswerAndIsNamed) {
  testing::ScratchFolder folder("survey-file");
  const fs::path mountPoint = folder.path() / "small";
  fs::create_directory(mountPoint);
  if (::mount("roomheat-test", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{mountPoint.string()};

  const std::string saved = (mountPoint / "house.txt").string();
  // Finished rooms up to just short of a page, so that the next answer needs
  // one block more.
  const auto room = [](std::size_t nameLength) {
    return std::string(nameLength, 'R') +
           "\n8\n12\n10\n22\n\n+\n2\n3\n5\n4\n6\n\n\n.1\n.05\n.8\n.25\n10\n.09\n\n\n";
  };
  std::string before = houseAnd({});
  while (before.size() + room(200).size() + room(1).size() < 4090) before += room(200);
  before += room(4090 - before.size() - room(0).size());
  ASSERT_EQ(before.size(), 4090u);
  write(saved, before);
  {
    std::ofstream filler((mountPoint / "filler").string(), std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  PtyProgram program(ROOMHEAT_BINARY, withArguments({"--resume", saved}));
  ASSERT_TRUE(program.waitForText("ROOM NAME? .4q")) << "not where the file ends";
  program.type("ABCDEFGHIJKLMNOPQRST\r");
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.exitStatus(), 1);
  EXPECT_TRUE(shows(program, "the last answer could not be saved: No space left on device"))
      << shownText(program);
  EXPECT_EQ(readFile(saved), before);
}

// A file whose line ends are CR, CR LF or LF, resumed and continued with
// empty answers: every answer reads back at its own question, which the
// batch run of the file shows by the question it stops at.
TEST(SurveyFile, ResumingKeepsTheFilesLineEnds) {
  for (const std::string end : {"\r", "\r\n", "\n"}) {
    testing::ScratchFolder folder("survey-file");
    const std::string saved = folder.file("house.txt").string();
    const std::string before = houseAnd({"KITCHEN", "8", "12", "10", "22"}, end);
    write(saved, before);
    {
      PtyProgram program(ROOMHEAT_BINARY, withArguments({"--resume", saved}));
      ASSERT_TRUE(program.waitForText("MAIN ENTRY ROOM"));
      answer(program, "", "WEATHERSTRIPPING");
      answer(program, "", "HOW MANY WALLS");
      answer(program, "2", "HEIGHT OF OPENING # 1");
      breakOff(program);
    }
    EXPECT_EQ(readFile(saved), before + end + end + "2" + end);
    const auto batch = testing::runCommand({ROOMHEAT_BINARY, saved}, "");
    EXPECT_EQ(batch.exitStatus, 1);
    EXPECT_NE(batch.errorOutput.find("no answer to HEIGHT OF OPENING # 1 (.12q)"),
              std::string::npos)
        << batch.errorOutput;
  }
}

// Two runs on one survey file: the second is refused before it touches the
// terminal, names the process of the first, and writes nothing.
TEST(SurveyFile, ASecondSessionOnAFileInUseIsRefused) {
  for (const char* first : {"--save", "--resume"}) {
    for (const char* then : {"--resume", "--edit"}) {
      const std::string pair = std::string(first) + " then " + then;
      testing::ScratchFolder folder("survey-file");
      const std::string saved = folder.file("house.txt").string();
      if (std::string(first) == "--resume") write(saved, houseAnd({"KITCHEN"}));
      PtyProgram running(ROOMHEAT_BINARY, withArguments({first, saved}));
      ASSERT_TRUE(
          running.waitForText(std::string(first) == "--save" ? kFirstQuestion : "HEIGHT? .5q"));
      const std::string contents = readFile(saved);

      // An editor that changes nothing, should --edit ever get that far.
      PtyProgram::Options options = withArguments({then, saved});
      options.environment = {"VISUAL=true", "EDITOR=true"};
      PtyProgram second(ROOMHEAT_BINARY, options);
      ASSERT_TRUE(second.waitForEnd()) << pair;
      EXPECT_EQ(second.exitStatus(), 2) << pair;
      EXPECT_TRUE(shows(second, "roomheat: " + saved + " is in use by another roomheat (process " +
                                    std::to_string(running.pid()) + ")"))
          << pair << ": " << shownText(second);
      EXPECT_TRUE(PtyProgram::sameSettings(second.settingsNow(), second.settingsBefore()));
      EXPECT_FALSE(second.showsText(kFirstQuestion)) << "the survey was drawn";
      EXPECT_EQ(readFile(saved), contents);
      EXPECT_TRUE(running.inRawMode()) << "the first run lost its terminal";
      breakOff(running);
    }
  }
}

// --edit holds the lock while its editor runs: a --resume then is refused,
// naming the --edit, and in a terminal too small for the screens as well:
// the file in use is told first.
TEST(SurveyFile, AFileBeingEditedIsInUse) {
  const struct { unsigned short rows, columns; } terminals[] = {{25, 80}, {24, 80}, {25, 79}};
  for (const auto& terminal : terminals) {
    SCOPED_TRACE(std::to_string(terminal.columns) + " x " + std::to_string(terminal.rows));
    testing::ScratchFolder folder("survey-file");
    const std::string saved = folder.file("house.txt").string();
    write(saved, houseAnd({"KITCHEN"}));
    const std::string marker = folder.file("editing").string();
    PtyProgram::Options options = withArguments({"--edit", saved});
    // An editor that says it has started, then waits for the file to go.
    options.environment = {"VISUAL=sh -c 'touch " + marker + "; while [ -e " + marker +
                           " ]; do sleep 0.05; done' editor"};
    PtyProgram editing(ROOMHEAT_BINARY, options);
    const auto deadline = std::chrono::steady_clock::now() + milliseconds(5000);
    while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(10));
    ASSERT_TRUE(fs::exists(marker)) << "the editor did not start";

    PtyProgram::Options resuming = withArguments({"--resume", saved});
    resuming.rows = terminal.rows;
    resuming.columns = terminal.columns;
    PtyProgram resumed(ROOMHEAT_BINARY, resuming);
    ASSERT_TRUE(resumed.waitForEnd());
    EXPECT_EQ(resumed.exitStatus(), 2);
    EXPECT_TRUE(shows(resumed, "roomheat: " + saved + " is in use by another roomheat (process " +
                                   std::to_string(editing.pid()) + ")"))
        << shownText(resumed);
    EXPECT_EQ(shownText(resumed).find("Terminal smaller"), std::string::npos);
    fs::remove(marker);
    ASSERT_TRUE(editing.waitForEnd());
    EXPECT_EQ(editing.exitStatus(), 0);
    EXPECT_EQ(readFile(saved), houseAnd({"KITCHEN"}));
  }
}

// What cannot be a survey file is refused at once with what it is: a FIFO
// (which would block the open), a device, a folder, a dangling symbolic link
// (for --save too, which never follows one).
TEST(SurveyFile, WhatIsNoSurveyFileIsRefusedAtOnce) {
  testing::ScratchFolder folder("survey-file");
  const std::string fifo = folder.file("fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = folder.file("link.txt").string();
  ASSERT_EQ(::symlink("missing.txt", link.c_str()), 0);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--resume", fifo}, fifo + ": not a regular file"},
      {{"--resume", "/dev/zero"}, "/dev/zero: not a regular file"},
      {{"--resume", folder.path().string()}, folder.path().string() + ": not a regular file"},
      {{"--resume", link}, link + " is a symbolic link to \"missing.txt\", which does not exist"},
      {{"--save", link}, link + " is a symbolic link to \"missing.txt\", which does not exist"},
  };
  for (const Case& c : cases) {
    PtyProgram program(ROOMHEAT_BINARY, withArguments(c.arguments));
    ASSERT_TRUE(program.waitForEnd(milliseconds(3000))) << c.message;
    EXPECT_EQ(program.exitStatus(), 2) << c.message;
    EXPECT_TRUE(shows(program, "roomheat: " + c.message)) << shownText(program);
    EXPECT_TRUE(PtyProgram::sameSettings(program.settingsNow(), program.settingsBefore()));
  }
  EXPECT_FALSE(fs::exists(folder.path() / "missing.txt"));
}

// A file with a second name: a run that keeps answers in it is refused at
// start, since a new copy of it (an edit) would leave the other name with
// the old answers and another lock.
TEST(SurveyFile, AFileWithASecondNameIsRefusedAtOnce) {
  testing::ScratchFolder folder("survey-file");
  const std::string file = folder.fileWith("house.txt", "180\n600\n70\n").string();
  const std::string second = folder.file("second.txt").string();
  ASSERT_EQ(::link(file.c_str(), second.c_str()), 0);
  PtyProgram program(ROOMHEAT_BINARY, withArguments({"--resume", file}));
  ASSERT_TRUE(program.waitForEnd(milliseconds(3000)));
  EXPECT_EQ(program.exitStatus(), 2);
  EXPECT_TRUE(shows(program, "roomheat: " + file + " has 2 hard links")) << shownText(program);
  EXPECT_TRUE(PtyProgram::sameSettings(program.settingsNow(), program.settingsBefore()));
  EXPECT_EQ(testing::readFile(file), "180\n600\n70\n");
}

// An answer file that is an endless line of NUL bytes ends, refused, rather
// than spinning for ever.
TEST(AnswerFile, AnEndlessLineIsRefused) {
  const auto run =
      testing::runCommand({ROOMHEAT_BINARY, "/dev/zero"}, "", std::chrono::seconds(10));
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.errorOutput.find("/dev/zero:1: \"\" refused at WHAT AVERAGE WATER TEMPERATURE"),
            std::string::npos)
      << run.errorOutput;
  EXPECT_NE(run.errorOutput.find("a line longer than 255 characters"), std::string::npos);
}

// A saved survey never holds the break key's byte: one is refused with its
// line, where it would have ended the resumed run at once without a word.
TEST(SurveyFile, ACtrlCByteInASavedSurveyIsRefusedWithItsLine) {
  testing::ScratchFolder folder("survey-file");
  const std::string saved = folder.file("house.txt").string();
  write(saved,
        "180\n600\n7\x03"
        "0\n");
  PtyProgram program(ROOMHEAT_BINARY, withArguments({"--resume", saved}));
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.exitStatus(), 1);
  EXPECT_TRUE(shows(program, saved + ":3: \"7\\x03\" refused at DESIGN TEMPERATURE DIFFERENCE"))
      << shownText(program);
  EXPECT_TRUE(shows(program, "a Ctrl+C byte, which a saved survey never holds"));
  EXPECT_TRUE(PtyProgram::sameSettings(program.settingsNow(), program.settingsBefore()));
}

}  // namespace
}  // namespace roomheat
