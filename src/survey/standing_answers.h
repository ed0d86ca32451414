#pragma once
// The answers that stand for a whole survey: the house settings, every
// finished room in the order of the list, then the room in progress, each
// question answered once with the answer that counts (no superseded answer,
// no "*"). Replayed, they give the same rooms, figures and reports as the
// full record of the session; the files are rewritten with them.

#include <optional>
#include <string>
#include <vector>

#include "survey/answer_record.h"
#include "survey/house_summary.h"
#include "survey/survey_state.h"

namespace roomheat {

struct StandingAnswer {
  int room = 0;  // 0 for the house settings, then 1, 2, ... as in the list
  AnswerLine line;
};

// The house settings' lines as far as they were answered.
std::vector<AnswerLine> houseAnswerLines(const SurveyState& state);
// The room in progress' lines up to the question it is at.
std::vector<AnswerLine> roomInProgressLines(const SurveyState& state);

// The whole survey's; none when the list no longer holds every room
// finished (past HouseSummary::kKeptRooms).
std::optional<std::vector<StandingAnswer>> standingAnswers(const SurveyState& state,
                                                           const HouseSummary& rooms);
// Their texts alone, as an answer file holds them one a line.
std::optional<std::vector<std::string>> standingAnswerTexts(const SurveyState& state,
                                                            const HouseSummary& rooms);

}  // namespace roomheat
