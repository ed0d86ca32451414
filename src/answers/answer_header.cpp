/*
 * Writes the "#" lines at the top of an answer file and reads them back. readHeaderBytes gathers
 * the raw lines from a descriptor, in a form that readAnswerHeader can parse into job details,
 * counts and problems. Parsing is lenient with lines it does not know, which become warnings, but
 * stops at a first version line it cannot match and sets refusal, so a caller has to check that
 * before using the answers. The version and key helpers return views into the line they are given,
 * which must outlive them.
 */
#include "answers/answer_header.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "answers/answer_file.h"
#include "console/utf8.h"

namespace roomheat {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  // Cannot fail here, since start has already found a character that is not a blank.
  const std::size_t end = text.find_last_not_of(kBlanks);
  return text.substr(start, end - start + 1);
}

// Plain ASCII ranges, so the locale has no say and negative char values do no harm.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A detail as one line of the file: whatever would end the line is a blank.
std::string oneLine(std::string_view text) { return std::string(trimmed(wellFormedUtf8(text))); }

// The format line's version text, when the line is one ("# roomheat answers X").
std::optional<std::string_view> versionText(std::string_view line) {
  // The line must not be empty, as substr(1) would throw; both callers have seen its "#" first.
  const std::string_view body = trimmed(line.substr(1));
  constexpr std::string_view kWords = "roomheat answers";
  if (!body.starts_with(kWords)) return std::nullopt;
  const std::string_view rest = body.substr(kWords.size());
  // The words must end here, so "roomheat answersheet" is no format line. The bare words give an
  // empty version, which readAnswerHeader then refuses.
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') return std::nullopt;
  return trimmed(rest);
}

// The key of a "# KEY: TEXT" line and its text.
std::optional<std::pair<std::string_view, std::string_view>> keyAndText(std::string_view line) {
  const std::string_view body = trimmed(line.substr(1));
  // Only the first colon splits: "# note: open 8:30" has the text "open 8:30". A blank before the
  // colon counts as part of the key and so rules the line out.
  const std::size_t colon = body.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view key = body.substr(0, colon);
  for (const char c : key)
    if (!isLetter(c)) return std::nullopt;
  return std::pair{key, trimmed(body.substr(colon + 1))};
}

// Decides only how an unknown version is shown: 2 stands bare, while 1.5 or an empty text is
// quoted.
bool isWholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string answerFileHeader(const SurveyJob& job, std::string_view lineEnd) {
  std::string header(kHeaderFormatLine);
  header += std::to_string(kAnswerFileVersion);
  header += lineEnd;
  const auto detail = [&](std::string_view key, std::string_view text) {
    const std::string line = oneLine(text);
    // A detail with nothing left after trimming gets no line, so an empty job yields the version
    // line alone.
    if (line.empty()) return;
    header += "# " + std::string(key) + ": " + line;
    header += lineEnd;
  };
  detail("job", job.job);
  detail("by", job.by);
  detail("address", job.address);
  for (const std::string& note : job.notes) detail("note", note);
  return header;
}

bool looksLikeHeaderLine(std::string_view line) {
  if (line.empty() || line.front() != '#') return false;
  return versionText(line).has_value() || keyAndText(line).has_value();
}

AnswerHeader readAnswerHeader(std::string_view text) {
  AnswerHeader header;
  bool versionSeen = false;
  std::size_t at = 0;
  // An empty line ends the header too, since its first character is a line end.
  while (at < text.size() && text[at] == '#') {
    std::size_t end = text.find_first_of("\r\n", at);
    const std::string_view line =
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (end == std::string_view::npos) {
      end = text.size();
    } else {
      // CR LF is one line end of two bytes, a lone CR or LF one of a single byte: in "#a\r\n" end
      // goes from 2 to 4.
      end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    }
    // Moved on before the line is judged, because the continues below would otherwise loop on it
    // for ever. The counts therefore include lines that are warned of or refused.
    at = end;
    header.bytes = at;
    const long number = ++header.lines;
    const auto warn = [&](std::string why) {
      header.warnings.push_back({number, "warning: " + why + ", read past"});
    };

    if (const auto version = versionText(line)) {
      // The first version line has decided; a second is only warned of, whatever version it names.
      if (versionSeen) {
        warn("a second version line");
        continue;
      }
      versionSeen = true;
      header.versionLine = true;
      const std::string known = std::to_string(kAnswerFileVersion);
      // Compared as text, so "01" is not version 1.
      if (*version != known) {
        // Only a version this program knows can be read: a later one may
        // ask questions this one does not.
        const std::string shown =
            isWholeNumber(*version) ? std::string(*version) : quotedForMessage(*version);
        header.refusal = HeaderProblem{
            number, "answer file version " + shown +
                        " is not one this program reads (it reads version " + known + ")"};
        header.version = 0;
        // Later lines stay unread, so lines and bytes reach only as far as the refused line.
        return header;
      }
      continue;
    }
    const auto keyed = keyAndText(line);
    if (!keyed) {
      warn("a header line " + quotedForMessage(line) +
           " that is neither \"# roomheat answers 1\" nor \"# KEY: TEXT\"");
      continue;
    }
    const std::string key = lowered(keyed->first);
    const std::string value = oneLine(keyed->second);
    std::string* single = key == "job"       ? &header.job.job
                          : key == "by"      ? &header.job.by
                          : key == "address" ? &header.job.address
                                             : nullptr;
    // Tested before the null pointer, which "note" shares with unknown keys.
    if (key == "note") {
      header.job.notes.push_back(value);
    } else if (single == nullptr) {
      warn("the header key " + quotedForMessage(keyed->first) +
           " is not one of job, by, address, note");
    } else if (!single->empty()) {
      warn("a second \"" + key + "\" line");
    } else {
      *single = value;
    }
  }
  return header;
}

std::string headerMessage(std::string_view sourceName, const HeaderProblem& problem) {
  return "roomheat: " + std::string(sourceName) + ":" + std::to_string(problem.line) + ": " +
         problem.text;
}

namespace {

// One byte of `fd`, waiting for it on a descriptor that does not wait;
// none at the end or on a failure (`error` then set).
std::optional<char> readByte(int fd, int& error) {
  for (;;) {
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return c;
    if (n == 0) return std::nullopt;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // No data yet is not the end: poll sleeps without a time limit until the descriptor is ready
      // or fails, and the next read tells which.
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    error = errno;
    return std::nullopt;
  }
}

}  // namespace

HeaderBytes readHeaderBytes(int fd) {
  HeaderBytes read;
  // Byte by byte: the header is a few short lines, and a pipe cannot give
  // back what was read past it.
  std::optional<char> next = readByte(fd, read.error);
  // At each turn next holds the first byte of a line, already taken from fd.
  while (next && *next == '#') {
    std::optional<char> c = next;
    while (c && *c != '\n' && *c != '\r') {
      read.header += *c;
      c = readByte(fd, read.error);
    }
    // The input ended or failed inside a header line: the part read is kept without a line end,
    // and error tells a failure from the end.
    if (!c) return read;
    read.header += *c;
    next = readByte(fd, read.error);
    // Whether a line feed belongs to this line end shows only after one more byte. If it is
    // something else, it is already the next line's first byte and must not be read over.
    if (*c == '\r' && next && *next == '\n') {
      read.header += '\n';
      next = readByte(fd, read.error);
    }
  }
  // From "#a\n5" the header is "#a\n" and this is "5", which has left fd and must be used before
  // reading on. At the end of input it stays empty.
  if (next) read.answersStart = *next;
  return read;
}

}  // namespace roomheat
