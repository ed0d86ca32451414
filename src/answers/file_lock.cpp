/*
 * Asks for a write lock over the whole file and, when another process has it, asks again who that
 * is. The message then depends on which field of LockRefusal was filled: a problem takes
 * precedence over a holder.
 */
#include "answers/file_lock.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace roomheat {

namespace {

struct flock wholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however far the file grows
  return lock;
}

}  // namespace

std::optional<LockRefusal> lockForSession(int fd) {
  struct flock lock = wholeFile(F_WRLCK);
  int result = 0;
  do {
    result = ::fcntl(fd, F_SETLK, &lock);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return std::nullopt;
  LockRefusal refusal;
  // POSIX allows either code for a lock held elsewhere; other errors say nothing about a holder.
  if (errno != EACCES && errno != EAGAIN) {
    refusal.problem = std::strerror(errno);
    return refusal;
  }
  struct flock holder = wholeFile(F_WRLCK);
  // F_GETLK overwrites the request with the conflicting lock, or sets F_UNLCK if none remains.
  if (::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK) refusal.holder = holder.l_pid;
  return refusal;
}

std::string lockRefusalMessage(const std::string& name, const LockRefusal& refusal) {
  if (!refusal.problem.empty()) return name + ": cannot be locked: " + refusal.problem;
  std::string message = name + " is in use by another roomheat";
  if (refusal.holder > 0) message += " (process " + std::to_string(refusal.holder) + ")";
  return message;
}

}  // namespace roomheat
