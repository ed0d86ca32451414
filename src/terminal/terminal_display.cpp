/*
 * Sends the frame writer's bytes to the terminal and maintains the sequence that hands the
 * terminal back at the end. Bell, resize and repaint requests go to the writer and take effect
 * with a later present. A window-size signal only raises a flag, which present turns into a new
 * size before it builds the frame. Each change of the restore sequence is also passed on for the
 * exit signals.
 */
#include "terminal/terminal_display.h"

#include <pthread.h>

#include <csignal>
#include <string>

#include "terminal/exit_signals.h"
#include "terminal/fd_writer.h"
#include "terminal/signal_wakeup.h"

namespace roomheat {
namespace {

// Cursor shown in the terminal's own shape, replace mode, default colours.
constexpr std::string_view kRestoreSequence = "\x1b[?25h\x1b[0 q\x1b[4l\x1b[0m";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kModesBack = "\x1b[4l\x1b[0m";
// The Linux console's default cursor shape.
constexpr std::string_view kLinuxDefaultCursor = "\x1b[?0c";
constexpr std::string_view kCursorStyleRequest = "\x1bP$q q\x1b\\";
constexpr std::string_view kAttributesRequest = "\x1b[c";

volatile sig_atomic_t resizePending = 0;
TerminalDisplay* watchedDisplay = nullptr;

extern "C" void onWindowChange(int) {
  resizePending = 1;
  // The flag alone could be missed if the signal came just before the key wait began; the byte in
  // the pipe ends that wait too.
  notifyWakeup();
}

}  // namespace

TerminalDisplay::TerminalDisplay(int fd, TerminalSize size, GlyphSet glyphs)
    : fd_(fd), writer_(size, glyphs), restore_(kRestoreSequence) {}

void TerminalDisplay::setRestoreSequence(std::string sequence) {
  // A handler must never see the sequence half changed.
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &before);
  restore_ = std::move(sequence);
  setDisplayRestoreSequence(restore_);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void TerminalDisplay::useLinuxConsoleCursor() {
  // Must come before restoreCursorStyle, which chooses its sequence by shapes_.
  shapes_ = CursorShapes::LinuxConsole;
  writer_.setCursorShapes(shapes_);
  restoreCursorStyle(std::nullopt);
}

void TerminalDisplay::askCursorStyle() {
  if (!asksCursorStyle()) return;
  writeAll(fd_, std::string(kCursorStyleRequest) + std::string(kAttributesRequest));
}

void TerminalDisplay::restoreCursorStyle(std::optional<int> style) {
  if (shapes_ == CursorShapes::LinuxConsole) {
    setRestoreSequence(std::string(kShowCursor) + std::string(kLinuxDefaultCursor) +
                       std::string(kModesBack));
    return;
  }
  // A reported 5 gives CSI 5 SP q; no report, or a value such as 7, gives 0, the terminal's
  // default.
  const int shape = style && *style >= 0 && *style <= 6 ? *style : 0;
  setRestoreSequence(std::string(kShowCursor) + "\x1b[" + std::to_string(shape) + " q" +
                     std::string(kModesBack));
}

void TerminalDisplay::present(const ScreenGrid& cells, const CursorView& cursor) {
  if (watchedDisplay == this && resizePending) {
    // Cleared before the size is read: a signal arriving after this raises the flag again, and the
    // next present asks once more. Cleared afterwards, that change would be lost.
    resizePending = 0;
    if (auto size = terminalSize(fd_)) {
      writer_.resize(*size);
    } else {
      // With no size to be had the writer keeps its old one, but the window may have disturbed the
      // text, so everything is sent again.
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
  // The shell's prompt and the lines after the program come below its last
  // screen, never over it.
  bytes += writer_.cursorBelowText();
  bytes += restore_;
  writeAll(fd_, bytes);
  // The cursor is the terminal's again; a later present sets it afresh.
  writer_.forgetCursor();
}

std::string_view TerminalDisplay::restoreSequence() { return kRestoreSequence; }

void installResizeHandler(TerminalDisplay& display) {
  // Set before the handler is installed, so the first signal already finds its display. The
  // pointer is only compared in present, never followed.
  watchedDisplay = &display;
  struct sigaction action {};
  action.sa_handler = onWindowChange;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, nullptr);
}

}  // namespace roomheat
