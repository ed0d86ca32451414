#pragma once
// The anchor for the session bytes: the same screens replayed through
// ncurses' own screen optimiser (newterm on a file, one refresh a frame, the
// terminal description of xterm-256color at 80 x 25). What endwin writes is
// left out, as the program's own restore at its end is.

#include <cstddef>
#include <string>
#include <vector>

#include "session_frames.h"

namespace bench {

struct NcursesReplay {
  std::string setup;  // what goes out before the first frame's clear
  // What gives the terminal a known state, as the program's first frame
  // does: sgr0, rmir and cnorm of the terminal description.
  std::string stateSetup;
  std::vector<std::size_t> perFrame;  // the bytes of each refresh from there on, in order
  std::string output;                 // those bytes, for the terminal model
};

NcursesReplay replayThroughNcurses(const std::vector<SessionFrame>& frames);

}  // namespace bench
