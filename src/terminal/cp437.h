#pragma once
// Code page 437, the character set of the PC text screen: every code 0 to 255
// has a glyph, including the control codes 1 to 31 and 127. The terminal shows
// each cell as its glyph in UTF-8; typed Unicode characters come back to their
// code through the reverse map.

#include <cstdint>
#include <optional>
#include <string_view>

namespace roomheat {

// The glyph of the code as UTF-8 (code 0 is a blank).
std::string_view cp437Glyph(std::uint8_t code);

// The Unicode code point of the code's glyph (code 0 gives U+0020).
char32_t cp437CodePoint(std::uint8_t code);

// The code whose glyph is this code point; nullopt when the code page has none.
// U+0020 gives 32 (not 0, whose glyph is also a blank).
std::optional<std::uint8_t> cp437CodeOf(char32_t codePoint);

}  // namespace roomheat
