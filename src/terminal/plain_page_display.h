#pragma once
// The display when standard output is not a terminal: no control sequences at
// all. Nothing is shown while the program runs; each finished room's screen,
// and the last screen, is written as a page of plain UTF-8 text. Pages are
// gathered into large writes, and whatever is gathered goes out before the
// program waits for a key and at the end.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/ports.h"

namespace roomheat {

class PlainPageDisplay : public Display {
 public:
  explicit PlainPageDisplay(int fd);
  ~PlainPageDisplay() override;
  PlainPageDisplay(const PlainPageDisplay&) = delete;
  PlainPageDisplay& operator=(const PlainPageDisplay&) = delete;

  // The program is about to wait for a key: the pages gathered so far go out.
  void present(const ScreenGrid&, const CursorView&) override { flush(); }
  void bell() override {}
  // Writes a finished room's page. When output cannot be written (the
  // reader of a pipe has gone away), nobody reads the report any more: the
  // run ends quietly, by the stop signal of a normal end.
  void writeRoomPage(const ScreenGrid& cells);

  // The 25 rows without their trailing blanks, each ended by "\n", then a
  // line holding a form feed. The running head, when there is one, takes
  // the first row where that row is blank.
  void writePage(const ScreenGrid& cells);
  // The line that heads every page (screen text), from now on.
  void setRunningHead(std::string head) { runningHead_ = std::move(head); }
  // One line of text and "\n", written out at once with what was gathered
  // (the report lines at the end).
  void writeLine(std::string_view text);
  // Writes out what was gathered.
  void flush();

  // The errno of the failed write (EPIPE: the reader went away); 0 while
  // every write has gone out.
  int writeError() const { return writeError_; }

 private:
  // Room for the longest page: three bytes a glyph, a newline a row, the
  // form feed line.
  static constexpr std::size_t kLongestPage = kScreenRows * (kScreenColumns * 3 + 1) + 2;
  // Writes the page text from out on; returns where it ended.
  static char* putPageText(const ScreenGrid& cells, char* out);
  // Gathered output is written once it reaches this size.
  static constexpr std::size_t kWriteSize = 64 * 1024;

  std::array<char, kLongestPage> pageBuffer_{};
  std::string gathered_;
  std::string runningHead_;

  int fd_;
  bool healthy_ = true;  // false once a write has failed; later output is dropped
  int writeError_ = 0;
};

}  // namespace roomheat
