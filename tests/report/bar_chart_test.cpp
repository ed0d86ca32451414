#include "report/bar_chart.h"
#include "report/bar_chart_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace roomheat {
namespace {

constexpr BarChartSizes kSizes{};
constexpr double kBarArea = kSizes.width - kSizes.labelWidth - kSizes.figureWidth;

TEST(BarChartTest, BarsAreInProportionToTheTotals) {
  const std::vector<float> totals{8282.0f, 19575.0f, 3902.0f};
  const BarChartLayout chart = barChartLayout(totals, 31759.0);
  ASSERT_EQ(chart.rows.size(), 3u);
  for (const BarChartRow& row : chart.rows) {
    ASSERT_TRUE(row.barLength);
    ASSERT_TRUE(row.sharePercent);
  }
  // The longest room spans the bar area; the others keep their ratio to it.
  EXPECT_DOUBLE_EQ(*chart.rows[1].barLength, kBarArea);
  EXPECT_DOUBLE_EQ(*chart.rows[0].barLength / *chart.rows[1].barLength, 8282.0 / 19575.0);
  EXPECT_DOUBLE_EQ(*chart.rows[2].barLength / *chart.rows[1].barLength, 3902.0 / 19575.0);

  EXPECT_DOUBLE_EQ(*chart.rows[0].sharePercent, 100.0 * 8282.0 / 31759.0);
  EXPECT_NEAR(
      *chart.rows[0].sharePercent + *chart.rows[1].sharePercent + *chart.rows[2].sharePercent,
      100.0, 1e-9);
}

TEST(BarChartTest, RowsStackInsideTheDrawing) {
  const BarChartLayout chart = barChartLayout({100.0f, 400.0f, 50.0f, 400.0f}, 950.0);
  ASSERT_EQ(chart.rows.size(), 4u);
  EXPECT_DOUBLE_EQ(chart.height, 2 * kSizes.margin + 4 * kSizes.rowHeight);
  for (std::size_t i = 0; i < chart.rows.size(); ++i) {
    const BarChartRow& row = chart.rows[i];
    SCOPED_TRACE(i);
    if (i > 0) {
      EXPECT_GE(row.top, chart.rows[i - 1].top + chart.barHeight);
    }
    EXPECT_GE(row.top, 0.0);
    EXPECT_LE(row.top + chart.barHeight, chart.height);
    EXPECT_GT(row.textBaseline, row.top);
    EXPECT_LE(row.textBaseline, row.top + chart.barHeight);
    ASSERT_TRUE(row.barLength);
    EXPECT_DOUBLE_EQ(row.figureLeft, chart.barLeft + *row.barLength + kSizes.gap);
    EXPECT_LE(row.figureLeft + kSizes.figureWidth - kSizes.gap, chart.width);
  }
  // Two rooms of the same total draw bars of the same length.
  EXPECT_DOUBLE_EQ(*chart.rows[1].barLength, *chart.rows[3].barLength);
}

// The name column widens to hold the longest name, up to half the drawing,
// and the bars and figures still fit the drawing's width.
TEST(BarChartTest, TheNameColumnHoldsTheLongestName) {
  struct Case {
    std::size_t longestName;
    double labelWidth;
  };
  const Case cases[] = {
      {0, kSizes.labelWidth},
      {10, kSizes.labelWidth},  // the screen's field: the default holds it
      {14, 14 * kNameCharacterWidth + kNameGap},
      {31, 31 * kNameCharacterWidth + kNameGap},
      {60, kSizes.width / 2},
      {255, kSizes.width / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longestName);
    const BarChartSizes sizes = barChartSizesForNames(c.longestName);
    EXPECT_DOUBLE_EQ(sizes.labelWidth, c.labelWidth);
    const BarChartLayout chart = barChartLayout({100.0f, 400.0f}, 500.0, sizes);
    EXPECT_DOUBLE_EQ(chart.barLeft, c.labelWidth);
    EXPECT_GE(nameCharactersThatFit(chart), std::min<std::size_t>(c.longestName, 31));
    ASSERT_TRUE(chart.rows[1].barLength);
    EXPECT_GT(*chart.rows[1].barLength, 0.0);
    EXPECT_LE(chart.rows[1].figureLeft + sizes.figureWidth - sizes.gap, chart.width);
  }
}

TEST(BarChartTest, NoBarsWhenTheHouseTotalIsZero) {
  for (const std::vector<float>& totals :
       {std::vector<float>{0.0f, 0.0f}, std::vector<float>{0.0f, -300.0f}}) {
    const BarChartLayout chart = barChartLayout(totals, 0.0);
    ASSERT_EQ(chart.rows.size(), totals.size());
    for (const BarChartRow& row : chart.rows) {
      EXPECT_FALSE(row.barLength);
      EXPECT_FALSE(row.sharePercent);
      EXPECT_DOUBLE_EQ(row.figureLeft, chart.barLeft + kSizes.gap);
    }
  }
}

// A room at or below 0 has no bar and no share, and leaves the others as
// they are: they still scale to the longest and share the house total.
TEST(BarChartTest, ARoomWithoutLossHasNoBar) {
  const BarChartLayout chart = barChartLayout({500.0f, -120.0f, 0.0f, 250.0f}, 750.0);
  ASSERT_EQ(chart.rows.size(), 4u);
  EXPECT_FALSE(chart.rows[1].barLength);
  EXPECT_FALSE(chart.rows[1].sharePercent);
  EXPECT_FALSE(chart.rows[2].barLength);
  EXPECT_FALSE(chart.rows[2].sharePercent);
  ASSERT_TRUE(chart.rows[0].barLength && chart.rows[3].barLength);
  EXPECT_DOUBLE_EQ(*chart.rows[0].barLength, kBarArea);
  EXPECT_DOUBLE_EQ(*chart.rows[3].barLength, kBarArea / 2);
  EXPECT_DOUBLE_EQ(chart.rows[3].sharePercent.value_or(0), 100.0 / 3);
}

TEST(BarChartTest, NoRoomsNoRows) {
  const BarChartLayout chart = barChartLayout({}, 0.0);
  EXPECT_TRUE(chart.rows.empty());
  EXPECT_DOUBLE_EQ(chart.height, 2 * kSizes.margin);
}

// A name as an answer file gave it is drawn instead of the screen's, cut
// to the name column by characters, never inside one.
TEST(BarChartSvgTest, AGivenNameIsDrawnCutByCharacters) {
  const BarChartLayout chart = barChartLayout({100.0f, 400.0f}, 500.0);
  const std::size_t fits = nameCharactersThatFit(chart);
  ASSERT_GE(fits, 2u);
  std::vector<ChartRoom> rooms(2);
  rooms[0].name = "CAF?";
  rooms[0].givenName = "CAF\u20ac";
  rooms[0].figure = "100";
  std::string longName;
  for (std::size_t i = 0; i < fits + 3; ++i) longName += "\u20ac";
  rooms[1].name = std::string(fits + 3, '?');
  rooms[1].givenName = longName;
  rooms[1].figure = "400";
  const std::string svg = barChartSvg(rooms, chart);
  EXPECT_NE(svg.find("text-anchor=\"end\">CAF\u20ac</text>"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("CAF?"), std::string::npos);
  // Cut: fits - 1 characters and the ellipsis, the whole name as its title.
  std::string cut;
  for (std::size_t i = 0; i + 1 < fits; ++i) cut += "\u20ac";
  EXPECT_NE(svg.find("text-anchor=\"end\">" + cut + "\u2026</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<title>" + longName + "</title>"), std::string::npos);
}

}  // namespace
}  // namespace roomheat
