#pragma once
// The view --edit opens in the editor, made from an answer file and read
// back into one, in blocks: the view holds the answers that stand as the
// survey reads them, whatever the file's bytes, so that the file the view
// gives back reads as the same answers. The file's header lines head the
// view as they stand, for editing.

#include <sys/types.h>

#include <string>

namespace roomheat {

// Writes the view of the answer file on `fd` into `view` and `copy`: first
// `headerView` (the file's header lines as the view shows them), then the
// view of the answers that begin at offset `from`, after `headerLines`
// lines. Empty on success, else why not. The answers that stand come as
// the survey gets to them; after a refused line (or one whose answer
// failed), the file's lines from it on follow as they stand in the file,
// the survey having taken none of them.
std::string writeEditView(int fd, const std::string& name, int view, int copy, off_t from = 0,
                          long headerLines = 0, const std::string& headerView = "");

// The view on `view` as read back: the header lines it begins with (each
// ended by LF), and the offset of the first byte after them; a byte order
// mark an editor put at its start is passed over.
struct ViewHeader {
  std::string lines;
  off_t end = 0;
};
ViewHeader headerOfView(int view);

// The answer lines of the view on `view` from offset `from` written to
// `answers`, the notes dropped and the escapes taken off; empty on success,
// else why not. `answerLines` tells how many there were.
std::string answersOfViewInto(int view, int answers, off_t from = 0, long* answerLines = nullptr);

}  // namespace roomheat
