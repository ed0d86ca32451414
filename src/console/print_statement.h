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
  // plain item with the fit rule. Numbers likewise: the plain form with the fit
  // rule, or the pattern's numeric field written as it stands. A pattern
  // without a usable field raises error 5, the wrong kind of field error 13,
  // a number that is not finite error 6, each before anything is printed.
  // StatementEnd starts a new line and ends formatted printing.
  void printText(std::string_view text, ItemEnd end);
  void printNumber(std::int16_t value, ItemEnd end);
  void printNumber(float value, ItemEnd end);
  void printNumber(double value, ItemEnd end);
  void setFormatPattern(std::string_view pattern);
  void endPrintStatement();

 private:
  template <typename Value>
  void printNumberItem(Value value, ItemEnd end);
  void finishItem(ItemEnd end);

  Screen& screen_;
  PrintState state_;
};

}  // namespace roomheat
