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

std::string escapeHtmlUtf8(std::string_view utf8) {
  std::string html;
  html.reserve(utf8.size());
  for (const char c : utf8) {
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
        html += c;
    }
  }
  return html;
}

std::string cssString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string css = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '"' || c == '\\' || c == '<' || c == '>' || byte < 0x20 || byte == 0x7F) {
      // A blank ends the escape, so that a hex digit after it stays text.
      css += '\\';
      if (byte >= 0x10) css += kHex[byte >> 4];
      css += kHex[byte & 0x0F];
      css += ' ';
    } else {
      css += c;
    }
  }
  return css + '"';
}

}  // namespace roomheat
