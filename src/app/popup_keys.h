#pragma once
// The keys that open a pop-up window while an answer is typed: Alt+Period and
// F1 the help of the question being asked, F2 the rooms finished so far with
// the house total.

#include <functional>
#include <utility>

#include "console/answer_input.h"
#include "survey/house_summary.h"

namespace roomheat {

class PopupKeys : public PopupKeyHandler {
 public:
  // The tag (1 to 22) of the question being asked, from the survey's own
  // tables; any other value when no question is on the screen.
  using QuestionTag = std::function<int()>;

  PopupKeys(QuestionTag currentTag, const HouseSummary& rooms)
      : currentTag_(std::move(currentTag)), rooms_(rooms) {}

  static bool isHelpKey(const Key& key);
  static bool isRoomsKey(const Key& key);

  // The help keys open a window only while a question with a help text is
  // asked; F2 always does.
  bool opensPopup(const Key& key) const override;
  Outcome showPopup(const Key& key, Screen& screen, KeySource& keys, Display& display) override;

 private:
  QuestionTag currentTag_;
  const HouseSummary& rooms_;
};

}  // namespace roomheat
