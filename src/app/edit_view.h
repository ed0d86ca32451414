#pragma once
// The view --edit opens in the editor, made from an answer file and read
// back into one, in blocks: the view holds the answers that stand as the
// survey reads them, whatever the file's bytes, so that the file the view
// gives back reads as the same answers.

#include <string>

namespace roomheat {

// Writes the view of the answers on `fd` into `view` and `copy`; empty on
// success, else why not. The answers that stand come as the survey gets to
// them; after a refused line (or one whose answer failed), the file's lines
// from it on follow as they stand in the file, the survey having taken none
// of them.
std::string writeEditView(int fd, const std::string& name, int view, int copy);

// The answer lines of the view on `view` (from its start) written to
// `answers`; empty on success, else why not.
std::string answersOfViewInto(int view, int answers);

}  // namespace roomheat
