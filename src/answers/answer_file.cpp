/*
 * Chooses the descriptor that answers are read from and makes text fit to print in messages. A
 * failed open is reported in problem with fd left at -1, and ownsFd tells whether the descriptor
 * was opened here. Both quoting functions build on escapedForMessage; quotedLineForMessage differs
 * in showing codes from 127 up as glyphs.
 */
#include "answers/answer_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "console/cp437.h"

namespace roomheat {

AnswerSource openAnswerSource(const std::optional<std::string>& path, int standardInputFd) {
  AnswerSource source;
  if (!path || *path == "-") {
    source.fd = standardInputFd;
    source.name = "standard input";
    return source;
  }
  source.name = escapedForMessage(*path);
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    source.problem = std::strerror(errno);
    return source;
  }
  struct stat info {};
  // Opening a directory for reading succeeds, so it has to be caught here, before the first read
  // fails. The zeroed info keeps a failed fstat from looking like a directory.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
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
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      // High half first and always two digits: byte 0x1B gives 1B, byte 0x07 gives 07.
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
      out += glyphText(code, GlyphSet::Utf8);
    } else {
      out += escapedForMessage(std::string_view(&c, 1));
    }
  }
  out += '"';
  return out;
}

}  // namespace roomheat
