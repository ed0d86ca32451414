/*
 * Applies terminal output to a fixed grid of code points, one byte at a time. The state machine in
 * feed sends characters to print, while a CSI sequence gathers its parameters and reaches csi with
 * its final byte. Both move one shared cursor, counted from 1, and scroll between the margins top_
 * and bottom_. Parser state, including a half-read UTF-8 character, lasts between calls, so the
 * output may be split anywhere.
 */
#include "vt_screen.h"

#include <algorithm>
#include <vector>

namespace bench {

VtScreen::VtScreen() {
  for (auto& row : cells_) row.fill(U' ');
}

// Both ends are inclusive and clipped to the row, so callers may pass a range that runs past
// column 80; the row itself must already be valid.
void VtScreen::eraseCells(int row, int from, int to) {
  for (int c = std::max(from, 1); c <= std::min(to, kColumns); ++c) cells_[row - 1][c - 1] = U' ';
}

void VtScreen::scrollUp(int top, int bottom) {
  // Going downwards reads each row before it is overwritten; scrollDown goes upwards for the same
  // reason.
  for (int r = top; r < bottom; ++r) cells_[r - 1] = cells_[r];
  eraseCells(bottom, 1, kColumns);
}

void VtScreen::scrollDown(int top, int bottom) {
  for (int r = bottom; r > top; --r) cells_[r - 1] = cells_[r - 2];
  eraseCells(top, 1, kColumns);
}

void VtScreen::lineFeed() {
  // Only the bottom margin scrolls. Below the region the cursor just moves down and stops at row
  // 25.
  if (row_ == bottom_) scrollUp(top_, bottom_);
  else if (row_ < kRows) ++row_;
}

void VtScreen::print(char32_t c) {
  // A character in column 80 leaves the cursor there and the wrap waits for the next one, so
  // filling the last cell of row 25 does not scroll the screen.
  if (pendingWrap_) {
    column_ = 1;
    lineFeed();
    pendingWrap_ = false;
  }
  cells_[row_ - 1][column_ - 1] = c;
  if (column_ == kColumns) pendingWrap_ = true;
  else ++column_;
}

// Fields count from 0 and an empty one takes the fallback: with "5;" field 0 is 5 and field 1 is
// the fallback. A written 0 comes back as 0.
int VtScreen::param(std::size_t i, int fallback) const {
  std::vector<std::string> parts(1);
  for (char c : params_) {
    if (c == ';') parts.emplace_back();
    else parts.back().push_back(c);
  }
  if (i >= parts.size() || parts[i].empty()) return fallback;
  return std::atoi(parts[i].c_str());
}

void VtScreen::csi(char final) {
  const bool priv = !params_.empty() && params_[0] == '?';
  // Returning here leaves a pending wrap standing, unlike the cursor and erase sequences below.
  if (priv) {
    if (final != 'h' && final != 'l') ++unknown_;
    return;
  }
  if (!intermediates_.empty()) {
    if (!(intermediates_ == " " && final == 'q')) ++unknown_;
    return;
  }
  // A missing count or 0 means 1. K and J read their parameter again, since 0 is a mode of its own
  // there.
  const int n = std::max(param(0, 1), 1);
  pendingWrap_ = false;
  switch (final) {
    case 'H':
    case 'f':
      row_ = std::clamp(param(0, 1), 1, kRows);
      column_ = std::clamp(param(1, 1), 1, kColumns);
      break;
    case 'A': row_ = std::max(row_ - n, 1); break;
    case 'B': row_ = std::min(row_ + n, kRows); break;
    case 'C': column_ = std::min(column_ + n, kColumns); break;
    case 'D': column_ = std::max(column_ - n, 1); break;
    case 'G': column_ = std::clamp(n, 1, kColumns); break;
    case 'd': row_ = std::clamp(n, 1, kRows); break;
    // From column 78 a count of 5 asks for 78 to 82, which eraseCells cuts at 80.
    case 'X': eraseCells(row_, column_, column_ + n - 1); break;
    case 'K': {
      const int mode = param(0, 0);
      if (mode == 0) eraseCells(row_, column_, kColumns);
      else if (mode == 1) eraseCells(row_, 1, column_);
      else eraseCells(row_, 1, kColumns);
      break;
    }
    case 'J': {
      const int mode = param(0, 0);
      if (mode == 0) {
        eraseCells(row_, column_, kColumns);
        for (int r = row_ + 1; r <= kRows; ++r) eraseCells(r, 1, kColumns);
      } else if (mode == 1) {
        for (int r = 1; r < row_; ++r) eraseCells(r, 1, kColumns);
        eraseCells(row_, 1, column_);
      } else {
        for (int r = 1; r <= kRows; ++r) eraseCells(r, 1, kColumns);
      }
      break;
    }
    case 'r':
      // Without parameters the region is the whole screen, rows 1 to 25. The bottom is never above
      // the top, which the scroll loops rely on.
      top_ = std::clamp(param(0, 1), 1, kRows);
      bottom_ = std::clamp(param(1, kRows), top_, kRows);
      row_ = 1;
      column_ = 1;
      break;
    case 'S': for (int i = 0; i < n; ++i) scrollUp(top_, bottom_); break;
    case 'T': for (int i = 0; i < n; ++i) scrollDown(top_, bottom_); break;
    case 'm': break;
    default: ++unknown_; break;
  }
}

void VtScreen::feed(std::string_view bytes) {
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    switch (state_) {
      case State::Ground:
        // Each continuation byte adds six bits: E2 94 80 starts as 2, becomes 0x94, then 0x2500,
        // and is printed when none are left.
        if (utf8Left_ > 0 && (b & 0xc0) == 0x80) {
          utf8_ = (utf8_ << 6) | (b & 0x3f);
          if (--utf8Left_ == 0) print(utf8_);
        } else if (b == 0x1b) {
          state_ = State::Escape;
        } else if (b == '\r') {
          column_ = 1;
          pendingWrap_ = false;
        } else if (b == '\n') {
          lineFeed();
          pendingWrap_ = false;
        } else if (b == '\b') {
          column_ = std::max(column_ - 1, 1);
          pendingWrap_ = false;
        } else if (b < 0x20 || b == 0x7f) {
          // the bell and other controls draw nothing
        } else if (b < 0x80) {
          print(b);
        } else if ((b & 0xe0) == 0xc0) {
          utf8_ = b & 0x1f, utf8Left_ = 1;
        } else if ((b & 0xf0) == 0xe0) {
          utf8_ = b & 0x0f, utf8Left_ = 2;
        } else if ((b & 0xf8) == 0xf0) {
          utf8_ = b & 0x07, utf8Left_ = 3;
        }
        break;
      case State::Escape:
        // Cleared at each escape, so that a sequence never inherits the parameters of the one
        // before.
        params_.clear();
        intermediates_.clear();
        if (b == '[') {
          state_ = State::Csi;
        } else if (b == ']' || b == 'P' || b == '_' || b == '^') {
          state_ = State::String;
        } else if (b >= 0x20 && b <= 0x2f) {
          state_ = State::EscapeIntermediate;
        } else {
          state_ = State::Ground;
          if (b == 'D') lineFeed();
          else if (b == 'M') (row_ == top_) ? scrollDown(top_, bottom_) : void(row_ = std::max(row_ - 1, 1));
          else if (b == 'E') column_ = 1, lineFeed();
          else if (b != '7' && b != '8' && b != '=' && b != '>') ++unknown_;
        }
        break;
      case State::EscapeIntermediate:
        // A character set choice such as ESC ( B ends here without changing the grid.
        if (b >= 0x30) state_ = State::Ground;
        break;
      case State::Csi:
        if (b >= 0x40 && b <= 0x7e) {
          state_ = State::Ground;
          csi(static_cast<char>(b));
        } else if (b >= 0x20 && b <= 0x2f) {
          intermediates_.push_back(static_cast<char>(b));
        } else {
          params_.push_back(static_cast<char>(b));
        }
        break;
      case State::String:
        if (b == 0x07) state_ = State::Ground;
        else if (b == 0x1b) state_ = State::StringEscape;
        break;
      case State::StringEscape:
        state_ = (b == '\\') ? State::Ground : State::String;
        break;
    }
  }
}

// Blank cells stay as spaces, so the text always holds 80 characters but may have more bytes:
// U+2500 alone becomes E2 94 80.
std::string VtScreen::rowText(int row) const {
  std::string out;
  for (char32_t c : cells_[row - 1]) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xc0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xe0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xf0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return out;
}

}  // namespace bench
