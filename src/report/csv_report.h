#pragma once
// The finished rooms as one CSV table in UTF-8 (RFC 4180 quoting): a header,
// a line per room with its seven losses, total and baseboard feet, then the
// answers behind them, and a line for the whole house. Losses and totals are
// whole BTUH as the room table shows them, feet to a tenth; a figure the
// table does not show is empty. The answers are in full, as entered.

#include <functional>
#include <string>
#include <string_view>

#include "report/chunked_text.h"
#include "survey/house_summary.h"

namespace roomheat {

class CsvReport {
 public:
  CsvReport();
  // Adds a finished room's line (every room, however many: the house summary
  // keeps only the most recent ones). Only the line's text is kept.
  void addRoom(const FinishedRoom& room);
  // Hands the whole table to `out` piece by piece, the house line from the
  // rooms' figures as shown; false as soon as `out` fails.
  bool write(const HouseSummary& summary, const std::function<bool(std::string_view)>& out) const;
  // The whole table as one text.
  std::string text(const HouseSummary& summary) const;

  // A field quoted when it holds a comma, a double quote or a line end.
  static std::string field(std::string_view text);
  // A text cell: screen text in UTF-8 as the pages show it, with a leading
  // "'" where a spreadsheet would take it for a formula (a first character
  // of =, +, -, @, tab or CR), then quoted as `field` quotes.
  static std::string textCell(std::string_view screenText);

 private:
  ChunkedText rooms_;
  LossSums lossSums_{};
  double totalSum_ = 0;
  double feetSum_ = 0;
};

}  // namespace roomheat
