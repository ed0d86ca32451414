#pragma once
// A small model of an xterm-like terminal, enough to check what the frame
// writer sends: cursor positioning, clearing, cursor visibility and shape,
// the bell, UTF-8 glyphs with auto-wrap and its pending wrap. Anything else
// (another control byte, an unknown sequence) is recorded as a problem.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace roomheat::testing {

class VtModel {
 public:
  VtModel(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(rows, std::u32string(columns, U'?')) {}

  void apply(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        i = sequence(bytes, i);
      } else if (b == 0x07) {
        ++bells;
        ++i;
      } else if (b < 0x20 || b == 0x7F) {
        problems.push_back("control byte " + std::to_string(b));
        ++i;
      } else {
        i = glyph(bytes, i);
      }
    }
  }

  char32_t at(int row, int column) const { return cells_[row - 1][column - 1]; }

  int row = 1, column = 1;
  bool cursorVisible = true;
  int cursorShape = 0;
  int bells = 0;
  int scrolls = 0;
  int clears = 0;
  int erasesBelow = 0;
  int lineErases = 0;
  std::vector<std::string> problems;

 private:
  std::size_t sequence(std::string_view s, std::size_t i) {
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      problems.push_back("ESC without [");
      return i + 1;
    }
    std::size_t j = i + 2;
    std::string params;
    while (j < s.size() && static_cast<unsigned char>(s[j]) >= 0x20 && static_cast<unsigned char>(s[j]) <= 0x3F) {
      params += s[j++];
    }
    if (j >= s.size()) {
      problems.push_back("unfinished sequence");
      return j;
    }
    char final = s[j];
    if (final == 'H') {
      int r = 1, c = 1;
      if (std::sscanf(params.c_str(), "%d;%d", &r, &c) < 1) r = 1;
      row = std::min(r, rows_);
      column = std::min(c, columns_);
      pendingWrap_ = false;
    } else if (final == 'J' && params == "2") {
      for (auto& line : cells_) line.assign(columns_, U' ');
      ++clears;
    } else if (final == 'J' && params.empty()) {
      eraseRowFrom(row, column);
      for (int r = row + 1; r <= rows_; ++r) eraseRowFrom(r, 1);
      ++erasesBelow;
    } else if (final == 'K' && params.empty()) {
      eraseRowFrom(row, column);
      ++lineErases;
    } else if (final == 'C' || final == 'G') {
      int n = params.empty() ? 1 : std::atoi(params.c_str());
      if (n < 1 || params.find_first_not_of("0123456789") != std::string::npos) problems.push_back("bad move " + params);
      column = std::min(final == 'C' ? column + n : n, columns_);
      pendingWrap_ = false;
    } else if (final == 'm' && params == "0") {
    } else if (final == 'l' && params == "?25") {
      cursorVisible = false;
    } else if (final == 'h' && params == "?25") {
      cursorVisible = true;
    } else if (final == 'q' && params.size() == 2 && params[1] == ' ') {
      cursorShape = params[0] - '0';
    } else {
      problems.push_back("sequence " + params + final);
    }
    return j + 1;
  }

  std::size_t glyph(std::string_view s, std::size_t i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    put(cp);
    return i + 1 + extra;
  }

  // Blanks row r from column c to its end (1-based).
  void eraseRowFrom(int r, int c) {
    for (int k = c; k <= columns_; ++k) cells_[r - 1][k - 1] = U' ';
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
    cells_[row - 1][column - 1] = cp;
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
