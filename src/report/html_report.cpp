#include "report/html_report.h"

#include <string_view>

#include "console/number_text.h"
#include "report/bar_chart.h"
#include "report/bar_chart_svg.h"
#include "report/html_escape.h"
#include "report/trim_blanks.h"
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
@page { margin: 14mm 12mm; }
@media print {
  body { font-size: 10pt; max-width: none; margin: 0; padding: 0; }
  div.wide { overflow: visible; }
  h2 { break-after: avoid; page-break-after: avoid; }
  h3 { break-after: avoid; page-break-after: avoid; }
  table.rooms { font-size: 7pt; }
  table.rooms th, table.rooms td { padding: 1px 2px; }
  table.rooms thead th { background: none; }
  tr, table.settings, figure.chart, section.room { break-inside: avoid; page-break-inside: avoid; }
  table.screen { font-size: 8pt; }
  svg.chart { max-width: 100%; }
}
)";

constexpr std::string_view kPageTitle = "Room heat loss report";
constexpr std::string_view kProgramTitle =
    "A Procedure for Estimating the Room Heat Required in a Residence";

constexpr std::string_view kMeasurementHeadings[] = {"Height", "Length", "Width", "Exposed wall",
                                                     "Glass area"};
constexpr std::string_view kLossHeadings[] = {
    "Infil\u00ADtration", "Ceiling", "Floor", "Slab", "Cold partition", "Wall",
    "Glass \u2212 wall"};

std::string roomName(const FinishedRoom& room) { return trimBlanks(room.name); }

// A house answer in plain form, without its blanks ("180", "-5").
std::string houseAnswer(std::int16_t value) { return trimBlanks(plainNumberText(value)); }

std::string cell(std::string_view tag, std::string_view attributes, std::string_view html) {
  std::string text = "<" + std::string(tag);
  if (!attributes.empty()) text += " " + std::string(attributes);
  return text + ">" + std::string(html) + "</" + std::string(tag) + ">";
}

std::string settingsSection(const ProjectSettings& house) {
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
          cell("th", "colspan=\"5\" scope=\"colgroup\"", "Dimensions, feet (glass area, sq ft)") +
          cell("th", "colspan=\"7\" scope=\"colgroup\"", "Heat loss at TD " + td + ", BTUH") +
          cell("th", "rowspan=\"2\" scope=\"col\"", "Total BTUH") +
          cell("th", "rowspan=\"2\" scope=\"col\"", "Baseboard feet") + "</tr>\n<tr>";
  for (std::string_view heading : kMeasurementHeadings)
    html += cell("th", "scope=\"col\"", heading);
  for (std::string_view heading : kLossHeadings) html += cell("th", "scope=\"col\"", heading);
  html += "</tr>\n</thead>\n<tbody>\n";

  const std::size_t left = summary.roomCount() - summary.rooms().size();
  if (left > 0) {
    html += "<tr>" +
            cell("td", "colspan=\"15\" class=\"note\"",
                 std::to_string(left) + (left == 1 ? " earlier room is" : " earlier rooms are") +
                     " not listed; the house total counts them.") +
            "</tr>\n";
  }
  for (const RoomsTableRow& row : rows) {
    html += "<tr>" + cell("th", "scope=\"row\"", escapeHtml(row.name));
    for (const std::string& value : row.measurements) html += cell("td", "", escapeHtml(value));
    for (const std::string& value : row.losses) html += cell("td", "", escapeHtml(value));
    html += cell("td", "class=\"total\"", escapeHtml(row.total)) +
            cell("td", "class=\"feet\"", escapeHtml(row.baseboardFeet)) + "</tr>\n";
  }
  if (rows.empty()) {
    html += "<tr>" + cell("td", "colspan=\"15\" class=\"note\"", "No room has been finished.") +
            "</tr>\n";
  }
  const RoomsTableTotals totals = roomsTableTotals(summary);
  html += "</tbody>\n<tfoot>\n<tr class=\"totals\">" + cell("th", "scope=\"row\"", "House total") +
          cell("td", "colspan=\"12\"", "") +
          cell("td", "class=\"total\"", escapeHtml(totals.total)) +
          cell("td", "class=\"feet\"", escapeHtml(totals.baseboardFeet)) +
          "</tr>\n</tfoot>\n</table>\n</div>\n</section>\n";
  return html;
}

std::string chartSection(const HouseSummary& summary, const std::vector<RoomsTableRow>& rows) {
  std::vector<float> totals;
  std::vector<ChartRoom> rooms;
  for (const FinishedRoom& room : summary.rooms()) totals.push_back(room.losses.total);
  for (const RoomsTableRow& row : rows) rooms.push_back({row.name, row.total});
  const BarChartLayout layout = barChartLayout(totals, summary.totalBtuh());

  std::string html =
      "<section id=\"chart\">\n<h2>Heat loss by room</h2>\n<figure class=\"chart\">\n";
  html += barChartSvg(rooms, layout);
  html += "<figcaption>Each room's total heat loss in BTUH at TD " +
          houseAnswer(summary.house().designTempDifference) +
          ", and its share of the house total, in the order the rooms were surveyed.";
  if (!(summary.totalBtuh() > 0)) html += " The house total is 0: there are no bars to draw.";
  html += "</figcaption>\n</figure>\n</section>\n";
  return html;
}

// The room table's five columns: label and value, loss label, loss, factor.
constexpr std::string_view kScreenColumns =
    "<colgroup><col class=\"label\"/><col class=\"value\"/><col class=\"loss-label\"/>"
    "<col class=\"loss\"/><col class=\"factor\"/></colgroup>\n";

std::string roomDetail(const ProjectSettings& house, const FinishedRoom& room, std::size_t number) {
  const RoomTableText text = roomTableText(house, room.record, room.losses);
  const std::string id = "room-" + std::to_string(number);
  std::string html = "<section class=\"room\" id=\"" + id + "\" aria-labelledby=\"" + id +
                     "-name\">\n<h3 id=\"" + id + "-name\">" + escapeHtml(roomName(room)) +
                     "</h3>\n<table class=\"screen\">\n" + std::string(kScreenColumns) +
                     "<tbody>\n";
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
      "</tr>\n</tbody>\n</table>\n</section>\n";
  return html;
}

std::string detailsSection(const HouseSummary& summary) {
  if (summary.rooms().empty()) return {};
  std::string html = "<section id=\"details\">\n<h2>Room by room, as on the screen</h2>\n";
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
    row.name = roomName(room);
    // The screen's rows 4, 5, 6, 7 and 9; row 8 is the wall count.
    constexpr std::size_t kMeasurementRows[] = {1, 2, 3, 4, 6};
    for (std::size_t i = 0; i < row.measurements.size(); ++i)
      row.measurements[i] = trimBlanks(text.measurements[kMeasurementRows[i]].value);
    for (std::size_t i = 0; i < row.losses.size(); ++i)
      row.losses[i] = trimBlanks(text.losses[i].loss);
    row.total = trimBlanks(text.total.value);
    row.baseboardFeet = trimBlanks(text.baseboardFeet.value);
  }
  return rows;
}

RoomsTableTotals roomsTableTotals(const HouseSummary& summary) {
  return {trimBlanks(houseTotalBtuhText(summary)), trimBlanks(houseBaseboardFeetText(summary))};
}

std::string htmlReport(const HouseSummary& summary) {
  const std::vector<RoomsTableRow> rows = roomsTableRows(summary);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>";
  html += kPageTitle;
  html += "</title>\n<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n<header>\n<h1>";
  html += kPageTitle;
  html += "</h1>\n<p class=\"subtitle\">";
  html += kProgramTitle;
  html += "</p>\n";
  html += settingsSection(summary.house());
  html += "</header>\n<main>\n";
  html += roomsSection(summary, rows);
  if (!rows.empty()) html += chartSection(summary, rows);
  html += detailsSection(summary);
  html += "</main>\n</body>\n</html>\n";
  return html;
}

}  // namespace roomheat
