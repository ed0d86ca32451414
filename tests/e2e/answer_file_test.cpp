// Answer files end to end, piped in and named on the command line: a refused
// line stops the run with a message and status 1 (no later answer lands on
// the wrong question), a complete file ends with status 0 and no error line,
// a file that ends inside a room fails, and the command line's own errors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/example_answers.h"
#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using roomheat::testing::runCommand;
using roomheat::testing::RunResult;

const fs::path kExamples = fs::path(ROOMHEAT_SOURCE_DIR) / "examples";

using roomheat::testing::readFile;

// A file in a fresh temporary folder, removed with the test.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& content)
      : path_(folder_.fileWith(name, content)) {}
  const fs::path& path() const { return path_; }

 private:
  roomheat::testing::ScratchFolder folder_{"answers"};
  fs::path path_;
};

// The two ways of giving an answer file: on standard input, or by name.
enum class Given { Piped, Named };

struct AnswersRun {
  RunResult result;
  std::string source;  // how the messages name the input
};

AnswersRun runAnswers(Given given, const std::string& answers,
                      std::vector<std::string> options = {}) {
  std::vector<std::string> argv{ROOMHEAT_BINARY};
  argv.insert(argv.end(), options.begin(), options.end());
  if (given == Given::Piped) return {runCommand(argv, answers), "standard input"};
  TempFile file("answers.txt", answers);
  argv.push_back(file.path().string());
  return {runCommand(argv, ""), file.path().string()};
}

// The example house's answers, without the header lines of its file.
std::string houseAnswers() {
  return roomheat::testing::answerText(roomheat::testing::exampleAnswerLines("house"));
}

// The house of the examples with line n (from 1) replaced.
std::string withLine(std::string text, int n, const std::string& replacement) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  const std::size_t end = text.find('\n', start);
  return text.replace(start, end - start, replacement);
}

int countPages(const std::string& output) {
  int pages = 0;
  for (std::size_t at = output.find("\f\n"); at != std::string::npos;
       at = output.find("\f\n", at + 1))
    ++pages;
  return pages;
}

// The lines of a text, and a text of lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string textOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// "*" at each openings question of the first room (lines 9 to 13 of the
// house) backs up to EXPOSED WALL LENGTH; answered again from there, the
// report is the report of the file without the detour.
class StarInTheOpeningsOfAFile : public ::testing::TestWithParam<int> {};

TEST_P(StarInTheOpeningsOfAFile, BacksUpToTheWallLengthAndChangesNoAnswer) {
  const int at = GetParam();  // the line of the question "*" answers
  std::vector<std::string> lines = linesOf(houseAnswers());
  std::vector<std::string> detour{"*", lines[7]};  // then EXPOSED WALL LENGTH again
  detour.insert(detour.end(), lines.begin() + 8, lines.begin() + (at - 1));
  lines.insert(lines.begin() + (at - 1), detour.begin(), detour.end());
  const AnswersRun run = runAnswers(Given::Named, textOf(lines));
  EXPECT_EQ(run.result.exitStatus, 0) << run.result.errorOutput;
  EXPECT_EQ(run.result.errorOutput, "");
  EXPECT_EQ(run.result.output, readFile(kExamples / "house.report.txt"));
}

INSTANTIATE_TEST_SUITE_P(Questions, StarInTheOpeningsOfAFile, ::testing::Range(9, 14),
                         [](const auto& info) { return "Line" + std::to_string(info.param); });

// Accepted lines that are probably typos: one warning each on standard
// error, the report and the status as without it. `countsAs` is the line
// that gives the same report, or none where only the warning is checked.
struct TypoCase {
  const char* name;
  int line;
  const char* replacement;
  const char* warning;  // after "roomheat: SOURCE:LINE: warning: "
  const char* countsAs;
};

class ProbableTypo : public ::testing::TestWithParam<TypoCase> {};

TEST_P(ProbableTypo, WarnsOnceAndChangesNothingElse) {
  const TypoCase& c = GetParam();
  const std::string answers = withLine(houseAnswers(), c.line, c.replacement);
  const AnswersRun run = runAnswers(Given::Named, answers);
  EXPECT_EQ(run.result.exitStatus, 0);
  EXPECT_EQ(run.result.errorOutput, "roomheat: " + run.source + ":" + std::to_string(c.line) +
                                        ": warning: " + c.warning + "\n");
  const AnswersRun quiet = runAnswers(Given::Named, answers, {"--quiet"});
  EXPECT_EQ(quiet.result.exitStatus, 0);
  EXPECT_EQ(quiet.result.errorOutput, "");
  EXPECT_EQ(quiet.result.output, run.result.output);
  if (c.countsAs != nullptr) {
    const AnswersRun meant = runAnswers(Given::Named, withLine(houseAnswers(), c.line, c.countsAs));
    EXPECT_EQ(meant.result.errorOutput, "");
    EXPECT_EQ(run.result.output, meant.result.output);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProbableTypo,
    ::testing::Values(
        TypoCase{"Word", 5, "eight", "\"eight\" at HEIGHT? (.5q) is not a number and counts as 0",
                 "0"},
        // feet and inches in a form the reader does not take: today's reading
        TypoCase{"FeetAndInchesOtherForm", 5, "8'6 1/2\"",
                 "\"8'6 1/2\\\"\" at HEIGHT? (.5q) has text after its number and counts as 8",
                 "8"},
        // numbers outside what is plausible for their question
        TypoCase{"HeightOutOfBounds", 5, "80",
                 "\"80\" at HEIGHT? (.5q) is an unlikely height: outside 6 to 30 ft", nullptr},
        TypoCase{"DesignTdOutOfBounds", 3, "700",
                 "\"700\" at DESIGN TEMPERATURE DIFFERENCE BETWEEN INSIDE AND OUTSIDE HOUSE? "
                 "(.3q) is an unlikely design TD: outside 10 to 150 F",
                 nullptr},
        TypoCase{"OpeningInInches", 12, "80",
                 "\"80\" at HEIGHT OF OPENING # 1 (.12q) is an unlikely opening height: outside 1 "
                 "to 20 ft",
                 nullptr},
        // the room as a whole: LIVING's openings are weather-stripped (0.56)
        TypoCase{"WallFactorAboveOpeningFactor", 23, ".75",
                 "\".75\" at WALL FACTOR? (.20q) is above the opening factor 0.56: the glass loss "
                 "comes out negative",
                 nullptr},
        TypoCase{"ExposedWallBeyondPerimeter", 8, "320",
                 "\"320\" at EXPOSED WALL LENGTH? (.8q) is more than the room's perimeter, 64 ft",
                 nullptr},
        // a word at a factor the openings set keeps that factor
        TypoCase{"WordAtOpeningFactor", 24, "same",
                 "\"same\" at EXPOSED OPENING FACTOR? (.21q) is not a number: the factor the "
                 "openings set, 0.56, stays",
                 ""},
        // a character the screen cannot show stands as "?"; bytes that are
        // not UTF-8 are left out of their line
        TypoCase{"OutsideTheCodePage", 4, "LIVING\u20AC",
                 "\"\u20AC\" (U+20AC) is not a character of the screen's code page: it stands "
                 "as \"?\" in the line",
                 "LIVING?"},
        TypoCase{"NotUtf8", 4, "LIV\xFFING",
                 "the byte \\xFF is not UTF-8: it was left out of the line", "LIVING"},
        TypoCase{"Unit", 6, "18 FT",
                 "\"18 FT\" at LENGTH? (.6q) has text after its number and counts as 18", "18"},
        TypoCase{"Factor", 19, "O.08",
                 "\"O.08\" at FLOOR FACTOR? (.16q) is not a number and counts as 0", "0"},
        TypoCase{"NumberAsName", 26, "8",
                 "\"8\" at ROOM NAME? (.4q) is a number as a room name: is a line missing or "
                 "one too many?",
                 nullptr},
        TypoCase{"EmptyName", 26, "",
                 "\"\" at ROOM NAME? (.4q) is an empty room name: is a line missing or one too "
                 "many?",
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Lengths in feet and inches read as the feet they are: the report is that
// of the decimal answer, and there is no warning.
struct FeetCase {
  const char* name;
  int line;
  const char* feetAndInches;
  const char* decimal;
};

class FeetAndInchesInAFile : public ::testing::TestWithParam<FeetCase> {};

TEST_P(FeetAndInchesInAFile, CountAsTheirFeet) {
  const FeetCase& c = GetParam();
  const AnswersRun run = runAnswers(Given::Named, withLine(houseAnswers(), c.line, c.feetAndInches));
  EXPECT_EQ(run.result.exitStatus, 0);
  EXPECT_EQ(run.result.errorOutput, "");
  const AnswersRun meant = runAnswers(Given::Named, withLine(houseAnswers(), c.line, c.decimal));
  EXPECT_EQ(run.result.output, meant.result.output);
  // The change shows: the decimal is not the example's answer.
  EXPECT_NE(run.result.output, runAnswers(Given::Named, houseAnswers()).result.output);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FeetAndInchesInAFile,
    ::testing::Values(FeetCase{"Height", 5, "8'6\"", "8.5"},
                      FeetCase{"LengthWithBlank", 6, "18' 6\"", "18.5"},
                      FeetCase{"WidthNoInchMark", 7, "14'3", "14.25"},
                      FeetCase{"ExposedWallFeetOnly", 8, "30'", "30"},
                      FeetCase{"OpeningHeight", 12, "7'0\"", "7"},
                      FeetCase{"OpeningWidthInches", 13, "30\"", "2.5"},
                      FeetCase{"PartitionWall", 46, "14'6\"", "14.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// A number at .14q or .21q replaces the factor the openings set, and the
// losses follow it; Enter alone keeps it (the examples' reports show that).
TEST(TypedFactor, ReplacesTheFactorTheOpeningsSet) {
  // LIVING: TD 70, 8 x 18 x 14, wall factor 0.09, 44 sq ft of glass.
  std::string answers = withLine(houseAnswers(), 17, "0.03");
  answers = withLine(answers, 24, "0.30");
  const AnswersRun run = runAnswers(Given::Named, answers);
  EXPECT_EQ(run.result.exitStatus, 0);
  EXPECT_EQ(run.result.errorOutput, "");
  const std::string page = run.result.output.substr(0, run.result.output.find('\f'));
  // 70 x 0.03 x 8 x 18 x 14 = 4233.6; 70 x (0.30 - 0.09) x 44 = 646.8.
  EXPECT_NE(page.find("L  INFILTRATION        4234    0.030"), std::string::npos) << page;
  EXPECT_NE(page.find("   GLASS - WALL         647     0.30"), std::string::npos) << page;
  EXPECT_EQ(page.find("0.56"), std::string::npos) << "the openings' factor still counts";

  const AnswersRun html = runAnswers(Given::Named, answers, {"--html"});
  EXPECT_NE(html.result.output.find("Air change factor</th><td>0.03 (typed)</td>"),
            std::string::npos);
  EXPECT_NE(html.result.output.find("Opening factor</th><td>0.3 (typed)</td>"), std::string::npos);
  const AnswersRun csv = runAnswers(Given::Named, answers, {"--csv"});
  EXPECT_NE(csv.result.output.find(",0.03,0,0.08,"), std::string::npos) << csv.result.output;
  EXPECT_NE(csv.result.output.find(",0.09,0.3,180,580,70,\n"), std::string::npos) << csv.result.output;
}

TEST(ProbableTypo, EnterAloneAndPlainNumbersGiveNoWarning) {
  const AnswersRun run = runAnswers(Given::Piped, withLine(houseAnswers(), 6, "  18.0  "));
  EXPECT_EQ(run.result.exitStatus, 0);
  EXPECT_EQ(run.result.errorOutput, "");
}

// A slip corrected by a back-up warns no more: only the answers that stand
// are warned of, each by its own line.
struct CorrectedSlipCase {
  const char* name;
  std::vector<std::pair<int, const char*>> lines;  // replaced, the last line first
  const char* warning;  // the whole of standard error
};

class CorrectedSlip : public ::testing::TestWithParam<CorrectedSlipCase> {};

TEST_P(CorrectedSlip, WarnsOnlyOfTheAnswersThatStand) {
  std::string answers = houseAnswers();
  for (const auto& [line, text] : GetParam().lines) answers = withLine(answers, line, text);
  const AnswersRun run = runAnswers(Given::Named, answers);
  EXPECT_EQ(run.result.exitStatus, 0);
  const std::string expected = GetParam().warning;
  EXPECT_EQ(run.result.errorOutput,
            expected.empty() ? "" : "roomheat: " + run.source + ":" + expected + "\n");
  // Corrected, the report is that of the file as it was meant.
  if (expected.empty()) {
    EXPECT_EQ(run.result.output, runAnswers(Given::Named, houseAnswers()).result.output);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorrectedSlip,
    ::testing::Values(
        CorrectedSlipCase{"AtTheNextQuestion", {{19, "o.08\n*\n.08"}}, ""},
        CorrectedSlipCase{"AfterTheRoomWentOn", {{6, "*\n8\n18"}, {5, "eight"}}, ""},
        CorrectedSlipCase{"BackedOutOfAndAnsweredAgain", {{8, "*\n*\n*\n8\n18\n14\n32"}, {5, "eight"}}, ""},
        CorrectedSlipCase{"RepeatedByTheCorrection",
                          {{19, "o.08\n*\no.8"}},
                          "21: warning: \"o.8\" at FLOOR FACTOR? (.16q) is not a number and counts "
                          "as 0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  int line;
  const char* replacement;
  const char* question;
  const char* reason;
  int pagesBefore;  // finished rooms before the refused line
};

class RefusedLine : public ::testing::TestWithParam<std::tuple<RefusedCase, Given>> {};

TEST_P(RefusedLine, StopsTheRunWithAMessageAndStatusOne) {
  const auto& [c, given] = GetParam();
  const AnswersRun run = runAnswers(given, withLine(houseAnswers(), c.line, c.replacement));
  EXPECT_EQ(run.result.exitStatus, 1);
  EXPECT_EQ(run.result.errorOutput, "roomheat: " + run.source + ":" + std::to_string(c.line) +
                                        ": \"" + c.replacement + "\" refused at " + c.question +
                                        ": " + c.reason + "\n");
  // The pages of the rooms finished before stand; nothing follows them: no
  // later room (whose answers would have shifted) and no summary.
  EXPECT_EQ(countPages(run.result.output), c.pagesBefore);
  EXPECT_EQ(run.result.output.find("THE HOUSE AND ITS ROOMS"), std::string::npos);
  EXPECT_EQ(run.result.output.find("in module"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedLine,
    ::testing::Combine(
        ::testing::Values(
            RefusedCase{"HouseQuestion", 1, "180F",
                        "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? (.1q)",
                        "not a whole number", 0},
            RefusedCase{"RoomNumber", 5, "8,5", "HEIGHT? (.5q)",
                        "a comma (put the answer in double quotes)", 0},
            RefusedCase{"WallCount", 11, "2 WALLS",
                        "HOW MANY WALLS WITH OPENINGS EXPOSED TO THE OUTDOORS? (.11q)",
                        "not a whole number", 0},
            RefusedCase{"Opening", 12, "4x3", "HEIGHT OF OPENING # 1 (.12q)", "not a number", 0},
            RefusedCase{"SecondRoomOverflow", 28, "1E39", "LENGTH? (.6q)", "Overflow", 1}),
        ::testing::Values(Given::Piped, Given::Named)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Given::Piped ? "Piped" : "Named");
    });

class CompleteFile : public ::testing::TestWithParam<Given> {};

TEST_P(CompleteFile, EndsWithTheSummaryStatusZeroAndNoErrorLine) {
  const std::string expected = readFile(kExamples / "house.report.txt");
  std::string trimmed = houseAnswers();
  trimmed.pop_back();  // an editor dropped the last empty line's line end
  for (const std::string& answers : {houseAnswers(), trimmed}) {
    const AnswersRun run = runAnswers(GetParam(), answers);
    EXPECT_EQ(run.result.exitStatus, 0);
    EXPECT_EQ(run.result.errorOutput, "");
    EXPECT_EQ(run.result.output, expected);
  }
}

TEST_P(CompleteFile, ALastLineWithoutItsLineEndIsALine) {
  const AnswersRun run = runAnswers(GetParam(), "180\n600\n70");
  EXPECT_EQ(run.result.exitStatus, 0);
  EXPECT_NE(run.result.output.find("NO ROOM HAS BEEN FINISHED YET"), std::string::npos);
  EXPECT_EQ(run.result.output.find("in module"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Given, CompleteFile, ::testing::Values(Given::Piped, Given::Named),
                         [](const auto& info) {
                           return std::string(info.param == Given::Piped ? "Piped" : "Named");
                         });

struct UnfinishedCase {
  const char* name;
  const char* answers;
  const char* reportLine;
  const char* message;  // after "roomheat: SOURCE:"
};

class UnfinishedFile : public ::testing::TestWithParam<UnfinishedCase> {};

TEST_P(UnfinishedFile, ReportsTheMissingAnswerAndFails) {
  const UnfinishedCase& c = GetParam();
  const AnswersRun run = runAnswers(Given::Named, c.answers);
  EXPECT_EQ(run.result.exitStatus, 1);
  EXPECT_EQ(run.result.errorOutput, "roomheat: " + run.source + ":" + c.message + "\n");
  const std::string& out = run.result.output;
  ASSERT_GE(out.size(), 1u);
  EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), std::string(c.reportLine) + "\n");
  EXPECT_EQ(out.find("THE HOUSE AND ITS ROOMS"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, UnfinishedFile,
    ::testing::Values(
        UnfinishedCase{"InsideARoom", "180\n600\n70\nKITCHEN\n8\n",
                       "Input past end of file in module TORVELAN at address 0005:0005",
                       "6: no answer to LENGTH? (.6q): the answers end inside a room"},
        UnfinishedCase{"InTheHouseQuestions", "180\n600\n",
                       "Input past end of file in module TORVELAN at address 0005:0002",
                       "3: no answer to DESIGN TEMPERATURE DIFFERENCE BETWEEN INSIDE AND OUTSIDE "
                       "HOUSE? (.3q): the answers end in the house questions"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerFileBreak, ABreakByteIsADeliberateStopWithStatusZero) {
  const AnswersRun run = runAnswers(Given::Named, "180\n600\n70\nKIT\003");
  EXPECT_EQ(run.result.exitStatus, 0);
  EXPECT_NE(run.result.output.find("KIT*Break*"), std::string::npos);
  EXPECT_NE(run.result.output.find("THE HOUSE AND ITS ROOMS"), std::string::npos);
}

// What follows the break key's byte decides: its own line's end alone keeps
// the deliberate stop; any line after it would be dropped unseen, so the
// run fails, naming the byte's line and how many lines were not read.
struct BreakFollowedCase {
  const char* name;
  const char* after;  // the bytes after "180\n600\n70\nKIT\003"
  int status;
  const char* message;  // on standard error; empty for none
};

class AnswerFileBreakFollowed : public ::testing::TestWithParam<BreakFollowedCase> {};

TEST_P(AnswerFileBreakFollowed, StopsOrFailsByWhatIsLeft) {
  const std::string answers = "180\n600\n70\nKIT\003" + std::string(GetParam().after);
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"--csv"}, {"--html"}}) {
    const AnswersRun run = runAnswers(Given::Named, answers, options);
    const std::string way = options.empty() ? "pages" : options[0];
    EXPECT_EQ(run.result.exitStatus, GetParam().status) << way << run.result.errorOutput;
    if (*GetParam().message == '\0') {
      EXPECT_EQ(run.result.errorOutput, "") << way;
    } else {
      EXPECT_EQ(run.result.errorOutput, "roomheat: " + run.source + ":4: " +
                                            GetParam().message + "\n")
          << way;
      // A failed run writes no report of its own.
      if (options.empty()) {
        EXPECT_EQ(run.result.output.find("THE HOUSE AND ITS ROOMS"), std::string::npos);
      } else {
        EXPECT_EQ(run.result.output, "") << way;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    After, AnswerFileBreakFollowed,
    ::testing::Values(
        BreakFollowedCase{"Nothing", "", 0, ""}, BreakFollowedCase{"ItsLineEnd", "\n", 0, ""},
        BreakFollowedCase{"ItsCrLf", "\r\n", 0, ""},
        BreakFollowedCase{"ThreeLines", "\n8\n180F\n12\n", 1,
                          "\"KIT\\x03\" refused at ROOM NAME? (.4q): a Ctrl+C byte, which would end "
                          "the answers with 3 lines after it not read"},
        BreakFollowedCase{"AnEmptyLine", "\n\n", 1,
                          "\"KIT\\x03\" refused at ROOM NAME? (.4q): a Ctrl+C byte, which would end "
                          "the answers with 1 line after it not read"},
        BreakFollowedCase{"TextOnItsLineWithoutEnd", "8", 1,
                          "\"KIT\\x03\" refused at ROOM NAME? (.4q): a Ctrl+C byte, which would end "
                          "the answers with 1 line after it not read"}),
    [](const auto& info) { return std::string(info.param.name); });

// A break at a house question: the summary page names the house answers
// given and no others, as the rooms window (F2) at that question does; an
// unanswered TD is not shown as 0.
TEST(AnswerFileBreak, AtAHouseQuestionTheSummaryNamesOnlyTheAnswersGiven) {
  const struct {
    std::string answers;
    std::string settings;  // the summary's line of house answers
  } cases[] = {
      {"\003", ""},
      {"180\n\003", "WATER TEMPERATURE 180 F"},
      {"180\n600\n\003", "WATER TEMPERATURE 180 F   BTU PER FOOT 600"},
      {"180\n600\n70\n\003", "WATER TEMPERATURE 180 F   BTU PER FOOT 600   DESIGN TD 70 F"},
  };
  for (const auto& [answers, settings] : cases) {
    const AnswersRun run = runAnswers(Given::Named, answers);
    EXPECT_EQ(run.result.exitStatus, 0) << answers;
    const std::string& report = run.result.output;
    const std::size_t title = report.find("THE HOUSE AND ITS ROOMS\n");
    ASSERT_NE(title, std::string::npos) << report;
    const std::size_t start = title + std::string("THE HOUSE AND ITS ROOMS\n").size();
    EXPECT_EQ(report.substr(start, report.find('\n', start) - start), settings) << answers;
  }
}

// The summary page's figures for the house.
struct SummaryFigures {
  std::string total;
  std::string feet;
};

SummaryFigures summaryOf(const std::string& report) {
  const auto lastWord = [&](const std::string& start) {
    const std::size_t at = report.find(start);
    const std::size_t end = report.find('\n', at);
    const std::string line = report.substr(at, end - at);
    return line.substr(line.find_last_of(' ') + 1);
  };
  return {lastWord("HOUSE TOTAL BTUH LOSS"), lastWord("HOUSE BASEBOARD FEET NEEDED")};
}

// The fields of a CSV line without quoted fields.
std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',')
      fields.emplace_back();
    else if (c != '\n')
      fields.back() += c;
  }
  return fields;
}

TEST(Csv, TheHouseTableAgreesWithTheSummaryPage) {
  const AnswersRun run = runAnswers(Given::Named, houseAnswers(), {"--csv"});
  EXPECT_EQ(run.result.exitStatus, 0);
  EXPECT_EQ(run.result.errorOutput, "");
  const std::string& csv = run.result.output;
  const SummaryFigures summary = summaryOf(readFile(kExamples / "house.report.txt"));
  // The figures' ten columns first, the answers behind them after, then
  // the house settings and the job.
  EXPECT_EQ(
      csv.substr(0, csv.find('\n')),
      "room,infiltration,ceiling,floor,slab,cold partition,wall,glass,total btuh,baseboard feet,"
      "height,length,width,exposed wall,main entry,weather-stripped,walls with openings,"
      "openings,glass area,air change factor,ceiling factor,floor factor,slab factor,"
      "partition factor,partition wall,wall factor,opening factor,"
      "water temperature,btu per foot,design td,job");
  // The room lines carry the summary page's figures too.
  EXPECT_NE(csv.find("\nLIVING,"), std::string::npos);
  EXPECT_NE(csv.find(",8282,14.3,"), std::string::npos);
  EXPECT_NE(csv.find("\nFAMILY RM,"), std::string::npos);
  EXPECT_NE(csv.find(",19575,33.8,"), std::string::npos);
  EXPECT_NE(csv.find("\nDEN,"), std::string::npos);
  const std::vector<std::string> house = csvFields(csv.substr(csv.rfind("\nHOUSE,") + 1));
  ASSERT_EQ(house.size(), 31u);
  EXPECT_EQ(house[8], summary.total);
  EXPECT_EQ(house[9], summary.feet);
  for (std::size_t i = 10; i < 27; ++i) EXPECT_EQ(house[i], "") << i;
  EXPECT_EQ(house[27], "180");
  EXPECT_EQ(house[28], "580");
  EXPECT_EQ(house[29], "70");
  EXPECT_EQ(house[30], "");
}

TEST(Csv, AFailedRunWritesNothing) {
  const AnswersRun run = runAnswers(Given::Named, "180\n600\n70\nKITCHEN\n8\n", {"--csv"});
  EXPECT_EQ(run.result.exitStatus, 1);
  EXPECT_EQ(run.result.output, "");
  EXPECT_NE(run.result.errorOutput.find("no answer to LENGTH? (.6q)"), std::string::npos);
}

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* outputStart;  // standard output begins with it
  const char* errorStart;   // standard error begins with it
};

class CommandLineErrors : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineErrors, GiveTheStatusAndTheMessage) {
  const OptionCase& c = GetParam();
  std::vector<std::string> argv{ROOMHEAT_BINARY};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const RunResult run = runCommand(argv, "180\n600\n70\n");
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.output.substr(0, std::string(c.outputStart).size()), c.outputStart);
  EXPECT_EQ(run.errorOutput.substr(0, std::string(c.errorStart).size()), c.errorStart);
  if (std::string(c.outputStart).empty()) {
    EXPECT_EQ(run.output, "");
  }
  if (std::string(c.errorStart).empty()) {
    EXPECT_EQ(run.errorOutput, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineErrors,
    ::testing::Values(
        OptionCase{"Help", {"--help"}, 0, "usage: roomheat", ""},
        OptionCase{"Version", {"--version"}, 0, "roomheat 1.", ""},
        OptionCase{
            "UnknownOption", {"--bogus"}, 2, "", "roomheat: unknown option '--bogus'\nusage:"},
        OptionCase{"TwoFiles", {"a", "b"}, 2, "", "roomheat: more than one answer file given\n"},
        OptionCase{"MissingFile",
                   {"/nonexistent/answers.txt"},
                   2,
                   "",
                   "roomheat: /nonexistent/answers.txt: No such file or directory\n"},
        OptionCase{"Directory", {"/tmp"}, 2, "", "roomheat: /tmp: Is a directory\n"},
        OptionCase{"DashIsStandardInput", {"-"}, 0, "DATE: ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Output that cannot be written fails the run; a reader that went away does
// not (see the closed-pipe test).
TEST(ReportWrite, AFullDeviceFailsTheRun) {
  const std::string command =
      std::string(ROOMHEAT_BINARY) + " " + (kExamples / "house.txt").string() + " > /dev/full";
  const RunResult run = runCommand({"/bin/sh", "-c", command}, "");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errorOutput, "roomheat: standard output: No space left on device\n");
}

TEST(ReportWrite, AFileSizeLimitFailsTheRun) {
  TempFile out("report.txt", "");
  const std::string command = "ulimit -f 1; exec " + std::string(ROOMHEAT_BINARY) + " " +
                              (kExamples / "house.txt").string() + " > " + out.path().string();
  const RunResult run = runCommand({"/bin/sh", "-c", command}, "");
  EXPECT_FALSE(run.signalled) << "signal " << run.signal;
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errorOutput, "roomheat: standard output: File too large\n");
}

}  // namespace

// The plain page of a room whose factors were corrected from 0.5 to 0.001
// after a back-up shows the narrower totals and nothing of the wider ones.
TEST(AnswerFilePages, ACorrectedRoomsPageShowsOnlyItsLastFigures) {
  const std::string answers =
      "180\n600\n70\nMID\n10\n100\n200\n300\n\n\n2\n4\n5\n4\n5\n4\n5\n\n\n.5\n.5\n2\n.3\n40\n.2\n\n"
      "*\n*\n*\n*\n*\n*\n*\n.001\n.001\n2\n.3\n40\n.2\n\n\n";
  const RunResult run = runCommand({ROOMHEAT_BINARY}, answers);
  ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
  const std::string totals =
      "TOTAL BTUH LOSS @ 70 DES. TD 477106   BASEBOARD FEET NEEDED @ 180 795.2\n";
  EXPECT_NE(run.output.find(totals), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("O  CEILING             1400     0.00\n"), std::string::npos)
      << run.output;
}
