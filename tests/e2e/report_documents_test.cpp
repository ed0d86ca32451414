// The documents end to end: a name shows the same on the plain page, in the
// CSV and on the HTML page; the CSV is UTF-8 and safe in a spreadsheet; an
// answer shows in full as typed; the job details and the report's date.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/example_answers.h"
#include "support/find_on_path.h"
#include "support/piped_run.h"
#include "support/read_file.h"

namespace {

namespace fs = std::filesystem;
using roomheat::testing::runCommand;
using roomheat::testing::RunResult;

const fs::path kExamples = fs::path(ROOMHEAT_SOURCE_DIR) / "examples";

// The kitchen of the examples with its name and its ceiling factor (lines 4
// and 18 of the file) replaced.
std::string kitchenWith(const std::string& name, const std::string& ceiling = ".1") {
  // The file's answers, its header lines left out.
  std::vector<std::string> lines = roomheat::testing::exampleAnswerLines("kitchen");
  lines.at(3) = name;
  lines.at(17) = ceiling;
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

RunResult run(const std::vector<std::string>& options, const std::string& answers) {
  std::vector<std::string> argv{ROOMHEAT_BINARY};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("-");
  return runCommand(argv, answers);
}

// The CSV's second line (the first room's), its first cell and the rest.
std::string firstRoomLine(const std::string& csv) {
  const std::size_t start = csv.find('\n') + 1;
  return csv.substr(start, csv.find('\n', start) - start);
}

// Blanks typed before a name are not part of it anywhere: the screen's
// answer drops them, and every document shows the name as the screen does.
TEST(ReportDocuments, ANameShowsTheSameInEveryDocument) {
  for (const char* typed : {"  DEN", "DEN  ", "DEN"}) {
    SCOPED_TRACE(std::string("'") + typed + "'");
    const std::string answers = kitchenWith(typed);
    const RunResult pages = run({}, answers);
    ASSERT_EQ(pages.exitStatus, 0) << pages.errorOutput;
    // Row 3 of the first page, the name field at columns 26 to 35.
    const std::size_t row3 = pages.output.find('\n', pages.output.find('\n') + 1) + 1;
    EXPECT_EQ(pages.output.substr(row3 + 25, 10), "DEN       ");

    const RunResult csv = run({"--csv"}, answers);
    ASSERT_EQ(csv.exitStatus, 0) << csv.errorOutput;
    EXPECT_EQ(firstRoomLine(csv.output).substr(0, 4), "DEN,");

    const RunResult html = run({"--html"}, answers);
    ASSERT_EQ(html.exitStatus, 0) << html.errorOutput;
    EXPECT_NE(html.output.find("<tbody>\n<tr><th scope=\"row\">DEN</th>"), std::string::npos);
    EXPECT_NE(html.output.find("<h3 id=\"room-1-name\">DEN</h3>"), std::string::npos);
  }
}

TEST(ReportDocuments, TheCsvIsUtf8AndSafeInASpreadsheet) {
  struct Case {
    std::string typed;  // UTF-8 in the answer file
    std::string cell;   // the CSV's first cell
  };
  const std::vector<Case> cases = {
      {"\u00C9T\u00C9 ROOM", "\u00C9T\u00C9 ROOM"},
      {"=1+2", "'=1+2"},
      {"+SUM(A1)", "'+SUM(A1)"},
      {"-CMD", "'-CMD"},
      {"@A1", "'@A1"},
      {"\"A,B\"", "\"A,B\""},  // the answer file quotes a comma
      {"OVER GARAGE", "OVER GARAGE"},
  };
  const std::optional<std::string> iconv = roomheat::testing::findOnPath("iconv");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const RunResult csv = run({"--csv"}, kitchenWith(c.typed));
    ASSERT_EQ(csv.exitStatus, 0) << csv.errorOutput;
    const std::string line = firstRoomLine(csv.output);
    EXPECT_EQ(line.substr(0, c.cell.size() + 1), c.cell + ",");
    if (iconv) {
      const RunResult checked = runCommand({*iconv, "-f", "UTF-8", "-t", "UTF-8"}, csv.output);
      EXPECT_EQ(checked.exitStatus, 0) << checked.errorOutput;
      EXPECT_EQ(checked.output, csv.output);
    }
  }
  if (!iconv) GTEST_SKIP() << "iconv is not installed: the UTF-8 check was left out";
}

// A factor typed as .075 shows as 0.075 in the CSV and on the HTML page,
// where the screen's table shows 0.08.
TEST(ReportDocuments, AFactorShowsAsTyped) {
  const std::string answers = kitchenWith("KITCHEN", ".075");
  const RunResult csv = run({"--csv"}, answers);
  ASSERT_EQ(csv.exitStatus, 0) << csv.errorOutput;
  EXPECT_NE(firstRoomLine(csv.output).find(",0.018,0.075,0.05,0.8,0.25,10,0.09,0.56"),
            std::string::npos)
      << csv.output;
  const RunResult html = run({"--html"}, answers);
  ASSERT_EQ(html.exitStatus, 0) << html.errorOutput;
  EXPECT_NE(html.output.find("Ceiling factor</th><td>0.075</td>"), std::string::npos);
  EXPECT_NE(html.output.find("O  CEILING</th><td>630</td><td>0.08</td>"), std::string::npos);
  EXPECT_NE(html.output.find("<td>3 \u00D7 5 = 15 sq ft; 4 \u00D7 6 = 24 sq ft</td>"),
            std::string::npos);
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ReportDocuments, TheJobDetailsAndTheDate) {
  const ScopedEnvironment date("SOURCE_DATE_EPOCH", "1766534400");
  const std::vector<std::string> job{"--title", "Smith & Sons, 12 \u00C9lm St <b>", "--by",
                                     "J. O'Neil"};
  const std::string answers = kitchenWith("KITCHEN");

  const RunResult pages = run(job, answers);
  ASSERT_EQ(pages.exitStatus, 0) << pages.errorOutput;
  EXPECT_NE(
      pages.output.find("\nJOB: Smith & Sons, 12 \u00C9lm St <b>\n"
                        "PREPARED BY: J. O'Neil\nDATE: 2025-12-24\n\nTHE HOUSE AND ITS ROOMS\n"),
      std::string::npos)
      << pages.output;

  const RunResult html = run({job[0], job[1], job[2], job[3], "--html"}, answers);
  ASSERT_EQ(html.exitStatus, 0) << html.errorOutput;
  EXPECT_NE(html.output.find("<td>Smith &amp; Sons, 12 \u00C9lm St &lt;b&gt;</td>"),
            std::string::npos);
  EXPECT_NE(html.output.find("<td>J. O&#39;Neil</td>"), std::string::npos);
  EXPECT_NE(html.output.find("<th scope=\"row\">Date</th><td>2025-12-24</td>"), std::string::npos);

  // The CSV stays one plain table: the job is every line's last cell.
  const RunResult csv = run({job[0], job[1], "--csv"}, answers);
  ASSERT_EQ(csv.exitStatus, 0) << csv.errorOutput;
  EXPECT_NE(csv.output.find(",180,600,70,\"Smith & Sons, 12 \u00C9lm St <b>\"\nHOUSE,"),
            std::string::npos)
      << csv.output;
  EXPECT_EQ(csv.output.find("2025"), std::string::npos);
}

TEST(ReportDocuments, ABadSourceDateEpochIsRefused) {
  const ScopedEnvironment date("SOURCE_DATE_EPOCH", "yesterday");
  const RunResult html = run({"--html"}, kitchenWith("KITCHEN"));
  EXPECT_EQ(html.exitStatus, 2);
  EXPECT_EQ(html.output, "");
  EXPECT_EQ(html.errorOutput,
            "roomheat: SOURCE_DATE_EPOCH is not a whole number of seconds since 1970: "
            "'yesterday'\n");
  // The value as set may hold any byte; it is shown escaped.
  const ScopedEnvironment hostile("SOURCE_DATE_EPOCH", "1\x1b[2J\x1b]2;x\x07");
  EXPECT_EQ(run({"--html"}, kitchenWith("KITCHEN")).errorOutput,
            "roomheat: SOURCE_DATE_EPOCH is not a whole number of seconds since 1970: "
            "'1\\x1B[2J\\x1B]2;x\\x07'\n");
}

}  // namespace
