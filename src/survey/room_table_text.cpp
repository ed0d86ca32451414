/*
 * Turns a room's record, its losses and the house settings into the strings of the finished table.
 * One walk over the room steps sends each line to the left block, the right block or the totals,
 * and both blocks are then sorted by screen row. The lookups go back to the same steps to find a
 * line's row, then pick the text on that row, so a row number is the only link between a field and
 * its text. A last function merges the two blocks row by row.
 */
#include "survey/room_table_text.h"

#include <algorithm>
#include <stdexcept>

#include "console/number_text.h"
#include "survey/loss_calculation.h"
#include "survey/room_steps.h"

namespace roomheat {

namespace {

template <typename Value>
std::string numberText(Value value, std::string_view pattern) {
  FieldText field = formatNumberUnderPattern(value, pattern);
  // A failed format becomes a field of the pattern's width: "######" gives five blanks and "%".
  // The pattern must not be empty, or size() - 1 wraps round.
  if (field.error != 0) field.text = std::string(pattern.size() - 1, ' ') + "%";
  return field.text;
}

// A left-block value: shown only above 0.
template <typename Value>
MeasurementText measurement(const TableLine& line, Value value) {
  // A NaN fails the comparison too, so it is left blank like 0, while positive infinity goes on to
  // the formatter.
  return {std::string(line.label), value > 0 ? numberText(value, kValuePattern) : std::string(),
          line.row};
}

// The row of the one line of the room steps that `matches`.
template <typename Match>
std::int16_t rowOfLine(Match matches) {
  for (const RoomStep& step : kRoomSteps)
    for (const TableLine& line : step.lines)
      if (matches(line)) return line.row;
  throw std::out_of_range("no such line in the room table");
}

template <typename Text, std::size_t count>
const Text& atRow(const std::array<Text, count>& lines, std::int16_t row) {
  // The reference returned points into the caller's array and lives only as long as that table
  // text.
  const auto found = std::ranges::find(lines, row, &Text::row);
  if (found == lines.end()) throw std::out_of_range("no line on that row of the room table");
  return *found;
}

}  // namespace

// Unlike the table's own lines, these overloads do not blank values of 0 or below.
std::string tableNumberText(float value, std::string_view pattern) {
  return numberText(value, pattern);
}

std::string tableNumberText(std::int16_t value, std::string_view pattern) {
  return numberText(value, pattern);
}

std::string tableNumberText(double value, std::string_view pattern) {
  return numberText(value, pattern);
}

// The kind is tested as well as the field because loss lines also use `value`, for their factor.
const MeasurementText& RoomTableText::measurement(float RoomRecord::*field) const {
  return atRow(measurements, rowOfLine([field](const TableLine& line) {
                 return line.kind == LineKind::Measurement && line.value == field;
               }));
}

const MeasurementText& RoomTableText::measurement(LineKind kind) const {
  return atRow(measurements,
               rowOfLine([kind](const TableLine& line) { return line.kind == kind; }));
}

const LossText& RoomTableText::loss(float RoomLosses::*field) const {
  return atRow(losses, rowOfLine([field](const TableLine& line) {
                 return line.kind == LineKind::Loss && line.loss == field;
               }));
}

// Each line of the room steps as the screen writes it, each block in the
// order of its rows.
RoomTableText roomTableText(const ProjectSettings& house, const RoomRecord& room,
                            const RoomLosses& losses) {
  RoomTableText text;
  // These counts index arrays sized by the header's line counts, so a kind stored here must be
  // counted there too, or the writes run past the end.
  std::size_t measurementCount = 0;
  std::size_t lossCount = 0;
  for (const RoomStep& step : kRoomSteps) {
    for (const TableLine& line : step.lines) {
      switch (line.kind) {
        case LineKind::None:
          break;
        case LineKind::Name:
          // The name goes in with its full array length, as the field need not hold a terminating
          // zero.
          text.measurements[measurementCount++] = {
              std::string(line.label),
              formatTextUnderPattern(std::string_view(room.name.data(), room.name.size()),
                                     line.pattern)
                  .text,
              line.row};
          break;
        case LineKind::Measurement:
          text.measurements[measurementCount++] = measurement(line, room.*line.value);
          break;
        case LineKind::WallCount:
          text.measurements[measurementCount++] = measurement(line, room.wallsWithOpenings);
          break;
        case LineKind::Loss: {
          // Only the loss is blanked at 0 or below; the factor is written whatever its value.
          const float loss = losses.*line.loss;
          text.losses[lossCount++] = {std::string(line.label),
                                      loss > 0 ? numberText(loss, kLossPattern) : std::string(),
                                      numberText(room.*line.value, line.pattern), line.row};
          break;
        }
        case LineKind::Totals: {
          // Neither total is given a row, so both keep row 0 and stay out of the sorts below.
          text.total = {
              "TOTAL BTUH LOSS @" + plainNumberText(house.designTempDifference) + "DES. TD ",
              losses.total > 0 ? numberText(losses.total, kTotalPattern) : std::string()};
          const std::optional<float> feet = baseboardFeet(house, losses.total);
          text.baseboardFeet = {"BASEBOARD FEET NEEDED @" + plainNumberText(house.waterTemperature),
                                feet ? numberText(*feet, kFeetPattern) : std::string()};
          break;
        }
      }
    }
  }
  // The walk fills the blocks in step order, which need not be row order.
  std::ranges::stable_sort(text.measurements, {}, &MeasurementText::row);
  std::ranges::stable_sort(text.losses, {}, &LossText::row);
  return text;
}

std::vector<TableRowText> tableRows(const RoomTableText& text) {
  std::vector<TableRowText> rows;
  // Finds the row or appends it, so no row number occurs twice. The reference holds only until the
  // next append, which may move the vector's storage; each use below ends within its own
  // statement.
  const auto rowAt = [&rows](std::int16_t row) -> TableRowText& {
    const auto found = std::ranges::find(rows, row, &TableRowText::row);
    if (found != rows.end()) return *found;
    return rows.emplace_back(TableRowText{row, {}, {}});
  };
  for (const MeasurementText& left : text.measurements) rowAt(left.row).left = left;
  for (const LossText& right : text.losses) rowAt(right.row).right = right;
  // Rows that only the right block has were appended last, so the order must be restored here.
  std::ranges::sort(rows, {}, &TableRowText::row);
  return rows;
}

}  // namespace roomheat
