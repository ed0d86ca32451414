// The question list of the manual and of --questions: every question in the
// order of asking, each with the very lines of its help window.

#include "report/question_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "survey/questions.h"

namespace roomheat {
namespace {

namespace fs = std::filesystem;

// Splits at '\n' and drops it, so "a\n\nb\n" gives "a", "", "b": blank lines inside are kept, the
// final line end adds no extra entry, and empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Binary mode keeps the bytes as they are on disk, since the result is compared and spliced by
// position. A file that cannot be opened gives an empty string, which the caller has to check for.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(QuestionList, AllQuestionsInTheOrderOfAsking) {
  const std::vector<ListedQuestion> list = listedQuestions();
  // The size can equal the last tag only if numbering starts at 1 without gaps.
  ASSERT_EQ(list.size(), static_cast<std::size_t>(kLastQuestionTag));
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].tag, static_cast<int>(i) + kFirstQuestionTag);
    EXPECT_EQ(list[i].help, helpTextFor(list[i].tag));
  }
}

TEST(QuestionList, QuestionsReadAsOnTheScreenWithoutTheirTag) {
  struct Case {
    int tag;
    const char* tagText;
    const char* question;
  };
  const Case cases[] = {
      {1, ".1q", "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP?"},
      {4, ".4q", "ROOM NAME?"},
      {9, ".9q", "IS THIS THE MAIN ENTRY ROOM INTO THE HOUSE? <YES = +>?"},
      {12, ".12q", "HEIGHT OF OPENING #n"},
      {13, ".13q", "WIDTH OF OPENING #n"},
      {22, ".22q", "IF THIS ROOM NEEDS CORRECTION, BACK UP THE SCREEN WITH THE * ?"},
  };
  const std::vector<ListedQuestion> list = listedQuestions();
  for (const Case& c : cases) {
    // Tag 1 sits at index 0 and tag 22 at index 21. The index is unchecked, so it relies on the
    // order and size tested above.
    const ListedQuestion& entry = list[static_cast<std::size_t>(c.tag - 1)];
    EXPECT_EQ(entry.tagText, c.tagText);
    EXPECT_EQ(entry.question, c.question);
  }
}

TEST(QuestionList, PlainTextHoldsEveryTagWithItsWindowLinesInOrder) {
  const std::vector<std::string> lines = linesOf(questionListText());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "QUESTIONS");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 76u) << line;

  // This position is shared by all questions and only moves forward, so a heading that comes too
  // early in the text is not found and the test stops there.
  std::size_t at = 0;
  for (const ListedQuestion& entry : listedQuestions()) {
    SCOPED_TRACE(entry.tagText);
    const std::string heading = entry.tagText + "  " + entry.question;
    while (at < lines.size() && lines[at] != heading) ++at;
    ASSERT_LT(at, lines.size()) << "no heading " << heading;
    // Right below the heading: the window's text, line for line.
    for (const std::string& windowLine : helpBodyLines(*entry.help)) {
      ++at;
      ASSERT_LT(at, lines.size());
      EXPECT_EQ(lines[at], "    " + windowLine);
    }
    // Steps past the last window line. The last question may end the text, hence the bounds check
    // instead of an assertion.
    ++at;
    if (at < lines.size()) {
      EXPECT_EQ(lines[at], "") << "the next question follows a blank line";
    }
  }
}

TEST(QuestionList, ManSectionGivesEachQuestionItsHelpParagraphs) {
  const std::string source = questionListManSection();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(source.rfind(".SH QUESTIONS\n", 0), 0u);
  EXPECT_EQ(source.find("\n.SH", 1), std::string::npos) << "one section only";
  std::size_t at = 0;
  for (const ListedQuestion& entry : listedQuestions()) {
    SCOPED_TRACE(entry.tagText);
    std::string expected = ".TP\n.B " + entry.tagText + "\n.B \"" + entry.question + "\"\n";
    // The first paragraph follows the question after a line break; each later one opens with .IP,
    // which keeps it indented under the same .TP entry.
    const char* separator = ".br\n";
    for (const std::string& paragraph : helpParagraphs(*entry.help)) {
      expected += separator + manSourceLine(paragraph) + "\n";
      separator = ".IP\n";
    }
    // Searching from the end of the previous match makes the order count, not just the presence.
    const std::size_t found = source.find(expected, at);
    ASSERT_NE(found, std::string::npos);
    at = found + expected.size();
  }
  EXPECT_EQ(at, source.size()) << "nothing after the last question";
}

TEST(QuestionList, ManSourceLinesKeepTheirTextLiteral) {
  struct Case {
    const char* text;
    const char* source;
  };
  // A leading dot or quote would make roff read the line as a request, so the zero-width \& goes
  // before it; inside a line neither needs it. A backslash starts an escape and is written \e.
  const Case cases[] = {
      {"Plain words.", "Plain words."},
      {".1q comes first", "\\&.1q comes first"},
      {"'quoted' at the start", "\\&'quoted' at the start"},
      {"a .2q inside", "a .2q inside"},
      {"C:\\ROOMS", "C:\\eROOMS"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(manSourceLine(c.text), c.source) << c.text;
}

// The committed manual page is the one installed, so its QUESTIONS section
// must be exactly the list made from the help texts. When a text changes, the
// test leaves the page with the new section beside the test binaries.
TEST(QuestionList, TheManualPageHoldsTheListOfTheHelpTexts) {
  const fs::path page = fs::path(ROOMHEAT_SOURCE_DIR) / "doc" / "roomheat.1";
  const std::string text = readFile(page);
  ASSERT_FALSE(text.empty()) << page;

  const std::string wanted = questionListManSection();
  const std::size_t start = text.find(".SH QUESTIONS\n");
  // The section ends at the next .SH heading or at the end of the page. The + 1 keeps the newline
  // before that heading in this section, as the generated text also ends with one.
  std::size_t end = start == std::string::npos ? std::string::npos : text.find("\n.SH ", start);
  end = end == std::string::npos ? text.size() : end + 1;
  const std::string current = start == std::string::npos ? "" : text.substr(start, end - start);
  const fs::path proposal = fs::path(ROOMHEAT_BINARY).parent_path() / "roomheat.1.updated";
  if (current == wanted) {
    fs::remove(proposal);  // an earlier failure's, now out of date
    return;
  }

  std::string updated = text;
  // A page without the section gets it at the end; otherwise only the old range is replaced and
  // the rest stays byte for byte.
  if (start == std::string::npos)
    updated += wanted;
  else
    updated.replace(start, end - start, wanted);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // failure names it.
  std::ofstream(proposal, std::ios::binary) << updated;
  ADD_FAILURE() << page << " differs from the help texts in its QUESTIONS section; the page "
                << "with the section made again is " << proposal;
}

}  // namespace
}  // namespace roomheat
