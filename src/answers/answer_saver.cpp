#include "answers/answer_saver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "answers/answer_file.h"
#include "answers/answer_rewrite.h"
#include "answers/answer_stops.h"
#include "answers/file_lock.h"
#include "answers/file_replacement.h"
#include "console/cp437.h"
#include "console/stop_signal.h"

namespace roomheat {

namespace {

// Taken by reference, so that the message may be made from the file's name.
SaveFile failed(SaveFile&& file, std::string message, std::string problem = "") {
  file.message = std::move(message);
  file.problem = problem.empty() ? file.message : std::move(problem);
  // Every error path may return straight away, since both descriptors are closed here and set to
  // -1.
  if (file.fd >= 0) ::close(file.fd);
  if (file.readFd >= 0) ::close(file.readFd);
  file.fd = -1;
  file.readFd = -1;
  return std::move(file);
}

SaveFile failedWithErrno(SaveFile&& file, int error) {
  return failed(std::move(file), file.name + ": " + std::strerror(error), std::strerror(error));
}

// The line end of the file's last line that has one; LF when none has.
// `endsWithLineEnd` tells whether the file's last byte ends a line.
std::string lastLineEnd(int fd, off_t size, bool& endsWithLineEnd) {
  endsWithLineEnd = false;
  std::array<char, 4096> block{};
  // Reads backwards in blocks, so that a long file costs little: with 5000 bytes it reads 904 to
  // 4999 first, and 0 to 903 only if no line end was found.
  for (off_t end = size; end > 0;) {
    const off_t start = end > static_cast<off_t>(block.size()) ? end - block.size() : 0;
    const ssize_t n = ::pread(fd, block.data(), static_cast<std::size_t>(end - start), start);
    if (n <= 0) break;
    for (ssize_t i = n - 1; i >= 0; --i) {
      const char c = block[static_cast<std::size_t>(i)];
      if (c != '\n' && c != '\r') continue;
      endsWithLineEnd = start + i == size - 1;
      // The scan comes from the end and would have met a following LF first, so this CR stands
      // alone.
      if (c == '\r') return "\r";
      // LF: CR LF when a CR stands before it.
      char before = 0;
      // Read on its own, as the CR may lie in the block before this one.
      if (start + i > 0 && ::pread(fd, &before, 1, start + i - 1) == 1 && before == '\r')
        return "\r\n";
      return "\n";
    }
    end = start;
  }
  return "\n";
}

}  // namespace

// lstat looks at the link and stat at its target. Only a link whose target is missing gets a
// message; otherwise the caller's own error stands.
std::optional<std::string> danglingLink(const std::string& path, const std::string& name) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
  if (::stat(path.c_str(), &info) == 0 || errno != ENOENT) return std::nullopt;
  std::array<char, 4096> target{};
  const ssize_t n = ::readlink(path.c_str(), target.data(), target.size() - 1);
  const std::string to = n > 0 ? std::string(target.data(), static_cast<std::size_t>(n)) : "";
  return name + " is a symbolic link to " + quotedForMessage(to) + ", which does not exist";
}

bool appendDurablyOrRestore(int fd, std::string_view text) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  // The length to cut back to on failure, so nothing else may append to the file meanwhile.
  const off_t before = info.st_size;
  bool done = true;
  for (std::string_view rest = text; done && !rest.empty();) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written > 0) {
      rest.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0) {
      // A write of 0 bytes sets no errno, and callers turn errno into the message.
      errno = ENOSPC;
      done = false;
    } else if (errno != EINTR) {
      done = false;  // the next write after a short one tells why (EFBIG, ENOSPC)
    }
  }
  // A failed sync is undone like a failed write, since the text may not have reached the disk.
  if (done && ::fdatasync(fd) == 0) return true;
  // Kept because ftruncate and fdatasync may overwrite it.
  const int reason = errno;
  // Nothing of this text may stay: a part of a line would read back as an
  // answer of its own, and a whole line the user was told is not saved would
  // come back on --resume.
  while (::ftruncate(fd, before) != 0 && errno == EINTR) {
  }
  ::fdatasync(fd);
  errno = reason;
  return false;
}

// A new file's name is stored in its folder, so without this a crash could lose the file although
// its data was synced. The folder of "a" is ".", of "/a" is "/" and of "x/a" is "x".
bool syncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: no such sync here
  const int reason = errno;
  ::close(fd);
  errno = reason;
  return synced;
}

SaveFile createSaveFile(const std::string& path, mode_t mode) {
  SaveFile file;
  file.path = path;
  file.name = escapedForMessage(path);
  // Read too: replacing the file by the answers that stand reads the notes
  // at its head.
  file.fd =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_NOCTTY | O_CLOEXEC, mode);
  if (file.fd < 0) {
    if (errno == EEXIST) {
      file.nameTaken = true;
      if (auto link = danglingLink(path, file.name)) return failed(std::move(file), *link);
      file.exists = true;
      return failed(std::move(file), file.name +
                                         " already exists; to go on with that survey, use "
                                         "--resume " +
                                         file.name);
    }
    return failedWithErrno(std::move(file), errno);
  }
  if (auto refusal = lockForSession(file.fd))
    return failed(std::move(file), lockRefusalMessage(file.name, *refusal));
  if (auto problem = lockedFileProblem(path, file.fd, file.name)) {
    // Not unlinked: the name is no longer the file this run made.
    return failed(std::move(file), *problem);
  }
  if (!syncFolderOf(path)) {
    const std::string reason = std::strerror(errno);
    ::unlink(path.c_str());
    return failed(std::move(file), file.name + ": its folder could not be synced: " + reason);
  }
  return file;
}

SaveFile openSaveFileForResume(const std::string& path) {
  SaveFile file;
  file.path = path;
  file.name = escapedForMessage(path);
  // O_NONBLOCK: a FIFO opens at once, and is then refused below.
  file.fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file.fd < 0) {
    const int error = errno;
    if (error == ENOENT) {
      if (auto link = danglingLink(path, file.name)) return failed(std::move(file), *link);
    }
    if (error == EISDIR) return failed(std::move(file), file.name + ": not a regular file");
    return failedWithErrno(std::move(file), error);
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return failedWithErrno(std::move(file), errno);
  if (!S_ISREG(info.st_mode)) return failed(std::move(file), file.name + ": not a regular file");
  if (auto refusal = lockForSession(file.fd))
    return failed(std::move(file), lockRefusalMessage(file.name, *refusal));

  file.readFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat read {};
  if (file.readFd < 0 || ::fstat(file.readFd, &read) != 0)
    return failedWithErrno(std::move(file), errno);
  if (read.st_dev != info.st_dev || read.st_ino != info.st_ino)
    return failed(std::move(file), file.name + ": replaced while it was being opened");
  // A new copy of it (an edit) would split its names: refused now, with a
  // way out, rather than after the answers diverge.
  if (info.st_nlink > 1) {
    if (auto problem = lockedFileProblem(path, file.fd, file.name))
      return failed(std::move(file), *problem);
  }

  // Under the lock, what a killed rewrite or edit of a file here left is no
  // one's.
  removeStaleReplacements(path);

  bool endsWithLineEnd = true;
  if (info.st_size > 0) file.lineEnd = lastLineEnd(file.fd, info.st_size, endsWithLineEnd);
  if (!endsWithLineEnd && !appendDurablyOrRestore(file.fd, file.lineEnd))
    return failedWithErrno(std::move(file), errno);
  return file;
}

std::string answerFileText(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  for (const char c : line) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code >= 0x20 && code < 0x7F) {
      text += c;
    } else {
      // Control codes become glyphs here too, whereas quotedLineForMessage escapes them.
      text += glyphText(code, GlyphSet::Utf8);  // answer files are UTF-8 whatever the locale
    }
  }
  return text;
}

void AnswerSaver::lineAccepted(std::string_view line) {
  if (held_ && held_()) return;
  std::string text = header_ + answerFileText(line);
  text += lineEnd_;
  if (appendDurablyOrRestore(fd_, text)) {
    header_.clear();
    return;
  }
  problem_ = std::strerror(errno);
  throw StopSignal(kSaveFailed, Operation::InputAnswer);
}

AnswerSaver::~AnswerSaver() {
  if (ownedFd_ >= 0) ::close(ownedFd_);
}

void AnswerSaver::replaceWith(const std::optional<std::vector<std::string>>& lines,
                              std::string_view why) {
  const auto fail = [this](std::string reason) {
    problem_ = std::move(reason);
    replaceFailed_ = true;
    throw StopSignal(kSaveFailed, Operation::None);
  };
  if (!lines) fail(std::string(why));
  if (path_.empty()) fail("it cannot be replaced");
  std::string header;
  if (!readAnswerFileHeader(fd_, header)) fail(std::strerror(errno));
  // Where the survey took those lines as answers, they are among the lines.
  if (!lines->empty() && !lines->front().empty() && lines->front().front() == '#') header.clear();
  const ReplacedFile replaced =
      replaceLockedFile(path_, fd_, answerFileTextOf(header, *lines, lineEnd_));
  if (replaced.fd < 0) fail(replaced.problem);
  if (ownedFd_ >= 0) ::close(ownedFd_);
  fd_ = ownedFd_ = replaced.fd;
}

std::string AnswerSaver::failureMessage() const {
  if (replaceFailed_)
    return "roomheat: " + name_ + ": the corrected answers could not be written: " + problem_ +
           " (the file holds the answers as they stood before the correction; go on with "
           "--resume " +
           name_ + ")";
  return "roomheat: " + name_ + ": the last answer could not be saved: " + problem_ +
         " (the answers before it are kept; go on with --resume " + name_ + ")";
}

}  // namespace roomheat
