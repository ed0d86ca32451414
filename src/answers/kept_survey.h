#pragma once
// A survey typed at the terminal with no file of its own is kept anyway, in
// the user's state folder ($XDG_STATE_HOME/roomheat, by default
// ~/.local/state/roomheat), as an answer file named by its start time. The
// file is made at the first accepted answer, so a survey that answered
// nothing leaves nothing; from then on it is written exactly as --save
// writes. A name already taken, by anything (a dangling symbolic link
// included), is passed over for the next, without limit.
//
// Whether the file can be kept is found at the start (checkAtStart), so
// that the user is told before typing: a state folder that is not the
// user's own, or that others may write in, is not used (they could take
// the names or read the answers); a file that cannot be made is told the
// same way. It costs the survey nothing: the end line says why nothing was
// kept. A file whose first answer cannot be written is removed rather than
// left empty.

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers/answer_saver.h"
#include "console/answer_input.h"

namespace roomheat {

// Where kept surveys go, from the environment's XDG_STATE_HOME and HOME
// (either may be null); none when neither gives an absolute folder.
std::optional<std::string> keptSurveyFolder(const char* xdgStateHome, const char* home);

// The file's name for a survey started at `start` (local time), so that the
// names sort as the surveys were started, then the job (UTF-8) made safe for
// a file name: "2026-12-24T20.31.05-smith-residence.txt", or
// "2026-12-24T20.31.05.txt" with no job.
std::string keptSurveyName(std::time_t start, std::string_view job = {});

// The job as part of a file name: its ASCII letters (lower case) and
// digits, every run of anything else one "-", at most 40 characters; empty
// when nothing of it is left.
std::string fileNameOfJob(std::string_view job);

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
  // `header`: what the file begins with (answer_header.h).
  KeptSurvey(std::optional<std::string> folder, std::string name, const char* home,
             std::string header = {});
  ~KeptSurvey() override;
  KeptSurvey(const KeptSurvey&) = delete;
  KeptSurvey& operator=(const KeptSurvey&) = delete;

  // Makes the folder, checks it, and tries a file in it; why the answers
  // will not be kept (a whole line for the user), or nullopt.
  std::optional<std::string> checkAtStart();

  // Makes the file at the first line; throws StopSignal(kSaveFailed) when a
  // line cannot be written to a file that was made.
  void lineAccepted(std::string_view line) override;
  // No line is kept while `held` says so (AnswerSaver::holdWhile).
  void holdWhile(std::function<bool()> held) { held_ = std::move(held); }
  void lineRefused(std::string_view, AnswerKind, Refusal) override {}

  // Replaces the file, once it is made, by these answer lines
  // (AnswerSaver::replaceWith).
  void replaceWith(const std::optional<std::vector<std::string>>& lines, std::string_view why);

  // The line the program ends with: where the answers are kept, or why they
  // are not; empty when no answer was accepted and nothing was found wrong
  // at the start.
  std::string endLine() const;
  // After a failed write: what the user is told.
  std::string failureMessage() const;

  // The file's path once it is made.
  const std::string& path() const { return path_; }

 private:
  void makeFile();
  // The folder made and checked; false with problem_ set.
  bool folderUsable();
  // A new file at the first free name, locked; -1 with problem_ set.
  int createAtFreeName();
  std::string notKeptLine() const;

  std::optional<std::string> folder_;
  std::string name_;
  std::string home_;
  std::string header_;
  bool tried_ = false;
  bool refusedAtStart_ = false;
  bool removed_ = false;  // the file could not take its first answer
  int fd_ = -1;
  std::string path_;
  std::string problem_;  // why the file could not be made
  std::optional<AnswerSaver> saver_;
  std::function<bool()> held_;
};

}  // namespace roomheat
