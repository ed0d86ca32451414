#pragma once
// An answer file run through the survey unseen, under the answer-file
// rules: the answers that stand (each question answered once, as the
// survey read it, labelled with its question and room), and the message of
// a line refused or of a run-time error, if one stopped it. --edit makes
// its view of the first and checks the edited view with the second.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/answer_view.h"

namespace roomheat {

struct AnswerReview {
  std::vector<LabelledAnswer> answers;  // the answers that stand, in order
  std::optional<std::string> failure;   // why the answers were stopped
};

// `sourceName` and `shownLine` name the lines in messages; warnings of
// probable typos go to standard error when `warnings` is set. An end of the
// answers anywhere is no failure: a survey kept half-way can be resumed.
AnswerReview reviewAnswers(std::string_view text, const std::string& sourceName,
                           const std::function<long(long)>& shownLine, bool warnings);

// The same for the file open on `fd`, read from where it stands, the
// answers that stand handed to `standing` one by one as the survey gets to
// them (a room's when it is finished), so that a long file is never held
// whole.
struct ReviewEnd {
  std::optional<std::string> failure;
  long linesRead = 0;    // the lines read, a refused one included
  bool refused = false;  // the failure is a refused line
  // The file's keys read before the last line read began (that of the
  // failure, when there is one): the keys a pop-up window took included.
  long keysBeforeLastLine = 0;
};
ReviewEnd reviewAnswerFile(int fd, const std::string& sourceName,
                           const std::function<long(long)>& shownLine, bool warnings,
                           const std::function<void(const LabelledAnswer&)>& standing);

}  // namespace roomheat
