#include "answers/answer_saver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "answers/answer_file.h"
#include "answers/answer_stops.h"
#include "console/cp437.h"
#include "console/stop_signal.h"

namespace roomheat {

namespace {

// One write and the data made durable; false with errno set when either fails
// (a short write too: the disk is full).
bool appendDurably(int fd, std::string_view text) {
  ssize_t written = -1;
  do {
    written = ::write(fd, text.data(), text.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0) return false;
  if (static_cast<std::size_t>(written) != text.size()) {
    errno = ENOSPC;
    return false;
  }
  return ::fdatasync(fd) == 0;
}

SaveFile failed(SaveFile file) {
  file.problem = std::strerror(errno);
  file.fd = -1;
  return file;
}

}  // namespace

SaveFile createSaveFile(const std::string& path) {
  SaveFile file;
  file.name = escapedForMessage(path);
  file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
  if (file.fd < 0) {
    file.exists = errno == EEXIST;
    return failed(std::move(file));
  }
  return file;
}

SaveFile openSaveFileForResume(const std::string& path) {
  SaveFile file;
  file.name = escapedForMessage(path);
  file.fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (file.fd < 0) return failed(std::move(file));
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return failed(std::move(file));
  if (info.st_size > 0) {
    char last = '\n';
    if (::pread(file.fd, &last, 1, info.st_size - 1) != 1) return failed(std::move(file));
    if (last != '\n' && last != '\r' && !appendDurably(file.fd, "\n"))
      return failed(std::move(file));
  }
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
      text += glyphText(code, GlyphSet::Utf8);  // answer files are UTF-8 whatever the locale
    }
  }
  return text;
}

void AnswerSaver::lineAccepted(std::string_view line) {
  std::string text = answerFileText(line);
  text += '\n';
  if (appendDurably(fd_, text)) return;
  problem_ = std::strerror(errno);
  throw StopSignal(kSaveFailed, Operation::InputAnswer);
}

std::string AnswerSaver::failureMessage() const {
  return "roomheat: " + name_ + ": the last answer could not be saved: " + problem_ +
         " (the answers before it are kept; go on with --resume " + name_ + ")";
}

}  // namespace roomheat
