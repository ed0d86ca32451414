#pragma once
// The display on a terminal: the grid is shown with ECMA-48 cursor
// positioning and UTF-8 glyphs, each present sending only what changed, in
// one write.

#include <optional>
#include <string>
#include <string_view>

#include "console/ports.h"
#include "terminal/frame_writer.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

class TerminalDisplay : public Display {
 public:
  TerminalDisplay(int fd, TerminalSize size, GlyphSet glyphs = GlyphSet::Utf8);

  void present(const ScreenGrid& cells, const CursorView& cursor) override;
  // Sounds with the next present; every bell rings, however many come before it.
  void bell() override;

  // The next present repaints the whole screen (after SIGCONT, SIGWINCH).
  void repaintAll();
  // The terminal's size changed: the next present repaints for that size.
  void resize(TerminalSize size);
  // The cursor to the start of the line below the last screen's text, shown,
  // its shape back as it was, replace mode, default colours; one write.
  // Bells still pending go out first.
  void restoreDisplay();
  // The bytes restoreDisplay writes before the terminal's cursor style is
  // known, for signal handlers (write(2) them): the cursor in the terminal's
  // default shape.
  static std::string_view restoreSequence();
  // The bytes restoreDisplay writes now (after the cursor place).
  std::string_view currentRestoreSequence() const { return restore_; }

  // The Linux console (TERM=linux): its own cursor shapes, and its default
  // shape back at the end.
  void useLinuxConsoleCursor();
  // Whether the terminal is asked for its cursor style (not the Linux
  // console, which would print the request).
  bool asksCursorStyle() const { return shapes_ == CursorShapes::Decscusr; }
  // Asks for the cursor's style (DECRQSS for DECSCUSR), then for the
  // terminal's attributes (DA1), which every terminal answers: an answer to
  // the second without one to the first means no style will come. Before
  // the first present, so that the style is the one the program found.
  void askCursorStyle();
  // The style the terminal reported (0 to 6) is the one the end puts back;
  // nullopt: the terminal's default (CSI 0 SP q; the Linux console's own
  // default whatever the style). The signal handlers write the same from
  // now on.
  void restoreCursorStyle(std::optional<int> style);

 private:
  void setRestoreSequence(std::string sequence);

  int fd_;
  FrameWriter writer_;
  CursorShapes shapes_ = CursorShapes::Decscusr;
  std::string restore_;
};

// Watches SIGWINCH for this display: the handler only sets a flag and wakes
// the key wait (notifyWakeup, so call initSignalWakeup first); the display's
// next present asks the terminal for its size and repaints everything. The
// key source's wake-up handler should present again so the repaint shows at
// once. One display at a time is watched.
void installResizeHandler(TerminalDisplay& display);

}  // namespace roomheat
