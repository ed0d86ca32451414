// roomheat --edit FILE, with EDITOR a small script (tmux, 80 x 25): one
// answer changed, a room deleted, a refused view declined or edited again,
// a view left unchanged, an editor that fails, an answer beginning with #,
// where the view is written, and no terminal.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TmuxSession;

const fs::path kExamples = fs::path(ROOMHEAT_SOURCE_DIR) / "examples";

class EditAnswers : public ::testing::Test {
 protected:
  EditAnswers() : folder_(scratch_.path()) { file = folder_ / "house.txt"; }

  // The editor: a shell script given the view's path as $1.
  std::string editor(const std::string& body) {
    const fs::path script = folder_ / ("editor" + std::to_string(++editors_) + ".sh");
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }

  // roomheat --edit FILE in a pane; its standard error kept in a file.
  void edit(const std::string& editorPath, const std::string& environment = "") {
    pane_ = std::make_unique<TmuxSession>(
        environment + "EDITOR=" + TmuxSession::shellQuote(editorPath) +
        " VISUAL= " + TmuxSession::shellQuote(ROOMHEAT_BINARY) + " --edit " +
        TmuxSession::shellQuote(file.string()) + " 2> " +
        TmuxSession::shellQuote((folder_ / "stderr").string()));
    ASSERT_TRUE(pane_->started());
  }
  int endStatus() {
    EXPECT_TRUE(pane_->waitForEnd());
    EXPECT_EQ(pane_->sttyAfter(), pane_->sttyBefore());
    return pane_->exitStatus().value_or(-1);
  }
  std::string errors() const { return readFile(folder_ / "stderr"); }
  TmuxSession& pane() { return *pane_; }
  fs::path folder() const { return folder_; }

  fs::path file;

 private:
  testing::ScratchFolder scratch_{"edit-test"};
  fs::path folder_;
  int editors_ = 0;
  std::unique_ptr<TmuxSession> pane_;
};

TEST_F(EditAnswers, OneAnswerChangedReplacesTheFileWithOnlyThatLineChanged) {
  const std::string before = readFile(kExamples / "kitchen.txt");
  std::ofstream(file, std::ios::binary) << before;
  ::chmod(file.c_str(), 0640);
  // The height is the answer below the HEIGHT note.
  edit(editor("sed -i '/^# HEIGHT? (.5q)$/{n;s/.*/9/}' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  std::string expected = before;
  expected.replace(expected.find("KITCHEN\n8\n"), 10, "KITCHEN\n9\n");
  EXPECT_EQ(readFile(file), expected);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Nothing of the replacement is left beside it.
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(folder())) entries += entry.path() == file;
  EXPECT_EQ(entries, 1);
  EXPECT_NE(errors().find("now holds the edited answers"), std::string::npos) << errors();
}

// The kitchen as typed with two slips corrected by back-ups: a height of 80
// and a floor factor of "o.05", each followed by "*" at the next question.
std::string kitchenWithCorrections() {
  std::string text = readFile(kExamples / "kitchen.txt");
  text.replace(text.find("KITCHEN\n8\n"), 10, "KITCHEN\n80\n*\n8\n");
  text.replace(text.find("\n.05\n"), 5, "\no.05\n*\n.05\n");
  return text;
}

// The view holds the answers that stand: no superseded answer, no "*", and
// no warning for the corrected slip; a view left as it was leaves the file
// as it was, superseded answers and all.
TEST_F(EditAnswers, TheViewHoldsTheAnswersThatStandAndAnUnchangedOneChangesNothing) {
  const std::string before = kitchenWithCorrections();
  std::ofstream(file, std::ios::binary) << before;
  const fs::path seen = folder() / "seen";
  edit(editor("cp \"$1\" " + TmuxSession::shellQuote(seen.string())));
  EXPECT_EQ(endStatus(), 0) << errors();
  EXPECT_EQ(readFile(file), before);
  const std::string view = readFile(seen);
  EXPECT_NE(view.find("superseded answers"), std::string::npos) << view;
  EXPECT_NE(view.find("\n# HEIGHT? (.5q)\n8\n# LENGTH? (.6q)\n12\n"), std::string::npos) << view;
  EXPECT_NE(view.find("\n# FLOOR FACTOR? (.16q)\n.05\n# SLAB FACTOR? (.17q)\n"), std::string::npos)
      << view;
  for (const char* superseded : {"\n80\n", "\n*\n", "o.05"})
    EXPECT_EQ(view.find(superseded), std::string::npos) << superseded << " in\n" << view;
  EXPECT_EQ(errors().find("warning"), std::string::npos) << errors();
}

// Edited, the file is written with the answers that stand.
TEST_F(EditAnswers, AnEditWritesTheAnswersThatStand) {
  std::ofstream(file, std::ios::binary) << kitchenWithCorrections();
  edit(editor("sed -i '/^# WIDTH? (.7q)$/{n;s/.*/11/}' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  std::string expected = readFile(kExamples / "kitchen.txt");
  expected.replace(expected.find("\n12\n10\n"), 7, "\n12\n11\n");
  EXPECT_EQ(readFile(file), expected);
  EXPECT_EQ(errors().find("warning"), std::string::npos) << errors();
}

// The view is written in TMPDIR, readable by its owner only, and goes when
// the edit ends.
TEST_F(EditAnswers, TheViewIsAPrivateFileInTmpdirRemovedAtTheEnd) {
  std::ofstream(file, std::ios::binary) << readFile(kExamples / "kitchen.txt");
  const fs::path views = folder() / "views";
  fs::create_directory(views);
  const fs::path seen = folder() / "seen";
  edit(editor("stat -c '%a %n' \"$1\" > " + TmuxSession::shellQuote(seen.string())),
       "TMPDIR=" + TmuxSession::shellQuote(views.string()) + " ");
  EXPECT_EQ(endStatus(), 0) << errors();
  EXPECT_EQ(readFile(seen).rfind("600 " + views.string() + "/", 0), 0u) << readFile(seen);
  EXPECT_TRUE(fs::is_empty(views));
}

TEST_F(EditAnswers, ARoomDeletedFromItsHeadingToTheNext) {
  std::ofstream(file, std::ios::binary) << readFile(kExamples / "house.txt");
  edit(editor("sed -i '/^# == Room 2: /,/^# == Room 3: /{/^# == Room 3: /!d}' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  const auto report = testing::runCommand({ROOMHEAT_BINARY, file.string()}, "");
  EXPECT_EQ(report.exitStatus, 0) << report.errorOutput;
  EXPECT_EQ(report.output.find("FAMILY RM"), std::string::npos);
  EXPECT_NE(report.output.find("LIVING"), std::string::npos);
  const auto whole = testing::runCommand({ROOMHEAT_BINARY, (kExamples / "house.txt").string()}, "");
  EXPECT_NE(whole.output.find("FAMILY RM"), std::string::npos);
}

// The first edit is refused (a comma in the height); the second, made
// after "edit again", is accepted.
class RefusedView : public EditAnswers {
 protected:
  std::string twoEdits() {
    const std::string count = (folder() / "count").string();
    return editor("if [ -e '" + count +
                  "' ]; then\n"
                  "  sed -i '/^# HEIGHT? (.5q)$/{n;s/.*/10/}' \"$1\"\n"
                  "else\n"
                  "  touch '" +
                  count +
                  "'\n"
                  "  sed -i '/^# HEIGHT? (.5q)$/{n;s/.*/8,5/}' \"$1\"\n"
                  "fi");
  }
  void answerThePrompt(const std::string& key) {
    ASSERT_TRUE(pane().waitFor([&] { return errors().find("[y/n]") != std::string::npos; }));
    pane().sendText(key);
    pane().sendKey("Enter");
  }
};

TEST_F(RefusedView, DeclinedLeavesTheFileAsItWasWithStatusOne) {
  const std::string before = readFile(kExamples / "kitchen.txt");
  std::ofstream(file, std::ios::binary) << before;
  edit(twoEdits());
  answerThePrompt("n");
  EXPECT_EQ(endStatus(), 1);
  EXPECT_EQ(readFile(file), before);
  // The message names the view's line of the refused answer.
  EXPECT_NE(errors().find("roomheat: the view of " + file.string() +
                          ":24: \"8,5\" refused at "
                          "HEIGHT? (.5q)"),
            std::string::npos)
      << errors();
}

TEST_F(RefusedView, EditedAgainAndAcceptedReplacesTheFile) {
  std::string expected = readFile(kExamples / "kitchen.txt");
  std::ofstream(file, std::ios::binary) << expected;
  edit(twoEdits());
  answerThePrompt("y");
  EXPECT_EQ(endStatus(), 0) << errors();
  expected.replace(expected.find("KITCHEN\n8\n"), 10, "KITCHEN\n10\n");
  EXPECT_EQ(readFile(file), expected);
}

struct UntouchedCase {
  const char* name;
  const char* editorBody;
  int status;
};

class UntouchedFile : public EditAnswers, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(UntouchedFile, IsLeftAsItWas) {
  const std::string before = readFile(kExamples / "kitchen.txt");
  std::ofstream(file, std::ios::binary) << before;
  const auto modified = fs::last_write_time(file);
  edit(editor(GetParam().editorBody));
  EXPECT_EQ(endStatus(), GetParam().status);
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(fs::last_write_time(file), modified);
  EXPECT_NE(errors().find("is unchanged"), std::string::npos) << errors();
}

INSTANTIATE_TEST_SUITE_P(
    Editors, UntouchedFile,
    ::testing::Values(UntouchedCase{"ViewUnchanged", "true", 0},
                      UntouchedCase{"OnlyNotesChanged", "sed -i 's/^# == /# ==== /' \"$1\"", 0},
                      UntouchedCase{"EditorFails", "sed -i 's/^8$/9/' \"$1\"; exit 3", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditAnswers, AnAnswerBeginningWithHashComesBackAsItWas) {
  std::string before = readFile(kExamples / "kitchen.txt");
  before.replace(before.find("KITCHEN\n"), 8, "#1 BED\n");
  std::ofstream(file, std::ios::binary) << before;
  // A copy of the view is kept to see how the name was written.
  const std::string copy = (folder() / "view.txt").string();
  edit(editor("cp \"$1\" '" + copy + "'; sed -i '/^# LENGTH? (.6q)$/{n;s/.*/13/}' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  EXPECT_NE(readFile(copy).find("\n# == Room 1: #1 BED\n# ROOM NAME? (.4q)\n\\#1 BED\n"),
            std::string::npos)
      << readFile(copy);
  std::string expected = before;
  expected.replace(expected.find("#1 BED\n8\n12\n"), 12, "#1 BED\n8\n13\n");
  EXPECT_EQ(readFile(file), expected);
}

// FILE given as a symbolic link: the file it points to takes the edit, as
// --resume of the same link goes on with it, and the link stays a link.
TEST_F(EditAnswers, ThroughASymbolicLinkEditsTheFileItPointsTo) {
  const std::string before = readFile(kExamples / "kitchen.txt");
  fs::create_directory(folder() / "real");
  const fs::path target = folder() / "real" / "kitchen.txt";
  std::ofstream(target, std::ios::binary) << before;
  fs::create_symlink(target, file);
  edit(editor("sed -i '/^# HEIGHT? (.5q)$/{n;s/.*/9/}' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  std::string expected = before;
  expected.replace(expected.find("KITCHEN\n8\n"), 10, "KITCHEN\n9\n");
  EXPECT_EQ(readFile(target), expected);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
  EXPECT_EQ(fs::read_symlink(file), target);
}

TEST_F(EditAnswers, ADanglingSymbolicLinkIsNamedAsSuch) {
  fs::create_symlink(folder() / "gone.txt", file);
  edit(editor("true"));
  EXPECT_EQ(endStatus(), 2);
  EXPECT_NE(errors().find(file.string() + " is a symbolic link to \"" +
                          (folder() / "gone.txt").string() + "\", which does not exist"),
            std::string::npos)
      << errors();
}

// A file refused part-way is shown whole: the refused line and the lines
// after it follow the labelled answers, whatever the file's line ends, so
// that mending the refused line keeps every answer.
struct LineEndCase {
  const char* name;
  const char* lineEnd;
};

class RefusedFileLineEnds : public EditAnswers,
                            public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(RefusedFileLineEnds, KeepTheLinesAfterTheRefusedOne) {
  std::string before;
  for (const char* line : {"180", "600", "70", "BATH", "8", "x,y", "10", "20"})
    before += std::string(line) + GetParam().lineEnd;
  std::ofstream(file, std::ios::binary) << before;
  edit(editor("sed -i 's/^x,y$/12/' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  EXPECT_EQ(readFile(file), "180\n600\n70\nBATH\n8\n12\n10\n20\n") << errors();
}

INSTANTIATE_TEST_SUITE_P(LineEnds, RefusedFileLineEnds,
                         ::testing::Values(LineEndCase{"LF", "\n"}, LineEndCase{"CRLF", "\r\n"},
                                           LineEndCase{"CR", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditWithoutATerminal, IsAUsageError) {
  const auto run =
      testing::runCommand({ROOMHEAT_BINARY, "--edit", (kExamples / "kitchen.txt").string()}, "");
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.errorOutput.find("roomheat: --edit needs a terminal"), std::string::npos)
      << run.errorOutput;
}

}  // namespace
}  // namespace roomheat
