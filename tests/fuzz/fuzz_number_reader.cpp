// The number reader and the conversions of an answer line to each kind: no
// crash, and whatever is accepted is a value its target can hold.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/answer_conversion.h"
#include "console/answer_input.h"
#include "console/feet_and_inches.h"
#include "console/scan_number.h"

using namespace roomheat;

namespace {

// Aborting makes the fuzzer report the input as a crash, and unlike assert it still works when
// NDEBUG is defined.
void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An answer line holds at most 255 characters, none of them code 0.
  std::string line(reinterpret_cast<const char*>(data), size < 255 ? size : 255);
  // Zero bytes are replaced, not dropped, so the line keeps its length.
  for (char& c : line) {
    if (c == '\0') c = ' ';
  }

  const ScannedNumber scanned = scanNumber(line);
  check(scanned.end <= line.size(), "scanNumber ends inside the text");
  // The value is held to be finite only while the overflow flag is clear.
  check(scanned.overflowed || std::isfinite(scanned.value),
        "a number that did not overflow is finite");

  const auto integer = convertInteger16(line);
  if (integer.refusal == Refusal::Accept) {
    check(integer.value >= INT16_MIN && integer.value <= INT16_MAX, "Integer16 in range");
    // Ties the two readers together: convertInteger16 may not accept a line for which scanNumber
    // reported overflow or a type mismatch.
    check(!scanned.overflowed && !scanned.typeMismatch, "an accepted integer had a valid number");
  }

  const auto single = convertSingle(line);
  if (single.refusal == Refusal::Accept) {
    check(std::isfinite(single.value), "an accepted Single is finite");
  }

  const auto feet = convertFeet(line);
  if (feet.refusal == Refusal::Accept) {
    check(std::isfinite(feet.value), "an accepted length in feet is finite");
    // A plain number is not held to this sign rule, only a line that feetAndInchesValue
    // recognises.
    if (feetAndInchesValue(line)) check(feet.value >= 0, "feet and inches are never negative");
  } else {
    // Feet were not accepted here, so equality also fails if convertSingle accepted the same line.
    check(feet.refusal == single.refusal, "feet refuse only what a Single refuses");
  }

  const auto text = convertText(line);
  if (text.refusal == Refusal::Accept) {
    check(text.value.size() <= line.size(), "a text answer is no longer than its line");
    // The text may be empty or up to 255 characters, yet the field must read back as exactly 10.
    char field[10];
    assignFixedText(field, sizeof field, text.value);
    check(fixedFieldText(field, sizeof field).size() == sizeof field,
          "a fixed field keeps its width");
    (void)numericValueOf(text.value);
  }
  return 0;
}
