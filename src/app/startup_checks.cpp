#include "app/startup_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "app/message_catalogue.h"
#include "console/ports.h"

namespace roomheat {

namespace {

void writeAllIgnoringErrors(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

bool standardStreamsUsable(int inputFd, int outputFd) {
  struct stat info {};
  return ::fstat(inputFd, &info) == 0 && ::fstat(outputFd, &info) == 0;
}

TerminalSize displaySize(std::optional<TerminalSize> reported) {
  return reported.value_or(TerminalSize{kScreenRows, kScreenColumns});
}

std::optional<StopCode> checkTerminalSize(std::optional<TerminalSize> reported) {
  if (!reported) return std::nullopt;
  if (reported->rows < kScreenRows || reported->columns < kScreenColumns) return kTerminalTooSmall;
  return std::nullopt;
}

void writeStartupFailure(int fd, bool terminal, StopCode code) {
  const std::string_view lineBreak = terminal ? "\r\n" : "\n";
  writeAllIgnoringErrors(fd, lineBreak);
  writeAllIgnoringErrors(fd, MessageCatalogue::startupFailureText(code));
  writeAllIgnoringErrors(fd, lineBreak);
}

}  // namespace roomheat
