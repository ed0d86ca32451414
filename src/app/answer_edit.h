#pragma once
// roomheat --edit FILE: the answer file opened as a labelled view in the
// user's editor ($VISUAL, else $EDITOR, else vi), checked under the
// answer-file rules when the editor ends, and put in FILE's place
// atomically once it is accepted. A refused view may be edited again;
// declined, a failed editor or no change at all leave FILE as it was.

#include <string>

namespace roomheat {

// The whole edit; returns the exit status (0 kept or unchanged, 1 refused
// or failed, 2 a file that cannot be read).
int editAnswerFile(const std::string& path, bool warnings);

}  // namespace roomheat
