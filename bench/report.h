#pragma once
// The benchmark's one table: measure, value, baseline or bound, ratio,
// target and verdict.

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct ReportRow {
  std::string measure;
  std::string value;
  std::string baseline;
  std::optional<double> ratio;
  std::string target;
  std::optional<bool> pass;  // none: shown for information
};

void printReport(const std::vector<ReportRow>& rows);

// "12.3" with the given decimals.
std::string fixed(double value, int decimals);

}  // namespace bench
