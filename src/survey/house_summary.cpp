#include "survey/house_summary.h"

#include <algorithm>
#include <utility>

#include "console/number_text.h"
#include "survey/loss_calculation.h"
#include "survey/survey.h"
#include "survey/survey_constants.h"

namespace roomheat {

namespace {

constexpr std::size_t kNameWidth = 10;
constexpr std::string_view kHouseTotalPattern = "#######";
constexpr std::string_view kHouseFeetPattern = "####.#";
constexpr std::string_view kGap = "    ";
constexpr int kPageRows = kScreenRows;

// A value under one of the summary's numeric patterns. A single widens to a
// double exactly, so room figures print as the table prints them; the sums
// stay in double precision. The patterns are the summary's own, so the only
// refusal is a value that is not finite (a room total beyond the single
// range): it shows as a "%" in the field rather than as nothing.
std::string numberText(double value, std::string_view pattern) {
  FieldText field = formatNumberUnderPattern(value, pattern);
  if (field.error != 0 || field.text.empty()) {
    field.text = std::string(pattern.size() - 1, ' ') + "%";
  }
  return field.text;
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
      "HOUSE TOTAL BTUH LOSS @" + plainNumberText(house.designTempDifference) + "DES. TD " +
          houseTotalBtuhText(summary),
      "HOUSE BASEBOARD FEET NEEDED @" + plainNumberText(house.waterTemperature) +
          houseBaseboardFeetText(summary),
  };
}

std::string notShownLine(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " EARLIER ROOM NOT SHOWN" : " EARLIER ROOMS NOT SHOWN");
}

}  // namespace

FinishedRoom finishedRoom(std::string_view name, float totalBtuh, std::int16_t btuPerFoot) {
  ProjectSettings house;
  house.btuPerFoot = btuPerFoot;
  return FinishedRoom{std::string(name), totalBtuh, baseboardFeet(house, totalBtuh)};
}

std::function<void(const RoomSummary&)> recordFinishedRooms(HouseSummary& rooms,
                                                            const ProjectSettings& project) {
  return [&rooms, &project](const RoomSummary& room) {
    rooms.addRoom({project.waterTemperature, project.btuPerFoot, project.designTempDifference},
                  FinishedRoom{std::string(room.name.data(), room.name.size()), room.totalBtuh,
                               room.baseboardFeet, room.record, room.losses});
  };
}

void HouseSummary::addRoom(const HouseSettings& house, FinishedRoom room) {
  house_ = house;
  if (room.totalBtuh > 0) totalBtuh_ += room.totalBtuh;
  if (room.baseboardFeet) totalFeet_ += *room.baseboardFeet;
  ++roomCount_;
  rooms_.push_back(std::move(room));
  if (rooms_.size() > kKeptRooms) rooms_.pop_front();
}

std::string houseTotalBtuhText(const HouseSummary& summary) {
  return numberText(summary.totalBtuh(), kHouseTotalPattern);
}

std::string houseBaseboardFeetText(const HouseSummary& summary) {
  return numberText(summary.totalBaseboardFeet(), kHouseFeetPattern);
}

std::string roomSummaryLine(const FinishedRoom& room) {
  std::string line = formatTextUnderPattern(room.name, kNamePattern).text;
  line += kGap;
  line += room.totalBtuh > 0 ? numberText(room.totalBtuh, kTotalPattern)
                             : std::string(kTotalPattern.size(), ' ');
  line += kGap;
  if (room.baseboardFeet) line += numberText(*room.baseboardFeet, kFeetPattern);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::vector<std::string> summaryBody(const HouseSummary& summary, std::size_t maxLines) {
  const std::deque<FinishedRoom>& rooms = summary.rooms();
  if (rooms.empty()) return {"NO ROOM HAS BEEN FINISHED YET"};

  const std::vector<std::string> totals = totalsLines(summary);
  // The heading and the totals always stand; the rooms get the rest, one row
  // of which goes to the "not shown" line when they do not all fit.
  const std::size_t fixedRows = 1 + totals.size();
  const std::size_t roomRows = maxLines > fixedRows ? maxLines - fixedRows : 0;
  std::size_t shown = rooms.size();
  std::vector<std::string> body{headingLine()};
  if (summary.roomCount() > roomRows || shown < summary.roomCount()) {
    shown = std::min(shown, roomRows > 0 ? roomRows - 1 : 0);
    body.push_back(notShownLine(summary.roomCount() - shown));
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
  const bool allKept = summary.rooms().size() == summary.roomCount();
  const std::vector<std::string> body =
      summaryBody(summary, summary.rooms().size() + (allKept ? 3 : 4));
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
