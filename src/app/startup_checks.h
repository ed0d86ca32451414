#pragma once
// What start-up checks before the title screen, and how a failed check ends:
// a line break, a one-line message, a line break; no location, no key prompt.

#include <optional>

#include "app/startup_failures.h"
#include "console/stop_signal.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

// Whether both descriptors are open (fstat succeeds on each).
bool standardStreamsUsable(int inputFd, int outputFd);

// The size the display lays out for: the terminal's, or 25 x 80 when the
// terminal reports none.
TerminalSize displaySize(std::optional<TerminalSize> reported);

// kTerminalTooSmall when a terminal reports fewer than 80 columns or 25 rows.
std::optional<StopCode> checkTerminalSize(std::optional<TerminalSize> reported);

// The checks of a terminal that is to be drawn on: kTerminalCannotDraw when
// its type (TERM, nullptr when unset) is "dumb", which has no cursor control,
// then the size. An unset or other type is drawn on: the display needs only
// the common ECMA-48 sequences.
std::optional<StopCode> checkTerminal(std::optional<TerminalSize> reported, const char* type);

// Writes the start-up failure's message to fd: CR LF around it on a terminal,
// LF around it otherwise. Failed writes are ignored: nothing else can be done.
void writeStartupFailure(int fd, bool terminal, StopCode code);

}  // namespace roomheat
