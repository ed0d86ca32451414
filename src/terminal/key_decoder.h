#pragma once
// Turns the bytes a terminal sends into the keys of the PC keyboard: control
// codes, UTF-8 characters (or those of the locale's single-byte character
// set) mapped back to their code-page code, and the escape sequences of
// xterm, VTE terminals, tmux, rxvt and the Linux console. Bytes
// are kept across feeds, so a sequence may arrive in pieces; an ESC (or an
// unfinished sequence) at the end of the bytes waits a short time for the
// rest before it counts as the Esc key. Typed, an ESC before a key other
// than '.' (Alt+., the help key) is Esc and then that key: a terminal's Alt
// prefix and a quick Esc give the same bytes. The clock is passed in.

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  // As curses waits by default: long enough for a sequence split by a slow
  // link, short enough that Esc still answers at once.
  static constexpr std::chrono::milliseconds kEscWait{100};

  struct Options {
    // Piped input: CR, LF and CR LF are each one Enter (code 13).
    bool lineEndsAsEnter = false;
    // Answer files: a UTF-8 glyph is the character it shows (KeyId::Glyph),
    // control codes included, as the saved survey writes them.
    bool glyphsAsText = false;
    // Piped input: the bytes of the last few lines are kept as read (the
    // text as given, which the keys show only in the code page).
    bool keepsLines = false;
    // How long an unfinished sequence waits for its rest (ESCDELAY).
    std::chrono::milliseconds escWait = kEscWait;
  };

  KeyDecoder() = default;
  explicit KeyDecoder(Options options) : options_(options) {}
  // Bytes 128..255 are characters of the charset when it is not UTF-8.
  KeyDecoder(Options options, const LocaleCharset& charset)
      : options_(options), charset_(charset) {}

  void feed(std::string_view bytes);

  // The next key. An unfinished sequence at the end of the bytes yields
  // nothing until the escape wait has passed since this call first found it there;
  // then its ESC counts as Esc and the bytes after it are decoded afresh.
  std::optional<Key> next(Clock::time_point now);
  // As next, but an unfinished sequence counts at once (the input has ended,
  // or nothing more is available and waiting is not wanted).
  std::optional<Key> nextWithoutWait();
  // Only a finished key: an unfinished sequence stays for more bytes.
  std::optional<Key> nextFinished();

  // When the unfinished sequence at the end times out; nullopt when none is
  // being waited for.
  std::optional<Clock::time_point> deadline() const { return deadline_; }
  bool hasBytes() const { return start_ < buffer_.size(); }
  // The bytes of the last key taken when they were a character beyond
  // ASCII that has no code (not UTF-8, or no glyph of the code page): that
  // key is KeyId::Unknown, and the character is lost. Empty otherwise.
  std::string_view leftOutBytes() const { return leftOut_; }
  // keepsLines: the bytes of line `number` (from 1, as its line end was
  // taken) without the line end; none once it is no longer kept.
  std::optional<std::string> lineAsRead(long number) const;
  // Drops every byte not yet decoded.
  void clear();

  // The terminal's answers to the program's own requests are taken out of
  // the keys: the cursor style it reported (DECRQSS for DECSCUSR: 0 to 6,
  // nullopt until a valid answer came), and whether it has answered the
  // request for its attributes (DA1), which it answers after any request
  // sent before it.
  std::optional<int> reportedCursorStyle() const { return cursorStyle_; }
  bool attributesAnswered() const { return attributesAnswered_; }

 private:
  // The bytes taken are dropped from the front of the buffer once there are
  // at least this many of them.
  static constexpr std::size_t kCompactAfter = 4096;

  enum class Tail { Wait, CutShort, Keep };
  std::optional<Key> take(Tail tail, Clock::time_point now);
  void consume(std::size_t length);
  void keepLine();

  // A line's text is looked up soon after its line end is taken.
  static constexpr std::size_t kKeptLines = 8;
  // Far beyond the 255 characters an answer line may hold.
  static constexpr std::size_t kLongestKeptLine = 4096;

  Options options_;
  LocaleCharset charset_;
  std::string buffer_;
  std::size_t start_ = 0;
  std::optional<Clock::time_point> deadline_;
  // The last byte taken was a CR read as Enter: a LF right after it is part
  // of the same line end (piped input only).
  bool afterCarriageReturn_ = false;
  std::string leftOut_;
  std::string lineBytes_;
  std::deque<std::string> keptLines_;
  long linesTaken_ = 0;
  std::optional<int> cursorStyle_;
  bool attributesAnswered_ = false;
};

// The wait of ESCDELAY (whole milliseconds, 0 to 10000); kEscWait when it is
// unset or anything else.
std::chrono::milliseconds escapeWait(const char* escdelay);

}  // namespace roomheat
