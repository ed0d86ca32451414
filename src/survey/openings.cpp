// Step 8: the entry, weather-stripping and wall questions, the factors they
// set, and the list of openings that makes up the glass area.

#include <string>

#include "console/answer_input.h"
#include "console/stop_signal.h"
#include "survey/factor_rules.h"
#include "survey/questions.h"
#include "survey/room_answers.h"
#include "survey/survey.h"

namespace roomheat {

namespace {

constexpr double kLargestOpeningNumber = 2147483647.0;

// "*" at any of these questions leaves the openings for EXPOSED WALL LENGTH.
constexpr InputOptions kNextLine{
    .suppressQuestionMark = true, .stayOnLine = false, .backUpLine = kBackUpAnswer};
// An opening's height and width are in feet, or feet and inches. The list
// is not cleared between its questions: an answer accepted after a refusal
// leaves the window as the answer given at once would.
constexpr InputOptions kOpeningOnTheLine{.suppressQuestionMark = true,
                                         .stayOnLine = true,
                                         .backUpLine = kBackUpAnswer,
                                         .feetAndInches = true,
                                         .redrawnAsTypedAtOnce = true};

// Yes is "+" as the first character of the answer: what its 1-character
// field keeps.
bool isYes(std::string_view answer) { return textEquals(answer.substr(0, 1), "+"); }
bool isYes(const std::array<char, 1>& field) {
  return isYes(fixedFieldText(field.data(), field.size()));
}

// An opening's question with its number after the '#', the number in plain
// form: "HEIGHT OF OPENING # 1  .12q". `lead` stands in the same item as the
// first part, so that the fit rule moves them together.
void printOpeningQuestion(Console& console, std::string_view lead, const Question& question,
                          double openingNumber) {
  const std::size_t numberAt = question.text.find('#') + 1;
  console.printText(std::string(lead) + std::string(question.text.substr(0, numberAt)),
                    ItemEnd::Semicolon);
  console.printNumber(openingNumber, ItemEnd::Semicolon);
  console.printText(question.text.substr(numberAt), ItemEnd::Semicolon);
}

}  // namespace

bool Survey::askOpenings() {
  RoomRecord& room = state_.room;
  // A back-up keeps none of this run's answers: the room goes back to what
  // it was, and the openings are asked from the start next time.
  const RoomRecord before = room;
  const auto backedUp = [&](Answered answered) {
    if (answered != Answered::BackUp) return false;
    room = before;
    return true;
  };

  // The room as the list finds it: its factors set from these answers (a
  // factor typed before counts no more), no openings yet.
  const auto beforeOpenings = [&](const OpeningAnswers& answers) {
    RoomRecord next = room;
    next.wallsWithOpenings = answers.wallsWithOpenings;
    next.openingFactor = openingFactorFor(answers.weatherstripped);
    next.airChangeFactor = airChangeFactorFor(answers);
    next.airChangeFactorTyped = false;
    next.openingFactorTyped = false;
    next.glassArea = 0.0f;
    return next;
  };
  const auto fits = [&](const OpeningAnswers& answers) {
    return checkRoomFigures(state_.project, beforeOpenings(answers));
  };
  // Each answer that would make the infiltration loss overflow is refused,
  // so that some answer to every later question is still accepted: a main
  // entry room must fit with the smaller of its factors (weather-stripped),
  // its weather-stripping answer with its own; a count of 0 walls gives no
  // infiltration at all.
  const TextCheck mainEntryFits = [&](std::string_view answer) {
    if (!isYes(answer)) return Refusal::Accept;
    return fits({.mainEntry = true, .weatherstripped = true, .wallsWithOpenings = 0});
  };
  state_.answers.openingsStarted();
  const auto asked = [&](auto&& askWithOffer) {
    return askOpeningsQuestion(askWithOffer) ? Answered::Stored : Answered::BackUp;
  };
  if (backedUp(asked([&](std::optional<std::string_view> offered) {
        return ask(kMainEntryQuestion, kMainEntryQuestion.text, kNextLine, offered,
                   FixedTextRef{room.mainEntryAnswer.data(), room.mainEntryAnswer.size()},
                   mainEntryFits);
      })))
    return true;
  console_.clearTextWindow();
  const bool mainEntry = isYes(room.mainEntryAnswer);
  const TextCheck weatherstripFits = [&](std::string_view answer) {
    if (!mainEntry) return Refusal::Accept;
    return fits({.mainEntry = true, .weatherstripped = isYes(answer), .wallsWithOpenings = 0});
  };
  if (backedUp(asked([&](std::optional<std::string_view> offered) {
        return ask(kWeatherstripQuestion, kWeatherstripQuestion.text, kNextLine, offered,
                   FixedTextRef{room.weatherstripAnswer.data(), room.weatherstripAnswer.size()},
                   weatherstripFits);
      })))
    return true;
  console_.clearTextWindow();
  const bool weatherstripped = isYes(room.weatherstripAnswer);
  const Integer16Check wallsFit = [&](std::int16_t walls) {
    return fits(
        {.mainEntry = mainEntry, .weatherstripped = weatherstripped, .wallsWithOpenings = walls});
  };
  if (backedUp(asked([&](std::optional<std::string_view> offered) {
        return ask(kWallsWithOpeningsQuestion, kWallsWithOpeningsQuestion.text, kNextLine,
                   offered, room.wallsWithOpenings, wallsFit);
      })))
    return true;
  console_.clearTextWindow();

  const OpeningAnswers answers{.mainEntry = mainEntry,
                               .weatherstripped = weatherstripped,
                               .wallsWithOpenings = room.wallsWithOpenings};
  room = beforeOpenings(answers);
  state_.typed.openings.clear();

  for (double openingNumber = 1;; openingNumber = openingNumber + 1) {
    console_.printText("TO STOP ENTERING OPENINGS BELOW, TYPE <ENTER> KEY", ItemEnd::StatementEnd);
    printOpeningQuestion(console_, "", kOpeningHeightQuestion, openingNumber);
    float height = 0.0f;
    // As a message names it; past the int range (never reached by hand) it
    // stays at the largest.
    const int number = openingNumber < kLargestOpeningNumber
                           ? static_cast<int>(openingNumber)
                           : static_cast<int>(kLargestOpeningNumber);
    if (backedUp(asked([&](std::optional<std::string_view> offered) {
          return askAboutOpening(kOpeningHeightQuestion, number, kOpeningOnTheLine, offered,
                                 height);
        })))
      return true;
    if (height == 0) break;

    printOpeningQuestion(console_, "   ", kOpeningWidthQuestion, openingNumber);
    float width = 0.0f;
    // An opening whose area, or the glass area or a loss it leads to, would
    // not fit a single is refused; 0 always ends the list.
    const SingleCheck widthFits = [&](float value) {
      if (value == 0) return Refusal::Accept;
      const std::optional<RoomRecord> next = withOpening(room, answers, height, value);
      return next ? checkRoomFigures(state_.project, *next) : Refusal::Overflow;
    };
    if (backedUp(asked([&](std::optional<std::string_view> offered) {
          return askAboutOpening(kOpeningWidthQuestion, number, kOpeningOnTheLine, offered,
                                 width, widthFits);
        })))
      return true;
    if (width == 0) break;

    const std::optional<RoomRecord> next = withOpening(room, answers, height, width);
    if (!next) raiseError(kOverflow, Operation::AskOpenings);
    state_.typed.openings.push_back({height, width, openingArea(height, width)});
    room = *next;
  }
  state_.answers.openingsEnded();
  // What an answer without a number at their own questions keeps.
  room.airChangeFactorOfOpenings = room.airChangeFactor;
  room.openingFactorOfOpenings = room.openingFactor;
  return false;
}

}  // namespace roomheat
