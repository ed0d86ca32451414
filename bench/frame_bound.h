#pragma once
// The least a terminal must be sent for a session: the session is run in
// process on the program's own survey and console, one key per flush (no key
// is ever reported waiting), and every presented grid is compared with the
// one before it. Each cell whose glyph changed costs at least the UTF-8
// bytes of its glyph; cursor moves and modes cost nothing here.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace bench {

struct FrameBound {
  std::size_t bytes = 0;               // the lower bound over the session
  std::vector<std::size_t> perFrame;   // the bound of each flush, in order
  // The glyphs of the last presented grid, to compare with the pty's screen.
  std::array<std::array<char32_t, 80>, 25> lastScreen{};
};

// Runs the answer lines (each followed by Enter) from program start until the
// keys run out, starting from a blank terminal.
FrameBound frameBoundFor(const std::vector<std::string>& answers);

}  // namespace bench
