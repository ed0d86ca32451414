// The outputs go where a user looks: answers from a file give their report
// as text even at a terminal; keys typed blind, with standard output sent
// elsewhere, are told of first.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/example_report.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"
#include "support/typed_answers.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TmuxSession;

const fs::path kExamples = fs::path(ROOMHEAT_SOURCE_DIR) / "examples";

std::string program(const std::string& arguments) {
  return TmuxSession::shellQuote(ROOMHEAT_BINARY) + " " + arguments;
}

using Folder = testing::ScratchFolder;

TEST(AnswerFileAtATerminal, WritesTheReportAsTextInsteadOfDrawingScreens) {
  // The pane's terminal on standard output.
  TmuxSession pane(program(TmuxSession::shellQuote((kExamples / "kitchen.txt").string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  // The summary page ends the report, as in the file the example keeps.
  EXPECT_TRUE(pane.showsText(testing::exampleSummaryLine("kitchen", "KITCHEN ")));
  EXPECT_TRUE(pane.showsText(testing::exampleSummaryLine("kitchen", "HOUSE BASEBOARD FEET")));
  EXPECT_FALSE(pane.showsText("ROOM NAME? .4q")) << "the screens were drawn";
}

// "-" names standard input, and standard input that is a terminal is the
// survey typed there, not an answer file read to its end.
TEST(DashAtATerminal, IsTheSurveyTypedThere) {
  Folder folder;
  TmuxSession pane("XDG_STATE_HOME=" + TmuxSession::shellQuote(folder.path().string()) + " " +
                   program("-"));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  pane.sendText("180");
  pane.sendKey("Enter");
  ASSERT_TRUE(pane.waitForText("HOW MANY BTU PER LINEAR FOOT OF BASEBOARD? .2q"));
  ASSERT_TRUE(pane.breakAndLeave());
  EXPECT_EQ(pane.exitStatus(), 0);
}

// Typed blind, with the screens going to a file: one line says so first,
// the survey runs as it always has, and its answers are kept unless
// --no-keep says not to.
struct OutputElsewhereCase {
  const char* name;
  const char* options;
  const char* firstLine;
  bool kept;
};

class TypedWithOutputElsewhere : public ::testing::TestWithParam<OutputElsewhereCase> {};

TEST_P(TypedWithOutputElsewhere, IsToldBeforeTheSurveyAndRunsAsBefore) {
  const OutputElsewhereCase& c = GetParam();
  Folder folder;
  const fs::path out = folder.file("out.txt");
  const fs::path err = folder.file("err.txt");
  TmuxSession pane(program(std::string(c.options) + " > " + TmuxSession::shellQuote(out.string()) +
                           " 2> " + TmuxSession::shellQuote(err.string())));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitFor([&] { return !readFile(err).empty(); }));
  EXPECT_EQ(readFile(err), std::string(c.firstLine) + "\n");
  for (const char* line : {"180", "600", "70"}) {
    pane.sendText(line);
    pane.sendKey("Enter");
  }
  pane.sendKey("C-c");
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  // The survey ran as it always has: its last screen is in the pages.
  EXPECT_NE(readFile(out).find("ROOM NAME? .4q*Break*"), std::string::npos) << readFile(out);
  const fs::path kept = pane.stateFolder();
  if (!c.kept) {
    EXPECT_FALSE(fs::exists(pane.stateFolder())) << pane.stateFolder();
    return;
  }
  std::vector<fs::path> files;
  if (fs::exists(kept))
    for (const auto& entry : fs::directory_iterator(kept)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u) << kept;
  EXPECT_EQ(readFile(files[0]), "# roomheat answers 1\n180\n600\n70\n");
  // The end names the file, after the line the run started with.
  EXPECT_NE(readFile(err).find("roomheat: the answers are kept in " + files[0].string()),
            std::string::npos)
      << readFile(err);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TypedWithOutputElsewhere,
    ::testing::Values(
        OutputElsewhereCase{"Kept", "",
                            "roomheat: standard output is not a terminal: the screens go there "
                            "as pages and nothing is shown while you type; the answers are kept "
                            "all the same, and the end says where",
                            true},
        OutputElsewhereCase{"NoKeep", "--no-keep",
                            "roomheat: standard output is not a terminal: the screens go there "
                            "as pages and nothing is shown while you type; to keep the answers, "
                            "run roomheat --save FILE at a terminal, then roomheat FILE > "
                            "report.txt",
                            false}),
    [](const ::testing::TestParamInfo<OutputElsewhereCase>& info) { return info.param.name; });

}  // namespace
}  // namespace roomheat
