// The room table below the prompt window: the room's measurements on the
// left, its losses and factors on the right and the totals on row 11. Each
// step writes only its own lines, as its row of the room steps table gives
// them. A figure that is not shown (0 or below) leaves blanks in its field,
// so that a line rewritten after a back-up never keeps a figure of the
// answers it replaced.

#include <string>

#include "survey/loss_calculation.h"
#include "survey/room_steps.h"
#include "survey/survey.h"

namespace roomheat {

namespace {

constexpr std::int16_t kLabelColumn = 1;
constexpr std::int16_t kValueColumn = 22;
constexpr std::int16_t kNameColumn = 26;
constexpr std::int16_t kLossLabelColumn = 36;
constexpr std::int16_t kLossColumn = 54;
constexpr std::int16_t kFactorColumn = 63;
constexpr std::int16_t kBaseboardColumn = 39;

// Blanks over the cells a field of `pattern` fills from the cursor on.
void blankField(Console& console, std::string_view pattern) {
  console.printSpaces(static_cast<std::int16_t>(pattern.size()));
}

void showLabel(Console& console, std::int16_t row, std::int16_t column, std::string_view label) {
  console.moveCursor(row, column);
  console.printText(label, ItemEnd::Semicolon);
}

// A value of the left block at column 22, left out when 0 or below.
template <typename Value>
void showValue(Console& console, const TableLine& line, Value value) {
  console.moveCursor(line.row, kValueColumn);
  if (!(value > 0)) {
    blankField(console, line.pattern);
    return;
  }
  console.setFormatPattern(line.pattern);
  console.printNumber(value, line.end);
  if (line.end == ItemEnd::Semicolon) console.endPrintStatement();
}

// A loss line: the loss left out when 0 or below, so that the factor, always
// shown, then stands at column 54 and the factor's own place is blank.
void showLoss(Console& console, const TableLine& line, float loss, float factor) {
  showLabel(console, line.row, kLossLabelColumn, line.label);
  if (loss > 0) {
    console.moveCursor(line.row, kLossColumn);
    console.setFormatPattern(kLossPattern);
    console.printNumber(loss, ItemEnd::Semicolon);
    console.endPrintStatement();
  } else {
    // Blanked first: a factor too wide for its pattern may run on over it.
    console.moveCursor(line.row, kFactorColumn);
    blankField(console, line.pattern);
    console.moveCursor(line.row, kLossColumn);
  }
  console.setFormatPattern(line.pattern);
  console.printNumber(factor, ItemEnd::StatementEnd);
}

void showTotals(Console& console, std::int16_t row, const SurveyState& state) {
  const float total = state.losses.total;
  console.moveCursor(row, 1);
  console.printText("TOTAL BTUH LOSS @", ItemEnd::Semicolon);
  console.printNumber(state.project.designTempDifference, ItemEnd::Semicolon);
  console.printText("DES. TD ", ItemEnd::Semicolon);
  if (total > 0) {
    console.setFormatPattern(kTotalPattern);
    console.printNumber(total, ItemEnd::Semicolon);
    console.endPrintStatement();
  } else {
    blankField(console, kTotalPattern);
  }
  console.moveCursor(row, kBaseboardColumn);
  console.printText("BASEBOARD FEET NEEDED @", ItemEnd::Semicolon);
  console.printNumber(state.project.waterTemperature, ItemEnd::Semicolon);
  // No figure when the total is 0 or below, nor when BTU per foot is 0.
  if (const std::optional<float> feet = baseboardFeet(state.project, total)) {
    console.setFormatPattern(kFeetPattern);
    console.printNumber(*feet, ItemEnd::Semicolon);
    console.endPrintStatement();
  } else {
    blankField(console, kFeetPattern);
  }
}

void showLine(Console& console, const TableLine& line, const SurveyState& state) {
  const RoomRecord& room = state.room;
  switch (line.kind) {
    case LineKind::None:
      break;
    case LineKind::Name:
      showLabel(console, line.row, kLabelColumn, line.label);
      console.moveCursor(line.row, kNameColumn);
      console.setFormatPattern(line.pattern);
      console.printText(std::string(room.name.begin(), room.name.end()), ItemEnd::Semicolon);
      console.endPrintStatement();
      break;
    case LineKind::Measurement:
      showLabel(console, line.row, kLabelColumn, line.label);
      showValue(console, line, room.*line.value);
      break;
    case LineKind::WallCount:
      showLabel(console, line.row, kLabelColumn, line.label);
      showValue(console, line, room.wallsWithOpenings);
      break;
    case LineKind::Loss:
      showLoss(console, line, state.losses.*line.loss, room.*line.value);
      break;
    case LineKind::Totals:
      showTotals(console, line.row, state);
      break;
  }
}

}  // namespace

void Survey::showStepResult(StepNumber step) {
  console_.clearTextWindow();
  console_.resetTextWindow();
  if (const RoomStep* row = roomStepAt(step))
    for (const TableLine& line : row->lines) showLine(console_, line, state_);
}

}  // namespace roomheat
