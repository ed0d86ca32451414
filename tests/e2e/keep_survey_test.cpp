// Keeping a survey typed at the terminal (tmux, 80 x 25): --save appends
// every accepted answer to a new file as it is typed, so a break or a kill
// loses nothing accepted; --resume replays the file unseen and goes on at
// the terminal, appending only the new answers, with the screen a typed
// session would show.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/example_answers.h"
#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"
#include "support/typed_answers.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;
using testing::TmuxSession;

using roomheat::testing::readFile;

using Folder = testing::ScratchFolder;

std::string program(const std::string& options) {
  return TmuxSession::shellQuote(ROOMHEAT_BINARY) + " " + options;
}

using testing::answer;
using testing::answerAll;
using testing::joined;
using Answer = testing::TypedAnswer;
const std::vector<Answer>& kHouse = testing::kTypedHouse;
const std::vector<Answer>& kKitchen = testing::kTypedKitchen;

// What every file the program writes begins with.
const std::string kVersionLine = "# roomheat answers 1\n";

// What is saved when the KITCHEN's last question is asked: the example
// answers less the empty line that answers it.
const std::string kKitchenFile = [] {
  std::string answers = testing::answerText(testing::exampleAnswerLines("kitchen"));
  answers.pop_back();
  return answers;
}();

// Types the house and the kitchen, then ends by the break key.
void kitchenThenBreak(TmuxSession& pane) {
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  answerAll(pane, kHouse);
  answerAll(pane, kKitchen);
  answer(pane, "", "ROOM NAME? .4q");
  ASSERT_TRUE(pane.breakAndLeave());
}

TEST(Save, ARoomThenABreakReplaysToThatRoomsReport) {
  Folder folder;
  const fs::path saved = folder.file("house.txt");
  {
    TmuxSession pane(program("--save " + TmuxSession::shellQuote(saved.string())));
    kitchenThenBreak(pane);
    EXPECT_EQ(pane.exitStatus(), 0);
    EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  }
  EXPECT_EQ(readFile(saved), kVersionLine + std::string(kKitchenFile) + "\n");
  const auto replay = testing::runCommand({ROOMHEAT_BINARY, saved.string()}, "");
  EXPECT_EQ(replay.exitStatus, 0);
  EXPECT_EQ(replay.output,
            readFile(fs::path(ROOMHEAT_SOURCE_DIR) / "examples" / "kitchen.report.txt"));
}

TEST(Save, AKillInsideARoomLosesNoAcceptedAnswer) {
  Folder folder;
  const fs::path saved = folder.file("house.txt");
  TmuxSession pane(program("--save " + TmuxSession::shellQuote(saved.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  answerAll(pane, kHouse);
  answer(pane, "KITCHEN", "HEIGHT? .5q");
  answer(pane, "8", "LENGTH? .6q");
  answer(pane, "1,2", "Redo from start");  // refused: not kept
  pane.sendText("12");                     // typed, not yet accepted
  ASSERT_TRUE(pane.waitForText("12"));
  pane.signalProgram(SIGKILL);
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(readFile(saved), "# roomheat answers 1\n180\n600\n70\nKITCHEN\n8\n");
}

TEST(Save, AnExistingFileIsRefusedAndLeftAsItWas) {
  Folder folder;
  const fs::path saved = folder.file("house.txt");
  std::ofstream(saved) << "180\n";
  TmuxSession pane(program("--save " + TmuxSession::shellQuote(saved.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 2);
  EXPECT_EQ(readFile(saved), "180\n");
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  bool told = false;
  for (const std::string& row : pane.screen())
    told = told || row.find("--resume") != std::string::npos;
  EXPECT_TRUE(told);
}

struct ResumeCase {
  const char* name;
  std::string savedBefore;         // the file as --resume finds it
  std::vector<Answer> typedAfter;  // answered at the terminal then
  std::vector<Answer> typedWhole;  // the same survey typed from the start
  std::string appended;            // what the file gains
};

class Resume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(Resume, GoesOnWhereTheFileEndedWithTheScreenOfATypedSession) {
  const ResumeCase& c = GetParam();
  std::vector<std::string> typedScreen;
  {
    TmuxSession pane(program(""));
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
    answerAll(pane, c.typedWhole);
    typedScreen = pane.screen();
  }
  Folder folder;
  const fs::path saved = folder.file("house.txt");
  std::ofstream(saved, std::ios::binary) << c.savedBefore;
  TmuxSession pane(program("--resume " + TmuxSession::shellQuote(saved.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitFor(
      [&] { return !pane.screen().empty() && pane.screen() != std::vector<std::string>(25, ""); }));
  answerAll(pane, c.typedAfter);
  EXPECT_EQ(pane.screen(), typedScreen);
  EXPECT_EQ(readFile(saved), c.savedBefore + c.appended);
}

INSTANTIATE_TEST_SUITE_P(
    Where, Resume,
    ::testing::Values(
        ResumeCase{"InsideARoom",
                   "180\n600\n70\nKITCHEN\n8\n12\n",
                   {{"10", "EXPOSED WALL LENGTH? .8q"}, {"22", "MAIN ENTRY ROOM"}},
                   joined({kHouse, {kKitchen.begin(), kKitchen.begin() + 5}}),
                   "10\n22\n"},
        ResumeCase{"BetweenRooms",
                   std::string(kKitchenFile) + "\n",
                   {{"DEN", "HEIGHT? .5q"}},
                   joined({kHouse, kKitchen, {{"", "ROOM NAME? .4q"}, {"DEN", "HEIGHT? .5q"}}}),
                   "DEN\n"},
        // The question asked again after a saved back-up offers its answer,
        // and the Enter that keeps it saves it.
        ResumeCase{"AfterABackUp",
                   "180\n600\n70\nKITCHEN\n8\n12\n*\n",
                   {{"", "WIDTH? .7q"}},
                   joined({kHouse,
                           {kKitchen.begin(), kKitchen.begin() + 3},
                           {{"*", "LENGTH? .6q12"}, {"", "WIDTH? .7q"}}}),
                   "12\n"},
        // A last line without its line end is ended, then counts as a line.
        ResumeCase{"AfterALastLineWithoutItsEnd",
                   "180\n600\n70\nKITCHEN\n8",
                   {{"12", "WIDTH? .7q"}},
                   joined({kHouse, {kKitchen.begin(), kKitchen.begin() + 3}}),
                   "\n12\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused line in the openings list scrolls the two-line window; once it
// is answered, the window reads as it would had the answer come at once,
// which is all --resume can know (a refused line is not saved).
struct RefusedOpeningCase {
  const char* name;
  std::vector<Answer> openings;  // from the first opening's height on
};

class ResumeAfterARefusedOpening : public ::testing::TestWithParam<RefusedOpeningCase> {};

TEST_P(ResumeAfterARefusedOpening, ShowsTheTypedScreen) {
  Folder folder;
  const fs::path saved = folder.file("house.txt");
  std::vector<std::string> typedScreen;
  const std::vector<Answer> start = {
      {"KITCHEN", "HEIGHT? .5q"}, {"8", "LENGTH? .6q"},         {"12", "WIDTH? .7q"},
      {"10", "EXPOSED WALL"},     {"22", "MAIN ENTRY ROOM"},    {"", "WEATHERSTRIPPING"},
      {"+", "HOW MANY WALLS"},    {"2", "HEIGHT OF OPENING # 1"}};
  {
    TmuxSession pane(program("--save " + TmuxSession::shellQuote(saved.string())));
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
    answerAll(pane, joined({kHouse, start, GetParam().openings}));
    typedScreen = pane.screen();
  }
  TmuxSession pane(program("--resume " + TmuxSession::shellQuote(saved.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitFor([&] { return pane.screen() == typedScreen; })) << [&] {
    std::string rows;
    for (const std::string& row : pane.screen()) rows += row + "\n";
    rows += "-- typed:\n";
    for (const std::string& row : typedScreen) rows += row + "\n";
    return rows;
  }();
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ResumeAfterARefusedOpening,
    ::testing::Values(
        RefusedOpeningCase{"AtAHeight",
                           {{"x", "Redo from start"}, {"3", "WIDTH OF OPENING # 1"},
                            {"5", "HEIGHT OF OPENING # 2"}}},
        RefusedOpeningCase{"AtAWidth",
                           {{"3", "WIDTH OF OPENING # 1"}, {"1,5", "Redo from start"},
                            {"5", "HEIGHT OF OPENING # 2"}}},
        RefusedOpeningCase{"TwiceInARow",
                           {{"x", "Redo from start"}, {"y", "Redo from start"},
                            {"3", "WIDTH OF OPENING # 1"}, {"5", "HEIGHT OF OPENING # 2"},
                            {"4", "WIDTH OF OPENING # 2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Resume, ARefusedSavedLineFailsAsInBatchAndLeavesTheTerminalAlone) {
  Folder folder;
  const fs::path saved = folder.file("house.txt");
  std::ofstream(saved) << "180F\n";
  TmuxSession pane(program("--resume " + TmuxSession::shellQuote(saved.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 1);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  EXPECT_EQ(readFile(saved), "180F\n");
  std::string shown;
  for (const std::string& row : pane.screen()) shown += row;
  EXPECT_NE(shown.find(":1: \"180F\" refused at WHAT AVERAGE"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Procedure"), std::string::npos) << "the title screen was drawn";
}

// Thirty rooms resumed, then the rooms window scrolled from its newest
// rooms to the first and back.
TEST(Resume, TheRoomsWindowScrollsThroughThirtyRooms) {
  Folder folder;
  const fs::path saved = folder.file("house.txt");
  std::string answers = "180\n600\n70\n";
  const std::string room(
      std::string(kKitchenFile).substr(std::string("180\n600\n70\nKITCHEN").size()));
  for (int i = 1; i <= 30; ++i) {
    answers += "ROOM" + std::string(i < 10 ? "0" : "") + std::to_string(i) + room + "\n";
  }
  std::ofstream(saved, std::ios::binary) << answers;
  TmuxSession pane(program("--resume " + TmuxSession::shellQuote(saved.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("ROOM NAME? .4q"));
  pane.sendKey("F2");
  ASSERT_TRUE(pane.waitForText("ROOM30"));
  EXPECT_TRUE(pane.showsText("of 30"));
  EXPECT_FALSE(pane.showsText("ROOM01"));
  pane.sendKey("Home");
  ASSERT_TRUE(pane.waitForText("ROOM01"));
  EXPECT_FALSE(pane.showsText("ROOM30"));
  pane.sendKey("PageDown");
  pane.sendKey("End");
  ASSERT_TRUE(pane.waitForText("ROOM30"));
  EXPECT_FALSE(pane.showsText("ROOM01"));
  pane.sendKey("Escape");
  ASSERT_TRUE(pane.waitFor([&] { return !pane.showsText("ROOM30"); }));
  EXPECT_TRUE(pane.showsText("ROOM NAME? .4q"));
  EXPECT_EQ(readFile(saved), answers);
}

// --csv typed at a terminal has no answer file to read: a usage error that
// leaves the terminal as it was.
TEST(CsvAtATerminal, IsAUsageError) {
  TmuxSession pane(program("--csv"));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 2);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  EXPECT_EQ(pane.screen()[0].rfind("roomheat: --csv reads its answers from a file", 0), 0u)
      << pane.screen()[0];
}

TEST(KeepSurveyOptions, NeedATerminal) {
  Folder folder;
  const auto run =
      testing::runCommand({ROOMHEAT_BINARY, "--resume", folder.file("x").string()}, "");
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.errorOutput.find("need a terminal"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder.file("x")));
}

// Every survey typed at a terminal without --save is kept in the state
// folder, from its first accepted answer on, and the end says where.
struct Kept {
  Folder folder;
  std::string errors() const { return readFile(folder.path() / "stderr"); }
  // The program in the pane, its standard error to a file of the test's.
  std::string command(const std::string& environment, const std::string& options = "") const {
    return environment + " " + program(options) + " 2> " +
           TmuxSession::shellQuote((folder.path() / "stderr").string());
  }
};

std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

TEST(KeptSurvey, IsWrittenAsSaveWritesItInAPrivateFileNamedByItsStart) {
  Kept kept;
  const fs::path state = kept.folder.path() / "state";
  TmuxSession pane(kept.command("XDG_STATE_HOME=" + TmuxSession::shellQuote(state.string())));
  kitchenThenBreak(pane);
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  const std::vector<fs::path> files = filesIn(state / "roomheat");
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  // 2026-12-24T20.31.05.txt
  EXPECT_EQ(name.size(), 23u) << name;
  EXPECT_EQ(name.substr(10, 1), "T") << name;
  EXPECT_EQ(name.substr(19), ".txt") << name;
  EXPECT_EQ(readFile(files[0]), kVersionLine + std::string(kKitchenFile) + "\n");
  EXPECT_EQ(fs::status(files[0]).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(state / "roomheat").permissions() & fs::perms::all, fs::perms::owner_all);
  // The line's commands name the file, as one word of the shell.
  const std::string line = kept.errors();
  const std::string head =
      "roomheat: the answers are kept in " + files[0].string() + "; go on with roomheat --resume ";
  ASSERT_EQ(line.rfind(head, 0), 0u) << line;
  const std::size_t wordEnd = line.find(", or make a report with roomheat ", head.size());
  ASSERT_NE(wordEnd, std::string::npos) << line;
  const std::string word = line.substr(head.size(), wordEnd - head.size());
  EXPECT_EQ(line.substr(wordEnd), ", or make a report with roomheat " + word + " > report.txt\n");
  const auto named = testing::runCommand(
      {"/bin/sh", "-c", "for f in " + word + "; do printf '%s' \"$f\"; done"}, "");
  EXPECT_EQ(named.output, files[0].string()) << "the shell reads the word as the file's path";
  // The kept file makes the report of what was typed.
  const auto replay = testing::runCommand({ROOMHEAT_BINARY, files[0].string()}, "");
  EXPECT_EQ(replay.exitStatus, 0);
  EXPECT_EQ(replay.output,
            readFile(fs::path(ROOMHEAT_SOURCE_DIR) / "examples" / "kitchen.report.txt"));
}

TEST(KeptSurvey, DefaultsToTheHomeStateFolderShownWithATilde) {
  Kept kept;
  TmuxSession pane(kept.command("unset XDG_STATE_HOME; HOME=" +
                                TmuxSession::shellQuote(kept.folder.path().string())));
  kitchenThenBreak(pane);
  const std::vector<fs::path> files = filesIn(kept.folder.path() / ".local/state/roomheat");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(readFile(files[0]), kVersionLine + std::string(kKitchenFile) + "\n");
  EXPECT_EQ(kept.errors().rfind("roomheat: the answers are kept in ~/.local/state/roomheat/" +
                                    files[0].filename().string() + "; go on with",
                                0),
            0u)
      << kept.errors();
}

// No answer accepted: no file and no line; --no-keep: neither.
struct NothingKeptCase {
  const char* name;
  std::string options;
  std::vector<Answer> typed;
};

class NothingKept : public ::testing::TestWithParam<NothingKeptCase> {};

TEST_P(NothingKept, LeavesNoFileAndNoLine) {
  Kept kept;
  const fs::path state = kept.folder.path() / "state";
  TmuxSession pane(kept.command("XDG_STATE_HOME=" + TmuxSession::shellQuote(state.string()),
                                GetParam().options));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  answerAll(pane, GetParam().typed);
  ASSERT_TRUE(pane.breakAndLeave());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_TRUE(filesIn(state / "roomheat").empty());
  EXPECT_EQ(kept.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Runs, NothingKept,
                         ::testing::Values(NothingKeptCase{"NoAnswer", "", {}},
                                           NothingKeptCase{"RefusedOnly", "", {{"1,2", "Redo"}}},
                                           NothingKeptCase{"NoKeep", "--no-keep", kHouse}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeptSurvey, AFolderThatCannotBeMadeCostsTheSurveyNothingAndTheEndSaysWhy) {
  Kept kept;
  const fs::path blocker = kept.folder.path() / "file";
  std::ofstream(blocker) << "not a folder\n";
  TmuxSession pane(kept.command("XDG_STATE_HOME=" + TmuxSession::shellQuote(blocker.string())));
  kitchenThenBreak(pane);
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(kept.errors(), "roomheat: the answers were not kept: " + blocker.string() +
                               "/roomheat: Not a directory (--save FILE keeps them in a file of "
                               "your choice)\n");
}

// A saved slip that a back-up corrected, or one at the question being asked
// again, is not an answer that stands: no warning.
class ResumeCorrectedSlip : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ResumeCorrectedSlip, WarnsOfNothing) {
  Kept kept;
  const fs::path saved = kept.folder.path() / "house.txt";
  std::ofstream(saved) << GetParam().first;
  TmuxSession pane(kept.command("", "--resume " + TmuxSession::shellQuote(saved.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(GetParam().second));
  EXPECT_EQ(kept.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ResumeCorrectedSlip,
    ::testing::Values(std::pair{"180\n600\n70\nKITCHEN\neight\n*\n8\n", "LENGTH? .6q"},
                      std::pair{"180\n600\n70\nKITCHEN\n8\neighteen\n*\n", "LENGTH? .6qeighteen"}));

// A state folder others can write in is not used: the title screen says so
// before anything is typed, and the end says it again.
TEST(KeptSurvey, AStateFolderOthersCanWriteInIsNotUsedAndTheTitleScreenSaysWhy) {
  Kept kept;
  const fs::path state = kept.folder.path() / "state";
  fs::create_directories(state / "roomheat");
  fs::permissions(state / "roomheat", fs::perms::all);
  TmuxSession pane(kept.command("XDG_STATE_HOME=" + TmuxSession::shellQuote(state.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  std::string shown;
  for (int row = 11; row <= 13; ++row) shown += pane.cells(row, 1, 80);
  EXPECT_NE(shown.find("the answers will not be kept:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("others can write in the folder (mode 0777)"), std::string::npos) << shown;
  answerAll(pane, kHouse);
  ASSERT_TRUE(pane.breakAndLeave());
  EXPECT_TRUE(filesIn(state / "roomheat").empty());
  EXPECT_EQ(kept.errors(), "roomheat: the answers were not kept: " + (state / "roomheat").string() +
                               ": others can write in the folder (mode 0777), so it is not used "
                               "(--save FILE keeps them in a file of your choice)\n");
}

// TERM ends the survey as the break key does: with the line that names the
// kept file, once the terminal is put back.
TEST(KeptSurvey, TermEndsWithTheLineNamingTheKeptFile) {
  Kept kept;
  const fs::path state = kept.folder.path() / "state";
  TmuxSession pane(kept.command("XDG_STATE_HOME=" + TmuxSession::shellQuote(state.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  answerAll(pane, kHouse);
  pane.signalProgram(SIGTERM);
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 128 + SIGTERM);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  const std::vector<fs::path> files = filesIn(state / "roomheat");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(readFile(files[0]), "# roomheat answers 1\n180\n600\n70\n");
  // The pane's shell says "Terminated" after it.
  const std::string path = files[0].string();
  EXPECT_EQ(kept.errors().rfind("roomheat: the answers are kept in " + path +
                                    "; go on with roomheat --resume " + path +
                                    ", or make a report with roomheat " + path + " > report.txt\n",
                                0),
            0u)
      << kept.errors();
}

TEST(Resume, WarnsOfASavedLineThatIsProbablyATypoAndGoesOn) {
  Kept kept;
  const fs::path saved = kept.folder.path() / "house.txt";
  std::ofstream(saved) << "180\n600\n70\nKITCHEN\neight\n";
  TmuxSession pane(kept.command("", "--resume " + TmuxSession::shellQuote(saved.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("LENGTH? .6q"));
  EXPECT_EQ(kept.errors(), "roomheat: " + saved.string() +
                               ":5: warning: \"eight\" at HEIGHT? (.5q) is not a number and "
                               "counts as 0\n");
}

// A saved file reads as an answer file does: feet and inches, a character
// the screen cannot show left out with a warning, a number out of bounds
// warned of, and noted on the screen it builds, until the next answer.
TEST(Resume, ReadsTheSavedLinesAsAnAnswerFileAndNotesTheLastSlip) {
  Kept kept;
  const fs::path saved = kept.folder.path() / "house.txt";
  std::ofstream(saved) << "180\n600\n70\nKITCH\u20ACN\n8'6\"\n120\n";
  TmuxSession pane(kept.command("", "--resume " + TmuxSession::shellQuote(saved.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WIDTH? .7q"));
  EXPECT_EQ(kept.errors(),
            "roomheat: " + saved.string() +
                ":4: warning: \"\u20AC\" (U+20AC) is not a character of the screen's code page: "
                "it stands as \"?\" in the line\n"
                "roomheat: " + saved.string() +
                ":6: warning: \"120\" at LENGTH? (.6q) is an unlikely length: outside 2 to 100 "
                "ft\n");
  EXPECT_EQ(pane.cells(3, 5, 30), "ROOM NAME            KITCH?N  ");
  EXPECT_EQ(pane.cells(4, 8, 23), "HEIGHT              8.5");
  const std::string note = "NOTE: \"120\" IS AN UNLIKELY LENGTH: OUTSIDE 2 TO 100 FT (* BACKS UP)";
  EXPECT_EQ(pane.cells(13, 1, static_cast<int>(note.size())), note);
  answer(pane, "10", "EXPOSED WALL LENGTH? .8q");
  EXPECT_TRUE(pane.waitFor([&] { return !pane.showsText("NOTE:"); }));
  ASSERT_TRUE(pane.breakAndLeave());
  EXPECT_EQ(readFile(saved), "180\n600\n70\nKITCH\u20ACN\n8'6\"\n120\n10\n");
}

// With standard error at the terminal too, the warning would be drawn over
// by the first screen: it is told once the terminal is put back.
TEST(Resume, AtTheTerminalWarnsOnceTheTerminalIsPutBack) {
  Folder folder;
  const fs::path saved = folder.path() / "house.txt";
  std::ofstream(saved) << "180\n600\n70\nKITCHEN\neight\n";
  TmuxSession pane(program("--resume " + TmuxSession::shellQuote(saved.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("LENGTH? .6q"));
  EXPECT_FALSE(pane.showsText("warning"));
  ASSERT_TRUE(pane.breakAndLeave());
  EXPECT_EQ(pane.exitStatus(), 0);
  const std::string warning = "roomheat: " + saved.string() +
                              ":5: warning: \"eight\" at HEIGHT? (.5q) is not a number and "
                              "counts as 0";
  // The line wraps at column 80, where a blank may end a row: compared
  // without blanks.
  const auto withoutBlanks = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  std::string shown;
  EXPECT_TRUE(pane.waitFor([&] {
    shown.clear();
    for (const std::string& row : pane.screen()) shown += row;
    return withoutBlanks(shown).find(withoutBlanks(warning)) != std::string::npos;
  })) << shown;
}

}  // namespace
}  // namespace roomheat
