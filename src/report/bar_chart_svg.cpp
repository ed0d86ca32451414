#include "report/bar_chart_svg.h"

#include <algorithm>
#include <vector>

#include "console/number_text.h"
#include "report/html_escape.h"
#include "report/svg_number.h"
#include "report/trim_blanks.h"

namespace roomheat {

namespace {

constexpr std::string_view kSharePattern = "###.#";

// The name as far as the name column holds it, a longer one cut with an
// ellipsis (the group's label and title keep it whole).
std::string shownName(const std::string& name, std::size_t fits) {
  // The name is cut before it is escaped, so that an entity is never split. One place is given up
  // for the ellipsis: with 10 places, 9 characters remain; with none, only the ellipsis is shown.
  if (name.size() <= fits) return escapeHtml(name);
  return escapeHtml(name.substr(0, fits > 0 ? fits - 1 : 0)) + "\u2026";
}

// The same for a name as given, counted in characters, not bytes.
std::string shownGivenName(const std::string& name, std::size_t fits) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < name.size(); ++at)
    if ((static_cast<unsigned char>(name[at]) & 0xC0) != 0x80) starts.push_back(at);
  if (starts.size() <= fits) return escapeHtmlUtf8(name);
  const std::size_t kept = fits > 0 ? fits - 1 : 0;
  return escapeHtmlUtf8(name.substr(0, starts[kept])) + "\u2026";
}

// "8282 BTUH (26.1%)"; without a share, the figure alone.
std::string figureText(const ChartRoom& room, const BarChartRow& row) {
  // Without a figure the share is dropped as well, and barChartSvg then writes no figure text.
  if (room.figure.empty()) return {};
  std::string text = room.figure + " BTUH";
  if (row.sharePercent) text += " (" + shareText(*row.sharePercent) + "%)";
  return text;
}

}  // namespace

std::string shareText(double percent) {
  const FieldText field = formatNumberUnderPattern(percent, kSharePattern);
  // Blanks around the number in its field would otherwise show up inside the brackets.
  return field.error != 0 ? "%" : trimBlanks(field.text);
}

std::string barChartSvg(const std::vector<ChartRoom>& rooms, const BarChartLayout& layout) {
  const std::string width = svgNumber(layout.width);
  const std::string height = svgNumber(layout.height);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 " +
                    width + " " + height + "\" width=\"" + width + "\" height=\"" + height +
                    "\" role=\"img\" aria-labelledby=\"chart-title\">\n"
                    "<title id=\"chart-title\">Total heat loss of each room in BTUH, with its "
                    "share of the house</title>\n";
  const std::size_t count = std::min(rooms.size(), layout.rows.size());
  const std::size_t fits = nameCharactersThatFit(layout);
  for (std::size_t i = 0; i < count; ++i) {
    const ChartRoom& room = rooms[i];
    const BarChartRow& row = layout.rows[i];
    const bool given = !room.givenName.empty();
    const std::string name = given ? escapeHtmlUtf8(room.givenName) : escapeHtml(room.name);
    const std::string figure = escapeHtml(figureText(room, row));
    const std::string baseline = svgNumber(row.textBaseline);
    svg +=
        "<g class=\"room\" aria-label=\"" + name + (figure.empty() ? "" : ": " + figure) + "\">\n";
    const std::string shown =
        given ? shownGivenName(room.givenName, fits) : shownName(room.name, fits);
    if (shown != name) svg += "<title>" + name + "</title>\n";
    svg += "<text class=\"name\" x=\"" + svgNumber(layout.barLeft - kNameGap) + "\" y=\"" +
           baseline + "\" text-anchor=\"end\">" + shown + "</text>\n";
    if (row.barLength) {
      const std::vector<BarPart> parts = barParts(room.losses, *row.barLength);
      svg += barPartsSvg(parts, layout.barLeft, row.top, layout.barHeight);
      svg += "<rect class=\"bar\" x=\"" + svgNumber(layout.barLeft) + "\" y=\"" +
             svgNumber(row.top) + "\" width=\"" + svgNumber(*row.barLength) + "\" height=\"" +
             svgNumber(layout.barHeight) + "\" " +
             (parts.empty() ? "fill=\"#3d6fa8\"" : "fill=\"none\" stroke=\"#1a1a1a\"") + "/>\n";
    }
    if (!figure.empty()) {
      svg += "<text class=\"figure\" x=\"" + svgNumber(row.figureLeft) + "\" y=\"" + baseline +
             "\">" + figure + "</text>\n";
    }
    svg += "</g>\n";
  }
  const std::string axis = svgNumber(layout.barLeft);
  svg += "<line class=\"axis\" x1=\"" + axis + "\" y1=\"0\" x2=\"" + axis + "\" y2=\"" + height +
         "\" stroke=\"#555555\" stroke-width=\"1\"/>\n</svg>\n";
  return svg;
}

}  // namespace roomheat
