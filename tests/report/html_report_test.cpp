// The customer's HTML page built from a house summary: the figures of its
// rooms table and totals row against the summary page, names that cannot
// make markup, the chart's bars, and a page that needs nothing outside it.

#include "report/html_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/number_text.h"
#include "report/bar_chart.h"
#include "report/html_escape.h"
#include "report/trim_blanks.h"
#include "survey/loss_calculation.h"

namespace roomheat {
namespace {

constexpr ProjectSettings kHouse{180, 580, 70};

// The example KITCHEN: 7493.5 BTUH at TD 70.
RoomRecord kitchen() {
  RoomRecord room{};
  room.height = 8;
  room.length = 12;
  room.width = 10;
  room.exposedWallLength = 22;
  room.wallsWithOpenings = 2;
  room.glassArea = 39;
  room.airChangeFactor = 0.018f;
  room.ceilingFactor = 0.1f;
  room.floorFactor = 0.05f;
  room.slabFactor = 0.8f;
  room.partitionFactor = 0.25f;
  room.partitionWallLength = 10;
  room.wallFactor = 0.09f;
  room.openingFactor = 0.56f;
  return room;
}

RoomRecord scaled(RoomRecord room, float length) {
  room.length = length;
  return room;
}

// Glass only, with a wall factor above the opening factor: a total below 0.
RoomRecord belowZero() {
  RoomRecord room{};
  room.glassArea = 40;
  room.wallFactor = 1.5f;
  room.openingFactor = 0.56f;
  return room;
}

// A room as the survey finishes it: the name in its 10-character field, the
// losses computed, the feet as the table shows them.
FinishedRoom finished(std::string_view name, const ProjectSettings& house, RoomRecord record) {
  record.name.fill(' ');
  for (std::size_t i = 0; i < name.size() && i < record.name.size(); ++i) record.name[i] = name[i];
  const RoomLosses losses = computeLosses(house, record);
  return FinishedRoom{std::string(record.name.data(), record.name.size()), losses.total,
                      baseboardFeet(house, losses.total), record, losses};
}

HouseSummary summaryOf(const ProjectSettings& house,
                       const std::vector<std::pair<std::string, RoomRecord>>& rooms) {
  HouseSummary summary;
  for (const auto& [name, record] : rooms) summary.addRoom(house, finished(name, house, record));
  return summary;
}

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size()))
    ++count;
  return count;
}

std::string replaceAll(std::string text, std::string_view part, std::string_view by) {
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + by.size()))
    text.replace(at, part.size(), by);
  return text;
}

// The words of a text, one blank between them.
std::string words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string joined;
  for (std::string word; in >> word;) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

struct SummaryCase {
  const char* what;
  HouseSummary summary;
};

std::vector<SummaryCase> summaryCases() {
  std::vector<SummaryCase> cases{
      {"three rooms", summaryOf(kHouse, {{"KITCHEN", kitchen()},
                                         {"LIVING", scaled(kitchen(), 18)},
                                         {"DEN", scaled(kitchen(), 5)}})},
      {"a room at 0 and one below",
       summaryOf(kHouse,
                 {{"KITCHEN", kitchen()}, {"CLOSET", RoomRecord{}}, {"PORCH", belowZero()}})},
      {"0 BTU per foot", summaryOf({180, 0, 70}, {{"KITCHEN", kitchen()}, {"DEN", kitchen()}})},
      {"figures too wide for the fields",
       summaryOf(kHouse, {{"HALL", scaled(kitchen(), 1e8f)}, {"KITCHEN", kitchen()}})},
  };
  HouseSummary many;
  for (std::size_t i = 0; i < HouseSummary::kKeptRooms + 3; ++i)
    many.addRoom(kHouse,
                 finished(i % 2 == 0 ? "EVEN" : "ODD", kHouse, scaled(kitchen(), 10.0f + i % 7)));
  cases.push_back({"more rooms than are kept", many});
  return cases;
}

TEST(HtmlReportTest, TotalsAndRoomFiguresAreTheSummaryPages) {
  for (const SummaryCase& c : summaryCases()) {
    SCOPED_TRACE(c.what);
    const HouseSummary& summary = c.summary;
    const std::vector<std::string> lines = summaryLines(summary);
    ASSERT_GE(lines.size(), 5u);

    // The house lines: the figure after "DES. TD " and after the water temperature.
    const std::string& totalLine = lines[lines.size() - 2];
    const std::string& feetLine = lines.back();
    const std::string feetPrefix =
        "HOUSE BASEBOARD FEET NEEDED @" + plainNumberText(summary.house().waterTemperature);
    ASSERT_NE(totalLine.find("DES. TD "), std::string::npos);
    ASSERT_EQ(feetLine.rfind(feetPrefix, 0), 0u);
    const RoomsTableTotals totals = roomsTableTotals(summary);
    EXPECT_EQ(totals.total, trimBlanks(totalLine.substr(totalLine.find("DES. TD ") + 8)));
    EXPECT_EQ(totals.baseboardFeet, trimBlanks(feetLine.substr(feetPrefix.size())));
    EXPECT_NE(htmlReport(summary).find("<td class=\"total\">" + totals.total +
                                       "</td><td class=\"feet\">" + totals.baseboardFeet +
                                       "</td></tr>\n</tfoot>"),
              std::string::npos);

    // The room lines, the last ones before the two house lines: the name,
    // then the total and the feet where each is shown.
    const std::vector<RoomsTableRow> rows = roomsTableRows(summary);
    ASSERT_EQ(rows.size(), summary.rooms().size());
    const std::size_t firstRoomLine = lines.size() - 2 - rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string& line = lines[firstRoomLine + i];
      // Trailing blanks are cut from the line, so it may end with the name.
      const std::string figures = line.size() > 10 ? line.substr(10) : "";
      EXPECT_EQ(trimBlanks(line.substr(0, 10)), rows[i].name) << line;
      EXPECT_EQ(words(figures), words(rows[i].total + " " + rows[i].baseboardFeet)) << line;
    }
  }
}

TEST(HtmlReportTest, RoomsTableRowHoldsTheTablesFigures) {
  const HouseSummary summary =
      summaryOf(kHouse, {{"KITCHEN", kitchen()}, {"CLOSET", RoomRecord{}}});
  const std::vector<RoomsTableRow> rows = roomsTableRows(summary);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "KITCHEN");
  EXPECT_EQ(rows[0].measurements,
            (std::array<std::string, 5>{"8.0", "12.0", "10.0", "22.0", "39.0"}));
  EXPECT_EQ(rows[0].losses, (std::array<std::string, kLossKinds.size()>{
                                "1210", "840", "420", "1232", "1400", "1109", "1283"}));
  EXPECT_EQ(rows[0].total, "7494");
  EXPECT_EQ(rows[0].baseboardFeet, "12.9");
  // Nothing the screen would leave out.
  EXPECT_EQ(rows[1].measurements, (std::array<std::string, 5>{}));
  EXPECT_EQ(rows[1].losses, (std::array<std::string, kLossKinds.size()>{}));
  EXPECT_EQ(rows[1].total, "");
  EXPECT_EQ(rows[1].baseboardFeet, "");
}

// A hostile name changes nothing but its own text: the page with the name
// swapped for a plain one is the plain name's page, and the name shows in
// the rooms table, the chart's label and its description, and the room's
// heading and table.
TEST(HtmlReportTest, HostileNamesMakeNoMarkup) {
  constexpr std::string_view kPlain = "PLAINROOM";
  const std::string plainPage = htmlReport(summaryOf(kHouse, {{std::string(kPlain), kitchen()}}));
  ASSERT_EQ(occurrences(plainPage, kPlain), 5u);
  const char* const hostile[] = {"<i>A&B</i>", "\"><b>x</b>", "' onclick=",      "&lt;&amp;",
                                 "</svg><p>",  "]]>--!>",     "\x01\x7F\x82\xFF"};
  for (const std::string name : hostile) {
    SCOPED_TRACE(name);
    const std::string page = htmlReport(summaryOf(kHouse, {{name, kitchen()}}));
    const std::string escaped = escapeHtml(name);
    EXPECT_EQ(occurrences(page, escaped), 5u);
    EXPECT_EQ(replaceAll(page, escaped, kPlain), plainPage);
  }
}

TEST(HtmlReportTest, NeedsNothingOutsideThePage) {
  const std::string page =
      htmlReport(summaryOf(kHouse, {{"KITCHEN", kitchen()}, {"LIVING", scaled(kitchen(), 18)}}));
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  for (const char* outside : {"<script", "<link", "<img", "<iframe", "<object", "<embed",
                              " src=", " href=", "url(", "@import", "@font-face"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  // The one address is the SVG namespace, a name that is never fetched.
  EXPECT_EQ(occurrences(page, "://"), 1u);
  EXPECT_NE(page.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(page.find("<style>"), std::string::npos);
  EXPECT_NE(page.find("@media print"), std::string::npos);
}

TEST(HtmlReportTest, ABarForEachRoomThatLosesHeat) {
  const std::string page = htmlReport(summaryOf(
      kHouse, {{"KITCHEN", kitchen()}, {"CLOSET", RoomRecord{}}, {"DEN", scaled(kitchen(), 6)}}));
  EXPECT_EQ(occurrences(page, "<rect class=\"bar\""), 2u);
  EXPECT_NE(page.find(">7494 BTUH ("), std::string::npos);
  EXPECT_EQ(occurrences(page, "%)</text>"), 2u);
}

TEST(HtmlReportTest, AHouseTotalOfZeroDrawsNoBars) {
  const std::string page =
      htmlReport(summaryOf(kHouse, {{"CLOSET", RoomRecord{}}, {"PORCH", belowZero()}}));
  EXPECT_EQ(page.find("<rect"), std::string::npos);
  EXPECT_EQ(page.find("%)"), std::string::npos);
  EXPECT_NE(page.find("The house total is 0: there are no bars to draw."), std::string::npos);
  EXPECT_EQ(occurrences(page, ">CLOSET</text>"), 1u);
}

TEST(HtmlReportTest, NoRoomFinished) {
  const std::string page = htmlReport(HouseSummary{});
  EXPECT_NE(page.find("No room has been finished."), std::string::npos);
  EXPECT_EQ(page.find("<svg"), std::string::npos);
  EXPECT_EQ(page.find("class=\"room\""), std::string::npos);
}

TEST(HtmlReportTest, RoomsLeftOutOfTheSummaryAreNamedInANote) {
  HouseSummary summary;
  for (std::size_t i = 0; i < HouseSummary::kKeptRooms + 3; ++i)
    summary.addRoom(kHouse, finished("ROOM", kHouse, kitchen()));
  const std::string page = htmlReport(summary);
  EXPECT_NE(page.find("3 earlier rooms are not listed; the house total counts them."),
            std::string::npos);
  EXPECT_EQ(occurrences(page, "<rect class=\"bar\""), HouseSummary::kKeptRooms);
  // Rooms keep their numbers in the survey: the first listed is the fourth.
  EXPECT_NE(page.find("id=\"room-4\""), std::string::npos);
  EXPECT_EQ(page.find("id=\"room-3\""), std::string::npos);
}

TEST(HtmlReportTest, SettingsAndTheRoomsLinesAsOnTheScreen) {
  RoomRecord noCeiling = kitchen();
  noCeiling.ceilingFactor = 0;
  const std::string page =
      htmlReport(summaryOf({180, 600, 70}, {{"KITCHEN", kitchen()}, {"ATTIC", noCeiling}}));
  for (const char* expected : {
           "<th scope=\"row\">Average water temperature</th><td>180 \u00B0F</td>",
           "<th scope=\"row\">BTU per linear foot of baseboard</th><td>600</td>",
           "<th scope=\"row\">Design temperature difference (TD)</th><td>70 \u00B0F</td>",
           "<th scope=\"row\">ROOM NAME</th><td class=\"name\">KITCHEN</td>"
           "<th scope=\"row\" class=\"losses\">L  INFILTRATION</th><td>1210</td><td>0.018</td>",
           "<th scope=\"row\"># WALLS WITH OPENINGS</th><td>2.0</td>"
           "<th scope=\"row\" class=\"losses\">S  WALL</th><td>1109</td><td>0.09</td>",
           "<tr class=\"totals\"><th scope=\"row\">TOTAL BTUH LOSS @ 70 DES. TD</th>"
           "<td class=\"total\">7494</td><th scope=\"row\" class=\"losses\">BASEBOARD FEET NEEDED "
           "@ 180</th><td colspan=\"2\" class=\"feet\">12.5</td></tr>",
           // No loss: the loss cell is empty and the factor keeps its place.
           "<th scope=\"row\" class=\"losses\">O  CEILING</th><td></td><td>0.00</td>",
       })
    EXPECT_NE(page.find(expected), std::string::npos) << expected;
}

// The room's section lists what was answered, in full: a factor typed as
// .075 shows 0.075 where the screen's table shows 0.08, and every opening.
TEST(HtmlReportInputs, EveryAnswerInFull) {
  RoomRecord record = kitchen();
  record.ceilingFactor = 0.075f;
  record.mainEntryAnswer = {' '};
  record.weatherstripAnswer = {'+'};
  FinishedRoom room = finished("KITCHEN", kHouse, record);
  room.typed.openings = {{3, 5, 15}, {4, 6, 24}};
  HouseSummary summary;
  summary.addRoom(kHouse, room);
  const std::string page = htmlReport(summary);
  for (const char* expected : {
           "<th scope=\"row\">Height \u00D7 length \u00D7 width</th><td>8 \u00D7 12 \u00D7 10 "
           "ft</td>",
           "<th scope=\"row\">Exposed wall length</th><td>22 ft</td>",
           "<th scope=\"row\">Main entry</th><td>no</td>",
           "<th scope=\"row\">Weather-stripped</th><td>yes</td>",
           "<th scope=\"row\">Walls with openings</th><td>2</td>",
           "<td>3 \u00D7 5 = 15 sq ft; 4 \u00D7 6 = 24 sq ft</td>",
           "<th scope=\"row\">Glass area</th><td>39 sq ft</td>",
           "<th scope=\"row\" class=\"factor\">Air change factor</th><td>0.018 (set by the "
           "openings)</td>",
           "<th scope=\"row\" class=\"factor\">Ceiling factor</th><td>0.075</td>",
           "<th scope=\"row\" class=\"factor\">Cold partition factor</th><td>0.25 over 10 ft of "
           "wall</td>",
           "<th scope=\"row\" class=\"factor\">Opening factor</th><td>0.56 (set by the "
           "openings)</td>",
           // The screen's table as it was, to two places.
           "<th scope=\"row\" class=\"losses\">O  CEILING</th><td>630</td><td>0.08</td>",
       })
    EXPECT_NE(page.find(expected), std::string::npos) << expected;

  // A factor typed at its question says so.
  FinishedRoom typed = room;
  typed.record.openingFactor = 0.3f;
  typed.record.openingFactorTyped = true;
  HouseSummary withTyped;
  withTyped.addRoom(kHouse, typed);
  const std::string typedPage = htmlReport(withTyped);
  EXPECT_NE(typedPage.find("Opening factor</th><td>0.3 (typed)</td>"), std::string::npos);
  EXPECT_NE(typedPage.find("Air change factor</th><td>0.018 (set by the openings)</td>"),
            std::string::npos);

  room.typed.openings.clear();
  HouseSummary noOpenings;
  noOpenings.addRoom(kHouse, room);
  EXPECT_NE(htmlReport(noOpenings).find("<td>none</td>"), std::string::npos);
}

// Job details of screen text, as the command line gives them.
JobDetails screenJob(std::string title, std::string preparedBy, std::string date) {
  JobDetails job;
  job.title = std::move(title);
  job.preparedBy = std::move(preparedBy);
  job.date = std::move(date);
  return job;
}

// The job details head the page, escaped as room names are.
TEST(HtmlReportJob, HeadsThePageEscaped) {
  HouseSummary summary = summaryOf(kHouse, {{"KITCHEN", kitchen()}});
  summary.setJob(screenJob("<b>SMITH</b> & \x8E", "O'NEIL \"JR\"", "2025-12-24"));
  const std::string page = htmlReport(summary);
  EXPECT_NE(
      page.find("<table class=\"job\">\n<tbody>\n"
                "<tr><th scope=\"row\">Job</th><td>&lt;b&gt;SMITH&lt;/b&gt; &amp; "
                "\u00C4</td></tr>\n"
                "<tr><th scope=\"row\">Prepared by</th><td>O&#39;NEIL &quot;JR&quot;</td></tr>\n"
                "<tr><th scope=\"row\">Date</th><td>2025-12-24</td></tr>\n"),
      std::string::npos);
  EXPECT_EQ(page.find("<b>SMITH"), std::string::npos);

  summary.setJob(screenJob("", "", "2025-12-24"));
  const std::string dated = htmlReport(summary);
  EXPECT_EQ(dated.find(">Job<"), std::string::npos);
  EXPECT_EQ(dated.find(">Prepared by<"), std::string::npos);
  EXPECT_NE(dated.find("<th scope=\"row\">Date</th><td>2025-12-24</td>"), std::string::npos);
}

// The house row's loss cells are the sums of the columns as shown, and the
// full name stands where the screen's field would cut it.
TEST(HtmlReportTotals, LossColumnsAddUpAndNamesAreWhole) {
  HouseSummary summary = summaryOf(kHouse, {{"KITCHEN", kitchen()}, {"KITCHEN", kitchen()}});
  const RoomsTableTotals totals = roomsTableTotals(summary);
  // Infiltration 1209.6 shows as 1210 twice: 2420, not 2419.
  EXPECT_EQ(totals.losses, (std::array<std::string, kLossKinds.size()>{
                               "2420", "1680", "840", "2464", "2800", "2218", "2566"}));
  EXPECT_EQ(totals.total, "14988");
  EXPECT_NE(htmlReport(summary).find("<td>2420</td><td>1680</td><td>840</td><td>2464</td>"
                                     "<td>2800</td><td>2218</td><td>2566</td><td "
                                     "class=\"total\">14988</td>"),
            std::string::npos);
  // A column without a figure has no sum.
  RoomRecord noCeiling = kitchen();
  noCeiling.ceilingFactor = 0;
  EXPECT_EQ(roomsTableTotals(summaryOf(kHouse, {{"ATTIC", noCeiling}})).losses[1], "");

  FinishedRoom garage = finished("OVER GARAGE", kHouse, kitchen());
  garage.typed.name = "OVER GARAGE";
  HouseSummary named;
  named.addRoom(kHouse, garage);
  EXPECT_EQ(roomsTableRows(named)[0].name, "OVER GARAGE");
  const std::string page = htmlReport(named);
  EXPECT_NE(page.find("<h3 id=\"room-1-name\">OVER GARAGE</h3>"), std::string::npos);
  // The screen's table keeps the field's 10 characters.
  EXPECT_NE(page.find("<td class=\"name\">OVER GARAG</td>"), std::string::npos);
}

// The chart of the house's loss by kind: every kind that loses heat, largest
// first, with its figure and share.
TEST(HtmlReportChart, WhereTheHeatGoes) {
  const std::string page = htmlReport(summaryOf(kHouse, {{"KITCHEN", kitchen()}}));
  const char* const order[] = {">Cold partition</text>", ">Glass</text>", ">Slab</text>",
                               ">Infiltration</text>",   ">Wall</text>",  ">Ceiling</text>",
                               ">Floor</text>"};
  std::size_t at = page.find("Where the heat goes");
  ASSERT_NE(at, std::string::npos);
  for (const char* name : order) {
    const std::size_t found = page.find(name, at);
    EXPECT_NE(found, std::string::npos) << name;
    at = found;
  }
  EXPECT_NE(page.find(">1400 BTUH \u00B7 18.7 %</text>"), std::string::npos);
  // Each room's bar in parts, one per kind that loses heat, and the key.
  EXPECT_EQ(occurrences(page, "<rect class=\"part\""), 7u + 7u);
  EXPECT_NE(page.find("<ul class=\"legend\">"), std::string::npos);
}

// The chart's names stand whole inside the drawing: the name column widens
// for a long one, and one longer than half the drawing holds is cut with an
// ellipsis, whole in the room's title and label.
TEST(HtmlReportChart, RoomNamesFitTheNameColumn) {
  const std::string longest(60, 'W');
  struct Case {
    std::string typed;
    std::string shown;  // the chart's name text
    bool titled;
  };
  const Case cases[] = {
      {"KITCHEN", "KITCHEN", false},
      {"MASTER BEDROOM", "MASTER BEDROOM", false},
      {"A&B <UPSTAIRS> BEDROOM", "A&amp;B &lt;UPSTAIRS&gt; BEDROOM", false},
      {longest, std::string(30, 'W') + "\u2026", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FinishedRoom room = finished(c.typed, kHouse, kitchen());
    room.typed.name = c.typed;
    HouseSummary summary;
    summary.addRoom(kHouse, room);
    const std::string page = htmlReport(summary);
    const std::size_t chart = page.find("<h3>Heat loss by room</h3>");
    ASSERT_NE(chart, std::string::npos);
    const std::size_t name = page.find("<text class=\"name\" x=\"", chart);
    ASSERT_NE(name, std::string::npos);
    // The name ends at x, so x must leave room for its characters.
    const double x = std::stod(page.substr(name + 22));
    EXPECT_GE(x, kNameCharacterWidth *
                     static_cast<double>(std::min<std::size_t>(c.typed.size(), std::size_t{31})))
        << page.substr(name, 120);
    const std::size_t text = page.find('>', name) + 1;
    EXPECT_EQ(page.substr(text, page.find("</text>", text) - text), c.shown);
    EXPECT_EQ(page.find("<title>" + escapeHtml(c.typed) + "</title>", chart) != std::string::npos,
              c.titled);
    EXPECT_NE(page.find("aria-label=\"" + escapeHtml(c.typed) + ":", chart), std::string::npos);
  }
}

// The job is the page's title and, printed, stands in the top margin of
// every page with its number; as given, in UTF-8, even where the screen's
// code page lacks a character.
TEST(HtmlReportJob, TitlesThePageAndItsPrintedMargins) {
  HouseSummary summary = summaryOf(kHouse, {{"KITCHEN", kitchen()}});
  const std::string untitled = htmlReport(summary);
  EXPECT_NE(untitled.find("<title>Room heat loss report</title>"), std::string::npos);
  EXPECT_EQ(untitled.find("@top-left"), std::string::npos);
  EXPECT_NE(untitled.find("@top-right { content: \"page \" counter(page) \" of \" counter(pages);"),
            std::string::npos);

  JobDetails job = screenJob("O?Brien & Sons ?", "", "2027-01-02");
  job.titleAsGiven = "O\u2019Brien & Sons \u20ac";
  job.addressAsGiven = "12 Rue de l\u2019\u00c9glise";
  job.address = "12 Rue de l?\x90glise";
  summary.setJob(job);
  const std::string page = htmlReport(summary);
  EXPECT_NE(page.find("<title>O\u2019Brien &amp; Sons \u20ac</title>"), std::string::npos);
  EXPECT_NE(page.find("@top-left { content: \"O\u2019Brien & Sons \u20ac\";"), std::string::npos);
  EXPECT_NE(page.find("<td>O\u2019Brien &amp; Sons \u20ac</td>"), std::string::npos);
  EXPECT_NE(page.find("<tr><th scope=\"row\">Address</th><td>12 Rue de l\u2019\u00c9glise</td>"),
            std::string::npos);
  EXPECT_EQ(page.find("O?Brien"), std::string::npos);

  // Screen text alone (a job from the code page) is its glyphs.
  summary.setJob(screenJob("\x90T\x90", "", "2027-01-02"));
  EXPECT_NE(htmlReport(summary).find("<title>\u00c9T\u00c9</title>"), std::string::npos);
}

// A name a file gave with a character the code page lacks is written as
// given in the rooms table and the room's heading.
TEST(HtmlReportInput, ANameAsGiven) {
  HouseSummary summary;
  FinishedRoom room{"CAF?      ", 100.0f, 0.2f};
  room.typed.name = "CAF?";
  room.typed.givenName = "CAF\u20ac ";
  summary.addRoom(kHouse, room);
  const std::string page = htmlReport(summary);
  EXPECT_NE(page.find("<th scope=\"row\">CAF\u20ac</th>"), std::string::npos);
  EXPECT_NE(page.find("-name\">CAF\u20ac</h3>"), std::string::npos);
}
}  // namespace
}  // namespace roomheat
