#pragma once
// What the program asks of its standard streams at start: whether each is a
// terminal, the terminal's size, and its character set.

#include <array>
#include <optional>

namespace roomheat {

struct TerminalSize {
  int rows;
  int columns;
};

bool isTerminal(int fd);

// The window size of the terminal on fd; nullopt when it is not a terminal or
// reports no size.
std::optional<TerminalSize> terminalSize(int fd);

// The terminal's character set, taken to be the locale's (LC_CTYPE, as
// setlocale(LC_CTYPE, "") has set it).
struct LocaleCharset {
  bool utf8 = true;
  // When not UTF-8: the Unicode character of each byte 128..255 on its own
  // in the locale's character set (0 where the byte is none).
  std::array<char32_t, 128> upperHalf{};
};

LocaleCharset localeCharset();

}  // namespace roomheat
