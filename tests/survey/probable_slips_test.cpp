// Which accepted answers are probable slips, with the room they go into:
// the plausible bounds of each question, the two checks of the room as a
// whole, and the note line the screen shows for the first slip.

#include "survey/probable_slips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "survey/plausible_answers.h"
#include "support/case_names.h"

namespace roomheat {
namespace {

// The KITCHEN of the examples, its openings answered: TD 70, 8 x 12 x 10,
// 22 ft of exposed wall, weather-stripped (opening factor 0.56), 39 sq ft of
// glass, wall factor 0.09.
SurveyState kitchenBefore() {
  SurveyState s;
  s.project = {.waterTemperature = 180, .btuPerFoot = 600, .designTempDifference = 70};
  s.room.height = 8;
  s.room.length = 12;
  s.room.width = 10;
  s.room.exposedWallLength = 22;
  s.room.wallsWithOpenings = 2;
  s.room.glassArea = 39;
  s.room.airChangeFactor = s.room.airChangeFactorOfOpenings = 0.018f;
  s.room.openingFactor = s.room.openingFactorOfOpenings = 0.56f;
  s.room.wallFactor = 0.09f;
  return s;
}

struct SlipCase {
  int tag;
  int opening;  // for the opening list's questions
  const char* line;
  std::vector<std::string> warnings;
  const char* note;  // the note line of the first slip; none without slips
  // The kitchen's factors before the answer, where a case needs others.
  float wallFactor = 0.09f;
  float openingFactor = 0.56f;  // as the openings set it
};

class ProbableSlips : public ::testing::TestWithParam<SlipCase> {};

TEST_P(ProbableSlips, AreFoundWithTheRoomTheyGoInto) {
  const SlipCase& c = GetParam();
  const AskedQuestion asked{c.tag, c.opening};
  SurveyState before = kitchenBefore();
  before.room.wallFactor = c.wallFactor;
  before.room.openingFactor = before.room.openingFactorOfOpenings = c.openingFactor;
  const std::vector<ProbableSlip> slips = probableSlips(asked, c.line, before);
  std::vector<std::string> warnings;
  for (const ProbableSlip& slip : slips) warnings.push_back(slip.warning);
  EXPECT_EQ(warnings, c.warnings);
  if (c.note == nullptr) return;
  ASSERT_FALSE(slips.empty());
  EXPECT_EQ(slipNoteLine(asked, c.line, slips.front()), c.note);
}

const std::string kUnlikelyHeight = "is an unlikely height: outside 6 to 30 ft";

INSTANTIATE_TEST_SUITE_P(
    Answers, ProbableSlips,
    ::testing::Values(
        // bounds of a measurement; 0 (Enter's value) and "*" are never slips
        SlipCase{5, 0, "80", {kUnlikelyHeight},
                 "NOTE: \"80\" IS AN UNLIKELY HEIGHT: OUTSIDE 6 TO 30 FT (* BACKS UP)"},
        SlipCase{5, 0, "-8", {kUnlikelyHeight}, nullptr},
        SlipCase{5, 0, "5.9", {kUnlikelyHeight}, nullptr},
        SlipCase{5, 0, "30", {}, nullptr}, SlipCase{5, 0, "6", {}, nullptr},
        SlipCase{5, 0, "0", {}, nullptr}, SlipCase{5, 0, "", {}, nullptr},
        SlipCase{5, 0, "*", {}, nullptr}, SlipCase{5, 0, "8'6\"", {}, nullptr},
        SlipCase{5, 0, "80'", {kUnlikelyHeight}, nullptr},
        // a form slip and a bound, one warning each
        SlipCase{5, 0, "80 FT",
                 {"has text after its number and counts as 80", kUnlikelyHeight},
                 "NOTE: \"80 FT\" HAS TEXT AFTER ITS NUMBER: HEIGHT COUNTS AS 80 (* BACKS UP)"},
        SlipCase{6, 0, "120", {"is an unlikely length: outside 2 to 100 ft"}, nullptr},
        // factors: a misplaced point, a letter O for a zero
        SlipCase{16, 0, "o.026", {"is not a number and counts as 0"},
                 "NOTE: \"o.026\" IS NOT A NUMBER: FLOOR FACTOR COUNTS AS 0 (* BACKS UP)"},
        SlipCase{15, 0, "2.6", {"is an unlikely ceiling factor: outside 0 to 2"}, nullptr},
        SlipCase{15, 0, "2", {}, nullptr},
        SlipCase{18, 0, "-0.05", {"is an unlikely partition factor: outside 0 to 2"}, nullptr},
        SlipCase{14, 0, "0.3", {"is an unlikely air change factor: outside 0 to 0.1"}, nullptr},
        SlipCase{14, 0, "0.024", {}, nullptr},
        // the factors the openings set: a word keeps the factor
        SlipCase{21, 0, "keep", {"is not a number: the factor the openings set, 0.56, stays"},
                 "NOTE: \"keep\" IS NOT A NUMBER: EXPOSED OPENING FACTOR STAYS 0.56 (* BACKS UP)"},
        SlipCase{14, 0, "O.02", {"is not a number: the factor the openings set, 0.018, stays"},
                 nullptr},
        SlipCase{21, 0, "", {}, nullptr}, SlipCase{21, 0, "0.3", {}, nullptr},
        // the room as a whole: the glass loss would be negative
        SlipCase{20, 0, "0.75",
                 {"is above the opening factor 0.56: the glass loss comes out negative"},
                 "NOTE: \"0.75\" IS ABOVE THE OPENING FACTOR 0.56: NEGATIVE GLASS LOSS (* BACKS "
                 "UP)"},
        SlipCase{20, 0, "0.56", {}, nullptr},
        // each factor the notes name is shown as the room table shows it
        SlipCase{20, 0, "0.75",
                 {"is above the opening factor 0.50: the glass loss comes out negative"},
                 "NOTE: \"0.75\" IS ABOVE THE OPENING FACTOR 0.50: NEGATIVE GLASS LOSS (* BACKS "
                 "UP)",
                 0.09f, 0.5f},
        SlipCase{21, 0, "0.5",
                 {"is below the wall factor 0.60: the glass loss comes out negative"},
                 "NOTE: \"0.5\" IS BELOW THE WALL FACTOR 0.60: NEGATIVE GLASS LOSS (* BACKS UP)",
                 0.6f},
        SlipCase{21, 0, "0.555",
                 {"is below the wall factor 1.23: the glass loss comes out negative"}, nullptr,
                 1.234f},
        SlipCase{21, 0, "keep", {"is not a number: the factor the openings set, 0.50, stays"},
                 "NOTE: \"keep\" IS NOT A NUMBER: EXPOSED OPENING FACTOR STAYS 0.50 (* BACKS UP)",
                 0.09f, 0.5f},
        SlipCase{21, 0, "0.08",
                 {"is an unlikely opening factor: outside 0.1 to 2",
                  "is below the wall factor 0.09: the glass loss comes out negative"},
                 nullptr},
        // ... and the exposed wall longer than the perimeter, 2 x (12 + 10)
        SlipCase{8, 0, "45", {"is more than the room's perimeter, 44 ft"},
                 "NOTE: \"45\" IS MORE THAN THE ROOM'S PERIMETER, 44 FT (* BACKS UP)"},
        SlipCase{8, 0, "44", {}, nullptr},
        // the house questions: numbers only, no back-up
        SlipCase{3, 0, "700", {"is an unlikely design TD: outside 10 to 150 F"},
                 "NOTE: \"700\" IS AN UNLIKELY DESIGN TD: OUTSIDE 10 TO 150 F"},
        SlipCase{1, 0, "18", {"is an unlikely water temperature: outside 100 to 250 F"}, nullptr},
        SlipCase{2, 0, "58", {"is an unlikely baseboard rating: outside 100 to 2000 BTU per foot"},
                 nullptr},
        SlipCase{3, 0, "70", {}, nullptr},
        // the questionnaire: the wall count and the openings, in feet
        SlipCase{11, 0, "5", {"is an unlikely count of walls: outside 0 to 4"}, nullptr},
        SlipCase{12, 2, "80", {"is an unlikely opening height: outside 1 to 20 ft"},
                 "NOTE: \"80\" IS AN UNLIKELY OPENING HEIGHT: OUTSIDE 1 TO 20 FT (* BACKS UP)"},
        SlipCase{12, 1, "6'8\"", {}, nullptr}, SlipCase{13, 1, "36\"", {}, nullptr},
        SlipCase{13, 1, "0.5", {"is an unlikely opening width: outside 1 to 40 ft"}, nullptr},
        SlipCase{9, 0, "YES", {}, nullptr}, SlipCase{10, 0, "+", {}, nullptr},
        // the room name
        SlipCase{4, 0, "", {"is an empty room name: is a line missing or one too many?"},
                 "NOTE: \"\" IS AN EMPTY ROOM NAME (* BACKS UP)"},
        SlipCase{4, 0, "12", {"is a number as a room name: is a line missing or one too many?"},
                 nullptr},
        SlipCase{4, 0, "LIVING", {}, nullptr}, SlipCase{22, 0, "next", {}, nullptr}),
    [](const auto& info) {
      return testing::caseName(info.index, std::to_string(info.param.tag) + info.param.line);
    });

TEST(SlipNoteLine, ALongAnswerIsCutToKeepTheLineOnTheRow) {
  const std::string answer(70, 'X');
  const ProbableSlip slip{"is not a number and counts as 0",
                          "IS NOT A NUMBER: FLOOR FACTOR COUNTS AS 0"};
  const std::string note = slipNoteLine({16, 0}, answer, slip);
  EXPECT_EQ(note.size(), 80u);
  EXPECT_EQ(note.rfind("NOTE: \"XXX", 0), 0u) << note;
  EXPECT_NE(note.find("...\" IS NOT A NUMBER: FLOOR FACTOR COUNTS AS 0 (* BACKS UP)"),
            std::string::npos)
      << note;
}

TEST(PlausibleAnswers, OneRowPerQuestionWithBoundsInOrder) {
  for (const PlausibleAnswer& row : plausibleAnswers()) {
    EXPECT_EQ(plausibleAnswerFor(row.tag), &row);
    if (!row.bounded) continue;
    EXPECT_LT(row.low, row.high) << row.tag;
    EXPECT_FALSE(row.what.empty()) << row.tag;
  }
  EXPECT_EQ(plausibleAnswerFor(0), nullptr);
  EXPECT_EQ(plausibleAnswerFor(23), nullptr);
}

// The help texts' typical values are plausible, so the examples' answers
// give no note.
TEST(PlausibleAnswers, TheTypicalValuesAreWithinTheBounds) {
  struct Typical {
    int tag;
    double value;
  };
  const Typical typical[] = {{1, 180}, {2, 550},  {2, 600},   {3, 70},   {3, 60},  {5, 8},
                             {6, 12},  {7, 10},   {8, 22},    {11, 2},   {12, 5},  {12, 6.67},
                             {13, 3},  {14, 0.012}, {14, 0.054}, {15, 0.6}, {15, 0.026},
                             {16, 0.31}, {17, 0.81}, {18, 0.045}, {19, 10}, {20, 0.27},
                             {20, 0.055}, {21, 0.56}, {21, 1.13}, {21, 0.5},
                             {21, 0.30}, {21, 0.20}, {21, 0.45}, {21, 0.25}};
  for (const Typical& t : typical)
    EXPECT_FALSE(outsideBounds(*plausibleAnswerFor(t.tag), t.value)) << t.tag << " " << t.value;
}

}  // namespace
}  // namespace roomheat
