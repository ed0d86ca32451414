// Step 8: the entry, weather-stripping and wall questions, the factors they
// set, and the list of openings that makes up the glass area.

#include "console/answer_input.h"
#include "console/stop_signal.h"
#include "survey/factor_rules.h"
#include "survey/questions.h"
#include "survey/room_answers.h"
#include "survey/survey.h"

namespace roomheat {

namespace {

constexpr InputOptions kNextLine{.suppressQuestionMark = true, .stayOnLine = false};
constexpr InputOptions kOnTheLine{.suppressQuestionMark = true, .stayOnLine = true};
constexpr std::string_view kYes = "+";

bool isYes(const std::array<char, 1>& answer) {
  return textEquals(fixedFieldText(answer.data(), answer.size()), kYes);
}

}  // namespace

void Survey::askOpenings() {
  RoomRecord& room = state_.room;

  currentQuestionTag_ = kMainEntryQuestion.tag;
  console_.inputAnswer(kMainEntryQuestion.text, kNextLine,
                       FixedTextRef{room.mainEntryAnswer.data(), room.mainEntryAnswer.size()});
  console_.clearTextWindow();
  currentQuestionTag_ = kWeatherstripQuestion.tag;
  console_.inputAnswer(kWeatherstripQuestion.text, kNextLine,
                       FixedTextRef{room.weatherstripAnswer.data(), room.weatherstripAnswer.size()});
  console_.clearTextWindow();
  currentQuestionTag_ = kWallsWithOpeningsQuestion.tag;
  const bool mainEntry = isYes(room.mainEntryAnswer);
  const bool weatherstripped = isYes(room.weatherstripAnswer);
  // The room as the list finds it: its factors set, no openings yet.
  const auto beforeOpenings = [&](std::int16_t walls) {
    RoomRecord next = room;
    next.wallsWithOpenings = walls;
    next.openingFactor = openingFactorFor(weatherstripped);
    next.airChangeFactor = airChangeFactorFor(
        {.mainEntry = mainEntry, .weatherstripped = weatherstripped, .wallsWithOpenings = walls});
    next.glassArea = 0.0f;
    return next;
  };
  // A count whose air change factor makes the infiltration loss overflow is
  // refused, as long as some count (0 gives no infiltration) is accepted;
  // when none can be, the overflow is reported by the loss calculation.
  const Integer16Check wallsFit = [&](std::int16_t walls) {
    const Refusal refusal = checkRoomFigures(state_.project, beforeOpenings(walls));
    if (refusal == Refusal::Accept) return refusal;
    return checkRoomFigures(state_.project, beforeOpenings(0)) == Refusal::Accept ? refusal
                                                                                  : Refusal::Accept;
  };
  console_.inputAnswer(kWallsWithOpeningsQuestion.text, kNextLine, room.wallsWithOpenings, wallsFit);
  console_.clearTextWindow();

  const OpeningAnswers answers{.mainEntry = mainEntry,
                               .weatherstripped = weatherstripped,
                               .wallsWithOpenings = room.wallsWithOpenings};
  room = beforeOpenings(room.wallsWithOpenings);

  for (double openingNumber = 1;; openingNumber = openingNumber + 1) {
    console_.printText("TO STOP ENTERING OPENINGS BELOW, TYPE <ENTER> KEY", ItemEnd::StatementEnd);
    console_.printText("HEIGHT OF OPENING #", ItemEnd::Semicolon);
    console_.printNumber(openingNumber, ItemEnd::Semicolon);
    console_.printText(" .12q", ItemEnd::Semicolon);
    float height = 0.0f;
    currentQuestionTag_ = kOpeningHeightTag;
    console_.inputAnswer("", kOnTheLine, height);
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
    console_.inputAnswer("", kOnTheLine, width, widthFits);
    if (width == 0) break;

    const std::optional<RoomRecord> next = withOpening(room, answers, height, width);
    if (!next) raiseError(kOverflow, Operation::AskOpenings);
    room = *next;
  }
  currentQuestionTag_ = 0;
}

}  // namespace roomheat
