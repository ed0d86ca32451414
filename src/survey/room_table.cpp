// The room table below the prompt window: the room's measurements on the
// left, its losses and factors on the right and the totals on row 11. Each
// step writes only its own lines, as its row of the room steps table gives
// them. A figure that is not shown (0 or below) leaves blanks in its field,
// so that a line rewritten after a back-up never keeps a figure of the
// answers it replaced; and a figure narrower than the one it replaces blanks
// what the wider one left beyond it (the field trail).

#include <string>

#include "survey/field_trail.h"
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

// The table's console, with the trail of what each field last wrote.
struct Table {
  Console& console;
  FieldTrail& trail;
};

// The fields of a row: the left block's label and value, the right block's
// label, loss and factor.
enum Slot : int { kLabelSlot, kValueSlot, kLossLabelSlot, kLossSlot, kFactorSlot };
// Row 11's fields, in the order they are written.
enum TotalsSlot : int {
  kTotalLabelSlot,
  kDesignTdSlot,
  kTdLabelSlot,
  kTotalSlot,
  kBaseboardLabelSlot,
  kWaterSlot,
  kFeetSlot
};

// Ends the print statement and the line, as a StatementEnd item would: the
// field is measured before the line ends.
void endLine(Console& console, ItemEnd end) {
  console.endPrintStatement();
  if (end == ItemEnd::StatementEnd) console.printText("", ItemEnd::StatementEnd);
}

// Blanks over the cells a field of `pattern` fills from the cursor on.
void blankField(Table& table, TableField field, std::string_view pattern) {
  table.trail.write(table.console, field,
                    [&] { table.console.printSpaces(static_cast<std::int16_t>(pattern.size())); });
}

void showText(Table& table, TableField field, std::string_view text) {
  table.trail.write(table.console, field,
                    [&] { table.console.printText(text, ItemEnd::Semicolon); });
}

void showLabel(Table& table, TableField field, std::int16_t column, std::string_view label) {
  table.console.moveCursor(static_cast<std::int16_t>(field.row), column);
  showText(table, field, label);
}

// A number at the cursor: under `pattern`, or in the plain form without one.
template <typename Value>
void showNumber(Table& table, TableField field, Value value, std::string_view pattern,
                ItemEnd end = ItemEnd::Semicolon) {
  Console& console = table.console;
  table.trail.write(console, field, [&] {
    if (!pattern.empty()) console.setFormatPattern(pattern);
    console.printNumber(value, ItemEnd::Semicolon);
  });
  if (!pattern.empty()) endLine(console, end);
}

// A value of the left block at column 22, left out when 0 or below.
template <typename Value>
void showValue(Table& table, const TableLine& line, Value value) {
  table.console.moveCursor(line.row, kValueColumn);
  const TableField field{line.row, kValueSlot};
  if (!(value > 0)) {
    blankField(table, field, line.pattern);
    return;
  }
  showNumber(table, field, value, line.pattern, line.end);
}

// A loss line: the loss left out when 0 or below, so that the factor, always
// shown, then stands at column 54 and the factor's own place is blank.
void showLoss(Table& table, const TableLine& line, float loss, float factor) {
  Console& console = table.console;
  const TableField lossField{line.row, kLossSlot};
  const TableField factorField{line.row, kFactorSlot};
  showLabel(table, {line.row, kLossLabelSlot}, kLossLabelColumn, line.label);
  if (loss > 0) {
    console.moveCursor(line.row, kLossColumn);
    showNumber(table, lossField, loss, kLossPattern);
  } else {
    // Blanked first: a factor too wide for its pattern may run on over it.
    console.moveCursor(line.row, kFactorColumn);
    blankField(table, factorField, line.pattern);
    console.moveCursor(line.row, kLossColumn);
  }
  showNumber(table, factorField, factor, line.pattern, ItemEnd::StatementEnd);
}

void showTotals(Table& table, std::int16_t row, const SurveyState& state) {
  const float total = state.losses.total;
  table.console.moveCursor(row, 1);
  showText(table, {row, kTotalLabelSlot}, "TOTAL BTUH LOSS @");
  showNumber(table, {row, kDesignTdSlot}, state.project.designTempDifference, {});
  showText(table, {row, kTdLabelSlot}, "DES. TD ");
  if (total > 0) {
    showNumber(table, {row, kTotalSlot}, total, kTotalPattern);
  } else {
    blankField(table, {row, kTotalSlot}, kTotalPattern);
  }
  table.console.moveCursor(row, kBaseboardColumn);
  showText(table, {row, kBaseboardLabelSlot}, "BASEBOARD FEET NEEDED @");
  showNumber(table, {row, kWaterSlot}, state.project.waterTemperature, {});
  // No figure when the total is 0 or below, nor when BTU per foot is 0.
  if (const std::optional<float> feet = baseboardFeet(state.project, total)) {
    showNumber(table, {row, kFeetSlot}, *feet, kFeetPattern);
  } else {
    blankField(table, {row, kFeetSlot}, kFeetPattern);
  }
}

void showLine(Table& table, const TableLine& line, const SurveyState& state) {
  const RoomRecord& room = state.room;
  switch (line.kind) {
    case LineKind::None:
      break;
    case LineKind::Name:
      showLabel(table, {line.row, kLabelSlot}, kLabelColumn, line.label);
      table.console.moveCursor(line.row, kNameColumn);
      table.trail.write(table.console, {line.row, kValueSlot}, [&] {
        table.console.setFormatPattern(line.pattern);
        table.console.printText(std::string(room.name.begin(), room.name.end()),
                                ItemEnd::Semicolon);
      });
      table.console.endPrintStatement();
      break;
    case LineKind::Measurement:
      showLabel(table, {line.row, kLabelSlot}, kLabelColumn, line.label);
      showValue(table, line, room.*line.value);
      break;
    case LineKind::WallCount:
      showLabel(table, {line.row, kLabelSlot}, kLabelColumn, line.label);
      showValue(table, line, room.wallsWithOpenings);
      break;
    case LineKind::Loss:
      showLoss(table, line, state.losses.*line.loss, room.*line.value);
      break;
    case LineKind::Totals:
      showTotals(table, line.row, state);
      break;
  }
}

}  // namespace

void Survey::showStepResult(StepNumber step) {
  console_.clearTextWindow();
  console_.resetTextWindow();
  Table table{console_, tableTrail_};
  if (const RoomStep* row = roomStepAt(step))
    for (const TableLine& line : row->lines) showLine(table, line, state_);
}

void Survey::showTableBefore(StepNumber step) {
  const ScreenState kept = console_.screen().state();
  console_.resetTextWindow();
  Table table{console_, tableTrail_};
  for (StepNumber shown = kFirstRoomStep; shown < step; shown = shown + 1) {
    const RoomStep* row = roomStepAt(shown);
    if (row == nullptr) break;
    for (const TableLine& line : row->lines) showLine(table, line, state_);
  }
  console_.setTextWindow(kept.window.top, kept.window.bottom);
  console_.screen().placeCursor(kept.cursorRow, kept.cursorColumn);
}

}  // namespace roomheat
