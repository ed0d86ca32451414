#pragma once
// Answers that are accepted but are probably slips: a word where a number is
// asked (it counts as 0, or leaves a factor the openings set as it is), a
// number with other text after it (only the number counts), a room name that
// is empty or a number (the likely sign of a line missing or one too many),
// a number outside what is plausible for its question, and two rooms that
// cannot be: a wall factor above the opening factor (a negative glass loss)
// and an exposed wall longer than the room's perimeter.

#include <string>
#include <string_view>
#include <vector>

#include "survey/questions.h"
#include "survey/survey_state.h"

namespace roomheat {

struct ProbableSlip {
  // What is odd, as the end of an answer file's warning, after the answer
  // and the question: "is not a number and counts as 0".
  std::string warning;
  // The same for the screen's note, after the answer, in capitals:
  // "IS NOT A NUMBER: FLOOR FACTOR COUNTS AS 0".
  std::string note;
};

// The probable slips of `line`, accepted as the answer to `asked`, the
// survey as it stood before the answer was stored; none for the back-up
// answer "*" and for Enter alone where it means 0 or keeps a factor.
std::vector<ProbableSlip> probableSlips(AskedQuestion asked, std::string_view line,
                                        const SurveyState& before);

// The note line the screen shows for the slip of `line` at `asked`, at most
// a screen row wide: NOTE: "o.026" IS NOT A NUMBER: FLOOR FACTOR COUNTS AS 0
// (* BACKS UP), the last part at the questions where "*" backs up.
std::string slipNoteLine(AskedQuestion asked, std::string_view line, const ProbableSlip& slip);

}  // namespace roomheat
