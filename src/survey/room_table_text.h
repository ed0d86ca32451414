#pragma once
// The finished room table as text: every label and every figure exactly as
// the table on the screen prints it (the same lines of the room steps, the
// same patterns, the same figures left out), for reports that set the table
// out elsewhere.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "survey/survey_state.h"

namespace roomheat {

// A left-block line: the label and the value under its pattern; the value is
// empty where the screen shows none (0 or below).
struct MeasurementText {
  std::string label;
  std::string value;
};

// A right-block line: the label, the loss under "#########" (empty when 0 or
// below, where the screen shows the factor in its place) and the factor.
struct LossText {
  std::string label;
  std::string loss;
  std::string factor;
};

// Rows 3 to 9 and 11 of a finished room's table. Texts keep the fields'
// blanks, so that laid at the screen's columns they give the screen's rows.
struct RoomTableText {
  // Rows 3 to 9: room name, height, length, width, exposed wall length,
  // walls with openings, exposed glass area.
  std::array<MeasurementText, 7> measurements;
  // Rows 3 to 9: infiltration, ceiling, floor, slab, cold partition, wall,
  // glass.
  std::array<LossText, 7> losses;
  // Row 11: "TOTAL BTUH LOSS @ 70 DES. TD " and the total (empty at 0 or
  // below); "BASEBOARD FEET NEEDED @ 180 " and the feet (empty where the
  // screen shows none).
  MeasurementText total;
  MeasurementText baseboardFeet;
};

RoomTableText roomTableText(const ProjectSettings& house, const RoomRecord& room,
                            const RoomLosses& losses);

// A number under one of the table's patterns, as the screen prints it; a
// value that is not finite shows as a "%" at the field's end.
std::string tableNumberText(float value, std::string_view pattern);
std::string tableNumberText(std::int16_t value, std::string_view pattern);
std::string tableNumberText(double value, std::string_view pattern);

}  // namespace roomheat
