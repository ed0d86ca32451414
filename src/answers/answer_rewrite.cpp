#include "answers/answer_rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "answers/answer_saver.h"
#include "answers/file_lock.h"
#include "answers/file_replacement.h"
#include "answers/removal_on_signal.h"

namespace roomheat {

namespace {


// The file a path names in the end, symbolic links followed: the file that
// is replaced, the links staying as they are.
std::optional<std::string> resolved(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;
  std::string text(real);
  std::free(real);
  return text;
}

}  // namespace

std::string leadingNoteLines(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && text[end] == '#') {
    const std::size_t lineEnd = text.find_first_of("\r\n", end);
    if (lineEnd == std::string_view::npos) return std::string(text);
    const bool crlf =
        text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n';
    end = lineEnd + (crlf ? 2 : 1);
  }
  return std::string(text.substr(0, end));
}

std::string answerFileTextOf(std::string_view header, const std::vector<std::string>& lines,
                             std::string_view lineEnd) {
  std::string text(header);
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += lineEnd;
  for (const std::string& line : lines) {
    text += answerFileText(line);
    text += lineEnd;
  }
  return text;
}

bool readAnswerFileHeader(int fd, std::string& header) {
  std::string text;
  char block[4096];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, block, sizeof block, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n > 0) text.append(block, static_cast<std::size_t>(n));
    at += n;
    header = leadingNoteLines(text);
    // Done once a line that is not a note has begun, or at the end.
    if (n == 0 || header.size() < text.size()) return true;
  }
}

ReplacedFile replaceLockedFile(const std::string& path, int fd, std::string_view text) {
  const auto failed = [](std::string why) { return ReplacedFile{-1, std::move(why)}; };
  const auto failedWithErrno = [&] { return failed(std::strerror(errno)); };
  struct stat old {};
  if (::fstat(fd, &old) != 0) return failedWithErrno();
  const std::optional<std::string> target = resolved(path);
  if (!target) return failedWithErrno();
  struct stat named {};
  if (::stat(target->c_str(), &named) != 0) return failedWithErrno();
  if (named.st_dev != old.st_dev || named.st_ino != old.st_ino)
    return failed("it is no longer the file this run locked (it was moved or replaced)");

  // Named by the process, so that one left by a kill can be told.
  std::string temporary =
      folderOf(*target) + "/.roomheat-rewrite-" + std::to_string(::getpid()) + "-XXXXXX";
  const int fresh = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fresh < 0) return failedWithErrno();
  // No signal leaves it behind, from here until it takes the file's place.
  RemovedOnSignal removal(temporary);
  const auto giveUp = [&](std::string why) {
    ::close(fresh);
    ::unlink(temporary.c_str());
    return failed(std::move(why));
  };
  const auto giveUpWithErrno = [&] { return giveUp(std::strerror(errno)); };
  if (::fchmod(fresh, old.st_mode & 07777) != 0) return giveUpWithErrno();
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    // Only root may give a file away; a user keeps the group where allowed.
    if (::fchown(fresh, old.st_uid, old.st_gid) != 0) (void)::fchown(fresh, -1, old.st_gid);
  }
  if (!writeWhole(fresh, text) || ::fdatasync(fresh) != 0) return giveUpWithErrno();
  if (auto refusal = lockForSession(fresh)) return giveUp("the new file could not be locked");
  if (::fcntl(fresh, F_SETFL, O_APPEND) != 0) return giveUpWithErrno();
  if (::rename(temporary.c_str(), target->c_str()) != 0) return giveUpWithErrno();
  removal.release();
  syncFolderOf(*target);  // the rename stands either way
  return {fresh, ""};
}

}  // namespace roomheat
