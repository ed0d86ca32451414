#pragma once
// A survey on a scripted keyboard: answer lines are typed ahead, the survey
// runs until the keys run out (the end-of-input error) and the test reads the
// screen grid it left.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/stop_signal.h"
#include "support/example_answers.h"
#include "support/fakes.h"
#include "survey/survey.h"

namespace roomheat {

// An 80-column row built from texts placed at their columns.
class RowText {
 public:
  RowText() : text_(kScreenColumns, ' ') {}
  RowText& at(int column, std::string_view text) {
    text_.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return *this;
  }
  operator std::string() const { return text_; }

 private:
  std::string text_;
};

// The house answers of the example: water 180, 600 BTU per foot, TD 70.
inline const std::vector<std::string_view> kExampleHouse(testing::exampleHouseAnswers().begin(),
                                                         testing::exampleHouseAnswers().end());
// The KITCHEN room up to the question of step 17: steps 3 to 7, the openings
// 3 x 5 and 4 x 6 at step 8, the factors of steps 9 to 16.
inline const std::vector<std::string_view> kKitchenRoom(testing::kitchenRoomAnswers().begin(),
                                                        testing::kitchenRoomAnswers().end() - 1);

// The clear-line key, then Enter: an empty answer, also where the question
// asked again offers the answer it had.
inline constexpr std::string_view kClearedLine = "\x1b";

struct SurveyFixture : ::testing::Test {
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  SurveyState state;
  Survey survey{state, console};
  // Each finished room's screen, as it stood just before it was cleared.
  std::vector<ScreenGrid> pages;
  bool ran = false;

  SurveyFixture() {
    survey.onRoomFinished = [this](const FinishedRoom&) {
      pages.push_back(console.screen().cells());
    };
  }

  void type(const std::vector<std::string_view>& lines) {
    for (std::string_view line : lines) keys.typeLine(line);
  }
  // Runs the survey over the typed lines; it stops, waiting for the next.
  // The survey starts from its beginning each time, so once per test.
  void runToEndOfKeys() {
    ASSERT_FALSE(ran) << "the survey runs once per test";
    ran = true;
    try {
      survey.run();
    } catch (const StopSignal& stop) {
      ASSERT_EQ(stop.code(), kInputPastEndOfFile) << "operation " << int(stop.operation());
    }
  }
  std::string row(int r) const { return console.screen().rowText(r); }
  std::string cells(int r, int firstColumn, int lastColumn) const {
    return row(r).substr(static_cast<std::size_t>(firstColumn - 1),
                         static_cast<std::size_t>(lastColumn - firstColumn + 1));
  }
};

}  // namespace roomheat
