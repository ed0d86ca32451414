/*
 * Turns an answer file into the text an editor shows, and that text back into answers. On the way
 * out, the header goes first, then each labelled answer through ViewWriter, then any lines the
 * survey did not get through. On the way back, headerOfView finds where the header ends, an offset
 * that can serve as the start for answersOfViewInto.
 */
#include "app/edit_view.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "answers/answer_header.h"
#include "answers/answer_view.h"
#include "app/answer_key_offset.h"
#include "app/answer_review.h"
#include "app/edit_files.h"

namespace roomheat {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string writeEditView(int fd, const std::string& name, int view, int copy, off_t from,
                          long headerLines, const std::string& headerView) {
  BlockWriter toView(view);
  BlockWriter toCopy(copy);
  toView.write(headerView);
  toCopy.write(headerView);
  ViewWriter writer(name, [&](std::string_view text) {
    toView.write(text);
    toCopy.write(text);
  });
  if (::lseek(fd, from, SEEK_SET) != from) return std::strerror(errno);
  const AnswerReview labels = reviewAnswerFile(
      fd, name, [headerLines](long line) { return line + headerLines; }, false,
      [&](const LabelledAnswer& answer) { writer.add(answer); });
  if (labels.failure) {
    // From the line that stopped the survey: a refused line, or the one
    // whose answer failed (accepted, but never standing).
    const off_t at = offsetAfterKeys(fd, labels.keysBeforeLastLine, from);
    if (at < 0 || !forEachLine(fd, at, [&](std::string_view line, std::string_view end) {
          writer.addUnreadLine(*labels.failure, line, end);
        }))
      return std::strerror(errno);
  }
  // Flushed here because the destructors' own flush would lose the reason for a failure.
  if (!toView.flush()) return toView.problem();
  if (!toCopy.flush()) return toCopy.problem();
  return "";
}

ViewHeader headerOfView(int view) {
  ViewHeader header;
  char mark[3];
  if (readBlockAt(view, mark, sizeof mark, 0) == sizeof mark &&
      std::string_view(mark, sizeof mark) == kByteOrderMark)
    header.end = static_cast<off_t>(kByteOrderMark.size());
  bool inHeader = true;
  // The offset goes in by value, so moving header.end inside the callback does not disturb the
  // scan. It grows by the line end as found, while the text gets LF: "ab" with CR LF adds 4 to the
  // offset but 3 bytes to the text. Once a line fails the test, later ones no longer count, even
  // if they look like header lines.
  forEachLine(view, header.end, [&](std::string_view line, std::string_view end) {
    inHeader = inHeader && looksLikeHeaderLine(line);
    if (!inHeader) return;
    header.lines += std::string(line) + "\n";
    header.end += static_cast<off_t>(line.size() + end.size());
  });
  return header;
}

std::string answersOfViewInto(int view, int answers, off_t from, long* answerLines) {
  BlockWriter out(answers);
  ViewReader reader([&out](std::string_view text) { out.write(text); });
  char block[65536];
  for (off_t at = from;;) {
    const std::size_t got = readBlockAt(view, block, sizeof block, at);
    if (got == 0) break;
    reader.feed(std::string_view(block, got));
    at += static_cast<off_t>(got);
  }
  // Comes before the count and the flush, so that both take in whatever the reader still hands
  // over at the end.
  reader.finish();
  if (answerLines != nullptr) *answerLines = reader.answerLines();
  if (!out.flush()) return out.problem();
  return "";
}

}  // namespace roomheat
