#pragma once
// Where a run's screens go: drawn on the terminal, written as plain-text
// pages, or nowhere (a report takes their place). The console draws into
// `display()`, which remembers the last frame so that a wake-up (a resize, a
// continue) can show it again; for --resume it shows nothing until released.

#include <memory>

#include "answers/resume_keys.h"
#include "app/replay_display.h"
#include "app/run_plan.h"
#include "app/silent_display.h"
#include "terminal/plain_page_display.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

class ScreenOutput {
 public:
  // `held`: nothing is shown until release() (the saved answers of --resume).
  ScreenOutput(ScreensTo to, bool held, const LocaleCharset& charset);

  ReplayDisplay& display() { return *shown_; }
  // The terminal the screens are drawn on; null when they are not.
  TerminalDisplay* terminal() { return terminal_.get(); }
  // The plain-text pages; null when the screens are not written as pages.
  PlainPageDisplay* pages() { return pages_.get(); }

  // Shows what the display was last given, and everything after it.
  void release();

 private:
  std::unique_ptr<TerminalDisplay> terminal_;
  std::unique_ptr<PlainPageDisplay> pages_;
  SilentDisplay silent_;
  std::unique_ptr<HeldDisplay> held_;
  std::unique_ptr<ReplayDisplay> shown_;
};

}  // namespace roomheat
