#include "app/answer_edit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "answers/answer_file.h"
#include "answers/answer_saver.h"
#include "answers/answer_view.h"
#include "answers/file_lock.h"
#include "app/answer_review.h"
#include "app/edit_files.h"
#include "app/edit_view.h"
#include "app/command_line.h"
#include "app/run_plan.h"
#include "terminal/fd_writer.h"

namespace roomheat {

namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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

}  // namespace

int editAnswerFile(const std::string& path, bool warnings) {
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
  } locked{::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (locked.fd < 0) {
    tellUser("roomheat: " + name + ": " + std::strerror(errno));
    return kStatusUsage;
  }
  if (auto refusal = lockForSession(locked.fd)) {
    tellUser("roomheat: " + lockRefusalMessage(name, *refusal));
    return kStatusUsage;
  }
  // The view: the answers that stand, each labelled, written as the survey
  // gets to them; and a copy of it as it was made, to tell whether the
  // editor changed it.
  const char* tmp = std::getenv("TMPDIR");
  const std::string tmpFolder = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
  TemporaryFile viewFile(tmpFolder + "/roomheat-edit-XXXXXX.txt", 4);
  TemporaryFile madeView(tmpFolder + "/roomheat-edit-XXXXXX");
  std::string problem = viewFile.made() && madeView.made() ? "" : std::strerror(errno);
  if (problem.empty()) problem = writeEditView(locked.fd, name, viewFile.fd(), madeView.fd());
  if (!problem.empty()) {
    tellUser("roomheat: the view of " + name + " could not be made: " + problem);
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
    // The view's answers, into a new file beside the answer file.
    TemporaryFile answers(folderOf(target) + "/.roomheat-edit-XXXXXX");
    problem = answers.made() ? answersOfViewInto(edited.fd, answers.fd()) : std::strerror(errno);
    if (!problem.empty()) {
      tellUser("roomheat: the view of " + name + " could not be read back: " + problem + "; " +
               name + " is unchanged");
      return kStatusAnswersFailed;
    }
    // Checked as a run of the file would read it, each line named by its
    // line in the view.
    ViewLineFinder finder([fd = edited.fd](char* into, std::size_t size, long at) {
      return readBlockAt(fd, into, size, at);
    });
    ::lseek(answers.fd(), 0, SEEK_SET);
    const ReviewEnd check =
        reviewAnswerFile(answers.fd(), "the view of " + name,
                         [&finder](long line) { return finder.viewLineOf(line); }, warnings,
                         [](const LabelledAnswer&) {});
    if (check.failure) {
      tellUser(*check.failure);
      if (askYes("edit the view again?")) continue;
      tellUser(unchanged);
      return kStatusAnswersFailed;
    }
    if (sameContents(answers.fd(), locked.fd)) {
      tellUser(unchanged + " (the answers are the same)");
      return kStatusComplete;
    }
    // Put in FILE's place whole or not at all: made durable, renamed over
    // it, and the folder made durable.
    if (::fchmod(answers.fd(), info.st_mode & 07777) != 0 || ::fsync(answers.fd()) != 0 ||
        ::rename(answers.path().c_str(), target.c_str()) != 0) {
      tellUser("roomheat: " + name + " could not be replaced: " + std::strerror(errno) +
               "; it is unchanged");
      return kStatusAnswersFailed;
    }
    answers.keep();
    syncFolder(folderOf(target));  // the rename stands either way
    tellUser("roomheat: " + name + " now holds the edited answers");
    return kStatusComplete;
  }
}

}  // namespace roomheat
