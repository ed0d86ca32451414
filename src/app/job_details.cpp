#include "app/job_details.h"

#include <charconv>
#include <cstdint>

#include "console/cp437.h"

namespace roomheat {

namespace {

// The code point of the UTF-8 sequence at `text[at]` and its length; none
// for a sequence that is not well formed.
std::optional<std::pair<char32_t, std::size_t>> decodeAt(std::string_view text, std::size_t at) {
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

}  // namespace

std::string screenTextOfUtf8(std::string_view utf8) {
  std::string screen;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = decodeAt(utf8, at);
    if (!decoded) {
      screen += '?';
      ++at;
      continue;
    }
    // Control characters have no place in a heading: the code page's
    // glyphs for them are not what was meant.
    const char32_t point = decoded->first;
    const std::optional<std::uint8_t> code =
        point < 0x20 || point == 0x7F ? std::nullopt : cp437CodeOf(point);
    screen += code ? static_cast<char>(*code) : '?';
    at += decoded->second;
  }
  return screen;
}

std::optional<std::string> reportDate(const char* sourceDateEpoch, std::time_t now) {
  std::tm day{};
  if (sourceDateEpoch != nullptr) {
    const std::string_view text(sourceDateEpoch);
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0)
      return std::nullopt;
    const auto when = static_cast<std::time_t>(seconds);
    if (static_cast<long long>(when) != seconds || ::gmtime_r(&when, &day) == nullptr)
      return std::nullopt;
  } else if (::localtime_r(&now, &day) == nullptr) {
    return std::nullopt;
  }
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d", &day) == 0) return std::nullopt;
  return std::string(text);
}

}  // namespace roomheat
