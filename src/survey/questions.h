#pragma once
// Every question the survey asks, with the tag (" .Nq", N from 1 to 22) that
// ends its text on the screen and names it for the help window. The room
// steps' questions stand in their rows of the room steps table, which gives
// them their tags.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace roomheat {

struct Question {
  int tag = 0;            // 1 to 22; 0 for no question
  std::string_view text;  // as printed, the tag included
};

// No question of a step's own: the empty prompt of a step backed up below
// the room name, and the openings step, whose questionnaire asks its own.
inline constexpr Question kNoQuestion{};

// A question's text as printed: its words, then " .Nq", the tag written
// from its number so that the two cannot differ.
struct TaggedQuestionText {
  std::array<char, 80> chars{};  // no question is wider than the screen
  std::size_t size = 0;

  constexpr void append(std::string_view text) {
    if (size + text.size() > chars.size()) throw "a question wider than the screen";
    for (char c : text) chars[size++] = c;
  }
  constexpr std::string_view view() const { return {chars.data(), size}; }
};

constexpr TaggedQuestionText taggedText(std::string_view words, int tag) {
  TaggedQuestionText text;
  char digits[4]{};
  std::size_t count = 0;
  for (; tag > 0; tag /= 10) digits[count++] = static_cast<char>('0' + tag % 10);
  text.append(words);
  text.append(" .");
  while (count > 0) text.append(std::string_view(&digits[--count], 1));
  text.append("q");
  return text;
}

// A question whose text is kept here with its tag.
struct TaggedQuestion {
  int tag;
  TaggedQuestionText text;
  constexpr Question question() const { return {tag, text.view()}; }
};
constexpr TaggedQuestion tagged(int tag, std::string_view words) {
  return {tag, taggedText(words, tag)};
}

// The house questions, asked on the title screen at steps 0, 1 and 2.
inline constexpr TaggedQuestion kWaterTemperature =
    tagged(1, "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP?");
inline constexpr TaggedQuestion kBtuPerFoot =
    tagged(kWaterTemperature.tag + 1, "HOW MANY BTU PER LINEAR FOOT OF BASEBOARD?");
inline constexpr TaggedQuestion kDesignTempDifference =
    tagged(kBtuPerFoot.tag + 1, "DESIGN TEMPERATURE DIFFERENCE BETWEEN INSIDE AND OUTSIDE HOUSE?");
inline constexpr Question kWaterTemperatureQuestion = kWaterTemperature.question();
inline constexpr Question kBtuPerFootQuestion = kBtuPerFoot.question();
inline constexpr Question kDesignTempDifferenceQuestion = kDesignTempDifference.question();

// The questions of the openings questionnaire (step 8), one tag after the
// other from the first tag of its row in the room steps (which checks it).
inline constexpr int kFirstOpeningsTag = 9;
inline constexpr TaggedQuestion kMainEntry =
    tagged(kFirstOpeningsTag, "IS THIS THE MAIN ENTRY ROOM INTO THE HOUSE? <YES = +>?");
inline constexpr TaggedQuestion kWeatherstrip = tagged(
    kMainEntry.tag + 1, "DO THE WINDOWS HAVE WEATHERSTRIPPING AND/OR STORM SASH? <YES = +>?");
inline constexpr TaggedQuestion kWallsWithOpenings =
    tagged(kWeatherstrip.tag + 1, "HOW MANY WALLS WITH OPENINGS EXPOSED TO THE OUTDOORS?");
// The opening list's questions: the screen shows the opening's number after
// the '#' ("HEIGHT OF OPENING # 1  .12q").
inline constexpr TaggedQuestion kOpeningHeight =
    tagged(kWallsWithOpenings.tag + 1, "HEIGHT OF OPENING #");
inline constexpr TaggedQuestion kOpeningWidth =
    tagged(kOpeningHeight.tag + 1, "WIDTH OF OPENING #");
inline constexpr Question kMainEntryQuestion = kMainEntry.question();
inline constexpr Question kWeatherstripQuestion = kWeatherstrip.question();
inline constexpr Question kWallsWithOpeningsQuestion = kWallsWithOpenings.question();
inline constexpr Question kOpeningHeightQuestion = kOpeningHeight.question();
inline constexpr Question kOpeningWidthQuestion = kOpeningWidth.question();
// The tags the questionnaire takes, one after the other.
inline constexpr int kOpeningsQuestionCount =
    kOpeningWidthQuestion.tag - kMainEntryQuestion.tag + 1;

// Every question's tag and text in tag order.
std::span<const Question> allQuestions();

// The question being asked: its tag, and for the opening list's questions
// the number of the opening (0 for the other questions).
struct AskedQuestion {
  AskedQuestion(int tag = 0, int opening = 0) : tag(tag), opening(opening) {}
  int tag;
  int opening;
};

// A question as a message names it: its text with the tag in parentheses,
// "HEIGHT? (.5q)", the opening's number after the '#' as the screen shows it
// ("HEIGHT OF OPENING # 2 (.12q)"); for tag 0, the empty prompt of a step
// backed up beyond the room name.
std::string questionDescription(AskedQuestion asked);

}  // namespace roomheat
