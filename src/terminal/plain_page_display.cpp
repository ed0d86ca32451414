#include "terminal/plain_page_display.h"

#include "terminal/cp437.h"
#include "terminal/fd_writer.h"

namespace roomheat {

PlainPageDisplay::PlainPageDisplay(int fd) : fd_(fd) {}

std::string PlainPageDisplay::pageText(const ScreenGrid& cells) {
  std::string page;
  for (const auto& row : cells) {
    // Code 0 shows as a blank too, so it counts as a trailing blank.
    std::size_t length = row.size();
    while (length > 0 && (row[length - 1] == ' ' || row[length - 1] == 0)) --length;
    for (std::size_t c = 0; c < length; ++c) page += cp437Glyph(row[c]);
    page += '\n';
  }
  page += "\f\n";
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
