/*
 * Turns the optional path argument into a descriptor to read answers from, and turns raw input
 * bytes into text that a message can show. A failure to open comes back in the returned struct and
 * is not thrown, so a caller has to look at fd before reading. The message functions share one
 * escaper, escapedForMessage, which the two quoting functions build on: one takes bytes, the other
 * codes of the code page. leftOutCharacterReason decodes its bytes afresh to choose between "not
 * in the code page" and "not UTF-8".
 */
#include "answers/answer_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "console/cp437.h"
#include "console/utf8.h"

namespace roomheat {

AnswerSource openAnswerSource(const std::optional<std::string>& path, int standardInputFd) {
  AnswerSource source;
  if (!path || *path == "-") {
    // ownsFd stays false on this path, which tells the caller that the descriptor is not its own
    // to close.
    source.fd = standardInputFd;
    source.name = "standard input";
    return source;
  }
  // Escaped once here, so messages can insert the name as it stands; open below still gets the raw
  // path.
  source.name = escapedForMessage(*path);
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    source.problem = std::strerror(errno);
    return source;
  }
  struct stat info {};
  // Opening a directory read-only succeeds and only a later read would fail, so the type is
  // checked now.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    // The text is taken before close, which may change errno.
    source.problem = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : std::strerror(errno);
    ::close(fd);
    return source;
  }
  source.fd = fd;
  source.ownsFd = true;
  return source;
}

std::string escapedForMessage(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Each continue goes on to the next character; only default reaches the range test below.
    switch (c) {
      case '\t':
        out += "\\t";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      default:
        break;
    }
    // Tested on the unsigned copy, since bytes from 0x80 up are negative where char is signed.
    // ESC, 0x1B, comes out as \x1B.
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string quotedForMessage(std::string_view text) { return '"' + escapedForMessage(text) + '"'; }

std::string quotedLineForMessage(std::string_view line) {
  std::string out = "\"";
  for (const char c : line) {
    const auto code = static_cast<std::uint8_t>(c);
    // Codes from 127 up are glyphs of the code page; below, ASCII and the
    // control codes, which are escaped.
    if (code >= 0x7F) {
      // 0x7F takes this branch too, whereas quotedForMessage would write it as \x7F.
      out += glyphText(code, GlyphSet::Utf8);
    } else {
      out += escapedForMessage(std::string_view(&c, 1));
    }
  }
  out += '"';
  return out;
}

}  // namespace roomheat

namespace roomheat {

namespace {

// The code point of bytes that are exactly one UTF-8 character beyond ASCII;
// none for anything else.
std::optional<char32_t> oneUtf8Character(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  std::size_t length = 0;
  char32_t codePoint = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and up would pass U+10FFFF, so these
  // leads are turned away. For E2 82 AC the lead leaves 0x2, the next byte makes it 0x82 and the
  // last 0x20AC.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  if (bytes.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(bytes[i]);
    if ((next & 0xC0u) != 0x80u) return std::nullopt;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  // The same character is its only encoding: the shortest one.
  if (encodeUtf8(codePoint) != bytes) return std::nullopt;
  return codePoint;
}

// Shown as itself in a message: not a C1 control, nor one of the general
// punctuation block's invisible marks (line and paragraph separators,
// bidirectional controls).
bool printableInMessage(char32_t codePoint) {
  if (codePoint >= 0x80 && codePoint <= 0x9F) return false;
  if (codePoint >= 0x2000 && codePoint <= 0x206F) return false;
  return !(codePoint >= 0xD800 && codePoint <= 0xDFFF) && codePoint <= 0x10FFFF;
}

std::string hexDigits(std::uint32_t value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  // Fills from the right, four bits a digit, so leading zeros stay and digits beyond the width are
  // dropped.
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kHex[value & 0xF];
  return text;
}

}  // namespace

std::string leftOutCharacterReason(std::string_view bytes) {
  if (const std::optional<char32_t> codePoint = oneUtf8Character(bytes)) {
    // Six digits cover the highest code point, so U+1F600 is written U+01F600.
    const int digits = *codePoint > 0xFFFF ? 6 : 4;
    const std::string name = "U+" + hexDigits(static_cast<std::uint32_t>(*codePoint), digits);
    const std::string shown =
        printableInMessage(*codePoint) ? "\"" + std::string(bytes) + "\" (" + name + ")" : name;
    return shown + " is not a character of the screen's code page: it stands as \"?\" in the line";
  }
  std::string escaped;
  for (const char c : bytes)
    escaped += "\\x" + hexDigits(static_cast<std::uint8_t>(c), 2);
  return (bytes.size() == 1 ? "the byte " + escaped + " is not UTF-8"
                            : "the bytes " + escaped + " are not UTF-8") +
         ": it was left out of the line";
}

}  // namespace roomheat
