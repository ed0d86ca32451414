#pragma once
// The program's messages: the run-time error texts, the answer input's
// "Redo from start" and "*Break*", the report's fixed words, the key prompt
// and the start-up failure messages. One read-only table of {id, text},
// searched in order.

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/stop_signal.h"

namespace roomheat {

using MessageId = std::uint16_t;

struct CatalogueEntry {
  MessageId id;
  std::string_view text;
};

// Error n has the id 0x1000 + n.
inline constexpr MessageId kErrorMessageBase = 0x1000;
inline constexpr MessageId kUnprintableErrorId = 0x10FF;
inline constexpr MessageId kRedoFromStartId = 0x8000;
inline constexpr MessageId kKeyPromptId = 0x8007;
inline constexpr MessageId kReportInId = 0x8008;
inline constexpr MessageId kReportModuleId = 0x800B;
inline constexpr MessageId kReportAddressId = 0x800C;
inline constexpr MessageId kBreakTextId = 0x800D;

// Start-up failures: the stop code and the id of the message are the same.
inline constexpr StopCode kStreamsUnusable = 0x9801;
inline constexpr StopCode kOutOfMemory = 0x9802;
inline constexpr StopCode kTerminalTooSmall = 0x9803;
inline constexpr StopCode kTerminalCannotDraw = 0x9804;

// The name the report gives for the survey code: always these 8 characters.
inline constexpr std::string_view kModuleName = "TORVELAN";

class MessageCatalogue {
 public:
  // The text of an id; nullopt when the table has no entry for it.
  static std::optional<std::string_view> find(MessageId id);
  // The text of a catalogue id that is known to exist (the report's words,
  // the key prompt); an empty text for an unknown id rather than a failure,
  // since nothing at the program's end may fail.
  static std::string_view text(MessageId id);
  // The text of run-time error n, or "Unprintable error" without an entry.
  static std::string_view errorText(ErrorNumber n);
  // The message of a start-up failure code; "Unprintable error" for a code
  // without an entry.
  static std::string_view startupFailureText(StopCode code);
};

}  // namespace roomheat
