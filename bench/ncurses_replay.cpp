/*
 * Redraws each recorded frame in full through ncurses and measures what its optimiser writes to a
 * temporary file. After each refresh the whole file is read again, and its growth past the last
 * mark is the cost of that frame. The first frame is split at its clear sequence, which keeps
 * terminal set-up out of the count. Locale and screen size have to be set before newterm, which
 * works from them.
 */
#include "ncurses_replay.h"

#include <curses.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "console/cp437.h"

namespace bench {

namespace {

// Everything written to the file so far.
std::string fileText(std::FILE* file) {
  std::fflush(file);
  std::string text;
  std::rewind(file);
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  // Back to the end after reading, so that the next refresh appends to the file.
  std::fseek(file, 0, SEEK_END);
  return text;
}

void putRow(int row, const roomheat::ScreenGrid& cells) {
  cchar_t line[roomheat::kScreenColumns + 1];
  for (int c = 0; c < roomheat::kScreenColumns; ++c) {
    const wchar_t glyph[2] = {static_cast<wchar_t>(roomheat::cp437CodePoint(cells[row][c])), L'\0'};
    setcchar(&line[c], glyph, A_NORMAL, 0, nullptr);
  }
  // Writes the row without moving the cursor, so the last cell cannot scroll.
  mvadd_wchnstr(row, 0, line, roomheat::kScreenColumns);
}

}  // namespace

NcursesReplay replayThroughNcurses(const std::vector<SessionFrame>& frames) {
  NcursesReplay replay;
  std::setlocale(LC_ALL, "C.UTF-8");
  // The output is a file, which has no window size to ask for, so ncurses takes the size from
  // these variables.
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::fopen("/dev/null", "r");
  if (out == nullptr || in == nullptr)
    throw std::runtime_error("ncurses replay: no file to write to");
  SCREEN* screen = newterm("xterm-256color", out, in);
  if (screen == nullptr)
    throw std::runtime_error("ncurses replay: newterm failed for xterm-256color");
  std::size_t mark = 0;
  for (const SessionFrame& frame : frames) {
    for (int r = 0; r < roomheat::kScreenRows; ++r) putRow(r, frame.cells);
    curs_set(frame.cursor.visible ? 1 : 0);
    // The frame's cursor counts from 1 and ncurses from 0. A column past the edge is held on the
    // last cell: 81 becomes 80, then 79.
    move(frame.cursor.row - 1, std::min(frame.cursor.column, roomheat::kScreenColumns) - 1);
    refresh();
    const std::string text = fileText(out);
    if (replay.perFrame.empty()) {
      // The terminal set-up (alternate screen, modes, cursor) goes out with
      // the first refresh, before its clear.
      const char* clear = tigetstr("clear");
      // tigetstr gives null for an absent capability and -1 for a name that is not a string
      // capability.
      const bool known = clear != nullptr && clear != reinterpret_cast<char*>(-1);
      mark = known ? std::min(text.find(clear), text.size()) : 0;
      replay.setup = text.substr(0, mark);
      for (const char* name : {"sgr0", "rmir", "cnorm"}) {
        const char* cap = tigetstr(name);
        if (cap != nullptr && cap != reinterpret_cast<char*>(-1)) replay.stateSetup += cap;
      }
    }
    replay.perFrame.push_back(text.size() - mark);
    replay.output += text.substr(mark);
    mark = text.size();
  }
  endwin();
  delscreen(screen);
  std::fclose(out);
  std::fclose(in);
  return replay;
}

}  // namespace bench
