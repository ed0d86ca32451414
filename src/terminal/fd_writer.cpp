/*
 * Repeats write on the unsent remainder, waiting in poll without a time limit while the descriptor
 * is full.
 */
#include "terminal/fd_writer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace roomheat {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    // A write that returns 0 also ends here, rather than being retried forever.
    return false;
  }
  return true;
}

}  // namespace roomheat
