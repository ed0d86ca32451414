#pragma once
// Keeps a survey typed at the terminal as an answer file: every accepted
// answer line is appended to the file with one write and made durable before
// the program acts on it, so a break, a kill or a hang-up loses nothing that
// was accepted. A save that fails leaves the file as it was before that
// answer and ends the run at once: going on would let the user believe the
// answers are kept. The file is locked for the whole run (file_lock.h).

#include <functional>
#include <optional>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/answer_input.h"

namespace roomheat {

// The file of --save or --resume, open for appending and locked; fd -1 with
// the reason when it cannot be used.
struct SaveFile {
  int fd = -1;
  // --resume: the same file open for reading the saved answers.
  int readFd = -1;
  std::string path;     // as given
  std::string name;     // as messages name it
  std::string problem;  // why it cannot be used (strerror's text where there is one)
  std::string message;  // the whole message, without the program's name
  bool exists = false;  // --save: the file is already there
  bool nameTaken = false;  // something holds the name (a dangling link included)
  // The line end new answers get: the file's own (LF, CR LF or a lone CR),
  // so that every line reads back as it was written.
  std::string lineEnd = "\n";
};

// --save: a new file (O_CREAT | O_EXCL, made with `mode` less the umask; a
// symbolic link is never followed), its folder made durable. The kept
// survey asks for 0600, so that its file is private from its first moment.
SaveFile createSaveFile(const std::string& path, mode_t mode = 0666);
// --resume: the existing file, which must be a regular file, for reading and
// appending, opened without waiting (a FIFO cannot hang the start). A last
// line without its line end is ended first, so that the next answer starts a
// line of its own (the file is read the same way either way).
SaveFile openSaveFileForResume(const std::string& path);

// The line as an answer file holds it: the character codes as the input
// reads them back (ASCII as is, the other codes as their UTF-8 glyphs).
std::string answerFileText(std::string_view line);

// For a symbolic link whose target does not exist: "NAME is a symbolic link
// to "TARGET", which does not exist", rather than naming a file that is there
// or one that is missing.
std::optional<std::string> danglingLink(const std::string& path, const std::string& name);

// Makes the folder of `path` durable after an entry was created or renamed
// in it; false with errno set when it could not be.
bool syncFolderOf(const std::string& path);

// Appends text with as many writes as it takes and makes it durable; when
// any step fails, the file is cut back to its size before and false is
// returned with errno telling why (EFBIG, ENOSPC, EIO, ...).
bool appendDurablyOrRestore(int fd, std::string_view text);

class AnswerSaver : public AnswerLineObserver {
 public:
  // `path` is the file's, for replacing it (none: it is only appended to).
  AnswerSaver(int fd, std::string name, std::string lineEnd = "\n", std::string path = "")
      : fd_(fd), name_(std::move(name)), lineEnd_(std::move(lineEnd)), path_(std::move(path)) {}
  ~AnswerSaver() override;
  AnswerSaver(const AnswerSaver&) = delete;
  AnswerSaver& operator=(const AnswerSaver&) = delete;

  // Appends the line and its line end; throws StopSignal(kSaveFailed) when
  // it cannot, the file as it was before.
  void lineAccepted(std::string_view line) override;
  // No line is appended while `held` says so: the answers of a finished
  // room asked again replace the file whole once the room is finished, so
  // that a run killed meanwhile leaves the file as the answers stood.
  void holdWhile(std::function<bool()> held) { held_ = std::move(held); }
  // A refused line is not kept.
  void lineRefused(std::string_view, AnswerKind, Refusal) override {}

  // Replaces the file by these answer lines (the notes heading it kept),
  // atomically and under the lock, and goes on appending to the new file;
  // throws StopSignal(kSaveFailed) when it cannot, the file as it was. None:
  // the survey could not give them all (`why` says why).
  void replaceWith(const std::optional<std::vector<std::string>>& lines,
                   std::string_view why = "");
  // A new file's header (answer_header.h), written with the first line in
  // the same append, so that the file never holds one without the other.
  void beginWith(std::string header) { header_ = std::move(header); }

  // What the user is told after a failed save.
  std::string failureMessage() const;
  // Why the last save failed (strerror's text).
  const std::string& problem() const { return problem_; }

 private:
  int fd_;
  std::string name_;
  std::string lineEnd_;
  std::string path_;
  int ownedFd_ = -1;  // the file that replaced the one given, once there is one
  std::string header_;
  std::function<bool()> held_;
  std::string problem_;
  bool replaceFailed_ = false;
};

}  // namespace roomheat
