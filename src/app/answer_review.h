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
  std::size_t roomsFinished = 0;
  std::string houseTotal;        // the summary page's house total BTUH
  bool endsInsideARoom = false;  // stopped past a room's name, before its end
  long linesRead = 0;            // the lines read, a refused one included
  // The keys read before the last line read began (that of the failure,
  // when there is one): the keys a pop-up window took included.
  long keysBeforeLastLine = 0;
};

// `sourceName` and `shownLine` name the lines in messages; warnings of
// probable typos go to standard error when `warnings` is set. An end of the
// answers anywhere is no failure: a survey kept half-way can be resumed.
// The answers that stand are handed to `standing` one by one as the survey
// gets to them (a room's when it is finished), when it is given, instead
// of being kept in `answers`.
AnswerReview reviewAnswers(std::string_view text, const std::string& sourceName,
                           const std::function<long(long)>& shownLine, bool warnings,
                           const std::function<void(const LabelledAnswer&)>& standing = {});
// The same for the file open on `fd`, read from where it stands, so that a
// long file is never held whole (give `standing`).
AnswerReview reviewAnswerFile(int fd, const std::string& sourceName,
                              const std::function<long(long)>& shownLine, bool warnings,
                              const std::function<void(const LabelledAnswer&)>& standing = {});

}  // namespace roomheat
