#pragma once
// UTF-8, the encoding of every text the program sends out: the screen's
// glyphs, plain pages, answer files and reports.

#include <string>

namespace roomheat {

// The UTF-8 bytes of one code point (one to four bytes).
std::string encodeUtf8(char32_t codePoint);

}  // namespace roomheat
