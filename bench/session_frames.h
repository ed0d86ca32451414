#pragma once
// The reference session run in process on the program's own survey and
// console, one key per present (no key is ever reported waiting): every
// presented grid and cursor in order, so that the same screens can be measured
// by their changed cells and replayed through ncurses.

#include <cstddef>
#include <string>
#include <vector>

#include "console/key.h"
#include "console/ports.h"

namespace bench {

struct SessionFrame {
  roomheat::ScreenGrid cells;
  roomheat::CursorView cursor;
};

// Runs the answer lines (each followed by Enter) from program start until the
// keys run out.
std::vector<SessionFrame> sessionFrames(const std::vector<std::string>& answers);

// The same with any keys (window keys, arrows, Esc). `firstMeasured` is set
// to the number of frames presented before the key at `measuredKey` was
// taken: the frames from there on are that key's and the later keys'.
std::vector<SessionFrame> keyedFrames(const std::vector<roomheat::Key>& keys,
                                      std::size_t measuredKey, std::size_t& firstMeasured);

// The UTF-8 bytes of the glyph of every cell that changed from one frame to
// the next, starting from a blank terminal: the measure of what a frame must
// bring. With goneBlank false the cells that change to a blank are left out,
// which makes a lower bound (an erase blanks any number of cells); cursor
// moves and modes cost nothing here.
std::vector<std::size_t> changedCellBytes(const std::vector<SessionFrame>& frames, bool goneBlank);

}  // namespace bench
