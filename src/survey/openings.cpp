// Step 8: the entry, weather-stripping and wall questions, the factors they
// set, and the list of openings that makes up the glass area.

#include "console/answer_input.h"
#include "console/stop_signal.h"
#include "survey/factor_rules.h"
#include "survey/questions.h"
#include "survey/room_answers.h"
#include "survey/survey.h"
#include "survey/survey_constants.h"

namespace roomheat {

namespace {

constexpr InputOptions kNextLine{.suppressQuestionMark = true, .stayOnLine = false};
constexpr std::string_view kYes = "+";

bool isYes(const std::array<char, 1>& answer) {
  return textEquals(fixedFieldText(answer.data(), answer.size()), kYes);
}

}  // namespace

void Survey::askOpenings() {
  RoomRecord& room = state_.room;

  // The room as the list finds it: its factors set from these answers, no
  // openings yet.
  const auto beforeOpenings = [&](const OpeningAnswers& answers) {
    RoomRecord next = room;
    next.wallsWithOpenings = answers.wallsWithOpenings;
    next.openingFactor = openingFactorFor(answers.weatherstripped);
    next.airChangeFactor = airChangeFactorFor(answers);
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
    if (!textEquals(answer.substr(0, 1), kYes)) return Refusal::Accept;
    return fits({.mainEntry = true, .weatherstripped = true, .wallsWithOpenings = 0});
  };
  currentQuestionTag_ = kMainEntryQuestion.tag;
  console_.inputAnswer(kMainEntryQuestion.text, kNextLine,
                       FixedTextRef{room.mainEntryAnswer.data(), room.mainEntryAnswer.size()},
                       mainEntryFits);
  console_.clearTextWindow();
  const bool mainEntry = isYes(room.mainEntryAnswer);
  const TextCheck weatherstripFits = [&](std::string_view answer) {
    if (!mainEntry) return Refusal::Accept;
    return fits({.mainEntry = true,
                 .weatherstripped = textEquals(answer.substr(0, 1), kYes),
                 .wallsWithOpenings = 0});
  };
  currentQuestionTag_ = kWeatherstripQuestion.tag;
  console_.inputAnswer(kWeatherstripQuestion.text, kNextLine,
                       FixedTextRef{room.weatherstripAnswer.data(), room.weatherstripAnswer.size()},
                       weatherstripFits);
  console_.clearTextWindow();
  currentQuestionTag_ = kWallsWithOpeningsQuestion.tag;
  const bool weatherstripped = isYes(room.weatherstripAnswer);
  const Integer16Check wallsFit = [&](std::int16_t walls) {
    return fits({.mainEntry = mainEntry, .weatherstripped = weatherstripped, .wallsWithOpenings = walls});
  };
  console_.inputAnswer(kWallsWithOpeningsQuestion.text, kNextLine, room.wallsWithOpenings, wallsFit);
  console_.clearTextWindow();

  const OpeningAnswers answers{.mainEntry = mainEntry,
                               .weatherstripped = weatherstripped,
                               .wallsWithOpenings = room.wallsWithOpenings};
  room = beforeOpenings(answers);

  for (double openingNumber = 1;; openingNumber = openingNumber + 1) {
    console_.printText("TO STOP ENTERING OPENINGS BELOW, TYPE <ENTER> KEY", ItemEnd::StatementEnd);
    console_.printText("HEIGHT OF OPENING #", ItemEnd::Semicolon);
    console_.printNumber(openingNumber, ItemEnd::Semicolon);
    console_.printText(" .12q", ItemEnd::Semicolon);
    float height = 0.0f;
    currentQuestionTag_ = kOpeningHeightTag;
    console_.inputAnswer("", kAnswerOnTheLine, height);
    if (height == 0) break;

    console_.printText("   WIDTH OF OPENING #", ItemEnd::Semicolon);
    console_.printNumber(openingNumber, ItemEnd::Semicolon);
    console_.printText(" .13q", ItemEnd::Semicolon);
    float width = 0.0f;
    currentQuestionTag_ = kOpeningWidthTag;
    // An opening whose area, or the glass area or a loss it leads to, would
    // not fit a single is refused; 0 always ends the list.
    const SingleCheck widthFits = [&](float value) {
      if (value == 0) return Refusal::Accept;
      const std::optional<RoomRecord> next = withOpening(room, answers, height, value);
      return next ? checkRoomFigures(state_.project, *next) : Refusal::Overflow;
    };
    console_.inputAnswer("", kAnswerOnTheLine, width, widthFits);
    if (width == 0) break;

    const std::optional<RoomRecord> next = withOpening(room, answers, height, width);
    if (!next) raiseError(kOverflow, Operation::AskOpenings);
    room = *next;
  }
  currentQuestionTag_ = 0;
}

}  // namespace roomheat
