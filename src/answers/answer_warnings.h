#pragma once
// Answers an answer file gives that are accepted but probably typos: a word
// where a room measurement or factor is asked (it counts as 0), a number
// with other text after it (only the number counts), and a room name that is
// empty or a number (the likely sign of a line missing or one too many).

#include <optional>
#include <string>
#include <string_view>

namespace roomheat {

// What is wrong with the accepted line at the question of `tag`, as the end
// of a warning ("is not a number and counts as 0"); none when nothing is.
std::optional<std::string> probableTypo(int tag, std::string_view line);

}  // namespace roomheat
