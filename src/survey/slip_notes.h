#pragma once
// The note a probable slip gets on the screen: one line on a row that no
// question, room table or title screen uses, written as the next question
// is asked (once the screen shows what the answer did) and cleared by the
// next answer. It never refuses or changes an answer, and moves nothing:
// the cursor and the text window stay as they are.

#include <functional>
#include <string>
#include <string_view>

#include "console/answer_input.h"
#include "console/screen.h"
#include "survey/questions.h"
#include "survey/survey_state.h"

namespace roomheat {

// Below the room table (rows 3 to 11) with a blank row between, and in the
// title screen's blank band between its rule and its instructions.
inline constexpr int kSlipNoteRow = 13;

class SlipNotes : public AnswerLineObserver {
 public:
  // `asked` gives the question being answered; `state` is the survey's,
  // read before the answer is stored.
  SlipNotes(Screen& screen, std::function<AskedQuestion()> asked, const SurveyState& state)
      : screen_(screen), asked_(std::move(asked)), state_(state) {}

  // Clears the note on the screen, and keeps the note of this answer's
  // first probable slip, if it has one.
  void lineAccepted(std::string_view line) override;
  void lineRefused(std::string_view, AnswerKind, Refusal) override {}

  // Writes the kept note on its row.
  void show();

 private:
  void writeRow(std::string_view text);

  Screen& screen_;
  std::function<AskedQuestion()> asked_;
  const SurveyState& state_;
  std::string kept_;   // the note to show, empty for none
  bool shown_ = false;  // a note stands on its row
};

}  // namespace roomheat
