/*
 * Prints items through a Printer onto a Screen and checks the cells and the cursor afterwards. The
 * printer carries state between calls: a pattern set once applies to each following item until the
 * statement ends, either by an item marked StatementEnd or by endPrintStatement. Plain numbers
 * that do not fit the rest of a row move to the next one, whereas formatted fields run on across
 * the edge. Errors arrive as a StopSignal, thrown before the screen changes.
 */
#include "console/print_statement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "console/screen.h"
#include "console/stop_signal.h"

namespace roomheat {
namespace {

class PrintStatement : public ::testing::Test {
 protected:
  // Starts from blank rows, which the comparisons of whole and trimmed rows depend on.
  PrintStatement() { screen.clearTextWindow(); }

  // Both columns count from 1 and both are included: 63 to 71 becomes offset 62 and length 9.
  std::string cells(int row, int from, int to) const {
    return screen.rowText(row).substr(static_cast<std::size_t>(from - 1),
                                      static_cast<std::size_t>(to - from + 1));
  }
  std::string trimmedRow(int row) const {
    std::string text = screen.rowText(row);
    // For a row of blanks the search returns npos, and adding 1 wraps to 0, so the whole text is
    // erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  void expectCursor(int row, int column) const {
    EXPECT_EQ(screen.state().cursorRow, row);
    EXPECT_EQ(screen.state().cursorColumn, column);
  }

  // Once the statement has ended, a number prints in the plain form again.
  void expectPlainNumbers() {
    // This moves the cursor and prints on row 20, so cursor checks have to come before it. A
    // pattern still in force would leave a different text, such as "  5.0" under "###.#".
    screen.moveCursor(20, 1);
    printer.printNumber(std::int16_t{5}, ItemEnd::Semicolon);
    EXPECT_EQ(trimmedRow(20), " 5");
  }

  // The screen must be declared before the printer, since members are built in this order and the
  // printer is constructed from the screen.
  Screen screen;
  Printer printer{screen};
};

TEST_F(PrintStatement, FormattedNumberWithSemicolonLeavesCursorAfterTheField) {
  screen.moveCursor(4, 22);
  printer.setFormatPattern("#######.#");
  printer.printNumber(8.0f, ItemEnd::Semicolon);
  EXPECT_EQ(trimmedRow(4), std::string(21, ' ') + "      8.0");
  expectCursor(4, 31);
  // A semicolon leaves the pattern in force, so the statement has to be ended explicitly before
  // plain numbers return.
  printer.endPrintStatement();
  expectPlainNumbers();
}

// StatementEnd does both jobs: the cursor goes from row 6 to the start of row 7, and the pattern
// is dropped without a call to endPrintStatement.
TEST_F(PrintStatement, FormattedNumberWithStatementEndStartsANewLineAndEndsTheMode) {
  screen.moveCursor(6, 63);
  printer.setFormatPattern("######.##");
  printer.printNumber(1.13f, ItemEnd::StatementEnd);
  EXPECT_EQ(cells(6, 63, 71), "     1.13");
  expectCursor(7, 1);
  expectPlainNumbers();
}

TEST_F(PrintStatement, AfterTheStatementNumbersArePlainAgainWithTheFitRule) {
  printer.setFormatPattern("#######.#");
  printer.printNumber(std::int16_t{3}, ItemEnd::Semicolon);
  printer.endPrintStatement();
  // " 70 " needs four columns and only 78 to 80 are left, so the whole number moves to row 6 and
  // row 5 stays empty.
  screen.moveCursor(5, 78);
  printer.printNumber(std::int16_t{70}, ItemEnd::Semicolon);
  EXPECT_EQ(trimmedRow(5), "");
  EXPECT_EQ(cells(6, 1, 4), " 70 ");
  expectCursor(6, 5);
}

TEST_F(PrintStatement, PlainNumberCountsItsTrailingBlankForTheFit) {
  // One column further left, the four characters fill 77 to 80 exactly. The cursor then rests at
  // 81 and the row does not change until the next item is printed.
  screen.moveCursor(5, 77);
  printer.printNumber(std::int16_t{70}, ItemEnd::Semicolon);
  EXPECT_EQ(cells(5, 77, 80), " 70 ");
  expectCursor(5, 81);
  // Nothing fits after a full row: the next item starts the next row.
  printer.printNumber(1.0, ItemEnd::StatementEnd);
  EXPECT_EQ(cells(6, 1, 3), " 1 ");
  expectCursor(7, 1);
}

TEST_F(PrintStatement, PlainNumbersWithinALine) {
  screen.moveCursor(2, 1);
  printer.printText("HEIGHT OF OPENING #", ItemEnd::Semicolon);
  printer.printNumber(std::int16_t{1}, ItemEnd::Semicolon);
  printer.printText(" .12q", ItemEnd::Semicolon);
  // Two blanks follow the 1: the number's own trailing blank and the one that begins the next
  // text.
  EXPECT_EQ(trimmedRow(2), "HEIGHT OF OPENING # 1  .12q");
}

// Nine characters starting at column 75 leave six on row 8 and three on row 9. A plain number
// would have moved down as a whole.
TEST_F(PrintStatement, FormattedFieldIsNotMovedToANewRowButRunsOn) {
  screen.moveCursor(8, 75);
  printer.setFormatPattern("#######.#");
  printer.printNumber(1234567.8f, ItemEnd::Semicolon);
  printer.endPrintStatement();
  EXPECT_EQ(cells(8, 75, 80), "123456");
  EXPECT_EQ(cells(9, 1, 3), "7.8");
  expectCursor(9, 4);
}

TEST_F(PrintStatement, TextUnderATextFieldIsCutOrPadded) {
  screen.moveCursor(3, 1);
  printer.setFormatPattern("\\        \\");
  printer.printText("LIVING ROOM1", ItemEnd::Semicolon);
  printer.endPrintStatement();
  // The bar marks the column right after the field, which makes the padding visible. It is printed
  // after the statement has ended, as otherwise it would be padded to ten columns itself.
  printer.printText("|", ItemEnd::Semicolon);
  screen.moveCursor(4, 1);
  printer.setFormatPattern("\\        \\");
  printer.printText("DEN", ItemEnd::Semicolon);
  printer.endPrintStatement();
  printer.printText("|", ItemEnd::Semicolon);
  EXPECT_EQ(trimmedRow(3), "LIVING ROO|");
  EXPECT_EQ(trimmedRow(4), "DEN       |");
}

// Each item fills a five-column field of its own, the integer included: -7 becomes " -7.0". The
// last item ends the statement.
TEST_F(PrintStatement, EveryItemOfTheStatementUsesThePatternAgain) {
  screen.moveCursor(3, 1);
  printer.setFormatPattern("###.#");
  printer.printNumber(1.25f, ItemEnd::Semicolon);
  printer.printNumber(std::int16_t{-7}, ItemEnd::StatementEnd);
  EXPECT_EQ(trimmedRow(3), "  1.3 -7.0");
  expectPlainNumbers();
}

// The caller's string changes between setting the pattern and printing. A printer that kept only a
// view of it would see "BROKEN", which is not a field, and would raise an error.
TEST_F(PrintStatement, ThePatternIsCopiedWhenSet) {
  std::string pattern = "###.#";
  printer.setFormatPattern(pattern);
  pattern = "BROKEN";
  screen.moveCursor(3, 1);
  printer.printNumber(2.5f, ItemEnd::StatementEnd);
  EXPECT_EQ(trimmedRow(3), "  2.5");
}

TEST_F(PrintStatement, PlainTextWithStatementEndOnlyStartsANewLine) {
  screen.moveCursor(3, 5);
  // An empty text adds no characters, so only the move to the next row is left.
  printer.printText("", ItemEnd::StatementEnd);
  expectCursor(4, 1);
  expectPlainNumbers();
}

// The item is a std::function because one of the cases captures a local value, which a plain
// function pointer could not hold.
struct MisuseCase {
  const char* name;
  const char* pattern;
  std::function<void(Printer&)> item;
  ErrorNumber error;
  Operation operation;
};

TEST_F(PrintStatement, MisuseRaisesTheErrorBeforePrintingAnything) {
  const auto number = [](Printer& p) { p.printNumber(1.5f, ItemEnd::StatementEnd); };
  const auto integer = [](Printer& p) { p.printNumber(std::int16_t{4}, ItemEnd::Semicolon); };
  const auto text = [](Printer& p) { p.printText("DEN", ItemEnd::Semicolon); };
  const float infinity = std::numeric_limits<float>::infinity();
  const MisuseCase cases[] = {
      {"empty pattern, number", "", number, kIllegalFunctionCall, Operation::PrintNumber},
      {"empty pattern, text", "", text, kIllegalFunctionCall, Operation::PrintText},
      {"no field", "FEET", integer, kIllegalFunctionCall, Operation::PrintNumber},
      {"text around the field", "###.# FT", number, kIllegalFunctionCall, Operation::PrintNumber},
      {"25-character field", "#########################", number, kIllegalFunctionCall,
       Operation::PrintNumber},
      {"text under a numeric field", "#######.#", text, kTypeMismatch, Operation::PrintText},
      {"number under a text field", "\\        \\", integer, kTypeMismatch, Operation::PrintNumber},
      {"infinite single", "###.#", [&](Printer& p) { p.printNumber(infinity, ItemEnd::Semicolon); },
       kOverflow, Operation::PrintNumber},
      {"double that is not a number", "###.#",
       [](Printer& p) {
         p.printNumber(std::numeric_limits<double>::quiet_NaN(), ItemEnd::Semicolon);
       },
       kOverflow, Operation::PrintNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own screen and printer, so a pattern left behind by a thrown error cannot
    // affect the next one.
    Screen fresh;
    fresh.clearTextWindow();
    fresh.moveCursor(3, 10);
    Printer p(fresh);
    // Stands outside the try block: setting a bad pattern is accepted, and the error comes with
    // the first item that uses it. That is why the reported operation is the printing of a number
    // or a text.
    p.setFormatPattern(c.pattern);
    try {
      c.item(p);
      ADD_FAILURE() << "no error";
    } catch (const StopSignal& stop) {
      EXPECT_EQ(stop.code(), c.error);
      EXPECT_EQ(stop.operation(), c.operation);
    }
    // A full row of blanks and an unmoved cursor show that the error came before any output.
    EXPECT_EQ(fresh.rowText(3), std::string(80, ' '));
    EXPECT_EQ(fresh.state().cursorRow, 3);
    EXPECT_EQ(fresh.state().cursorColumn, 10);
  }
}

// Without a pattern the same overflow applies. Both values go through one printer, so it must
// still report correctly after the first error, and the unchanged row and cursor cover both
// attempts.
TEST_F(PrintStatement, PlainNumberThatIsNotFiniteRaisesOverflowAndPrintsNothing) {
  screen.moveCursor(3, 10);
  for (double v :
       {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    try {
      printer.printNumber(v, ItemEnd::StatementEnd);
      ADD_FAILURE() << v << " was printed";
    } catch (const StopSignal& stop) {
      EXPECT_EQ(stop.code(), kOverflow);
      EXPECT_EQ(stop.operation(), Operation::PrintNumber);
    }
  }
  EXPECT_EQ(screen.rowText(3), std::string(80, ' '));
  expectCursor(3, 10);
}

}  // namespace
}  // namespace roomheat
