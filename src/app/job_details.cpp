/*
 * Converts UTF-8 to the screen's one-byte characters, finds the original bytes behind a piece of
 * such screen text, and makes the report's date. Both conversions produce one screen byte per
 * decoded character or undecodable byte, so a position in the screen text can index the characters
 * of the line. No function keeps state between calls.
 */
#include "app/job_details.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "console/cp437.h"
#include "console/utf8.h"

namespace roomheat {

std::string screenTextOfUtf8(std::string_view utf8) {
  std::string screen;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = decodeUtf8At(utf8, at);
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

std::string givenTextOf(std::string_view utf8Line, std::string_view screenText) {
  // Each character of the line as the screen shows it, and where it starts.
  std::string shown;
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < utf8Line.size();) {
    const auto decoded = decodeUtf8At(utf8Line, at);
    const std::size_t length = decoded ? decoded->second : 1;
    const std::optional<std::uint8_t> code = decoded ? cp437CodeOf(decoded->first) : std::nullopt;
    shown += code ? static_cast<char>(*code) : '?';
    starts.push_back(at);
    at += length;
  }
  // The extra entry marks the line's end, so a match reaching the last character still has an end
  // offset.
  starts.push_back(utf8Line.size());
  const std::size_t found = screenText.empty() ? std::string::npos : shown.find(screenText);
  if (found == std::string::npos) {
    std::string glyphs;
    for (const char c : screenText) glyphs += cp437Glyph(static_cast<std::uint8_t>(c));
    return glyphs;
  }
  const std::size_t from = starts[found];
  // For the line "Ł1", shown is "?1" and starts is 0, 2, 3; the screen text "?" matches at 0 and
  // yields bytes 0 to 2, the whole "Ł".
  const std::size_t to = starts[found + screenText.size()];
  return wellFormedUtf8(utf8Line.substr(from, to - from));
}

std::optional<std::string> reportDate(const char* sourceDateEpoch, std::time_t now) {
  std::tm day{};
  if (sourceDateEpoch != nullptr) {
    const std::string_view text(sourceDateEpoch);
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars stops at the first non-digit, so the end check is what refuses "12x".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0)
      return std::nullopt;
    const auto when = static_cast<std::time_t>(seconds);
    // Converting back catches a value that time_t cannot hold.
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
