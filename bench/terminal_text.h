#pragma once
// The text a terminal would print from a stream of output bytes, with the
// control sequences (ESC ..., CSI ..., OSC ...) and control codes taken out.
// The benchmark uses it to see a typed character's echo and a question's
// text arrive, without mistaking the digits of a cursor move for either.

#include <string>
#include <string_view>

namespace bench {

class TerminalText {
 public:
  // Takes more output; returns the printable bytes it contained.
  std::string_view feed(std::string_view bytes);
  // All printable bytes seen so far.
  const std::string& text() const { return text_; }

 private:
  enum class State { Ground, Escape, Csi, String, StringEscape };
  State state_ = State::Ground;
  std::string text_;
};

}  // namespace bench
