/*
 * Keeps a note on an accepted line's probable slip until show() writes it on the screen; the next
 * accepted line blanks it.
 */
#include "survey/slip_notes.h"

#include <vector>

#include "survey/probable_slips.h"

namespace roomheat {

void SlipNotes::lineAccepted(std::string_view line) {
  if (shown_) writeRow("");
  shown_ = false;
  const AskedQuestion asked = asked_();
  const std::vector<ProbableSlip> slips = probableSlips(asked, line, state_);
  // Without a slip this also drops a kept note that was never shown.
  kept_ = slips.empty() ? std::string() : slipNoteLine(asked, line, slips.front());
}

void SlipNotes::show() {
  if (kept_.empty()) return;
  writeRow(kept_);
  kept_.clear();
  shown_ = true;
}

void SlipNotes::writeRow(std::string_view text) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    const auto at = static_cast<std::size_t>(column - 1);
    // Blanks past the text's end wipe out a longer earlier note.
    screen_.setCell(kSlipNoteRow, column, at < text.size() ? static_cast<std::uint8_t>(text[at]) : ' ');
  }
}

}  // namespace roomheat
