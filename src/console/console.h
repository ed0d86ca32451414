#pragma once
// The console as the survey sees it: the screen, the print statement and the
// answer input behind one object.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/answer_input.h"
#include "console/ports.h"
#include "console/print_statement.h"
#include "console/screen.h"

namespace roomheat {

class Console {
 public:
  Console(KeySource& keys, Display& display) : printer_(screen_), input_(screen_, keys, display) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void clearTextWindow() { screen_.clearTextWindow(); }
  void setTextWindow(std::int16_t top, std::int16_t bottom) { screen_.setTextWindow(top, bottom); }
  void resetTextWindow() { screen_.resetTextWindow(); }
  void moveCursor(std::int16_t row, std::int16_t column) { screen_.moveCursor(row, column); }
  void printSpaces(std::int16_t n) { screen_.printSpaces(n); }
  void printText(std::string_view text, ItemEnd end) { printer_.printText(text, end); }
  void printNumber(std::int16_t value, ItemEnd end) { printer_.printNumber(value, end); }
  void printNumber(float value, ItemEnd end) { printer_.printNumber(value, end); }
  void printNumber(double value, ItemEnd end) { printer_.printNumber(value, end); }
  void setFormatPattern(std::string_view pattern) { printer_.setFormatPattern(pattern); }
  void endPrintStatement() { printer_.endPrintStatement(); }

  template <typename Target, typename... Check>
  Answered inputAnswer(std::string_view prompt, InputOptions options, Target&& target,
                       const Check&... check) {
    return input_.inputAnswer(prompt, options, std::forward<Target>(target), check...);
  }

  // The screen (read by the program's end and the tests) and the answer
  // input (which the program wires to its pop-up windows and answer files).
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  AnswerInput& input() { return input_; }

 private:
  Screen screen_;
  Printer printer_;
  AnswerInput input_;
};

}  // namespace roomheat
