/*
 * Runs each byte through a state machine that appends printable bytes to one growing string and
 * drops control sequences, keeping its state between calls so that a sequence split over two feeds
 * is still dropped.
 */
#include "terminal_text.h"

namespace bench {

std::string_view TerminalText::feed(std::string_view bytes) {
  const std::size_t start = text_.size();
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    switch (state_) {
      case State::Ground:
        if (c == 0x1b) {
          state_ = State::Escape;
        } else if (c >= 0x20 && c != 0x7f) {
          // Bytes from 0x80 up pass too, so UTF-8 text stays whole.
          text_.push_back(ch);
        }
        break;
      case State::Escape:
        if (c == '[') {
          state_ = State::Csi;
        } else if (c == ']' || c == 'P' || c == '_' || c == '^') {
          state_ = State::String;
        } else if (c >= 0x20 && c <= 0x2f) {
          // an intermediate byte: the final byte follows
        } else {
          state_ = State::Ground;
        }
        break;
      case State::Csi:
        if (c >= 0x40 && c <= 0x7e) state_ = State::Ground;
        break;
      case State::String:
        if (c == 0x07)
          state_ = State::Ground;
        else if (c == 0x1b)
          state_ = State::StringEscape;
        break;
      case State::StringEscape:
        state_ = (c == '\\') ? State::Ground : State::String;
        break;
    }
  }
  // The view points into text_, so a later feed may invalidate it.
  return std::string_view(text_).substr(start);
}

}  // namespace bench
