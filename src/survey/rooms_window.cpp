#include "survey/rooms_window.h"

#include <algorithm>

namespace roomheat {

namespace {

// The chosen line: 0 the house answers, n the n-th finished room.
struct Chooser {
  std::size_t chosen = 0;
  std::size_t lastLine = 0;  // the number of finished rooms

  // The line after `key`; a key that does not choose leaves it.
  std::size_t after(const Key& key, std::size_t page) const {
    switch (key.id) {
      case KeyId::Up:
        return chosen > 0 ? chosen - 1 : 0;
      case KeyId::Down:
        return std::min(chosen + 1, lastLine);
      case KeyId::PageUp:
        return chosen > page ? chosen - page : 0;
      case KeyId::PageDown:
        return std::min(chosen + page, lastLine);
      case KeyId::Home:
        return 0;
      case KeyId::End:
        return lastLine;
      default:
        return chosen;
    }
  }
};

bool isKey(const Key& key, KeyId id) { return key.id == id && !key.alt && !key.ctrl; }
bool isEnter(const Key& key) { return key.id == KeyId::Character && key.code == 13 && !key.alt; }
bool isYes(const Key& key) {
  return key.id == KeyId::Character && (key.code == 'y' || key.code == 'Y') && !key.alt;
}

}  // namespace

std::string deleteQuestion(const FinishedRoom& room) {
  return "DELETE ROOM " + documentName(room) + "? [y/n]";
}

RoomsWindowResult chooseInRoomsWindow(Screen& screen, KeySource& keys, Display& display,
                                      const PopupFrame& region, const HouseSummary& summary,
                                      const ProjectSettings& house,
                                      const FinishedRoom* inProgress) {
  ScrollingPopupText text = roomsWindowText(summary, house, 3, inProgress);
  const ScrollingLayout layout = scrollingLayout(region, text);
  // The rooms lead the list (every room is kept, so no line counts earlier
  // ones); the house answers stand on the head's second line.
  constexpr std::size_t kHouseLine = 1;
  const std::size_t roomCount = summary.rooms().size();
  Chooser chooser{roomCount, roomCount};
  std::size_t first = layout.scrolls && text.startAtEnd ? text.list.size() - layout.listRows : 0;
  std::string closingLine(kChoosingKeysLine);

  PopupCover covered(screen, layout.top, layout.bottom);
  for (;;) {
    // The chosen room's line is kept in view; the house answers show the
    // list from its start.
    const std::size_t line = chooser.chosen > 0 ? chooser.chosen - 1 : 0;
    if (line < first) first = line;
    if (line >= first + layout.listRows) first = line + 1 - layout.listRows;
    // The last line names the keys; the blank line above it tells which
    // lines of a long list are shown.
    if (layout.scrolls && !text.foot.empty())
      text.foot.back() = std::to_string(first + 1) + "-" + std::to_string(first + layout.listRows) +
                         " of " + std::to_string(text.list.size());
    drawPopupBox(screen, layout.top, layout.bottom,
                 scrollingLines(text, layout, first, closingLine));
    const std::size_t row =
        chooser.chosen == 0 ? kHouseLine : text.head.size() + (chooser.chosen - 1 - first);
    if (row < layout.textRows)
      screen.setCell(layout.top + 1 + static_cast<int>(row), kPopupLeft + 1, kChosenLineMark);
    display.present(screen.cells(), screen.cursorView(false, CursorShape::Underline));

    const std::optional<Key> key = keys.nextKey();
    if (!key) return {};
    if (isBreakKey(*key)) return {PopupKeyHandler::Outcome::Break, std::nullopt};
    const bool deleting = closingLine != kChoosingKeysLine;
    closingLine = kChoosingKeysLine;
    if (deleting) {
      // The answer to the [y/n] question: anything but yes keeps the room.
      if (isYes(*key))
        return {PopupKeyHandler::Outcome::Closed,
                RoomsChoice{RoomsChoice::Action::DeleteRoom, chooser.chosen - 1}};
      continue;
    }
    if (isScrollKey(*key)) {
      chooser.chosen = chooser.after(*key, layout.listRows);
      continue;
    }
    const bool onRoom = chooser.chosen > 0;
    if (isEnter(*key)) {
      if (!onRoom) return {PopupKeyHandler::Outcome::Closed, RoomsChoice{}};
      return {PopupKeyHandler::Outcome::Closed,
              RoomsChoice{RoomsChoice::Action::ReopenRoom, chooser.chosen - 1}};
    }
    if (isKey(*key, KeyId::Insert) || isKey(*key, KeyId::Delete)) {
      if (!onRoom) {
        display.bell();
        continue;
      }
      if (key->id == KeyId::Insert)
        return {PopupKeyHandler::Outcome::Closed,
                RoomsChoice{RoomsChoice::Action::CopyRoom, chooser.chosen - 1}};
      closingLine = deleteQuestion(summary.rooms()[chooser.chosen - 1]);
      continue;
    }
    return {};
  }
}

}  // namespace roomheat
