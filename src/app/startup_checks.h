#pragma once
// What start-up checks before the title screen, and how a failed check ends:
// a line break, a one-line message, a line break; no location, no key prompt.

#include <optional>
#include <string>

#include "app/startup_failures.h"
#include "console/stop_signal.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

// Whether both descriptors are open (fstat succeeds on each).
bool standardStreamsUsable(int inputFd, int outputFd);

// The size the display lays out for: the terminal's, or 25 x 80 when the
// terminal reports none.
TerminalSize displaySize(std::optional<TerminalSize> reported);

// The smallest terminal drawn on: the grid's 80 columns, and one row fewer
// than its 25, which the survey writes only at its end (the display then
// shows rows 2 to 25).
inline constexpr TerminalSize kSmallestTerminal{24, 80};

// kTerminalTooSmall when a terminal reports fewer than 80 columns or 24 rows.
std::optional<StopCode> checkTerminalSize(std::optional<TerminalSize> reported);

// What the user is told of a terminal too small: "roomheat: the terminal is
// 70 x 20; it needs at least 80 x 24" (columns by rows).
std::string terminalTooSmallMessage(TerminalSize found);

// The checks of a terminal that is to be drawn on: kTerminalCannotDraw when
// its type (TERM, nullptr when unset) is "dumb", which has no cursor control,
// then the size. An unset or other type is drawn on: the display needs only
// the common ECMA-48 sequences.
std::optional<StopCode> checkTerminal(std::optional<TerminalSize> reported, const char* type);

// Writes the start-up failure's message to fd: CR LF around it on a terminal,
// LF around it otherwise. Failed writes are ignored: nothing else can be done.
void writeStartupFailure(int fd, bool terminal, StopCode code);

}  // namespace roomheat
