#pragma once
// The finished rooms as one CSV table (RFC 4180 quoting): a header, a line
// per room with its seven losses, total and baseboard feet, and a line for
// the whole house. Losses and totals are whole BTUH as the room table shows
// them, feet to a tenth; a figure the table does not show is empty.

#include <string>
#include <string_view>

#include "survey/house_summary.h"

namespace roomheat {

class CsvReport {
 public:
  CsvReport();
  // Adds a finished room's line (every room, however many: the house summary
  // keeps only the most recent ones).
  void addRoom(const FinishedRoom& room);
  // The whole table, the house line from the summary's totals.
  std::string text(const HouseSummary& summary) const;

  // A field quoted when it holds a comma, a double quote or a line end.
  static std::string field(std::string_view text);

 private:
  std::string rooms_;
  double lossSums_[7] = {};
};

}  // namespace roomheat
