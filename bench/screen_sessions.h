#pragma once
// Sessions the pty run does not type: the rooms window scrolled both ways
// over 30 rooms, refused house answers, the help window opened and closed at
// every question, and a room edited with back-ups. Each is run in process
// (its frames recorded as for the reference session), the frames are
// written by the program's own frame writer and replayed through ncurses,
// and the bytes of the measured keys are compared.

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

struct ScreenSessionResult {
  std::string name;
  std::size_t frames = 0;        // measured frames
  std::size_t bytes = 0;         // the frame writer's
  std::size_t cursesBytes = 0;   // ncurses', on the same frames
  std::size_t changedCells = 0;  // the glyph bytes of the cells that changed
  bool programMatches = false;   // the writer's last screen is the last grid, no sequence unknown
  bool cursesMatches = false;    // the same for ncurses' (the model may not know its sequences)
  bool reached = false;          // the session reached the screen it ends on
};

std::vector<ScreenSessionResult> measureScreenSessions();

}  // namespace bench
