/*
 * Decides which keys open a pop-up over the question being asked and runs the window they open.
 * opensPopup is the test and showPopup the action; both take the question from currentTag_ at the
 * moment of the key press, so the window matches what is then on the screen. F2 leads to a rooms
 * window, with choices or just for reading, and the help keys to the help text of the tag.
 */
#include "survey/popup_keys.h"

#include <optional>
#include <vector>

#include "console/popup_window.h"
#include "survey/help_texts.h"
#include "survey/questions.h"
#include "survey/room_steps.h"

namespace roomheat {

bool PopupKeys::isHelpKey(const Key& key) {
  const bool altPeriod =
      key.id == KeyId::Character && key.code == '.' && key.alt && !key.ctrl && !key.shift;
  const bool f1 = key.id == KeyId::Function && key.code == 1 && !key.alt && !key.ctrl && !key.shift;
  return altPeriod || f1;
}

bool PopupKeys::isRoomsKey(const Key& key) {
  return key.id == KeyId::Function && key.code == 2 && !key.alt && !key.ctrl && !key.shift;
}

bool PopupKeys::opensPopup(const Key& key) const {
  if (isRoomsKey(key)) return true;
  return isHelpKey(key) && helpTextFor(currentTag_()) != nullptr;
}

// Any tag outside the house questions, 0 included, gets the larger region.
PopupFrame roomsWindowRegion(int tag) {
  if (tag >= kWaterTemperatureQuestion.tag && tag <= kDesignTempDifferenceQuestion.tag) {
    return popupFrameForTag(tag);
  }
  return PopupFrame{3, 24};
}

PopupKeyHandler::Outcome PopupKeys::showPopup(const Key& key, Screen& screen, KeySource& keys,
                                              Display& display) {
  const int tag = currentTag_();
  if (isRoomsKey(key)) {
    const int houseAnswered = houseAnsweredAt(tag, survey_);
    const bool houseQuestion =
        tag >= kWaterTemperatureQuestion.tag && tag <= kDesignTempDifferenceQuestion.tag;
    // Holds the room that inProgress points to, so it must live until the window has closed.
    std::optional<FinishedRoom> lastQuestion;
    const bool replacing = replacing_ && replacing_();
    if (tag == questionOf(kRoomSteps.back()).tag && !replacing)
      lastQuestion = roomInProgress(survey_);
    const FinishedRoom* inProgress = lastQuestion ? &*lastQuestion : nullptr;
    // Both callbacks are empty until allowChoices is called, and calling an empty std::function
    // throws, hence the tests before canChoose_(). Without a choice to offer, F2 falls through to
    // the read-only window.
    if (!houseQuestion && canChoose_ && carryOut_ && canChoose_()) {
      const RoomsWindowResult result = chooseInRoomsWindow(
          screen, keys, display, roomsWindowRegion(tag), rooms_, survey_.project, inProgress);
      if (result.choice) carryOut_(*result.choice);
      return result.outcome;
    }
    const ScrollingPopupText text =
        roomsWindowText(rooms_, survey_.project, houseAnswered, inProgress);
    return showScrollingPopupWindow(screen, keys, display, roomsWindowRegion(tag), text);
  }
  if (const HelpText* help = helpTextFor(tag)) {
    const PopupFrame frame = popupFrameForTag(tag);
    const std::vector<std::string> lines = helpWindowLines(*help, frame.textRows());
    return showPopupWindow(screen, keys, display, frame, lines);
  }
  // Reached when a help key comes at a tag without help text; nothing is drawn.
  return Outcome::Closed;
}

}  // namespace roomheat
