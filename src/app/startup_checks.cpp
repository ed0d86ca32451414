/*
 * Decides whether the streams and the terminal can carry a run, and words the refusal. The
 * terminal checks only return a stop code or nothing; planRun then chooses between the message
 * with the measured size and the general start-up failure.
 */
#include "app/startup_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "console/ports.h"
#include "terminal/fd_writer.h"

namespace roomheat {

bool standardStreamsUsable(int inputFd, int outputFd) {
  struct stat info {};
  return ::fstat(inputFd, &info) == 0 && ::fstat(outputFd, &info) == 0;
}

TerminalSize displaySize(std::optional<TerminalSize> reported) {
  return reported.value_or(TerminalSize{kScreenRows, kScreenColumns});
}

std::optional<StopCode> checkTerminalSize(std::optional<TerminalSize> reported) {
  // An unreported size passes, as displaySize falls back to the full grid. So kTerminalTooSmall
  // implies a size, which planRun relies on when it dereferences it.
  if (!reported) return std::nullopt;
  if (reported->rows < kSmallestTerminal.rows || reported->columns < kSmallestTerminal.columns)
    return kTerminalTooSmall;
  return std::nullopt;
}

std::string terminalTooSmallMessage(TerminalSize found) {
  auto size = [](TerminalSize s) {
    // Columns go first although the struct holds rows first: {24, 80} reads "80 x 24".
    return std::to_string(s.columns) + " x " + std::to_string(s.rows);
  };
  return "roomheat: the terminal is " + size(found) + "; it needs at least " +
         size(kSmallestTerminal);
}

std::optional<StopCode> checkTerminal(std::optional<TerminalSize> reported, const char* type) {
  if (type != nullptr && std::string_view(type) == "dumb") return kTerminalCannotDraw;
  return checkTerminalSize(reported);
}

void writeStartupFailure(int fd, bool terminal, StopCode code) {
  const std::string_view lineBreak = terminal ? "\r\n" : "\n";
  std::string message(lineBreak);
  message += startupFailureText(code);
  message += lineBreak;
  writeAll(fd, message);  // nothing more can be done when it fails
}

}  // namespace roomheat
