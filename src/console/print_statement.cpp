/*
 * Prints the items of a statement, plain or laid into the current pattern. setFormatPattern turns
 * formatted mode on, and it stays on from item to item until one with StatementEnd or a call of
 * endPrintStatement turns it off. The text is made and checked before the screen is touched.
 */
#include "console/print_statement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "console/number_text.h"
#include "console/stop_signal.h"

namespace roomheat {
namespace {

// A number that is not finite has no printed form: the statement fails before
// anything reaches the screen.
template <typename Value>
void requirePrintable(Value value) {
  if (!std::isfinite(value)) raiseError(kOverflow, Operation::PrintNumber);
}

// Caps the length, because a plain cast would turn 65536 into 0 and the item would wrongly seem to
// fit.
std::uint16_t itemLength(const std::string& text) {
  return static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), UINT16_MAX));
}

}  // namespace

void Printer::printText(std::string_view text, ItemEnd end) {
  if (!state_.formattedMode) {
    screen_.printPlainText(text, end);
    return;
  }
  FieldText field = formatTextUnderPattern(text, state_.currentPattern.text);
  if (field.error != 0) raiseError(field.error, Operation::PrintText);
  screen_.putText(field.text);
  finishItem(end);
}

// A 16-bit integer is finite by nature, so requirePrintable is not needed here.
void Printer::printNumber(std::int16_t value, ItemEnd end) { printNumberItem(value, end); }

void Printer::printNumber(float value, ItemEnd end) {
  requirePrintable(value);
  printNumberItem(value, end);
}

void Printer::printNumber(double value, ItemEnd end) {
  requirePrintable(value);
  printNumberItem(value, end);
}

template <typename Value>
void Printer::printNumberItem(Value value, ItemEnd end) {
  if (!state_.formattedMode) {
    const std::string text = plainNumberText(value);
    // Must come before putText, as it may move the cursor to a new row.
    screen_.fitOnLine(itemLength(text));
    screen_.putText(text);
  } else {
    const FieldText field = formatNumberUnderPattern(value, state_.currentPattern.text);
    if (field.error != 0) raiseError(field.error, Operation::PrintNumber);
    screen_.putText(field.text);  // no fit rule under a pattern
  }
  finishItem(end);
}

void Printer::setFormatPattern(std::string_view pattern) {
  state_.currentPattern.text.assign(pattern);
  state_.formattedMode = true;
}

void Printer::endPrintStatement() { state_.formattedMode = false; }

void Printer::finishItem(ItemEnd end) {
  // A Semicolon item leaves the cursor right behind it and keeps the pattern for the next one.
  if (end != ItemEnd::StatementEnd) return;
  screen_.newLine();
  state_.formattedMode = false;
}

}  // namespace roomheat
