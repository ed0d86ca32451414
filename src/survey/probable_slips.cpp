/*
 * Looks at an accepted answer once more and lists what makes it look like a mistake, without
 * refusing or storing anything. probableSlips sends the answers of room steps to roomSlips, which
 * reads the text as the room record would and tries the number on a copy of the room; other
 * questions get a bounds check on their converted number. Each slip carries two wordings, and
 * slipNoteLine fits the one in capitals into a screen row around the answer. One answer can give
 * several slips, in the order in which the checks run.
 */
#include "survey/probable_slips.h"

#include <array>
#include <charconv>
#include <optional>

#include "console/answer_conversion.h"
#include "console/fixed_text.h"
#include "console/ports.h"
#include "console/round_to_single.h"
#include "console/scan_number.h"
#include "survey/plausible_answers.h"
#include "survey/room_answers.h"
#include "survey/room_steps.h"
#include "survey/room_table_text.h"

namespace roomheat {

namespace {

// Tag 0 is excluded because a row without a question of its own carries it; matching it would
// return an unrelated step. The result points into the constant table.
const RoomStep* roomStepAsking(int tag) {
  for (const RoomStep& row : kRoomSteps)
    if (questionOf(row).tag == tag && tag != 0) return &row;
  return nullptr;
}

// The value is narrowed to single first, so that to_chars gives the fewest digits that identify
// the single: a factor typed as 0.026 and stored as a float prints as "0.026", where the widened
// double would show a long tail of digits.
std::string shortest(double value) {
  std::array<char, 32> text{};
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + text.size(), static_cast<float>(value));
  if (error != std::errc{}) return "0";
  return std::string(text.data(), end);
}

// A factor as the room table shows it, under the pattern of its loss line,
// without the field's blanks: "0.60", "0.018".
std::string tableFactor(float RoomRecord::*factor, float value) {
  // The pattern is found by comparing member pointers: the first loss line that shows this very
  // field decides the format.
  for (const RoomStep& step : kRoomSteps) {
    for (const TableLine& line : step.lines) {
      if (line.kind != LineKind::Loss || line.value != factor) continue;
      const std::string text = tableNumberText(value, line.pattern);
      const std::size_t first = text.find_first_not_of(' ');
      return first == std::string::npos ? std::string() : text.substr(first);
    }
  }
  // No loss line shows the field, so there is no pattern to follow.
  return shortest(value);
}

std::string capitals(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The question as the note names it: "FLOOR FACTOR", "HEIGHT OF OPENING # 2".
std::string questionName(AskedQuestion asked) {
  std::string name = questionDescription(asked);
  // The tag goes first, so that the question mark is the last character when it is tested:
  // "HEIGHT? (.5q)" becomes "HEIGHT?" and then "HEIGHT". The search runs from the end, so an
  // earlier parenthesis in the question would survive.
  const std::size_t tagAt = name.rfind(" (");
  if (tagAt != std::string::npos) name.erase(tagAt);
  if (!name.empty() && name.back() == '?') name.pop_back();
  return name;
}

// The whole text is one number (with its blanks and suffix).
bool isNumber(std::string_view text) {
  return beginsWithNumber(text) && blank(text.substr(scanNumber(text).end));
}

// The number of a room answer, and whether text follows it.
struct RoomNumber {
  double value = 0.0;
  bool textAfter = false;
};

// Feet and inches are tried before the plain number, since 8'6" also begins with a number and
// would otherwise count as 8 with text after it. No value means that the text holds no number at
// all, which the caller reports differently from a typed 0.
std::optional<RoomNumber> roomNumber(const AnswerField& field, std::string_view text) {
  if (const std::optional<double> feet = feetAndInchesAt(field, text)) return RoomNumber{*feet};
  if (!beginsWithNumber(text)) return std::nullopt;
  const std::optional<float> value = roundToSingle(numericValueOf(text));
  return RoomNumber{value.value_or(0.0f), !blank(text.substr(scanNumber(text).end))};
}

// Adds nothing for a tag without a row. Both bounds go into the message, so the user sees what was
// expected and not just that the number is odd.
void addOutOfBounds(std::vector<ProbableSlip>& slips, int tag, double value) {
  const PlausibleAnswer* row = plausibleAnswerFor(tag);
  if (row == nullptr || !outsideBounds(*row, value)) return;
  std::string bounds = shortest(row->low) + " to " + shortest(row->high);
  if (!row->unit.empty()) bounds += " " + std::string(row->unit);
  const std::string odd = "is an unlikely " + std::string(row->what) + ": outside " + bounds;
  slips.push_back({odd, capitals(odd)});
}

// The room as a whole, with the answer stored: a wall factor above the
// opening factor makes the glass loss negative; no room's outside walls are
// longer than its perimeter.
void addRoomChecks(std::vector<ProbableSlip>& slips, const RoomRecord& room, const RoomStep& row) {
  // The member pointer tells which question was just answered. Each check below is tied to its
  // field, so a conflict is noted at the answer that completes it and not again at later
  // questions.
  const float RoomRecord::*field = row.answer.number;
  const bool glassLossNegative = room.glassArea > 0 && room.wallFactor > room.openingFactor;
  if (field == &RoomRecord::wallFactor && glassLossNegative) {
    const std::string opening = tableFactor(&RoomRecord::openingFactor, room.openingFactor);
    slips.push_back({"is above the opening factor " + opening + ": the glass loss comes out negative",
                     "IS ABOVE THE OPENING FACTOR " + opening + ": NEGATIVE GLASS LOSS"});
  }
  // Applies to a factor the user typed; one set by the openings is not blamed on this answer.
  if (field == &RoomRecord::openingFactor && room.openingFactorTyped && glassLossNegative) {
    const std::string wall = tableFactor(&RoomRecord::wallFactor, room.wallFactor);
    slips.push_back({"is below the wall factor " + wall + ": the glass loss comes out negative",
                     "IS BELOW THE WALL FACTOR " + wall + ": NEGATIVE GLASS LOSS"});
  }
  // Summed in double, so the comparison is not disturbed by rounding to single. A room of 12 by 10
  // ft has a perimeter of 44: an exposed wall of 44 passes and one of 45 is noted. With a length
  // or width of 0 the perimeter means nothing and the check is skipped.
  const double perimeter = 2.0 * (static_cast<double>(room.length) + room.width);
  if (field == &RoomRecord::exposedWallLength && room.length > 0 && room.width > 0 &&
      room.exposedWallLength > perimeter) {
    const std::string feet = shortest(perimeter);
    slips.push_back({"is more than the room's perimeter, " + feet + " ft",
                     "IS MORE THAN THE ROOM'S PERIMETER, " + feet + " FT"});
  }
}

// `before` still holds the room without this answer, which is needed both to name the factor that
// stays and to build the room as it will be.
std::vector<ProbableSlip> roomSlips(AskedQuestion asked, const RoomStep& row,
                                    std::string_view text, const SurveyState& before) {
  std::vector<ProbableSlip> slips;
  const AnswerField& field = row.answer;
  if (field.kind == AnswerField::Kind::Name) {
    if (blank(text))
      slips.push_back({"is an empty room name: is a line missing or one too many?",
                       "IS AN EMPTY ROOM NAME"});
    else if (isNumber(text))
      slips.push_back({"is a number as a room name: is a line missing or one too many?",
                       "IS A NUMBER AS A ROOM NAME"});
    return slips;
  }
  if (!field.storesNumber() || blank(text)) return slips;  // Enter alone: 0, or the factor
  const std::string name = questionName(asked);
  const std::optional<RoomNumber> number = roomNumber(field, text);
  if (!number) {
    if (field.kind == AnswerField::Kind::SetFactor) {
      // The openings' own value is quoted, not the field's present one, because that is what
      // storeRoomAnswer puts back when no number is given.
      const std::string kept = tableFactor(field.number, before.room.*field.openingsValue);
      slips.push_back({"is not a number: the factor the openings set, " + kept + ", stays",
                       "IS NOT A NUMBER: " + name + " STAYS " + kept});
    } else {
      slips.push_back({"is not a number and counts as 0", "IS NOT A NUMBER: " + name + " COUNTS AS 0"});
    }
    // Without a number there is nothing to hold against the bounds or the rest of the room.
    return slips;
  }
  // No return here: the number that counts is still checked below. At a factor, "0.5 OR SO" is
  // noted as counting as 0.5, and 0.5 then goes through the bounds and room checks.
  if (number->textAfter) {
    const std::string value = shortest(number->value);
    slips.push_back({"has text after its number and counts as " + value,
                     "HAS TEXT AFTER ITS NUMBER: " + name + " COUNTS AS " + value});
  }
  addOutOfBounds(slips, asked.tag, number->value);
  // The checks compare fields with each other, so they need the room with the new number in place.
  // The typed flag is set as storing would set it; the opening factor check depends on it.
  RoomRecord after = before.room;
  after.*field.number = static_cast<float>(number->value);
  if (field.typed != nullptr) after.*field.typed = true;
  addRoomChecks(slips, after, row);
  return slips;
}

}  // namespace

std::vector<ProbableSlip> probableSlips(AskedQuestion asked, std::string_view line,
                                        const SurveyState& before) {
  if (textEquals(line, kBackUpAnswer)) return {};
  if (const RoomStep* row = roomStepAsking(asked.tag)) {
    const Conversion<std::string> converted = convertText(line);
    // The back-up answer is tested again because the conversion may turn a line that did not equal
    // "*" into one that does.
    if (converted.refusal != Refusal::Accept || textEquals(converted.value, kBackUpAnswer))
      return {};
    return roomSlips(asked, *row, converted.value, before);
  }
  // The house questions, the wall count and the openings take only numbers:
  // a slip among them is a number out of bounds.
  std::vector<ProbableSlip> slips;
  // Opening sizes are converted as feet and the other numbers as 16-bit integers, so the bounds
  // see the converted value. The two yes-or-no questions are left out, as they have no number to
  // judge.
  if (asked.tag == kOpeningHeightQuestion.tag || asked.tag == kOpeningWidthQuestion.tag) {
    const Conversion<float> size = convertFeet(line);
    if (size.refusal == Refusal::Accept) addOutOfBounds(slips, asked.tag, size.value);
  } else if (asked.tag != kMainEntryQuestion.tag && asked.tag != kWeatherstripQuestion.tag) {
    const Conversion<std::int16_t> whole = convertInteger16(line);
    if (whole.refusal == Refusal::Accept) addOutOfBounds(slips, asked.tag, whole.value);
  }
  return slips;
}

std::string slipNoteLine(AskedQuestion asked, std::string_view line, const ProbableSlip& slip) {
  // The house questions have the lowest tags, so a higher tag means that "*" backs up here.
  const bool backsUp = asked.tag > kDesignTempDifferenceQuestion.tag;
  const std::string tail = "\" " + slip.note + (backsUp ? " (* BACKS UP)" : "");
  const std::string head = "NOTE: \"";
  std::string answer(line);
  const std::size_t first = answer.find_first_not_of(' ');
  // Blanks around the answer would use up room in the row; an answer of blanks alone becomes
  // empty.
  answer.erase(0, first == std::string::npos ? answer.size() : first);
  while (!answer.empty() && answer.back() == ' ') answer.pop_back();
  const auto width = static_cast<std::size_t>(kScreenColumns);
  // A long answer is cut, with "..." after what is kept, for the note to fit;
  // where even that leaves no room, the row's end cuts the note.
  constexpr std::string_view kCut = "...";
  // With a row of 80 and 57 characters of fixed text, an answer of 30 keeps its first 20 and gets
  // "...", which fills the row exactly. The second condition also keeps the unsigned subtraction
  // below from wrapping around.
  const std::size_t fixed = head.size() + tail.size();
  if (fixed + answer.size() > width && fixed + kCut.size() < width)
    answer = answer.substr(0, width - fixed - kCut.size()) + std::string(kCut);
  return (head + answer + tail).substr(0, width);
}

}  // namespace roomheat
