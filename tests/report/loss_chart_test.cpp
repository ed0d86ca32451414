// Where the heat goes: the house's kinds of loss largest first with shares
// that add up to 100, and a room's bar split by kind.

#include "report/loss_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/bar_chart_svg.h"

namespace roomheat {
namespace {

TEST(LossByKind, LargestFirstWithSharesOfTheWhole) {
  struct Case {
    const char* what;
    LossFigures sums;  // in table order: infiltration, ceiling, floor, slab, partition, wall, glass
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"the example house",
       {11471, 1061, 2665, 1304, 392, 4861, 10005},
       {"Infiltration", "Glass", "Wall", "Floor", "Slab", "Ceiling", "Cold partition"}},
      {"ties keep the table's order", {5, 0, 5, 0, 0, 5, 0}, {"Infiltration", "Floor", "Wall"}},
      {"nothing at or below 0 is shown", {0, 10, 0, -3, 0, 0, 30}, {"Glass", "Ceiling"}},
      // Shares whose rounded figures (33.3 each) do not make 100.0 exactly.
      {"thirds", {1, 1, 1, 0, 0, 0, 0}, {"Infiltration", "Ceiling", "Floor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<KindShare> kinds = lossByKind(c.sums);
    std::vector<std::string> names;
    double shares = 0;
    double shownShares = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      names.emplace_back(kinds[i].kind->name);
      if (i > 0) {
        EXPECT_GE(kinds[i - 1].btuh, kinds[i].btuh);
      }
      shares += kinds[i].sharePercent;
      shownShares += std::stod(shareText(kinds[i].sharePercent));
    }
    EXPECT_EQ(names, c.order);
    EXPECT_NEAR(shares, 100.0, 1e-9);
    // Each shown share is off by at most half its last place.
    EXPECT_NEAR(shownShares, 100.0, 0.05 * static_cast<double>(kinds.size()) + 1e-9);
  }
  EXPECT_TRUE(lossByKind({}).empty());
  EXPECT_TRUE(lossByKind({0, -1, 0, 0, 0, 0, 0}).empty());
}

TEST(BarParts, SplitTheBarInProportion) {
  const LossFigures losses{300, 0, 100, -50, 0, 600, 0};
  const std::vector<BarPart> parts = barParts(losses, 200);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].kind->name, "Infiltration");
  EXPECT_EQ(parts[1].kind->name, "Floor");
  EXPECT_EQ(parts[2].kind->name, "Wall");
  EXPECT_DOUBLE_EQ(parts[0].left, 0);
  EXPECT_DOUBLE_EQ(parts[0].length, 60);
  EXPECT_DOUBLE_EQ(parts[1].left, 60);
  EXPECT_DOUBLE_EQ(parts[1].length, 20);
  EXPECT_DOUBLE_EQ(parts[2].left, 80);
  EXPECT_DOUBLE_EQ(parts[2].left + parts[2].length, 200);
  EXPECT_TRUE(barParts({}, 200).empty());
  EXPECT_TRUE(barParts(losses, 0).empty());
}

// Every kind has a letter of its own and a colour of its own lightness, so
// that the chart reads without colour.
TEST(LossKinds, LettersAndLightnessTellThemApart) {
  std::string letters;
  std::vector<double> greys;
  for (const LossKind& kind : kLossKinds) {
    EXPECT_EQ(letters.find(kind.mark), std::string::npos) << kind.mark;
    letters += kind.mark;
    ASSERT_EQ(kind.colour.size(), 7u);
    const auto channel = [&kind](std::size_t at) {
      return std::stoi(std::string(kind.colour.substr(at, 2)), nullptr, 16);
    };
    greys.push_back(0.299 * channel(1) + 0.587 * channel(3) + 0.114 * channel(5));
  }
  std::sort(greys.begin(), greys.end());
  for (std::size_t i = 1; i < greys.size(); ++i) EXPECT_GE(greys[i] - greys[i - 1], 20) << i;
  // The legend names every kind with its letter.
  const std::string legend = lossLegendHtml();
  for (const LossKind& kind : kLossKinds) {
    EXPECT_NE(legend.find(">" + std::string(1, kind.mark) + "</text>\n</svg> " +
                          std::string(kind.name) + "</li>"),
              std::string::npos)
        << kind.name;
  }
}

}  // namespace
}  // namespace roomheat
