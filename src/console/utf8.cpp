#include "console/utf8.h"

#include <cstdint>

namespace roomheat {

std::string encodeUtf8(char32_t cp) {
  std::string out;
  const auto continuation = [&out, cp](int shift) {
    out += static_cast<char>(0x80 | ((cp >> shift) & 0x3F));
  };
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    continuation(0);
  } else if (cp < 0x10000) {
    // U+20AC gives E2 here, then 82 and AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    continuation(6);
    continuation(0);
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    continuation(12);
    continuation(6);
    continuation(0);
  }
  return out;
}

std::optional<std::pair<char32_t, std::size_t>> decodeUtf8At(std::string_view text,
                                                             std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t length = 0;
  char32_t point = 0;
  if (lead < 0x80) return std::pair<char32_t, std::size_t>{lead, 1};
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    point = (point << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and points beyond U+10FFFF are not UTF-8.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
    return std::nullopt;
  return std::pair<char32_t, std::size_t>{point, length};
}

std::string wellFormedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = decodeUtf8At(text, at);
    if (!decoded) {
      out += '?';
      ++at;
      continue;
    }
    const char32_t point = decoded->first;
    if (point < 0x20 || point == 0x7F || (point >= 0x80 && point < 0xA0))
      out += ' ';
    else
      out.append(text.substr(at, decoded->second));
    at += decoded->second;
  }
  return out;
}

}  // namespace roomheat
