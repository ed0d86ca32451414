#pragma once
// The reference session: the three house answers and one room (KITCHEN)
// answered straight through, every answer a line ended by Enter, as the
// example answers (examples/kitchen.txt) give them. The pty run and the
// in-process run type exactly these keys.

#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The answer lines in the order the program asks for them.
const std::vector<std::string>& referenceAnswers();

// The answer lines of one room, for the batch input.
const std::vector<std::string>& roomAnswers();

// The question that shows the session has reached the next room.
inline constexpr std::string_view kNextRoomQuestion = "ROOM NAME? .4q";
// The first house question, the end of the start-up measure.
inline constexpr std::string_view kFirstQuestion =
    "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q";

// Enter as a terminal sends it.
inline constexpr char kEnter = '\r';

}  // namespace bench
