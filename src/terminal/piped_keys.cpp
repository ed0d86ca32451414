/*
 * Reads keys from a descriptor in blocks and passes the bytes through a decoder. A key that
 * keyWaiting decodes ahead is parked in waiting_, and nextKey hands it out before decoding more,
 * so order is kept. Only nextKey blocks for input; it returns nothing once the input has ended and
 * the decoder yields no more.
 */
#include "terminal/piped_keys.h"

#include <poll.h>

#include "terminal/fd_reader.h"

namespace roomheat {

PipedKeys::PipedKeys(int fd, std::string_view readAlready) : fd_(fd), block_(kBlockSize) {
  if (!readAlready.empty()) decoder_.feed(readAlready);
}

PipedKeys PipedKeys::ofText(std::string_view text) {
  PipedKeys keys(-1);
  keys.decoder_.feed(text);
  // Set at once, so the descriptor -1 is never polled or read.
  keys.ended_ = true;
  return keys;
}

// Takes the keys it counts, at most `limit` of them. A line end met first closes the current line
// and is not counted: CR, "ab", CR, CR, "c" gives 3.
PipedKeys::LinesLeft PipedKeys::countLinesLeft(long limit) {
  LinesLeft left;
  bool currentEnded = false;  // the current line's own end has been read
  bool lineOpen = false;      // characters read since the last line end
  for (long n = 0;; ++n) {
    if (n == limit) {
      left.atLeast = true;
      break;
    }
    const std::optional<Key> key = nextKey();
    if (!key) break;
    if (key->id == KeyId::Character && key->code == '\r') {
      if (currentEnded || lineOpen) ++left.lines;
      currentEnded = true;
      lineOpen = false;
    } else {
      lineOpen = true;
    }
  }
  if (lineOpen) ++left.lines;
  return left;
}

void PipedKeys::readBlock(bool wait) {
  if (ended_ || (!wait && !readableNow(fd_))) return;
  while (true) {
    std::size_t got = 0;
    switch (readSome(fd_, block_.data(), block_.size(), got)) {
      case ReadResult::Data:
        decoder_.feed(std::string_view(block_.data(), got));
        return;
      case ReadResult::Ended:
        ended_ = true;
        return;
      case ReadResult::NothingYet: {  // a non-blocking descriptor
        if (!wait) return;
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, -1);
        break;
      }
    }
  }
}

std::optional<PipedKeys::Decoded> PipedKeys::decodeAvailable() {
  const auto decoded = [this](std::optional<Key> key) -> std::optional<Decoded> {
    if (!key) return std::nullopt;
    // Copied, because the decoder's next take clears the bytes behind the view.
    return Decoded{*key, std::string(decoder_.leftOutBytes())};
  };
  while (true) {
    if (auto key = decoder_.nextFinished()) return decoded(key);
    // End of input also polls as readable; the read below then sets ended_, and the next pass cuts
    // the tail short.
    bool more = !ended_ && readableNow(fd_);
    if (decoder_.hasBytes() && !more) {
      // An unfinished sequence with nothing behind it counts as what it is.
      return decoded(decoder_.nextWithoutWait());
    }
    if (!more) return std::nullopt;
    // Completes a sequence cut by the block boundary, or reads ahead.
    readBlock(false);
  }
}

Key PipedKeys::deliver(const Decoded& decoded) {
  if (!decoded.leftOut.empty() && tellLeftOut_) tellLeftOut_(decoded.leftOut);
  return decoded.key;
}

std::optional<Key> PipedKeys::nextKey() {
  if (waiting_) {
    const Decoded decoded = std::move(*waiting_);
    waiting_.reset();
    return deliver(decoded);
  }
  while (true) {
    if (auto decoded = decodeAvailable()) return deliver(*decoded);
    if (ended_) return std::nullopt;
    readBlock(true);
  }
}

bool PipedKeys::keyWaiting() {
  // Left-out bytes are not told here, but when nextKey delivers the key.
  if (!waiting_) waiting_ = decodeAvailable();
  return waiting_.has_value();
}

}  // namespace roomheat
