/*
 * Sorts keys into help and rooms requests, then fills and shows the matching window. opensPopup
 * and showPopup repeat the same tests, so they agree as long as the question's tag stays the same.
 */
#include "app/popup_keys.h"

#include <vector>

#include "console/popup_window.h"
#include "survey/help_texts.h"

namespace roomheat {

// Modifiers must match exactly: Alt+Shift+Period or Ctrl+F1 is no help key.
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

PopupKeyHandler::Outcome PopupKeys::showPopup(const Key& key, Screen& screen, KeySource& keys,
                                              Display& display) {
  const int tag = currentTag_();
  const PopupFrame frame = popupFrameForTag(tag);
  std::vector<std::string> lines;
  if (isRoomsKey(key)) {
    // Three text rows stay outside the body: 15 rows leave 12 for it.
    const int bodyRows = frame.textRows() - 3;
    lines = popupPageLines(kHouseSummaryTitle,
                           summaryBody(rooms_, static_cast<std::size_t>(bodyRows)),
                           frame.textRows());
  } else if (const HelpText* help = helpTextFor(tag)) {
    lines = helpWindowLines(*help, frame.textRows());
  } else {
    // Reached only for keys that opensPopup refuses; nothing is drawn.
    return Outcome::Closed;
  }
  return showPopupWindow(screen, keys, display, frame, lines);
}

}  // namespace roomheat
