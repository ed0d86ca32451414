/*
 * Builds the question guide in two formats from the same data. listedQuestions joins each
 * question's tag and text with its help entry, and questionListIntroduction passes the opening
 * paragraphs through withTags. questionListText and questionListManSection each write the
 * introduction first and then walk the list, so a change to either source reaches both formats.
 */
#include "report/question_list.h"

#include <array>

#include "console/popup_window.h"
#include "survey/questions.h"

namespace roomheat {

namespace {

constexpr std::string_view kHelpIndent = "    ";

// Raw text with question names in braces; it reaches the output through questionListIntroduction,
// which runs withTags on each paragraph.
constexpr std::array<std::string_view, 3> kIntroduction{
    "Every question in the order the program asks it, with the tag that ends "
    "it on the screen, the text of its help window (F1 or Alt+.) and its "
    "typical values. In an answer file each question takes one line.",
    "The house questions {AVERAGE WATER TEMPERATURE} to {DESIGN TEMPERATURE DIFFERENCE} "
    "come once. The room questions {ROOM NAME} to {CORRECTION OR NEXT ROOM} "
    "come again for every room; among them {HEIGHT OF OPENING} and {WIDTH OF OPENING} "
    "come once for every opening, and an empty line at {HEIGHT OF OPENING} ends the "
    "openings. An empty line also answers no at {MAIN ENTRY ROOM} and "
    "{WEATHER-STRIPPING OR STORM SASH}, keeps the factors the openings answers set at "
    "{AIR CHANGE FACTOR} and {EXPOSED OPENING FACTOR} (a number there replaces them), "
    "and finishes the room at {CORRECTION OR NEXT ROOM}.",
    "The answers in feet ({CEILING HEIGHT} to {EXPOSED WALL LENGTH}, {HEIGHT OF OPENING}, "
    "{WIDTH OF OPENING} and {PARTITION WALL LENGTH}) may also be written "
    "in feet and inches: 8'6\", 8' 6\" and 8'6 are 8.5, 8' is 8 and 6\" is "
    "0.5; any other form counts as the number it starts with.",
};

// The question as the screen shows it, less the " .Nq" that ends it; the
// opening questions, whose number is printed after the '#', get an n there.
std::string questionWithoutTag(std::string_view text, std::string_view tagText) {
  std::string_view question = text;
  // The blank before the tag is part of the suffix, so with the tag ".5q" a text ending in " .5q"
  // loses four characters. A text without that ending is kept whole.
  const std::string suffix = " " + std::string(tagText);
  // The size test must come first: on a shorter text the unsigned subtraction below would wrap
  // around.
  if (question.size() >= suffix.size() &&
      question.substr(question.size() - suffix.size()) == suffix)
    question.remove_suffix(suffix.size());
  std::string result(question);
  if (!result.empty() && result.back() == '#') result += 'n';
  return result;
}

}  // namespace

std::vector<ListedQuestion> listedQuestions() {
  std::vector<ListedQuestion> list;
  for (const Question& question : allQuestions()) {
    const std::string tagText = "." + std::to_string(question.tag) + "q";
    list.push_back(ListedQuestion{question.tag, tagText, questionWithoutTag(question.text, tagText),
                                  helpTextFor(question.tag)});
  }
  return list;
}

std::vector<std::string> questionListIntroduction() {
  std::vector<std::string> paragraphs;
  for (std::string_view paragraph : kIntroduction) paragraphs.push_back(withTags(paragraph));
  return paragraphs;
}

std::string questionListText() {
  // The introduction has no indent, so it wraps at the indent plus the popup width and lines up
  // with the right edge of the indented help text.
  constexpr std::size_t kWidth = kHelpIndent.size() + kPopupTextWidth;
  std::string text = "QUESTIONS\n";
  for (const std::string& paragraph : questionListIntroduction()) {
    text += '\n';
    for (const std::string& line : wrapText(paragraph, kWidth)) text += line + '\n';
  }
  for (const ListedQuestion& entry : listedQuestions()) {
    text += '\n' + entry.tagText + "  " + entry.question + '\n';
    // A question without help still gets its heading line.
    if (entry.help == nullptr) continue;
    for (const std::string& line : helpBodyLines(*entry.help))
      text += std::string(kHelpIndent) + line + '\n';
  }
  return text;
}

std::string manSourceLine(std::string_view text) {
  std::string line;
  // Only the first character of the text is checked, so the caller must pass a single line. For
  // example, .a\b becomes \&.a\eb.
  if (!text.empty() && (text.front() == '.' || text.front() == '\'')) line = "\\&";
  for (char c : text) {
    if (c == '\\')
      line += "\\e";
    else
      line += c;
  }
  return line;
}

std::string questionListManSection() {
  std::string source = ".SH QUESTIONS\n";
  bool first = true;
  for (const std::string& paragraph : questionListIntroduction()) {
    // The section heading already starts the first paragraph, so the break is written from the
    // second one on.
    if (!first) source += ".PP\n";
    first = false;
    source += manSourceLine(paragraph) + '\n';
  }
  for (const ListedQuestion& entry : listedQuestions()) {
    // The tag stands out in the margin, the question beside it in bold, and
    // the help text's paragraphs below at the same indent.
    source += ".TP\n.B " + entry.tagText + "\n.B \"" + manSourceLine(entry.question) + "\"\n";
    if (entry.help == nullptr) continue;
    // The first help paragraph needs only a line break to stay under its question, while later
    // ones open a new paragraph at the same indent: three paragraphs get .br, .IP and .IP.
    const char* separator = ".br\n";
    for (const std::string& paragraph : helpParagraphs(*entry.help)) {
      source += separator + manSourceLine(paragraph) + '\n';
      separator = ".IP\n";
    }
  }
  return source;
}

}  // namespace roomheat
