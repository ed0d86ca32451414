#pragma once
// The keyboard of an interactive terminal (in raw mode): bytes are read as
// they come and decoded into keys; a lone ESC waits briefly for the rest of
// a sequence. While waiting, the signal wake-up pipe is watched as well, so
// that a resize or a continue after a stop can repaint at once.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

#include "console/ports.h"
#include "terminal/key_decoder.h"

namespace roomheat {

class TerminalKeys : public KeySource {
 public:
  // Bytes read from the terminal at a time, and at most kept ahead of the
  // keys taken (with the tail of one unfinished sequence).
  static constexpr std::size_t kReadSize = 4096;

  // Typed bytes are read in the charset: UTF-8, or a single-byte set. An
  // unfinished sequence waits escWait for its rest (ESCDELAY).
  explicit TerminalKeys(int fd, const LocaleCharset& charset = {},
                        std::chrono::milliseconds escWait = KeyDecoder::kEscWait);

  // Waits for the next key; nullopt when the terminal has gone (end of input,
  // hang-up, read error).
  std::optional<Key> nextKey() override;
  // Whether a whole key has already arrived; never waits. Once a read has
  // emptied the terminal's queue, keys typed after it are not looked for
  // until the next nextKey.
  bool keyWaiting() override;
  // Drops the bytes read and not yet taken, and the terminal's own input queue.
  void discardTypeAhead() override;

  // Runs whenever the wake-up pipe (initSignalWakeup) becomes readable during
  // a wait, after it has been drained; the wait then goes on.
  void setWakeupHandler(std::function<void()> handler);

  // Reads until the terminal has answered the attributes request (see
  // TerminalDisplay::askCursorStyle), for at most `wait`. The keys typed
  // meanwhile are kept for nextKey, in their order.
  void awaitTerminalAnswers(std::chrono::milliseconds wait);
  // Whether the terminal has answered the attributes request, which it
  // answers after the cursor style's.
  bool terminalAnswered() const { return decoder_.attributesAnswered(); }
  // The cursor style the terminal has reported so far, if any.
  std::optional<int> reportedCursorStyle() const { return decoder_.reportedCursorStyle(); }
  // Runs with the style once the terminal's answer has been read among the keys.
  void setCursorStyleHandler(std::function<void(int)> handler);

 private:
  // One read of what the terminal has; false at its end.
  bool readAvailable();
  // Tells the cursor style handler of an answer read since the last call.
  void noteAnswers();

  int fd_;
  KeyDecoder decoder_;
  std::optional<Key> waiting_;  // decoded by keyWaiting, not yet taken
  std::deque<Key> early_;       // typed while the terminal's answers were awaited
  bool ended_ = false;
  // The last read took everything the terminal had (it did not fill the buffer).
  bool emptied_ = false;
  std::function<void()> wakeupHandler_;
  std::function<void(int)> cursorStyleHandler_;
  std::optional<int> styleTold_;
};

}  // namespace roomheat
