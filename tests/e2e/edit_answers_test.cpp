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
#include <vector>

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

// The example kitchen, a file the program could have written: its header
// first.
std::string kitchenFile() { return readFile(kExamples / "kitchen.txt"); }

TEST_F(EditAnswers, OneAnswerChangedReplacesTheFileWithOnlyThatLineChanged) {
  const std::string before = kitchenFile();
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

// The edited view is checked as an answer file: a probable slip in it is
// warned of with the view's own line, and the answers are taken as they are.
TEST_F(EditAnswers, ASlipInTheViewIsWarnedOfAtItsLine) {
  std::ofstream(file, std::ios::binary) << readFile(kExamples / "kitchen.txt");
  const fs::path kept = folder() / "view";
  edit(editor("sed -i '/^# HEIGHT? (.5q)$/{n;s/.*/80/}' \"$1\" && cp \"$1\" " +
              TmuxSession::shellQuote(kept.string())));
  EXPECT_EQ(endStatus(), 0) << errors();
  // The line of the view that holds the new height.
  std::ifstream view(kept);
  std::string line;
  int number = 0;
  int heightLine = 0;
  bool afterNote = false;
  while (std::getline(view, line)) {
    ++number;
    if (afterNote && line == "80") heightLine = number;
    afterNote = line == "# HEIGHT? (.5q)";
  }
  ASSERT_GT(heightLine, 0);
  EXPECT_NE(errors().find("roomheat: the view of " + file.string() + ":" +
                          std::to_string(heightLine) +
                          ": warning: \"80\" at HEIGHT? (.5q) is an unlikely height: outside 6 "
                          "to 30 ft\n"),
            std::string::npos)
      << errors();
  EXPECT_NE(readFile(file).find("KITCHEN\n80\n"), std::string::npos);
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
  std::ofstream(file, std::ios::binary) << kitchenFile();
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
  const std::string before = kitchenFile();
  std::ofstream(file, std::ios::binary) << before;
  edit(twoEdits());
  answerThePrompt("n");
  EXPECT_EQ(endStatus(), 1);
  EXPECT_EQ(readFile(file), before);
  // The message names the view's line of the refused answer.
  EXPECT_NE(errors().find("roomheat: the view of " + file.string() +
                          ":27: \"8,5\" refused at "
                          "HEIGHT? (.5q)"),
            std::string::npos)
      << errors();
}

TEST_F(RefusedView, EditedAgainAndAcceptedReplacesTheFile) {
  std::string expected = kitchenFile();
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
  const std::string before = kitchenFile();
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
  std::string before = kitchenFile();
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
  const std::string before = kitchenFile();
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
  // Written again, the file begins with the version line it lacked.
  EXPECT_EQ(readFile(file), "# roomheat answers 1\n180\n600\n70\nBATH\n8\n12\n10\n20\n")
      << errors();
}

INSTANTIATE_TEST_SUITE_P(LineEnds, RefusedFileLineEnds,
                         ::testing::Values(LineEndCase{"LF", "\n"}, LineEndCase{"CRLF", "\r\n"},
                                           LineEndCase{"CR", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A Ctrl+C byte is refused in the view as --resume refuses it in the file,
// by its view line; the answers after it are checked, not dropped.
TEST_F(RefusedView, ACtrlCByteIsRefusedByItsLine) {
  const std::string before = readFile(kExamples / "kitchen.txt");
  std::ofstream(file, std::ios::binary) << before;
  edit(editor("sed -i '/^# HEIGHT? (.5q)$/{n;s/.*/8\\d003/}' \"$1\""));
  answerThePrompt("n");
  EXPECT_EQ(endStatus(), 1);
  EXPECT_EQ(readFile(file), before);
  EXPECT_NE(errors().find("roomheat: the view of " + file.string() +
                          ":27: \"8\\x03\" refused at HEIGHT? (.5q): a Ctrl+C byte"),
            std::string::npos)
      << errors();
}

// Every way out of an edit that does not replace the file leaves nothing
// of its own: neither the view in TMPDIR nor a new file beside FILE.
class EditLeftovers : public EditAnswers {
 protected:
  EditLeftovers() {
    fs::create_directory(views());
    std::ofstream(file, std::ios::binary) << readFile(kExamples / "kitchen.txt");
  }
  fs::path views() const { return folder() / "views"; }
  std::string tmpdir() const { return "TMPDIR=" + TmuxSession::shellQuote(views().string()) + " "; }
  // The entries of the answer file's folder that an edit makes.
  std::vector<std::string> besideTheFile() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder()))
      if (entry.path().filename().string().starts_with(".roomheat-edit-"))
        found.push_back(entry.path().filename().string());
    return found;
  }
  // An editor that sends the signal to roomheat, whose process id the
  // view's name carries, then waits to be ended with it.
  std::string killer(const std::string& signal) {
    return editor("pid=${1##*/roomheat-edit-}; pid=${pid%%-*}\n"
                  "sed -i '/^# HEIGHT? (.5q)$/{n;s/.*/9/}' \"$1\"\n"
                  "kill -" + signal + " \"$pid\"; sleep 5");
  }
};

struct KillCase {
  const char* signal;
  int status;
};

class KilledEdit : public EditLeftovers, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledEdit, LeavesNeitherTheViewNorANewFileAndTheFileAsItWas) {
  const std::string before = readFile(file);
  edit(killer(GetParam().signal), tmpdir());
  EXPECT_EQ(endStatus(), GetParam().status) << errors();
  EXPECT_EQ(readFile(file), before);
  EXPECT_TRUE(fs::is_empty(views()));
  EXPECT_EQ(besideTheFile(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledEdit,
                         ::testing::Values(KillCase{"TERM", 128 + 15}, KillCase{"HUP", 128 + 1},
                                           KillCase{"USR1", 128 + 10}),
                         [](const auto& info) { return std::string(info.param.signal); });

// A kill that no handler sees leaves both; the next edit of the file, once
// it holds the lock, removes them, and its own edit goes through.
TEST_F(EditLeftovers, WhatAKilledEditLeftIsRemovedByTheNextEdit) {
  edit(killer("KILL"), tmpdir());
  EXPECT_EQ(endStatus(), 128 + 9);
  ASSERT_EQ(besideTheFile().size(), 1u);
  ASSERT_FALSE(fs::is_empty(views()));
  edit(editor("sed -i '/^# LENGTH? (.6q)$/{n;s/.*/13/}' \"$1\""), tmpdir());
  EXPECT_EQ(endStatus(), 0) << errors();
  EXPECT_EQ(besideTheFile(), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_empty(views()));
  EXPECT_NE(readFile(file).find("KITCHEN\n8\n13\n"), std::string::npos);
}

// The new file takes the old one's owner, group and mode: after root edits
// a user's file, the user still owns it.
TEST_F(EditAnswers, TheReplacedFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  std::ofstream(file, std::ios::binary) << readFile(kExamples / "kitchen.txt");
  ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
  edit(editor("sed -i '/^# HEIGHT? (.5q)$/{n;s/.*/9/}' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, 4321u);
  EXPECT_EQ(after.st_gid, 4322u);
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_NE(readFile(file).find("KITCHEN\n9\n"), std::string::npos);
}

// What would keep the edit from its file is found before the editor runs:
// the user's edit is never thrown away.
struct RefusedBeforeEditorCase {
  const char* name;
  const char* message;
};

class RefusedBeforeTheEditor : public EditAnswers,
                               public ::testing::WithParamInterface<RefusedBeforeEditorCase> {
 protected:
  // An editor that notes that it ran.
  std::string notingEditor() {
    return editor("touch " + TmuxSession::shellQuote(ran().string()));
  }
  fs::path ran() const { return folder() / "editor-ran"; }
};

TEST_P(RefusedBeforeTheEditor, NamesWhyWithStatusTwo) {
  const std::string before = readFile(kExamples / "kitchen.txt");
  std::ofstream(file, std::ios::binary) << before;
  const std::string name = GetParam().name;
  std::string environment;
  if (name == "AHardLink") {
    fs::create_hard_link(file, folder() / "other-name.txt");
  } else if (name == "AFolderTheUserCannotWrite") {
    if (::geteuid() != 0) GTEST_SKIP() << "runs the edit as another user, which needs root";
    // The file is the other user's to write, its folder is not.
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    fs::permissions(folder(), fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
    environment = "setpriv --reuid=65534 --regid=65534 --clear-groups env ";
  } else if (name == "AViewFolderThatIsMissing") {
    environment = "TMPDIR=" + TmuxSession::shellQuote((folder() / "missing").string()) + " ";
  }
  const std::string script = notingEditor();
  ::chmod(script.c_str(), 0755);
  edit(script, environment);
  const int status = endStatus();
  EXPECT_EQ(status, name == "AViewFolderThatIsMissing" ? 1 : 2) << errors();
  EXPECT_FALSE(fs::exists(ran()));
  EXPECT_EQ(readFile(file), before);
  EXPECT_NE(errors().find(GetParam().message), std::string::npos) << errors();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBeforeTheEditor,
    ::testing::Values(
        RefusedBeforeEditorCase{"AHardLink", "has 2 hard links, which a new copy of it would "
                                             "split"},
        RefusedBeforeEditorCase{"AFolderTheUserCannotWrite",
                                "its folder cannot take a new copy of it: Permission denied"},
        RefusedBeforeEditorCase{"AViewFolderThatIsMissing", "/missing: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// A view with no answer left leaves FILE as it was, and says how a survey
// is removed.
struct EmptiedViewCase {
  const char* name;
  const char* editorBody;
};

class EmptiedView : public EditAnswers, public ::testing::WithParamInterface<EmptiedViewCase> {};

TEST_P(EmptiedView, ChangesNothingAndSaysHowToRemoveTheSurvey) {
  const std::string before = readFile(kExamples / "kitchen.txt");
  std::ofstream(file, std::ios::binary) << before;
  edit(editor(GetParam().editorBody));
  EXPECT_EQ(endStatus(), 1);
  EXPECT_EQ(readFile(file), before);
  EXPECT_NE(errors().find(file.string() + " is unchanged: the view holds no answer (to remove "
                                          "the survey, remove the file: rm " +
                          file.string() + ")"),
            std::string::npos)
      << errors();
}

INSTANTIATE_TEST_SUITE_P(Views, EmptiedView,
                         ::testing::Values(EmptiedViewCase{"Empty", ": > \"$1\""},
                                           EmptiedViewCase{"OnlyNotes", "sed -i '/^#/!d' \"$1\""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The edit writes only where TMPDIR says (and beside FILE): with the
// system's temporary folder unwritable (a read-only /tmp of a mount
// namespace of its own) and TMPDIR elsewhere, the edit goes through.
TEST(EditTemporaryFolder, OnlyTmpdirIsUsedForTheViewAndTheCheck) {
  if (::geteuid() != 0) GTEST_SKIP() << "a mount namespace of its own needs root";
  // Everything the run needs stands outside /tmp, the program too: the
  // build tree itself may be under /tmp, which the run's own mount hides.
  const fs::path place =
      fs::path("/var/tmp") / ("roomheat-edit-tmpdir-test-" + std::to_string(::getpid()));
  fs::create_directories(place / "views");
  struct Removed {
    fs::path at;
    ~Removed() { fs::remove_all(at); }
  } removed{place};
  const fs::path program = place / "roomheat";
  fs::copy_file(ROOMHEAT_BINARY, program);
  const std::string before = readFile(kExamples / "kitchen.txt");
  const fs::path file = place / "house.txt";
  std::ofstream(file, std::ios::binary) << before;
  const fs::path script = place / "editor.sh";
  std::ofstream(script) << "#!/bin/sh\nsed -i '/^# HEIGHT? (.5q)$/{n;s/.*/9/}' \"$1\"\n";
  fs::permissions(script, fs::perms::owner_all);
  const fs::path errors = place / "stderr";
  TmuxSession pane("unshare -m sh -c " +
                   TmuxSession::shellQuote(
                       "mount -t tmpfs -o ro,size=4k none /tmp || exit 99; TMPDIR=" +
                       TmuxSession::shellQuote((place / "views").string()) + " EDITOR=" +
                       TmuxSession::shellQuote(script.string()) + " VISUAL= exec " +
                       TmuxSession::shellQuote(program.string()) + " --edit " +
                       TmuxSession::shellQuote(file.string())) +
                   " 2> " + TmuxSession::shellQuote(errors.string()));
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForEnd());
  const int status = pane.exitStatus().value_or(-1);
  if (status == 99) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(status, 0) << readFile(errors);
  std::string expected = before;
  expected.replace(expected.find("KITCHEN\n8\n"), 10, "KITCHEN\n9\n");
  EXPECT_EQ(readFile(file), expected);
  EXPECT_TRUE(fs::is_empty(place / "views"));
}

// An editor that saves with a byte order mark: the view is read as an
// answer file would be, the mark skipped and not written to FILE.
TEST_F(EditAnswers, AByteOrderMarkBeforeTheViewIsAccepted) {
  const std::string before = readFile(kExamples / "kitchen.txt");
  std::ofstream(file, std::ios::binary) << before;
  edit(editor("sed -i -e '1s/^/\\xEF\\xBB\\xBF/' -e '/^# HEIGHT? (.5q)$/{n;s/.*/9/}' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  std::string expected = before;
  expected.replace(expected.find("KITCHEN\n8\n"), 10, "KITCHEN\n9\n");
  EXPECT_EQ(readFile(file), expected);
}

TEST(EditWithoutATerminal, IsAUsageError) {
  const auto run =
      testing::runCommand({ROOMHEAT_BINARY, "--edit", (kExamples / "kitchen.txt").string()}, "");
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.errorOutput.find("roomheat: --edit needs a terminal"), std::string::npos)
      << run.errorOutput;
}

// The header's lines head the view as they stand: a job line changed or
// added there is the file's, and they are checked as a file's header is.
TEST_F(EditAnswers, TheHeaderLinesAreEditedAtTheTopOfTheView) {
  const std::string answers = readFile(kExamples / "kitchen.txt").substr(21);
  std::ofstream(file, std::ios::binary) << "# roomheat answers 1\r\n# job: Smith\r\n" + answers;
  const std::string copy = (folder() / "view.txt").string();
  edit(editor("cp \"$1\" '" + copy + "'; sed -i 's/^# job: Smith$/# job: Jones/; " +
              "1a # by: J. O'\\''Neil' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  EXPECT_EQ(readFile(copy).rfind("# roomheat answers 1\n# job: Smith\n# roomheat --edit ", 0), 0u)
      << readFile(copy);
  EXPECT_EQ(readFile(file), "# roomheat answers 1\n# by: J. O'Neil\n# job: Jones\n" + answers);
}

TEST_F(RefusedView, AnUnknownVersionInTheViewIsRefusedAtItsLine) {
  const std::string before = kitchenFile();
  std::ofstream(file, std::ios::binary) << before;
  edit(editor("sed -i 's/^# roomheat answers 1$/# roomheat answers 7/; 1a # colour: red' \"$1\""));
  answerThePrompt("n");
  EXPECT_EQ(endStatus(), 1);
  EXPECT_EQ(readFile(file), before);
  EXPECT_NE(errors().find("roomheat: the view of " + file.string() +
                          ":1: answer file version 7 is not one this program reads (it reads "
                          "version 1)"),
            std::string::npos)
      << errors();
}

// A room name with a character the screen's code page lacks is shown and
// written back as the file gives it: an edit of the notes alone changes
// nothing, and a changed answer elsewhere keeps the name whole.
TEST_F(EditAnswers, ANameOutsideTheCodePageComesBackAsGiven) {
  std::string before = readFile(kExamples / "kitchen.txt");
  before.replace(before.find("KITCHEN\n"), 8, "K\u00FCche\u20AC\n");
  std::ofstream(file, std::ios::binary) << before;
  const fs::path kept = folder() / "view";
  edit(editor("cp \"$1\" " + TmuxSession::shellQuote(kept.string()) +
              "; sed -i 's/^# == The house/# == The house (edited)/' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  EXPECT_NE(readFile(kept).find("\n# ROOM NAME? (.4q)\nK\u00FCche\u20AC\n"), std::string::npos)
      << readFile(kept);
  EXPECT_EQ(readFile(file), before);
  EXPECT_NE(errors().find("(the answers are the same)"), std::string::npos) << errors();
}

// A file written before the header existed is shown the version line it
// will begin with; left as it is, the file is unchanged.
TEST_F(EditAnswers, AFileWithoutAHeaderIsShownTheVersionLine) {
  const std::string before = readFile(kExamples / "kitchen.txt").substr(21);
  std::ofstream(file, std::ios::binary) << before;
  const std::string copy = (folder() / "view.txt").string();
  edit(editor("cp \"$1\" '" + copy + "'; sed -i 's/^# == /# ==== /' \"$1\""));
  EXPECT_EQ(endStatus(), 0) << errors();
  EXPECT_EQ(readFile(copy).rfind("# roomheat answers 1\n# roomheat --edit ", 0), 0u);
  EXPECT_EQ(readFile(file), before);
  EXPECT_NE(errors().find("is unchanged"), std::string::npos) << errors();
}

}  // namespace
}  // namespace roomheat
