/*
 * Runs probableSlips on an accepted line and hands on just its warning texts, moved out in the
 * order they came.
 */
#include "answers/answer_warnings.h"

#include "survey/probable_slips.h"

namespace roomheat {

std::vector<std::string> probableTypos(AskedQuestion asked, std::string_view line,
                                       const SurveyState& before) {
  std::vector<std::string> warnings;
  for (ProbableSlip& slip : probableSlips(asked, line, before))
    warnings.push_back(std::move(slip.warning));
  return warnings;
}

}  // namespace roomheat
