// The exit statuses that --help and the manual page give are the program's:
// each case runs the program into one documented end, checks the status it
// gives, and finds that end named under that status in both.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pty_program.h"
#include "support/find_on_path.h"
#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/sanitized.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using roomheat::testing::PtyProgram;
using roomheat::testing::readFile;
using roomheat::testing::runCommand;
using roomheat::testing::RunResult;
using roomheat::testing::ScratchFolder;

// The build passes this folder in as a macro; the manual page and the example answer files are
// read from under it.
const fs::path kSource = ROOMHEAT_SOURCE_DIR;

// Lower case, one blank between words, no Markdown or roff quoting: texts
// are compared however each document breaks and marks them.
std::string normalized(std::string text) {
  // Roff writes a literal hyphen as a backslash and a hyphen, so an option in the page's source
  // has to be turned back into "--save" before it can equal the one in the help text.
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  // Drops backticks, double quotes and roff's thin space (a backslash and a bar).
  text = std::regex_replace(text, std::regex(R"([`"]|\\\|)"), "");
  // Line ends count as white space here, so a phrase that wraps onto a second line still matches
  // one written in a single piece.
  text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
  // The cast to unsigned char is needed: tolower is undefined for a negative char, which a byte
  // outside ASCII can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

using StatusTexts = std::map<int, std::string>;

// Runs the program and collects the block from "exit status:" to the first blank line, keyed by
// status. Without that heading the map comes back empty, and the callers' checks fail on it.
StatusTexts helpStatuses() {
  const RunResult run = runCommand({ROOMHEAT_BINARY, "--help"}, "");
  StatusTexts texts;
  // substr throws when its start lies past the end, and npos does; the smaller of the two
  // positions gives an empty text instead.
  std::istringstream in(
      run.output.substr(std::min(run.output.find("exit status:\n"), run.output.size())));
  int status = -1;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) break;
    std::smatch m;
    // Two blanks, one digit and two blanks open a status. A line without that shape continues the
    // status before it, and the heading itself is passed over because status is still -1.
    if (std::regex_search(line, m, std::regex(R"(^  (\d)  )"))) status = std::stoi(m[1]);
    // The added blank keeps the last word of one line apart from the first word of the next.
    if (status >= 0) texts[status] += line + " ";
  }
  for (auto& [status, text] : texts) text = normalized(text);
  return texts;
}

// The EXIT STATUS section's tagged paragraphs (.TP, then .B N), from the
// page's source with the requests' names taken out.
StatusTexts manualStatuses() {
  const std::string page = readFile(kSource / "doc" / "roomheat.1");
  // The line ends in the pattern tie it to a whole line, so a mention of the section inside other
  // text is not taken for its heading.
  const std::size_t start = page.find("\n.SH EXIT STATUS\n");
  if (start == std::string::npos) return {};
  // Starting one past the match skips the line end before the heading, so the search finds the
  // next section and not this one. In the last section find gives npos, the count stays huge, and
  // substr stops at the end of the page.
  std::istringstream in(page.substr(start + 1, page.find("\n.SH ", start + 1) - start - 1));
  StatusTexts texts;
  int status = -1;
  bool tagNext = false;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (line == ".TP") {
      // Only a .B digit that follows a .TP opens a status; a bold digit within a paragraph remains
      // part of that paragraph's text.
      tagNext = true;
    } else if (tagNext && std::regex_match(line, m, std::regex(R"(\.B (\d))"))) {
      tagNext = false;
      status = std::stoi(m[1]);
    } else if (line.rfind(".PP", 0) == 0) {
      // A plain paragraph ends the tagged list, so what follows it is not counted under the last
      // status.
      status = -1;
    } else if (status >= 0) {
      // Takes off the request and keeps its arguments: ".B --help" adds "--help" to the text.
      texts[status] += std::regex_replace(line, std::regex(R"(^\.[A-Z]+ ?)"), "") + " ";
    }
  }
  for (auto& [status, text] : texts) text = normalized(text);
  return texts;
}

// One documented end. The two phrases are separate because the documents word some ends
// differently; each needs to be only a part of the text under the status.
struct StatusCase {
  const char* end;  // the end the program is run into
  int status;
  // How each document names it, compared normalized.
  const char* help;
  const char* manual;
};

// Looks up the case's status in both documents and searches the text there for the phrase. A
// failed ASSERT leaves only this function, so the calling test goes on to its next case.
void expectDocumented(const StatusCase& c) {
  // Static, so the help run and the parsing of the page happen once per test process, however many
  // cases call this.
  static const StatusTexts help = helpStatuses();
  static const StatusTexts manual = manualStatuses();
  for (const auto& [document, texts, phrase] :
       {std::tuple{"--help", &help, c.help}, std::tuple{"the manual page", &manual, c.manual}}) {
    // Must come before the at() below, which would throw for a status the document lacks.
    ASSERT_TRUE(texts->count(c.status)) << document << " gives no status " << c.status;
    // The phrase goes through the same normalizing as the texts; otherwise capitals such as those
    // of SOURCE_DATE_EPOCH could not match the lower-cased document.
    EXPECT_NE(texts->at(c.status).find(normalized(phrase)), std::string::npos)
        << document << " does not name \"" << phrase << "\" under status " << c.status << ": "
        << texts->at(c.status);
  }
}

TEST(ExitStatusDocs, EveryDocumentHasTheThreeStatuses) {
  for (const StatusTexts& texts : {helpStatuses(), manualStatuses()}) {
    std::vector<int> statuses;
    // A map is walked in ascending key order, so the list can be compared with {0, 1, 2} without
    // sorting.
    for (const auto& [status, text] : texts) statuses.push_back(status);
    EXPECT_EQ(statuses, (std::vector<int>{0, 1, 2}));
  }
}

TEST(ExitStatusDocs, AnswerFileEndsAreTheProgramsStatuses) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string kitchen = readFile(kSource / "examples" / "kitchen.txt");
  // The 3 keeps the found "12" and its line end, so the input stops after a whole answer and the
  // run fails for want of the next one, not for a broken line.
  const std::string insideRoom = kitchen.substr(0, kitchen.find("12\n") + 3);
  // Several usage errors share the help phrase "a usage error", while the manual's phrase tells
  // them apart. "--h" is ambiguous because both --help and --html begin with it.
  const struct {
    StatusCase docs;
    std::vector<std::string> args;
    std::string input;
  } cases[] = {
      {{"a complete answer file", 0, "the survey is complete", "the survey is complete"},
       {"-"},
       kitchen},
      {{"a refused line", 1, "an answer file was refused", "an answer file was refused"},
       {"-"},
       "180F\n"},
      {{"a file ending inside a room", 1, "inside a room", "inside a room"}, {"-"}, insideRoom},
      {{"a file ending in the house questions", 1, "in the house questions",
        "in the house questions"},
       {"-"},
       "180\n600\n"},
      {{"an unknown option", 2, "a usage error", "a usage error (an unknown option"},
       {"--bogus"},
       ""},
      {{"a missing answer file", 2, "an answer file or a --resume file that cannot be read",
        "an answer file or a --resume file that cannot be read"},
       {(folder.path() / "missing.txt").string()},
       ""},
      {{"--save without a terminal", 2, "a usage error", "--save or --resume without a terminal"},
       {"--save", (folder.path() / "new.txt").string()},
       ""},
      {{"an option naming a file given twice", 2, "a usage error",
        "an option naming a file given twice"},
       {"--save", "a.txt", "--save", "b.txt"},
       ""},
      {{"an ambiguous option", 2, "a usage error", "an ambiguous one"}, {"--h"}, ""},
      {{"a line longer than 255 characters", 1, "an answer file was refused",
        "a line longer than 255 characters included"},
       {"-"},
       std::string(300, '1') + "\n"},
      {{"a version the program does not read", 1, "its version unknown included",
        "a version the program does not read"},
       {"-"},
       "# roomheat answers 2\n180\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.docs.end);
    std::vector<std::string> argv{ROOMHEAT_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const RunResult run = runCommand(argv, c.input);
    // EXPECT rather than ASSERT, so a wrong status still lets the documents be checked and the
    // remaining cases run.
    EXPECT_EQ(run.exitStatus, c.docs.status) << run.errorOutput;
    expectDocumented(c.docs);
  }
}

TEST(ExitStatusDocs, AReportThatCannotBeWrittenIsStatusOne) {
  const std::optional<std::string> sh = roomheat::testing::findOnPath("sh");
  if (!sh) GTEST_SKIP() << "no sh to send the report to /dev/full";
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // The words after the script become $0 and $1, so the paths need no quoting inside it. exec puts
  // the program in the shell's place, which makes the status the program's own. Writes to
  // /dev/full fail as on a full disk.
  const RunResult run = runCommand({*sh, "-c", "exec \"$0\" \"$1\" > /dev/full", ROOMHEAT_BINARY,
                                    (kSource / "examples" / "house.txt").string()},
                                   "");
  EXPECT_EQ(run.exitStatus, 1) << run.errorOutput;
  expectDocumented({"a report that cannot be written", 1, "the report could not be written",
                    "its report could not be written"});
}

// A standard stream closed, or the output of --help, --version or
// --questions that cannot be written, fails the run.
TEST(ExitStatusDocs, AStreamThatCannotBeUsedIsStatusOne) {
  const std::optional<std::string> sh = roomheat::testing::findOnPath("sh");
  if (!sh) GTEST_SKIP() << "no sh to close a stream";
  // Each script gets the program as $0. ">&-" starts it with standard output closed, whereas
  // /dev/full leaves the stream open and fails the writing.
  const struct {
    StatusCase docs;
    const char* redirected;
  } cases[] = {
      {{"a closed standard output", 1, "standard streams unusable",
        "a standard stream closed included"},
       "exec \"$0\" - </dev/null >&-"},
      {{"--help on a full disk", 1, "the output of --help, --version or --questions",
        "or --questions that could not be written"},
       "exec \"$0\" --help >/dev/full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.docs.end);
    const RunResult run = runCommand({*sh, "-c", c.redirected, ROOMHEAT_BINARY}, "");
    EXPECT_EQ(run.exitStatus, 1) << run.errorOutput;
    expectDocumented(c.docs);
  }
}

TEST(ExitStatusDocs, KeptSurveyEndsAtATerminalAreTheProgramsStatuses) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const fs::path refused = folder.path() / "refused.txt";
  // The stream is a temporary, closed at the end of this statement, so the line is in the file
  // before the program opens it.
  std::ofstream(refused) << "180F\n";
  const fs::path existing = folder.path() / "existing.txt";
  std::ofstream(existing) << "180\n";
  const struct {
    StatusCase docs;
    std::vector<std::string> args;
  } cases[] = {
      {{"a --resume file with a refused line", 1, "a --resume file was refused",
        "a --resume file was refused"},
       {"--resume", refused.string()}},
      {{"a missing --resume file", 2, "a --resume file that cannot be read",
        "a --resume file that cannot be read"},
       {"--resume", (folder.path() / "missing.txt").string()}},
      {{"a --save file that exists", 2, "a --save file that already exists",
        "a --save file that already exists"},
       {"--save", existing.string()}},
      {{"a --save file that cannot be created", 2, "cannot be created", "cannot be created"},
       {"--save", (folder.path() / "no-such-folder" / "new.txt").string()}},
      {{"a --resume file that is not a regular file", 2,
        "a --resume file that is not a regular file", "--resume file that is not a regular file"},
       {"--resume", folder.path().string()}},
      {{"a missing --edit file", 2, "an --edit file that cannot be read",
        "an --edit file that cannot be read"},
       {"--edit", (folder.path() / "missing.txt").string()}},
      {{"an --edit file that is not a regular file", 2,
        "--edit file that cannot be read or is not a regular file",
        "--edit file that cannot be read or is not a regular file"},
       {"--edit", folder.path().string()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.docs.end);
    // These runs need a terminal: without one, --save and --resume already end in status 2 as
    // usage errors, and the cases would pass or fail for the wrong reason.
    PtyProgram::Options options;
    options.arguments = c.args;
    PtyProgram program(ROOMHEAT_BINARY, options);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitForEnd());
    EXPECT_EQ(program.exitStatus(), c.docs.status);
    expectDocumented(c.docs);
  }
}

// Usage errors that --help names only as such: --edit away from a terminal,
// and a report date that is not a number of seconds.
TEST(ExitStatusDocs, EditWithoutATerminalAndABadDateAreStatusTwo) {
  const std::optional<std::string> sh = roomheat::testing::findOnPath("sh");
  if (!sh) GTEST_SKIP() << "no sh to set the date";
  const std::string house = (kSource / "examples" / "house.txt").string();
  // The date is set within the script, so the --edit case runs without it.
  const struct {
    StatusCase docs;
    const char* command;
  } cases[] = {
      {{"--edit without a terminal", 2, "a usage error", "--edit without one"},
       "exec \"$0\" --edit \"$1\""},
      {{"a date that is not a number of seconds", 2, "SOURCE_DATE_EPOCH not a number of seconds",
        "a SOURCE_DATE_EPOCH that is not a whole number of seconds"},
       "SOURCE_DATE_EPOCH=yesterday exec \"$0\" \"$1\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.docs.end);
    const RunResult run = runCommand({*sh, "-c", c.command, ROOMHEAT_BINARY, house}, "");
    EXPECT_EQ(run.exitStatus, 2) << run.errorOutput;
    expectDocumented(c.docs);
  }
}

// Out of memory fails every run; a survey file with a second name cannot be
// kept or edited.
TEST(ExitStatusDocs, OutOfMemoryIsStatusOneAndASecondNameStatusTwo) {
  ScratchFolder folder;
  const std::optional<std::string> prlimit = roomheat::testing::findOnPath("prlimit");
  // A sanitizer reserves far more address space than the limit allows. The condition guards only
  // this half, where a skip would also drop the second-name check below.
  if (prlimit && !roomheat::testing::kSanitized) {
    // A report of fifty thousand rooms outgrows eight MiB of address space.
    std::string big = "180\n600\n70\n";
    // A room is 20 answer lines of 47 bytes in all, so the input comes to about 2.35 million
    // bytes, well under the 8388608 allowed; it is what the program builds from it that runs out.
    for (int i = 0; i < 50000; ++i)
      big += "R\n8\n12\n10\n22\n\n+\n2\n3\n5\n\n\n.1\n.05\n.8\n.25\n10\n.09\n\n\n";
    // The limit passes on to the program that prlimit starts in its own place, so the status read
    // here is roomheat's.
    const RunResult run = runCommand({*prlimit, "--as=8388608", ROOMHEAT_BINARY, "--csv", "-"},
                                     big, std::chrono::seconds(20));
    EXPECT_EQ(run.exitStatus, 1) << run.errorOutput;
    expectDocumented({"out of memory", 1, "out of memory, in any run", "out of memory, in any run"});
  }
  const fs::path saved = folder.path() / "house.txt";
  std::ofstream(saved) << "180\n";
  // The link raises the file's link count to two. The program is still given the first name, so
  // the count alone sets this file apart from one it would resume.
  fs::create_hard_link(saved, folder.path() / "second.txt");
  PtyProgram::Options options;
  options.arguments = {"--resume", saved.string()};
  PtyProgram program(ROOMHEAT_BINARY, options);
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.exitStatus(), 2);
  expectDocumented({"a survey file with a second name", 2,
                    "a survey file with more than one hard link",
                    "a survey file with more than one hard link"});
}

TEST(ExitStatusDocs, TheBreakKeyAtATerminalIsStatusZero) {
  PtyProgram program(ROOMHEAT_BINARY);
  // The question must be on the screen first: before the program takes the terminal into raw mode,
  // the byte typed next would raise an interrupt signal instead of arriving as a key.
  ASSERT_TRUE(program.waitForText("WHAT AVERAGE WATER TEMPERATURE"));
  program.type("\x03");
  ASSERT_TRUE(program.waitForText("Hit any key to return to system"));
  // A key in the pause before the wait would be dropped.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  program.type("x");
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.exitStatus(), 0);
  expectDocumented(
      {"the break key at a terminal", 0, "at a terminal also the break key", "the break key"});
}

TEST(ExitStatusDocs, ASurveyFileInUseIsStatusTwo) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const fs::path saved = folder.path() / "house.txt";
  std::ofstream(saved) << "180\n";
  PtyProgram::Options options;
  options.arguments = {"--resume", saved.string()};
  PtyProgram first(ROOMHEAT_BINARY, options);
  // The saved 180 answers the first question, so the sight of this later one shows that the first
  // program has read the file and is running on it. Starting the second any sooner would leave it
  // open which of them gets the file.
  ASSERT_TRUE(first.waitForText("HOW MANY BTU"));
  // The first program is still waiting at its question while this one runs, and that is what makes
  // the file one in use.
  PtyProgram second(ROOMHEAT_BINARY, options);
  ASSERT_TRUE(second.waitForEnd());
  EXPECT_EQ(second.exitStatus(), 2);
  expectDocumented({"a survey file in use", 2, "a file another roomheat is using",
                    "a survey file another roomheat is using"});
}

}  // namespace
