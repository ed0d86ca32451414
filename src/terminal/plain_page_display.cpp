#include "terminal/plain_page_display.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "console/stop_signal.h"
#include "terminal/cp437.h"
#include "terminal/fd_writer.h"

namespace roomheat {

PlainPageDisplay::PlainPageDisplay(int fd) : fd_(fd) { gathered_.reserve(kWriteSize + kLongestPage); }

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t eightCells(const std::uint8_t* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Every byte is a blank or code 0 (both show as a blank).
bool allBlank(std::uint64_t word) { return (word & ~(0x20 * kEachByte)) == 0; }

// Every byte is printable ASCII, 0x20 to 0x7E: no high bit, none below 0x20
// (the borrow test), none equal to 0x7F (the carry test).
bool allPrintable(std::uint64_t word) {
  const std::uint64_t below = (word - 0x20 * kEachByte) & ~word;
  const std::uint64_t above = (word + kEachByte) | word;
  return ((below | above) & kHighBits) == 0;
}

bool isTrailingBlank(std::uint8_t code) { return code == ' ' || code == 0; }

char* putGlyph(std::uint8_t code, char* out) {
  if (code >= 0x20 && code < 0x7F) {
    *out++ = static_cast<char>(code);  // ASCII is its own glyph
    return out;
  }
  const std::string_view glyph = cp437Glyph(code);
  return std::copy(glyph.begin(), glyph.end(), out);
}

}  // namespace

char* PlainPageDisplay::putPageText(const ScreenGrid& cells, char* out) {
  for (const auto& row : cells) {
    // Code 0 shows as a blank too, so it counts as a trailing blank.
    std::size_t length = row.size();
    while (length >= 8 && allBlank(eightCells(row.data() + length - 8))) length -= 8;
    while (length > 0 && isTrailingBlank(row[length - 1])) --length;
    std::size_t c = 0;
    for (; c + 8 <= length; c += 8) {
      const std::uint64_t word = eightCells(row.data() + c);
      if (allPrintable(word)) {
        std::memcpy(out, &word, sizeof word);
        out += sizeof word;
      } else {
        for (std::size_t k = c; k < c + 8; ++k) out = putGlyph(row[k], out);
      }
    }
    for (; c < length; ++c) out = putGlyph(row[c], out);
    *out++ = '\n';
  }
  *out++ = '\f';
  *out++ = '\n';
  return out;
}

std::string PlainPageDisplay::pageText(const ScreenGrid& cells) {
  std::string page(kLongestPage, '\0');
  page.resize(static_cast<std::size_t>(putPageText(cells, page.data()) - page.data()));
  return page;
}

void PlainPageDisplay::writePage(const ScreenGrid& cells) {
  const char* end = putPageText(cells, pageBuffer_.data());
  if (healthy_) gathered_.append(pageBuffer_.data(), static_cast<std::size_t>(end - pageBuffer_.data()));
  if (gathered_.size() >= kWriteSize) flush();
}

void PlainPageDisplay::roomFinished(const ScreenGrid& cells) {
  writePage(cells);
  if (!healthy_) throw StopSignal(kNormalEnd, Operation::None);
}

void PlainPageDisplay::writeLine(std::string_view text) {
  if (healthy_) {
    gathered_ += text;
    gathered_ += '\n';
  }
  flush();
}

void PlainPageDisplay::flush() {
  if (healthy_ && !gathered_.empty() && !writeAll(fd_, gathered_)) {
    healthy_ = false;
    writeError_ = errno;
  }
  gathered_.clear();
}

PlainPageDisplay::~PlainPageDisplay() { flush(); }

}  // namespace roomheat
