#pragma once
// Keys from standard input that is not a terminal (a file or a pipe): its
// bytes are the keys, decoded as a terminal's would be, without the Esc wait.
// CR, LF and CR LF each count as one Enter, since text files here end their
// lines with LF; a UTF-8 glyph is the character it shows, whatever its code.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ports.h"
#include "terminal/key_decoder.h"

namespace roomheat {

class PipedKeys : public KeySource {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // `readAlready`: the input's first bytes, read before the keys began
  // (past an answer file's header).
  explicit PipedKeys(int fd, std::string_view readAlready = {});
  // The keys of a text held in memory, ending with it: no file is needed to
  // read a text as an answer file.
  static PipedKeys ofText(std::string_view text);

  // Reads the input to its end (or `limit` keys) and counts the lines that
  // start after the current one: what a stop at this point leaves unread.
  // The text left on the current line counts as one line when there is any.
  struct LinesLeft {
    long lines = 0;
    bool atLeast = false;  // the limit was reached first
  };
  LinesLeft countLinesLeft(long limit = 16L * 1024 * 1024);

  // The next key; nullopt when the input has ended.
  std::optional<Key> nextKey() override;
  // True while keys remain that can be read now.
  bool keyWaiting() override;
  // Does nothing: a file holds no keys typed ahead, only the input itself.
  void discardTypeAhead() override {}
  // The bytes of answer line `number` (from 1) as read, UTF-8 as the file
  // gives it; none once it is long past.
  std::optional<std::string> lineAsRead(long number) const { return decoder_.lineAsRead(number); }

  // Told of each character that no key stands for (a UTF-8 character with
  // no glyph in the code page, or bytes that are not UTF-8), with its bytes,
  // as its place in the input is reached: the line editor never sees it.
  void onLeftOut(std::function<void(std::string_view bytes)> tell) { tellLeftOut_ = std::move(tell); }

 private:
  // One block more into the decoder; waits for it only when `wait` is set.
  void readBlock(bool wait);
  // The next key from what can be read without waiting, with the bytes of
  // a character it left out.
  struct Decoded {
    Key key;
    std::string leftOut;
  };
  std::optional<Decoded> decodeAvailable();
  Key deliver(const Decoded& decoded);

  int fd_;
  KeyDecoder decoder_{
      KeyDecoder::Options{.lineEndsAsEnter = true, .glyphsAsText = true, .keepsLines = true}};
  std::vector<char> block_;
  std::optional<Decoded> waiting_;
  std::function<void(std::string_view)> tellLeftOut_;
  bool ended_ = false;
};

}  // namespace roomheat
