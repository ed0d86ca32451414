#pragma once
// The keys of --resume: first the saved answers, read under answer-file
// rules without drawing, then the terminal's. The switch happens once, when
// the file is used up, and runs a hook that takes the terminal and shows the
// screen the answers have built.

#include <functional>

#include "console/ports.h"

namespace roomheat {

class ResumeKeys : public KeySource {
 public:
  ResumeKeys(KeySource& saved, KeySource& typed, std::function<void()> onSavedUsedUp)
      : saved_(saved), typed_(typed), onSavedUsedUp_(std::move(onSavedUsedUp)) {}

  std::optional<Key> nextKey() override;
  bool keyWaiting() override;
  // Only what was typed: the saved answers are not type-ahead.
  void discardTypeAhead() override;

  bool atTerminal() const { return atTerminal_; }

 private:
  void switchToTerminal();

  KeySource& saved_;
  KeySource& typed_;
  std::function<void()> onSavedUsedUp_;
  bool atTerminal_ = false;
};

// A display that shows nothing until it is released: the saved answers are
// replayed unseen, and the screen they leave is shown as one frame.
class HeldDisplay : public Display {
 public:
  explicit HeldDisplay(Display& shown) : shown_(shown) {}

  void present(const ScreenGrid& cells, const CursorView& cursor) override {
    if (!held_) shown_.present(cells, cursor);
  }
  void bell() override {
    if (!held_) shown_.bell();
  }
  void release() { held_ = false; }
  bool held() const { return held_; }

 private:
  Display& shown_;
  bool held_ = true;
};

}  // namespace roomheat
