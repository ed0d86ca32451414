#include "terminal/key_decoder.h"

#include <array>

#include "console/cp437.h"

namespace roomheat {
namespace {

constexpr char kEsc = 0x1B;
// Longer than any key sequence: a CSI that has not ended by then is noise.
constexpr std::size_t kLongestSequence = 64;

struct Parsed {
  bool finished = true;
  Key key{};
  std::size_t length = 0;
  bool carriageReturn = false;  // the raw byte 13 on its own
  bool lineFeed = false;        // the raw byte 10 on its own
  // The terminal's answer to a request, not a key.
  enum class Report { None, CursorStyle, Attributes } report = Report::None;
  std::optional<int> cursorStyle{};  // a valid style in a CursorStyle report
};

Parsed finished(Key key, std::size_t length) { return Parsed{true, key, length}; }
Parsed unfinished() { return Parsed{false, Key{}, 0}; }
Parsed unknown(std::size_t length) { return finished(Key{}, length); }

std::uint8_t byteAt(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
Key withModifiers(Key key, int parameter) {
  if (parameter < 2 || parameter > 16) return key;
  int bits = parameter - 1;
  key.shift = key.shift || (bits & 1) != 0;
  key.alt = key.alt || (bits & 2) != 0 || (bits & 8) != 0;
  key.ctrl = key.ctrl || (bits & 4) != 0;
  return key;
}

Key controlOrCharacter(std::uint8_t b) {
  if (b == 0x7F) return Key::character(8);  // the Backspace key's byte
  return Key::character(b);
}

// Alt+. sent in the 8-bit meta form (xterm's default): '.' with its high
// bit set, U+00AE in UTF-8 and byte 0xAE in an 8-bit set. The code page has
// no such character, so no typed character is taken for the key.
constexpr char32_t kMetaPeriod = 0xAE;

Key altPeriod() {
  Key key = Key::character('.');
  key.alt = true;
  return key;
}

// '.' alone, or Alt+. in the meta form: Alt+. when an ESC comes before it.
bool isPeriod(const Key& key) {
  return key.id == KeyId::Character && key.code == '.' && !key.ctrl && !key.shift;
}

Parsed parseUtf8(std::string_view s, bool glyphsAsText) {
  std::uint8_t lead = byteAt(s, 0);
  int trailing = 0;
  char32_t cp = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trailing = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trailing = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return unknown(1);
  }
  for (int i = 1; i <= trailing; ++i) {
    if (static_cast<std::size_t>(i) >= s.size()) return unfinished();
    std::uint8_t b = byteAt(s, i);
    std::uint8_t lo = i == 1 ? low : 0x80, hi = i == 1 ? high : 0xBF;
    // The bad byte is not part of this sequence; it is decoded on its own.
    if (b < lo || b > hi) return unknown(i);
    cp = (cp << 6) | (b & 0x3F);
  }
  auto code = cp437CodeOf(cp);
  if (code && glyphsAsText) return finished(Key::glyph(*code), trailing + 1);
  // In a file, a character the code page lacks stands where it was, as the
  // screen's "?" (the documents take the line's own text).
  if (glyphsAsText) return finished(Key::glyph('?'), trailing + 1);
  if (!code && cp == kMetaPeriod && !glyphsAsText) return finished(altPeriod(), trailing + 1);
  // Typed, a glyph of a control code is not the control key of that code.
  if (!code || *code < 32) return unknown(trailing + 1);
  return finished(Key::character(*code), trailing + 1);
}

// A byte 128..255 of a single-byte character set: its character's code.
Parsed parseByteCharacter(std::uint8_t b, const LocaleCharset& charset) {
  const char32_t cp = charset.upperHalf[b - 0x80];
  auto code = cp == 0 ? std::nullopt : cp437CodeOf(cp);
  if ((!code || *code < 32) && b == kMetaPeriod) return finished(altPeriod(), 1);
  if (!code || *code < 32) return unknown(1);
  return finished(Key::character(*code), 1);
}

// A byte that is not ESC: a control code, ASCII, the start of UTF-8 or a
// character of the locale's single-byte set.
Parsed parsePlain(std::string_view s, const LocaleCharset& charset, bool glyphsAsText) {
  std::uint8_t b = byteAt(s, 0);
  if (b >= 0x80) return charset.utf8 ? parseUtf8(s, glyphsAsText) : parseByteCharacter(b, charset);
  Parsed p = finished(controlOrCharacter(b), 1);
  p.carriageReturn = b == 13;
  p.lineFeed = b == 10;
  return p;
}

// A key given as a character code with a modifier parameter: xterm's
// modifyOtherKeys (CSI 27;m;k~) and the CSI k;m u form.
Key characterKey(int k, int modifiers) {
  Key plain = withModifiers(Key::character(0), modifiers);
  if (k == 13 && plain.ctrl) return Key::character(10);  // Ctrl+Enter
  if (k == 9 && plain.shift) return Key::named(KeyId::ShiftTab);
  Key key;
  if (k == 127 || k == 8) {
    key = Key::character(8);
  } else if (k < 0x80) {
    std::uint8_t c = static_cast<std::uint8_t>(k);
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (plain.ctrl && (letter || (c >= '@' && c <= '_'))) {
      key = Key::character(c & 0x1F);
      plain.ctrl = false;
      plain.shift = false;
    } else {
      key = Key::character(c);
    }
  } else {
    auto code = cp437CodeOf(static_cast<char32_t>(k));
    if (!code || *code < 32) return Key{};
    key = Key::character(*code);
  }
  key.shift = plain.shift;
  key.ctrl = plain.ctrl;
  key.alt = plain.alt;
  return key;
}

// The key of CSI n~ (xterm, VTE, tmux, rxvt, the Linux console).
Key tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return Key::named(KeyId::Home);
    case 2:
      return Key::named(KeyId::Insert);
    case 3:
      return Key::named(KeyId::Delete);
    case 4:
    case 8:
      return Key::named(KeyId::End);
    case 5:
      return Key::named(KeyId::PageUp);
    case 6:
      return Key::named(KeyId::PageDown);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Key::function(static_cast<std::uint8_t>(n - 10));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Key::function(static_cast<std::uint8_t>(n - 11));
    case 23:
    case 24:
      return Key::function(static_cast<std::uint8_t>(n - 12));
    default:
      break;
  }
  // rxvt's shifted F3 to F10.
  constexpr std::array<int, 8> kRxvtShifted{25, 26, 28, 29, 31, 32, 33, 34};
  for (std::size_t i = 0; i < kRxvtShifted.size(); ++i) {
    if (kRxvtShifted[i] == n) {
      Key key = Key::function(static_cast<std::uint8_t>(3 + i));
      key.shift = true;
      return key;
    }
  }
  return Key{};
}

// The final byte of an arrow, Home/End or F1..F4 in CSI or SS3.
Key letterKey(std::uint8_t final) {
  switch (final) {
    case 'A':
      return Key::named(KeyId::Up);
    case 'B':
      return Key::named(KeyId::Down);
    case 'C':
      return Key::named(KeyId::Right);
    case 'D':
      return Key::named(KeyId::Left);
    case 'H':
      return Key::named(KeyId::Home);
    case 'F':
      return Key::named(KeyId::End);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return Key::function(static_cast<std::uint8_t>(final - 'P' + 1));
    default:
      return Key{};
  }
}

struct Parameters {
  std::array<int, 4> values{};
  std::size_t count = 0;
  bool odd = false;  // sub-parameters, too many, or a marker in the middle

  int at(std::size_t i, int fallback) const { return i < count ? values[i] : fallback; }
};

// Reads parameter bytes (0x30..0x3F) from s[i]; returns the index after them.
std::size_t readParameters(std::string_view s, std::size_t i, Parameters& p) {
  bool digits = false;
  int value = 0;
  auto push = [&] {
    if (p.count < p.values.size()) {
      p.values[p.count++] = digits ? value : 0;
    } else {
      p.odd = true;
    }
    digits = false;
    value = 0;
  };
  std::size_t begin = i;
  for (; i < s.size(); ++i) {
    std::uint8_t b = byteAt(s, i);
    if (b >= '0' && b <= '9') {
      digits = true;
      if (value < 100000) value = value * 10 + (b - '0');
    } else if (b == ';') {
      push();
    } else if (b >= 0x3A && b <= 0x3F) {
      p.odd = true;
    } else {
      break;
    }
  }
  if (i > begin) push();
  return i;
}

// For arrows, Home/End and F1..F4: "1;m" (or an old "m") carries the modifiers.
int letterModifiers(const Parameters& p) { return p.count >= 2 ? p.at(1, 1) : p.at(0, 1); }

Parsed parseCsi(std::string_view s) {
  // s starts with ESC [.
  if (s.size() < 3) return unfinished();
  if (s[2] == '[') {  // the Linux console's F1..F5: ESC [ [ A..E
    if (s.size() < 4) return unfinished();
    std::uint8_t b = byteAt(s, 3);
    if (b >= 'A' && b <= 'E')
      return finished(Key::function(static_cast<std::uint8_t>(b - 'A' + 1)), 4);
    return b >= 0x40 && b <= 0x7E ? unknown(4) : unknown(3);
  }
  Parameters params;
  std::size_t i = 2;
  bool privateMarker = byteAt(s, i) >= 0x3C && byteAt(s, i) <= 0x3F;
  if (privateMarker) ++i;
  i = readParameters(s, i, params);
  bool intermediates = false;
  std::uint8_t rxvtSuffix = 0;
  while (i < s.size() && byteAt(s, i) >= 0x20 && byteAt(s, i) <= 0x2F) {
    // rxvt ends CSI n with '$' for Shift; elsewhere '$' is an intermediate.
    if (s[i] == '$' && !intermediates && !privateMarker && params.count > 0) {
      rxvtSuffix = '$';
      break;
    }
    intermediates = true;
    ++i;
  }
  if (i >= s.size()) return i >= kLongestSequence ? unknown(i) : unfinished();
  std::uint8_t final = byteAt(s, i);
  // A byte that cannot end a sequence ends it unfinished; the byte is its own.
  if (rxvtSuffix == 0 && (final < 0x40 || final > 0x7E)) return unknown(i);
  std::size_t length = i + 1;

  if (final == 'M' && params.count == 0 && !privateMarker && !intermediates) {
    // X10 mouse report: three raw bytes follow.
    if (s.size() < length + 3) return unfinished();
    return unknown(length + 3);
  }
  if (s[2] == '?' && final == 'c' && !intermediates) {
    Parsed answer = unknown(length);
    answer.report = Parsed::Report::Attributes;
    return answer;
  }
  if (privateMarker || intermediates || params.odd) return unknown(length);

  Key key;
  switch (final) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F':
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      key = withModifiers(letterKey(final), letterModifiers(params));
      break;
    case 'Z':
      key = Key::named(KeyId::ShiftTab);
      break;
    case 'a':
    case 'b':
    case 'c':
    case 'd':  // rxvt's Shift with an arrow
      key = letterKey(static_cast<std::uint8_t>(final - 'a' + 'A'));
      key.shift = true;
      break;
    case '~':
      if (params.at(0, 0) == 27) {
        key = characterKey(params.at(2, -1), params.at(1, 1));
      } else {
        key = withModifiers(tildeKey(params.at(0, 0)), params.at(1, 1));
      }
      break;
    case '$':
    case '^':
    case '@':  // rxvt: Shift, Ctrl, Ctrl+Shift
      key = tildeKey(params.at(0, 0));
      if (key.id != KeyId::Unknown) {
        key.shift = key.shift || final != '^';
        key.ctrl = final != '$';
      }
      break;
    case 'u':
      key = characterKey(params.at(0, -1), params.at(1, 1));
      break;
    default:
      break;
  }
  return finished(key, length);
}

Parsed parseSs3(std::string_view s) {
  // s starts with ESC O.
  if (s.size() < 3) return unfinished();
  Parameters params;
  std::size_t i = readParameters(s, 2, params);
  if (i >= s.size()) return i >= kLongestSequence ? unknown(i) : unfinished();
  std::uint8_t final = byteAt(s, i);
  if (final < 0x40 || final > 0x7E) return unknown(i);
  std::size_t length = i + 1;
  if (params.odd) return unknown(length);
  Key key = letterKey(final);
  if (key.id != KeyId::Unknown)
    return finished(withModifiers(key, letterModifiers(params)), length);
  if (final >= 'a' && final <= 'd') {  // rxvt's Ctrl with an arrow
    key = letterKey(static_cast<std::uint8_t>(final - 'a' + 'A'));
    key.ctrl = true;
    return finished(key, length);
  }
  // The keypad in application mode.
  constexpr std::string_view kKeypadFinals = "jklmnopqrstuvwxyX";
  constexpr std::string_view kKeypadKeys = "*+,-./0123456789=";
  if (final == 'M') return finished(Key::character(13), length);
  if (auto at = kKeypadFinals.find(static_cast<char>(final)); at != std::string_view::npos) {
    return finished(Key::character(static_cast<std::uint8_t>(kKeypadKeys[at])), length);
  }
  return unknown(length);
}

// The answer to DECRQSS: ESC P Ps $ r text ESC \, where the text of a
// cursor style is "n q". xterm answers a valid request with Ps 1, where the
// VT terminals answered 0: the text tells the two answers apart. nullopt:
// the bytes are not such an answer (ESC P is then any ESC before a letter).
std::optional<Parsed> parseStatusReport(std::string_view s) {
  if (s.size() < 3) return unfinished();
  if (s[2] != '0' && s[2] != '1') return std::nullopt;
  if (s.size() < 4) return unfinished();
  if (s[3] != '$') return std::nullopt;
  if (s.size() < 5) return unfinished();
  if (s[4] != 'r') return std::nullopt;
  const std::size_t end = s.find("\x1b\\", 5);
  if (end == std::string_view::npos)
    return s.size() >= kLongestSequence ? unknown(s.size()) : unfinished();
  Parsed answer = unknown(end + 2);
  answer.report = Parsed::Report::CursorStyle;
  const std::string_view text = s.substr(5, end - 5);
  if (text.size() == 3 && text[0] >= '0' && text[0] <= '6' && text.substr(1) == " q") {
    answer.cursorStyle = text[0] - '0';
  } else if (text == " q") {
    answer.cursorStyle = 0;
  }
  return answer;
}

Parsed parseEscape(std::string_view s, const LocaleCharset& charset, bool glyphsAsText) {
  if (s.size() < 2) return unfinished();
  if (s[1] == '[') return parseCsi(s);
  if (s[1] == 'P') {
    if (auto answer = parseStatusReport(s)) return *answer;
  }
  if (s[1] == 'O') return parseSs3(s);
  Parsed inner;
  if (s[1] == kEsc) {
    // ESC before a sequence is Alt with that key; before anything else the
    // first ESC is the Esc key on its own.
    if (s.size() < 3) return unfinished();
    if (s[2] != '[' && s[2] != 'O') return finished(Key::character(27), 1);
    inner = parseEscape(s.substr(1), charset, glyphsAsText);
  } else {
    inner = parsePlain(s.substr(1), charset, glyphsAsText);
    if (!inner.finished) return unfinished();
    // Esc typed quickly before a key gives the bytes of Alt with that key.
    // Typed, the only such Alt key that does anything is Alt+. (the help
    // key); before any other key the ESC is the Esc key and the key after it
    // is decoded afresh, so that neither is lost. An answer file's ESC byte
    // keeps prefixing the byte after it, as the file's lines are split by it.
    if (!glyphsAsText && !isPeriod(inner.key)) return finished(Key::character(27), 1);
  }
  if (!inner.finished) return unfinished();
  if (inner.key.id != KeyId::Unknown) inner.key.alt = true;
  return finished(inner.key, inner.length + 1);
}

Parsed parseKey(std::string_view s, const LocaleCharset& charset, bool glyphsAsText) {
  return s[0] == kEsc ? parseEscape(s, charset, glyphsAsText)
                      : parsePlain(s, charset, glyphsAsText);
}

// An unfinished sequence that will get no more bytes.
Parsed cutShort(std::string_view s) {
  if (s[0] == kEsc) return finished(Key::character(27), 1);
  return unknown(s.size());  // the start of a UTF-8 character
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) { buffer_.append(bytes); }

void KeyDecoder::clear() {
  buffer_.clear();
  start_ = 0;
  deadline_.reset();
  afterCarriageReturn_ = false;
}

void KeyDecoder::keepLine() {
  ++linesTaken_;
  keptLines_.push_back(std::move(lineBytes_));
  lineBytes_.clear();
  if (keptLines_.size() > kKeptLines) keptLines_.pop_front();
}

std::optional<std::string> KeyDecoder::lineAsRead(long number) const {
  const long first = linesTaken_ - static_cast<long>(keptLines_.size()) + 1;
  if (number < first || number > linesTaken_) return std::nullopt;
  return keptLines_[static_cast<std::size_t>(number - first)];
}

void KeyDecoder::consume(std::size_t length) {
  start_ += length;
  if (start_ >= buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ >= kCompactAfter && start_ >= buffer_.size() - start_) {
    // Only once the bytes taken outnumber those left: each move costs no
    // more than the bytes taken since the last, so a long paste fed in one
    // piece is decoded in linear time.
    buffer_.erase(0, start_);
    start_ = 0;
  }
}

std::optional<Key> KeyDecoder::next(Clock::time_point now) { return take(Tail::Wait, now); }

std::optional<Key> KeyDecoder::nextWithoutWait() { return take(Tail::CutShort, {}); }

std::optional<Key> KeyDecoder::nextFinished() { return take(Tail::Keep, {}); }

std::chrono::milliseconds escapeWait(const char* escdelay) {
  if (escdelay == nullptr || *escdelay == '\0') return KeyDecoder::kEscWait;
  long value = 0;
  for (const char* c = escdelay; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || value > 10000) return KeyDecoder::kEscWait;
    value = value * 10 + (*c - '0');
  }
  return value > 10000 ? KeyDecoder::kEscWait : std::chrono::milliseconds(value);
}

std::optional<Key> KeyDecoder::take(Tail tail, Clock::time_point now) {
  while (hasBytes()) {
    const std::uint8_t first = static_cast<std::uint8_t>(buffer_[start_]);
    if (first >= 0x20 && first < 0x7F) {
      // Printable ASCII, most of what arrives, is its own key: no sequence
      // to wait for and no line end to pair.
      deadline_.reset();
      if (options_.keepsLines && lineBytes_.size() < kLongestKeptLine)
        lineBytes_ += static_cast<char>(first);
      consume(1);
      afterCarriageReturn_ = false;
      leftOut_.clear();
      return Key::character(first);
    }
    std::string_view rest = std::string_view(buffer_).substr(start_);
    Parsed p = parseKey(rest, charset_, options_.glyphsAsText);
    if (!p.finished) {
      if (tail == Tail::Keep) return std::nullopt;
      if (tail == Tail::Wait) {
        if (!deadline_) deadline_ = now + options_.escWait;
        if (now < *deadline_) return std::nullopt;
      }
      // Timed out: the deadline stays while these bytes last, so an ESC
      // right behind the first one counts at once as well.
      p = cutShort(rest);
    } else {
      deadline_.reset();
    }
    leftOut_.clear();
    // A character beyond ASCII that no code stands for: left out (bytes
    // that are not UTF-8), or in a file shown as "?" (no glyph of its own).
    const bool substituted = p.key.id == KeyId::Glyph && p.key.code == '?' && p.length > 1;
    if ((p.key.id == KeyId::Unknown || substituted) && static_cast<std::uint8_t>(rest[0]) >= 0x80)
      leftOut_.assign(rest.substr(0, p.length));
    const bool endsLine = options_.lineEndsAsEnter && (p.lineFeed || p.carriageReturn);
    if (options_.keepsLines && !endsLine && lineBytes_.size() < kLongestKeptLine)
      lineBytes_.append(rest.substr(0, p.length));
    consume(p.length);
    if (!hasBytes()) deadline_.reset();
    if (p.report == Parsed::Report::Attributes) {
      attributesAnswered_ = true;
      continue;
    }
    if (p.report == Parsed::Report::CursorStyle) {
      if (p.cursorStyle) cursorStyle_ = p.cursorStyle;
      continue;
    }

    Key key = p.key;
    if (options_.lineEndsAsEnter) {
      bool partOfCrLf = p.lineFeed && afterCarriageReturn_;
      afterCarriageReturn_ = p.carriageReturn;
      if (partOfCrLf) continue;
      if (p.lineFeed) key = Key::character(13);
      if (endsLine && options_.keepsLines) keepLine();
    }
    return key;
  }
  deadline_.reset();
  return std::nullopt;
}

}  // namespace roomheat
