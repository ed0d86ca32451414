#include "app/edit_view.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "answers/answer_view.h"
#include "app/answer_key_offset.h"
#include "app/answer_review.h"
#include "app/edit_files.h"

namespace roomheat {

std::string writeEditView(int fd, const std::string& name, int view, int copy) {
  BlockWriter toView(view);
  BlockWriter toCopy(copy);
  ViewWriter writer(name, [&](std::string_view text) {
    toView.write(text);
    toCopy.write(text);
  });
  if (::lseek(fd, 0, SEEK_SET) != 0) return std::strerror(errno);
  const ReviewEnd labels =
      reviewAnswerFile(fd, name, {}, false, [&](const LabelledAnswer& answer) { writer.add(answer); });
  if (labels.failure) {
    // From the line that stopped the survey: a refused line, or the one
    // whose answer failed (accepted, but never standing).
    const off_t from = offsetAfterKeys(fd, labels.keysBeforeLastLine);
    if (from < 0 || !forEachLine(fd, from, [&](std::string_view line, std::string_view end) {
          writer.addUnreadLine(*labels.failure, line, end);
        }))
      return std::strerror(errno);
  }
  if (!toView.flush()) return toView.problem();
  if (!toCopy.flush()) return toCopy.problem();
  return "";
}

std::string answersOfViewInto(int view, int answers) {
  BlockWriter out(answers);
  ViewReader reader([&out](std::string_view text) { out.write(text); });
  char block[65536];
  for (off_t at = 0;;) {
    const std::size_t got = readBlockAt(view, block, sizeof block, at);
    if (got == 0) break;
    reader.feed(std::string_view(block, got));
    at += static_cast<off_t>(got);
  }
  reader.finish();
  if (!out.flush()) return out.problem();
  return "";
}

}  // namespace roomheat
