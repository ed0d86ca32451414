#pragma once
// An answer file run through the survey unseen, under the answer-file
// rules: which question each accepted line answered, and the message of a
// line refused or of a run-time error, if one stopped it. --edit labels its
// view with the first and checks the edited view with the second.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/answer_view.h"

namespace roomheat {

struct AnswerReview {
  std::vector<LabelledAnswer> answers;  // the accepted lines, in order
  std::optional<std::string> failure;   // why the answers were stopped
  std::size_t roomsFinished = 0;
  std::string houseTotal;        // the summary page's house total BTUH
  bool endsInsideARoom = false;  // stopped past a room's name, before its end
};

// `sourceName` and `shownLine` name the lines in messages; warnings of
// probable typos go to standard error when `warnings` is set. An end of the
// answers anywhere is no failure: a survey kept half-way can be resumed.
AnswerReview reviewAnswers(std::string_view text, const std::string& sourceName,
                           const std::function<long(long)>& shownLine, bool warnings);

}  // namespace roomheat
