#pragma once
// The labelled view of an answer file that --edit opens in an editor: the
// answers in order, one a line, each below a note naming its question, a
// heading note before the house and before each room, and a note at the top
// on how the view works. Notes begin with '#'; an answer that itself begins
// with '#' or '\' is written with a '\' before it, taken off again when the
// view is read back, so that every answer comes back as it was.

#include <functional>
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

// The view written piece by piece, answer after answer, into `sink`, so
// that a long survey's view is never held whole.
class ViewWriter {
 public:
  ViewWriter(std::string_view fileName, std::function<void(std::string_view)> sink);
  void add(const LabelledAnswer& answer);
  // The file's lines from a refused one on (the refusal message first as a
  // note), written below the rest unlabelled.
  void addUnread(std::string_view refusal, const std::vector<std::string>& unread);
  // The same one line at a time, the refusal written before the first;
  // a line that holds an escape byte keeps its own line end `end` (none for
  // the file's last line without one, which then ends the view).
  void addUnreadLine(std::string_view refusal, std::string_view line,
                     std::string_view end = "\n");

 private:
  std::function<void(std::string_view)> sink_;
  int headed_ = -1;  // the room whose heading was written last
  bool unreadHeaded_ = false;
};

// The view of `answers`; `unread` are the file's lines after a refused one
// (the refusal message first as a note), written below the rest unlabelled.
std::string labelledView(std::string_view fileName, const std::vector<LabelledAnswer>& answers,
                         std::string_view refusal, const std::vector<std::string>& unread);

// A view read back piece by piece: its answer lines, the notes dropped and
// the escapes taken off, go to `sink` one a line ended by LF; a line that
// holds an escape byte keeps its own line end (LF, CR LF, a lone CR, or
// none for a last line without one), since the byte may make a key of it.
class ViewReader {
 public:
  explicit ViewReader(std::function<void(std::string_view)> sink) : sink_(std::move(sink)) {}
  void feed(std::string_view bytes);
  // The view ended: its last line, if it has no line end, counts.
  void finish();
  // Answer lines so far.
  long answerLines() const { return answerLines_; }

 private:
  void line(std::string_view text, std::string_view end);

  std::function<void(std::string_view)> sink_;
  std::string partial_;
  bool afterCarriageReturn_ = false;
  long answerLines_ = 0;
};

// The view's line (from 1) of each answer line, found by reading the view
// again from its start: the answer lines are asked about in order, so it
// reads each part of the view once; asked about an earlier one, it starts
// again. `readAt` reads the view's bytes at an offset (0 at its end).
class ViewLineFinder {
 public:
  explicit ViewLineFinder(std::function<std::size_t(char* into, std::size_t size, long at)> readAt)
      : readAt_(std::move(readAt)) {}
  long viewLineOf(long answerLine);

 private:
  std::function<std::size_t(char*, std::size_t, long)> readAt_;
  long offset_ = 0;      // where the next view line starts
  long viewLine_ = 0;    // view lines passed
  long answerLine_ = 0;  // answer lines passed
  bool afterCarriageReturn_ = false;
  bool ended_ = false;
};

// The answer file a view stands for, as ViewReader gives it: the notes
// dropped, the escapes taken off; and for each of its lines (from 1) the
// view's line it came from. The view begins with the file's header lines as
// they stand (answer_header.h): its first lines of that form are the
// header, not notes.
struct ViewAnswers {
  std::string header;           // the header lines the view begins with, each ended by LF
  std::string text;             // the answers
  std::vector<long> viewLines;  // viewLines[i]: the view's line of answer line i + 1
};
ViewAnswers answersOfView(std::string_view view);

// The lines of a text as an answer file's reader takes them: LF, CR LF and
// a lone CR each end a line, and a last line without its line end counts.
std::vector<std::string> textLines(std::string_view text);

}  // namespace roomheat
