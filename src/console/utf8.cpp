/*
 * Encodes a code point by its size: a lead byte with the top bits, then six bits per continuation
 * byte.
 */
#include "console/utf8.h"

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

}  // namespace roomheat
