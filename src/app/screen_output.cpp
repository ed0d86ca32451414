/*
 * Stacks a run's displays: the terminal, page or silent one innermost, a holding one around it
 * when asked, a replaying one outermost. Frames enter at the outermost and pass inward. release()
 * therefore opens the holding layer first, then has the outermost send its last frame again.
 */
#include "app/screen_output.h"

#include <cstdlib>
#include <string_view>

#include "app/startup_checks.h"
#include "console/cp437.h"

namespace roomheat {

namespace {

// "linux" and its variants (linux-16color, ...).
bool isLinuxConsole(std::string_view type) { return type == "linux" || type.starts_with("linux-"); }

}  // namespace

ScreenOutput::ScreenOutput(ScreensTo to, bool held, const LocaleCharset& charset) {
  // Stays the target for Nowhere, so the layers below have a display to refer to.
  Display* shown = &silent_;
  switch (to) {
    case ScreensTo::Terminal:
      // The terminal speaks the locale's character set: glyphs go out as
      // UTF-8 or as ASCII stand-ins.
      terminal_ = std::make_unique<TerminalDisplay>(
          kOutputFd, displaySize(terminalSize(kOutputFd)),
          charset.utf8 ? GlyphSet::Utf8 : GlyphSet::AsciiStandIns);
      if (const char* type = std::getenv("TERM"); type != nullptr && isLinuxConsole(type))
        terminal_->useLinuxConsoleCursor();
      shown = terminal_.get();
      break;
    case ScreensTo::Pages:
      pages_ = std::make_unique<PlainPageDisplay>(kOutputFd);
      shown = pages_.get();
      break;
    case ScreensTo::Nowhere:
      break;
  }
  if (held) {
    held_ = std::make_unique<HeldDisplay>(*shown);
    shown = held_.get();
  }
  shown_ = std::make_unique<ReplayDisplay>(*shown);
}

void ScreenOutput::release() {
  if (!held_) return;
  held_->release();
  // Must follow the release: sent earlier, this frame would be held back too.
  shown_->presentAgain();
}

}  // namespace roomheat
