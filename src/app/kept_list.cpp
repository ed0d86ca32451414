/*
 * Finds the survey files in a folder, orders them by modification time and prints them as a table.
 * A listing scans and sorts the folder, then reads and reviews each file for its job, room count
 * and total, and formats the rows for a terminal or another program. Looking up the latest survey
 * stops after the sort and opens no kept file. A folder that cannot be opened gives the same empty
 * list as an empty one.
 */
#include "app/kept_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "answers/answer_file.h"
#include "answers/answer_header.h"
#include "app/answer_review.h"
#include "app/command_line.h"
#include "app/run_plan.h"
#include "terminal/fd_writer.h"
#include "terminal/terminal_probe.h"

namespace roomheat {

namespace {

// The start of a kept file, for its header and its answers; a kept survey
// is a few kilobytes, and one far larger is read only this far.
constexpr std::size_t kLongestRead = 16 * 1024 * 1024;

// O_NONBLOCK and O_NOFOLLOW keep the open from hanging on a pipe or following a link that replaced
// the file after the scan.
std::optional<std::string> readKept(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    // The limit is tested before each append, so the text can pass it by less than one block. A
    // read error ends the loop like end of file, keeping what was read.
    if (n <= 0 || text.size() >= kLongestRead) break;
    text.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// Equal times fall back to the name, descending, so files of one folder have a fixed order
// whatever readdir gives.
bool newerFirst(const KeptEntry& a, const KeptEntry& b) {
  if (a.written.tv_sec != b.written.tv_sec) return a.written.tv_sec > b.written.tv_sec;
  if (a.written.tv_nsec != b.written.tv_nsec) return a.written.tv_nsec > b.written.tv_nsec;
  return a.name > b.name;
}

// The columns are text, numbers included, so the heading can be measured and printed as a row too.
struct ListedSurvey {
  std::string file;
  std::string job;
  std::string rooms;
  std::string total;
  bool insideARoom = false;
};

// Fills in what the file yields: only the name when it cannot be opened, name and job when the
// header is refused.
ListedSurvey described(const KeptEntry& entry) {
  ListedSurvey listed{escapedForMessage(entry.name), "", "", "", false};
  const std::optional<std::string> text = readKept(entry.path);
  if (!text) return listed;
  const AnswerHeader header = readAnswerHeader(*text);
  listed.job = header.job.job;
  if (header.refusal) return listed;
  const AnswerReview review =
      reviewAnswers(std::string_view(*text).substr(header.bytes), entry.name, {}, false);
  listed.rooms = std::to_string(review.roomsFinished);
  listed.total = review.houseTotal;
  listed.insideARoom = review.endsInsideARoom;
  return listed;
}

// The width a text takes at the terminal: one column a character.
std::size_t columns(const std::string& utf8) {
  // UTF-8 continuation bytes (10xxxxxx) are skipped: "é" is C3 A9, and only C3 counts.
  std::size_t n = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string padded(const std::string& text, std::size_t width) {
  const std::size_t shown = columns(text);
  return text + std::string(width > shown ? width - shown : 0, ' ');
}

}  // namespace

std::vector<KeptEntry> keptSurveys(const std::string& folder) {
  std::vector<KeptEntry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* item = ::readdir(dir)) {
    const std::string name = item->d_name;
    if (name.empty() || name.front() == '.' || !name.ends_with(".txt")) continue;
    const std::string path = folder + "/" + name;
    struct stat info {};
    // lstat examines a link itself, so a symbolic link fails the regular-file test whatever its
    // target.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    entries.push_back({path, name, info.st_mtim});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), newerFirst);
  return entries;
}

std::optional<KeptEntry> latestKeptSurvey(const std::optional<std::string>& folder) {
  if (!folder) return std::nullopt;
  const std::vector<KeptEntry> entries = keptSurveys(*folder);
  if (entries.empty()) return std::nullopt;
  return entries.front();
}

int listKeptSurveys(const std::optional<std::string>& folder) {
  std::vector<ListedSurvey> listed;
  if (folder)
    for (const KeptEntry& entry : keptSurveys(*folder)) listed.push_back(described(entry));
  std::string text;
  if (!isTerminal(kOutputFd)) {
    text = "file\tjob\trooms\tbtuh\tinside a room\n";
    for (const ListedSurvey& s : listed)
      text += s.file + "\t" + s.job + "\t" + s.rooms + "\t" + s.total + "\t" +
              (s.insideARoom ? "yes" : "no") + "\n";
  } else if (listed.empty()) {
    tellUser("roomheat: no kept survey" +
             (folder ? " in " + escapedForMessage(*folder) : std::string(" (no state folder)")));
    return kStatusComplete;
  } else {
    const ListedSurvey heading{"FILE", "JOB", "ROOMS", "BTUH", false};
    std::size_t widths[4] = {};
    const auto widen = [&widths](const ListedSurvey& s) {
      widths[0] = std::max(widths[0], columns(s.file));
      widths[1] = std::max(widths[1], columns(s.job));
      widths[2] = std::max(widths[2], columns(s.rooms));
      widths[3] = std::max(widths[3], columns(s.total));
    };
    widen(heading);
    for (const ListedSurvey& s : listed) widen(s);
    const auto line = [&](const ListedSurvey& s, std::string_view inside) {
      // Numbers align right. The widths already cover these same rows, so the subtraction cannot
      // wrap: at width 5, from "ROOMS", "12" gets three spaces.
      const std::string rooms = std::string(widths[2] - columns(s.rooms), ' ') + s.rooms;
      const std::string total = std::string(widths[3] - columns(s.total), ' ') + s.total;
      return padded(s.file, widths[0]) + "  " + padded(s.job, widths[1]) + "  " + rooms + "  " +
             total + "  " + std::string(inside) + "\n";
    };
    text = line(heading, "INSIDE A ROOM");
    for (const ListedSurvey& s : listed) text += line(s, s.insideARoom ? "yes" : "no");
  }
  // A reader that closes the pipe early, as head does, counts as success.
  if (writeAll(kOutputFd, text) || errno == EPIPE) return kStatusComplete;
  tellUser(std::string("roomheat: standard output: ") + std::strerror(errno));
  return kStatusAnswersFailed;
}

}  // namespace roomheat
