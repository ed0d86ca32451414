#pragma once
// The survey: the title screen and house questions, then room after room of
// questions, each answer stored, the losses recomputed and the room table
// brought up to date. It never returns; the program ends by a StopSignal
// (the break key or a run-time error) passing through it.

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "survey/survey_state.h"

namespace roomheat {

// A room as its table showed it when it was finished.
struct RoomSummary {
  std::array<char, kRoomNameLength> name{};  // blank-padded
  float totalBtuh = 0.0f;
  std::optional<float> baseboardFeet;  // none when the table showed no figure
  RoomRecord record;                   // the answers as they stood at the finish
  RoomLosses losses;                   // the seven losses and the total
};

// The two lines that name the program on the title screen (rows 3 and 4).
inline constexpr std::string_view kTitleAttributionLine1 = "roomheat - room heat loss survey";
inline constexpr std::string_view kTitleAttributionLine2 =
    "and hot-water baseboard sizing for each room";

class Survey {
 public:
  Survey(SurveyState& state, Console& console) : state_(state), console_(console) {}

  // The main loop: title screen and house questions, then the rooms for ever.
  [[noreturn]] void run();

  void showTitleAndAsk(StepNumber step);
  void promptForStep(StepNumber step);
  void storeAnswer(StepNumber step, const AnswerText& answer);
  void askOpenings();
  void showStepResult(StepNumber step);

  // The tag (1 to 22) of the question being asked; 0 while none is.
  int currentQuestionTag() const { return currentQuestionTag_; }

  // Told of every finished room, just before its screen is cleared.
  std::function<void(const RoomSummary&)> onRoomFinished;

 private:
  void readRoomAnswer(StepNumber step, bool newRoom);
  void finishRoom();
  void blankField(std::string_view pattern);
  void showValue(int row, float value, ItemEnd end);
  void showLoss(int row, std::string_view label, float loss, std::string_view factorPattern,
                float factor);
  void showTotals();

  SurveyState& state_;
  Console& console_;
  int currentQuestionTag_ = 0;
};

// Runs the survey on a zeroed state; never returns.
[[noreturn]] void runSurvey(SurveyState& state, Console& console);

}  // namespace roomheat
