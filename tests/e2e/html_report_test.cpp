// roomheat --html end to end: the page of examples/house.txt read by an XML
// and an HTML parser, its figures against the summary page of the kept plain
// report, its room tables against the plain pages, a hostile room name, the
// runs that must write nothing, and the page in a real browser (headless
// Chromium), on screen and printed on A4 and Letter, no room's table and
// answers split across two pages.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/example_answers.h"
#include "support/find_on_path.h"
#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"
#include "support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using roomheat::testing::findOnPath;
using roomheat::testing::runCommand;
using roomheat::testing::RunResult;

const fs::path kExamples = fs::path(ROOMHEAT_SOURCE_DIR) / "examples";

using roomheat::testing::readFile;

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The words of a text, one blank between them.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string joined;
  for (std::string word; in >> word;) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

using TempDir = roomheat::testing::ScratchFolder;

RunResult runHtml(const fs::path& answers) {
  return runCommand({ROOMHEAT_BINARY, "--html", answers.string()}, "");
}

// The house of the examples with its line n (from 1) replaced.
std::string withLine(std::string text, int n, const std::string& replacement) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  return text.replace(start, text.find('\n', start) - start, replacement);
}

// The summary page at the end of the kept plain report: the room lines and
// the two house lines.
struct SummaryRoom {
  std::string name;
  std::string total;
  std::string feet;
};
struct SummaryPage {
  std::vector<SummaryRoom> rooms;
  std::string houseTotal;
  std::string houseFeet;
};

SummaryPage summaryPage(const std::string& report) {
  SummaryPage page;
  const std::vector<std::string> lines = splitLines(report);
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != "THE HOUSE AND ITS ROOMS") ++i;
  // The house answers and a blank line may stand between the title and the
  // heading; the rooms follow the heading.
  while (i < lines.size() && words(lines[i]) != "ROOM BTUH FEET") ++i;
  ++i;
  for (; i < lines.size() && lines[i].rfind("HOUSE ", 0) != 0; ++i) {
    std::istringstream figures(lines[i].substr(10));
    SummaryRoom room{words(lines[i].substr(0, 10)), "", ""};
    figures >> room.total >> room.feet;
    page.rooms.push_back(room);
  }
  const auto lastWord = [](const std::string& line) { return line.substr(line.rfind(' ') + 1); };
  if (i + 1 < lines.size()) {
    page.houseTotal = lastWord(lines[i]);
    page.houseFeet = lastWord(lines[i + 1]);
  }
  return page;
}

// The pages of the plain report, split at the form feed lines.
std::vector<std::vector<std::string>> plainPages(const std::string& report) {
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : splitLines(report)) {
    if (line == "\f") {
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  return pages;
}

class Xmllint {
 public:
  Xmllint() {
    if (auto found = findOnPath("xmllint")) path_ = *found;
  }
  bool found() const { return !path_.empty(); }
  RunResult run(std::vector<std::string> options, const std::string& page) const {
    options.insert(options.begin(), path_);
    options.push_back("-");
    return runCommand(options, page, std::chrono::seconds(30));
  }
  // An XPath 1.0 expression over the page read as XML; its value without
  // the line end xmllint puts after it.
  std::string xpath(const std::string& page, const std::string& expression) const {
    RunResult result = run({"--xpath", expression}, page);
    EXPECT_EQ(result.exitStatus, 0) << expression << "\n" << result.errorOutput;
    if (!result.output.empty() && result.output.back() == '\n') result.output.pop_back();
    return result.output;
  }

 private:
  std::string path_;
};

class HtmlReport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xmllint_.found())
        << "xmllint is missing: scripts/install-deps installs libxml2-utils";
    const RunResult run = runHtml(kExamples / "house.txt");
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "");
    page_ = run.output;
  }
  Xmllint xmllint_;
  std::string page_;
};

// Well-formed as XML: every element closed, every attribute quoted, no bare
// ampersand. Read as HTML, libxml2's parser (which predates HTML5) may only
// say that it does not know an HTML5 or SVG element; any other complaint
// fails.
TEST_F(HtmlReport, ParsersReadThePageWithoutComplaint) {
  EXPECT_EQ(page_.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
  const RunResult asXml = xmllint_.run({"--noout"}, page_);
  EXPECT_EQ(asXml.exitStatus, 0);
  EXPECT_EQ(asXml.errorOutput, "");

  const RunResult asHtml = xmllint_.run({"--html", "--noout"}, page_);
  EXPECT_EQ(asHtml.exitStatus, 0);
  const std::regex unknownTag(
      "-:[0-9]+: HTML parser error : Tag (header|main|section|figure|figcaption|svg|g|text|rect|"
      "line|title) invalid");
  const std::vector<std::string> lines = splitLines(asHtml.errorOutput);
  // Each complaint is three lines: the message, the source line, a caret.
  for (std::size_t i = 0; i < lines.size(); i += 3)
    EXPECT_TRUE(std::regex_match(lines[i], unknownTag)) << lines[i];
}

TEST_F(HtmlReport, OneBarPerRoomAndEveryFigureOfTheSummaryPage) {
  const SummaryPage summary = summaryPage(readFile(kExamples / "house.report.txt"));
  ASSERT_EQ(summary.rooms.size(), 3u);
  ASSERT_FALSE(summary.houseTotal.empty());

  EXPECT_EQ(xmllint_.xpath(page_, "count(//*[local-name()='rect'][@class='bar'])"), "3");
  EXPECT_EQ(xmllint_.xpath(page_, "count(//table[@class='rooms']/tbody/tr)"), "3");
  for (std::size_t i = 0; i < summary.rooms.size(); ++i) {
    const SummaryRoom& room = summary.rooms[i];
    SCOPED_TRACE(room.name);
    const std::string row = "//table[@class='rooms']/tbody/tr[" + std::to_string(i + 1) + "]";
    EXPECT_EQ(xmllint_.xpath(page_, "string(" + row + "/th)"), room.name);
    EXPECT_EQ(xmllint_.xpath(page_, "string(" + row + "/td[@class='total'])"), room.total);
    EXPECT_EQ(xmllint_.xpath(page_, "string(" + row + "/td[@class='feet'])"), room.feet);
    // The chart's row of the room: its name, and its figure behind the bar.
    const std::string bar = "(//*[local-name()='g'][@class='room'])[" + std::to_string(i + 1) + "]";
    EXPECT_EQ(xmllint_.xpath(page_, "string(" + bar + "/*[@class='name'])"), room.name);
    EXPECT_EQ(xmllint_.xpath(page_, "substring-before(" + bar + "/*[@class='figure'], ' (')"),
              room.total + " BTUH");
  }
  EXPECT_EQ(xmllint_.xpath(page_, "string(//table[@class='rooms']/tfoot//td[@class='total'])"),
            summary.houseTotal);
  EXPECT_EQ(xmllint_.xpath(page_, "string(//table[@class='rooms']/tfoot//td[@class='feet'])"),
            summary.houseFeet);
}

// Each room's table holds, row by row, the words of rows 3 to 9 and 11 of
// the room's plain page.
TEST_F(HtmlReport, RoomTablesAreThePlainPagesLineByLine) {
  const std::vector<std::vector<std::string>> pages =
      plainPages(readFile(kExamples / "house.report.txt"));
  ASSERT_GE(pages.size(), 3u);
  for (std::size_t room = 0; room < 3; ++room) {
    SCOPED_TRACE("room " + std::to_string(room + 1));
    const std::vector<std::string>& plain = pages[room];
    ASSERT_GE(plain.size(), 11u);
    const std::string table =
        "//section[@id='room-" + std::to_string(room + 1) + "']/table/tbody/tr";
    const int plainRows[] = {3, 4, 5, 6, 7, 8, 9, 11};
    for (std::size_t i = 0; i < std::size(plainRows); ++i) {
      const std::string row = table + "[" + std::to_string(i + 1) + "]/*";
      std::string cells = "concat(";
      for (int c = 1; c <= 5; ++c)
        cells +=
            std::string(c > 1 ? ", ' ', " : "") + "string(" + row + "[" + std::to_string(c) + "])";
      cells += ")";
      EXPECT_EQ(words(xmllint_.xpath(page_, cells)), words(plain[plainRows[i] - 1]))
          << "plain row " << plainRows[i];
    }
  }
}

TEST(HtmlReportInput, AHostileRoomNameStaysText) {
  const Xmllint xmllint;
  ASSERT_TRUE(xmllint.found()) << "xmllint is missing: scripts/install-deps installs libxml2-utils";
  TempDir dir;
  // Line 4 names the first room.
  writeFile(dir.path() / "answers.txt",
            withLine(roomheat::testing::answerText(roomheat::testing::exampleAnswerLines("house")),
                     4, "<i>A&B</i>"));
  const RunResult run = runHtml(dir.path() / "answers.txt");
  ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
  EXPECT_EQ(xmllint.run({"--noout"}, run.output).errorOutput, "");
  EXPECT_EQ(xmllint.xpath(run.output, "count(//i)"), "0");
  EXPECT_EQ(xmllint.xpath(run.output, "string(//table[@class='rooms']/tbody/tr[1]/th)"),
            "<i>A&B</i>");
  EXPECT_EQ(xmllint.xpath(run.output, "string(//section[@id='room-1']/h3)"), "<i>A&B</i>");
  EXPECT_EQ(xmllint.xpath(run.output, "string((//*[local-name()='g'])[1]/@aria-label)")
                .rfind("<i>A&B</i>: ", 0),
            0u);
}

// A refused line or a file that ends inside a room: nothing on standard
// output, the reason on standard error, status 1.
TEST(HtmlReportInput, AFailedAnswerFileWritesNothing) {
  const std::string house = readFile(kExamples / "house.txt");
  struct Case {
    const char* what;
    std::string answers;
  };
  const Case cases[] = {
      {"a refused house answer", withLine(house, 1, "180F")},
      {"a refused room answer", withLine(house, 28, "8,5")},
      {"the answers end inside a room", house.substr(0, house.find("DEN\n") + 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeFile(dir.path() / "answers.txt", c.answers);
    const RunResult run = runHtml(dir.path() / "answers.txt");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errorOutput, "");
  }
}

// --html typed at a terminal has no answer file to read: a usage error that
// leaves the terminal as it was.
TEST(HtmlReportInput, AtATerminalIsAUsageError) {
  using roomheat::testing::TmuxSession;
  TmuxSession pane(TmuxSession::shellQuote(ROOMHEAT_BINARY) + " --html");
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.exitStatus(), 2);
  EXPECT_EQ(pane.sttyAfter(), pane.sttyBefore());
  EXPECT_EQ(pane.screen()[0].rfind("roomheat: --html reads its answers from a file", 0), 0u)
      << pane.screen()[0];
}

// Headless Chromium, with a profile of its own and nothing fetched; as root
// it runs only without its sandbox.
class Chromium : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"chromium", "chromium-browser"}) {
      if (auto found = findOnPath(name)) {
        browser_ = *found;
        break;
      }
    }
    if (browser_.empty()) {
      GTEST_SKIP() << "Chromium is not installed (scripts/install-deps installs Debian's chromium "
                      "package as root); the page is not rendered in a browser";
    }
  }

  RunResult browse(const std::vector<std::string>& options, const fs::path& page) {
    std::vector<std::string> argv{browser_,
                                  "--headless",
                                  "--disable-gpu",
                                  "--disable-quic",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--disable-component-update",
                                  "--disable-sync",
                                  "--user-data-dir=" + (dir_.path() / "profile").string()};
    if (::geteuid() == 0) argv.push_back("--no-sandbox");
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back("file://" + page.string());
    return runCommand(argv, "", std::chrono::seconds(90));
  }

  // The page of an answer file, written into the test's folder.
  fs::path pageOf(const std::string& answers, const std::string& name) {
    writeFile(dir_.path() / (name + ".txt"), answers);
    const RunResult run = runHtml(dir_.path() / (name + ".txt"));
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    const fs::path page = dir_.path() / (name + ".html");
    writeFile(page, run.output);
    return page;
  }

  std::string browser_;
  TempDir dir_;
};

// Big-endian 32 bits at an offset of a PNG file.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A browser test run as a user would run it, with the user's home and XDG
// folders (a fresh folder here, that nothing else writes into): the
// browser writes into the test's own home, and the user's stays empty.
TEST_F(Chromium, ARunOfABrowserTestLeavesTheUsersHomeUntouched) {
  const TempDir userHome("user-home");
  const fs::path home = userHome.path();
  const fs::path testProgram = fs::read_symlink("/proc/self/exe");
  const RunResult run = runCommand(
      {"/usr/bin/env", "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
       "XDG_CACHE_HOME=" + (home / ".cache").string(),
       "XDG_DATA_HOME=" + (home / ".local/share").string(),
       "XDG_STATE_HOME=" + (home / ".local/state").string(), testProgram.string(),
       "--gtest_filter=Chromium.RendersTheHouseAndItsTextHoldsEveryRoomAndTheTotal"},
      "", std::chrono::seconds(180));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0) << run.output << run.errorOutput;
  EXPECT_NE(run.output.find("[  PASSED  ] 1 test."), std::string::npos) << run.output;
  std::vector<std::string> written;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home))
    written.push_back(entry.path().string());
  EXPECT_TRUE(written.empty()) << "written into the user's home: "
                               << ::testing::PrintToString(written);
}

TEST_F(Chromium, RendersTheHouseAndItsTextHoldsEveryRoomAndTheTotal) {
  const fs::path page = pageOf(readFile(kExamples / "house.txt"), "house");
  const fs::path png = dir_.path() / "house.png";
  const RunResult shot = browse({"--window-size=1000,1500", "--screenshot=" + png.string()}, page);
  ASSERT_FALSE(shot.timedOut);
  EXPECT_EQ(shot.exitStatus, 0) << shot.errorOutput;
  const std::string image = readFile(png);
  ASSERT_GE(image.size(), 24u) << "no screenshot";
  EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(image.substr(12, 4), "IHDR");
  EXPECT_EQ(bigEndian(image, 16), 1000u);
  EXPECT_EQ(bigEndian(image, 20), 1500u);

  const RunResult dom = browse({"--dump-dom"}, page);
  ASSERT_FALSE(dom.timedOut);
  EXPECT_EQ(dom.exitStatus, 0) << dom.errorOutput;
  const SummaryPage summary = summaryPage(readFile(kExamples / "house.report.txt"));
  ASSERT_EQ(summary.rooms.size(), 3u);
  for (const SummaryRoom& room : summary.rooms)
    EXPECT_NE(dom.output.find(">" + room.name + "<"), std::string::npos) << room.name;
  EXPECT_NE(dom.output.find(">" + summary.houseTotal + "<"), std::string::npos);
  // The browser built no element of its own from the page: no script ran.
  EXPECT_EQ(dom.output.find("<script"), std::string::npos);
}

TEST_F(Chromium, AHostileNameMakesNoElementInTheBrowser) {
  const fs::path page =
      pageOf(withLine(roomheat::testing::answerText(roomheat::testing::exampleAnswerLines("house")),
                      4, "<i>A&B</i>"),
             "hostile");
  const RunResult dom = browse({"--dump-dom"}, page);
  ASSERT_EQ(dom.exitStatus, 0) << dom.errorOutput;
  // The browser writes the text back escaped; an element would stand bare.
  EXPECT_NE(dom.output.find(">&lt;i&gt;A&amp;B&lt;/i&gt;<"), std::string::npos);
  EXPECT_EQ(dom.output.find("<i>"), std::string::npos);
}

// Printed to PDF on each paper (the page's own sheet sets the margins; the
// paper is what the user would pick), a room's table stands whole on one
// page: its first and its last line on the same page. The house is the
// example's three rooms four times over, so that page breaks fall among
// the rooms' tables.
TEST_F(Chromium, PrintsOnA4AndLetterWithoutSplittingARoom) {
  const std::optional<std::string> pdftotext = findOnPath("pdftotext");
  const std::optional<std::string> pdfinfo = findOnPath("pdfinfo");
  if (!pdftotext || !pdfinfo)
    GTEST_SKIP() << "pdftotext and pdfinfo are not installed (poppler-utils, scripts/install-deps)";

  const std::string house = readFile(kExamples / "house.txt");
  const std::size_t firstRoom = house.find("LIVING\n");
  std::string answers = house;
  for (int i = 0; i < 3; ++i) answers += house.substr(firstRoom);
  const fs::path page = pageOf(answers, "big");
  const std::string html = readFile(page);

  for (const std::string paper : {"A4", "Letter"}) {
    SCOPED_TRACE(paper);
    std::string printed = html;
    printed.insert(printed.find("</head>"), "<style>@page { size: " + paper + "; }</style>\n");
    const fs::path source = dir_.path() / (paper + ".html");
    const fs::path pdf = dir_.path() / (paper + ".pdf");
    writeFile(source, printed);
    const RunResult print =
        browse({"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string()}, source);
    ASSERT_EQ(print.exitStatus, 0) << print.errorOutput;
    ASSERT_TRUE(fs::exists(pdf));

    const RunResult info = runCommand({*pdfinfo, pdf.string()}, "");
    EXPECT_NE(info.output.find("(" + std::string(paper == "A4" ? "A4" : "letter") + ")"),
              std::string::npos)
        << info.output;
    const RunResult text = runCommand({*pdftotext, "-layout", pdf.string(), "-"}, "");
    ASSERT_EQ(text.exitStatus, 0) << text.errorOutput;
    std::vector<std::string> pages(1);
    for (const char c : text.output) {
      if (c == '\f') {
        pages.emplace_back();
      } else {
        pages.back() += c;
      }
    }
    ASSERT_GE(pages.size(), 3u) << "the test needs a report of several pages";

    int tables = 0;
    for (std::size_t at = 0; at < pages.size(); ++at) {
      for (const std::string& line : splitLines(pages[at])) {
        if (words(line).rfind("ROOM NAME ", 0) != 0) continue;
        ++tables;
        // The room's last line follows on the same page.
        const std::string rest = pages[at].substr(pages[at].find(line));
        EXPECT_NE(words(rest).find("TOTAL BTUH LOSS @ 70 DES. TD"), std::string::npos)
            << "room table " << tables << " is split after page " << at + 1;
        // And so do the answers below the table, to their last line.
        EXPECT_NE(words(rest).find("Opening factor"), std::string::npos)
            << "room " << tables << "'s answers are split after page " << at + 1;
      }
    }
    EXPECT_EQ(tables, 12);
  }
}

}  // namespace
