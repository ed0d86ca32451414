#pragma once
// The rooms finished so far and the house total: what F2 shows in a pop-up
// window during the survey, and the summary page written after the last page
// of plain-text output.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ports.h"
#include "survey/survey_state.h"

namespace roomheat {

struct RoomSummary;

// The whole-house answers the summary's totals lines name.
using HouseSettings = ProjectSettings;

// One finished room as its table showed it.
struct FinishedRoom {
  std::string name;                    // the 10-character name field
  float totalBtuh = 0.0f;              // the total loss at the design TD
  std::optional<float> baseboardFeet;  // none when the table showed no figure
  RoomRecord record{};                 // the answers as they stood at the finish
  RoomLosses losses{};                 // the seven losses and the total
};

// A finished room from its name, total and the house's BTU per foot, with the
// feet worked out as the room table shows them: total / BTU per foot rounded
// to single precision, and no figure when the total is 0 or below or the BTU
// per foot is 0.
FinishedRoom finishedRoom(std::string_view name, float totalBtuh, std::int16_t btuPerFoot);

class HouseSummary {
 public:
  // Called when a room is finished (its last question answered, just before
  // the screen is cleared for the next); a room backed into and corrected
  // before that is therefore recorded once, with its final figures.
  void addRoom(const HouseSettings& house, FinishedRoom room);

  // The most recent rooms, at most kKeptRooms of them: far more than any
  // house has, and a bound on memory however long a batch run goes on.
  static constexpr std::size_t kKeptRooms = 1000;
  const std::deque<FinishedRoom>& rooms() const { return rooms_; }
  // Every room finished, kept or not.
  std::size_t roomCount() const { return roomCount_; }
  const HouseSettings& house() const { return house_; }
  // The sum of the room totals that the tables showed (those above 0).
  double totalBtuh() const { return totalBtuh_; }
  // The sum of the rooms' baseboard feet, where a figure was shown.
  double totalBaseboardFeet() const { return totalFeet_; }

 private:
  HouseSettings house_;
  std::deque<FinishedRoom> rooms_;
  std::size_t roomCount_ = 0;
  double totalBtuh_ = 0;
  double totalFeet_ = 0;
};

// The survey's finish hook that records each finished room in `rooms`, with
// the house answers of `project` as they stand at the finish.
std::function<void(const RoomSummary&)> recordFinishedRooms(HouseSummary& rooms,
                                                            const ProjectSettings& project);

inline constexpr std::string_view kHouseSummaryTitle = "ROOMS SO FAR";

// One room's line: the name in the table's 10-character field, the total
// under "######" and the feet under "###.#" (blanks where no figure exists).
std::string roomSummaryLine(const FinishedRoom& room);

// The summary's lines below the title, at most maxLines of them (at least 4
// are needed for the totals): a heading, the rooms, and the two totals lines.
// When the rooms do not all fit, the last ones are shown after a line saying
// how many earlier rooms are left out. With no finished room, one line says so.
std::vector<std::string> summaryBody(const HouseSummary& summary, std::size_t maxLines);

// The house totals' figures as the summary's totals lines show them, under
// "#######" and "####.#"; for reports that show them elsewhere.
std::string houseTotalBtuhText(const HouseSummary& summary);
std::string houseBaseboardFeetText(const HouseSummary& summary);

// The whole summary as lines of text, every kept room included: the title, a
// blank line, then the body without a limit.
std::vector<std::string> summaryLines(const HouseSummary& summary);

// summaryLines laid out as screen pages of 25 rows from column 1, for
// plain-text output; a long list runs on over as many pages as it needs.
std::vector<ScreenGrid> summaryPages(const HouseSummary& summary);

}  // namespace roomheat
