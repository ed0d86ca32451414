#pragma once
// The finished rooms as one CSV table in UTF-8 (RFC 4180 quoting): a header,
// a line per room with its seven losses, total and baseboard feet, then the
// answers behind them, the house settings and the job on every line, so
// that a spreadsheet needs no second table, and a line for the whole house.
// Losses and totals are whole BTUH as the room table shows them (0 where it
// shows none), feet to a tenth, empty where the table shows no figure. The
// answers are in full, as entered.

#include <functional>
#include <string>
#include <string_view>

#include "report/chunked_text.h"
#include "survey/house_summary.h"

namespace roomheat {

class CsvReport {
 public:
  CsvReport();
  // The job every line names, as the documents show it; before any room.
  void setJob(const JobDetails& job);
  // Adds a finished room's line with the house settings it was figured with
  // (every room, however many: the house summary keeps only the most recent
  // ones). Only the line's text is kept.
  void addRoom(const FinishedRoom& room, const ProjectSettings& house);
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
  // The same for text as given, already UTF-8.
  static std::string utf8Cell(std::string_view utf8);

 private:
  ChunkedText rooms_;
  std::string jobCell_;
  LossSums lossSums_{};
  double totalSum_ = 0;
  double feetSum_ = 0;
};

}  // namespace roomheat
