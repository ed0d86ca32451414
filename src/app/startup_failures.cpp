/*
 * Finds the one-line message of a start-up stop code by searching a small fixed table in order.
 */
#include "app/startup_failures.h"

#include <array>
#include <utility>

#include "console/message_catalogue.h"

namespace roomheat {

namespace {

constexpr std::array<std::pair<StopCode, std::string_view>, 4> kMessages{{
    {kStreamsUnusable, "Standard input or output unusable"},
    {kOutOfMemory, "Out of memory"},
    {kTerminalTooSmall, "Terminal smaller than 80 columns by 24 rows"},
    {kTerminalCannotDraw, "Terminal cannot place the cursor (TERM=dumb)"},
}};

}  // namespace

std::string_view startupFailureText(StopCode code) {
  for (const auto& [failure, text] : kMessages)
    if (failure == code) return text;
  // The range's first code, 0x9800, passes isStartupFailure but has no row, so it ends here.
  return MessageCatalogue::text(kUnprintableErrorId);
}

}  // namespace roomheat
