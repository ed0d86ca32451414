#include "answers/answer_view.h"

#include "answers/answer_header.h"
#include "survey/questions.h"

namespace roomheat {

namespace {

constexpr std::string_view kTopNote =
    "# One answer a line, each below the note of its question; an empty line\n"
    "# is an answer too (Enter alone). Lines that begin with # are notes and\n"
    "# are dropped; an answer that begins with # or \\ is written with a \\\n"
    "# before it. Change an answer, or delete, copy or move a whole room (from\n"
    "# its heading to the next). Save and quit to check and keep the changes;\n"
    "# quit without saving to leave the file as it was. The lines above this\n"
    "# note are the file's header, the job the answers are for: change, add or\n"
    "# delete its job, by, address and note lines there, in the same form.\n";

bool needsEscape(std::string_view line) {
  return !line.empty() && (line.front() == '#' || line.front() == '\\');
}

}  // namespace

std::vector<std::string> textLines(std::string_view text) {
  std::vector<std::string> lines;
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

std::string labelledView(std::string_view fileName, const std::vector<LabelledAnswer>& answers,
                         std::string_view refusal, const std::vector<std::string>& unread) {
  std::string view = "# roomheat --edit " + std::string(fileName) + "\n";
  view += kTopNote;
  int headed = -1;  // the room whose heading was written last
  for (const LabelledAnswer& answer : answers) {
    if (answer.room != headed) {
      headed = answer.room;
      view += "#\n";
      view += answer.room == 0 ? std::string("# == The house\n")
                               : "# == Room " + std::to_string(answer.room) + ": " +
                                     (answer.tag == 4 ? answer.text : std::string("?")) + "\n";
    }
    view += "# " + questionDescription({answer.tag, answer.opening}) + "\n";
    if (needsEscape(answer.text)) view += '\\';
    view += answer.text + "\n";
  }
  if (!unread.empty()) {
    view += "#\n# == Not read: " + std::string(refusal) + "\n";
    for (const std::string& line : unread) {
      if (needsEscape(line)) view += '\\';
      view += line + "\n";
    }
  }
  return view;
}

ViewAnswers answersOfView(std::string_view view) {
  ViewAnswers answers;
  long number = 0;
  bool inHeader = true;
  for (const std::string& line : textLines(view)) {
    ++number;
    inHeader = inHeader && looksLikeHeaderLine(line);
    if (inHeader) {
      answers.header += line + "\n";
      continue;
    }
    if (!line.empty() && line.front() == '#') continue;
    const bool escaped = !line.empty() && line.front() == '\\';
    answers.text += escaped ? line.substr(1) : line;
    answers.text += '\n';
    answers.viewLines.push_back(number);
  }
  return answers;
}

}  // namespace roomheat
