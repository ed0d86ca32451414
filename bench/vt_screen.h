#pragma once
// A small model of an 80 x 25 xterm: it applies the program's output (text in
// UTF-8, cursor positioning, erasing, scrolling; modes, colours and cursor
// shapes are accepted and ignored) to a grid of code points, so the benchmark
// can check what a user's terminal ends up showing.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace bench {

class VtScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  VtScreen();
  void feed(std::string_view bytes);

  // Row r (1 to 25) as UTF-8.
  std::string rowText(int row) const;
  char32_t cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  // Control sequences the model did not know; non-zero means its picture
  // may be wrong.
  std::size_t unknownSequences() const { return unknown_; }

 private:
  void print(char32_t c);
  void lineFeed();
  void scrollUp(int top, int bottom);
  void scrollDown(int top, int bottom);
  void csi(char final);
  int param(std::size_t i, int fallback) const;
  void eraseCells(int row, int from, int to);

  std::array<std::array<char32_t, kColumns>, kRows> cells_;
  int row_ = 1, column_ = 1;
  bool pendingWrap_ = false;
  int top_ = 1, bottom_ = kRows;

  enum class State { Ground, Escape, EscapeIntermediate, Csi, String, StringEscape };
  State state_ = State::Ground;
  std::string params_;
  std::string intermediates_;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
  std::size_t unknown_ = 0;
};

}  // namespace bench
