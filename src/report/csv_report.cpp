#include "report/csv_report.h"

#include <iterator>

#include "report/trim_blanks.h"
#include "console/number_text.h"

namespace roomheat {

namespace {

constexpr std::string_view kHeader =
    "room,infiltration,ceiling,floor,slab,cold partition,wall,glass,total btuh,baseboard feet\n";
constexpr std::string_view kHouseName = "HOUSE";

// Wide enough for any single; the room table's own narrower fields would
// show a "%" where this shows the figure.
constexpr std::string_view kWholePattern = "###############";
constexpr std::string_view kTenthsPattern = "###############.#";

// A figure the table shows only above 0.
std::string wholeBtuh(double value) {
  if (!(value > 0)) return "";
  const FieldText text = formatNumberUnderPattern(value, kWholePattern);
  return text.error != 0 ? "" : trimBlanks(text.text);
}

std::string tenths(double value) {
  const FieldText text = formatNumberUnderPattern(value, kTenthsPattern);
  return text.error != 0 ? "" : trimBlanks(text.text);
}

std::string roomName(const std::string& field) {
  const std::size_t last = field.find_last_not_of(' ');
  return last == std::string::npos ? "" : field.substr(0, last + 1);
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

void CsvReport::addRoom(const FinishedRoom& room) {
  const RoomLosses& l = room.losses;
  const float losses[7] = {l.infiltration, l.ceiling, l.floor, l.slab,
                           l.partition,    l.wall,    l.glass};
  rooms_ += field(roomName(room.name));
  for (std::size_t i = 0; i < std::size(losses); ++i) {
    rooms_ += ',';
    rooms_ += wholeBtuh(losses[i]);
    if (losses[i] > 0) lossSums_[i] += losses[i];
  }
  rooms_ += ',';
  rooms_ += wholeBtuh(room.totalBtuh);
  rooms_ += ',';
  if (room.baseboardFeet) rooms_ += tenths(*room.baseboardFeet);
  rooms_ += '\n';
}

std::string CsvReport::text(const HouseSummary& summary) const {
  std::string table(kHeader);
  table += rooms_;
  table += kHouseName;
  for (const double sum : lossSums_) {
    table += ',';
    table += wholeBtuh(sum);
  }
  table += ',';
  table += wholeBtuh(summary.totalBtuh());
  table += ',';
  // No feet without rooms, or with a baseboard of 0 BTU per foot.
  if (summary.roomCount() > 0 && summary.house().btuPerFoot != 0)
    table += tenths(summary.totalBaseboardFeet());
  table += '\n';
  return table;
}

}  // namespace roomheat
