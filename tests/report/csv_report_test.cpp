// The CSV table: RFC 4180 quoting, figures as the room table shows them,
// empty where the table shows none, the answers behind them in full, names
// in UTF-8 that a spreadsheet cannot take for formulas, house sums that add
// up, and the table's memory.

#include "report/csv_report.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace roomheat {
namespace {

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(CsvReport::field("KITCHEN"), "KITCHEN");
  EXPECT_EQ(CsvReport::field("A,B"), "\"A,B\"");
  EXPECT_EQ(CsvReport::field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvReport::field("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(CsvReport::field(""), "");
}

const std::string kHeader =
    "room,infiltration,ceiling,floor,slab,cold partition,wall,glass,total btuh,baseboard feet,"
    "height,length,width,exposed wall,main entry,weather-stripped,walls with openings,openings,"
    "glass area,air change factor,ceiling factor,floor factor,slab factor,partition factor,"
    "partition wall,wall factor,opening factor,water temperature,btu per foot,design td,job\n";
// The answer columns of a room with every answer 0 or no, and of the house,
// then the house settings (180 F, 600 BTU per foot, TD 70) and no job.
const std::string kNoAnswers = ",0,0,0,0,no,no,0,0,0,0,0,0,0,0,0,0,0,180,600,70,";
const std::string kHouseAnswers = ",,,,,,,,,,,,,,,,,,180,600,70,";

FinishedRoom room(const char* name, float total, std::optional<float> feet, RoomLosses losses) {
  FinishedRoom finished;
  finished.name = name;
  finished.totalBtuh = total;
  finished.baseboardFeet = feet;
  losses.total = total;
  finished.losses = losses;
  return finished;
}

TEST(CsvReport, ARoomLineAndTheHouseLine) {
  const ProjectSettings house{180, 600, 70};
  HouseSummary summary;
  CsvReport csv;
  const FinishedRoom kitchen =
      room("KITCHEN   ", 7494.4f, 12.5f, {1209.6f, 840, 420, 1232, 1400, 1108.8f, 1283.1f, 0});
  // A room with no losses but its glass below the wall: nothing shown.
  const FinishedRoom shed = room("A,\"B\"     ", -5.0f, std::nullopt, {0, 0, 0, 0, 0, 0, -5.0f, 0});
  for (const FinishedRoom& r : {kitchen, shed}) {
    summary.addRoom(house, r);
    csv.addRoom(r, house);
  }
  EXPECT_EQ(csv.text(summary), std::string(kHeader) +
                                   "KITCHEN,1210,840,420,1232,1400,1109,1283,7494,12.5" +
                                   kNoAnswers +
                                   "\n"
                                   "\"A,\"\"B\"\"\",0,0,0,0,0,0,0,0," +
                                   kNoAnswers +
                                   "\n"
                                   "HOUSE,1210,840,420,1232,1400,1109,1283,7494,12.5" +
                                   kHouseAnswers + "\n");
}

TEST(CsvReport, NoRoomGivesTheHeaderAndAnEmptyHouse) {
  HouseSummary summary;
  const ProjectSettings house{180, 600, 70};
  summary.followHouse(house);
  EXPECT_EQ(CsvReport().text(summary),
            std::string(kHeader) + "HOUSE,0,0,0,0,0,0,0,0," + kHouseAnswers + "\n");
}

// A text cell is UTF-8 as the pages show it, and one that a spreadsheet
// would read as a formula starts with a "'".
TEST(CsvTextCell, UnicodeAndNoFormulas) {
  struct Case {
    std::string screen;
    std::string cell;
  };
  const Case cases[] = {
      {"KITCHEN", "KITCHEN"},
      {"=SUM(A1)", "'=SUM(A1)"},
      {"+1", "'+1"},
      {"-2+3", "'-2+3"},
      {"@cmd", "'@cmd"},
      // A tab and a carriage return are shown as their glyphs, guarded.
      {"\tX", "'\u25CBX"},
      {"\rX", "'\u266AX"},
      // Only the first character counts.
      {"A=B", "A=B"},
      {" =B", " =B"},
      {"\x90T\x82", "\u00C9T\u00E9"},
      {"\x01\x7F", "\u263A\u2302"},
      // Guarded, then quoted: the "'" stands inside the quotes.
      {"=A,B", "\"'=A,B\""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvReport::textCell(c.screen), c.cell) << c.screen;
}

// The answer columns hold each answer in full, as entered: 0.075 where the
// room table shows 0.08, the openings counted and the glass area.
TEST(CsvReport, TheAnswersBehindTheFigures) {
  FinishedRoom den = room("DEN       ", 100.0f, 0.2f, {});
  den.typed.name = "DEN OVER THE GARAGE";
  RoomRecord& r = den.record;
  r.height = 8;
  r.length = 12.5f;
  r.width = 10;
  r.exposedWallLength = 22;
  r.mainEntryAnswer = {'+'};
  r.weatherstripAnswer = {' '};
  r.wallsWithOpenings = 2;
  r.glassArea = 6.67f * 3 + 24;
  den.typed.openings = {{6.67f, 3, 6.67f * 3}, {4, 6, 24}};
  r.airChangeFactor = 0.036f;
  r.ceilingFactor = 0.075f;
  r.floorFactor = 0.05f;
  r.slabFactor = 0.8f;
  r.partitionFactor = 0.25f;
  r.partitionWallLength = 10;
  r.wallFactor = 0.09f;
  r.openingFactor = 1.13f;
  CsvReport csv;
  csv.addRoom(den, {180, 600, 70});
  HouseSummary summary;
  summary.addRoom({180, 600, 70}, den);
  const std::string text = csv.text(summary);
  EXPECT_NE(
      text.find("\nDEN OVER THE GARAGE,0,0,0,0,0,0,0,100,0.2,8,12.5,10,22,yes,no,2,2,44.01,0.036,"
                "0.075,0.05,0.8,0.25,10,0.09,1.13,180,600,70,\n"),
      std::string::npos)
      << text;
}

FinishedRoom withLosses(float each, float feet) {
  return room("R         ", each * 7, feet, {each, each, each, each, each, each, each, 0});
}

// The house line adds the figures as the room lines show them, so that it
// adds up where the unrounded sums would not.
TEST(CsvReport, TheHouseLineAddsTheFiguresAsShown) {
  struct Case {
    const char* what;
    float each;  // every loss of each room; the total is 7 times it
    float feet;
    int rooms;
    std::string houseFigures;  // the house line's losses, total and feet
  };
  const Case cases[] = {
      // 3 x 100.4 is 301.2, but the rooms show 100 each; 3 x 702.8 is 2108.4,
      // but the totals show 703 each.
      {"rounded down", 100.4f, 1.44f, 3, "300,300,300,300,300,300,300,2109,4.2"},
      // 3 x 100.5 is 301.5; each shows 101 (half away from zero), total 704.
      {"rounded up", 100.5f, 1.45f, 3, "303,303,303,303,303,303,303,2112,4.5"},
      {"one room", 100.4f, 1.44f, 1, "100,100,100,100,100,100,100,703,1.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CsvReport csv;
    HouseSummary summary;
    for (int i = 0; i < c.rooms; ++i) {
      csv.addRoom(withLosses(c.each, c.feet), {180, 600, 70});
      summary.addRoom({180, 600, 70}, withLosses(c.each, c.feet));
    }
    const std::string text = csv.text(summary);
    EXPECT_NE(text.find("\nHOUSE," + c.houseFigures + std::string(kHouseAnswers) + "\n"),
              std::string::npos)
        << text;
  }
}

// A spreadsheet reads a cell with the screen's overflow mark "%" as text:
// figures far beyond what a room table's field holds are plain numbers,
// all their digits while there are few enough, and the house line adds them.
TEST(CsvReport, HugeFiguresAreNumbersWithoutTheOverflowMark) {
  struct Case {
    const char* what;
    float each;
    std::string loss;   // how a room line and the house line show each loss
    std::string total;  // the total of the one room
  };
  const Case cases[] = {
      // 2 to the 52nd is exact in a single; the total, 7 times it, keeps the
      // 16 significant digits of a double's figure.
      {"sixteen digits", 4503599627370496.0f, "4503599627370496", "31525197391593470"},
      // A total near the largest single has more digits than any field.
      {"near the largest single", 4.0e37f, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CsvReport csv;
    HouseSummary summary;
    const FinishedRoom huge = withLosses(c.each, 1.0f);
    csv.addRoom(huge, {180, 600, 70});
    summary.addRoom({180, 600, 70}, huge);
    const std::string text = csv.text(summary);
    EXPECT_EQ(text.find('%'), std::string::npos) << text;
    const std::size_t houseAt = text.find("\nHOUSE,");
    ASSERT_NE(houseAt, std::string::npos) << text;
    const std::string roomLine = text.substr(kHeader.size(), houseAt + 1 - kHeader.size());
    const std::string houseLine = text.substr(houseAt + 1);
    // The same figure in each loss column of both lines, read as a number.
    const std::string roomLoss = roomLine.substr(2, roomLine.find(',', 2) - 2);
    EXPECT_EQ(houseLine.substr(6, roomLoss.size() + 1), roomLoss + ",");
    if (!c.loss.empty()) {
      EXPECT_EQ(roomLoss, c.loss);
    }
    if (!c.total.empty()) {
      EXPECT_NE(roomLine.find("," + c.total + ","), std::string::npos) << roomLine;
    }
    std::size_t used = 0;
    const double read = std::stod(roomLoss, &used);
    EXPECT_EQ(used, roomLoss.size()) << roomLoss;
    EXPECT_NEAR(read, static_cast<double>(c.each), static_cast<double>(c.each) * 1e-6);
  }
}

// What the table keeps of a room is its line's text, in blocks of a fixed
// size: no spare capacity beyond the last block, however many rooms.
TEST(CsvReport, KeepsNoMoreThanTheTablesText) {
  ChunkedText text;
  const std::string line = "KITCHEN,1210,840,420,1232,1400,1109,1283,7494,12.5\n";
  std::string whole;
  for (int i = 0; i < 20000; ++i) {
    text.append(line);
    whole += line;
  }
  std::size_t capacity = 0;
  std::string joined;
  for (const std::string& block : text.blocks()) {
    capacity += block.capacity();
    joined += block;
  }
  EXPECT_EQ(joined, whole);
  EXPECT_EQ(text.size(), whole.size());
  EXPECT_LE(capacity, whole.size() + ChunkedText::kBlockSize);
}

TEST(CsvReport, WriteStopsAtTheFirstFailure) {
  CsvReport csv;
  csv.addRoom(withLosses(10, 1), {180, 600, 70});
  HouseSummary summary;
  int pieces = 0;
  EXPECT_FALSE(csv.write(summary, [&pieces](std::string_view) {
    ++pieces;
    return false;
  }));
  EXPECT_EQ(pieces, 1);
}

// The job on every line and a name a file gave, as given, in UTF-8; a job
// that a spreadsheet would take for a formula is guarded as names are.
TEST(CsvReport, TheJobAndAGivenNameAsGiven) {
  struct Case {
    const char* title;
    const char* cell;
  };
  const Case cases[] = {
      {"O\u2019Brien, 12 Rue de l\u2019\u00c9glise \u20ac",
       "\"O\u2019Brien, 12 Rue de l\u2019\u00c9glise \u20ac\""},
      {"=HYPERLINK(1)", "'=HYPERLINK(1)"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    JobDetails job;
    job.titleAsGiven = c.title;
    CsvReport csv;
    csv.setJob(job);
    FinishedRoom caf = withLosses(10, 1);
    caf.typed.name = "CAF?";
    caf.typed.givenName = "CAF\u20ac";
    csv.addRoom(caf, {180, 600, 70});
    HouseSummary summary;
    summary.addRoom({180, 600, 70}, caf);
    const std::string text = csv.text(summary);
    EXPECT_NE(text.find("\nCAF\u20ac,"), std::string::npos) << text;
    EXPECT_NE(text.find(",180,600,70," + std::string(c.cell) + "\nHOUSE,"), std::string::npos)
        << text;
    EXPECT_NE(text.find(",180,600,70," + std::string(c.cell) + "\n", text.find("\nHOUSE,")),
              std::string::npos)
        << text;
  }
}
}  // namespace
}  // namespace roomheat
