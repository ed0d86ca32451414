#include "app/answer_line_start.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "terminal/key_decoder.h"

namespace roomheat {

namespace {

bool isEnter(const Key& key) { return key.id == KeyId::Character && key.code == 13 && !key.alt; }

}  // namespace

off_t answerLineStart(int fd, long index) {
  if (index <= 0) return 0;
  // Decoded as the keys of an answer file are, one byte at a time, so that
  // the place after each key is known.
  KeyDecoder decoder(KeyDecoder::Options{.lineEndsAsEnter = true, .glyphsAsText = true});
  long lines = 0;
  off_t at = 0;
  char block[65536];
  for (;;) {
    const ssize_t got = ::pread(fd, block, sizeof block, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      decoder.feed(std::string_view(&block[i], 1));
      while (const std::optional<Key> key = decoder.nextFinished()) {
        if (!isEnter(*key)) continue;
        if (++lines < index) continue;
        // A CR's LF belongs to the same line end.
        off_t start = at + i + 1;
        char next = 0;
        if (block[i] == '\r' && ::pread(fd, &next, 1, start) == 1 && next == '\n') ++start;
        return start;
      }
    }
    at += got;
  }
  return at;
}

}  // namespace roomheat
