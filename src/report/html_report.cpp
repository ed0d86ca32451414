#include "report/html_report.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "console/cp437.h"
#include "console/number_text.h"
#include "report/bar_chart.h"
#include "report/bar_chart_svg.h"
#include "report/entered_number.h"
#include "report/html_escape.h"
#include "report/loss_chart.h"
#include "report/trim_blanks.h"
#include "survey/loss_kinds.h"
#include "survey/room_steps.h"
#include "survey/room_table_text.h"

namespace roomheat {

namespace {

// Screen and print in one sheet. Print: the page margins fit A4 and Letter
// alike (the narrower A4 sets the width, the shorter Letter the height), and
// a room's table, the chart and the settings are kept whole on one page.
constexpr std::string_view kStyle = R"(
:root { color: #1a1a1a; background: #ffffff; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif;
  font-size: 15px; line-height: 1.35; max-width: 72rem; margin: 1.5rem auto; padding: 0 1rem; }
h1 { font-size: 1.6rem; margin: 0 0 0.2rem; }
h2 { font-size: 1.2rem; margin: 1.6rem 0 0.5rem; border-bottom: 1px solid #999999; }
h3 { font-size: 1rem; margin: 0 0 0.3rem; }
.subtitle { margin: 0 0 1rem; color: #444444; }
table { border-collapse: collapse; }
th, td { padding: 0.15rem 0.45rem; }
table.settings th { text-align: left; font-weight: normal; }
table.settings td { text-align: right; font-weight: bold; }
div.wide { overflow-x: auto; }
table.rooms { width: 100%; font-size: 0.8rem; }
table.rooms th, table.rooms td { border: 1px solid #b0b0b0; padding: 0.15rem 0.3rem; }
table.rooms thead th { background: #eef1f5; vertical-align: bottom; }
table.rooms tbody th, table.rooms tfoot th { text-align: left; white-space: pre; }
table.rooms td { text-align: right; font-variant-numeric: tabular-nums; }
table.rooms td.total, table.rooms td.feet { font-weight: bold; }
table.rooms tfoot th, table.rooms tfoot td { border-top: 2px solid #555555; font-weight: bold; }
.note { font-style: italic; }
figure.chart { margin: 0; }
svg.chart { width: 100%; max-width: 640px; height: auto; }
svg.chart text { font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif;
  font-size: 12px; fill: #1a1a1a; }
section.room { margin: 0 0 1.2rem; }
h3 { white-space: pre-wrap; }
table.job { margin: 0 0 0.8rem; }
table.job th { text-align: left; font-weight: normal; padding-left: 0; }
table.job td { font-weight: bold; }
ul.legend { list-style: none; margin: 0.3rem 0 0.6rem; padding: 0; display: flex; flex-wrap: wrap;
  gap: 0.3rem 1.1rem; font-size: 0.85rem; }
ul.legend li { display: flex; align-items: center; gap: 0.3rem; }
svg.swatch { border: 1px solid #555555; }
svg.chart text.mark, svg.swatch text { font-size: 10px; font-weight: bold; fill: #000000; }
svg.chart text.on-dark, svg.swatch text.on-dark { fill: #ffffff; }
section#chart h3 { margin-top: 1rem; }
table.inputs { font-size: 0.85rem; margin: 0.4rem 0 0; }
table.inputs caption { text-align: left; font-weight: bold; padding: 0.2rem 0; }
table.inputs th { text-align: left; font-weight: normal; padding-left: 0; }
table.inputs th.factor { padding-left: 2rem; }
table.inputs td { font-variant-numeric: tabular-nums; }
table.screen { font-family: "DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace;
  font-size: 0.85rem; border: 1px solid #b0b0b0; table-layout: fixed; width: calc(84ch + 7rem); }
table.screen col.label { width: calc(29ch + 1rem); }
table.screen col.value { width: calc(10ch + 1rem); }
table.screen col.loss-label { width: calc(27ch + 3rem); }
table.screen col.loss { width: calc(9ch + 1rem); }
table.screen col.factor { width: calc(9ch + 1rem); }
table.screen th, table.screen td { white-space: pre-wrap; overflow-wrap: anywhere; }
table.screen th { text-align: left; font-weight: normal; }
table.screen td { text-align: right; }
table.screen td.name { text-align: left; }
table.screen th.losses { padding-left: 2rem; }
table.screen tr.totals th, table.screen tr.totals td { border-top: 1px solid #b0b0b0; }
@page { margin: 16mm 12mm 14mm; }
@media print {
  body { font-size: 10pt; max-width: none; margin: 0; padding: 0; }
  div.wide { overflow: visible; }
  h2 { break-after: avoid; page-break-after: avoid; }
  h3 { break-after: avoid; page-break-after: avoid; }
  table.rooms { font-size: 7pt; }
  table.rooms th, table.rooms td { padding: 1px 2px; }
  table.rooms thead th { background: none; }
  tr, table.settings, table.job, figure.chart, section.room { break-inside: avoid;
    page-break-inside: avoid; }
  table.screen { font-size: 8pt; }
  table.inputs { font-size: 8pt; }
  svg.chart { max-width: 100%; }
}
)";

constexpr std::string_view kPageTitle = "Room heat loss report";
constexpr std::string_view kProgramTitle =
    "A Procedure for Estimating the Room Heat Required in a Residence";

// A column span attribute: `count` columns.
std::string colspan(std::size_t count) { return "colspan=\"" + std::to_string(count) + "\""; }

// A figure as the room table shows it under `pattern`, without its blanks:
// empty at 0 or below, where the screen shows none.
std::string shownFigure(float value, std::string_view pattern) {
  // A NaN fails this test too and comes out empty.
  return value > 0 ? trimBlanks(tableNumberText(value, pattern)) : std::string();
}

// A house answer in plain form, without its blanks ("180", "-5").
std::string houseAnswer(std::int16_t value) { return trimBlanks(plainNumberText(value)); }

// One element with its content. `attributes` and `html` go in as they stand, so the caller must
// escape typed text beforehand; that also lets a caller pass ready markup.
std::string cell(std::string_view tag, std::string_view attributes, std::string_view html) {
  std::string text = "<" + std::string(tag);
  if (!attributes.empty()) text += " " + std::string(attributes);
  return text + ">" + std::string(html) + "</" + std::string(tag) + ">";
}

// A detail as the page shows it: as given, in UTF-8, where it is known
// (characters the code page lacks included), else the screen's text.
std::string detailHtml(const std::string& asGiven, const std::string& screenText) {
  return asGiven.empty() ? escapeHtml(screenText) : escapeHtmlUtf8(asGiven);
}

// The job as the page's title and its printed margins: as given, else as
// the screen has it.
std::string jobText(const JobDetails& job) {
  if (!job.titleAsGiven.empty()) return job.titleAsGiven;
  std::string text;
  for (const char c : job.title) text += glyphText(static_cast<std::uint8_t>(c), GlyphSet::Utf8);
  return text;
}

// Printed, each page carries the job and its number in the margin.
std::string printMargins(const JobDetails& job) {
  std::string css = "@page {";
  if (!jobText(job).empty())
    css += "\n  @top-left { content: " + cssString(jobText(job)) +
           "; font-family: \"DejaVu Sans\", \"Liberation Sans\", Arial, sans-serif;"
           " font-size: 8pt; color: #444444; }";
  css +=
      "\n  @top-right { content: \"page \" counter(page) \" of \" counter(pages);"
      " font-family: \"DejaVu Sans\", \"Liberation Sans\", Arial, sans-serif; font-size: 8pt;"
      " color: #444444; }\n}\n";
  return css;
}

// Who the report is for and by, and its date.
std::string jobSection(const JobDetails& job) {
  const std::tuple<std::string_view, const std::string&, const std::string&> details[] = {
      {"Job", job.titleAsGiven, job.title},
      {"Address", job.addressAsGiven, job.address},
      {"Prepared by", job.preparedByAsGiven, job.preparedBy},
      {"Date", job.date, job.date}};
  std::string rows;
  for (const auto& [label, asGiven, screenText] : details) {
    if (asGiven.empty() && screenText.empty()) continue;
    rows += "<tr>" + cell("th", "scope=\"row\"", label) +
            cell("td", "", detailHtml(asGiven, screenText)) + "</tr>\n";
  }
  if (rows.empty()) return {};
  return "<table class=\"job\">\n<tbody>\n" + rows + "</tbody>\n</table>\n";
}

std::string settingsSection(const ProjectSettings& house) {
  // The values are a number and at most a degree sign, so they need no escapeHtml.
  const auto row = [](std::string_view label, const std::string& value) {
    return "<tr>" + cell("th", "scope=\"row\"", label) + cell("td", "", value) + "</tr>\n";
  };
  return "<table class=\"settings\">\n<tbody>\n" +
         row("Average water temperature", houseAnswer(house.waterTemperature) + " \u00B0F") +
         row("BTU per linear foot of baseboard", houseAnswer(house.btuPerFoot)) +
         row("Design temperature difference (TD)",
             houseAnswer(house.designTempDifference) + " \u00B0F") +
         "</tbody>\n</table>\n";
}

std::string roomsSection(const HouseSummary& summary, const std::vector<RoomsTableRow>& rows) {
  const std::string td = houseAnswer(summary.house().designTempDifference);
  std::string html =
      "<section id=\"rooms\">\n<h2>Rooms</h2>\n<div class=\"wide\">\n<table "
      "class=\"rooms\">\n<thead>\n";
  html += "<tr>" + cell("th", "rowspan=\"2\" scope=\"col\"", "Room") +
          cell("th", colspan(kRoomsTableMeasurements.size()) + " scope=\"colgroup\"",
               "Dimensions, feet (glass area, sq ft)") +
          cell("th", colspan(kLossKinds.size()) + " scope=\"colgroup\"",
               "Heat loss at TD " + td + ", BTUH") +
          cell("th", "rowspan=\"2\" scope=\"col\"", "Total BTUH") +
          cell("th", "rowspan=\"2\" scope=\"col\"", "Baseboard feet") + "</tr>\n<tr>";
  for (const NamedMeasurement& measurement : kRoomsTableMeasurements)
    html += cell("th", "scope=\"col\"", measurement.heading);
  for (const LossKind& kind : kLossKinds) html += cell("th", "scope=\"col\"", kind.htmlHeading);
  html += "</tr>\n</thead>\n<tbody>\n";

  const std::size_t left = summary.roomCount() - summary.rooms().size();
  if (left > 0) {
    html += "<tr>" +
            cell("td", colspan(kRoomsTableColumns) + " class=\"note\"",
                 std::to_string(left) + (left == 1 ? " earlier room is" : " earlier rooms are") +
                     " not listed; the house total counts them.") +
            "</tr>\n";
  }
  for (const RoomsTableRow& row : rows) {
    html += "<tr>" + cell("th", "scope=\"row\"", detailHtml(row.givenName, row.name));
    for (const std::string& value : row.measurements) html += cell("td", "", escapeHtml(value));
    for (const std::string& value : row.losses) html += cell("td", "", escapeHtml(value));
    html += cell("td", "class=\"total\"", escapeHtml(row.total)) +
            cell("td", "class=\"feet\"", escapeHtml(row.baseboardFeet)) + "</tr>\n";
  }
  if (rows.empty()) {
    html +=
        "<tr>" +
        cell("td", colspan(kRoomsTableColumns) + " class=\"note\"", "No room has been finished.") +
        "</tr>\n";
  }
  const RoomsTableTotals totals = roomsTableTotals(summary);
  html += "</tbody>\n<tfoot>\n<tr class=\"totals\">" + cell("th", "scope=\"row\"", "House total") +
          cell("td", colspan(kRoomsTableMeasurements.size()), "");
  for (const std::string& sum : totals.losses) html += cell("td", "", escapeHtml(sum));
  html += cell("td", "class=\"total\"", escapeHtml(totals.total)) +
          cell("td", "class=\"feet\"", escapeHtml(totals.baseboardFeet)) +
          "</tr>\n</tfoot>\n</table>\n</div>\n</section>\n";
  return html;
}

// Where the heat goes: the house's loss by kind, then each room's bar split
// by kind, with the key to both.
std::string chartSection(const HouseSummary& summary, const std::vector<RoomsTableRow>& rows) {
  const std::string td = houseAnswer(summary.house().designTempDifference);
  std::string html = "<section id=\"chart\">\n<h2>Where the heat goes</h2>\n";
  const std::vector<KindShare> kinds = lossByKind(summary.lossSums());
  if (!kinds.empty()) {
    html += "<figure class=\"chart\">\n" + lossByKindSvg(kinds) +
            "<figcaption>The house's heat loss at TD " + td +
            " by kind, largest first, in BTUH and as a share of all the losses shown (a glass "
            "loss below 0 is not shown and not counted).</figcaption>\n</figure>\n";
  }

  std::vector<float> totals;
  for (const FinishedRoom& room : summary.rooms()) totals.push_back(room.losses.total);
  std::vector<ChartRoom> rooms;
  for (const RoomsTableRow& row : rows) {
    ChartRoom& room = rooms.emplace_back();
    room.name = row.name;
    room.givenName = row.givenName;
    room.figure = row.total;
    for (std::size_t k = 0; k < kLossKinds.size(); ++k) room.losses[k] = shownValue(row.losses[k]);
  }
  std::size_t longestName = 0;
  for (const ChartRoom& room : rooms) longestName = std::max(longestName, room.name.size());
  const BarChartLayout layout =
      barChartLayout(totals, summary.totalBtuh(), barChartSizesForNames(longestName));

  html += "<h3>Heat loss by room</h3>\n<figure class=\"chart\">\n";
  if (summary.totalBtuh() > 0) html += lossLegendHtml();
  html += barChartSvg(rooms, layout);
  html += "<figcaption>Each room's total heat loss in BTUH at TD " + td +
          ", and its share of the house total, in the order the rooms were surveyed; each bar "
          "is split by kind of loss, lettered as in the key.";
  if (!(summary.totalBtuh() > 0)) html += " The house total is 0: there are no bars to draw.";
  html += "</figcaption>\n</figure>\n</section>\n";
  return html;
}

// The house row's loss sums, as wide as the house total's field.
constexpr std::string_view kHouseLossPattern = "#######";

std::string entered(float value) { return enteredNumberText(value); }

// The room's openings as answered, each with its area.
std::string openingsCell(const FinishedRoom& room) {
  std::string openings;
  for (const Opening& opening : room.typed.openings) {
    if (!openings.empty()) openings += "; ";
    openings += entered(opening.height) + " \u00D7 " + entered(opening.width) + " = " +
                workedOutNumberText(opening.area) + " sq ft";
  }
  return openings.empty() ? "none" : openings;
}

// One answer of the inputs table: its heading and its cell, read from the room.
struct InputItem {
  std::string_view heading;
  std::string (*cell)(const FinishedRoom& room);
};
template <float RoomRecord::*field>
std::string factor(const FinishedRoom& room) {
  return entered(room.record.*field);
}
// The two factors the openings set say whether they were typed instead.
template <float RoomRecord::*field, bool RoomRecord::*typed>
std::string setOrTyped(const FinishedRoom& room) {
  return entered(room.record.*field) + (room.record.*typed ? " (typed)" : " (set by the openings)");
}

// The inputs table's rows: the room's answers on the left, its factors on
// the right.
constexpr std::pair<InputItem, InputItem> kInputsRows[] = {
    {{"Height \u00D7 length \u00D7 width",
      [](const FinishedRoom& room) {
        const RoomRecord& r = room.record;
        return entered(r.height) + " \u00D7 " + entered(r.length) + " \u00D7 " + entered(r.width) +
               " ft";
      }},
     {"Air change factor",
       setOrTyped<&RoomRecord::airChangeFactor, &RoomRecord::airChangeFactorTyped>}},
    {{"Exposed wall length",
      [](const FinishedRoom& room) { return entered(room.record.exposedWallLength) + " ft"; }},
     {"Ceiling factor", factor<&RoomRecord::ceilingFactor>}},
    {{"Main entry",
      [](const FinishedRoom& room) { return yesNoText(room.record.mainEntryAnswer); }},
     {"Floor factor", factor<&RoomRecord::floorFactor>}},
    {{"Weather-stripped",
      [](const FinishedRoom& room) { return yesNoText(room.record.weatherstripAnswer); }},
     {"Slab factor", factor<&RoomRecord::slabFactor>}},
    {{"Walls with openings",
      [](const FinishedRoom& room) { return std::to_string(room.record.wallsWithOpenings); }},
     {"Cold partition factor",
      [](const FinishedRoom& room) {
        return entered(room.record.partitionFactor) + " over " +
               entered(room.record.partitionWallLength) + " ft of wall";
      }}},
    {{"Openings (height \u00D7 width)", openingsCell},
     {"Wall factor", factor<&RoomRecord::wallFactor>}},
    {{"Glass area",
      [](const FinishedRoom& room) {
        return workedOutNumberText(room.record.glassArea) + " sq ft";
      }},
     {"Opening factor",
       setOrTyped<&RoomRecord::openingFactor, &RoomRecord::openingFactorTyped>}},
};

// What was answered for the room, in full: the measurements, the openings
// questionnaire and every opening, and each factor as entered or set.
std::string inputsTable(const FinishedRoom& room) {
  std::string html = "<table class=\"inputs\">\n<caption>What was answered</caption>\n<tbody>\n";
  for (const auto& [answer, setFactor] : kInputsRows) {
    html += "<tr>" + cell("th", "scope=\"row\"", answer.heading) +
            cell("td", "", answer.cell(room)) +
            cell("th", "scope=\"row\" class=\"factor\"", setFactor.heading) +
            cell("td", "", setFactor.cell(room)) + "</tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

// The room table's five columns: label and value, loss label, loss, factor.
constexpr std::string_view kScreenColumns =
    "<colgroup><col class=\"label\"/><col class=\"value\"/><col class=\"loss-label\"/>"
    "<col class=\"loss\"/><col class=\"factor\"/></colgroup>\n";

std::string roomDetail(const ProjectSettings& house, const FinishedRoom& room, std::size_t number) {
  const RoomTableText text = roomTableText(house, room.record, room.losses);
  const std::string id = "room-" + std::to_string(number);
  std::string html =
      "<section class=\"room\" id=\"" + id + "\" aria-labelledby=\"" + id + "-name\">\n<h3 id=\"" +
      id + "-name\">" + detailHtml(givenDocumentName(room), documentName(room)) +
      "</h3>\n<table class=\"screen\">\n" + std::string(kScreenColumns) + "<tbody>\n";
  const std::int16_t nameRow = text.measurement(LineKind::Name).row;
  for (const TableRowText& line : tableRows(text)) {
    const MeasurementText& left = line.left;
    const LossText& right = line.right;
    html += "<tr>" + cell("th", "scope=\"row\"", escapeHtml(trimBlanks(left.label))) +
            cell("td", line.row == nameRow ? "class=\"name\"" : "",
                 escapeHtml(trimBlanks(left.value))) +
            cell("th", "scope=\"row\" class=\"losses\"", escapeHtml(trimBlanks(right.label))) +
            cell("td", "", escapeHtml(trimBlanks(right.loss))) +
            cell("td", "", escapeHtml(trimBlanks(right.factor))) + "</tr>\n";
  }
  html +=
      "<tr class=\"totals\">" +
      cell("th", "scope=\"row\"", escapeHtml(trimBlanks(text.total.label))) +
      cell("td", "class=\"total\"", escapeHtml(trimBlanks(text.total.value))) +
      cell("th", "scope=\"row\" class=\"losses\"",
           escapeHtml(trimBlanks(text.baseboardFeet.label))) +
      cell("td", "colspan=\"2\" class=\"feet\"", escapeHtml(trimBlanks(text.baseboardFeet.value))) +
      "</tr>\n</tbody>\n</table>\n" + inputsTable(room) + "</section>\n";
  return html;
}

std::string detailsSection(const HouseSummary& summary) {
  if (summary.rooms().empty()) return {};
  std::string html = "<section id=\"details\">\n<h2>Room by room, as on the screen</h2>\n";
  // Starts at the number of earlier rooms and is raised before each use, so numbering goes on from
  // the rooms that are gone: with 60 finished and 50 kept, the first section is "room-11" and the
  // last "room-60".
  std::size_t number = summary.roomCount() - summary.rooms().size();
  for (const FinishedRoom& room : summary.rooms())
    html += roomDetail(summary.house(), room, ++number);
  return html + "</section>\n";
}

}  // namespace

std::vector<RoomsTableRow> roomsTableRows(const HouseSummary& summary) {
  std::vector<RoomsTableRow> rows;
  for (const FinishedRoom& room : summary.rooms()) {
    const RoomTableText text = roomTableText(summary.house(), room.record, room.losses);
    RoomsTableRow& row = rows.emplace_back();
    row.name = documentName(room);
    row.givenName = givenDocumentName(room);
    for (std::size_t i = 0; i < row.measurements.size(); ++i)
      row.measurements[i] =
          shownFigure(room.record.*(kRoomsTableMeasurements[i].field), kValuePattern);
    for (std::size_t i = 0; i < row.losses.size(); ++i)
      row.losses[i] = shownFigure(room.losses.*(kLossKinds[i].field), kLossPattern);
    row.total = trimBlanks(text.total.value);
    row.baseboardFeet = trimBlanks(text.baseboardFeet.value);
  }
  return rows;
}

RoomsTableTotals roomsTableTotals(const HouseSummary& summary) {
  RoomsTableTotals totals;
  // A column that shows no figure for any room has no sum either.
  for (std::size_t i = 0; i < totals.losses.size(); ++i) {
    const double sum = summary.lossSums()[i];
    // A sum of 0 or below leaves the string empty, as it was created.
    if (sum > 0) totals.losses[i] = trimBlanks(tableNumberText(sum, kHouseLossPattern));
  }
  // These two have no test of their own: the functions that make the house texts decide what is
  // shown, and just the blanks are taken off.
  totals.total = trimBlanks(houseTotalBtuhText(summary));
  totals.baseboardFeet = trimBlanks(houseBaseboardFeetText(summary));
  return totals;
}

std::string htmlReport(const HouseSummary& summary) {
  const std::vector<RoomsTableRow> rows = roomsTableRows(summary);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>";
  const std::string job = jobText(summary.job());
  html += job.empty() ? std::string(kPageTitle) : escapeHtmlUtf8(job);
  html += "</title>\n<style>";
  html += kStyle;
  html += printMargins(summary.job());
  html += "</style>\n</head>\n<body>\n<header>\n<h1>";
  html += kPageTitle;
  html += "</h1>\n<p class=\"subtitle\">";
  html += kProgramTitle;
  html += "</p>\n";
  html += jobSection(summary.job());
  html += settingsSection(summary.house());
  html += "</header>\n<main>\n";
  html += roomsSection(summary, rows);
  if (!rows.empty()) html += chartSection(summary, rows);
  html += detailsSection(summary);
  html += "</main>\n</body>\n</html>\n";
  return html;
}

}  // namespace roomheat
