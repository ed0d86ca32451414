#pragma once
// The geometry of the report's horizontal bar chart: one row per room, in
// survey order, the room name before the bar and the figure and share after
// it. Lengths are in SVG user units.

#include <cstddef>
#include <optional>
#include <vector>

namespace roomheat {

struct BarChartSizes {
  double width = 640;        // the whole drawing
  double labelWidth = 112;   // the room names, ending just before the bars
  double figureWidth = 168;  // the figure and share behind the longest bar
  double rowHeight = 26;
  double barHeight = 16;
  double margin = 6;  // above the first row and below the last
  double gap = 6;     // between a bar's end and its figure
};

// The room names' text, 12 px: about this wide a character, taken on the
// wide side (capitals), so that a name given room for its characters fits.
inline constexpr double kNameCharacterWidth = 10;
inline constexpr double kNameGap = 6;  // between a name's end and the bars

// The sizes for names of at most `longestName` characters: the name column
// widens from its default to hold the longest, up to half the drawing, and
// the bars take what is left.
BarChartSizes barChartSizesForNames(std::size_t longestName, BarChartSizes sizes = {});

struct BarChartRow {
  double top = 0;                      // the top of the row's bar
  double textBaseline = 0;             // the baseline of its name and figure
  std::optional<double> barLength;     // none for a room without heat loss to draw
  std::optional<double> sharePercent;  // the room's part of the house total, in percent
  double figureLeft = 0;               // where the figure starts, behind the bar
};

struct BarChartLayout {
  double width = 0;
  double height = 0;
  double barLeft = 0;  // every bar starts here; the names end just before it
  double barHeight = 0;
  std::vector<BarChartRow> rows;
};

// How many characters of a name the layout's name column holds.
std::size_t nameCharactersThatFit(const BarChartLayout& layout);

// The longest room total spans the bar area, the others in proportion. A room
// whose total is 0 or below has no bar and no share; with a house total of 0
// or below no room has either.
BarChartLayout barChartLayout(const std::vector<float>& roomTotals, double houseTotal,
                              const BarChartSizes& sizes = {});

}  // namespace roomheat
