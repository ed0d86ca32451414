// The room table below the prompt window: the room's measurements on the
// left, its losses and factors on the right and the totals on row 11. Each
// step writes only its own line. A figure that is not shown (0 or below)
// leaves blanks in its field, so that a line rewritten after a back-up never
// keeps a figure of the answers it replaced.

#include <string>

#include "survey/loss_calculation.h"
#include "survey/survey.h"
#include "survey/survey_constants.h"

namespace roomheat {

namespace {

constexpr std::int16_t kLabelColumn = 1;
constexpr std::int16_t kValueColumn = 22;
constexpr std::int16_t kNameColumn = 26;
constexpr std::int16_t kLossLabelColumn = 36;
constexpr std::int16_t kLossColumn = 54;
constexpr std::int16_t kFactorColumn = 63;
constexpr std::int16_t kTotalsRow = 11;
constexpr std::int16_t kBaseboardColumn = 39;

constexpr std::string_view kValuePattern = "#######.#";
constexpr std::string_view kLossPattern = "#########";
constexpr std::string_view kAirChangePattern = "#####.###";
constexpr std::string_view kFactorPattern = "######.##";

struct MeasurementLine {
  StepNumber step;
  std::int16_t row;
  std::string_view label;
  float RoomRecord::*value;
  ItemEnd end;
};

constexpr MeasurementLine kMeasurementLines[] = {
    {4, 4, "       HEIGHT        ", &RoomRecord::height, ItemEnd::Semicolon},
    {5, 5, "       LENGTH        ", &RoomRecord::length, ItemEnd::Semicolon},
    {6, 6, "       WIDTH         ", &RoomRecord::width, ItemEnd::Semicolon},
    {7, 7, " EXPOSED WALL LENGTH ", &RoomRecord::exposedWallLength, ItemEnd::StatementEnd},
};

struct LossLine {
  StepNumber step;
  std::int16_t row;
  std::string_view label;
  float RoomLosses::*loss;
  float RoomRecord::*factor;
  std::string_view factorPattern;
};

constexpr LossLine kLossLines[] = {
    {9, 3, "L  INFILTRATION  ", &RoomLosses::infiltration, &RoomRecord::airChangeFactor,
     kAirChangePattern},
    {10, 4, "O  CEILING       ", &RoomLosses::ceiling, &RoomRecord::ceilingFactor, kFactorPattern},
    {11, 5, "S  FLOOR SQ FT   ", &RoomLosses::floor, &RoomRecord::floorFactor, kFactorPattern},
    {12, 6, "S  SLAB LINEAR FT", &RoomLosses::slab, &RoomRecord::slabFactor, kFactorPattern},
    {14, 7, "E  COLD PARTITION", &RoomLosses::partition, &RoomRecord::partitionFactor,
     kFactorPattern},
    {15, 8, "S  WALL          ", &RoomLosses::wall, &RoomRecord::wallFactor, kFactorPattern},
    {16, 9, "   GLASS - WALL  ", &RoomLosses::glass, &RoomRecord::openingFactor, kFactorPattern},
};

constexpr StepNumber kTotalsStep = 16;

}  // namespace

// Blanks over the cells a field of `pattern` fills from the cursor on.
void Survey::blankField(std::string_view pattern) {
  console_.printSpaces(static_cast<std::int16_t>(pattern.size()));
}

// A measurement under "#######.#" at column 22, left out when 0 or below.
void Survey::showValue(int row, float value, ItemEnd end) {
  console_.moveCursor(static_cast<std::int16_t>(row), kValueColumn);
  if (!(value > 0)) {
    blankField(kValuePattern);
    return;
  }
  console_.setFormatPattern(kValuePattern);
  console_.printNumber(value, end);
  if (end == ItemEnd::Semicolon) console_.endPrintStatement();
}

// A loss line: the loss left out when 0 or below, so that the factor, always
// shown, then stands at column 54 and the factor's own place is blank.
void Survey::showLoss(int row, std::string_view label, float loss, std::string_view factorPattern,
                      float factor) {
  console_.moveCursor(static_cast<std::int16_t>(row), kLossLabelColumn);
  console_.printText(label, ItemEnd::Semicolon);
  if (loss > 0) {
    console_.moveCursor(static_cast<std::int16_t>(row), kLossColumn);
    console_.setFormatPattern(kLossPattern);
    console_.printNumber(loss, ItemEnd::Semicolon);
    console_.endPrintStatement();
  } else {
    // Blanked first: a factor too wide for its pattern may run on over it.
    console_.moveCursor(static_cast<std::int16_t>(row), kFactorColumn);
    blankField(factorPattern);
    console_.moveCursor(static_cast<std::int16_t>(row), kLossColumn);
  }
  console_.setFormatPattern(factorPattern);
  console_.printNumber(factor, ItemEnd::StatementEnd);
}

void Survey::showTotals() {
  const float total = state_.losses.total;
  console_.moveCursor(kTotalsRow, 1);
  console_.printText("TOTAL BTUH LOSS @", ItemEnd::Semicolon);
  console_.printNumber(state_.project.designTempDifference, ItemEnd::Semicolon);
  console_.printText("DES. TD ", ItemEnd::Semicolon);
  if (total > 0) {
    console_.setFormatPattern(kTotalPattern);
    console_.printNumber(total, ItemEnd::Semicolon);
    console_.endPrintStatement();
  } else {
    blankField(kTotalPattern);
  }
  console_.moveCursor(kTotalsRow, kBaseboardColumn);
  console_.printText("BASEBOARD FEET NEEDED @", ItemEnd::Semicolon);
  console_.printNumber(state_.project.waterTemperature, ItemEnd::Semicolon);
  // No figure when the total is 0 or below, nor when BTU per foot is 0.
  if (const std::optional<float> feet = baseboardFeet(state_.project, total)) {
    console_.setFormatPattern(kFeetPattern);
    console_.printNumber(*feet, ItemEnd::Semicolon);
    console_.endPrintStatement();
  } else {
    blankField(kFeetPattern);
  }
}

void Survey::showStepResult(StepNumber step) {
  console_.clearTextWindow();
  console_.resetTextWindow();
  const RoomRecord& room = state_.room;

  if (step == kRoomNameStep) {
    console_.moveCursor(3, kLabelColumn);
    console_.printText("    ROOM NAME        ", ItemEnd::Semicolon);
    console_.moveCursor(3, kNameColumn);
    console_.setFormatPattern(kNamePattern);
    console_.printText(std::string(room.name.begin(), room.name.end()), ItemEnd::Semicolon);
    console_.endPrintStatement();
    return;
  }
  for (const MeasurementLine& line : kMeasurementLines) {
    if (!(line.step == step)) continue;
    console_.moveCursor(line.row, kLabelColumn);
    console_.printText(line.label, ItemEnd::Semicolon);
    showValue(line.row, room.*line.value, line.end);
    return;
  }
  if (step == kOpeningsStep) {
    console_.moveCursor(8, kLabelColumn);
    console_.printText("# WALLS WITH OPENINGS", ItemEnd::Semicolon);
    console_.moveCursor(8, kValueColumn);
    if (room.wallsWithOpenings > 0) {
      console_.setFormatPattern(kValuePattern);
      console_.printNumber(room.wallsWithOpenings, ItemEnd::Semicolon);
      console_.endPrintStatement();
    } else {
      blankField(kValuePattern);
    }
    console_.moveCursor(9, kLabelColumn);
    console_.printText("  EXPOSED GLASS AREA ", ItemEnd::Semicolon);
    showValue(9, room.glassArea, ItemEnd::Semicolon);
    return;
  }
  for (const LossLine& line : kLossLines) {
    if (!(line.step == step)) continue;
    showLoss(line.row, line.label, state_.losses.*line.loss, line.factorPattern,
             room.*line.factor);
    if (step == kTotalsStep) showTotals();
    return;
  }
}

}  // namespace roomheat
