#include "terminal/frame_writer.h"

#include <algorithm>

#include "terminal/cp437.h"

namespace roomheat {
namespace {

constexpr std::string_view kDefaultColours = "\x1b[0m";
constexpr std::string_view kClearScreen = "\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Blinking shapes, as on the PC text screen.
constexpr std::string_view kUnderlineCursor = "\x1b[3 q";
constexpr std::string_view kBlockCursor = "\x1b[1 q";

}  // namespace

FrameWriter::FrameWriter(TerminalSize size) : size_(size) {}

void FrameWriter::repaintAll() {
  painted_ = false;
  positionKnown_ = false;
  forgetCursor();
}

void FrameWriter::resize(TerminalSize size) {
  size_ = size;
  repaintAll();
}

void FrameWriter::forgetCursor() {
  visibility_ = Visibility::Unknown;
  shape_.reset();
}

void FrameWriter::hideCursor(std::string& out) {
  if (visibility_ == Visibility::Hidden) return;
  out += kHideCursor;
  visibility_ = Visibility::Hidden;
}

void FrameWriter::moveTo(std::string& out, int row, int column) {
  if (positionKnown_ && row_ == row && column_ == column) return;
  out += "\x1b[";
  out += std::to_string(row);
  out += ';';
  out += std::to_string(column);
  out += 'H';
  positionKnown_ = true;
  row_ = row;
  column_ = column;
}

void FrameWriter::writeCell(std::string& out, int row, int column, std::uint8_t code) {
  moveTo(out, row, column);
  out += cp437Glyph(code);
  column_ = column + 1;
  // After the last column the terminal holds a pending wrap: the next glyph
  // would start a new row (and on the bottom row scroll the screen), so the
  // next write always positions first. Nothing here ever sends a newline.
  if (column >= kScreenColumns || column >= size_.columns) positionKnown_ = false;
}

void FrameWriter::placeCursor(std::string& out, const CursorView& cursor) {
  int row = std::clamp(cursor.row, 1, kScreenRows);
  int column = std::clamp(cursor.column, 1, kScreenColumns);
  if (!cursor.visible || row > size_.rows || column > size_.columns) {
    hideCursor(out);
    return;
  }
  moveTo(out, row, column);
  if (shape_ != cursor.shape) {
    out += cursor.shape == CursorShape::HalfBlock ? kBlockCursor : kUnderlineCursor;
    shape_ = cursor.shape;
  }
  if (visibility_ != Visibility::Shown) {
    out += kShowCursor;
    visibility_ = Visibility::Shown;
  }
}

std::string FrameWriter::frame(const ScreenGrid& cells, const CursorView& cursor) {
  std::string out;
  if (takeBell()) out += '\a';
  const bool whole = !painted_;
  if (whole) {
    out += kDefaultColours;
    if (size_.rows > kScreenRows || size_.columns > kScreenColumns) out += kClearScreen;
  }
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      if (!whole && cells[r][c] == shown_[r][c]) continue;
      shown_[r][c] = cells[r][c];
      // A smaller terminal shows what fits; the rest is kept for a resize.
      if (r >= size_.rows || c >= size_.columns) continue;
      hideCursor(out);
      writeCell(out, r + 1, c + 1, cells[r][c]);
    }
  }
  painted_ = true;
  placeCursor(out, cursor);
  return out;
}

}  // namespace roomheat
