#include "answers/kept_survey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "answers/answer_file.h"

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

std::string keptSurveyName(std::time_t start) {
  std::tm local{};
  ::localtime_r(&start, &local);
  std::array<char, 64> text{};
  const std::size_t n = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H.%M.%S", &local);
  return std::string(text.data(), n) + ".txt";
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

KeptSurvey::KeptSurvey(std::optional<std::string> folder, std::string name, const char* home)
    : folder_(std::move(folder)), name_(std::move(name)), home_(home != nullptr ? home : "") {}

KeptSurvey::~KeptSurvey() {
  if (fd_ >= 0) ::close(fd_);
}

void KeptSurvey::makeFile() {
  tried_ = true;
  if (!folder_) {
    problem_ = "neither XDG_STATE_HOME nor HOME names a folder";
    return;
  }
  if (!makeFolders(*folder_)) {
    path_ = *folder_;
    problem_ = std::strerror(errno);
    return;
  }
  // Two surveys started in the same second: the later one takes the next
  // free name, numbered in three digits so that the names sort as they
  // were started (the first has no number; "." sorts before "_").
  const std::string stem = name_.substr(0, name_.size() - 4);
  for (int n = 1; n <= 100; ++n) {
    const std::string number = std::to_string(1000 + n).substr(1);
    const std::string name = n == 1 ? name_ : stem + "_" + number + ".txt";
    path_ = *folder_ + "/" + name;
    SaveFile file = createSaveFile(path_, 0600);
    if (file.fd >= 0) {
      fd_ = file.fd;
      syncFolder(*folder_);
      saver_.emplace(fd_, shownPath(path_, home_.c_str()));
      return;
    }
    if (!file.exists) {
      problem_ = file.problem;
      return;
    }
  }
  problem_ = std::strerror(EEXIST);
}

void KeptSurvey::lineAccepted(std::string_view line) {
  if (!tried_) makeFile();
  if (saver_) saver_->lineAccepted(line);
}

std::string KeptSurvey::endLine() const {
  if (!tried_) return "";
  if (!saver_) {
    std::string where = path_.empty() ? "" : shownPath(path_, home_.c_str()) + ": ";
    return "roomheat: the answers were not kept: " + where + problem_ +
           " (--save FILE keeps them in a file of your choice)";
  }
  const std::string shown = shownPath(path_, home_.c_str());
  const std::string word = shellWord(shown);
  return "roomheat: the answers are kept in " + shown + "; go on with roomheat --resume " + word +
         ", or make a report with roomheat " + word + " > report.txt";
}

std::string KeptSurvey::failureMessage() const { return saver_ ? saver_->failureMessage() : ""; }

}  // namespace roomheat
