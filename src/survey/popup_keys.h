#pragma once
// The keys that open a pop-up window while an answer is typed: Alt+Period and
// F1 the help of the question being asked, F2 the house answers and the rooms
// finished so far with the house total.

#include <functional>
#include <utility>

#include "console/answer_input.h"
#include "survey/house_summary.h"
#include "survey/rooms_window.h"
#include "survey/survey_state.h"

namespace roomheat {

class PopupKeys : public PopupKeyHandler {
 public:
  // The tag (1 to 22) of the question being asked, from the survey's own
  // tables; any other value when no question is on the screen.
  using QuestionTag = std::function<int()>;

  // `survey` is read when F2 is pressed: the house answers given so far, and
  // at a room's last question the room itself.
  PopupKeys(QuestionTag currentTag, const HouseSummary& rooms, const SurveyState& survey)
      : currentTag_(std::move(currentTag)), rooms_(rooms), survey_(survey) {}

  // Lets the rooms window choose a line during a room whenever `canChoose`
  // says so; the choice is handed to `carryOut` once the window has gone,
  // while the answer line underneath still waits. While `replacing` says a
  // finished room is being asked again, the room at its last question is
  // not listed beside it: the list holds its old figures until it finishes.
  void allowChoices(std::function<bool()> canChoose,
                    std::function<void(const RoomsChoice&)> carryOut,
                    std::function<bool()> replacing) {
    canChoose_ = std::move(canChoose);
    carryOut_ = std::move(carryOut);
    replacing_ = std::move(replacing);
  }

  static bool isHelpKey(const Key& key);
  static bool isRoomsKey(const Key& key);

  // The help keys open a window only while a question with a help text is
  // asked; F2 always does.
  bool opensPopup(const Key& key) const override;
  Outcome showPopup(const Key& key, Screen& screen, KeySource& keys, Display& display) override;

 private:
  QuestionTag currentTag_;
  const HouseSummary& rooms_;
  const SurveyState& survey_;
  std::function<bool()> canChoose_;
  std::function<void(const RoomsChoice&)> carryOut_;
  std::function<bool()> replacing_;
};

// Where the rooms window may stand while the question of `tag` is asked: on
// the title screen where the help window stands, above the question; during
// a room anywhere from row 3 to row 24, below the prompt window.
PopupFrame roomsWindowRegion(int tag);

}  // namespace roomheat
