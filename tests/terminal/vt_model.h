#pragma once
// A small model of an xterm-like terminal, shared by the terminal tests and
// the benchmark: it applies a program's output to a grid of code points.
// It knows UTF-8 glyphs with auto-wrap and its pending wrap, the bell, CR and
// BS, cursor moves (CUP, CHA, VPA, CUF, CUB, CUU, CUD), erasing (ED, EL, ECH),
// deleting and inserting cells (DCH, ICH), insert mode (IRM), the scroll
// region (DECSTBM) with the line feed and the reverse index (RI) that
// scroll it, default colours,
// cursor visibility and shape, and the requests a program sends for the
// terminal's answers (DECRQSS, DA1: nothing shown). Anything else (another control byte, an unknown
// sequence, a relative move or an erase while a wrap is pending, where terminals differ) is
// recorded as a problem.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace roomheat::testing {

class VtModel {
 public:
  // The cells start as '?': whatever the terminal showed before.
  VtModel(int rows, int columns)
      : regionBottom(rows),
        rows_(rows),
        columns_(columns),
        cells_(rows, std::u32string(columns, U'?')) {}

  void apply(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        i = sequence(bytes, i);
        continue;
      }
      ++i;
      if (b == 0x07) {
        ++bells;
      } else if (b == '\r') {
        column = 1;
        pendingWrap_ = false;
      } else if (b == '\n') {
        lineFeed();
      } else if (b == '\b') {
        if (pendingWrap_) problems.push_back("BS while a wrap is pending");
        column = std::max(column - 1, 1);
        pendingWrap_ = false;
      } else if (b < 0x20 || b == 0x7F) {
        problems.push_back("control byte " + std::to_string(b));
      } else {
        i = glyph(bytes, i - 1);
      }
    }
  }

  // Row r, column c, both from 1.
  char32_t at(int r, int c) const { return cells_[r - 1][c - 1]; }
  const std::u32string& rowText(int r) const { return cells_[r - 1]; }

  int row = 1, column = 1;
  bool cursorVisible = true;
  bool insertMode = false;
  int cursorShape = 0;
  int bells = 0;
  int scrolls = 0;        // of the whole screen, by a glyph after the last cell
  int regionScrolls = 0;  // by a line feed on the scroll region's bottom row
  // The scroll region (DECSTBM); the whole screen unless set.
  int regionTop = 1, regionBottom = 0;
  bool regionSet() const { return regionTop != 1 || regionBottom != rows_; }
  int clears = 0;
  std::vector<std::string> requests;  // DECRQSS texts and "DA1", as sent
  std::set<int> rowsDrawnWhileShown;  // glyphs, erases, deletes and inserts
  std::vector<std::string> problems;

 private:
  std::size_t sequence(std::string_view s, std::size_t i) {
    if (i + 1 < s.size() && s[i + 1] == 'P') {  // a device control string, to ESC backslash
      const std::size_t end = s.find("\x1b\\", i + 2);
      if (end == std::string_view::npos) {
        problems.push_back("unfinished device control string");
        return s.size();
      }
      const std::string_view text = s.substr(i + 2, end - i - 2);
      if (text.starts_with("$q")) {
        requests.emplace_back(text.substr(2));
      } else {
        problems.push_back("device control string " + std::string(text));
      }
      return end + 2;
    }
    if (i + 1 < s.size() && s[i + 1] == 'M') {  // reverse index
      reverseIndex();
      return i + 2;
    }
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      problems.push_back("ESC without [");
      return i + 1;
    }
    std::size_t j = i + 2;
    std::string params;
    while (j < s.size() && static_cast<unsigned char>(s[j]) >= 0x20 &&
           static_cast<unsigned char>(s[j]) <= 0x3F) {
      params += s[j++];
    }
    if (j >= s.size()) {
      problems.push_back("unfinished sequence");
      return j;
    }
    csi(params, s[j]);
    return j + 1;
  }

  // The n-th number of the parameters (from 0); `fallback` when left out.
  static int parameter(const std::string& params, int n, int fallback) {
    std::size_t start = 0;
    for (int k = 0; k < n; ++k) {
      start = params.find(';', start);
      if (start == std::string::npos) return fallback;
      ++start;
    }
    const std::size_t end = std::min(params.find(';', start), params.size());
    if (end == start) return fallback;
    return std::atoi(params.substr(start, end - start).c_str());
  }

  void csi(const std::string& params, char final) {
    const std::string known = "HGdCDABJKXP@r";
    if (known.find(final) != std::string::npos) {
      if (params.find_first_not_of("0123456789;") != std::string::npos) {
        problems.push_back("sequence " + params + final);
        return;
      }
      const bool absolute = final == 'H' || final == 'G' || final == 'r';
      if (pendingWrap_ && !absolute)
        problems.push_back(std::string("sequence ") + final + " while a wrap is pending");
      pendingWrap_ = false;
    }
    const int n = std::max(parameter(params, 0, 1), 1);
    if (cursorVisible && std::string("XP@KJ").find(final) != std::string::npos)
      rowsDrawnWhileShown.insert(row);
    switch (final) {
      case 'H':
        row = std::clamp(parameter(params, 0, 1), 1, rows_);
        column = std::clamp(parameter(params, 1, 1), 1, columns_);
        return;
      case 'G':
        column = std::min(n, columns_);
        return;
      case 'd':
        row = std::min(n, rows_);
        return;
      case 'C':
        column = std::min(column + n, columns_);
        return;
      case 'D':
        column = std::max(column - n, 1);
        return;
      case 'A':
        row = std::max(row - n, 1);
        return;
      case 'B':
        row = std::min(row + n, rows_);
        return;
      case 'X':
        blank(row, column, column + n - 1);
        return;
      case 'P': {
        std::u32string& line = cells_[row - 1];
        const int count = std::min(n, columns_ - column + 1);
        line.erase(column - 1, count);
        line.append(count, U' ');
        return;
      }
      case '@': {
        std::u32string& line = cells_[row - 1];
        const int count = std::min(n, columns_ - column + 1);
        line.insert(column - 1, count, U' ');
        line.resize(columns_);
        return;
      }
      case 'K':
        erase(params, row, row);
        return;
      case 'r': {
        const int top = std::max(parameter(params, 0, 1), 1);
        const int bottom = std::min(parameter(params, 1, rows_), rows_);
        if (top >= bottom) {
          problems.push_back("scroll region " + params);
          return;
        }
        regionTop = top;
        regionBottom = bottom;
        row = 1;  // the cursor goes home
        column = 1;
        return;
      }
      case 'J':
        erase(params, 1, rows_);
        if (params == "2") ++clears;
        return;
      default:
        break;
    }
    if (final == 'm' && (params.empty() || params == "0")) return;
    if (final == 'c' && (params.empty() || params == "0")) {
      requests.emplace_back("DA1");
      return;
    }
    if ((final == 'l' || final == 'h') && params == "?25") {
      cursorVisible = final == 'h';
    } else if ((final == 'l' || final == 'h') && params == "4") {
      insertMode = final == 'h';
    } else if (final == 'q' && params.size() == 2 && params[1] == ' ') {
      cursorShape = params[0] - '0';
    } else {
      problems.push_back("sequence " + params + final);
    }
  }

  // A line feed: down a row, and on the region's bottom row the region
  // scrolls up by one instead.
  // Up a row, and on the region's top row the region scrolls down instead.
  void reverseIndex() {
    if (pendingWrap_) problems.push_back("RI while a wrap is pending");
    pendingWrap_ = false;
    if (row == regionTop) {
      ++regionScrolls;
      cells_.erase(cells_.begin() + (regionBottom - 1));
      cells_.insert(cells_.begin() + (regionTop - 1), std::u32string(columns_, U' '));
    } else if (row > 1) {
      --row;
    }
  }

  void lineFeed() {
    pendingWrap_ = false;
    if (row == regionBottom) {
      ++regionScrolls;
      cells_.erase(cells_.begin() + (regionTop - 1));
      cells_.insert(cells_.begin() + (regionBottom - 1), std::u32string(columns_, U' '));
    } else if (row < rows_) {
      ++row;
    }
  }

  // ED or EL with mode 0 (from the cursor on), 1 (up to the cursor) or 2
  // (all), over the rows `first` to `last` around the cursor's.
  void erase(const std::string& params, int first, int last) {
    const int mode = params.empty() ? 0 : std::atoi(params.c_str());
    if (mode < 0 || mode > 2 || params.size() > 1) {
      problems.push_back("erase mode " + params);
      return;
    }
    for (int r = first; r <= last; ++r) {
      if (mode == 2 || (mode == 0 && r > row) || (mode == 1 && r < row)) blank(r, 1, columns_);
    }
    if (mode == 0) blank(row, column, columns_);
    if (mode == 1) blank(row, 1, column);
  }

  // Blanks row r from column `from` to column `to` (1-based, clipped).
  void blank(int r, int from, int to) {
    for (int c = std::max(from, 1); c <= std::min(to, columns_); ++c) cells_[r - 1][c - 1] = U' ';
  }

  std::size_t glyph(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b >= 0x80 && b < 0xC0) problems.push_back("stray UTF-8 continuation byte");
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    put(cp);
    return i + 1 + extra;
  }

  void put(char32_t cp) {
    if (pendingWrap_) {
      pendingWrap_ = false;
      column = 1;
      if (row == rows_) {
        ++scrolls;
        cells_.erase(cells_.begin());
        cells_.emplace_back(columns_, U' ');
      } else {
        ++row;
      }
    }
    if (cursorVisible) rowsDrawnWhileShown.insert(row);
    std::u32string& line = cells_[row - 1];
    if (insertMode) {
      line.insert(line.begin() + (column - 1), cp);
      line.resize(columns_);
    } else {
      line[column - 1] = cp;
    }
    if (column == columns_) {
      pendingWrap_ = true;
    } else {
      ++column;
    }
  }

  int rows_, columns_;
  std::vector<std::u32string> cells_;
  bool pendingWrap_ = false;
};

}  // namespace roomheat::testing
