/*
 * Turns one typed line into a value paired with a refusal, keeping no state between calls. A
 * number is scanned, then checked for its own fault, rounded and range-checked, and last the rest
 * of the line is looked at, so the first problem in that order is the one reported. Lengths try
 * the feet-and-inches form first and fall back to a plain single.
 */
#include "console/answer_conversion.h"

#include <cmath>
#include <optional>

#include "console/feet_and_inches.h"
#include "console/round_to_single.h"
#include "console/scan_number.h"

namespace roomheat {

namespace {

bool isValueBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t skipValueBlanks(std::string_view line, std::size_t at) {
  while (at < line.size() && isValueBlank(line[at])) ++at;
  return at;
}

// Only blanks may follow the value.
Refusal restOfLine(std::string_view line, std::size_t at) {
  return skipValueBlanks(line, at) == line.size() ? Refusal::Accept : Refusal::RedoFromStart;
}

// The number's own faults come before anything that follows it.
Refusal numberFault(const ScannedNumber& number) {
  if (number.overflowed) return Refusal::Overflow;
  if (number.typeMismatch) return Refusal::TypeMismatch;
  return Refusal::Accept;
}

double roundHalfToEven(double x) {
  double whole = std::floor(x);
  const double fraction = x - whole;
  // An exact half moves up only from an odd floor: 2.5 stays 2, 3.5 gives 4, and -2.5 floors to -3
  // and gives -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return whole;
}

}  // namespace

Conversion<std::int16_t> convertInteger16(std::string_view line) {
  const ScannedNumber number = scanNumber(line);
  if (Refusal fault = numberFault(number); fault != Refusal::Accept) return {fault, 0};
  const double rounded = roundHalfToEven(number.value);
  // Tested after rounding and before the cast, which is undefined out of range: 32767.5 rounds to
  // 32768 and overflows, while -32768.5 rounds to -32768 and fits.
  if (rounded < -32768.0 || rounded > 32767.0) return {Refusal::Overflow, 0};
  return {restOfLine(line, number.end), static_cast<std::int16_t>(rounded)};
}

Conversion<float> convertSingle(std::string_view line) {
  const ScannedNumber number = scanNumber(line);
  if (Refusal fault = numberFault(number); fault != Refusal::Accept) return {fault, 0.0f};
  const std::optional<float> single = roundToSingle(number.value);
  if (!single) return {Refusal::Overflow, 0.0f};
  return {restOfLine(line, number.end), *single};
}

Conversion<float> convertFeet(std::string_view line) {
  if (const std::optional<double> feet = feetAndInchesValue(line)) {
    const std::optional<float> single = roundToSingle(*feet);
    if (!single) return {Refusal::Overflow, 0.0f};
    return {Refusal::Accept, *single};
  }
  return convertSingle(line);
}

Conversion<std::string> convertText(std::string_view line) {
  std::size_t at = skipValueBlanks(line, 0);
  if (at < line.size() && line[at] == '"') {
    const std::size_t open = at + 1;
    const std::size_t close = line.find('"', open);
    // Without a closing quote the text runs to the line's end, trailing blanks included.
    if (close == std::string_view::npos) return {Refusal::Accept, std::string(line.substr(open))};
    return {restOfLine(line, close + 1), std::string(line.substr(open, close - open))};
  }
  std::size_t stop = line.find(',', at);
  if (stop == std::string_view::npos) stop = line.size();
  std::size_t last = stop;
  while (last > at && line[last - 1] == ' ') --last;
  // The scan stops at a comma, which restOfLine then refuses: "ab ,c" yields "ab" with
  // RedoFromStart.
  return {restOfLine(line, stop), std::string(line.substr(at, last - at))};
}

}  // namespace roomheat
