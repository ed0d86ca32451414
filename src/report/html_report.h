#pragma once
// The report for the customer: one self-contained HTML page (its CSS and SVG
// inline, no script, no file, font or address outside it) with the job
// details and the house settings, a table of the finished rooms and their
// totals, where the heat goes (the house's loss by kind, and each room's bar
// split by kind), and each room's table as the screen showed it with the
// answers behind it.

#include <array>
#include <string>
#include <vector>

#include "survey/house_summary.h"

namespace roomheat {

// One row of the rooms table, as text with the fields' blanks taken off:
// the name as typed, the five measurements (height, length, width, exposed wall,
// glass area), the seven losses in the room table's order, the total and
// the baseboard feet. A figure the screen does not show is empty.
struct RoomsTableRow {
  std::string name;
  std::string givenName;  // as an answer file gave it (UTF-8), when it differs
  std::array<std::string, 5> measurements;
  std::array<std::string, 7> losses;
  std::string total;
  std::string baseboardFeet;
};

// The finished rooms kept by the summary, in survey order.
std::vector<RoomsTableRow> roomsTableRows(const HouseSummary& summary);

// The totals row's figures: each loss column's sum as shown, and the summary
// page's house total and feet.
struct RoomsTableTotals {
  std::array<std::string, 7> losses;
  std::string total;
  std::string baseboardFeet;
};
RoomsTableTotals roomsTableTotals(const HouseSummary& summary);

// The whole page, UTF-8.
std::string htmlReport(const HouseSummary& summary);

}  // namespace roomheat
