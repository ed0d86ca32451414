// The screen's note for a probable slip: on its row, once the next question
// is asked, the answer stored as it would be without the note, nothing else
// on the screen moved, and cleared by the next answer.

#include "survey/slip_notes.h"

#include <string>
#include <string_view>
#include <vector>

#include "survey_fixture.h"

namespace roomheat {
namespace {

// A survey of its own, for comparing two runs in one test.
struct ScriptedSurvey {
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  SurveyState state;
  Survey survey{state, console};

  explicit ScriptedSurvey(const std::vector<std::vector<std::string_view>>& parts) {
    for (const auto& lines : parts)
      for (std::string_view line : lines) keys.typeLine(line);
    try {
      survey.run();
    } catch (const StopSignal& stop) {
      EXPECT_EQ(stop.code(), kInputPastEndOfFile);
    }
  }
  std::string row(int r) const { return console.screen().rowText(r); }
};

const std::string kBlankRow(kScreenColumns, ' ');

// The KITCHEN up to its floor factor (.16q).
std::vector<std::string_view> kitchenBeforeFloorFactor() {
  return {kKitchenRoom.begin(), kKitchenRoom.begin() + 15};
}

TEST(SlipNote, ShowsOnItsRowAndChangesNothingElse) {
  const ScriptedSurvey slip({kExampleHouse, kitchenBeforeFloorFactor(), {"o.026"}});
  const ScriptedSurvey zero({kExampleHouse, kitchenBeforeFloorFactor(), {"0"}});

  EXPECT_EQ(slip.row(kSlipNoteRow),
            RowText().at(1, "NOTE: \"o.026\" IS NOT A NUMBER: FLOOR FACTOR COUNTS AS 0 (* BACKS UP)")
                .operator std::string());
  // The answer counts as it would without the note; the screen, the cursor
  // and the text window are those of the answer 0.
  EXPECT_EQ(slip.state.room, zero.state.room);
  EXPECT_EQ(slip.row(1), RowText().at(7, "SLAB FACTOR? .17q").operator std::string());
  for (int r = 1; r <= kScreenRows; ++r) {
    if (r != kSlipNoteRow) {
      EXPECT_EQ(slip.row(r), zero.row(r)) << "row " << r;
    }
  }
  EXPECT_EQ(zero.row(kSlipNoteRow), kBlankRow);
  EXPECT_EQ(slip.console.screen().state().cursorRow, zero.console.screen().state().cursorRow);
  EXPECT_EQ(slip.console.screen().state().cursorColumn,
            zero.console.screen().state().cursorColumn);
  EXPECT_EQ(slip.console.screen().state().window, zero.console.screen().state().window);
  // The display was shown the note, with the question.
  EXPECT_EQ(slip.display.lastCells, slip.console.screen().cells());
}

TEST(SlipNote, TheNextAnswerClearsIt) {
  const ScriptedSurvey slip({kExampleHouse, kitchenBeforeFloorFactor(), {"o.026", ".8"}});
  EXPECT_EQ(slip.row(1), RowText().at(7, "PARTITION FACTOR? .18q").operator std::string());
  EXPECT_EQ(slip.row(kSlipNoteRow), kBlankRow);
}

TEST(SlipNote, ASlipInTheNextAnswerTakesItsPlace) {
  const ScriptedSurvey slip({kExampleHouse, kitchenBeforeFloorFactor(), {"o.026", "8"}});
  EXPECT_EQ(slip.row(kSlipNoteRow),
            RowText().at(1, "NOTE: \"8\" IS AN UNLIKELY SLAB FACTOR: OUTSIDE 0 TO 2 (* BACKS UP)")
                .operator std::string());
}

TEST(SlipNote, AHouseAnswerIsNotedOnTheFirstRoomsScreen) {
  const ScriptedSurvey house({{"180", "600", "700"}});
  EXPECT_EQ(house.row(1), RowText().at(7, "ROOM NAME? .4q").operator std::string());
  EXPECT_EQ(house.row(kSlipNoteRow),
            RowText().at(1, "NOTE: \"700\" IS AN UNLIKELY DESIGN TD: OUTSIDE 10 TO 150 F")
                .operator std::string());
  const ScriptedSurvey named({{"180", "600", "700", "KITCHEN"}});
  EXPECT_EQ(named.row(kSlipNoteRow), kBlankRow);
}

TEST(SlipNote, AnOpeningInInchesIsNotedWhileItsWidthIsAsked) {
  // KITCHEN to its wall count, then an opening 80 high.
  const ScriptedSurvey opening(
      {kExampleHouse, {kKitchenRoom.begin(), kKitchenRoom.begin() + 8}, {"80"}});
  EXPECT_EQ(opening.row(kSlipNoteRow),
            RowText()
                .at(1, "NOTE: \"80\" IS AN UNLIKELY OPENING HEIGHT: OUTSIDE 1 TO 20 FT (* BACKS UP)")
                .operator std::string());
  EXPECT_NE(opening.row(2).find("WIDTH OF OPENING # 1  .13q"), std::string::npos)
      << opening.row(2);
}

TEST(SlipNote, AFinishedRoomsPageHoldsNoNote) {
  // A slip at the opening factor is noted at the last question; the answer
  // that finishes the room clears it before the page is taken.
  std::vector<std::string_view> room(kKitchenRoom.begin(), kKitchenRoom.end() - 1);
  testing::ScriptedKeys keys;
  testing::RecordingDisplay display;
  Console console{keys, display};
  SurveyState state;
  Survey survey{state, console};
  std::vector<std::string> noteRows;
  survey.onRoomFinished = [&](const FinishedRoom&) {
    noteRows.push_back(console.screen().rowText(kSlipNoteRow));
  };
  for (std::string_view line : kExampleHouse) keys.typeLine(line);
  for (std::string_view line : room) keys.typeLine(line);
  keys.typeLine("keep");
  keys.typeLine("");
  try {
    survey.run();
  } catch (const StopSignal&) {
  }
  ASSERT_EQ(noteRows.size(), 1u);
  EXPECT_EQ(noteRows.front(), kBlankRow);
}

}  // namespace
}  // namespace roomheat
