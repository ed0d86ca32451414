#pragma once
// The ways a run fails before its title screen, as stop codes, and their
// one-line messages. The stop code and the id of the message are the same.

#include <string_view>

#include "console/stop_signal.h"

namespace roomheat {

inline constexpr StopCode kFirstStartupFailure = 0x9800;
inline constexpr StopCode kStreamsUnusable = 0x9801;
inline constexpr StopCode kOutOfMemory = 0x9802;
inline constexpr StopCode kTerminalTooSmall = 0x9803;
inline constexpr StopCode kTerminalCannotDraw = 0x9804;
inline constexpr StopCode kLastStartupFailure = 0x9804;

constexpr bool isStartupFailure(StopCode code) {
  return code >= kFirstStartupFailure && code <= kLastStartupFailure;
}

// The message of a start-up failure code; "Unprintable error" for a code
// without one.
std::string_view startupFailureText(StopCode code);

}  // namespace roomheat
