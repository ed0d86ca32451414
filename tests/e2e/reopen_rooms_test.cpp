// Finished rooms and the house answers changed from the rooms window (F2) in
// a real terminal: the room in progress comes back as it was left, and the
// rooms' figures are those of a survey typed straight through.

#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>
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
using testing::answer;
using testing::answerAll;
using testing::joined;
using testing::kTypedHouse;
using testing::kTypedKitchen;
using testing::TmuxSession;
using Answer = testing::TypedAnswer;

constexpr std::string_view kChoosingKeys = "Enter reopen  Ins copy  Del delete";

// The KITCHEN answers with the name and one answer changed, each waiting
// for the question after it, up to its last question.
std::vector<Answer> kitchenUpToLast(std::string_view name, std::size_t changed = 0,
                                    std::string_view to = "") {
  std::vector<Answer> answers = kTypedKitchen;
  answers[0].line = name;
  if (changed > 0) answers[changed].line = to;
  return answers;
}
// The same finished at its last question by Enter, which then waits for
// `after`.
std::vector<Answer> kitchenAs(std::string_view name, std::size_t changed, std::string_view to,
                              std::string_view after) {
  std::vector<Answer> answers = kitchenUpToLast(name, changed, to);
  answers.push_back({"", after});
  return answers;
}
constexpr std::size_t kHeightAnswer = 1;

// The answer file of the house and the rooms typed straight through.
std::string straightFile(const std::vector<std::vector<Answer>>& rooms,
                         const std::vector<std::string>& house = testing::exampleHouseAnswers()) {
  std::string text;
  for (const std::string& line : house) text += line + "\n";
  for (const auto& room : rooms)
    for (const Answer& a : room) text += std::string(a.line) + "\n";
  return text;
}

// The report of an answer file: its room pages and the summary page.
std::string reportOf(const std::string& answers) {
  const testing::RunResult run = testing::runPiped(ROOMHEAT_BINARY, answers);
  EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
  return run.output;
}

// The line of the report that starts with `start`.
std::string reportLine(const std::string& report, std::string_view start) {
  for (std::size_t at = 0; at < report.size();) {
    std::size_t end = report.find('\n', at);
    if (end == std::string::npos) end = report.size();
    const std::string line = report.substr(at, end - at);
    if (line.rfind(start, 0) == 0) return line;
    at = end + 1;
  }
  return "(no line starting " + std::string(start) + ")";
}

bool windowShows(TmuxSession& pane, const std::string& line) {
  for (const std::string& row : pane.screen())
    if (row.find(line) != std::string::npos) return true;
  return false;
}

struct Survey {
  testing::ScratchFolder folder{"reopen"};
  fs::path saved = folder.file("house.txt");
  TmuxSession pane{TmuxSession::shellQuote(ROOMHEAT_BINARY) + " --save " +
                   TmuxSession::shellQuote(saved.string())};

  // The saved file made into a report, as `roomheat FILE` makes it.
  std::string savedReport() const {
    const testing::RunResult run = testing::runCommand({ROOMHEAT_BINARY, saved.string()}, "");
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    return run.output;
  }
};

TEST(ReopenFromRoomsWindow, ARoomChangedAndFinishedAndTheWaitingLineComesBack) {
  Survey survey;
  TmuxSession& pane = survey.pane;
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  answerAll(pane, joined({kTypedHouse, kitchenAs("KITCHEN", 0, "", "ROOM NAME? .4q")}));
  answer(pane, "DEN", "HEIGHT? .5q");
  answer(pane, "8", "LENGTH? .6q");
  pane.sendText("1");
  ASSERT_TRUE(pane.waitFor([&] { return pane.cells(1, 18, 1) == "1"; }));
  const std::vector<std::string> waiting = pane.screen();
  const TmuxSession::Cursor cursor = pane.cursor();

  pane.sendKey("F2");
  ASSERT_TRUE(pane.waitForText(kChoosingKeys));
  pane.sendKey("Enter");
  // KITCHEN's own screen, its table as it was finished.
  ASSERT_TRUE(pane.waitForText("ROOM NAME? .4q"));
  ASSERT_TRUE(pane.waitForText("TOTAL BTUH LOSS @ 70 DES. TD   7494"));
  EXPECT_EQ(pane.screen()[2].substr(0, 35), "    ROOM NAME            KITCHEN   ");
  const std::vector<Answer> changed = kitchenAs("KITCHEN", kHeightAnswer, "9", "LENGTH? .6q");
  answerAll(pane, changed);
  ASSERT_TRUE(pane.waitFor([&] { return pane.screen() == waiting; }));
  EXPECT_EQ(pane.cursor().row, cursor.row);
  EXPECT_EQ(pane.cursor().column, cursor.column);

  // "2" goes on the waiting line; KITCHEN's figures are those of the
  // changed room typed straight through.
  pane.sendText("2");
  ASSERT_TRUE(pane.waitFor([&] { return pane.cells(1, 18, 2) == "12"; }));
  const std::string report = reportOf(straightFile({changed}));
  pane.sendKey("F2");
  ASSERT_TRUE(pane.waitForText(kChoosingKeys));
  EXPECT_TRUE(windowShows(pane, reportLine(report, "KITCHEN ")));
  EXPECT_TRUE(windowShows(pane, reportLine(report, "HOUSE TOTAL BTUH")));
  pane.sendKey("Escape");
  ASSERT_TRUE(pane.waitFor([&] { return !pane.showsText(kChoosingKeys); }));

  // DEN finished: the saved file makes the report of the two rooms typed
  // straight through.
  std::vector<Answer> den = kitchenAs("DEN", 0, "", "ROOM NAME? .4q");
  den.erase(den.begin(), den.begin() + 2);
  den[0].line = "";  // "12" already typed at LENGTH
  answerAll(pane, den);
  EXPECT_TRUE(pane.breakAndLeave());
  EXPECT_EQ(survey.savedReport(), reportOf(straightFile({changed, kitchenAs("DEN", 0, "", "")})));
}

// Left inside a reopened room, by the break key or killed by a signal, the
// run leaves the file as the answers stood: the room's answers asked again
// reach the file only when it is finished, so that no second, half-typed
// copy of it is replayed.
enum class RoomLeftBy { BreakKey, Signal };

class ReopenedRoomLeft : public ::testing::TestWithParam<RoomLeftBy> {};

TEST_P(ReopenedRoomLeft, LeavesTheFileAsItStood) {
  Survey survey;
  TmuxSession& pane = survey.pane;
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  answerAll(pane, joined({kTypedHouse, kitchenAs("KITCHEN", 0, "", "ROOM NAME? .4q")}));
  answer(pane, "DEN", "HEIGHT? .5q");
  pane.sendKey("F2");
  ASSERT_TRUE(pane.waitForText(kChoosingKeys));
  pane.sendKey("Enter");
  ASSERT_TRUE(pane.waitForText("TOTAL BTUH LOSS @ 70 DES. TD   7494"));
  answer(pane, "BIG KITCHEN", "HEIGHT? .5q");
  answer(pane, "9", "LENGTH? .6q");
  if (GetParam() == RoomLeftBy::BreakKey) {
    EXPECT_TRUE(pane.breakAndLeave());
  } else {
    pane.signalProgram(SIGTERM);
    ASSERT_TRUE(pane.waitForEnd());
  }
  EXPECT_EQ(testing::readFile(survey.saved),
            "# roomheat answers 1\n" + straightFile({kitchenAs("KITCHEN", 0, "", "")}) + "DEN\n");
}

INSTANTIATE_TEST_SUITE_P(Ways, ReopenedRoomLeft,
                         ::testing::Values(RoomLeftBy::BreakKey, RoomLeftBy::Signal),
                         [](const auto& info) {
                           return info.param == RoomLeftBy::BreakKey ? "BreakKey" : "Signal";
                         });

TEST(ReopenFromRoomsWindow, NewHouseAnswersComputeEveryRoomAgain) {
  Survey survey;
  TmuxSession& pane = survey.pane;
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  // KITCHEN finished, DEN at its last question.
  answerAll(pane, joined({kTypedHouse, kitchenAs("KITCHEN", 0, "", "ROOM NAME? .4q"),
                          kitchenUpToLast("DEN")}));
  pane.sendKey("F2");
  ASSERT_TRUE(pane.waitForText(kChoosingKeys));
  pane.sendKey("Home");
  pane.sendKey("Enter");
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  answer(pane, "190", "HOW MANY BTU PER LINEAR FOOT");
  answer(pane, "500", "DESIGN TEMPERATURE DIFFERENCE");
  answer(pane, "60", "IF THIS ROOM NEEDS CORRECTION");

  // DEN's table is the one it has when typed with the new answers.
  const std::string report = reportOf(straightFile(
      {kitchenAs("KITCHEN", 0, "", ""), kitchenAs("DEN", 0, "", "")}, {"190", "500", "60"}));
  ASSERT_TRUE(pane.waitForText("TOTAL BTUH LOSS @ 60 DES. TD"));
  const std::vector<std::string> screen = pane.screen();
  EXPECT_EQ(screen[2], reportLine(report, "    ROOM NAME            DEN"));
  EXPECT_EQ(screen[10], reportLine(report, "TOTAL BTUH LOSS"));
  EXPECT_EQ(screen[3], reportLine(report, "       HEIGHT"));
  pane.sendKey("F2");
  ASSERT_TRUE(pane.waitForText(kChoosingKeys));
  EXPECT_TRUE(pane.showsText("WATER TEMPERATURE 190 F   BTU PER FOOT 500   DESIGN TD 60 F"));
  EXPECT_TRUE(windowShows(pane, reportLine(report, "KITCHEN ")));
  pane.sendKey("Escape");
  ASSERT_TRUE(pane.waitFor([&] { return !pane.showsText(kChoosingKeys); }));
  answer(pane, "", "ROOM NAME? .4q");
  EXPECT_TRUE(pane.breakAndLeave());
  EXPECT_EQ(survey.savedReport(), report);
}

TEST(ReopenFromRoomsWindow, ARoomDeletedAndAnotherCopied) {
  Survey survey;
  TmuxSession& pane = survey.pane;
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  answerAll(pane, joined({kTypedHouse, kitchenAs("KITCHEN", 0, "", "ROOM NAME? .4q"),
                          kitchenAs("DEN", 0, "", "ROOM NAME? .4q")}));
  pane.sendKey("F2");
  ASSERT_TRUE(pane.waitForText(kChoosingKeys));
  pane.sendKey("Up");
  pane.sendKey("Delete");
  ASSERT_TRUE(pane.waitForText("DELETE ROOM KITCHEN? [y/n]"));
  pane.sendText("y");
  ASSERT_TRUE(pane.waitFor([&] { return !pane.showsText(kChoosingKeys); }));

  pane.sendKey("F2");
  ASSERT_TRUE(pane.waitForText(kChoosingKeys));
  EXPECT_FALSE(pane.showsText("KITCHEN"));
  pane.sendKey("Insert");  // on DEN, the last room
  ASSERT_TRUE(pane.waitForText("ROOM NAME? .4q"));
  ASSERT_TRUE(pane.waitForText("    ROOM NAME            DEN"));
  const std::vector<Answer> pantry = kitchenAs("PANTRY", kHeightAnswer, "7", "ROOM NAME? .4q");
  answerAll(pane, pantry);

  const std::string report = reportOf(straightFile({kitchenAs("DEN", 0, "", ""), pantry}));
  pane.sendKey("F2");
  ASSERT_TRUE(pane.waitForText(kChoosingKeys));
  EXPECT_TRUE(windowShows(pane, reportLine(report, "DEN ")));
  EXPECT_TRUE(windowShows(pane, reportLine(report, "PANTRY ")));
  EXPECT_TRUE(windowShows(pane, reportLine(report, "HOUSE TOTAL BTUH")));
  pane.sendKey("Escape");
  ASSERT_TRUE(pane.waitFor([&] { return !pane.showsText(kChoosingKeys); }));
  EXPECT_TRUE(pane.breakAndLeave());
  EXPECT_EQ(survey.savedReport(), report);
}

}  // namespace
}  // namespace roomheat
