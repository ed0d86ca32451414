#include "terminal/plain_page_display.h"

#include <algorithm>

#include "terminal/cp437.h"
#include "terminal/fd_writer.h"

namespace roomheat {

PlainPageDisplay::PlainPageDisplay(int fd) : fd_(fd) {}

std::string PlainPageDisplay::pageText(const ScreenGrid& cells) {
  // Written in place into room for the longest page (three bytes a glyph, a
  // newline a row, the form feed line), then cut to what was written.
  std::string page(kScreenRows * (kScreenColumns * 3 + 1) + 2, '\0');
  char* out = page.data();
  for (const auto& row : cells) {
    // Code 0 shows as a blank too, so it counts as a trailing blank.
    std::size_t length = row.size();
    while (length > 0 && (row[length - 1] == ' ' || row[length - 1] == 0)) --length;
    for (std::size_t c = 0; c < length; ++c) {
      const std::uint8_t code = row[c];
      if (code >= 0x20 && code < 0x7F) {
        *out++ = static_cast<char>(code);  // ASCII is its own glyph
      } else {
        const std::string_view glyph = cp437Glyph(code);
        out = std::copy(glyph.begin(), glyph.end(), out);
      }
    }
    *out++ = '\n';
  }
  *out++ = '\f';
  *out++ = '\n';
  page.resize(static_cast<std::size_t>(out - page.data()));
  return page;
}

void PlainPageDisplay::writePage(const ScreenGrid& cells) { send(pageText(cells)); }

void PlainPageDisplay::writeLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  send(line);
}

void PlainPageDisplay::send(std::string_view bytes) {
  if (healthy_) healthy_ = writeAll(fd_, bytes);
}

}  // namespace roomheat
