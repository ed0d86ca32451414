/*
 * Finds a message's text by scanning one constant table from the top. An error number is first
 * turned into an id, and an error id without an entry falls back to the catalogue's own
 * unprintable-error text.
 */
#include "console/message_catalogue.h"

#include <array>

namespace roomheat {

namespace {

constexpr std::array kEntries{
    CatalogueEntry{0x1005, "Illegal function call"},
    CatalogueEntry{0x1006, "Overflow"},
    CatalogueEntry{0x100B, "Division by zero"},
    CatalogueEntry{0x100D, "Type mismatch"},
    CatalogueEntry{0x103E, "Input past end of file"},
    CatalogueEntry{kUnprintableErrorId, "Unprintable error"},
    CatalogueEntry{kRedoFromStartId, "Redo from start"},
    CatalogueEntry{kKeyPromptId, "Hit any key to return to system"},
    CatalogueEntry{kReportInId, " in "},
    CatalogueEntry{kReportModuleId, "module "},
    CatalogueEntry{kReportAddressId, " at address "},
    CatalogueEntry{kBreakTextId, "*Break*"},
};

}  // namespace

std::optional<std::string_view> MessageCatalogue::find(MessageId id) {
  for (const CatalogueEntry& entry : kEntries) {
    if (entry.id == id) return entry.text;
  }
  return std::nullopt;
}

std::string_view MessageCatalogue::text(MessageId id) { return find(id).value_or(""); }

// Error 11 becomes 0x1000 + 11 = 0x100B and gives "Division by zero"; error 7 becomes 0x1007,
// which has no entry, and gives "Unprintable error".
std::string_view MessageCatalogue::errorText(ErrorNumber n) {
  const auto id = static_cast<MessageId>(kErrorMessageBase + n);
  return find(id).value_or(text(kUnprintableErrorId));
}

}  // namespace roomheat
