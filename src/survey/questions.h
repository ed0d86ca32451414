#pragma once
// Every question the survey asks, with the tag (" .Nq", N from 1 to 22) that
// ends its text on the screen and names it for the help window.

#include <span>
#include <string>
#include <string_view>

#include "survey/survey_state.h"

namespace roomheat {

struct Question {
  int tag;                // 1 to 22
  std::string_view text;  // as printed, the tag included
};

// The house questions, asked on the title screen at steps 0, 1 and 2.
inline constexpr Question kWaterTemperatureQuestion{
    1, "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q"};
inline constexpr Question kBtuPerFootQuestion{2, "HOW MANY BTU PER LINEAR FOOT OF BASEBOARD? .2q"};
inline constexpr Question kDesignTempDifferenceQuestion{
    3, "DESIGN TEMPERATURE DIFFERENCE BETWEEN INSIDE AND OUTSIDE HOUSE? .3q"};

// The questions of the openings questionnaire (step 8).
inline constexpr Question kMainEntryQuestion{
    9, "IS THIS THE MAIN ENTRY ROOM INTO THE HOUSE? <YES = +>? .9q"};
inline constexpr Question kWeatherstripQuestion{
    10, "DO THE WINDOWS HAVE WEATHERSTRIPPING AND/OR STORM SASH? <YES = +>? .10q"};
inline constexpr Question kWallsWithOpeningsQuestion{
    11, "HOW MANY WALLS WITH OPENINGS EXPOSED TO THE OUTDOORS? .11q"};
// The opening list's questions are printed in pieces around the opening number.
inline constexpr int kOpeningHeightTag = 12;
inline constexpr int kOpeningWidthTag = 13;

// The question of a room step (3 to 7, 9 to 17); none for step 8, which asks
// its own questions, and for any other step.
const Question* roomQuestion(StepNumber step);

// The tag of the question a step asks: 1 to 3 for the house steps, the room
// question's tag for the room steps, the first questionnaire tag (9) for step
// 8, and 0 for a step that asks nothing.
int questionTag(StepNumber step);

// Every question's tag and text in tag order; the two opening questions
// appear as their fixed part ("HEIGHT OF OPENING # .12q" and
// "WIDTH OF OPENING # .13q").
std::span<const Question> allQuestions();

// A question as a message names it: its text with the tag in parentheses,
// "HEIGHT? (.5q)"; for tag 0, the empty prompt of a step backed up beyond
// the room name.
std::string questionDescription(int tag);

}  // namespace roomheat
