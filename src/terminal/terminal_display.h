#pragma once
// The display on a terminal: the grid is shown with ECMA-48 cursor
// positioning and UTF-8 glyphs, each present sending only what changed, in
// one write.

#include <string_view>

#include "console/ports.h"
#include "terminal/frame_writer.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

class TerminalDisplay : public Display {
 public:
  TerminalDisplay(int fd, TerminalSize size);

  void present(const ScreenGrid& cells, const CursorView& cursor) override;
  // Sounds with the next present; every bell rings, however many come before it.
  void bell() override;

  // The next present repaints the whole screen (after SIGCONT, SIGWINCH).
  void repaintAll();
  // The terminal's size changed: the next present repaints for that size.
  void resize(TerminalSize size);
  // Cursor shown, cursor shape back to the terminal's default, replace mode,
  // default colours; one write. Bells still pending go out first.
  void restoreDisplay();
  // The bytes restoreDisplay writes, for signal handlers (write(2) them).
  static std::string_view restoreSequence();

 private:
  int fd_;
  FrameWriter writer_;
};

// Watches SIGWINCH for this display: the handler only sets a flag and wakes
// the key wait (notifyWakeup, so call initSignalWakeup first); the display's
// next present asks the terminal for its size and repaints everything. The
// key source's wake-up handler should present again so the repaint shows at
// once. One display at a time is watched.
void installResizeHandler(TerminalDisplay& display);

}  // namespace roomheat
