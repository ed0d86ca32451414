#pragma once
// The labelled view of an answer file that --edit opens in an editor: the
// answers in order, one a line, each below a note naming its question, a
// heading note before the house and before each room, and a note at the top
// on how the view works. Notes begin with '#'; an answer that itself begins
// with '#' or '\' is written with a '\' before it, taken off again when the
// view is read back, so that every answer comes back as it was.

#include <string>
#include <string_view>
#include <vector>

namespace roomheat {

struct LabelledAnswer {
  int tag = 0;       // the question it answered (0: the empty prompt below ROOM NAME)
  int room = 0;      // 0 for the house questions, then 1, 2, ... as rooms finish
  std::string text;  // the answer line as the file holds it
  int opening = 0;   // at an opening's question, its number from 1
};

// The view of `answers`; `unread` are the file's lines after a refused one
// (the refusal message first as a note), written below the rest unlabelled.
std::string labelledView(std::string_view fileName, const std::vector<LabelledAnswer>& answers,
                         std::string_view refusal, const std::vector<std::string>& unread);

// The answer file a view stands for: the notes dropped, the escapes taken
// off; and for each of its lines (from 1) the view's line it came from. The
// view begins with the file's header lines as they stand (answer_header.h):
// its first lines of that form are the header, not notes.
struct ViewAnswers {
  std::string header;           // the header lines, each ended by LF
  std::string text;             // the answers
  std::vector<long> viewLines;  // viewLines[i]: the view's line of answer line i + 1
};
ViewAnswers answersOfView(std::string_view view);

// The lines of a text as an answer file's reader takes them: LF, CR LF and
// a lone CR each end a line, and a last line without its line end counts.
std::vector<std::string> textLines(std::string_view text);

}  // namespace roomheat
