#pragma once
// The example reports (examples/x.report.txt, made by scripts/regenerate) as
// the tests read them: the one place where the figures of the example rooms
// are written, so that a deliberate change of the figures is a regeneration,
// not an edit of every test that shows them.
//
// Header-only; the including target defines ROOMHEAT_SOURCE_DIR.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace roomheat::testing {

// The lines of examples/<name>.report.txt, without their line ends.
inline std::vector<std::string> exampleReportLines(std::string_view name) {
  const std::filesystem::path path =
      std::filesystem::path(ROOMHEAT_SOURCE_DIR) / "examples" / (std::string(name) + ".report.txt");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the example report " + path.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first room's table as its page shows it: rows 3 to 11 (the name to the
// totals line) of the report's first page.
inline std::vector<std::string> exampleRoomTable(std::string_view name) {
  const std::vector<std::string> lines = exampleReportLines(name);
  if (lines.size() < 11) throw std::runtime_error("an example report without a room page");
  return std::vector<std::string>(lines.begin() + 2, lines.begin() + 11);
}

// The summary page's line that starts with `start` ("KITCHEN ", "HOUSE TOTAL").
inline std::string exampleSummaryLine(std::string_view name, std::string_view start) {
  const std::vector<std::string> lines = exampleReportLines(name);
  std::size_t at = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "THE HOUSE AND ITS ROOMS") at = i;
  for (std::size_t i = at; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return lines[i];
  throw std::runtime_error("no summary line starting with " + std::string(start));
}

}  // namespace roomheat::testing
