/*
 * Escapes byte by byte: the five markup characters become references and the rest go through
 * glyphText, cast to unsigned first so that codes above 127 don't turn negative where char is
 * signed.
 */
#include "report/html_escape.h"

#include <cstdint>

#include "console/cp437.h"

namespace roomheat {

std::string escapeHtml(std::string_view screenText) {
  std::string html;
  html.reserve(screenText.size());
  for (const char c : screenText) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        html += glyphText(static_cast<std::uint8_t>(c), GlyphSet::Utf8);
    }
  }
  return html;
}

}  // namespace roomheat
