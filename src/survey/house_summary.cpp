#include "survey/house_summary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace roomheat {

namespace {

constexpr std::size_t kNameWidth = 10;
constexpr std::string_view kTotalPattern = "######";
constexpr std::string_view kFeetPattern = "###.#";
constexpr std::string_view kHouseTotalPattern = "#######";
constexpr std::string_view kHouseFeetPattern = "####.#";
constexpr std::string_view kGap = "    ";
constexpr int kPageRows = kScreenRows;

// The plain form of a whole number: a sign position, the digits, a blank.
std::string plainIntegerText(std::int16_t value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -int{value} : int{value}) + " ";
}

// A text in a field of `width` characters: cut or padded with blanks.
std::string textUnderField(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, std::min(text.size(), width)));
  field.resize(width, ' ');
  return field;
}

// A value laid into a numeric pattern of "#"s with an optional point, rounded
// half away from zero at its last place from the value's 16 significant
// digits; a value too wide for the field is shown whole after a "%".
std::string numberUnderPattern(double value, std::string_view pattern) {
  const std::size_t point = pattern.find('.');
  const int places = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
  char digits[40];
  std::snprintf(digits, sizeof digits, "%.15e", value < 0 ? -value : value);
  // digits: "d.ddddddddddddddde+XX" -> 16 digits and the power of the first.
  std::string mantissa;
  mantissa += digits[0];
  mantissa.append(digits + 2, 15);
  const int power = std::atoi(digits + 18);
  // Integer digits and places as one whole number, rounded at the last place.
  const int keep = power + 1 + places;  // digits of the mantissa kept
  std::string whole;
  if (keep > 0) {
    whole = keep >= 16 ? mantissa + std::string(static_cast<std::size_t>(keep - 16), '0')
                       : mantissa.substr(0, static_cast<std::size_t>(keep));
    if (keep < 16 && mantissa[static_cast<std::size_t>(keep)] >= '5') {
      int i = static_cast<int>(whole.size()) - 1;
      while (i >= 0 && whole[static_cast<std::size_t>(i)] == '9') whole[static_cast<std::size_t>(i--)] = '0';
      if (i < 0) whole.insert(whole.begin(), '1');
      else ++whole[static_cast<std::size_t>(i)];
    }
  } else if (keep == 0 && mantissa[0] >= '5') {
    whole = "1";
  }
  if (whole.size() < static_cast<std::size_t>(places) + 1) {
    whole.insert(0, static_cast<std::size_t>(places) + 1 - whole.size(), '0');
  }
  std::string text = whole.substr(0, whole.size() - static_cast<std::size_t>(places));
  if (places > 0) text += "." + whole.substr(whole.size() - static_cast<std::size_t>(places));
  if (value < 0) text.insert(text.begin(), '-');
  if (text.size() > pattern.size()) return "%" + text;
  return std::string(pattern.size() - text.size(), ' ') + text;
}

std::string headingLine() {
  std::string line = "ROOM";
  line.resize(kNameWidth, ' ');
  line += kGap;
  line += "  BTUH";
  line += kGap;
  line += " FEET";
  return line;
}

std::vector<std::string> totalsLines(const HouseSummary& summary) {
  const HouseSettings& house = summary.house();
  return {
      "HOUSE TOTAL BTUH LOSS @" + plainIntegerText(house.designTempDifference) + "DES. TD " +
          numberUnderPattern(summary.totalBtuh(), kHouseTotalPattern),
      "HOUSE BASEBOARD FEET NEEDED @" + plainIntegerText(house.waterTemperature) +
          numberUnderPattern(summary.totalBaseboardFeet(), kHouseFeetPattern),
  };
}

std::string notShownLine(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " EARLIER ROOM NOT SHOWN" : " EARLIER ROOMS NOT SHOWN");
}

}  // namespace

FinishedRoom finishedRoom(std::string_view name, float totalBtuh, std::int16_t btuPerFoot) {
  FinishedRoom room{std::string(name), totalBtuh, std::nullopt};
  if (totalBtuh > 0 && btuPerFoot != 0) {
    room.baseboardFeet = static_cast<float>(static_cast<double>(totalBtuh) / btuPerFoot);
  }
  return room;
}

void HouseSummary::addRoom(const HouseSettings& house, FinishedRoom room) {
  house_ = house;
  rooms_.push_back(std::move(room));
}

double HouseSummary::totalBtuh() const {
  double sum = 0;
  for (const FinishedRoom& room : rooms_) {
    if (room.totalBtuh > 0) sum += room.totalBtuh;
  }
  return sum;
}

double HouseSummary::totalBaseboardFeet() const {
  double sum = 0;
  for (const FinishedRoom& room : rooms_) {
    if (room.baseboardFeet) sum += *room.baseboardFeet;
  }
  return sum;
}

std::string roomSummaryLine(const FinishedRoom& room) {
  std::string line = textUnderField(room.name, kNameWidth);
  line += kGap;
  line += room.totalBtuh > 0 ? numberUnderPattern(room.totalBtuh, kTotalPattern)
                             : std::string(kTotalPattern.size(), ' ');
  line += kGap;
  if (room.baseboardFeet) line += numberUnderPattern(*room.baseboardFeet, kFeetPattern);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::vector<std::string> summaryBody(const HouseSummary& summary, std::size_t maxLines) {
  const std::vector<FinishedRoom>& rooms = summary.rooms();
  if (rooms.empty()) return {"NO ROOM HAS BEEN FINISHED YET"};

  const std::vector<std::string> totals = totalsLines(summary);
  // The heading and the totals always stand; the rooms get the rest, one row
  // of which goes to the "not shown" line when they do not all fit.
  const std::size_t fixedRows = 1 + totals.size();
  const std::size_t roomRows = maxLines > fixedRows ? maxLines - fixedRows : 0;
  std::size_t shown = rooms.size();
  std::vector<std::string> body{headingLine()};
  if (shown > roomRows) {
    shown = roomRows > 0 ? roomRows - 1 : 0;
    body.push_back(notShownLine(rooms.size() - shown));
  }
  for (std::size_t i = rooms.size() - shown; i < rooms.size(); ++i) {
    body.push_back(roomSummaryLine(rooms[i]));
  }
  body.insert(body.end(), totals.begin(), totals.end());
  if (body.size() > maxLines) body.resize(maxLines);
  return body;
}

std::vector<std::string> summaryLines(const HouseSummary& summary) {
  std::vector<std::string> lines{std::string(kHouseSummaryTitle), ""};
  const std::vector<std::string> body = summaryBody(summary, summary.rooms().size() + 3);
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

std::vector<ScreenGrid> summaryPages(const HouseSummary& summary) {
  const std::vector<std::string> lines = summaryLines(summary);
  std::vector<ScreenGrid> pages;
  for (std::size_t first = 0; first < lines.size(); first += kPageRows) {
    ScreenGrid& page = pages.emplace_back();
    for (auto& row : page) row.fill(' ');
    for (std::size_t i = first; i < std::min(lines.size(), first + kPageRows); ++i) {
      const std::string& line = lines[i];
      const std::size_t length = std::min<std::size_t>(line.size(), kScreenColumns);
      std::copy_n(line.begin(), length, page[i - first].begin());
    }
  }
  return pages;
}

}  // namespace roomheat
