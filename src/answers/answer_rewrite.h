#pragma once
// An answer file replaced whole by a given list of answer lines, as a
// correction of the answers that stand needs it: a new file in the same
// folder, written, made durable, locked, renamed over the old one and the
// folder made durable; a kill at any moment leaves the old file or the new
// one, whole. The lines are turned into the file's text by one function, so
// that what heads a file (its lines of notes before the first answer)
// stands in front of them unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace roomheat {

// The notes that head an answer file: its lines that begin with '#' before
// the first answer, each with its line end.
std::string leadingNoteLines(std::string_view text);

// The text of an answer file: `header`, then every line as an answer file
// holds it (answerFileText), each ended by `lineEnd`.
std::string answerFileTextOf(std::string_view header, const std::vector<std::string>& lines,
                             std::string_view lineEnd);

// The file at `path` (open and locked on `fd`) replaced by `text`. The new
// file keeps the old one's mode (and its owner and group where they can be
// given) and is locked before it takes the old one's place, so that no
// other run can take it in between; a path through symbolic links replaces
// the file they lead to. The new file's descriptor, open for appending and
// locked; or fd -1 and why not, the old file then standing as it was, still
// locked.
struct ReplacedFile {
  int fd = -1;
  std::string problem;
};
ReplacedFile replaceLockedFile(const std::string& path, int fd, std::string_view text);

// answerFileHeader of the file on `fd`, read from its start without moving
// its offset (only as far as its notes go); false with errno set when it
// cannot be read.
bool readAnswerFileHeader(int fd, std::string& header);

}  // namespace roomheat
