#pragma once
// A survey typed at the terminal with no file of its own is kept anyway, in
// the user's state folder ($XDG_STATE_HOME/roomheat, by default
// ~/.local/state/roomheat), as an answer file named by its start time. The
// file is made at the first accepted answer, so a survey that answered
// nothing leaves nothing; from then on it is written exactly as --save
// writes. A file that cannot be made costs the survey nothing: the end line
// says why nothing was kept.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "answers/answer_saver.h"
#include "console/answer_input.h"

namespace roomheat {

// Where kept surveys go, from the environment's XDG_STATE_HOME and HOME
// (either may be null); none when neither gives an absolute folder.
std::optional<std::string> keptSurveyFolder(const char* xdgStateHome, const char* home);

// The file's name for a survey started at `start` (local time), so that the
// names sort as the surveys were started: "2026-12-24T20.31.05.txt".
std::string keptSurveyName(std::time_t start);

// The path as the user is shown it: the home folder as "~".
std::string shownPath(std::string_view path, const char* home);

// A shown path as one word of a shell command, to be pasted as it stands:
// unchanged when no character of it means anything to the shell, else in
// single quotes (a quote inside as '\''), with a leading "~/" left outside
// them so that the shell still expands it.
std::string shellWord(std::string_view path);

class KeptSurvey : public AnswerLineObserver {
 public:
  // `folder`: none when the environment gives no place to keep it.
  KeptSurvey(std::optional<std::string> folder, std::string name, const char* home);
  ~KeptSurvey() override;
  KeptSurvey(const KeptSurvey&) = delete;
  KeptSurvey& operator=(const KeptSurvey&) = delete;

  // Makes the file at the first line; throws StopSignal(kSaveFailed) when a
  // line cannot be written to a file that was made.
  void lineAccepted(std::string_view line) override;
  void lineRefused(std::string_view, AnswerKind, Refusal) override {}

  // The line the program ends with: where the answers are kept, or why they
  // are not; empty when no answer was accepted.
  std::string endLine() const;
  // After a failed write: what the user is told.
  std::string failureMessage() const;

  // The file's path once it is made.
  const std::string& path() const { return path_; }

 private:
  void makeFile();

  std::optional<std::string> folder_;
  std::string name_;
  std::string home_;
  bool tried_ = false;
  int fd_ = -1;
  std::string path_;
  std::string problem_;  // why the file could not be made
  std::optional<AnswerSaver> saver_;
};

}  // namespace roomheat
