#include "report/csv_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "console/cp437.h"
#include "console/number_text.h"
#include "report/entered_number.h"
#include "report/trim_blanks.h"
#include "survey/loss_kinds.h"

namespace roomheat {

namespace {

constexpr std::string_view kHouseName = "HOUSE";
// An answer column: its heading and its cell, read from the room.
struct InputColumn {
  std::string_view heading;
  std::string (*cell)(const FinishedRoom& room);
};

template <float RoomRecord::*field>
std::string entered(const FinishedRoom& room) {
  return enteredNumberText(room.record.*field);
}
template <std::array<char, 1> RoomRecord::*field>
std::string yesNo(const FinishedRoom& room) {
  return yesNoText(room.record.*field);
}

// The answers behind the figures, after the figures so that the first ten
// columns stay where they were.
constexpr InputColumn kInputColumns[] = {
    {"height", entered<&RoomRecord::height>},
    {"length", entered<&RoomRecord::length>},
    {"width", entered<&RoomRecord::width>},
    {"exposed wall", entered<&RoomRecord::exposedWallLength>},
    {"main entry", yesNo<&RoomRecord::mainEntryAnswer>},
    {"weather-stripped", yesNo<&RoomRecord::weatherstripAnswer>},
    {"walls with openings",
     [](const FinishedRoom& room) { return std::to_string(room.record.wallsWithOpenings); }},
    {"openings",
     [](const FinishedRoom& room) { return std::to_string(room.typed.openings.size()); }},
    {"glass area",
     [](const FinishedRoom& room) { return workedOutNumberText(room.record.glassArea); }},
    {"air change factor", entered<&RoomRecord::airChangeFactor>},
    {"ceiling factor", entered<&RoomRecord::ceilingFactor>},
    {"floor factor", entered<&RoomRecord::floorFactor>},
    {"slab factor", entered<&RoomRecord::slabFactor>},
    {"partition factor", entered<&RoomRecord::partitionFactor>},
    {"partition wall", entered<&RoomRecord::partitionWallLength>},
    {"wall factor", entered<&RoomRecord::wallFactor>},
    {"opening factor", entered<&RoomRecord::openingFactor>},
};

// The widest numeric fields. A figure wider still (a single goes to 39
// digits) comes out behind the overflow mark "%", all its digits or in the
// exponent form; the cell leaves the mark out, so that a spreadsheet reads
// a number, the same number the house line adds.
constexpr std::string_view kWholePattern = "########################";
constexpr std::string_view kTenthsPattern = "######################.#";

std::string figureCell(double value, std::string_view pattern) {
  const FieldText field = formatNumberUnderPattern(value, pattern);
  if (field.error != 0) return "";
  std::string cell = trimBlanks(field.text);
  if (!cell.empty() && cell.front() == '%') cell = trimBlanks(cell.substr(1));
  return cell;
}

// A figure the table shows only above 0; one it does not show is no loss,
// written 0 so that every tool reads a number.
std::string wholeBtuh(double value) { return value > 0 ? figureCell(value, kWholePattern) : "0"; }

// The house settings and the job, on every line after the answers.
constexpr std::string_view kHouseColumns = "water temperature,btu per foot,design td,job";

std::string houseCells(const ProjectSettings& house) {
  return ',' + std::to_string(house.waterTemperature) + ',' + std::to_string(house.btuPerFoot) +
         ',' + std::to_string(house.designTempDifference);
}

std::string tenths(double value) { return figureCell(value, kTenthsPattern); }

std::string header() {
  std::string line = "room";
  for (const LossKind& kind : kLossKinds) {
    line += ',';
    line += kind.csvColumn;
  }
  line += ",total btuh,baseboard feet";
  for (const InputColumn& column : kInputColumns) {
    line += ',';
    line += column.heading;
  }
  line += ',';
  line += kHouseColumns;
  line += '\n';
  return line;
}

// The answers of the room, each preceded by its comma.
std::string inputCells(const FinishedRoom& room) {
  std::string cells;
  for (const InputColumn& column : kInputColumns) cells += ',' + column.cell(room);
  return cells;
}

}  // namespace

CsvReport::CsvReport() = default;

std::string CsvReport::field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvReport::textCell(std::string_view screenText) {
  std::string utf8;
  for (const char c : screenText) utf8 += glyphText(static_cast<std::uint8_t>(c), GlyphSet::Utf8);
  // The guard looks at the screen's character: a tab or a CR shows as a
  // glyph, but a spreadsheet would still see the code.
  if (!screenText.empty() &&
      std::string_view("=+-@\t\r").find(screenText.front()) != std::string_view::npos)
    utf8.insert(0, 1, '\'');
  return field(utf8);
}

std::string CsvReport::utf8Cell(std::string_view utf8) {
  std::string text(utf8);
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    text.insert(0, 1, '\'');
  return field(text);
}

void CsvReport::setJob(const JobDetails& job) {
  jobCell_ = job.titleAsGiven.empty() ? textCell(job.title) : utf8Cell(job.titleAsGiven);
}

void CsvReport::addRoom(const FinishedRoom& room, const ProjectSettings& house) {
  const std::string given = givenDocumentName(room);
  std::string line = given.empty() ? textCell(documentName(room)) : utf8Cell(given);
  for (std::size_t i = 0; i < kLossKinds.size(); ++i) {
    const float loss = room.losses.*(kLossKinds[i].field);
    const std::string shown = wholeBtuh(loss);
    line += ',';
    line += shown;
    lossSums_[i] += shownValue(shown);
  }
  const std::string total = wholeBtuh(room.totalBtuh);
  line += ',' + total;
  totalSum_ += shownValue(total);
  line += ',';
  if (room.baseboardFeet) {
    const std::string feet = tenths(*room.baseboardFeet);
    line += feet;
    feetSum_ += shownValue(feet);
  }
  line += inputCells(room);
  line += houseCells(house);
  line += ',' + jobCell_;
  line += '\n';
  rooms_.append(line);
}

bool CsvReport::write(const HouseSummary& summary,
                      const std::function<bool(std::string_view)>& out) const {
  if (!out(header())) return false;
  for (const std::string& block : rooms_.blocks())
    if (!out(block)) return false;
  std::string house(kHouseName);
  for (const double sum : lossSums_) house += ',' + wholeBtuh(sum);
  house += ',' + wholeBtuh(totalSum_);
  house += ',';
  // No feet without rooms, or with a baseboard of 0 BTU per foot.
  if (summary.roomCount() > 0 && summary.house().btuPerFoot != 0) house += tenths(feetSum_);
  house += std::string(std::size(kInputColumns), ',');
  house += houseCells(summary.house());
  house += ',' + jobCell_;
  house += '\n';
  return out(house);
}

std::string CsvReport::text(const HouseSummary& summary) const {
  std::string table;
  write(summary, [&table](std::string_view piece) {
    table += piece;
    return true;
  });
  return table;
}

}  // namespace roomheat
