#pragma once
// The room names of an answer file as the file gives them (UTF-8, with the
// characters the screen's code page lacks), beside the names the screen
// shows: the documents and the view of --edit write them as given.

#include <optional>
#include <string>
#include <string_view>

#include "console/answer_input.h"
#include "survey/survey.h"
#include "survey/survey_state.h"
#include "terminal/piped_keys.h"

namespace roomheat {

// Keeps RoomAsTyped::givenName of the room in `state`: a name's line is
// looked up as read once the survey has stored the name, at the next line
// accepted.
class GivenNames : public AnswerLineObserver {
 public:
  GivenNames(const PipedKeys& keys, const Survey& survey, SurveyState& state)
      : keys_(keys), survey_(survey), state_(state) {}

  void lineAccepted(std::string_view) override;
  void lineRefused(std::string_view, AnswerKind, Refusal) override {}

 private:
  static constexpr int kRoomNameTag = 4;

  const PipedKeys& keys_;
  const Survey& survey_;
  SurveyState& state_;
  long lines_ = 0;
  std::optional<std::string> nameLine_;
};

}  // namespace roomheat
