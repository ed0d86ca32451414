#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace roomheat {

// Readable failures: "Left+C", "Char 13", "F5+S".
void PrintTo(const Key& key, std::ostream* os) {
  static const char* const kNames[] = {"Char",     "Up",    "Down",  "Left",   "Right", "Home",
                                       "End",      "PgUp",  "PgDn",  "Ins",    "Del",   "F",
                                       "ShiftTab", "PrtSc", "Break", "Unknown"};
  *os << kNames[static_cast<int>(key.id)];
  if (key.id == KeyId::Character || key.id == KeyId::Function) *os << ' ' << int(key.code);
  if (key.shift) *os << "+S";
  if (key.ctrl) *os << "+C";
  if (key.alt) *os << "+A";
}

namespace {

using std::chrono::milliseconds;
using Keys = std::vector<Key>;

constexpr Key ch(std::uint8_t c) { return Key::character(c); }
constexpr Key named(KeyId id) { return Key::named(id); }
constexpr Key fn(std::uint8_t n) { return Key::function(n); }
constexpr Key kUnknown{};
constexpr Key kEscKey = Key::character(27);

// "S", "C", "A" in any combination.
constexpr Key mod(Key key, std::string_view which) {
  for (char m : which) {
    if (m == 'S') key.shift = true;
    if (m == 'C') key.ctrl = true;
    if (m == 'A') key.alt = true;
  }
  return key;
}

struct DecodeCase {
  const char* name;
  std::vector<std::string> pieces;  // fed one after another, no time passing
  Keys expected;                    // then the time runs out for any rest
};

const KeyDecoder::Clock::time_point t0{};

Keys decodeAll(const std::vector<std::string>& pieces, KeyDecoder::Options options = {}) {
  KeyDecoder decoder(options);
  Keys keys;
  for (const auto& piece : pieces) {
    decoder.feed(piece);
    while (auto key = decoder.next(t0)) keys.push_back(*key);
  }
  while (auto key = decoder.next(t0 + milliseconds(1000))) keys.push_back(*key);
  EXPECT_FALSE(decoder.hasBytes());
  return keys;
}

class KeyDecoderTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTable, DecodesBytesIntoKeys) {
  EXPECT_EQ(decodeAll(GetParam().pieces), GetParam().expected);
}

const DecodeCase kCases[] = {
    // Printable characters and control codes.
    {"Printable", {"a~ Z"}, {ch('a'), ch('~'), ch(' '), ch('Z')}},
    {"Nul", {std::string(1, '\0')}, {ch(0)}},
    {"CtrlLetters", {"\x01\x03\x16\x1a"}, {ch(1), ch(3), ch(22), ch(26)}},
    {"BackspaceBothForms", {"\x7f\x08"}, {ch(8), ch(8)}},
    {"EnterLineFeedTab", {"\r\n\t"}, {ch(13), ch(10), ch(9)}},
    {"CtrlBackslashToUnderscore", {"\x1c\x1d\x1e\x1f"}, {ch(28), ch(29), ch(30), ch(31)}},
    // UTF-8 back to code page 437.
    {"Utf8Glyphs",
     {"\xc3\xa9\xe2\x94\x80\xc2\xb0\xe2\x8c\x82\xc2\xa0"},
     {ch(130), ch(196), ch(248), ch(127), ch(255)}},
    {"Utf8SplitAcrossFeeds", {"\xe2\x94", "\x80"}, {ch(196)}},
    {"GlyphOfAControlCodeIsIgnored",
     {"\xe2\x99\xaa"},
     {kUnknown}},  // the note, code 13's glyph, is not Enter
    {"NoCodeForTheCharacter", {"\xe2\x82\xac"}, {kUnknown}},
    {"FourByteCharacter", {"\xf0\x9f\x98\x80x"}, {kUnknown, ch('x')}},
    {"InvalidLeadBytes", {"\xff\x80\xc0"}, {kUnknown, kUnknown, kUnknown}},
    {"TruncatedBeforeAscii", {"\xc3("}, {kUnknown, ch('(')}},
    {"OverlongAndSurrogate", {"\xe0\x80\xed\xa0"}, {kUnknown, kUnknown, kUnknown, kUnknown}},
    {"TruncatedAtTheEnd", {"\xe2\x94"}, {kUnknown}},
    // Cursor keys.
    {"CsiArrows",
     {"\x1b[A\x1b[B\x1b[C\x1b[D"},
     {named(KeyId::Up), named(KeyId::Down), named(KeyId::Right), named(KeyId::Left)}},
    {"Ss3Arrows",
     {"\x1bOA\x1bOB\x1bOC\x1bOD"},
     {named(KeyId::Up), named(KeyId::Down), named(KeyId::Right), named(KeyId::Left)}},
    {"HomeEndAllForms",
     {"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~"},
     {named(KeyId::Home), named(KeyId::End), named(KeyId::Home), named(KeyId::End),
      named(KeyId::Home), named(KeyId::End), named(KeyId::Home), named(KeyId::End)}},
    {"InsDelPages",
     {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"},
     {named(KeyId::Insert), named(KeyId::Delete), named(KeyId::PageUp), named(KeyId::PageDown)}},
    // Function keys.
    {"F1ToF4Ss3", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {fn(1), fn(2), fn(3), fn(4)}},
    {"F1ToF5Tilde",
     {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"},
     {fn(1), fn(2), fn(3), fn(4), fn(5)}},
    {"F6ToF12",
     {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"},
     {fn(6), fn(7), fn(8), fn(9), fn(10), fn(11), fn(12)}},
    {"LinuxConsoleF1ToF5",
     {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"},
     {fn(1), fn(2), fn(3), fn(4), fn(5)}},
    // xterm's modifier parameter.
    {"ModifierParameters",
     {"\x1b[1;2A\x1b[1;3B\x1b[1;4C\x1b[1;5D\x1b[1;6H\x1b[1;7F\x1b[1;8P"},
     {mod(named(KeyId::Up), "S"), mod(named(KeyId::Down), "A"), mod(named(KeyId::Right), "SA"),
      mod(named(KeyId::Left), "C"), mod(named(KeyId::Home), "SC"), mod(named(KeyId::End), "CA"),
      mod(fn(1), "SCA")}},
    {"ModifiedTildeKeys",
     {"\x1b[5;5~\x1b[6;5~\x1b[3;5~\x1b[15;2~\x1b[24;3~"},
     {mod(named(KeyId::PageUp), "C"), mod(named(KeyId::PageDown), "C"),
      mod(named(KeyId::Delete), "C"), mod(fn(5), "S"), mod(fn(12), "A")}},
    {"OldXtermModifiedSs3", {"\x1bO5P\x1bO2Q"}, {mod(fn(1), "C"), mod(fn(2), "S")}},
    // rxvt.
    {"RxvtSuffixes",
     {"\x1b[2$\x1b[5^\x1b[3@\x1b[7^\x1b[8^"},
     {mod(named(KeyId::Insert), "S"), mod(named(KeyId::PageUp), "C"),
      mod(named(KeyId::Delete), "SC"), mod(named(KeyId::Home), "C"), mod(named(KeyId::End), "C")}},
    {"RxvtArrows",
     {"\x1bOd\x1bOc\x1b[a\x1b[b"},
     {mod(named(KeyId::Left), "C"), mod(named(KeyId::Right), "C"), mod(named(KeyId::Up), "S"),
      mod(named(KeyId::Down), "S")}},
    {"RxvtShiftedF3", {"\x1b[25~"}, {mod(fn(3), "S")}},
    {"KeypadApplicationMode", {"\x1bOM\x1bOq\x1bOk"}, {ch(13), ch('1'), ch('+')}},
    {"ShiftTab", {"\x1b[Z"}, {named(KeyId::ShiftTab)}},
    // Alt as an ESC prefix: Alt+. (the help key) and Alt with a sequence.
    {"AltPeriod", {"\x1b."}, {mod(ch('.'), "A")}},
    {"AltPeriodSplit", {"\x1b", "."}, {mod(ch('.'), "A")}},
    {"EscBeforeMetaPeriod", {"\x1b\xc2\xae"}, {mod(ch('.'), "A")}},
    {"AltWithSequence", {"\x1b\x1b[D"}, {mod(named(KeyId::Left), "A")}},
    {"AltWithSs3", {"\x1b\x1bOP"}, {mod(fn(1), "A")}},
    // Before any other key the ESC is Esc, and the key after it is its own:
    // Esc typed quickly before a key, or an Alt key that does nothing here.
    {"EscThenEnter", {"\x1b\r"}, {kEscKey, ch(13)}},
    {"EscThenDigit", {"\x1b" "9"}, {kEscKey, ch('9')}},
    {"EscThenLetters", {"\x1bxY"}, {kEscKey, ch('x'), ch('Y')}},
    {"EscThenMinusAndEquals", {"\x1b-\x1b="}, {kEscKey, ch('-'), kEscKey, ch('=')}},
    {"EscThenControlKeys",
     {"\x1b\x7f\x1b\t\x1b\x15\x1b\x03"},
     {kEscKey, ch(8), kEscKey, ch(9), kEscKey, ch(21), kEscKey, ch(3)}},
    {"EscThenUtf8", {"\x1b\xc3\xa9"}, {kEscKey, ch(130)}},
    {"EscThenUtf8Split", {"\x1b\xc3", "\xa9"}, {kEscKey, ch(130)}},
    {"EscThenUnknownCharacter", {"\x1b\xe2\x82\xac"}, {kEscKey, kUnknown}},
    {"EscThenKeySplit", {"\x1b", "9"}, {kEscKey, ch('9')}},
    {"EscThenEscThenLetter", {"\x1b\x1bx"}, {kEscKey, kEscKey, ch('x')}},
    {"EscThenSpace", {"\x1b 1"}, {kEscKey, ch(' '), ch('1')}},
    // Ctrl+Enter where the terminal tells it apart.
    {"CtrlEnterCsiU", {"\x1b[13;5u"}, {ch(10)}},
    {"CtrlEnterModifyOtherKeys", {"\x1b[27;5;13~"}, {ch(10)}},
    {"CsiUCtrlLetter", {"\x1b[97;5u"}, {ch(1)}},
    // Sequences split across reads.
    {"SplitAfterEsc", {"\x1b", "[A"}, {named(KeyId::Up)}},
    {"SplitInParameters", {"\x1b[1;", "5D"}, {mod(named(KeyId::Left), "C")}},
    {"SplitSs3", {"\x1bO", "P"}, {fn(1)}},
    {"SplitLinuxConsole", {"\x1b[[", "A"}, {fn(1)}},
    // Timed out: the ESC is Esc, the rest keys of their own.
    {"LoneEsc", {"\x1b"}, {kEscKey}},
    {"EscBracketTimedOut", {"\x1b["}, {kEscKey, ch('[')}},
    {"TwoEscs", {"\x1b\x1b"}, {kEscKey, kEscKey}},
    // Well-formed but unknown: consumed whole, nothing leaks as characters.
    {"UnknownTilde", {"\x1b[99~x"}, {kUnknown, ch('x')}},
    {"BracketedPasteMarkers", {"\x1b[200~hi\x1b[201~"}, {kUnknown, ch('h'), ch('i'), kUnknown}},
    {"SgrMouse", {"\x1b[<0;10;5M\x1b[<0;10;5m"}, {kUnknown, kUnknown}},
    {"X10Mouse", {"\x1b[M !!q"}, {kUnknown, ch('q')}},
    // The terminal's answers to the program's requests are no keys at all.
    {"DeviceAttributesReply", {"\x1b[?1;2cx"}, {ch('x')}},
    {"CursorStyleReply", {"a\x1bP1$r2 q\x1b\\b"}, {ch('a'), ch('b')}},
    {"CursorStyleReplySplit", {"\x1bP1$", "r2 ", "q\x1b", "\\b"}, {ch('b')}},
    {"InvalidRequestReply", {"\x1bP0$r\x1b\\"}, {}},
    // ESC P that is no answer is Esc and P.
    {"EscThenCapitalP", {"\x1bPx"}, {kEscKey, ch('P'), ch('x')}},
    // Alt+. in xterm's 8-bit meta form, U+00AE in UTF-8: the help key.
    {"MetaPeriodUtf8", {"\xc2\xae."}, {mod(ch('.'), "A"), ch('.')}},
    {"MetaPeriodUtf8Split", {"\xc2", "\xae"}, {mod(ch('.'), "A")}},
    {"FocusEvents", {"\x1b[I\x1b[O"}, {kUnknown, kUnknown}},
    {"UnknownFinal", {"\x1b[1;5X\x1bOz"}, {kUnknown, kUnknown}},
    // Broken sequences: the interrupting byte is a key of its own.
    {"CsiInterruptedByEsc", {"\x1b[1;\x1b[A"}, {kUnknown, named(KeyId::Up)}},
    {"CsiInterruptedByCtrlC", {"\x1b[1\x03"}, {kUnknown, ch(3)}},
    {"OverlongCsi", {"\x1b[" + std::string(70, '1')}, {kUnknown}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoderTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoderEscWait, LoneEscCountsOnlyAfterTheWait) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_EQ(decoder.next(t0), std::nullopt);
  ASSERT_TRUE(decoder.deadline().has_value());
  EXPECT_EQ(*decoder.deadline(), t0 + milliseconds(100));
  EXPECT_EQ(decoder.next(t0 + milliseconds(99)), std::nullopt);
  EXPECT_EQ(decoder.next(t0 + milliseconds(100)), kEscKey);
  EXPECT_FALSE(decoder.deadline().has_value());
  EXPECT_FALSE(decoder.hasBytes());
}

TEST(KeyDecoderEscWait, RestArrivingInTimeMakesTheSequence) {
  KeyDecoder decoder;
  decoder.feed("\x1b[");
  EXPECT_EQ(decoder.next(t0), std::nullopt);
  decoder.feed("6~");
  EXPECT_EQ(decoder.next(t0 + milliseconds(49)), named(KeyId::PageDown));
  EXPECT_FALSE(decoder.deadline().has_value());
}

// A slow link splits a sequence: within the wait it is one key, past it the
// ESC is the Esc key and the rest is typed text. The wait is ESCDELAY's.
TEST(KeyDecoderEscWait, ASplitSequenceIsOneKeyWithinTheWait) {
  struct Case {
    milliseconds wait;
    milliseconds gap;
    Keys expected;
  } cases[] = {
      {KeyDecoder::kEscWait, milliseconds(60), {named(KeyId::Up)}},
      {KeyDecoder::kEscWait, milliseconds(99), {named(KeyId::Up)}},
      {KeyDecoder::kEscWait, milliseconds(100), {kEscKey, ch('['), ch('A')}},
      {milliseconds(300), milliseconds(250), {named(KeyId::Up)}},
      {milliseconds(10), milliseconds(20), {kEscKey, ch('['), ch('A')}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder(KeyDecoder::Options{.escWait = c.wait});
    Keys keys;
    decoder.feed("\x1b[");
    while (auto key = decoder.next(t0)) keys.push_back(*key);
    // The rest arrives after the gap: the key wait polls until then.
    while (auto key = decoder.next(t0 + c.gap)) keys.push_back(*key);
    decoder.feed("A");
    while (auto key = decoder.next(t0 + c.gap)) keys.push_back(*key);
    EXPECT_EQ(keys, c.expected) << "wait " << c.wait.count() << " ms, gap " << c.gap.count();
  }
}

// Esc, then a key: within the wait or past it both keys count, except that
// a '.' within the wait makes Alt+. (the help key).
TEST(KeyDecoderEscWait, EscThenAKeyIsTwoKeysWithinTheWaitOrPastIt) {
  struct Case {
    milliseconds gap;
    const char* after;
    Keys expected;
  } cases[] = {
      {milliseconds(80), "\r", {kEscKey, ch(13)}},
      {milliseconds(150), "\r", {kEscKey, ch(13)}},
      {milliseconds(80), "9", {kEscKey, ch('9')}},
      {milliseconds(80), ".", {mod(ch('.'), "A")}},
      {milliseconds(150), ".", {kEscKey, ch('.')}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    Keys keys;
    decoder.feed("\x1b");
    while (auto key = decoder.next(t0)) keys.push_back(*key);
    while (auto key = decoder.next(t0 + c.gap)) keys.push_back(*key);
    decoder.feed(c.after);
    while (auto key = decoder.next(t0 + c.gap)) keys.push_back(*key);
    EXPECT_EQ(keys, c.expected) << "gap " << c.gap.count() << " ms before " << c.after;
  }
}

TEST(KeyDecoderEscWait, EscDelayIsWholeMillisecondsOrTheDefault) {
  struct Case {
    const char* value;
    milliseconds wait;
  } cases[] = {
      {nullptr, KeyDecoder::kEscWait},
      {"", KeyDecoder::kEscWait},
      {"25", milliseconds(25)},
      {"0", milliseconds(0)},
      {"10000", milliseconds(10000)},
      {"10001", KeyDecoder::kEscWait},
      {"99999999999", KeyDecoder::kEscWait},
      {"-5", KeyDecoder::kEscWait},
      {"50ms", KeyDecoder::kEscWait},
      {" 50", KeyDecoder::kEscWait},
  };
  for (const Case& c : cases)
    EXPECT_EQ(escapeWait(c.value), c.wait) << (c.value ? c.value : "unset");
}

// The cursor style an xterm reports, and the older VT sense of the answer's
// first digit; any other text is no style.
TEST(KeyDecoderAnswers, TheReportedCursorStyleIsKept) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<int> style;
  } cases[] = {
      {"Steady block", "\x1bP1$r2 q\x1b\\", 2},
      {"Blinking bar", "\x1bP1$r5 q\x1b\\", 5},
      {"VT sense", "\x1bP0$r4 q\x1b\\", 4},
      {"Invalid request", "\x1bP0$r\x1b\\", std::nullopt},
      {"Out of range", "\x1bP1$r9 q\x1b\\", std::nullopt},
      {"Another setting", "\x1bP1$r0;1m\x1b\\", std::nullopt},
      {"None", "abc", std::nullopt},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.feed(c.bytes);
    while (decoder.next(t0)) {
    }
    EXPECT_EQ(decoder.reportedCursorStyle(), c.style) << c.name;
    EXPECT_FALSE(decoder.attributesAnswered()) << c.name;
  }
  KeyDecoder decoder;
  decoder.feed("\x1b[?62;22c");
  EXPECT_EQ(decoder.next(t0), std::nullopt);
  EXPECT_TRUE(decoder.attributesAnswered());
}

TEST(KeyDecoderEscWait, NoWaitWhileWholeKeysAreBuffered) {
  KeyDecoder decoder;
  decoder.feed("a\x1b");
  EXPECT_EQ(decoder.next(t0), ch('a'));
  EXPECT_FALSE(decoder.deadline().has_value()) << "armed only when the ESC ends the bytes";
  EXPECT_EQ(decoder.next(t0), std::nullopt);
  EXPECT_TRUE(decoder.deadline().has_value());
}

TEST(KeyDecoderEscWait, WithoutWaitAnUnfinishedTailCountsAtOnce) {
  KeyDecoder decoder;
  decoder.feed("\x1bO");
  EXPECT_EQ(decoder.nextFinished(), std::nullopt);
  EXPECT_EQ(decoder.nextWithoutWait(), kEscKey);
  EXPECT_EQ(decoder.nextWithoutWait(), ch('O'));
}

TEST(KeyDecoderClear, DropsPendingBytesAndTheWait) {
  KeyDecoder decoder;
  decoder.feed("abc\x1b");
  decoder.next(t0);
  decoder.clear();
  EXPECT_FALSE(decoder.hasBytes());
  EXPECT_EQ(decoder.next(t0 + milliseconds(100)), std::nullopt);
}

struct LineEndCase {
  const char* name;
  std::vector<std::string> pieces;
  Keys expected;
};

class KeyDecoderLineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(KeyDecoderLineEnds, EachLineEndIsOneEnter) {
  EXPECT_EQ(decodeAll(GetParam().pieces, KeyDecoder::Options{true}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Piped, KeyDecoderLineEnds,
    ::testing::Values(LineEndCase{"Cr", {"a\rb"}, {ch('a'), ch(13), ch('b')}},
                      LineEndCase{"Lf", {"a\nb"}, {ch('a'), ch(13), ch('b')}},
                      LineEndCase{"CrLf", {"a\r\nb"}, {ch('a'), ch(13), ch('b')}},
                      LineEndCase{"CrLfSplit", {"a\r", "\nb"}, {ch('a'), ch(13), ch('b')}},
                      LineEndCase{"EmptyLines", {"\n\n\r\r"}, {ch(13), ch(13), ch(13), ch(13)}},
                      LineEndCase{"LfCrIsTwo", {"\n\r"}, {ch(13), ch(13)}},
                      LineEndCase{"CrLfTwice", {"\r\n\r\n"}, {ch(13), ch(13)}},
                      LineEndCase{"CtrlEnterStaysCtrlJ", {"\x1b[13;5u"}, {ch(10)}}),
    [](const auto& info) { return std::string(info.param.name); });

// An answer file's glyphs are their characters, control codes included;
// typed, a glyph of a control code is no key at all, and never the control
// key of its code.
TEST(KeyDecoderGlyphs, InAnAnswerFileEveryGlyphIsItsCharacter) {
  const KeyDecoder::Options file{.lineEndsAsEnter = true, .glyphsAsText = true};
  struct Case {
    const char* name;
    std::string bytes;
    Keys fromFile;
    Keys typed;
  } cases[] = {
      {"Smiley", "\u263a", {Key::glyph(1)}, {Key{}}},
      {"Heart", "\u2665", {Key::glyph(3)}, {Key{}}},
      {"NoteForCarriageReturn", "\u266a", {Key::glyph(13)}, {Key{}}},
      {"EAcute", "\u00e9", {Key::glyph(130)}, {ch(130)}},
      {"SquaredTwo", "\u00b2", {Key::glyph(253)}, {ch(253)}},
      {"House", "\u2302", {Key::glyph(127)}, {ch(127)}},
      {"RawCtrlAStaysAKey", "\x01", {ch(1)}, {ch(1)}},
      // A file's ESC byte makes one key of itself and the byte after it, as
      // the file's lines are split; typed, it is Esc and then that key.
      {"EscBeforeALetter", "\x1bx", {mod(ch('x'), "A")}, {kEscKey, ch('x')}},
      {"EscBeforeALineEnd", "\x1b\n", {mod(ch(10), "A")}, {kEscKey, ch(10)}},
      // In a file it stands where it was, as the screen's "?".
      {"NoGlyphOfTheCodePage", "\u20ac", {Key::glyph('?')}, {Key{}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeAll({c.bytes}, file), c.fromFile) << c.name;
    EXPECT_EQ(decodeAll({c.bytes}), c.typed) << c.name;
  }
}

// Piped input keeps the bytes of its last lines as read, whatever the line
// ends, so that a name can be had as the file gave it.
TEST(KeyDecoderLines, KeepsTheLastLinesAsRead) {
  KeyDecoder decoder(
      KeyDecoder::Options{.lineEndsAsEnter = true, .glyphsAsText = true, .keepsLines = true});
  decoder.feed("180\r\nCAF\u20ac \u00c9T\u00c9\n\nA\rB");
  while (decoder.nextWithoutWait()) {
  }
  EXPECT_EQ(decoder.lineAsRead(1), "180");
  EXPECT_EQ(decoder.lineAsRead(2), "CAF\u20ac \u00c9T\u00c9");
  EXPECT_EQ(decoder.lineAsRead(3), "");
  EXPECT_EQ(decoder.lineAsRead(4), "A");
  // The last line has no line end yet: it is not a line so far.
  EXPECT_EQ(decoder.lineAsRead(5), std::nullopt);
  EXPECT_EQ(decoder.lineAsRead(0), std::nullopt);

  // Only the last few are kept: "B" goes on as line 5, then 19 lines more.
  for (int i = 0; i < 20; ++i) decoder.feed("x\n");
  while (decoder.nextWithoutWait()) {
  }
  EXPECT_EQ(decoder.lineAsRead(1), std::nullopt);
  EXPECT_EQ(decoder.lineAsRead(24), "x");
  EXPECT_EQ(decoder.lineAsRead(25), std::nullopt);
}

// A terminal in a Latin-1 locale: each byte 128..255 is one character, and
// it counts when the code page has it.
TEST(KeyDecoderCharset, BytesOfASingleByteSetAreItsCharacters) {
  LocaleCharset latin1;
  latin1.utf8 = false;
  for (int b = 128; b < 256; ++b) latin1.upperHalf[b - 128] = static_cast<char32_t>(b);
  KeyDecoder decoder({}, latin1);
  // é, °, ½, the sign ¤ (not in the code page), Esc and é, then UTF-8
  // bytes of é, which here are Ã and © (neither in the code page), a plain
  // x, and Alt+. in the meta form behind an ESC.
  decoder.feed("\xe9\xb0\xbd\xa4\x1b\xe9\xc3\xa9x\x1b\xae");
  Keys keys;
  while (auto key = decoder.next(t0)) keys.push_back(*key);
  EXPECT_EQ(keys, (Keys{ch(130), ch(248), ch(171), kUnknown, kEscKey, ch(130), kUnknown, kUnknown,
                        ch('x'), mod(ch('.'), "A")}));
}

// Alt+. in the 8-bit meta form of an 8-bit locale: byte 0xAE, which is ®
// in Latin-1 and not in the code page. Where the locale's 0xAE is a
// character of the code page (╬ in KOI8-R) it stays that character.
TEST(KeyDecoderCharset, TheMetaFormOfAltPeriodIsTheHelpKey) {
  LocaleCharset latin1;
  latin1.utf8 = false;
  for (int b = 128; b < 256; ++b) latin1.upperHalf[b - 128] = static_cast<char32_t>(b);
  KeyDecoder latin({}, latin1);
  latin.feed("\xae");
  EXPECT_EQ(latin.next(t0), mod(ch('.'), "A"));
  LocaleCharset koi8 = latin1;
  koi8.upperHalf[0xae - 128] = U'\u256c';
  KeyDecoder cyrillic({}, koi8);
  cyrillic.feed("\xae");
  EXPECT_EQ(cyrillic.next(t0), ch(206));
}

TEST(KeyDecoderCharset, AByteWithoutACharacterIsNoKey) {
  LocaleCharset none;
  none.utf8 = false;  // every byte 128..255 unknown to the locale
  KeyDecoder decoder({}, none);
  decoder.feed(
      "\xe9"
      "a");
  EXPECT_EQ(decoder.next(t0), kUnknown);
  EXPECT_EQ(decoder.next(t0), ch('a'));
}

// A paste arrives in one piece: the time to take every key grows with its
// length, not with its square. The ratio of two sizes in one run does not
// depend on how fast the machine is.
class KeyDecoderPaste : public ::testing::Test {
 protected:
  // Printable text with an arrow key and an Enter in every 64 bytes: 62 keys.
  static constexpr std::size_t kUnitBytes = 64;
  static constexpr std::size_t kUnitKeys = 62;
  static std::string paste(std::size_t bytes) {
    const std::string unit = std::string(59, 'x') + "\x1b[A" + "\r" + "y";
    EXPECT_EQ(unit.size(), kUnitBytes);
    std::string text;
    text.reserve(bytes);
    while (text.size() + kUnitBytes <= bytes) text += unit;
    return text;
  }
  // This thread's processor time: a loaded machine that takes the processor
  // away in the middle of a run does not count against it.
  static double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }
  // The best of five runs, in seconds; every key is counted.
  static double secondsToDecode(const std::string& text, std::size_t expectedKeys) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
      KeyDecoder decoder;
      const double start = threadSeconds();
      decoder.feed(text);
      std::size_t keys = 0;
      while (decoder.next(t0)) ++keys;
      const double took = threadSeconds() - start;
      EXPECT_EQ(keys, expectedKeys);
      EXPECT_FALSE(decoder.hasBytes());
      best = std::min(best, took);
    }
    return best;
  }
};

TEST_F(KeyDecoderPaste, OnePieceIsDecodedInLinearTime) {
  constexpr std::size_t kMegabyte = 1 << 20;
  const std::string small = paste(kMegabyte);
  const std::string large = paste(8 * kMegabyte);
  const double smallSeconds = secondsToDecode(small, small.size() / kUnitBytes * kUnitKeys);
  const double largeSeconds = secondsToDecode(large, large.size() / kUnitBytes * kUnitKeys);
  // Linear is 8 times as long. Moving the rest of the buffer after every
  // 4 KiB taken, which is quadratic, made it 17 times here.
  EXPECT_LT(largeSeconds / smallSeconds, 12.0)
      << smallSeconds << " s for 1 MiB, " << largeSeconds << " s for 8 MiB";
}

}  // namespace
}  // namespace roomheat
