/*
 * Checks a 256-entry code page against Unicode in both directions, along with the one-byte ASCII
 * text used where UTF-8 cannot be shown. Small tables pin chosen codes to literal results, and
 * loops over the byte range then check what must hold for the remaining codes.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace roomheat {
namespace {

TEST(Cp437, KnownGlyphs) {
  struct Case {
    std::uint8_t code;
    std::string_view utf8;
  };
  const Case cases[] = {{0, " "},        {1, "\u263A"},   {4, "\u2666"},   {7, "\u2022"},
                        {13, "\u266A"},  {26, "\u2192"},  {32, " "},       {65, "A"},
                        {126, "~"},      {127, "\u2302"}, {128, "\u00C7"}, {130, "\u00E9"},
                        {176, "\u2591"}, {196, "\u2500"}, {205, "\u2550"}, {219, "\u2588"},
                        {224, "\u03B1"}, {248, "\u00B0"}, {253, "\u00B2"}, {255, "\u00A0"}};
  for (const auto& c : cases) EXPECT_EQ(cp437Glyph(c.code), c.utf8) << int(c.code);
}

// Code 0 is left out because it shows the same blank as code 32, and looking up a blank can give
// back just one code, which is 32.
TEST(Cp437, EveryCodeButZeroHasItsOwnGlyphAndMapsBack) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    char32_t cp = cp437CodePoint(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(cp).second) << "code " << code << " shares its glyph";
    EXPECT_EQ(cp437CodeOf(cp), code);
    // The bytes are read as unsigned because UTF-8 bytes from 0x80 up would be negative in a
    // signed char and fail the lower bound.
    for (unsigned char b : cp437Glyph(static_cast<std::uint8_t>(code)))
      EXPECT_TRUE(b >= 0x20 && b != 0x7F);
  }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoCode) {
  // U+0080 shows that a code point is not simply taken as the code: code 128 is U+00C7.
  for (char32_t cp : {U'\u20AC', U'\u00E3', U'\0', U'\u0080', U'\U0001F600'}) {
    EXPECT_EQ(cp437CodeOf(cp), std::nullopt) << static_cast<unsigned>(cp);
  }
}

TEST(Cp437, AsciiStandInsForATerminalThatIsNotUtf8) {
  struct Case {
    std::uint8_t code;
    std::string_view text;
  };
  const Case cases[] = {{0, " "},   {32, " "},  {65, "A"},  {126, "~"}, {179, "|"}, {186, "|"},
                        {196, "-"}, {205, "-"}, {218, "+"}, {191, "+"}, {192, "+"}, {217, "+"},
                        {197, "+"}, {206, "+"}, {1, "?"},   {13, "?"},  {127, "?"}, {130, "?"},
                        {176, "?"}, {219, "?"}, {255, "?"}};
  for (const auto& c : cases)
    EXPECT_EQ(glyphText(c.code, GlyphSet::AsciiStandIns), c.text) << int(c.code);
  for (int code = 0; code < 256; ++code) {
    const std::string_view text =
        glyphText(static_cast<std::uint8_t>(code), GlyphSet::AsciiStandIns);
    // This stops the test on failure because the next check reads text[0].
    ASSERT_EQ(text.size(), 1u) << code;
    EXPECT_TRUE(text[0] >= 0x20 && text[0] < 0x7F) << code;
    EXPECT_EQ(glyphText(static_cast<std::uint8_t>(code), GlyphSet::Utf8),
              cp437Glyph(static_cast<std::uint8_t>(code)))
        << "cp437Glyph is the UTF-8 glyph";
  }
}

}  // namespace
}  // namespace roomheat
