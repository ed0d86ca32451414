#pragma once
// A display that shows nothing: the survey runs unseen while another report
// (the CSV table) takes the place of its pages.

#include "console/ports.h"

namespace roomheat {

class SilentDisplay : public Display {
 public:
  void present(const ScreenGrid&, const CursorView&) override {}
  void bell() override {}
};

}  // namespace roomheat
