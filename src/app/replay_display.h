#pragma once
// A display that remembers the last frame it was given, so a wake-up outside
// the console (a continue after a stop, a resize) can show it again without
// knowing whether an answer is being typed.

#include <optional>

#include "console/ports.h"

namespace roomheat {

class ReplayDisplay : public Display {
 public:
  explicit ReplayDisplay(Display& shown) : shown_(shown) {}

  void present(const ScreenGrid& cells, const CursorView& cursor) override;
  void bell() override { shown_.bell(); }

  // Presents the last frame again; nothing before the first.
  void presentAgain();

 private:
  struct Frame {
    ScreenGrid cells;
    CursorView cursor;
  };
  Display& shown_;
  std::optional<Frame> last_;
};

}  // namespace roomheat
