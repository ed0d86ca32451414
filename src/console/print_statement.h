#pragma once
// The print statement: plain items, and formatted items laid into the field of
// a FormatPattern while formatted printing is on.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/format_pattern.h"
#include "console/screen.h"

namespace roomheat {

struct PrintState {
  bool formattedMode = false;
  FormatPattern currentPattern;
};

class Printer {
 public:
  explicit Printer(Screen& screen) : screen_(screen) {}

  // Under a pattern the text is laid into its text field; otherwise it is the
  // plain item with the fit rule.
  void printText(std::string_view text, ItemEnd end);
  void printNumber(std::int16_t value, ItemEnd end);
  void printNumber(float value, ItemEnd end);
  void printNumber(double value, ItemEnd end);
  void setFormatPattern(std::string_view pattern);
  void endPrintStatement();

  bool formattedMode() const { return state_.formattedMode; }

 private:
  Screen& screen_;
  PrintState state_;
};

}  // namespace roomheat
