/*
 * Moves file contents in 64 KiB blocks, gathering small writes and cutting what is read into
 * lines. The readers use pread with offsets of their own, so a descriptor's position is neither
 * used nor moved. The comparison fills its blocks through readBlockAt, and BlockWriter holds text
 * back until a block is full or flush() is called.
 */
#include "app/edit_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "terminal/fd_writer.h"

namespace roomheat {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

void BlockWriter::write(std::string_view bytes) {
  block_ += bytes;
  if (block_.size() >= kBlock) flush();
}

bool BlockWriter::flush() {
  // The first failure sticks: nothing more is written after it, so no later bytes land behind a
  // gap.
  if (!problem_.empty()) return false;
  if (!block_.empty() && !writeAll(fd_, block_)) problem_ = std::strerror(errno);
  block_.clear();
  return problem_.empty();
}

std::size_t readBlockAt(int fd, char* into, std::size_t size, off_t at) {
  std::size_t got = 0;
  // pread may return less than asked for; repeating it keeps the blocks sameContents compares
  // equally long.
  while (got < size) {
    const ssize_t n = ::pread(fd, into + got, size - got, at + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

bool sameContents(int first, int second, off_t firstFrom, off_t secondFrom) {
  static char a[kBlock];
  static char b[kBlock];
  for (off_t at = 0;;) {
    const std::size_t n = readBlockAt(first, a, kBlock, firstFrom + at);
    const std::size_t m = readBlockAt(second, b, kBlock, secondFrom + at);
    if (n != m || std::memcmp(a, b, n) != 0) return false;
    if (n < kBlock) return true;
    at += static_cast<off_t>(n);
  }
}

bool forEachLine(int fd, off_t offset,
                 const std::function<void(std::string_view line, std::string_view end)>& line) {
  std::string partial;
  bool afterCarriageReturn = false;
  char block[kBlock];
  for (off_t at = offset;;) {
    const ssize_t n = ::pread(fd, block, sizeof block, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      const char c = block[i];
      // A CR waits for the next byte, even across blocks, to tell CR LF from a lone CR: "a\rb"
      // gives "a" with CR, then "b" with an empty end.
      if (afterCarriageReturn) {
        afterCarriageReturn = false;
        line(partial, c == '\n' ? "\r\n" : "\r");
        partial.clear();
        if (c == '\n') continue;
      }
      if (c == '\r') {
        afterCarriageReturn = true;
      } else if (c == '\n') {
        line(partial, "\n");
        partial.clear();
      } else {
        partial += c;
      }
    }
    at += n;
  }
  if (afterCarriageReturn) {
    line(partial, "\r");
  } else if (!partial.empty()) {
    line(partial, "");
  }
  return true;
}

}  // namespace roomheat
