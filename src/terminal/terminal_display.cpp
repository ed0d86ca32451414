/*
 * Sends the terminal the bytes the frame writer makes for each present, and nothing when there are
 * none. A resize signal only sets a flag and wakes the key wait; the watched display's next
 * present acts on the flag, so the writer is not touched inside the handler.
 */
#include "terminal/terminal_display.h"

#include <csignal>
#include <string>

#include "terminal/fd_writer.h"
#include "terminal/signal_wakeup.h"

namespace roomheat {
namespace {

// Cursor shown in the terminal's own shape, replace mode, default colours.
constexpr std::string_view kRestoreSequence = "\x1b[?25h\x1b[0 q\x1b[4l\x1b[0m";

volatile sig_atomic_t resizePending = 0;
TerminalDisplay* watchedDisplay = nullptr;

extern "C" void onWindowChange(int) {
  resizePending = 1;
  notifyWakeup();
}

}  // namespace

TerminalDisplay::TerminalDisplay(int fd, TerminalSize size, GlyphSet glyphs)
    : fd_(fd), writer_(size, glyphs) {}

void TerminalDisplay::present(const ScreenGrid& cells, const CursorView& cursor) {
  if (watchedDisplay == this && resizePending) {
    // Cleared before the size is asked: a resize arriving in between sets it again, and the next
    // present asks once more.
    resizePending = 0;
    if (auto size = terminalSize(fd_)) {
      writer_.resize(*size);
    } else {
      // With no size reported the old one stays, but the screen is still repainted.
      writer_.repaintAll();
    }
  }
  std::string bytes = writer_.frame(cells, cursor);
  if (!bytes.empty()) writeAll(fd_, bytes);
}

void TerminalDisplay::bell() { writer_.bell(); }

void TerminalDisplay::repaintAll() { writer_.repaintAll(); }

void TerminalDisplay::resize(TerminalSize size) { writer_.resize(size); }

void TerminalDisplay::restoreDisplay() {
  std::string bytes = writer_.takeBells();
  bytes += kRestoreSequence;
  writeAll(fd_, bytes);
  // The cursor is the terminal's again; a later present sets it afresh.
  writer_.forgetCursor();
}

std::string_view TerminalDisplay::restoreSequence() { return kRestoreSequence; }

void installResizeHandler(TerminalDisplay& display) {
  watchedDisplay = &display;
  struct sigaction action {};
  action.sa_handler = onWindowChange;
  sigemptyset(&action.sa_mask);
  // System calls that can be restarted go on after the signal instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, nullptr);
}

}  // namespace roomheat
