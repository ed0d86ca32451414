#include "app/answer_edit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "answers/answer_file.h"
#include "answers/answer_header.h"
#include "answers/answer_saver.h"
#include "answers/answer_view.h"
#include "answers/file_lock.h"
#include "answers/file_replacement.h"
#include "answers/removal_on_signal.h"
#include "app/answer_review.h"
#include "app/command_line.h"
#include "app/run_plan.h"
#include "terminal/fd_writer.h"

namespace roomheat {

namespace {

// The whole file from its start, read without moving its offset.
std::optional<std::string> readWholeOf(int fd) {
  std::string text;
  char block[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, block, sizeof block, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    text.append(block, static_cast<std::size_t>(n));
    at += n;
  }
  return text;
}

std::optional<std::string> readWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text = readWholeOf(fd);
  const int error = errno;
  ::close(fd);
  errno = error;
  return text;
}

// The editor as the shell runs it, so that "$EDITOR" may carry options;
// the view's path is its last argument. Returns its exit status (-1 when it
// could not be run or was killed).
int runEditor(const std::string& viewPath) {
  const char* editor = std::getenv("VISUAL");
  if (editor == nullptr || *editor == '\0') editor = std::getenv("EDITOR");
  if (editor == nullptr || *editor == '\0') editor = "vi";
  const std::string command = std::string(editor) + " \"$1\"";
  // The terminal's interrupt is the editor's while it runs.
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  const pid_t child = ::fork();
  if (child == 0) {
    forgetFilesRegisteredForSignals();
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), "sh", viewPath.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  pid_t waited = -1;
  if (child > 0) {
    do {
      waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
  }
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  if (waited != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Asks on the terminal; true for an answer that begins with y or Y.
bool askYes(std::string_view question) {
  writeAll(kErrorFd, "roomheat: " + std::string(question) + " [y/n] ");
  std::string line;
  char c = 0;
  for (;;) {
    const ssize_t n = ::read(0, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n') break;
    line += c;
  }
  const std::size_t start = line.find_first_not_of(' ');
  return start != std::string::npos && (line[start] == 'y' || line[start] == 'Y');
}

constexpr std::string_view kViewPrefix = "roomheat-edit-";
constexpr std::string_view kViewSuffix = ".txt";

// Where the view goes: TMPDIR when it names a folder, else the system's
// temporary folder.
std::string viewFolder() {
  const char* folder = std::getenv("TMPDIR");
  if (folder != nullptr && folder[0] == '/') return folder;
  return P_tmpdir;
}

// The view, private to the user (mkstemps makes it 0600), named after the
// process, removed when the edit ends, however it ends.
class ViewFile {
 public:
  ViewFile() {
    const std::string folder = viewFolder();
    removeLeftoversOfEndedRuns(folder, kViewPrefix, kViewSuffix);  // views of killed edits
    path_ = folder + "/" + std::string(kViewPrefix) + std::to_string(::getpid()) + "-XXXXXX" +
            std::string(kViewSuffix);
    const int fd = ::mkstemps(path_.data(), static_cast<int>(kViewSuffix.size()));
    if (fd >= 0) {
      fd_ = fd;
      removal_.emplace(path_);
    }
  }
  ~ViewFile() {
    if (fd_ >= 0) {
      ::close(fd_);
      ::unlink(path_.c_str());
    }
  }
  ViewFile(const ViewFile&) = delete;
  ViewFile& operator=(const ViewFile&) = delete;
  bool made() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // Written and made durable, so that a full folder is found before the
  // editor starts.
  bool write(const std::string& text) const {
    return ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0 && writeAll(fd_, text) &&
           ::fsync(fd_) == 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
  std::optional<RemovedOnSignal> removal_;
};

// An editor may put a byte order mark before the text, as answer files may
// begin with one.
std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

}  // namespace

int openLockedForEdit(const std::string& target, const std::string& name, std::string& message,
                      const std::function<void()>& afterOpen) {
  const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    message = name + ": " + std::strerror(errno);
    return -1;
  }
  if (afterOpen) afterOpen();
  if (auto refusal = lockForSession(fd)) {
    message = lockRefusalMessage(name, *refusal);
    ::close(fd);
    return -1;
  }
  // The path may have been given to another file between the open and the
  // lock: that file is the one other runs lock now.
  if (auto problem = lockedFileProblem(target, fd, name)) {
    message = *problem;
    ::close(fd);
    return -1;
  }
  return fd;
}

namespace {

int editOrThrow(const std::string& path, bool warnings) {
  const std::string name = escapedForMessage(path);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int error = errno;
    if (error == ENOENT) {
      if (auto link = danglingLink(path, name)) {
        tellUser("roomheat: " + *link);
        return kStatusUsage;
      }
    }
    tellUser("roomheat: " + name + ": " + std::strerror(error));
    return kStatusUsage;
  }
  if (!S_ISREG(info.st_mode)) {
    tellUser("roomheat: " + name + ": not a regular file");
    return kStatusUsage;
  }
  // Through a symbolic link, the file it points to is the one replaced, as
  // --resume of the link goes on with that file; the link stays.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    tellUser("roomheat: " + name + ": " + std::strerror(errno));
    return kStatusUsage;
  }
  const std::string target(resolved);
  std::free(resolved);
  // Locked for the whole edit, as --save and --resume lock theirs: no other
  // run goes on with the answers while they are being replaced. The file is
  // read through the locked descriptor, since closing any descriptor of it
  // would let the lock go.
  struct Locked {
    int fd;
    ~Locked() {
      if (fd >= 0) ::close(fd);
    }
  } locked{-1};
  std::string refusal;
  locked.fd = openLockedForEdit(target, name, refusal, {});
  if (locked.fd < 0) {
    tellUser("roomheat: " + refusal);
    return kStatusUsage;
  }
  // Under the lock, what a killed edit of a file here left is no one's.
  removeStaleReplacements(target);
  // Whatever keeps the edit from its file is found before the user edits.
  FileReplacement replacement(target, locked.fd, name);
  if (auto problem = replacement.prepare()) {
    tellUser("roomheat: " + *problem);
    return kStatusUsage;
  }
  const std::optional<std::string> original = readWholeOf(locked.fd);
  if (!original) {
    tellUser("roomheat: " + name + ": " + std::strerror(errno));
    return kStatusUsage;
  }

  // The header lines head the view as they stand (a file without any is
  // shown the one it will begin with); the answers follow them.
  const AnswerHeader header = readAnswerHeader(*original);
  const std::string_view answersPart = std::string_view(*original).substr(header.bytes);
  std::string headerView;
  for (const std::string& line : textLines(std::string_view(*original).substr(0, header.bytes)))
    headerView += line + "\n";
  if (header.lines == 0) headerView = answerFileHeader({});
  const long headerLines = header.lines;
  const AnswerReview labels = reviewAnswers(
      answersPart, name, [headerLines](long line) { return line + headerLines; }, false);
  std::vector<std::string> lines = textLines(answersPart);
  const std::size_t read = std::min(labels.answers.size(), lines.size());
  const std::vector<std::string> unread(lines.begin() + static_cast<std::ptrdiff_t>(read),
                                        lines.end());
  const std::string view =
      headerView + labelledView(name, labels.answers, labels.failure.value_or(""), unread);

  ViewFile viewFile;
  if (!viewFile.made() || !viewFile.write(view)) {
    tellUser("roomheat: the view of " + name + " could not be made in " +
             escapedForMessage(viewFolder()) + ": " + std::strerror(errno) + "; " + name +
             " is unchanged");
    return kStatusAnswersFailed;
  }
  const std::string unchanged = "roomheat: " + name + " is unchanged";
  for (;;) {
    const int status = runEditor(viewFile.path());
    if (status != 0) {
      tellUser("roomheat: the editor did not end well (status " + std::to_string(status) + "); " +
               name + " is unchanged");
      return kStatusAnswersFailed;
    }
    const std::optional<std::string> readBack = readWhole(viewFile.path());
    if (!readBack) {
      tellUser("roomheat: the view could not be read back: " + std::string(std::strerror(errno)) +
               "; " + name + " is unchanged");
      return kStatusAnswersFailed;
    }
    const std::string_view edited = withoutByteOrderMark(*readBack);
    if (edited == view) {
      tellUser(unchanged + " (the view was not changed)");
      return kStatusComplete;
    }
    const ViewAnswers answers = answersOfView(edited);
    // The header's lines are the view's first: checked as a file's are.
    const AnswerHeader editedHeader = readAnswerHeader(answers.header);
    if (editedHeader.refusal) {
      tellUser(headerMessage("the view of " + name, *editedHeader.refusal));
      if (askYes("edit the view again?")) continue;
      tellUser(unchanged);
      return kStatusAnswersFailed;
    }
    if (warnings)
      for (const HeaderProblem& warning : editedHeader.warnings)
        tellUser(headerMessage("the view of " + name, warning));
    if (answers.text.empty()) {
      tellUser(unchanged + ": the view holds no answer (to remove the survey, remove the file: rm " +
               name + ")");
      return kStatusAnswersFailed;
    }
    const auto shownLine = [&answers](long line) {
      const auto index = static_cast<std::size_t>(line - 1);
      return index < answers.viewLines.size() ? answers.viewLines[index]
                                              : static_cast<long>(answers.viewLines.size()) + 1;
    };
    const AnswerReview check =
        reviewAnswers(answers.text, "the view of " + name, shownLine, warnings);
    if (check.failure) {
      tellUser(*check.failure);
      if (askYes("edit the view again?")) continue;
      tellUser(unchanged);
      return kStatusAnswersFailed;
    }
    // The file written begins with its version line, whatever the view
    // kept of it.
    const std::string newText =
        (editedHeader.versionLine ? answers.header : answerFileHeader({}) + answers.header) +
        answers.text;
    if (newText == *original || (answers.header == headerView && answers.text == answersPart)) {
      tellUser(unchanged + " (the answers are the same)");
      return kStatusComplete;
    }
    if (auto failure = replacement.replaceWith(newText)) {
      tellUser("roomheat: " + *failure);
      return kStatusAnswersFailed;
    }
    tellUser("roomheat: " + name + " now holds the edited answers");
    return kStatusComplete;
  }
}

}  // namespace

int editAnswerFile(const std::string& path, bool warnings) {
  // The view and the new file beside FILE go with the process, whatever
  // signal ends it.
  removeFilesOnEndingSignals();
  try {
    return editOrThrow(path, warnings);
  } catch (const std::bad_alloc&) {
    // Everything made on the way has been removed by now; the message takes
    // no memory of its own.
    writeAll(kErrorFd, "roomheat: Out of memory; the answer file is unchanged\n");
    return kStatusAnswersFailed;
  }
}

}  // namespace roomheat
