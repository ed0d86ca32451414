/*
 * Works out where the chart's bars and texts go, without drawing them. barChartSizesForNames
 * widens the name column first, barChartLayout then places the rows with those sizes, and
 * nameCharactersThatFit reads back from the layout how long a name may be.
 */
#include "report/bar_chart.h"

#include <algorithm>

namespace roomheat {

BarChartSizes barChartSizesForNames(std::size_t longestName, BarChartSizes sizes) {
  const double wanted = kNameCharacterWidth * static_cast<double>(longestName) + kNameGap;
  // 20 characters want 206 units. The upper bound is never below the lower one, as std::clamp
  // requires.
  sizes.labelWidth =
      std::clamp(wanted, sizes.labelWidth, std::max(sizes.labelWidth, sizes.width / 2));
  return sizes;
}

std::size_t nameCharactersThatFit(const BarChartLayout& layout) {
  const double room = (layout.barLeft - kNameGap) / kNameCharacterWidth;
  // A column of 112 holds 10 characters; a negative room must not reach the unsigned cast.
  return room > 0 ? static_cast<std::size_t>(room) : 0;
}

BarChartLayout barChartLayout(const std::vector<float>& roomTotals, double houseTotal,
                              const BarChartSizes& sizes) {
  BarChartLayout layout;
  layout.width = sizes.width;
  layout.barLeft = sizes.labelWidth;
  layout.barHeight = sizes.barHeight;
  layout.height = 2 * sizes.margin + sizes.rowHeight * static_cast<double>(roomTotals.size());

  double longest = 0;
  for (const float total : roomTotals) longest = std::max(longest, static_cast<double>(total));
  // Also keeps both divisions below from dividing by zero.
  const bool drawn = houseTotal > 0 && longest > 0;
  const double barArea = std::max(0.0, sizes.width - sizes.labelWidth - sizes.figureWidth);

  double rowTop = sizes.margin;
  for (const float total : roomTotals) {
    BarChartRow& row = layout.rows.emplace_back();
    row.top = rowTop + (sizes.rowHeight - sizes.barHeight) / 2;
    // Text of about three quarters of the bar's height, centred on it.
    row.textBaseline = row.top + sizes.barHeight * 0.78;
    row.figureLeft = layout.barLeft + sizes.gap;
    if (drawn && total > 0) {
      // With the default sizes the area is 360, so totals of 100 and 50 give bars of 360 and 180.
      row.barLength = barArea * (static_cast<double>(total) / longest);
      row.sharePercent = 100.0 * static_cast<double>(total) / houseTotal;
      row.figureLeft += *row.barLength;
    }
    rowTop += sizes.rowHeight;
  }
  return layout;
}

}  // namespace roomheat
