#pragma once
// The program's messages: the run-time error texts, the answer input's
// "Redo from start" and "*Break*", the report's fixed words and the key
// prompt. One read-only table of {id, text},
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
};

}  // namespace roomheat
