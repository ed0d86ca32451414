#include "app/answer_key_offset.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "terminal/key_decoder.h"

namespace roomheat {

off_t offsetAfterKeys(int fd, long keys, off_t from) {
  if (keys <= 0) return from;
  // Decoded as an answer file's keys are, one byte at a time, so that the
  // place after each key is known.
  KeyDecoder decoder(KeyDecoder::Options{.lineEndsAsEnter = true, .glyphsAsText = true});
  long decoded = 0;
  off_t at = from;
  char block[65536];
  for (;;) {
    const ssize_t got = ::pread(fd, block, sizeof block, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      decoder.feed(std::string_view(&block[i], 1));
      while (const std::optional<Key> key = decoder.nextFinished()) {
        if (++decoded < keys) continue;
        // A CR's LF belongs to the same line end.
        off_t after = at + i + 1;
        char next = 0;
        if (block[i] == '\r' && key->id == KeyId::Character && key->code == 13 &&
            ::pread(fd, &next, 1, after) == 1 && next == '\n')
          ++after;
        return after;
      }
    }
    at += got;
  }
  return at;
}

}  // namespace roomheat
