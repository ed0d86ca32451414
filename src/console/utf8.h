#pragma once
// UTF-8, the encoding of every text the program sends out: the screen's
// glyphs, plain pages, answer files and reports.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace roomheat {

// The UTF-8 bytes of one code point (one to four bytes).
std::string encodeUtf8(char32_t codePoint);

// The code point of the UTF-8 sequence at `text[at]` and its length; none
// for a sequence that is not well formed (overlong, a surrogate, cut short).
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8At(std::string_view text, std::size_t at);

// Text as given made fit for a document: each byte that is not part of
// well-formed UTF-8 as "?", each control character as a blank.
std::string wellFormedUtf8(std::string_view text);

}  // namespace roomheat
