#pragma once
// The one signal that ends the program. Every run-time error and the break key
// throw a StopSignal; only the program's end (src/app) catches it, writes the
// report and runs the exit sequence. Nothing deep inside calls exit().

#include <cstdint>

namespace roomheat {

// A run-time error number, 1 to 255.
using ErrorNumber = std::uint8_t;

// Why the program ends: 0 a normal end, 1..255 the error reported, 0x800D the
// break key. The layers above add codes of their own (a refused answer-file
// line, a failed save, the start-up failures).
using StopCode = std::uint16_t;

inline constexpr StopCode kNormalEnd = 0;
inline constexpr StopCode kBreakKey = 0x800D;

inline constexpr ErrorNumber kIllegalFunctionCall = 5;
inline constexpr ErrorNumber kOverflow = 6;
inline constexpr ErrorNumber kDivisionByZero = 11;
inline constexpr ErrorNumber kTypeMismatch = 13;
inline constexpr ErrorNumber kInputPastEndOfFile = 62;

// The operation that failed: the first group of the report's location.
enum class Operation : std::uint16_t {
  None = 0x0000,
  SetTextWindow = 0x0001,
  MoveCursor = 0x0002,
  PrintNumber = 0x0003,
  PrintText = 0x0004,
  InputAnswer = 0x0005,
  StoreAnswer = 0x0006,
  ComputeLosses = 0x0007,
  ShowStepResult = 0x0008,
  AskOpenings = 0x0009,
};

class StopSignal {
 public:
  constexpr StopSignal(StopCode code, Operation where) : code_(code), where_(where) {}
  constexpr StopCode code() const { return code_; }
  constexpr Operation operation() const { return where_; }
  constexpr bool isBreak() const { return code_ == kBreakKey; }
  constexpr bool isError() const { return code_ >= 1 && code_ <= 255; }

 private:
  StopCode code_;
  Operation where_;
};

// Ends the program with run-time error n, raised by the given operation.
[[noreturn]] void raiseError(ErrorNumber n, Operation where);

// Ends the program through the break key ("*Break*" is already on the screen).
[[noreturn]] void stopOnBreak();

}  // namespace roomheat
