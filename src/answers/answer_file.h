#pragma once
// Where the answers come from when they are not typed: a named file, or
// standard input (no name, or "-"); and how a line of it is shown in a
// message.

#include <optional>
#include <string>
#include <string_view>

namespace roomheat {

struct AnswerSource {
  int fd = -1;          // open for reading; -1 when it could not be opened
  std::string name;     // as messages name it: the path, or "standard input"
  std::string problem;  // why it could not be opened (strerror's text)
  bool ownsFd = false;  // opened here, not standard input
};

// Opens the answer file given on the command line; a directory counts as a
// file that cannot be read.
AnswerSource openAnswerSource(const std::optional<std::string>& path, int standardInputFd);

// The text in double quotes, with '"', '\' and every byte that is not
// printable ASCII written as an escape (\t, \r, \n, \", \\, \xNN), so that
// a message can never carry a control sequence to the terminal.
std::string quotedForMessage(std::string_view text);

// An answer line (character codes of the code page) as the file holds it,
// in double quotes: ASCII as is, the other codes as their UTF-8 glyphs, and
// the control codes, '"' and '\' escaped as quotedForMessage does.
std::string quotedLineForMessage(std::string_view line);

// What became of a character of an answer file that the screen cannot
// show, from the bytes that made it: "\"€\" (U+20AC) is not a character of
// the screen's code page: it stands as \"?\" in the line", or "the byte
// \xFF is not UTF-8: it was left out of the line"; the character itself is
// shown only where it is printable.
std::string leftOutCharacterReason(std::string_view bytes);

// The same escapes without the quotes (a file name in a message).
std::string escapedForMessage(std::string_view text);

}  // namespace roomheat
