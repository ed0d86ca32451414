/*
 * Copies each frame before passing it on, so presentAgain can repeat it without its caller's grid.
 */
#include "app/replay_display.h"

namespace roomheat {

void ReplayDisplay::present(const ScreenGrid& cells, const CursorView& cursor) {
  last_ = Frame{cells, cursor};
  shown_.present(cells, cursor);
}

void ReplayDisplay::presentAgain() {
  if (last_) shown_.present(last_->cells, last_->cursor);
}

}  // namespace roomheat
