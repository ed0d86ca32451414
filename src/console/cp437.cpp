#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "console/utf8.h"

namespace roomheat {
namespace {

// Glyphs of codes 0..31 (0 shown as a blank) and 128..255; 32..126 are ASCII
// and 127 is the house.
constexpr char32_t kLowGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr char32_t kHighGlyphs[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The ASCII stand-in of a code: itself for ASCII, the box lines (codes 179
// to 218) as + - |, a blank for code 0, ? for the rest.
char asciiStandIn(std::uint8_t code) {
  if (code == 0) return ' ';
  if (code >= 32 && code < 127) return static_cast<char>(code);
  if (code == 179 || code == 186) return '|';
  if (code == 196 || code == 205) return '-';
  if (code >= 179 && code <= 218) return '+';
  return '?';
}

struct Tables {
  std::array<std::string, 256> glyphs;
  std::array<std::string, 256> standIns;
  // (code point, code) sorted by code point, for the reverse look-up.
  std::array<std::pair<char32_t, std::uint8_t>, 255> byCodePoint;

  Tables() {
    std::size_t n = 0;
    for (int code = 0; code < 256; ++code) {
      char32_t cp = cp437CodePoint(static_cast<std::uint8_t>(code));
      glyphs[code] = encodeUtf8(cp);
      standIns[code] = std::string(1, asciiStandIn(static_cast<std::uint8_t>(code)));
      // Code 0 shares U+0020 with code 32. Leaving it out makes a blank map back to 32 and fills
      // exactly the 255 entries of the array.
      if (code != 0) byCodePoint[n++] = {cp, static_cast<std::uint8_t>(code)};
    }
    std::sort(byCodePoint.begin(), byCodePoint.end());
  }
};

const Tables& tables() {
  // Built on the first call, and by the language only once even if threads race to it; const from
  // then on.
  static const Tables instance;
  return instance;
}

}  // namespace

char32_t cp437CodePoint(std::uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code == 127) return 0x2302;
  // The table starts at code 128: code 130 reads entry 2, U+00E9.
  if (code > 127) return kHighGlyphs[code - 128];
  return code;
}

std::string_view glyphText(std::uint8_t code, GlyphSet set) {
  return set == GlyphSet::Utf8 ? tables().glyphs[code] : tables().standIns[code];
}

namespace {

// Set once at start, before the display that reads it exists.
GlyphSet glyphSetInUse = GlyphSet::Utf8;

}  // namespace

void useGlyphSet(GlyphSet set) { glyphSetInUse = set; }

std::string_view cp437Glyph(std::uint8_t code) { return glyphText(code, glyphSetInUse); }

std::optional<std::uint8_t> cp437CodeOf(char32_t codePoint) {
  const auto& table = tables().byCodePoint;
  // Pairs compare by code point first, and 0 is the lowest code, so the search cannot step past an
  // entry with this code point.
  auto it =
      std::lower_bound(table.begin(), table.end(), std::pair<char32_t, std::uint8_t>{codePoint, 0});
  // For an absent code point the search stops at the next larger one or at the end, so the end
  // test has to come before the entry is read.
  if (it == table.end() || it->first != codePoint) return std::nullopt;
  return it->second;
}

}  // namespace roomheat
