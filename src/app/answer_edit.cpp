#include "app/answer_edit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "answers/answer_rewrite.h"
#include "app/answer_review.h"
#include "app/edit_files.h"
#include "app/edit_view.h"
#include "app/command_line.h"
#include "app/run_plan.h"
#include "terminal/fd_writer.h"

namespace roomheat {

namespace {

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

// A descriptor closed when this ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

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
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  std::optional<RemovedOnSignal> removal_;
};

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

  // The header lines head the view as they stand (a file without any is
  // shown the one it will begin with); the answers follow them. The view is
  // written as the survey gets to each answer, never held whole, with a
  // copy of it as it was made, to tell whether the editor changed it.
  std::string headerText;
  if (!readAnswerFileHeader(locked.fd, headerText)) {
    tellUser("roomheat: " + name + ": " + std::strerror(errno));
    return kStatusUsage;
  }
  const AnswerHeader header = readAnswerHeader(headerText);
  std::string headerView;
  for (const std::string& line : textLines(std::string_view(headerText).substr(0, header.bytes)))
    headerView += line + "\n";
  if (header.lines == 0) headerView = answerFileHeader({});
  ViewFile viewFile;
  ViewFile madeView;
  std::string problem = viewFile.made() && madeView.made() ? "" : std::strerror(errno);
  if (problem.empty())
    problem = writeEditView(locked.fd, name, viewFile.fd(), madeView.fd(),
                            static_cast<off_t>(header.bytes), header.lines, headerView);
  // Made durable, so that a full folder is found before the editor starts.
  if (problem.empty() && ::fsync(viewFile.fd()) != 0) problem = std::strerror(errno);
  if (!problem.empty()) {
    tellUser("roomheat: the view of " + name + " could not be made in " +
             escapedForMessage(viewFolder()) + ": " + problem + "; " + name + " is unchanged");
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
    // By its path: an editor may have put a new file in the view's place.
    const Descriptor edited{::open(viewFile.path().c_str(), O_RDONLY | O_CLOEXEC)};
    if (edited.fd < 0) {
      tellUser("roomheat: the view could not be read back: " + std::string(std::strerror(errno)) +
               "; " + name + " is unchanged");
      return kStatusAnswersFailed;
    }
    if (sameContents(edited.fd, madeView.fd())) {
      tellUser(unchanged + " (the view was not changed)");
      return kStatusComplete;
    }
    // The header's lines are the view's first: checked as a file's are.
    const ViewHeader viewHeader = headerOfView(edited.fd);
    const AnswerHeader editedHeader = readAnswerHeader(viewHeader.lines);
    if (editedHeader.refusal) {
      tellUser(headerMessage("the view of " + name, *editedHeader.refusal));
      if (askYes("edit the view again?")) continue;
      tellUser(unchanged);
      return kStatusAnswersFailed;
    }
    if (warnings)
      for (const HeaderProblem& warning : editedHeader.warnings)
        tellUser(headerMessage("the view of " + name, warning));
    // The new file: its header (with its version line, whatever the view
    // kept of it), then the view's answers, written into the copy that is
    // to take FILE's place.
    const std::string newHeader =
        editedHeader.versionLine ? viewHeader.lines : answerFileHeader({}) + viewHeader.lines;
    long answerLines = 0;
    problem = replacement.clear() && writeAll(replacement.fd(), newHeader)
                  ? answersOfViewInto(edited.fd, replacement.fd(), viewHeader.end, &answerLines)
                  : std::strerror(errno);
    if (!problem.empty()) {
      tellUser("roomheat: the view of " + name + " could not be read back: " + problem + "; " +
               name + " is unchanged");
      return kStatusAnswersFailed;
    }
    if (answerLines == 0) {
      tellUser(unchanged + ": the view holds no answer (to remove the survey, remove the file: rm " +
               name + ")");
      return kStatusAnswersFailed;
    }
    // Checked as a run of the file would read it, each line named by its
    // line in the view.
    ViewLineFinder finder([fd = edited.fd, skip = viewHeader.end](char* into, std::size_t size,
                                                                    long at) {
      return readBlockAt(fd, into, size, at + skip);
    });
    const long skippedLines = static_cast<long>(std::count(viewHeader.lines.begin(),
                                                           viewHeader.lines.end(), '\n'));
    ::lseek(replacement.fd(), static_cast<off_t>(newHeader.size()), SEEK_SET);
    const AnswerReview check = reviewAnswerFile(
        replacement.fd(), "the view of " + name,
        [&finder, skippedLines](long line) { return finder.viewLineOf(line) + skippedLines; },
        warnings, [](const LabelledAnswer&) {});
    if (check.failure) {
      tellUser(*check.failure);
      if (askYes("edit the view again?")) continue;
      tellUser(unchanged);
      return kStatusAnswersFailed;
    }
    // The same answers under the header the view was shown: a file without
    // a header is not given one by an edit that changed nothing.
    const bool sameAnswers =
        viewHeader.lines == headerView &&
        sameContents(replacement.fd(), locked.fd, static_cast<off_t>(newHeader.size()),
                     static_cast<off_t>(header.bytes));
    if (sameAnswers || sameContents(replacement.fd(), locked.fd)) {
      tellUser(unchanged + " (the answers are the same)");
      return kStatusComplete;
    }
    if (auto failure = replacement.replaceWithWritten()) {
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
