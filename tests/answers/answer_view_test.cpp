// The labelled view of --edit: notes and headings, escapes that make every
// answer come back exactly, and the view's line of each answer.

#include "answers/answer_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace roomheat {
namespace {

// Each entry is the question's tag, the room number (0 for the house) and the answer. The texts
// are the awkward ones: "#1 BED" and "#" would read back as notes, "\8" as an escape, and the
// empty and space-padded answers must keep their line and their spaces.
const std::vector<LabelledAnswer> kAnswers = {
    {1, 0, "180"}, {2, 0, "600"},   {3, 0, "70"},  {4, 1, "#1 BED"}, {5, 1, "\\8"},
    {6, 1, ""},    {7, 1, "  10 "}, {4, 2, "DEN"}, {5, 2, "#"},
};

// Every answer gets its own LF, so an empty answer still counts as a line.
std::string answerText(const std::vector<LabelledAnswer>& answers) {
  std::string text;
  for (const LabelledAnswer& answer : answers) text += answer.text + "\n";
  return text;
}

TEST(AnswerView, EveryAnswerComesBackExactly) {
  const std::string view = labelledView("house.txt", kAnswers, "", {});
  EXPECT_EQ(answersOfView(view).text, answerText(kAnswers));
}

TEST(AnswerView, NamesEachQuestionAndHeadsTheHouseAndEachRoom) {
  const std::string view = labelledView("house.txt", kAnswers, "", {});
  EXPECT_EQ(view.rfind("# roomheat --edit house.txt\n", 0), 0u);
  // The parts open with a line end, so a heading matches only at the start of a line. Under LENGTH
  // the bare line is the empty answer itself.
  for (const char* part :
       {"\n# == The house\n# WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? (.1q)\n"
        "180\n",
        "\n# == Room 1: #1 BED\n# ROOM NAME? (.4q)\n\\#1 BED\n# HEIGHT? (.5q)\n\\\\8\n",
        "\n# LENGTH? (.6q)\n\n# WIDTH? (.7q)\n  10 \n",
        "\n# == Room 2: DEN\n# ROOM NAME? (.4q)\nDEN\n# HEIGHT? (.5q)\n\\#\n"})
    EXPECT_NE(view.find(part), std::string::npos) << part << "\nin\n" << view;
}

TEST(AnswerView, LinesNotReadFollowTheRefusalUnlabelled) {
  // The lines not read are escaped like answers but get no question label, so they come back after
  // the accepted ones.
  const std::string view = labelledView("h.txt", {{1, 0, "180"}}, "\"x\" refused", {"x", "#y"});
  EXPECT_NE(view.find("\n# == Not read: \"x\" refused\nx\n\\#y\n"), std::string::npos) << view;
  EXPECT_EQ(answersOfView(view).text, "180\nx\n#y\n");
}

TEST(AnswerView, EachAnswerKnowsItsLineInTheView) {
  const ViewAnswers answers = answersOfView("# note\n180\n#\n\n\\#x\r\nlast");
  EXPECT_EQ(answers.text, "180\n\n#x\nlast\n");
  EXPECT_EQ(answers.viewLines, (std::vector<long>{2, 4, 5, 6}));
}

// A line holding an escape byte keeps its own line end, or none at the end:
// the byte makes a key of what follows it.
TEST(AnswerView, ALineWithAnEscapeByteKeepsItsLineEnd) {
  EXPECT_EQ(answersOfView("a\x1b\r\nb\r\nc\x1b\rd\x1bO").text, "a\x1b\r\nb\nc\x1b\rd\x1bO");
  std::string view;
  ViewWriter writer("f", [&view](std::string_view text) { view += text; });
  writer.addUnreadLine("why", "x\x1b", "\r");
  writer.addUnreadLine("why", "y", "\r\n");
  writer.addUnreadLine("why", "z\x1bO", "");
  EXPECT_NE(view.find("# == Not read: why\nx\x1b\ry\nz\x1bO"), std::string::npos) << view;
  EXPECT_EQ(answersOfView(view).text, "x\x1b\ry\nz\x1bO");
}

TEST(TextLines, CountALastLineWithoutItsEndAndDropTheCarriageReturn) {
  EXPECT_EQ(textLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(textLines("a\n"), (std::vector<std::string>{"a"}));
  // A lone CR ends a line as well: after "b" comes one CR, then a CR LF that ends an empty line.
  EXPECT_EQ(textLines("a\rb\r\r\nc\r"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_TRUE(textLines("").empty());
}

}  // namespace
}  // namespace roomheat

namespace roomheat {
namespace {

// The view read back piece by piece gives what the whole view gives: the
// same answer text, and the same view line for each answer line, whatever
// the pieces and the line ends.
class PieceByPiece : public ::testing::TestWithParam<std::string> {};

TEST_P(PieceByPiece, ReadsAsTheWholeView) {
  const std::string& view = GetParam();
  const ViewAnswers whole = answersOfView(view);
  for (std::size_t piece : {1u, 2u, 3u, 7u, 4096u}) {
    std::string text;
    ViewReader reader([&text](std::string_view part) { text += part; });
    for (std::size_t at = 0; at < view.size(); at += piece)
      reader.feed(std::string_view(view).substr(at, piece));
    reader.finish();
    EXPECT_EQ(text, whole.text) << "pieces of " << piece;
    EXPECT_EQ(reader.answerLines(), static_cast<long>(whole.viewLines.size()));

    ViewLineFinder finder([&](char* into, std::size_t size, long at) {
      const std::size_t from = static_cast<std::size_t>(at);
      if (from >= view.size()) return std::size_t{0};
      const std::size_t n = std::min({size, piece, view.size() - from});
      view.copy(into, n, from);
      return n;
    });
    for (std::size_t i = 0; i < whole.viewLines.size(); ++i)
      EXPECT_EQ(finder.viewLineOf(static_cast<long>(i + 1)), whole.viewLines[i])
          << "answer line " << i + 1 << ", pieces of " << piece;
    // Asked about an earlier one again, it reads the view again.
    if (!whole.viewLines.empty()) {
      EXPECT_EQ(finder.viewLineOf(1), whole.viewLines[0]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, PieceByPiece,
    ::testing::Values("# note\n180\n#\n\n\\#x\r\nlast", "180\r\n\r\n#a\r\n600\r\n", "a\rb\r\r\nc\r",
                      "a\x1b\r\nb\x1b\rc\x1bO",
                      "\n\n\n", "#only notes\n#\n", "", "x\r", "x\r\n#y\r\nz",
                      labelledView("h.txt", kAnswers, "\"x\" refused", {"x", "#y", ""})));

}  // namespace
}  // namespace roomheat
