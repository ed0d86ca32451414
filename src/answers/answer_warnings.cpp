/*
 * Finds the room step whose question carries the tag, converts the line, and judges the converted
 * text by the kind of field the step fills. A tag without a step, a refused line and the back-up
 * answer end without a warning. The name and number checks both rest on where scanNumber stopped:
 * what lies before that point must hold a digit, and what lies after it decides whether the text
 * is a number alone.
 */
#include "answers/answer_warnings.h"

#include <array>
#include <charconv>

#include "console/answer_conversion.h"
#include "console/fixed_text.h"
#include "console/round_to_single.h"
#include "console/scan_number.h"
#include "survey/room_answers.h"
#include "survey/room_steps.h"

namespace roomheat {

namespace {

const RoomStep* roomStepAsking(int tag) {
  // Tag 0 never matches, even if a step's question has it, so such a prompt gets no warning.
  for (const RoomStep& row : kRoomSteps)
    if (questionOf(row).tag == tag && tag != 0) return &row;
  return nullptr;
}

std::string shortest(float value) {
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return "0";
  return std::string(text.data(), end);
}

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The reader takes a lone exponent letter or suffix as part of a number
// ("eight" reads as "e"): a number has at least one digit.
bool holdsDigit(std::string_view text) {
  return text.find_first_of("0123456789") != std::string_view::npos;
}

// The whole text is one number (with its blanks and suffix).
bool isNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  const ScannedNumber number = scanNumber(text);
  return holdsDigit(text.substr(0, number.end)) && blank(text.substr(number.end));
}

std::optional<std::string> numberTypo(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;  // Enter alone: 0 on purpose
  const ScannedNumber number = scanNumber(text);
  // This must come before the check for left-over text: "eight" also leaves "ight" behind, and
  // would otherwise be reported as having text after a number it doesn't have.
  if (!holdsDigit(text.substr(0, number.end))) return "is not a number and counts as 0";
  if (blank(text.substr(number.end))) return std::nullopt;
  const std::optional<float> value = roundToSingle(numericValueOf(text));
  return "has text after its number and counts as " + shortest(value.value_or(0.0f));
}

}  // namespace

std::optional<std::string> probableTypo(int tag, std::string_view line) {
  const RoomStep* row = roomStepAsking(tag);
  if (row == nullptr) return std::nullopt;
  const Conversion<std::string> converted = convertText(line);
  if (converted.refusal != Refusal::Accept) return std::nullopt;
  const std::string& text = converted.value;
  // Tested before the kinds, since going back is no value for the field and must not be judged as
  // a name or a number.
  if (textEquals(text, kBackUpAnswer)) return std::nullopt;
  switch (row->answer.kind) {
    case AnswerField::Kind::Name:
      if (blank(text)) return "is an empty room name: is a line missing or one too many?";
      if (isNumber(text)) return "is a number as a room name: is a line missing or one too many?";
      return std::nullopt;
    case AnswerField::Kind::Number:
      return numberTypo(text);
    case AnswerField::Kind::Nothing:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace roomheat
