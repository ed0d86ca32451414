/*
 * Replaces a locked file by renaming a finished copy over it. prepare makes the copy in the same
 * folder with the old file's owner, group and mode; text goes in through replaceWith or fd(), and
 * replaceWithWritten flushes it, checks the path and renames. A failure once the copy exists goes
 * through discard, which closes and removes it. Free functions beside the class check the locked
 * file and clear copies that ended processes left behind.
 */
#include "answers/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "answers/answer_file.h"
#include "answers/answer_saver.h"

namespace roomheat {

namespace {

constexpr std::string_view kPrefix = ".roomheat-edit-";
// The new file of a survey's rewrite by the answers that stand.
constexpr std::string_view kRewritePrefix = ".roomheat-rewrite-";

// The process id in PREFIX + PID + "-" + six characters + SUFFIX, or 0 when
// the name is not one of these.
pid_t leftoverOwner(std::string_view entry, std::string_view prefix, std::string_view suffix) {
  if (!entry.starts_with(prefix) || !entry.ends_with(suffix)) return 0;
  entry.remove_prefix(prefix.size());
  entry.remove_suffix(suffix.size());
  const std::size_t dash = entry.find('-');
  // For "1234-abcdef" the dash is at 4, and 11 - 4 - 1 leaves the six characters mkstemp filled
  // in; a dash at 0 means that no process id precedes it.
  if (dash == 0 || dash == std::string_view::npos || entry.size() - dash - 1 != 6) return 0;
  pid_t pid = 0;
  for (const char c : entry.substr(0, dash)) {
    // Tested before the multiplication: at most 100000000 goes on, and 1000000009 still fits a
    // 32-bit pid_t, so a long run of digits gives 0 instead of overflowing.
    if (c < '0' || c > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

}  // namespace

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeWhole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing sets no errno, and repeating it could loop without end, so it
      // stops here with a reason the caller can show.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool pathNamesLockedFile(const std::string& path, int fd) {
  struct stat locked {}, atPath {};
  // Both numbers are compared because an inode number is unique only within its device; a stat
  // that fails, as for a removed file, counts as no match.
  return ::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &atPath) == 0 &&
         atPath.st_dev == locked.st_dev && atPath.st_ino == locked.st_ino;
}

std::optional<std::string> lockedFileProblem(const std::string& path, int fd,
                                             const std::string& name) {
  struct stat locked {};
  if (::fstat(fd, &locked) != 0) return name + ": " + std::strerror(errno);
  if (!pathNamesLockedFile(path, fd)) return name + ": replaced while it was being opened";
  if (locked.st_nlink > 1)
    return name + " has " + std::to_string(locked.st_nlink) +
           " hard links, which a new copy of it would split (the other names would keep the "
           "old answers); use a copy of it with a name of its own (cp " + name + " NEW)";
  return std::nullopt;
}

void removeLeftoversOfEndedRuns(const std::string& folder, std::string_view prefix,
                                std::string_view suffix) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t pid = leftoverOwner(entry->d_name, prefix, suffix);
    if (pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 sends nothing and just tests for the process. Only ESRCH shows that it is gone:
    // EPERM means it runs under another user, so its file stays.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its process still runs
    const std::string stale = folder + "/" + entry->d_name;
    // lstat looks at the entry itself, so a symbolic link with a fitting name fails the
    // regular-file test and stays.
    struct stat info {};
    if (::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == ::geteuid())
      ::unlink(stale.c_str());
  }
  ::closedir(dir);
}

void removeStaleReplacements(const std::string& path) {
  removeLeftoversOfEndedRuns(folderOf(path), kPrefix, "");
  removeLeftoversOfEndedRuns(folderOf(path), kRewritePrefix, "");
}

FileReplacement::FileReplacement(std::string path, int lockedFd, std::string name)
    : path_(std::move(path)), lockedFd_(lockedFd), name_(std::move(name)) {}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // The path stays registered until the file is gone, so that a signal in between still removes
  // it.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  removal_.reset();
}

std::optional<std::string> FileReplacement::prepare() {
  discard();
  struct stat old {};
  if (::fstat(lockedFd_, &old) != 0) return name_ + ": " + std::strerror(errno);
  // Made in the same folder because rename cannot cross file systems; the process id is what
  // removeLeftoversOfEndedRuns tests later.
  std::string temporary =
      folderOf(path_) + "/" + std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX";
  {
    // Registered at once: from then on no signal leaves it behind.
    const int made = ::mkstemp(temporary.data());
    if (made < 0)
      return name_ + ": its folder cannot take a new copy of it: " + std::strerror(errno);
    fd_ = made;
    temporary_ = temporary;
    removal_.emplace(temporary_);
  }
  // The owner first: a change of owner clears the set-id bits of the mode.
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(fd_, old.st_uid, old.st_gid) != 0) {
    const std::string why = std::strerror(errno);
    discard();
    return name_ + ": its owner and group cannot be given to a new copy of it (" + why +
           "); edit it as its owner";
  }
  if (::fchmod(fd_, old.st_mode & 07777) != 0) {
    const std::string why = std::strerror(errno);
    discard();
    return name_ + ": its mode cannot be given to a new copy of it: " + why;
  }
  return std::nullopt;
}

std::optional<std::string> FileReplacement::replaceWith(std::string_view text) {
  if (fd_ < 0) {
    if (auto failure = prepare()) return failure;
  }
  const auto failed = [this](const std::string& why) {
    discard();
    return std::optional<std::string>(name_ + " could not be replaced: " + why +
                                      "; it is unchanged");
  };
  if (!clear() || !writeWhole(fd_, text)) return failed(std::strerror(errno));
  return replaceWithWritten();
}

bool FileReplacement::clear() const {
  // Truncating leaves the file offset where it was; without the lseek the next write would start
  // there, with zero bytes before it.
  return fd_ >= 0 && ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0;
}

std::optional<std::string> FileReplacement::replaceWithWritten() {
  const auto failed = [this](const std::string& why) {
    discard();
    return std::optional<std::string>(name_ + " could not be replaced: " + why +
                                      "; it is unchanged");
  };
  if (fd_ < 0) return failed("no new copy of it was made");
  // Flushed before the rename, or a crash could leave the name on a file whose content never
  // reached the disk.
  if (::fsync(fd_) != 0) return failed(std::strerror(errno));
  const int fd = fd_;
  // Given up before the close, so that discard, run when close fails, does not close the same
  // number again.
  fd_ = -1;
  if (::close(fd) != 0) return failed(std::strerror(errno));
  // The lock guards the file, not its name: the name must still be the
  // locked file's, or the rename would put the edit in place of another.
  if (!pathNamesLockedFile(path_, lockedFd_)) {
    discard();
    return name_ + " was replaced or removed by another program during the edit; the edited "
                   "answers are not written";
  }
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) return failed(std::strerror(errno));
  removal_.reset();
  temporary_.clear();
  syncFolderOf(path_);  // the rename stands either way
  return std::nullopt;
}

}  // namespace roomheat
