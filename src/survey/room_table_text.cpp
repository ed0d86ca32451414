#include "survey/room_table_text.h"

#include "console/number_text.h"
#include "survey/loss_calculation.h"
#include "survey/survey_constants.h"

namespace roomheat {

namespace {

constexpr std::string_view kAirChangePattern = "#####.###";
constexpr std::string_view kFactorPattern = "######.##";

template <typename Value>
std::string numberText(Value value, std::string_view pattern) {
  FieldText field = formatNumberUnderPattern(value, pattern);
  if (field.error != 0) field.text = std::string(pattern.size() - 1, ' ') + "%";
  return field.text;
}

// A left-block value: shown only above 0.
template <typename Value>
MeasurementText measurement(std::string_view label, Value value) {
  return {std::string(label), value > 0 ? numberText(value, kMeasurementPattern) : std::string()};
}

LossText lossLine(std::string_view label, float loss, float factor,
                  std::string_view factorPattern) {
  return {std::string(label), loss > 0 ? numberText(loss, kLossPattern) : std::string(),
          numberText(factor, factorPattern)};
}

}  // namespace

std::string tableNumberText(float value, std::string_view pattern) {
  return numberText(value, pattern);
}

std::string tableNumberText(std::int16_t value, std::string_view pattern) {
  return numberText(value, pattern);
}

RoomTableText roomTableText(const ProjectSettings& house, const RoomRecord& room,
                            const RoomLosses& losses) {
  RoomTableText text;
  text.measurements = {
      MeasurementText{"    ROOM NAME        ",
                      formatTextUnderPattern(std::string_view(room.name.data(), room.name.size()),
                                             kNamePattern)
                          .text},
      measurement("       HEIGHT        ", room.height),
      measurement("       LENGTH        ", room.length),
      measurement("       WIDTH         ", room.width),
      measurement(" EXPOSED WALL LENGTH ", room.exposedWallLength),
      measurement("# WALLS WITH OPENINGS", room.wallsWithOpenings),
      measurement("  EXPOSED GLASS AREA ", room.glassArea),
  };
  text.losses = {
      lossLine("L  INFILTRATION  ", losses.infiltration, room.airChangeFactor, kAirChangePattern),
      lossLine("O  CEILING       ", losses.ceiling, room.ceilingFactor, kFactorPattern),
      lossLine("S  FLOOR SQ FT   ", losses.floor, room.floorFactor, kFactorPattern),
      lossLine("S  SLAB LINEAR FT", losses.slab, room.slabFactor, kFactorPattern),
      lossLine("E  COLD PARTITION", losses.partition, room.partitionFactor, kFactorPattern),
      lossLine("S  WALL          ", losses.wall, room.wallFactor, kFactorPattern),
      lossLine("   GLASS - WALL  ", losses.glass, room.openingFactor, kFactorPattern),
  };
  text.total = {"TOTAL BTUH LOSS @" + plainNumberText(house.designTempDifference) + "DES. TD ",
                losses.total > 0 ? numberText(losses.total, kTotalPattern) : std::string()};
  const std::optional<float> feet = baseboardFeet(house, losses.total);
  text.baseboardFeet = {"BASEBOARD FEET NEEDED @" + plainNumberText(house.waterTemperature),
                        feet ? numberText(*feet, kFeetPattern) : std::string()};
  return text;
}

}  // namespace roomheat
