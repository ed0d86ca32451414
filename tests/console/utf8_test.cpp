// One code point's UTF-8 bytes, at each length's first and last code point.

#include "console/utf8.h"

#include <gtest/gtest.h>

namespace roomheat {
namespace {

TEST(EncodeUtf8, EachLengthFromItsFirstToItsLastCodePoint) {
  struct Case {
    char32_t codePoint;
    const char* bytes;
  };
  for (const Case& c : {
           Case{U'\0', "\0"},
           Case{U'A', "A"},
           Case{0x7F, "\x7F"},
           Case{0x80, "\xC2\x80"},
           Case{0xE9, "\xC3\xA9"},  // é
           Case{0x7FF, "\xDF\xBF"},
           Case{0x800, "\xE0\xA0\x80"},
           Case{0x2554, "\xE2\x95\x94"},  // the double box corner of the code page
           Case{0xFFFF, "\xEF\xBF\xBF"},
           Case{0x10000, "\xF0\x90\x80\x80"},
           Case{0x1F600, "\xF0\x9F\x98\x80"},
           Case{0x10FFFF, "\xF4\x8F\xBF\xBF"},
       }) {
    const std::string expected = c.codePoint == 0 ? std::string(1, '\0') : std::string(c.bytes);
    EXPECT_EQ(encodeUtf8(c.codePoint), expected) << "U+" << std::hex << +c.codePoint;
  }
}

}  // namespace
}  // namespace roomheat
