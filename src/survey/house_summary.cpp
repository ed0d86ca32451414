/*
 * Keeps the finished rooms of a house with their running sums, and lays them out as a list with
 * totals for a scrolling window and for screen-sized pages. A room enters through addRoom, which
 * adds its figures to the sums; replacing, removing or recomputing rooms changes the kept list and
 * then sums it afresh, and is refused when allKept is false. Figures are added as they are
 * printed, so that a column agrees with its total. summaryParts builds the heading, room lines and
 * totals, which the window and the pages each arrange in their own way.
 */
#include "survey/house_summary.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <utility>

#include "console/number_text.h"
#include "survey/loss_calculation.h"
#include "survey/loss_kinds.h"
#include "survey/room_steps.h"
#include "survey/room_table_text.h"

namespace roomheat {

namespace {

// These patterns shape the house sums only; a room's own figures use kTotalPattern and
// kFeetPattern.
constexpr std::string_view kHouseTotalPattern = "#######";
constexpr std::string_view kHouseFeetPattern = "####.#";
// Stands between the columns in the heading and in the room lines alike; the columns line up only
// while both use it.
constexpr std::string_view kGap = "    ";
constexpr int kPageRows = kScreenRows;

// A value under one of the summary's numeric patterns, as the room table
// prints it. A single widens to a double exactly, so room figures print as
// the table prints them; the sums stay in double precision. A value that is
// not finite (a room total beyond the single range) shows as a "%".
std::string numberText(double value, std::string_view pattern) {
  return tableNumberText(value, pattern);
}

// The blanks inside the labels set them to the right, over the ends of the figures. Their widths,
// 6 and 5 characters, have to follow the room patterns if those change.
std::string headingLine() {
  std::string line = "ROOM";
  line.resize(kRoomNameLength, ' ');
  line += kGap;
  line += "  BTUH";
  line += kGap;
  line += " FEET";
  return line;
}

// The value as a field of the pattern shows it; a value that is not finite
// shows no digits, and stays as it is so that the sum shows a "%" too.
double asShown(double value, std::string_view pattern) {
  // Printing the value and reading it back rounds it to the pattern's places: with one decimal,
  // two rooms of 10.04 feet add up to 20.0, as their lines show, and not to 20.08.
  const std::string text = numberText(value, pattern);
  if (text.find_first_of("0123456789") == std::string::npos) return value;
  return shownValue(text);
}

// The sums a summary shows, with the room in progress added as addRoom would.
struct Totals {
  double btuh = 0;
  double feet = 0;

  // Each figure as its room's line shows it, so that the sums add up.
  void add(const FinishedRoom& room) {
    // The same tests as in fullRoomLine: a total of 0 or less and missing feet print as blanks
    // there, so they add nothing here.
    if (room.totalBtuh > 0) btuh += asShown(room.totalBtuh, kTotalPattern);
    if (room.baseboardFeet) feet += asShown(*room.baseboardFeet, kFeetPattern);
  }
};

// Prints the sums it is handed, so the caller decides whether a room in progress is counted.
std::vector<std::string> totalsLines(const ProjectSettings& house, const Totals& totals) {
  return {
      "HOUSE TOTAL BTUH LOSS @" + plainNumberText(house.designTempDifference) + "DES. TD " +
          numberText(totals.btuh, kHouseTotalPattern),
      "HOUSE BASEBOARD FEET NEEDED @" + plainNumberText(house.waterTemperature) +
          numberText(totals.feet, kHouseFeetPattern),
  };
}

std::string notShownLine(std::size_t count) {
  return std::to_string(count) +
         (count == 1 ? " EARLIER ROOM NOT SHOWN" : " EARLIER ROOMS NOT SHOWN");
}

// The room's line with every field, trailing blanks included.
std::string fullRoomLine(const FinishedRoom& room) {
  std::string line = formatTextUnderPattern(room.name, kNamePattern).text;
  line += kGap;
  // A figure that is left out is replaced by blanks of its pattern's width, which keeps the next
  // column and the unfinished mark in place.
  line += room.totalBtuh > 0 ? numberText(room.totalBtuh, kTotalPattern)
                             : std::string(kTotalPattern.size(), ' ');
  line += kGap;
  line += room.baseboardFeet ? numberText(*room.baseboardFeet, kFeetPattern)
                             : std::string(kFeetPattern.size(), ' ');
  return line;
}

void trimTrailingBlanks(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

// Reads a printed figure back, dropping blanks and "%" wherever they stand: "% 1234" gives 1234. A
// bare "%" gives 0, which is why asShown looks for digits before it calls this.
double shownValue(std::string_view fieldText) {
  std::string digits;
  for (const char c : fieldText)
    if (c != ' ' && c != '%') digits += c;
  double value = 0;
  // from_chars reads the point whatever the locale, and "1.2E+07" too.
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return result.ec == std::errc() ? value : 0;
}

// The choice is made before trimming, so a typed name of blanks alone gives an empty result and
// not the table's name.
std::string documentName(const FinishedRoom& room) {
  std::string name = room.typed.name.empty() ? room.name : room.typed.name;
  trimTrailingBlanks(name);
  return name;
}

// Has no fallback, unlike documentName, so callers must expect an empty result.
std::string givenDocumentName(const FinishedRoom& room) {
  std::string name = room.typed.givenName;
  trimTrailingBlanks(name);
  return name;
}

std::vector<std::string> jobLines(const JobDetails& job, std::size_t width) {
  const std::pair<std::string_view, const std::string&> details[] = {
      {"JOB: ", job.title},
      {"ADDRESS: ", job.address},
      {"PREPARED BY: ", job.preparedBy},
      {"DATE: ", job.date}};
  std::vector<std::string> lines;
  for (const auto& [label, text] : details) {
    if (text.empty()) continue;
    // A long text runs on under its first character.
    const std::size_t room = width > label.size() ? width - label.size() : 1;
    // At width 80, "JOB: " leaves 75 characters a line, so a text of 100 becomes lines of 75 and
    // 25, the second indented by 5. The minimum of 1 character keeps the loop moving when the
    // label fills the width.
    for (std::size_t at = 0; at < text.size(); at += room) {
      std::string line(at == 0 ? label : std::string(label.size(), ' '));
      line += text.substr(at, room);
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

// The callback holds both arguments by reference, so they must outlive it. It reads the project
// when a room is finished, and so picks up settings changed after it was made.
std::function<void(const FinishedRoom&)> recordFinishedRooms(HouseSummary& rooms,
                                                             const ProjectSettings& project) {
  return [&rooms, &project](const FinishedRoom& room) { rooms.addRoom(project, room); };
}

// Goes through Totals so that finished rooms and a room in progress are added by the same rules.
void HouseSummary::addToSums(const FinishedRoom& room) {
  Totals totals{totalBtuh_, totalFeet_};
  totals.add(room);
  totalBtuh_ = totals.btuh;
  totalFeet_ = totals.feet;
  for (std::size_t i = 0; i < kLossKinds.size(); ++i) {
    // Each kind holds a pointer to its member of the losses, and lossSums_ shares the index of
    // kLossKinds. A loss of 0 or less is left out and does not lower its sum.
    const float loss = room.losses.*(kLossKinds[i].field);
    if (loss > 0) lossSums_[i] += asShown(loss, kLossPattern);
  }
}

// In the order the rooms were added, so that the sums are those addRoom
// would have made.
void HouseSummary::sumAgain() {
  // Starts from zero because subtracting the old room would not undo a sum that is no longer
  // finite. It sees the kept rooms only, so callers check allKept first.
  totalBtuh_ = 0;
  totalFeet_ = 0;
  lossSums_ = {};
  for (const FinishedRoom& room : rooms_) addToSums(room);
}

void HouseSummary::addRoom(const ProjectSettings& house, FinishedRoom room) {
  house_ = house;
  addToSums(room);
  // Counts every room added, while rooms_ holds at most kKeptRooms; summaryParts reports the
  // difference as earlier rooms not shown.
  ++roomCount_;
  rooms_.push_back(std::move(room));
  // The dropped room stays in the sums and in the count.
  if (rooms_.size() > kKeptRooms) rooms_.pop_front();
}

// Takes the new room's figures as given and recomputes only the sums. An index past the end
// changes nothing.
void HouseSummary::replaceRoom(std::size_t index, FinishedRoom room) {
  if (!allKept() || index >= rooms_.size()) return;
  rooms_[index] = std::move(room);
  sumAgain();
}

void HouseSummary::removeRoom(std::size_t index) {
  if (!allKept() || index >= rooms_.size()) return;
  rooms_.erase(rooms_.begin() + static_cast<std::ptrdiff_t>(index));
  // Without this, summaryParts would find the count above the list's size and report a room as not
  // shown.
  --roomCount_;
  sumAgain();
}

void HouseSummary::recomputeRooms(const ProjectSettings& house) {
  // Returns before house_ is touched, so the stored settings still belong to the rooms and sums
  // beside them.
  if (!allKept()) return;
  house_ = house;
  for (FinishedRoom& room : rooms_) room = roomWithHouse(house, std::move(room));
  sumAgain();
}

// Works from the stored record, so measurements and answers stay and only the losses, total and
// feet change. The losses come first because the other two are read from them.
FinishedRoom roomWithHouse(const ProjectSettings& house, FinishedRoom room) {
  room.losses = computeLosses(house, room.record);
  room.totalBtuh = room.losses.total;
  room.baseboardFeet = baseboardFeet(house, room.losses.total);
  return room;
}

FinishedRoom roomInProgress(const SurveyState& state) {
  // The values are matched to the members by position, so they must follow the order in which
  // FinishedRoom declares them.
  return FinishedRoom{std::string(state.room.name.data(), state.room.name.size()),
                      state.losses.total,
                      baseboardFeet(state.project, state.losses.total),
                      state.room,
                      state.losses,
                      state.typed,
                      state.answers};
}

// Shows the first settings only, up to the number answered: 2 gives water temperature and BTU per
// foot, 0 an empty string, and more than 3 all three.
std::string houseSettingsLine(const ProjectSettings& house, int answered) {
  const std::string settings[] = {
      "WATER TEMPERATURE " + std::to_string(house.waterTemperature) + " F",
      "BTU PER FOOT " + std::to_string(house.btuPerFoot),
      "DESIGN TD " + std::to_string(house.designTempDifference) + " F",
  };
  std::string line;
  for (int i = 0; i < std::min(answered, static_cast<int>(std::size(settings))); ++i) {
    if (!line.empty()) line += "   ";
    line += settings[i];
  }
  return line;
}

std::string roomSummaryLine(const FinishedRoom& room) {
  std::string line = fullRoomLine(room);
  trimTrailingBlanks(line);
  return line;
}

SummaryParts summaryParts(const HouseSummary& summary, const ProjectSettings& house,
                          const FinishedRoom* inProgress) {
  const std::deque<FinishedRoom>& rooms = summary.rooms();
  SummaryParts parts;
  // With nothing to list, the heading and totals stay empty beside the message; callers test the
  // heading before adding it.
  if (summary.roomCount() == 0 && inProgress == nullptr) {
    parts.roomLines.emplace_back("NO ROOM HAS BEEN FINISHED YET");
    return parts;
  }
  parts.heading = headingLine();
  if (summary.roomCount() > rooms.size()) {
    parts.roomLines.push_back(notShownLine(summary.roomCount() - rooms.size()));
  }
  for (const FinishedRoom& room : rooms) parts.roomLines.push_back(roomSummaryLine(room));
  // A local copy, so a room in progress counts in the totals shown but does not enter the
  // summary's own sums.
  Totals totals{summary.totalBtuh(), summary.totalBaseboardFeet()};
  if (inProgress != nullptr) {
    parts.roomLines.push_back(fullRoomLine(*inProgress) + "   " + std::string(kNotFinishedMark));
    totals.add(*inProgress);
  }
  parts.totalsLines = totalsLines(house, totals);
  return parts;
}

std::string houseTotalBtuhText(const HouseSummary& summary) {
  return numberText(summary.totalBtuh(), kHouseTotalPattern);
}

std::string houseBaseboardFeetText(const HouseSummary& summary) {
  return numberText(summary.totalBaseboardFeet(), kHouseFeetPattern);
}

int houseAnsweredAt(int tag, const SurveyState& state) {
  const bool houseQuestion =
      tag >= kWaterTemperatureQuestion.tag && tag <= kDesignTempDifferenceQuestion.tag;
  const int count = static_cast<int>(state.houseAnswers.size());
  if (!houseQuestion) return count;
  int given = 0;
  while (given < count && state.houseAnswers[static_cast<std::size_t>(given)]) ++given;
  // Takes the larger of the unbroken run of answers and the questions before this one: at tag 2
  // with nothing recorded that is 1, and with three answers recorded it is 3.
  return std::max(given, tag - kWaterTemperatureQuestion.tag);
}

std::vector<std::string> summaryLines(const HouseSummary& summary, int houseAnswered) {
  const SummaryParts parts = summaryParts(summary, summary.house());
  std::vector<std::string> lines = jobLines(summary.job(), kScreenColumns);
  if (!lines.empty()) lines.emplace_back();
  lines.insert(lines.end(), {std::string(kHouseReportTitle),
                             houseSettingsLine(summary.house(), houseAnswered), ""});
  if (!parts.heading.empty()) lines.push_back(parts.heading);
  lines.insert(lines.end(), parts.roomLines.begin(), parts.roomLines.end());
  lines.insert(lines.end(), parts.totalsLines.begin(), parts.totalsLines.end());
  return lines;
}

// Uses the settings passed in, which can differ from those stored with the last room added.
ScrollingPopupText roomsWindowText(const HouseSummary& summary, const ProjectSettings& house,
                                   int houseAnswered, const FinishedRoom* inProgress) {
  SummaryParts parts = summaryParts(summary, house, inProgress);
  ScrollingPopupText text;
  text.head = {std::string(kHouseSummaryTitle), houseSettingsLine(house, houseAnswered), ""};
  if (!parts.heading.empty()) text.head.push_back(std::move(parts.heading));
  text.list = std::move(parts.roomLines);
  text.foot = std::move(parts.totalsLines);
  text.foot.emplace_back();
  text.startAtEnd = true;
  return text;
}

std::vector<ScreenGrid> summaryPages(const HouseSummary& summary, int houseAnswered) {
  const std::vector<std::string> lines = summaryLines(summary, houseAnswered);
  // With a job, each page's first row is left for its running head.
  const std::size_t top = pageHead(summary.job()).empty() ? 0 : 1;
  // If a page had 25 rows, a job would leave 24 for lines, and 60 lines would fill pages of 24, 24
  // and 12.
  const std::size_t perPage = kPageRows - top;
  std::vector<ScreenGrid> pages;
  for (std::size_t first = 0; first < lines.size(); first += perPage) {
    ScreenGrid& page = pages.emplace_back();
    // Cells beyond a short line, unused rows and the row left for the running head must hold
    // blanks.
    for (auto& row : page) row.fill(' ');
    for (std::size_t i = first; i < std::min(lines.size(), first + perPage); ++i) {
      const std::string& line = lines[i];
      // Clips the line to the row; copying more would run past its end.
      const std::size_t length = std::min<std::size_t>(line.size(), kScreenColumns);
      std::copy_n(line.begin(), length, page[top + i - first].begin());
    }
  }
  return pages;
}

std::string pageHead(const JobDetails& job) {
  if (job.title.empty()) return {};
  // The date keeps its place at the right; a long job is cut before it.
  const std::size_t room = kScreenColumns - job.date.size() - 2;
  // At 80 columns a date of 10 characters leaves 68 for the title, so at least two blanks part
  // them. The subtraction is unsigned, so the date must be at least 2 characters shorter than the
  // row.
  std::string head = job.title.substr(0, room);
  head.resize(kScreenColumns - job.date.size(), ' ');
  return head + job.date;
}

}  // namespace roomheat
