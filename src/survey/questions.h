#pragma once
// Every question the survey asks, with the tag (" .Nq", N from 1 to 22) that
// ends its text on the screen and names it for the help window. The room
// steps' questions stand in their rows of the room steps table, which gives
// them their tags.

#include <span>
#include <string>
#include <string_view>

namespace roomheat {

struct Question {
  int tag = 0;            // 1 to 22; 0 for no question
  std::string_view text;  // as printed, the tag included
};

// No question of a step's own: the empty prompt of a step backed up below
// the room name, and the openings step, whose questionnaire asks its own.
inline constexpr Question kNoQuestion{};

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
// The opening list's questions: the screen shows the opening's number after
// the '#' ("HEIGHT OF OPENING # 1  .12q").
inline constexpr Question kOpeningHeightQuestion{12, "HEIGHT OF OPENING # .12q"};
inline constexpr Question kOpeningWidthQuestion{13, "WIDTH OF OPENING # .13q"};
// The tags the questionnaire takes, one after the other.
inline constexpr int kOpeningsQuestionCount =
    kOpeningWidthQuestion.tag - kMainEntryQuestion.tag + 1;

// Every question's tag and text in tag order.
std::span<const Question> allQuestions();

// The question being asked: its tag, and for the opening list's questions
// the number of the opening (0 for the other questions).
struct AskedQuestion {
  AskedQuestion(int tag = 0, int opening = 0) : tag(tag), opening(opening) {}
  int tag;
  int opening;
};

// A question as a message names it: its text with the tag in parentheses,
// "HEIGHT? (.5q)", the opening's number after the '#' as the screen shows it
// ("HEIGHT OF OPENING # 2 (.12q)"); for tag 0, the empty prompt of a step
// backed up beyond the room name.
std::string questionDescription(AskedQuestion asked);

}  // namespace roomheat
