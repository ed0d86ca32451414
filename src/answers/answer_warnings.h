#pragma once
// Answers an answer file gives that are accepted but probably typos: a word
// where a room measurement or factor is asked, a number with other text
// after it, a room name that is empty or a number, a number outside what is
// plausible for its question, and a room that cannot be (see
// survey/probable_slips.h, which the screen's notes share).

#include <string>
#include <string_view>
#include <vector>

#include "survey/questions.h"
#include "survey/survey_state.h"

namespace roomheat {

// What is wrong with the accepted line at the question `asked`, the survey
// as it stood before the answer was stored, each as the end of a warning
// ("is not a number and counts as 0"); none when nothing is.
std::vector<std::string> probableTypos(AskedQuestion asked, std::string_view line,
                                       const SurveyState& before);

}  // namespace roomheat
