// A question asked again after a back-up offers the answer it had, typed at
// the terminal (tmux, 80 x 25): backing up to one answer and pressing Enter
// through the rest keeps every other answer, and the saved file records the
// answers accepted, so that it replays to the report of the corrected room.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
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
using testing::answer;
using testing::answerAll;
using testing::TmuxSession;
using Answer = testing::TypedAnswer;

std::string saving(const fs::path& file) {
  return TmuxSession::shellQuote(ROOMHEAT_BINARY) + " --save " +
         TmuxSession::shellQuote(file.string());
}

// The report of an answer file, as `roomheat FILE` writes it.
std::string reportOf(const fs::path& file) {
  const auto run = testing::runCommand({ROOMHEAT_BINARY, file.string()}, "");
  EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
  return run.output;
}

// The kitchen's answer lines with the line at `at` (from the house's first)
// replaced, as an answer file.
std::string kitchenFileWith(std::size_t at, const std::string& line) {
  std::vector<std::string> lines = testing::exampleAnswerLines("kitchen");
  lines[at] = line;
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

constexpr std::size_t kCeilingLine = 3 + 14;       // .15q
constexpr std::size_t kSecondWidthLine = 3 + 11;   // .13q of opening 2

// The questions from .15q to .21q, each as it is asked again offering the
// kitchen's answer.
const std::vector<Answer> kEnterFromFloor = {
    {"", "SLAB FACTOR? .17q.8"},
    {"", "PARTITION FACTOR? .18q.25"},
    {"", "PARTITION WALL LENGTH? .19q10"},
    {"", "WALL FACTOR? .20q.09"},
    {"", "EXPOSED OPENING FACTOR? .21q"},
    {"", "IF THIS ROOM NEEDS CORRECTION"},
};

// Each "*" from the last question asks the one before, offering its answer.
const std::vector<std::string_view> kBackToAirChange = {
    "EXPOSED OPENING FACTOR? .21q", "WALL FACTOR? .20q.09", "PARTITION WALL LENGTH? .19q10",
    "PARTITION FACTOR? .18q.25",    "SLAB FACTOR? .17q.8",  "FLOOR FACTOR? .16q.05",
    "CEILING FACTOR? .15q.1",       "AIR CHANGE FACTOR? .14q"};

TEST(OfferedAnswer, BackingUpToTheCeilingAndPressingEnterThroughKeepsTheOtherFactors) {
  testing::ScratchFolder folder;
  const fs::path saved = folder.file("house.txt");
  {
    TmuxSession pane(saving(saved));
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
    answerAll(pane, testing::kTypedHouse);
    answerAll(pane, testing::kTypedKitchen);
    for (std::string_view question : std::span(kBackToAirChange).first(7))
      answer(pane, "*", question);
    answer(pane, "0.2", "FLOOR FACTOR? .16q.05");
    answerAll(pane, kEnterFromFloor);
    // ceiling 70 x 0.2 x 120 = 1680; the total 7493.5 + 840
    EXPECT_EQ(pane.cells(4, 54, 18), "     1680     0.20");
    EXPECT_EQ(pane.cells(5, 54, 18), "      420     0.05");
    EXPECT_EQ(pane.cells(8, 54, 18), "     1109     0.09");
    EXPECT_EQ(pane.cells(11, 1, 35), "TOTAL BTUH LOSS @ 70 DES. TD   8334");
    answer(pane, "", "ROOM NAME? .4q");
    ASSERT_TRUE(pane.breakAndLeave());
  }
  // The file holds the answers as accepted: the factors kept by Enter are
  // written out, so the file replays to the corrected room.
  const std::string record = testing::readFile(saved);
  EXPECT_NE(record.find("*\n0.2\n.05\n.8\n.25\n10\n.09\n\n\n"), std::string::npos) << record;
  const fs::path straight = folder.file("straight.txt");
  std::ofstream(straight) << kitchenFileWith(kCeilingLine, "0.2");
  EXPECT_EQ(reportOf(saved), reportOf(straight));
}

TEST(OfferedAnswer, TheOpeningsAskedAgainKeepEveryOpeningAndOnlyTheWrongOneIsTyped) {
  testing::ScratchFolder folder;
  const fs::path saved = folder.file("house.txt");
  {
    TmuxSession pane(saving(saved));
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
    answerAll(pane, testing::kTypedHouse);
    std::vector<Answer> kitchen = testing::kTypedKitchen;
    kitchen[11].line = "16";  // the second opening 4 x 16 instead of 4 x 6
    answerAll(pane, kitchen);
    for (std::string_view question : kBackToAirChange) answer(pane, "*", question);
    answer(pane, "*", "MAIN ENTRY ROOM INTO THE HOUSE? <YES = +>? .9q");
    answerAll(pane, {{"", "STORM SASH? <YES = +>? .10q+"},
                     {"", "OUTDOORS? .11q2"},
                     {"", "HEIGHT OF OPENING # 1  .12q3"},
                     {"", "WIDTH OF OPENING # 1  .13q5"},
                     {"", "HEIGHT OF OPENING # 2  .12q4"},
                     {"", "WIDTH OF OPENING # 2  .13q16"},
                     {"6", "HEIGHT OF OPENING # 3  .12q"},
                     {"", "AIR CHANGE FACTOR? .14q"}});
    EXPECT_EQ(pane.cells(9, 1, 30), "  EXPOSED GLASS AREA      39.0");
    answer(pane, "", "CEILING FACTOR? .15q.1");
    answer(pane, "", "FLOOR FACTOR? .16q.05");
    answerAll(pane, kEnterFromFloor);
    answer(pane, "", "ROOM NAME? .4q");
    ASSERT_TRUE(pane.breakAndLeave());
  }
  const fs::path straight = folder.file("straight.txt");
  std::ofstream(straight) << kitchenFileWith(kSecondWidthLine, "6");
  EXPECT_EQ(reportOf(saved), reportOf(straight));
}

}  // namespace
}  // namespace roomheat
