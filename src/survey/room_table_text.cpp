#include "survey/room_table_text.h"

#include "console/number_text.h"
#include "survey/loss_calculation.h"
#include "survey/room_steps.h"

namespace roomheat {

namespace {

template <typename Value>
std::string numberText(Value value, std::string_view pattern) {
  FieldText field = formatNumberUnderPattern(value, pattern);
  if (field.error != 0) field.text = std::string(pattern.size() - 1, ' ') + "%";
  return field.text;
}

// A left-block value: shown only above 0.
template <typename Value>
MeasurementText measurement(std::string_view label, Value value) {
  return {std::string(label), value > 0 ? numberText(value, kValuePattern) : std::string()};
}

}  // namespace

std::string tableNumberText(float value, std::string_view pattern) {
  return numberText(value, pattern);
}

std::string tableNumberText(std::int16_t value, std::string_view pattern) {
  return numberText(value, pattern);
}

std::string tableNumberText(double value, std::string_view pattern) {
  return numberText(value, pattern);
}

// Each line of the room steps in its row's place, as the screen writes it.
RoomTableText roomTableText(const ProjectSettings& house, const RoomRecord& room,
                            const RoomLosses& losses) {
  RoomTableText text;
  for (const RoomStep& step : kRoomSteps) {
    for (const TableLine& line : step.lines) {
      const auto at = static_cast<std::size_t>(line.row - 3);
      switch (line.kind) {
        case LineKind::None:
          break;
        case LineKind::Name:
          text.measurements[at] = {
              std::string(line.label),
              formatTextUnderPattern(std::string_view(room.name.data(), room.name.size()),
                                     line.pattern)
                  .text};
          break;
        case LineKind::Measurement:
          text.measurements[at] = measurement(line.label, room.*line.value);
          break;
        case LineKind::WallCount:
          text.measurements[at] = measurement(line.label, room.wallsWithOpenings);
          break;
        case LineKind::Loss: {
          const float loss = losses.*line.loss;
          text.losses[at] = {std::string(line.label),
                             loss > 0 ? numberText(loss, kLossPattern) : std::string(),
                             numberText(room.*line.value, line.pattern)};
          break;
        }
        case LineKind::Totals: {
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
  return text;
}

}  // namespace roomheat
