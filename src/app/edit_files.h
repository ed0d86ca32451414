#pragma once
// The files --edit works through, each read and written in blocks so that a
// long survey is never held whole: a buffered writer, a comparison of two
// files, and the lines of a file from an offset on.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace roomheat {

// Writes to `fd` in blocks; the first failure is kept (errno's text).
class BlockWriter {
 public:
  explicit BlockWriter(int fd) : fd_(fd) {}
  ~BlockWriter() { flush(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;
  void write(std::string_view bytes);
  // False, with the reason in problem(), once a write has failed.
  bool flush();
  const std::string& problem() const { return problem_; }

 private:
  int fd_;
  std::string block_;
  std::string problem_;
};

// Whether the two files hold the same bytes, the first from offset
// `firstFrom` and the second from `secondFrom`; false also when either
// cannot be read.
bool sameContents(int first, int second, off_t firstFrom = 0, off_t secondFrom = 0);

// Each line of the file on `fd` from `offset` on, as an answer file's
// reader takes them (LF, CR LF and a lone CR end a line; a last line
// without its end counts), and its line end (empty for a last line without
// one). False when it cannot be read.
bool forEachLine(int fd, off_t offset,
                 const std::function<void(std::string_view line, std::string_view end)>& line);

// pread of the whole block asked for, or as much as there is before the
// end; 0 at the end or on a failure.
std::size_t readBlockAt(int fd, char* into, std::size_t size, off_t at);

}  // namespace roomheat
