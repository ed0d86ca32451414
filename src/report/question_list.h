#pragma once
// Every question in the order of asking, with its tag, the text of its help
// window and its typical values: the guide for writing an answer file, as
// plain text (roomheat --questions) and as the manual page's QUESTIONS
// section. Both come from the help windows' own texts, so they cannot differ.

#include <string>
#include <string_view>
#include <vector>

#include "survey/help_texts.h"

namespace roomheat {

struct ListedQuestion {
  int tag;
  std::string tagText;   // ".12q", as the question ends on the screen
  std::string question;  // the question as asked, without its tag
  const HelpText* help;
};

// All 22 questions in the order the survey asks them (the tag order).
std::vector<ListedQuestion> listedQuestions();

// The paragraphs that open the list: what it holds and how the questions
// become the lines of an answer file.
std::vector<std::string> questionListIntroduction();

// The list as plain text, lines of at most 76 characters: each question's
// tag and text, then its help window's lines indented by four blanks.
std::string questionListText();

// The list as man-page source, from ".SH QUESTIONS" up to the next section.
std::string questionListManSection();

// Text made safe as a line of man-page source: backslashes escaped and a
// leading control character ('.' or '\'') made literal.
std::string manSourceLine(std::string_view text);

}  // namespace roomheat
