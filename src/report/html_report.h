#pragma once
// The report for the customer: one self-contained HTML page (its CSS and SVG
// inline, no script, no file, font or address outside it) with the job
// details and the house settings, a table of the finished rooms and their
// totals, where the heat goes (the house's loss by kind, and each room's bar
// split by kind), and each room's table as the screen showed it with the
// answers behind it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "survey/house_summary.h"
#include "survey/loss_kinds.h"

namespace roomheat {

// The measurements of the rooms table, by heading.
struct NamedMeasurement {
  std::string_view heading;
  float RoomRecord::*field;
};
inline constexpr auto kRoomsTableMeasurements = std::to_array<NamedMeasurement>({
    {"Height", &RoomRecord::height},
    {"Length", &RoomRecord::length},
    {"Width", &RoomRecord::width},
    {"Exposed wall", &RoomRecord::exposedWallLength},
    {"Glass area", &RoomRecord::glassArea},
});

// One row of the rooms table, as text with the fields' blanks taken off:
// the name as typed, the five measurements (height, length, width, exposed wall,
// glass area), the seven losses in the room table's order, the total and
// the baseboard feet. A figure the screen does not show is empty.
struct RoomsTableRow {
  std::string name;
  std::string givenName;  // as an answer file gave it (UTF-8), when it differs
  std::array<std::string, kRoomsTableMeasurements.size()> measurements;
  std::array<std::string, kLossKinds.size()> losses;
  std::string total;
  std::string baseboardFeet;
};

// The finished rooms kept by the summary, in survey order.
std::vector<RoomsTableRow> roomsTableRows(const HouseSummary& summary);

// The totals row's figures: each loss column's sum as shown, and the summary
// page's house total and feet.
struct RoomsTableTotals {
  std::array<std::string, kLossKinds.size()> losses;
  std::string total;
  std::string baseboardFeet;
};
RoomsTableTotals roomsTableTotals(const HouseSummary& summary);

// The rooms table's columns: the room, the measurements, the losses, the
// total and the feet.
inline constexpr std::size_t kRoomsTableColumns =
    1 + kRoomsTableMeasurements.size() + kLossKinds.size() + 2;

// The whole page, UTF-8.
std::string htmlReport(const HouseSummary& summary);

}  // namespace roomheat
