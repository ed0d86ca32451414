#include "terminal/plain_page_display.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "console/stop_signal.h"
#include "terminal/cp437.h"
#include "terminal/fd_writer.h"

namespace roomheat {

PlainPageDisplay::PlainPageDisplay(int fd) : fd_(fd) {
  gathered_.reserve(kWriteSize + kLongestPage);
}

namespace {

// Code 0 shows as a blank too, so it counts as a trailing blank.
bool isBlank(std::uint8_t code) { return code == ' ' || code == 0; }

}  // namespace

char* PlainPageDisplay::putPageText(const ScreenGrid& cells, char* out) {
  for (const auto& row : cells) {
    auto end = row.end();
    while (end != row.begin() && isBlank(end[-1])) --end;
    for (auto cell = row.begin(); cell != end; ++cell) {
      if (*cell >= 0x20 && *cell < 0x7F) {
        *out++ = static_cast<char>(*cell);  // printable ASCII is its own glyph
      } else {
        const std::string_view glyph = cp437Glyph(*cell);
        out = std::copy(glyph.begin(), glyph.end(), out);
      }
    }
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
  if (healthy_)
    gathered_.append(pageBuffer_.data(), static_cast<std::size_t>(end - pageBuffer_.data()));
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
