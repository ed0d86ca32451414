#pragma once
// The finished room table as text: every label and every figure exactly as
// the table on the screen prints it (the same lines of the room steps, the
// same patterns, the same figures left out), for reports that set the table
// out elsewhere.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "survey/loss_kinds.h"
#include "survey/room_steps.h"
#include "survey/survey_state.h"

namespace roomheat {

// A left-block line: the label and the value under its pattern; the value is
// empty where the screen shows none (0 or below).
struct MeasurementText {
  std::string label;
  std::string value;
  std::int16_t row = 0;  // the screen row; 0 for the totals
};

// A right-block line: the label, the loss under "#########" (empty when 0 or
// below, where the screen shows the factor in its place) and the factor.
struct LossText {
  std::string label;
  std::string loss;
  std::string factor;
  std::int16_t row = 0;
};

// How many lines of each block the room steps write.
inline constexpr std::size_t kMeasurementLineCount = [] {
  std::size_t count = 0;
  for (const RoomStep& step : kRoomSteps)
    for (const TableLine& line : step.lines)
      if (line.kind == LineKind::Name || line.kind == LineKind::Measurement ||
          line.kind == LineKind::WallCount)
        ++count;
  return count;
}();
inline constexpr std::size_t kLossLineCount = [] {
  std::size_t count = 0;
  for (const RoomStep& step : kRoomSteps)
    for (const TableLine& line : step.lines)
      if (line.kind == LineKind::Loss) ++count;
  return count;
}();
// Every kind of loss has its line in the room table.
static_assert(kLossLineCount == kLossKinds.size(),
              "a loss kind without its line in the room steps");

// A finished room's table, each block's lines in the order of their rows.
// Texts keep the fields' blanks, so that laid at the screen's columns they
// give the screen's rows.
struct RoomTableText {
  // Rows 3 to 9: room name, height, length, width, exposed wall length,
  // walls with openings, exposed glass area.
  std::array<MeasurementText, kMeasurementLineCount> measurements;
  // Rows 3 to 9: infiltration, ceiling, floor, slab, cold partition, wall,
  // glass.
  std::array<LossText, kLossLineCount> losses;
  // Row 11: "TOTAL BTUH LOSS @ 70 DES. TD " and the total (empty at 0 or
  // below); "BASEBOARD FEET NEEDED @ 180 " and the feet (empty where the
  // screen shows none).
  MeasurementText total;
  MeasurementText baseboardFeet;

  // A line by what it shows: a measurement's field, the room name or the
  // wall count (by their kind of line), a loss's field. Asking for a line
  // the table does not have is a fault of the caller (std::out_of_range).
  const MeasurementText& measurement(float RoomRecord::*field) const;
  const MeasurementText& measurement(LineKind kind) const;
  const LossText& loss(float RoomLosses::*field) const;
};

RoomTableText roomTableText(const ProjectSettings& house, const RoomRecord& room,
                            const RoomLosses& losses);

// One screen row of both blocks: its left and its right line, either empty
// (no label, no figures) where that block has no line on the row.
struct TableRowText {
  std::int16_t row = 0;
  MeasurementText left;
  LossText right;
};

// The rows above the totals that hold a line of either block, top to bottom.
std::vector<TableRowText> tableRows(const RoomTableText& text);

// A number under one of the table's patterns, as the screen prints it; a
// value that is not finite shows as a "%" at the field's end.
std::string tableNumberText(float value, std::string_view pattern);
std::string tableNumberText(std::int16_t value, std::string_view pattern);
std::string tableNumberText(double value, std::string_view pattern);

}  // namespace roomheat
