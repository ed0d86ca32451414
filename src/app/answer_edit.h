#pragma once
// roomheat --edit FILE: the answer file opened as a labelled view in the
// user's editor ($VISUAL, else $EDITOR, else vi), checked under the
// answer-file rules when the editor ends, and put in FILE's place
// atomically once it is accepted. A refused view may be edited again;
// declined, a failed editor or no change at all leave FILE as it was.

#include <functional>
#include <string>

namespace roomheat {

// The whole edit; returns the exit status (0 kept or unchanged, 1 refused
// or failed, 2 a file that cannot be read).
int editAnswerFile(const std::string& path, bool warnings);

// `target` (no symbolic link) opened for the edit and locked, checked after
// the lock to be still the file at its path and to have no other name; its
// descriptor, or -1 with `message` (without the program's name) saying why.
// `afterOpen` runs between the open and the lock (a test puts another file
// at the path there).
int openLockedForEdit(const std::string& target, const std::string& name, std::string& message,
                      const std::function<void()>& afterOpen);

}  // namespace roomheat
