// The messages of an answer file's failures: the file and line, the line as
// given with its control bytes made harmless, the question, the reason.

#include "answers/answer_file_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "answers/answer_file.h"
#include "answers/answer_stops.h"
#include "console/stop_signal.h"

namespace roomheat {
namespace {

// Tab gets its short escape, double quote and backslash a backslash before them, and the other
// control bytes and those from 0x7F up a two-digit upper-case hex escape. The NUL case needs its
// explicit length: built from the literal alone, the string would be empty and repeat the second
// case.
TEST(QuotedForMessage, ShowsControlBytesAndQuotesAsEscapes) {
  struct Case {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"180F", "\"180F\""},
      {"", "\"\""},
      {"a\tb", "\"a\\tb\""},
      {std::string("\x1b[2J", 4), "\"\\x1B[2J\""},
      {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
      {std::string("\x7f\x80\xff", 3), "\"\\x7F\\x80\\xFF\""},
      {std::string("\0", 1), "\"\\x00\""},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedForMessage(c.text), c.quoted) << c.quoted;
}

struct ReasonCase {
  const char* line;
  AnswerKind kind;
  Refusal why;
  const char* reason;
};

// The reason depends on more than the refusal: RedoFromStart reads "not a whole number" for
// Integer16 and "not a number" for Single, while for Text the line itself decides between a stray
// comma and text after the closing quote. Overflow reads the same for a number and for text.
TEST(AnswerFileRulesReason, NamesWhatIsWrongWithTheLine) {
  const ReasonCase cases[] = {
      {"180F", AnswerKind::Integer16, Refusal::RedoFromStart, "not a whole number"},
      {"4x3", AnswerKind::Single, Refusal::RedoFromStart, "not a number"},
      {"99999", AnswerKind::Integer16, Refusal::Overflow, "Overflow"},
      {"5.5%", AnswerKind::Single, Refusal::TypeMismatch, "Type mismatch"},
      {"8,5", AnswerKind::Text, Refusal::RedoFromStart,
       "a comma (put the answer in double quotes)"},
      {"\"A,B\" C", AnswerKind::Text, Refusal::RedoFromStart,
       "text after the closing double quote"},
      {"1E39", AnswerKind::Text, Refusal::Overflow, "Overflow"},
  };
  for (const ReasonCase& c : cases) {
    EXPECT_EQ(AnswerFileRules::reasonText(c.line, c.kind, c.why), c.reason) << c.line;
  }
}

TEST(AnswerFileRules, ARefusedLineEndsTheRunAndIsNamedWithItsLineNumber) {
  int tag = 1;
  // The rules get a callable, not a value. Setting tag to 5 after two accepted lines must move the
  // message on to question .5q; a tag read once at construction would still name .1q. The refused
  // line is number 3 because two were accepted before it.
  AnswerFileRules rules("house.txt", [&tag] { return tag; });
  rules.lineAccepted("180");
  rules.lineAccepted("600");
  tag = 5;
  try {
    rules.lineRefused(std::string("8\x1b", 2), AnswerKind::Text, Refusal::Overflow);
    // Reached only if nothing was thrown; FAIL leaves the test, so the message check below is not
    // run on a refusal that did not happen.
    FAIL() << "a refused line must end the run";
  } catch (const StopSignal& stop) {
    EXPECT_EQ(stop.code(), kAnswerRefused);
  }
  EXPECT_EQ(rules.refusalMessage(),
            "roomheat: house.txt:3: \"8\\x1B\" refused at HEIGHT? (.5q): Overflow");
}

TEST(AnswerFileRules, TheFirstLineRefusedAtTheFirstQuestion) {
  AnswerFileRules rules("house.txt", [] { return 1; });
  EXPECT_THROW(rules.lineRefused("180F", AnswerKind::Integer16, Refusal::RedoFromStart),
               StopSignal);
  EXPECT_EQ(rules.refusalMessage(),
            "roomheat: house.txt:1: \"180F\" refused at WHAT AVERAGE WATER TEMPERATURE WILL YOU "
            "DESIGN IN THE LOOP? (.1q): not a whole number");
}

TEST(AnswerFileRules, AMissingAnswerNamesTheQuestionAndWhereTheFileEnds) {
  int tag = 2;
  AnswerFileRules rules("standard input", [&tag] { return tag; });
  rules.lineAccepted("180");
  EXPECT_EQ(rules.missingAnswerMessage(),
            "roomheat: standard input:2: no answer to HOW MANY BTU PER LINEAR FOOT OF BASEBOARD? "
            "(.2q): the answers end in the house questions");
  tag = 12;
  EXPECT_EQ(rules.missingAnswerMessage(),
            "roomheat: standard input:2: no answer to HEIGHT OF OPENING # (.12q): the answers end "
            "inside a room");
}

// What each way of ending a file's line early tells the user: the line as
// the file holds it (UTF-8, control codes escaped), the question with the
// opening's number where it has one, the reason.
TEST(AnswerFileRules, EachRefusalSaysWhatHappenedWhere) {
  struct Case {
    const char* name;
    // A plain number converts to a question without an opening; AskedQuestion(13, 2) adds opening
    // 2, which the message shows after the #.
    AskedQuestion asked;
    // A function, since the cases end the run through different calls: lineRefused, lineTooLong,
    // or refuseBreak followed by breakRead.
    std::function<void(AnswerFileRules&)> refuse;
    std::string message;
  };
  const Case cases[] = {
      {"NonAsciiShownAsTheFilesText", 4,
       [](AnswerFileRules& r) {
         // The rules take the line in code page 437, where byte 0x90 is É; the message must hold
         // that letter as UTF-8, bytes C3 89.
         r.lineRefused("CAF\x90,1", AnswerKind::FixedText, Refusal::RedoFromStart);
       },
       "roomheat: f.txt:2: \"CAF\xC3\x89,1\" refused at ROOM NAME? (.4q): a comma (put the "
       "answer in double quotes)"},
      {"ControlCodesEscaped", 5,
       [](AnswerFileRules& r) {
         // The literal is split because a hex escape takes in every hex digit after it: written in
         // one piece, the 5 would join the 01 and make byte 0x15.
         r.lineRefused(
             "8\x01"
             "5x",
             AnswerKind::Single, Refusal::RedoFromStart);
       },
       "roomheat: f.txt:2: \"8\\x015x\" refused at HEIGHT? (.5q): not a number"},
      {"TheOpeningsNumber", AskedQuestion(13, 2),
       [](AnswerFileRules& r) { r.lineRefused("4x3", AnswerKind::Single, Refusal::RedoFromStart); },
       "roomheat: f.txt:2: \"4x3\" refused at WIDTH OF OPENING # 2 (.13q): not a number"},
      {"ALineLongerThanTheEditorTakes", 5,
       [](AnswerFileRules& r) { r.lineTooLong(std::string(255, '9')); },
       "roomheat: f.txt:2: \"" + std::string(255, '9') +
           "\" refused at HEIGHT? (.5q): a line longer than 255 characters"},
      {"AnEndlessLineOfNulBytes", 1, [](AnswerFileRules& r) { r.lineTooLong(""); },
       "roomheat: f.txt:2: \"\" refused at WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE "
       "LOOP? (.1q): a line longer than 255 characters"},
      {"ABreakInASavedSurvey", 6,
       [](AnswerFileRules& r) {
         // Without this call breakRead returns normally, as the last test shows. With it, the text
         // read before the break, 12, is refused with the Ctrl+C byte shown after it as an escape.
         r.refuseBreak();
         r.breakRead("12");
       },
       "roomheat: f.txt:2: \"12\\x03\" refused at LENGTH? (.6q): a Ctrl+C byte, which a saved survey "
       "never holds"},
  };
  for (const Case& c : cases) {
    AnswerFileRules rules("f.txt", [&c] { return c.asked; });
    rules.lineAccepted("180");
    EXPECT_THROW(c.refuse(rules), StopSignal) << c.name;
    // The message is asked for after the exception has been caught, so the rules must keep the
    // refusal beyond the throw.
    EXPECT_EQ(rules.refusalMessage(), c.message) << c.name;
  }
}

// The counterpart of ABreakInASavedSurvey: without refuseBreak a break neither throws nor counts
// the text before it as a line, so linesRead stays 0.
TEST(AnswerFileRules, ABreakInAnAnswerFileIsTheBreakKey) {
  AnswerFileRules rules("f.txt", [] { return 5; });
  EXPECT_NO_THROW(rules.breakRead("12"));
  EXPECT_EQ(rules.linesRead(), 0);
}

}  // namespace
}  // namespace roomheat
