/*
 * Turns screen grids into UTF-8 pages and collects them in one string, sent to the descriptor once
 * it holds 64 KiB, with each report line, on flush and on destruction. A page is built in the
 * fixed page buffer first, then appended. After a failed write new text is dropped, and
 * writeRoomPage alone turns that state into a stop.
 */
#include "terminal/plain_page_display.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "console/cp437.h"
#include "console/stop_signal.h"
#include "terminal/fd_writer.h"

namespace roomheat {

PlainPageDisplay::PlainPageDisplay(int fd) : fd_(fd) {
  // The size is checked after a page is appended, so the text can pass kWriteSize by up to one
  // page; reserving both avoids reallocation.
  gathered_.reserve(kWriteSize + kLongestPage);
}

// Nothing checks the room left: out must have kLongestPage bytes.
char* PlainPageDisplay::putPageText(const ScreenGrid& cells, char* out) {
  for (const auto& row : cells) {
    auto end = row.end();
    while (end != row.begin() && cp437ShowsBlank(end[-1])) --end;
    for (auto cell = row.begin(); cell != end; ++cell) {
      if (*cell >= 0x20 && *cell < 0x7F) {
        *out++ = static_cast<char>(*cell);  // printable ASCII is its own glyph
      } else {
        // A report is UTF-8 whatever the terminal's locale.
        const std::string_view glyph = glyphText(*cell, GlyphSet::Utf8);
        out = std::copy(glyph.begin(), glyph.end(), out);
      }
    }
    *out++ = '\n';
  }
  *out++ = '\f';
  *out++ = '\n';
  return out;
}

void PlainPageDisplay::writePage(const ScreenGrid& cells) {
  const bool firstRowBlank = std::all_of(cells[0].begin(), cells[0].end(), cp437ShowsBlank);
  const char* end = nullptr;
  if (!runningHead_.empty() && firstRowBlank) {
    // The head goes into a copy, cut to the screen's width; the caller's grid stays as it was.
    ScreenGrid headed = cells;
    const std::size_t length = std::min<std::size_t>(runningHead_.size(), kScreenColumns);
    std::copy_n(runningHead_.begin(), length, headed[0].begin());
    end = putPageText(headed, pageBuffer_.data());
  } else {
    end = putPageText(cells, pageBuffer_.data());
  }
  if (healthy_)
    gathered_.append(pageBuffer_.data(), static_cast<std::size_t>(end - pageBuffer_.data()));
  if (gathered_.size() >= kWriteSize) flush();
}

void PlainPageDisplay::writeRoomPage(const ScreenGrid& cells) {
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
