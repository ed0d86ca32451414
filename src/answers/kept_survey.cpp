#include "answers/kept_survey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "answers/answer_file.h"
#include "console/stop_signal.h"

namespace roomheat {

namespace {

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Makes each missing folder of the path, private to the user, as the state
// folders are meant to be.
bool makeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

// A new entry in the folder lasts only once the folder itself is written.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> keptSurveyFolder(const char* xdgStateHome, const char* home) {
  // A relative XDG_STATE_HOME is not to be used.
  if (isAbsolute(xdgStateHome)) return std::string(xdgStateHome) + "/roomheat";
  if (isAbsolute(home)) return std::string(home) + "/.local/state/roomheat";
  return std::nullopt;
}

std::string fileNameOfJob(std::string_view job) {
  constexpr std::size_t kLongest = 40;
  std::string name;
  bool apart = false;  // something other than a letter or a digit since the last one
  for (const char c : job) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool capital = c >= 'A' && c <= 'Z';
    if (!letter && !capital) {
      apart = true;
      continue;
    }
    if (apart && !name.empty()) name += '-';
    apart = false;
    name += capital ? static_cast<char>(c - 'A' + 'a') : c;
    if (name.size() > kLongest) break;
  }
  if (name.size() <= kLongest) return name;
  // Too long: cut after the last whole word that fits, if there is one.
  const bool cutInAWord = name[kLongest] != '-';
  name.resize(kLongest);
  const std::size_t lastHyphen = name.rfind('-');
  if (cutInAWord && lastHyphen != std::string::npos) name.resize(lastHyphen);
  if (!name.empty() && name.back() == '-') name.pop_back();
  return name;
}

std::string keptSurveyName(std::time_t start, std::string_view job) {
  std::tm local{};
  ::localtime_r(&start, &local);
  std::array<char, 64> text{};
  const std::size_t n = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H.%M.%S", &local);
  const std::string jobPart = fileNameOfJob(job);
  return std::string(text.data(), n) + (jobPart.empty() ? "" : "-" + jobPart) + ".txt";
}

std::string shownPath(std::string_view path, const char* home) {
  std::string shown(path);
  if (isAbsolute(home)) {
    std::string prefix(home);
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    if (prefix.size() > 1 && shown.starts_with(prefix + "/"))
      shown = "~" + shown.substr(prefix.size());
  }
  return escapedForMessage(shown);
}

std::string shellWord(std::string_view path) {
  auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-./:,+@%=").find(c) != std::string_view::npos;
  };
  std::string word;
  if (path.starts_with("~/")) {
    word = "~/";
    path.remove_prefix(2);
  }
  if (!path.empty() && std::all_of(path.begin(), path.end(), plain))
    return word + std::string(path);
  word += '\'';
  for (char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + '\'';
}

KeptSurvey::KeptSurvey(std::optional<std::string> folder, std::string name, const char* home,
                       std::string header)
    : folder_(std::move(folder)),
      name_(std::move(name)),
      home_(home != nullptr ? home : ""),
      header_(std::move(header)) {}

KeptSurvey::~KeptSurvey() {
  if (fd_ >= 0) ::close(fd_);
}

bool KeptSurvey::folderUsable() {
  if (!folder_) {
    problem_ = "neither XDG_STATE_HOME nor HOME names a folder";
    return false;
  }
  path_ = *folder_;
  if (!makeFolders(*folder_)) {
    problem_ = std::strerror(errno);
    return false;
  }
  // Another user who owns the folder, or may write in it, could take the
  // names the survey will use, or read and change what it keeps.
  struct stat info {};
  if (::stat(folder_->c_str(), &info) != 0) {
    problem_ = std::strerror(errno);
    return false;
  }
  if (info.st_uid != ::geteuid()) {
    problem_ = "the folder belongs to another user (" + std::to_string(info.st_uid) +
               "), so it is not used";
    return false;
  }
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    problem_ = std::string("others can write in the folder (mode ") + mode +
               "), so it is not used";
    return false;
  }
  return true;
}

int KeptSurvey::createAtFreeName() {
  // Two surveys started in the same second: the later one takes the next
  // free name, numbered in three digits (more past 999) so that the names
  // sort as they were started (the first has no number; "." sorts before
  // "_"). Whatever holds a name (a file, a folder, a dangling symbolic
  // link) passes it over.
  const std::string stem = name_.substr(0, name_.size() - 4);
  for (long n = 1;; ++n) {
    std::string number = std::to_string(n);
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    const std::string name = n == 1 ? name_ : stem + "_" + number + ".txt";
    path_ = *folder_ + "/" + name;
    SaveFile file = createSaveFile(path_, 0600);
    if (file.fd >= 0) return file.fd;
    if (!file.nameTaken) {
      problem_ = file.problem;
      return -1;
    }
  }
}

std::optional<std::string> KeptSurvey::checkAtStart() {
  bool usable = folderUsable();
  if (usable) {
    // A file is made and taken away again: what keeps one from being made
    // is found now, before anything is typed.
    const int fd = createAtFreeName();
    usable = fd >= 0;
    if (usable) {
      ::unlink(path_.c_str());
      ::close(fd);
      path_ = *folder_;
    }
  }
  if (usable) return std::nullopt;
  refusedAtStart_ = true;
  std::string where = path_.empty() ? "" : shownPath(path_, home_.c_str()) + ": ";
  return "roomheat: the answers will not be kept: " + where + problem_ +
         " (--save FILE keeps them in a file of your choice)";
}

void KeptSurvey::makeFile() {
  tried_ = true;
  if (refusedAtStart_ || !folderUsable()) return;
  const int fd = createAtFreeName();
  if (fd < 0) return;
  fd_ = fd;
  syncFolder(*folder_);
  saver_.emplace(fd_, shownPath(path_, home_.c_str()), "\n", path_);
  saver_->beginWith(header_);
}

void KeptSurvey::lineAccepted(std::string_view line) {
  if (held_ && held_()) return;
  const bool first = !tried_;
  if (!tried_) makeFile();
  if (!saver_) return;
  try {
    saver_->lineAccepted(line);
  } catch (const StopSignal&) {
    if (first) {
      // Nothing of the survey is in it: an empty file would only look like
      // a survey kept.
      ::unlink(path_.c_str());
      syncFolder(*folder_);
      removed_ = true;
    }
    throw;
  }
}

std::string KeptSurvey::notKeptLine() const {
  std::string where = path_.empty() ? "" : shownPath(path_, home_.c_str()) + ": ";
  return "roomheat: the answers were not kept: " + where + problem_ +
         " (--save FILE keeps them in a file of your choice)";
}

std::string KeptSurvey::endLine() const {
  if (refusedAtStart_) return notKeptLine();
  if (!tried_) return "";
  if (!saver_) return notKeptLine();
  const std::string shown = shownPath(path_, home_.c_str());
  const std::string word = shellWord(shown);
  return "roomheat: the answers are kept in " + shown + "; go on with roomheat --resume " + word +
         ", or make a report with roomheat " + word + " > report.txt";
}

void KeptSurvey::replaceWith(const std::optional<std::vector<std::string>>& lines,
                             std::string_view why) {
  if (saver_) saver_->replaceWith(lines, why);
}

std::string KeptSurvey::failureMessage() const {
  if (removed_) {
    return "roomheat: the answers were not kept: " + shownPath(path_, home_.c_str()) +
           ": the first answer could not be written: " + saver_->problem() +
           "; the file is removed (--save FILE keeps them in a file of your choice)";
  }
  return saver_ ? saver_->failureMessage() : "";
}

}  // namespace roomheat
