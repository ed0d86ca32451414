#pragma once
// The report's bar chart as inline SVG: per room its name, its bar and its
// figure with the share of the house, laid out by barChartLayout.

#include <string>
#include <vector>

#include "report/bar_chart.h"
#include "report/loss_chart.h"

namespace roomheat {

struct ChartRoom {
  std::string name;      // screen text, trimmed; escaped here
  // The name as an answer file gave it (UTF-8), shown instead when there is
  // one: a character for each of the screen's, so the layout holds for it.
  std::string givenName;
  std::string figure;    // the total as the table shows it; empty when none
  LossFigures losses{};  // as the table shows them: the bar is split by kind
};

// One <svg> element; rooms and layout.rows go together, one to one. A room's
// bar is split into its kinds of loss (one plain bar when it has none above
// 0). A share is written as "###.#" percent.
std::string barChartSvg(const std::vector<ChartRoom>& rooms, const BarChartLayout& layout);

// A share in percent under "###.#", without its leading blanks ("26.1").
std::string shareText(double percent);

}  // namespace roomheat
