#pragma once
// Replacing a locked survey file whole: a new file is made beside it first,
// with the old one's owner, group and mode, written and made durable, and
// renamed over the old one only while the path still names the file that
// is locked; then the folder is made durable. A reader sees the old answers
// or the new ones, never a part; a run that holds the lock keeps its file.
//
// What the rename cannot keep is refused before anything is written: a file
// with more than one hard link (the other names would keep the old answers
// and lose the lock), an owner or group the run cannot give the new file.
// Access control lists and extended attributes are not copied.
//
// The new file is named ".roomheat-edit-PID-XXXXXX" after the process that
// made it, is removed on every way out (signals included, removal_on_signal.h),
// and one left by a process that was killed outright is removed by the next
// run that locks a file in the same folder (removeStaleReplacements).

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "answers/removal_on_signal.h"

namespace roomheat {

// The folder of `path` ("." for a bare name).
std::string folderOf(const std::string& path);
// Writes all of `text` to `fd`; false with errno set when it cannot.
bool writeWhole(int fd, std::string_view text);

// Whether `path` still names the file open as `fd` (the same device and
// inode): a lock guards a file, not its name.
bool pathNamesLockedFile(const std::string& path, int fd);

// Why the file locked as `fd` is no longer the one at `path` (it was
// replaced or removed in the meantime: "NAME: replaced while it was being
// opened"), or why it has more than one name; nullopt when neither.
// `name` is the path as messages show it.
std::optional<std::string> lockedFileProblem(const std::string& path, int fd,
                                             const std::string& name);

// Removes the replacements left in the folder of `path` by processes that
// no longer run (an edit's and a survey's rewrite alike). Call it under the
// lock of a file in that folder.
void removeStaleReplacements(const std::string& path);

// Removes from `folder` this user's regular files named `prefix`, a process
// id, "-", six characters and `suffix`, whose process no longer runs: what
// a run killed outright (SIGKILL) left of its own.
void removeLeftoversOfEndedRuns(const std::string& folder, std::string_view prefix,
                                std::string_view suffix);

class FileReplacement {
 public:
  // `path`: the locked file itself (no symbolic link), open as `lockedFd`.
  FileReplacement(std::string path, int lockedFd, std::string name);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Makes the new file beside the old one and gives it the old one's owner,
  // group and mode; the reason when it cannot, as a whole message without
  // the program's name.
  std::optional<std::string> prepare();

  // Writes `text` and puts the new file in the old one's place; the reason
  // when it could not, the old file then as it was.
  std::optional<std::string> replaceWith(std::string_view text);

  // The new file, once prepared, for a text written to it in blocks; clear()
  // empties it for writing again from its start.
  int fd() const { return fd_; }
  bool clear() const;
  // Puts the new file, as written through fd(), in the old one's place; the
  // reason when it could not, the old file then as it was.
  std::optional<std::string> replaceWithWritten();

  // The new file's path while it exists (for tests).
  const std::string& temporaryPath() const { return temporary_; }

 private:
  void discard();

  std::string path_;
  int lockedFd_;
  std::string name_;
  std::string temporary_;
  int fd_ = -1;
  std::optional<RemovedOnSignal> removal_;
};

}  // namespace roomheat
