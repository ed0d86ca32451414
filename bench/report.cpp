/*
 * Turns every row into text cells first, because a column's width depends on its widest cell,
 * heading included, and so must be known before the first line is printed.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>

namespace bench {

// Text that does not fit the buffer is cut short by snprintf, not written past its end.
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

void printReport(const std::vector<ReportRow>& rows) {
  const std::vector<std::string> headings = {"measure", "value",  "baseline/bound",
                                             "ratio",   "target", "result"};
  std::vector<std::vector<std::string>> cells;
  for (const ReportRow& row : rows) {
    // An empty ratio prints as "-", and pass has three outcomes: PASS, FAIL, or "info" when there
    // is no verdict.
    cells.push_back({row.measure, row.value, row.baseline, row.ratio ? fixed(*row.ratio, 2) : "-",
                     row.target, row.pass ? (*row.pass ? "PASS" : "FAIL") : "info"});
  }
  std::vector<std::size_t> widths;
  for (const std::string& h : headings) widths.push_back(h.size());
  for (const auto& line : cells) {
    // Indexes widths by cell, so a row must not have more cells than there are headings.
    for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
  }
  auto printLine = [&](const std::vector<std::string>& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      std::printf(i == 0 ? "%-*s" : "  %-*s", static_cast<int>(widths[i]), line[i].c_str());
    }
    std::printf("\n");
  };
  printLine(headings);
  std::vector<std::string> rule;
  for (std::size_t w : widths) rule.push_back(std::string(w, '-'));
  printLine(rule);
  for (const auto& line : cells) printLine(line);
  std::fflush(stdout);
}

}  // namespace bench
