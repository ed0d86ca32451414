#pragma once
// The help window of every question: one text per question tag (the " .Nq" at
// the end of each question), shown over the screen by Alt+Period or F1. The
// same texts make the question list of the manual and of --questions.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/popup_window.h"
#include "survey/room_steps.h"

namespace roomheat {

inline constexpr int kFirstQuestionTag = 1;
// The last tag is the last room step's: every question has a help text.
inline constexpr int kLastQuestionTag = firstTagOfRow(kRoomSteps.size()) - 1;

struct HelpText {
  int tag;                // 1 to 22
  std::string_view name;  // what the question asks, for the window's title
  // Paragraphs separated by '\n': what to answer and the formula it enters.
  // A question it names is written as its text's name in braces,
  // "{EXPOSED WALL LENGTH}", which the paragraphs show as its tag, ".8q".
  std::string_view body;
  // The answers usually given, the window's last paragraph after "Typical: ".
  std::string_view typical;
};

// Every help text, in tag order.
std::span<const HelpText> helpTexts();
// The text of a tag; nullptr when the tag names no question.
const HelpText* helpTextFor(int tag);

// Where a window may stand while the question of `tag` is asked: on the title
// screen (tags 1 to 3, the questions on rows 20 to 24) above the question;
// during a room below the room table (rows 12 to 24). Any other tag gets the
// room's place, which leaves the prompt window and the table in view.
PopupFrame popupFrameForTag(int tag);

// `prose` with each "{NAME}" replaced by the tag of the help text of that
// name (".8q"); a name no help text has is a fault of the program's own
// texts (std::logic_error).
std::string withTags(std::string_view prose);

// The window's title line: the question's name and its tag.
std::string helpTitle(const HelpText& text);
// The paragraphs of a help text as the window shows them: those of the body,
// then the typical values.
std::vector<std::string> helpParagraphs(const HelpText& text);
// The paragraphs wrapped to the window's width: the text under the title.
std::vector<std::string> helpBodyLines(const HelpText& text);
// The lines of the help window of `text` for a window of `textRows` rows.
std::vector<std::string> helpWindowLines(const HelpText& text, int textRows);

}  // namespace roomheat
