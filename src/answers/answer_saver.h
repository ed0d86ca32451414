#pragma once
// Keeps a survey typed at the terminal as an answer file: every accepted
// answer line is appended to the file with one write and made durable before
// the program acts on it, so a break, a kill or a hang-up loses nothing that
// was accepted. A save that fails ends the run at once: going on would let
// the user believe the answers are kept.

#include <string>
#include <string_view>

#include "console/answer_input.h"

namespace roomheat {

// The file of --save or --resume, open for appending; fd -1 with the reason
// when it cannot be used.
struct SaveFile {
  int fd = -1;
  std::string name;     // as messages name it
  std::string problem;  // strerror's text
  bool exists = false;  // --save: the file is already there
};

// --save: a new file (O_CREAT | O_EXCL, the mode the umask allows).
SaveFile createSaveFile(const std::string& path);
// --resume: the existing file, for appending. A last line without its line
// end is ended first, so that the next answer starts a line of its own (the
// file is read the same way either way).
SaveFile openSaveFileForResume(const std::string& path);

// The line as an answer file holds it: the character codes as the input
// reads them back (ASCII as is, the other codes as their UTF-8 glyphs).
std::string answerFileText(std::string_view line);

class AnswerSaver : public AnswerLineObserver {
 public:
  AnswerSaver(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

  // Appends the line and "\n"; throws StopSignal(kSaveFailed) when it cannot.
  void lineAccepted(std::string_view line) override;
  // A refused line is not kept.
  void lineRefused(std::string_view, AnswerKind, Refusal) override {}

  // What the user is told after a failed save.
  std::string failureMessage() const;

 private:
  int fd_;
  std::string name_;
  std::string problem_;
};

}  // namespace roomheat
