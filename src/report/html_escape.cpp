#include "report/html_escape.h"

#include <cstdint>

#include "console/cp437.h"

namespace roomheat {

namespace {

// The entity that stands for a character HTML gives a meaning; empty for
// any other character.
std::string_view entityOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return {};
  }
}

}  // namespace

std::string escapeHtml(std::string_view screenText) {
  std::string html;
  html.reserve(screenText.size());
  for (const char c : screenText) {
    const std::string_view entity = entityOf(c);
    html += entity.empty() ? glyphText(static_cast<std::uint8_t>(c), GlyphSet::Utf8)
                           : std::string(entity);
  }
  return html;
}

std::string escapeHtmlUtf8(std::string_view utf8) {
  std::string html;
  html.reserve(utf8.size());
  for (const char c : utf8) {
    const std::string_view entity = entityOf(c);
    if (entity.empty()) {
      html += c;
    } else {
      html += entity;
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
