#pragma once
// What the program asks of its standard streams at start: whether each is a
// terminal, and the terminal's size.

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

}  // namespace roomheat
