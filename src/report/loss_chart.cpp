/*
 * Turns loss figures into chart markup in two stages, numbers first and SVG text second.
 * lossByKind ranks the house's sums and gives their shares, which lossByKindSvg draws on the rows
 * that barChartLayout places; barParts divides one bar's length, which barPartsSvg draws. The
 * house chart calls barPartsSvg too, with a single part per bar, so both charts take their colours
 * and letters from kLossKinds. Losses of 0 or less are dropped before any sum, and nothing is kept
 * between calls.
 */
#include "report/loss_chart.h"

#include <algorithm>

#include "console/number_text.h"
#include "report/bar_chart.h"
#include "report/bar_chart_svg.h"
#include "report/svg_number.h"
#include "report/trim_blanks.h"

namespace roomheat {

namespace {

// A part narrower than this shows no letter.
constexpr double kLetterRoom = 11;

// Dark colours carry a white letter, light ones a black one.
bool isDark(std::string_view colour) {
  // The colour must be written as # and six hex digits: the pairs start at 1, 3 and 5, and stoi
  // throws on a pair that does not begin with a hex digit.
  const auto channel = [&colour](std::size_t at) {
    return std::stoi(std::string(colour.substr(at, 2)), nullptr, 16);
  };
  // The weights add up to 1, so grey runs from 0 to 255. #ff0000 gives about 76 and takes a white
  // letter, #00ff00 about 150 and takes a black one.
  const double grey = 0.299 * channel(1) + 0.587 * channel(3) + 0.114 * channel(5);
  return grey < 125;
}

std::string wholeText(double value) {
  // The pattern has 15 places, so a short figure comes back padded and is trimmed. An error from
  // the formatter shows as a lone % instead of a doubtful number.
  const FieldText field = formatNumberUnderPattern(value, "###############");
  return field.error != 0 ? "%" : trimBlanks(field.text);
}

std::string letterSvg(const LossKind& kind, double x, double baseline) {
  // The page's style sets the colour of chart text, so the class does here.
  return "<text class=\"mark" + std::string(isDark(kind.colour) ? " on-dark" : "") + "\" x=\"" +
         svgNumber(x) + "\" y=\"" + svgNumber(baseline) + "\" text-anchor=\"middle\">" +
         std::string(1, kind.mark) + "</text>\n";
}

}  // namespace

std::vector<KindShare> lossByKind(const LossFigures& sums) {
  double whole = 0;
  for (const double sum : sums)
    if (sum > 0) whole += sum;
  std::vector<KindShare> kinds;
  // Keeps the division below from a whole of 0.
  if (!(whole > 0)) return kinds;
  // Losses of 300 and 100 make a whole of 400 and shares of 75 and 25.
  for (std::size_t i = 0; i < kLossKinds.size(); ++i)
    if (sums[i] > 0) kinds.push_back({&kLossKinds[i], sums[i], 100.0 * sums[i] / whole});
  // The sort must be stable, or kinds with equal losses could leave table order.
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const KindShare& a, const KindShare& b) { return a.btuh > b.btuh; });
  return kinds;
}

std::vector<BarPart> barParts(const LossFigures& losses, double barLength) {
  double whole = 0;
  for (const double loss : losses)
    if (loss > 0) whole += loss;
  std::vector<BarPart> parts;
  // Written as negations so that a bar length that is not a number is refused too.
  if (!(whole > 0) || !(barLength > 0)) return parts;
  double left = 0;
  for (std::size_t i = 0; i < kLossKinds.size(); ++i) {
    if (!(losses[i] > 0)) continue;
    // On a bar of 200, losses of 300 and 100 get lengths 150 and 50, the second starting at 150.
    const double length = barLength * losses[i] / whole;
    parts.push_back({&kLossKinds[i], left, length});
    left += length;
  }
  return parts;
}

std::string barPartsSvg(const std::vector<BarPart>& parts, double barLeft, double top,
                        double height) {
  std::string svg;
  for (const BarPart& part : parts) {
    svg += "<rect class=\"part\" x=\"" + svgNumber(barLeft + part.left) + "\" y=\"" +
           svgNumber(top) + "\" width=\"" + svgNumber(part.length) + "\" height=\"" +
           svgNumber(height) + "\" fill=\"" + std::string(part.kind->colour) +
           "\" stroke=\"#ffffff\" stroke-width=\"0.75\"/>\n";
    // The letter is centred in its part, with its baseline at 78 % of the height from the top.
    if (part.length >= kLetterRoom)
      svg += letterSvg(*part.kind, barLeft + part.left + part.length / 2, top + height * 0.78);
  }
  return svg;
}

std::string lossByKindSvg(const std::vector<KindShare>& kinds) {
  if (kinds.empty()) return {};
  std::vector<float> figures;
  double whole = 0;
  for (const KindShare& kind : kinds) {
    // One figure goes in for each kind, in order, because the layout's rows are read back below by
    // the kind's index.
    figures.push_back(static_cast<float>(kind.btuh));
    whole += kind.btuh;
  }
  BarChartSizes sizes;
  sizes.figureWidth = 190;
  const BarChartLayout layout = barChartLayout(figures, whole, sizes);
  const std::string width = svgNumber(layout.width);
  const std::string height = svgNumber(layout.height);
  // Inline in the page, the element needs no namespace of its own.
  std::string svg = "<svg class=\"chart\" viewBox=\"0 0 " + width + " " + height + "\" width=\"" +
                    width + "\" height=\"" + height +
                    "\" role=\"img\" aria-labelledby=\"kinds-title\">\n"
                    "<title id=\"kinds-title\">Heat loss of the house by kind in BTUH, largest "
                    "first, with its share</title>\n";
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const KindShare& kind = kinds[i];
    const BarChartRow& row = layout.rows[i];
    const std::string figure =
        wholeText(kind.btuh) + " BTUH \u00B7 " + shareText(kind.sharePercent) + " %";
    const std::string baseline = svgNumber(row.textBaseline);
    svg += "<text class=\"name\" x=\"" + svgNumber(layout.barLeft - 6) + "\" y=\"" + baseline +
           "\" text-anchor=\"end\">" + std::string(kind.kind->name) + "</text>\n";
    // A row may come without a bar length; its name and figure are still written.
    if (row.barLength) {
      svg +=
          barPartsSvg({{kind.kind, 0, *row.barLength}}, layout.barLeft, row.top, layout.barHeight);
    }
    svg += "<text class=\"figure\" x=\"" + svgNumber(row.figureLeft) + "\" y=\"" + baseline +
           "\">" + figure + "</text>\n";
  }
  const std::string axis = svgNumber(layout.barLeft);
  svg += "<line class=\"axis\" x1=\"" + axis + "\" y1=\"0\" x2=\"" + axis + "\" y2=\"" + height +
         "\" stroke=\"#555555\" stroke-width=\"1\"/>\n</svg>\n";
  return svg;
}

std::string lossLegendHtml() {
  std::string html = "<ul class=\"legend\">\n";
  for (const LossKind& kind : kLossKinds) {
    // The letter sits as in a bar: centred at 8 of 16, its baseline at about 78 % of the height.
    html +=
        "<li><svg class=\"swatch\" viewBox=\"0 0 16 16\" "
        "width=\"16\" height=\"16\" aria-hidden=\"true\"><rect x=\"0\" y=\"0\" width=\"16\" "
        "height=\"16\" fill=\"" +
        std::string(kind.colour) + "\"/>" + letterSvg(kind, 8, 12.5) + "</svg> " +
        std::string(kind.name) + "</li>\n";
  }
  return html + "</ul>\n";
}

}  // namespace roomheat
