#pragma once
// The rooms window with a line to choose: the house answers are its first
// line, then the finished rooms in order. Enter asks the chosen line's
// questions again, Insert starts a new room as a copy of the chosen room,
// Delete deletes it after a [y/n] question; what was chosen is handed back
// to the survey, which carries it out once the window has gone.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/popup_window.h"
#include "console/ports.h"
#include "survey/house_summary.h"

namespace roomheat {

struct RoomsChoice {
  enum class Action { ReopenHouse, ReopenRoom, CopyRoom, DeleteRoom };
  Action action = Action::ReopenHouse;
  std::size_t room = 0;  // the room's place in HouseSummary::rooms(), for a room's action
  friend bool operator==(const RoomsChoice&, const RoomsChoice&) = default;
};

struct RoomsWindowResult {
  PopupKeyHandler::Outcome outcome = PopupKeyHandler::Outcome::Closed;
  std::optional<RoomsChoice> choice;  // none when the window was only looked at
};

// The window's last line while a line can be chosen.
inline constexpr std::string_view kChoosingKeysLine =
    "Up/Dn/Home/End choose  Enter reopen  Ins copy  Del delete  Esc return";

// The mark in the window's left margin on the chosen line (code page 437's
// right-pointing triangle).
inline constexpr std::uint8_t kChosenLineMark = 16;

// The question that stands on the last line before a room is deleted.
std::string deleteQuestion(const FinishedRoom& room);

// Shows the rooms window of `summary` in `region`, the chosen line marked,
// opening on the last room (the house answers when no room is finished).
// Up, Down, Page Up, Page Down, Home and End choose a line, the list
// scrolling to keep it shown; Enter, Insert and Delete (after "y" to its
// question) end the window with a choice; Insert and Delete on the house
// answers ring the bell. The break key gives Outcome::Break; every other
// key, and the end of the input, closes the window without a choice. The
// screen and the cursor are restored before this returns.
RoomsWindowResult chooseInRoomsWindow(Screen& screen, KeySource& keys, Display& display,
                                      const PopupFrame& region, const HouseSummary& summary,
                                      const ProjectSettings& house, const FinishedRoom* inProgress);

}  // namespace roomheat
