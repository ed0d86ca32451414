#pragma once
// Code page 437, the character set of the PC text screen: every code 0 to 255
// has a glyph, including the control codes 1 to 31 and 127. The terminal shows
// each cell as its glyph in UTF-8; typed Unicode characters come back to their
// code through the reverse map. A terminal whose character set is not UTF-8
// is sent ASCII stand-ins instead.

#include <cstdint>
#include <optional>
#include <string_view>

namespace roomheat {

// How glyphs are sent: as UTF-8, or as ASCII stand-ins (box lines as + - |,
// every other code beyond ASCII as ?) for a terminal that is not UTF-8.
enum class GlyphSet : std::uint8_t { Utf8, AsciiStandIns };

// The text sent for the code's glyph in the glyph set (code 0 is a blank).
std::string_view glyphText(std::uint8_t code, GlyphSet set);

// Whether the code's glyph is a blank: the blank itself, and code 0.
constexpr bool cp437ShowsBlank(std::uint8_t code) { return code == ' ' || code == 0; }

// The glyph of the code in UTF-8.
std::string_view cp437Glyph(std::uint8_t code);

// The Unicode code point of the code's glyph (code 0 gives U+0020).
char32_t cp437CodePoint(std::uint8_t code);

// The code whose glyph is this code point; nullopt when the code page has none.
// U+0020 gives 32 (not 0, whose glyph is also a blank).
std::optional<std::uint8_t> cp437CodeOf(char32_t codePoint);

}  // namespace roomheat
