/*
 * Wraps a single read and a zero-timeout poll, restarting either when a signal interrupts it; no
 * state is kept between calls.
 */
#include "terminal/fd_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace roomheat {

ReadResult readSome(int fd, char* buffer, std::size_t capacity, std::size_t& got) {
  got = 0;
  while (true) {
    ssize_t n = ::read(fd, buffer, capacity);
    if (n > 0) {
      got = static_cast<std::size_t>(n);
      return ReadResult::Data;
    }
    // A capacity of 0 can also end here, so pass at least 1.
    if (n == 0) return ReadResult::Ended;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return ReadResult::NothingYet;
    return ReadResult::Ended;
  }
}

bool readableNow(int fd) {
  pollfd p{fd, POLLIN, 0};
  while (true) {
    int n = ::poll(&p, 1, 0);
    // Hang-up and error count as readable so that the caller goes on to readSome and learns of
    // them; POLLNVAL alone gives false.
    if (n >= 0) return n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    if (errno != EINTR) return false;
  }
}

}  // namespace roomheat
