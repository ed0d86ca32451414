// A survey carries its job end to end: typed with --title and --by, the
// kept file's header holds them and its report shows them without the
// options; a file's header is read, warned of or refused; the kept surveys
// are listed and the latest continued; the documents write the job and the
// names as given; the plain pages are headed by the job; and, printed from
// Chromium, every page carries the job and its number.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pty_program.h"
#include "support/find_on_path.h"
#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::findOnPath;
using testing::PtyProgram;
using testing::readFile;
using testing::runCommand;
using testing::RunResult;
using testing::ScratchFolder;

const fs::path kExamples = fs::path(ROOMHEAT_SOURCE_DIR) / "examples";
constexpr const char* kFirstQuestion = "WHAT AVERAGE WATER TEMPERATURE";
constexpr const char* kKeyPrompt = "Hit any key to return to system";
constexpr const char* kDate = "1767225600";  // 2026-01-01

void write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The example kitchen's answers, the header lines of the file left out.
std::string kitchenAnswers() {
  const std::string file = readFile(kExamples / "kitchen.txt");
  std::size_t at = 0;
  while (at < file.size() && file[at] == '#') at = file.find('\n', at) + 1;
  return file.substr(at);
}

// The kitchen with its name (the fourth answer) replaced.
std::string kitchenNamed(const std::string& name) {
  std::string answers = kitchenAnswers();
  const std::size_t at = answers.find("KITCHEN\n");
  return answers.replace(at, 7, name);
}

RunResult report(const std::vector<std::string>& options, const fs::path& file) {
  std::vector<std::string> argv{"/usr/bin/env", std::string("SOURCE_DATE_EPOCH=") + kDate,
                                ROOMHEAT_BINARY};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(file.string());
  return runCommand(argv, "");
}

std::vector<std::string> pagesOf(const std::string& output) {
  std::vector<std::string> pages(1);
  for (std::size_t at = 0; at < output.size(); ++at) {
    if (output.compare(at, 2, "\f\n") == 0) {
      pages.emplace_back();
      ++at;
    } else {
      pages.back() += output[at];
    }
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

void answer(PtyProgram& program, const std::string& line, const std::string& next) {
  program.type(line + "\r");
  ASSERT_TRUE(program.waitForText(next)) << "after '" << line << "' waiting for '" << next << "'";
}

void breakOff(PtyProgram& program) {
  program.type("\x03");
  ASSERT_TRUE(program.waitForText(kKeyPrompt));
  std::this_thread::sleep_for(milliseconds(400));  // past the pause before the wait
  program.type("\r");
  ASSERT_TRUE(program.waitForEnd());
}

// Typed with --title and --by, the survey's file begins with its header;
// the report of the file alone then shows the job, who prepared it and
// heads every page with the job and the date.
TEST(JobHeader, ATypedSurveyKeepsItsJobForTheReport) {
  ScratchFolder folder("job-header");
  const fs::path saved = folder.file("smith.txt");
  {
    PtyProgram::Options options;
    options.arguments = {"--save",          saved.string(), "--title",
                         "Smith residence", "--by",         "J. O'Neil"};
    PtyProgram program(ROOMHEAT_BINARY, options);
    ASSERT_TRUE(program.waitForText(kFirstQuestion));
    answer(program, "180", "HOW MANY BTU PER LINEAR FOOT");
    answer(program, "600", "DESIGN TEMPERATURE DIFFERENCE");
    answer(program, "70", "ROOM NAME? .4q");
    breakOff(program);
  }
  EXPECT_EQ(readFile(saved),
            "# roomheat answers 1\n# job: Smith residence\n# by: J. O'Neil\n180\n600\n70\n");

  // The kitchen added by hand: the report needs no options.
  write(saved, readFile(saved) + kitchenAnswers().substr(std::string("180\n600\n70\n").size()));
  const RunResult pages = report({}, saved);
  ASSERT_EQ(pages.exitStatus, 0) << pages.errorOutput;
  EXPECT_EQ(pages.errorOutput, "");
  EXPECT_NE(pages.output.find("\nJOB: Smith residence\nPREPARED BY: J. O'Neil\nDATE: 2026-01-01\n"),
            std::string::npos)
      << pages.output;
  const RunResult html = report({"--html"}, saved);
  ASSERT_EQ(html.exitStatus, 0) << html.errorOutput;
  EXPECT_NE(html.output.find("<title>Smith residence</title>"), std::string::npos);
  EXPECT_NE(html.output.find("<td>J. O&#39;Neil</td>"), std::string::npos);

  // An option given overrides the header's.
  const RunResult other = report({"--html", "--title", "Jones"}, saved);
  EXPECT_NE(other.output.find("<title>Jones</title>"), std::string::npos);
  EXPECT_EQ(other.output.find("Smith"), std::string::npos);
  EXPECT_NE(other.output.find("<td>J. O&#39;Neil</td>"), std::string::npos);
}

// A file without a header is read as before; a header's lines count in
// the line numbers of messages; what the header holds that this program
// does not know is warned of, and a version it does not read is refused.
TEST(JobHeader, AFilesHeaderIsReadWarnedOfOrRefused) {
  ScratchFolder folder("job-header");
  const fs::path plain = folder.file("plain.txt");
  write(plain, kitchenAnswers());
  const fs::path versioned = folder.file("versioned.txt");
  write(versioned, "# roomheat answers 1\r\n" + kitchenAnswers());
  const RunResult without = report({}, plain);
  const RunResult with = report({}, versioned);
  ASSERT_EQ(without.exitStatus, 0) << without.errorOutput;
  ASSERT_EQ(with.exitStatus, 0) << with.errorOutput;
  EXPECT_EQ(with.errorOutput, "");
  // The version line alone changes nothing of the report.
  EXPECT_EQ(with.output, without.output);
  EXPECT_EQ(pagesOf(without.output).size(), 2u);

  struct Case {
    const char* name;
    std::string text;
    int status;
    std::string message;  // standard error, after "roomheat: FILE:"
  };
  const Case cases[] = {
      {"UnknownKey", "# roomheat answers 1\n# customer: Smith\n" + kitchenAnswers(), 0,
       "2: warning: the header key \"customer\" is not one of job, by, address, note, read past\n"},
      {"SecondVersionLine", "# roomheat answers 1\n# roomheat answers 1\n" + kitchenAnswers(), 0,
       "2: warning: a second version line, read past\n"},
      {"LaterVersion", "# roomheat answers 2\n" + kitchenAnswers(), 1,
       "1: answer file version 2 is not one this program reads (it reads version 1)\n"},
      // The refused answer is the file's fifth line: the header's two
      // lines are counted, though they are not answers.
      {"RefusedAfterTheHeader", "# roomheat answers 1\n# job: A\n180\n600\nseventy\n", 1,
       "5: \"seventy\" refused at DESIGN TEMPERATURE DIFFERENCE BETWEEN INSIDE AND OUTSIDE "
       "HOUSE? (.3q): not a whole number\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder.file(std::string(c.name) + ".txt");
    write(file, c.text);
    const RunResult run = report({}, file);
    EXPECT_EQ(run.exitStatus, c.status);
    EXPECT_EQ(run.errorOutput, "roomheat: " + file.string() + ":" + c.message);
    if (c.status != 0) {
      EXPECT_EQ(run.output.find("ROOM NAME"), std::string::npos) << "no page of a refused file";
    }
    // --quiet silences the warnings, never the refusal.
    const RunResult quiet = report({"--quiet"}, file);
    EXPECT_EQ(quiet.exitStatus, c.status);
    EXPECT_EQ(quiet.errorOutput.empty(), c.status == 0) << quiet.errorOutput;
  }
}

// The plain report: a page a room and the summary, headed by the job and
// the date; no page of the empty screen after the last room.
TEST(JobHeader, ThePlainPagesAreHeadedByTheJob) {
  ScratchFolder folder("job-header");
  const fs::path file = folder.file("two.txt");
  const std::string kitchen = kitchenAnswers();
  write(file, "# job: Smith residence\n" + kitchen + kitchen.substr(kitchen.find("KITCHEN\n")));
  const RunResult run = report({}, file);
  ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
  const std::vector<std::string> pages = pagesOf(run.output);
  ASSERT_EQ(pages.size(), 3u) << run.output;  // two rooms and the summary
  const std::string head = "Smith residence" + std::string(80 - 15 - 10, ' ') + "2026-01-01";
  for (const std::string& page : pages) EXPECT_EQ(firstLine(page), head);
  EXPECT_NE(pages[0].find("ROOM NAME            KITCHEN"), std::string::npos);
  EXPECT_NE(pages[2].find("\nTHE HOUSE AND ITS ROOMS\n"), std::string::npos) << pages[2];
  EXPECT_EQ(run.output.find("ROOMS SO FAR"), std::string::npos);
  EXPECT_EQ(run.output.find("ROOM NAME? .4q"), std::string::npos);

  // Without a job, the pages are as the screens were.
  const fs::path plain = folder.file("plain.txt");
  write(plain, kitchen);
  const std::vector<std::string> plainPages = pagesOf(report({}, plain).output);
  ASSERT_EQ(plainPages.size(), 2u);
  EXPECT_EQ(firstLine(plainPages[0]), "");
  EXPECT_EQ(firstLine(plainPages[1]), "DATE: 2026-01-01");
}

// Job text and a name outside the code page: as given in the HTML page and
// the CSV, as the code page's "?" on the plain pages.
TEST(JobHeader, DocumentsWriteTheJobAndNamesAsGiven) {
  ScratchFolder folder("job-header");
  const std::string title = "O\u2019Brien residence \u2013 12 Rue de l\u2019\u00c9glise, \u20ac";
  const fs::path file = folder.file("euro.txt");
  write(file, kitchenNamed("CAF\u20ac \u00c9T\u00c9"));

  const RunResult html = report({"--html", "--title", title}, file);
  ASSERT_EQ(html.exitStatus, 0) << html.errorOutput;
  EXPECT_NE(html.output.find("<title>" + title + "</title>"), std::string::npos);
  EXPECT_NE(html.output.find("<td>" + title + "</td>"), std::string::npos);
  EXPECT_NE(html.output.find(">CAF\u20ac \u00c9T\u00c9</th>"), std::string::npos);
  EXPECT_NE(html.output.find(">CAF\u20ac \u00c9T\u00c9</h3>"), std::string::npos);
  EXPECT_EQ(html.output.find("O?Brien"), std::string::npos);

  const RunResult csv = report({"--csv", "--title", title}, file);
  ASSERT_EQ(csv.exitStatus, 0) << csv.errorOutput;
  const std::string room = csv.output.substr(csv.output.find('\n') + 1);
  EXPECT_EQ(room.rfind("CAF\u20ac \u00c9T\u00c9,", 0), 0u) << room;
  EXPECT_NE(room.find(",180,600,70,\"" + title + "\"\n"), std::string::npos) << room;

  const RunResult pages = report({"--title", title}, file);
  ASSERT_EQ(pages.exitStatus, 0) << pages.errorOutput;
  EXPECT_NE(pages.output.find("ROOM NAME            CAF? \u00c9T\u00c9"), std::string::npos);
  EXPECT_NE(pages.output.find("JOB: O?Brien residence ? 12 Rue de l?\u00c9glise, ?\n"),
            std::string::npos);
}

// The CSV: the house settings on every line and a loss the table does not
// show as 0.
TEST(JobHeader, TheCsvCarriesTheHouseAndItsZeros) {
  ScratchFolder folder("job-header");
  const fs::path file = folder.file("house.txt");
  write(file, readFile(kExamples / "house.txt"));
  const RunResult csv = report({"--csv"}, file);
  ASSERT_EQ(csv.exitStatus, 0) << csv.errorOutput;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < csv.output.size();) {
    const std::size_t end = csv.output.find('\n', at);
    lines.push_back(csv.output.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 5u);  // the header, three rooms, the house
  EXPECT_TRUE(lines[0].ends_with(",water temperature,btu per foot,design td,job")) << lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_TRUE(lines[i].ends_with(",180,580,70,")) << lines[i];
  // LIVING has no ceiling loss: 0, not an empty cell.
  EXPECT_EQ(lines[1].rfind("LIVING,3810,0,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[1].find(",,"), lines[1].npos) << lines[1];
}

// The state folder of a test: surveys written a minute apart, the last
// one left inside a room.
class KeptSurveys : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder()); }
  fs::path folder() const { return state_.path() / "roomheat"; }
  void keep(const std::string& name, const std::string& text, int minutesAgo) {
    const fs::path path = folder() / name;
    write(path, text);
    const auto when = fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo);
    fs::last_write_time(path, when);
  }
  std::string environment() const { return "XDG_STATE_HOME=" + state_.path().string(); }
  RunResult run(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"/usr/bin/env", environment(), ROOMHEAT_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runCommand(argv, "");
  }

  ScratchFolder state_{"kept-state"};
};

TEST_F(KeptSurveys, AreListedTheMostRecentlyWrittenFirst) {
  const std::string kitchen = kitchenAnswers();
  keep("2026-12-20T09.00.00.txt", kitchen, 30);
  keep("2026-12-21T10.00.00-smith-residence.txt",
       "# roomheat answers 1\n# job: Smith residence\n" + kitchen +
           kitchen.substr(kitchen.find("KITCHEN\n")),
       20);
  keep("2026-12-22T11.00.00-jones.txt",
       "# roomheat answers 1\n# job: Jones\n180\n600\n70\nDEN\n8\n", 10);
  keep("notes.md", "not a survey", 0);
  keep(".2026-12-23T00.00.00.txt", "hidden", 0);
  const RunResult listed = run({"--list"});
  ASSERT_EQ(listed.exitStatus, 0) << listed.errorOutput;
  EXPECT_EQ(listed.output,
            "file\tjob\trooms\tbtuh\tinside a room\n"
            "2026-12-22T11.00.00-jones.txt\tJones\t0\t0\tyes\n"
            "2026-12-21T10.00.00-smith-residence.txt\tSmith residence\t2\t14988\tno\n"
            "2026-12-20T09.00.00.txt\t\t1\t7494\tno\n");

  // No folder at all: the header line alone.
  const RunResult none =
      runCommand({"/usr/bin/env", "XDG_STATE_HOME=" + (state_.path() / "none").string(),
                  ROOMHEAT_BINARY, "--list"},
                 "");
  EXPECT_EQ(none.exitStatus, 0);
  EXPECT_EQ(none.output, "file\tjob\trooms\tbtuh\tinside a room\n");
}

TEST_F(KeptSurveys, ContinueResumesTheNewestAndNamesIt) {
  const std::string kitchen = kitchenAnswers();
  keep("2026-12-20T09.00.00.txt", kitchen, 30);
  const std::string newest = "# roomheat answers 1\n# job: Jones\n180\n600\n70\nDEN\n";
  keep("2026-12-22T11.00.00-jones.txt", newest, 10);
  {
    PtyProgram::Options options;
    options.arguments = {"--continue"};
    options.environment = {environment()};
    PtyProgram program(ROOMHEAT_BINARY, options);
    ASSERT_TRUE(program.waitForText("HEIGHT? .5q"));
    answer(program, "8", "LENGTH? .6q");
    breakOff(program);
    EXPECT_EQ(program.exitStatus(), 0);
  }
  EXPECT_EQ(readFile(folder() / "2026-12-22T11.00.00-jones.txt"), newest + "8\n");
  EXPECT_EQ(readFile(folder() / "2026-12-20T09.00.00.txt"), kitchen);

  // It says which, on standard error, before the survey goes on: a run
  // whose standard input is not a terminal ends there, a usage error.
  const RunResult named = run({"--continue"});
  EXPECT_NE(named.errorOutput.find("roomheat: going on with " +
                                   (folder() / "2026-12-22T11.00.00-jones.txt").string() + "\n"),
            std::string::npos)
      << named.errorOutput;
}

TEST_F(KeptSurveys, ContinueWithNoneIsAUsageError) {
  const RunResult run = this->run({"--continue"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.errorOutput.rfind("roomheat: --continue: no kept survey to go on with in " +
                                      folder().string() + "\nusage: ",
                                  0),
            0u)
      << run.errorOutput;
  const RunResult withFile = this->run({"--continue", "house.txt"});
  EXPECT_EQ(withFile.exitStatus, 2);
}

// Printed from headless Chromium, the second page carries the job and its
// number in the margin, as the PDF tools read it.
TEST(JobHeaderPrint, EveryPrintedPageCarriesTheJobAndItsNumber) {
  std::optional<std::string> browser = findOnPath("chromium");
  if (!browser) browser = findOnPath("chromium-browser");
  const std::optional<std::string> pdftotext = findOnPath("pdftotext");
  const std::optional<std::string> pdfinfo = findOnPath("pdfinfo");
  if (!browser) GTEST_SKIP() << "Chromium is not installed (scripts/install-deps installs it)";
  if (!pdftotext || !pdfinfo)
    GTEST_SKIP() << "pdftotext and pdfinfo are not installed (poppler-utils, scripts/install-deps)";

  ScratchFolder folder("job-print");
  const std::string title = "O\u2019Brien residence \u2013 12 Rue de l\u2019\u00c9glise, \u20ac";
  const std::string house = readFile(kExamples / "house.txt");
  const std::size_t firstRoom = house.find("LIVING\n");
  std::string answers = house;
  for (int i = 0; i < 3; ++i) answers += house.substr(firstRoom);
  const fs::path file = folder.file("big.txt");
  write(file, answers);
  const RunResult html = report({"--html", "--title", title}, file);
  ASSERT_EQ(html.exitStatus, 0) << html.errorOutput;
  const fs::path page = folder.file("big.html");
  write(page, html.output);

  // The browser's profile, settings and caches stay in the test's folder.
  const std::string home = folder.file("home").string();
  const fs::path pdf = folder.file("big.pdf");
  std::vector<std::string> argv{"/usr/bin/env",
                                "HOME=" + home,
                                "XDG_CONFIG_HOME=" + home + "/.config",
                                "XDG_CACHE_HOME=" + home + "/.cache",
                                "XDG_DATA_HOME=" + home + "/.local/share",
                                "XDG_STATE_HOME=" + home + "/.local/state",
                                *browser,
                                "--headless",
                                "--disable-gpu",
                                "--no-first-run",
                                "--disable-background-networking",
                                "--disable-component-update",
                                "--disable-sync",
                                "--user-data-dir=" + folder.file("profile").string(),
                                "--no-pdf-header-footer",
                                "--print-to-pdf=" + pdf.string()};
  if (::geteuid() == 0) argv.push_back("--no-sandbox");
  argv.push_back("file://" + page.string());
  const RunResult print = runCommand(argv, "", std::chrono::seconds(90));
  ASSERT_EQ(print.exitStatus, 0) << print.errorOutput;
  ASSERT_TRUE(fs::exists(pdf));

  const RunResult info = runCommand({*pdfinfo, pdf.string()}, "");
  const std::size_t at = info.output.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info.output;
  const int count = std::stoi(info.output.substr(at + 6));
  ASSERT_GE(count, 3) << "the test needs a report of several pages";
  const RunResult second =
      runCommand({*pdftotext, "-layout", "-f", "2", "-l", "2", pdf.string(), "-"}, "");
  ASSERT_EQ(second.exitStatus, 0) << second.errorOutput;
  const std::string top = firstLine(second.output);
  EXPECT_NE(top.find(title), std::string::npos) << top;
  EXPECT_NE(top.find("page 2 of " + std::to_string(count)), std::string::npos) << top;
}

}  // namespace
}  // namespace roomheat
