#include "answers/answer_view.h"

#include <string>

#include "answers/answer_header.h"
#include "survey/questions.h"

namespace roomheat {

namespace {

constexpr std::string_view kTopNote =
    "# One answer a line, each below the note of its question; an empty line\n"
    "# is an answer too (Enter alone). Lines that begin with # are notes and\n"
    "# are dropped; an answer that begins with # or \\ is written with a \\\n"
    "# before it. Change an answer, or delete, copy or move a whole room (from\n"
    "# its heading to the next). Only the answers that stand are shown:\n"
    "# superseded answers (those replaced after a back-up, and the * that\n"
    "# backed up) are left out, and the file is written without them. Save and\n"
    "# quit to check and keep the changes; quit without saving to leave the\n"
    "# file as it was. The lines above this note are the file's header, the\n"
    "# job the answers are for: change, add or delete its job, by, address and\n"
    "# note lines there, in the same form.\n";

// An escape byte makes a key of what follows it, the line end or a part of
// it included: such a line keeps its own line end (none at the end of the
// file), which reads as the same keys; any other line ends with LF.
bool keepsItsLineEnd(std::string_view line) { return line.find('\x1b') != std::string_view::npos; }

// Unmarked, "#3" would be dropped as a note on the way back and "\a" would lose its own backslash.
bool needsEscape(std::string_view line) {
  return !line.empty() && (line.front() == '#' || line.front() == '\\');
}

}  // namespace

std::vector<std::string> textLines(std::string_view text) {
  std::vector<std::string> lines;
  // "a\r\n\nb" gives "a", "" and "b"; a line end that closes the text adds no empty line, as
  // nothing is left to loop over.
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    // CR LF is one line end.
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

ViewWriter::ViewWriter(std::string_view fileName, std::function<void(std::string_view)> sink)
    : sink_(std::move(sink)) {
  sink_("# roomheat --edit " + std::string(fileName) + "\n");
  sink_(kTopNote);
}

void ViewWriter::add(const LabelledAnswer& answer) {
  std::string text;
  if (answer.room != headed_) {
    headed_ = answer.room;
    text += "#\n";
    text += answer.room == 0 ? std::string("# == The house\n")
                             : "# == Room " + std::to_string(answer.room) + ": " +
                                   (answer.tag == 4 ? answer.text : std::string("?")) + "\n";
  }
  text += "# " + questionDescription({answer.tag, answer.opening}) + "\n";
  if (needsEscape(answer.text)) text += '\\';
  text += answer.text + "\n";
  sink_(text);
}

void ViewWriter::addUnread(std::string_view refusal, const std::vector<std::string>& unread) {
  for (const std::string& line : unread) addUnreadLine(refusal, line);
}

void ViewWriter::addUnreadLine(std::string_view refusal, std::string_view line,
                               std::string_view end) {
  std::string text;
  if (!unreadHeaded_) text = "#\n# == Not read: " + std::string(refusal) + "\n";
  unreadHeaded_ = true;
  if (needsEscape(line)) text += '\\';
  text += line;
  text += keepsItsLineEnd(line) ? end : "\n";
  sink_(text);
}

std::string labelledView(std::string_view fileName, const std::vector<LabelledAnswer>& answers,
                         std::string_view refusal, const std::vector<std::string>& unread) {
  std::string view;
  ViewWriter writer(fileName, [&view](std::string_view text) { view += text; });
  for (const LabelledAnswer& answer : answers) writer.add(answer);
  writer.addUnread(refusal, unread);
  return view;
}

void ViewReader::line(std::string_view text, std::string_view end) {
  if (!text.empty() && text.front() == '#') return;
  if (!text.empty() && text.front() == '\\') text.remove_prefix(1);
  ++answerLines_;
  std::string answer(text);
  answer += keepsItsLineEnd(text) ? end : "\n";
  sink_(answer);
}

void ViewReader::feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (afterCarriageReturn_) {
      afterCarriageReturn_ = false;
      if (c == '\n') {
        line(partial_, "\r\n");
        partial_.clear();
        continue;
      }
      line(partial_, "\r");
      partial_.clear();
    }
    if (c == '\r') {
      afterCarriageReturn_ = true;  // a CR LF or a lone CR: the next byte tells
    } else if (c == '\n') {
      line(partial_, "\n");
      partial_.clear();
    } else {
      partial_ += c;
    }
  }
}

void ViewReader::finish() {
  if (afterCarriageReturn_) {
    line(partial_, "\r");
  } else if (!partial_.empty()) {
    line(partial_, "");
  }
  partial_.clear();
  afterCarriageReturn_ = false;
}

long ViewLineFinder::viewLineOf(long answerLine) {
  if (answerLine <= answerLine_) {  // asked about an earlier one: from the start
    offset_ = viewLine_ = answerLine_ = 0;
    afterCarriageReturn_ = ended_ = false;
  }
  char block[4096];
  bool lineStarted = false;  // a byte of the line read
  bool isAnswer = true;      // the line does not begin with '#'
  long at = offset_;
  while (!ended_) {
    const std::size_t got = readAt_(block, sizeof block, at);
    if (got == 0) {
      ended_ = true;
      // A last line without its line end counts.
      if (lineStarted && isAnswer && ++answerLine_ == answerLine) return ++viewLine_;
      break;
    }
    for (std::size_t i = 0; i < got; ++i) {
      const char c = block[i];
      ++at;
      const bool crlf = afterCarriageReturn_ && c == '\n';
      afterCarriageReturn_ = c == '\r';
      if (crlf) {
        offset_ = at;
        continue;
      }
      if (c != '\n' && c != '\r') {
        if (!lineStarted) isAnswer = c != '#';
        lineStarted = true;
        continue;
      }
      ++viewLine_;
      offset_ = at;
      const bool answer = isAnswer;
      lineStarted = false;
      isAnswer = true;
      if (answer && ++answerLine_ == answerLine) return viewLine_;
    }
  }
  // Past the last answer line: the line after the view's last.
  return viewLine_ + 1;
}

ViewAnswers answersOfView(std::string_view view) {
  ViewAnswers answers;
  ViewReader reader([&answers](std::string_view text) { answers.text += text; });
  reader.feed(view);
  reader.finish();
  long number = 0;
  bool inHeader = true;
  for (const std::string& line : textLines(view)) {
    ++number;
    // The view's first lines of a header's form are the header, not notes.
    inHeader = inHeader && looksLikeHeaderLine(line);
    if (inHeader) {
      answers.header += line + "\n";
      continue;
    }
    if (line.empty() || line.front() != '#') answers.viewLines.push_back(number);
  }
  return answers;
}

}  // namespace roomheat
