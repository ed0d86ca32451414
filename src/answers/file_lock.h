#pragma once
// One session per survey file: the run that keeps a survey in a file (a new
// save, a resume, an edit, the kept default file) holds an exclusive lock on
// it for the whole run, and a second run on the same file is refused before
// it touches the terminal or the file.
//
// The lock is a POSIX record lock (fcntl F_SETLK) over the whole file, so
// that the refusal can name the process that holds it. Such a lock belongs to
// the process and is released when the process closes any descriptor of the
// file: a run keeps every descriptor of its survey file open until it ends.

#include <sys/types.h>

#include <optional>
#include <string>

namespace roomheat {

struct LockRefusal {
  // The process that holds the lock; 0 when it could not be learnt (it let
  // go in the meantime).
  pid_t holder = 0;
  // Set when the lock could not be asked for at all (strerror's text); the
  // file is then not known to be in use.
  std::string problem;
};

// Takes the lock on fd (open for writing) without waiting; nullopt once it
// is held.
std::optional<LockRefusal> lockForSession(int fd);

// "NAME is in use by another roomheat (process N)", without the program's
// name; or NAME: the problem.
std::string lockRefusalMessage(const std::string& name, const LockRefusal& refusal);

}  // namespace roomheat
