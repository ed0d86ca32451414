#pragma once
// The steps, input options and table patterns that several parts of the
// survey share.

#include <string_view>

#include "console/answer_input.h"
#include "survey/survey_state.h"

namespace roomheat {

// The room name, the first room step.
inline constexpr StepNumber kRoomNameStep = 3;
// The openings questionnaire: no answer line of its own.
inline constexpr StepNumber kOpeningsStep = 8;
// The last room question: any answer but "*" finishes the room.
inline constexpr StepNumber kCorrectionStep = 17;
// Reaching it closes the room.
inline constexpr StepNumber kRoomClosedStep = 18;

// The answer that backs up one question.
inline constexpr std::string_view kBackUpAnswer = "*";

// The answer is typed right after the question, and the cursor stays there.
inline constexpr InputOptions kAnswerOnTheLine{.suppressQuestionMark = true, .stayOnLine = true};

// The room table's patterns that the rooms-so-far lines use too.
inline constexpr std::string_view kNamePattern = "\\        \\";
inline constexpr std::string_view kTotalPattern = "######";
inline constexpr std::string_view kFeetPattern = "###.#";

}  // namespace roomheat
