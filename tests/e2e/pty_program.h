#pragma once
// The program on a pseudo-terminal of 80 x 25 that the test holds itself, for
// what tmux cannot show: the program as the leader of its own session or as
// the foreground job of a shell-like parent, signals sent at chosen moments,
// the terminal's settings read between them, its output stopped (a stalled
// link), the process's run state and its peak memory.

#include <sys/types.h>
#include <termios.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/scratch_folder.h"
#include "support/wait_report.h"

namespace roomheat::testing {

class PtyProgram {
 public:
  using Timeout = std::chrono::milliseconds;
  static constexpr Timeout kDefaultTimeout{5000};
  // Each wait's failure at its timeout says what was awaited and shows the
  // screen and the last bytes written.
  using WaitResult = ::testing::AssertionResult;

  enum class Group {
    // The program leads a session of its own (tmux new-session roomheat, ssh
    // -t, docker run -it): no shell could continue it, so the kernel discards
    // a stop signal sent to it.
    SessionLeader,
    // The foreground job of a parent in the same session, as a job-control
    // shell runs it: a stop signal stops it.
    ForegroundJob,
  };

  struct Options {
    Group group = Group::SessionLeader;
    // NAME=VALUE added to the environment (TERM and LC_ALL are set to
    // xterm-256color and C.UTF-8, XDG_STATE_HOME to a scratch folder, unless
    // given here).
    std::vector<std::string> environment;
    // Ignored when the program starts, as nohup or trap '' leave them.
    std::vector<int> ignoredSignals;
    // The program's arguments after its name.
    std::vector<std::string> arguments;
    // The largest file it may write, in bytes, as ulimit -f sets it; none
    // when negative.
    long long fileSizeLimit = -1;
    // The largest address space it may have, in bytes, as ulimit -v sets
    // it; none when negative.
    long long addressSpaceLimit = -1;
    // The terminal's size.
    unsigned short rows = 25;
    unsigned short columns = 80;
  };

  explicit PtyProgram(const std::string& binary) : PtyProgram(binary, Options()) {}
  PtyProgram(const std::string& binary, Options options);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The terminal's own side (the program's standard streams), for its
  // settings and its flow control.
  int terminal() const { return slave_; }
  // The settings the terminal had before the program started.
  const termios& settingsBefore() const { return before_; }
  termios settingsNow() const;
  bool inRawMode() const;  // no echo, no line editing, no signal keys
  WaitResult waitForRawMode(Timeout timeout = kDefaultTimeout);
  static bool sameSettings(const termios& a, const termios& b);

  // Bytes as typed; the whole text, however long (the write waits for the
  // program to read).
  void type(std::string_view bytes);
  void signal(int sig) const;

  // The screen drawn so far (rows of 80 cells as UTF-8, trailing blanks
  // removed), from everything the program wrote.
  std::vector<std::string> screen();
  bool showsText(std::string_view text);
  // Whether the terminal's cursor is shown after everything written so far.
  bool cursorShown();
  // Whether the terminal is left in insert mode (IRM) by everything written.
  bool inInsertMode();
  WaitResult waitForText(std::string_view text, Timeout timeout = kDefaultTimeout);
  std::size_t outputSize();
  // Every byte the program has written so far.
  std::string output();

  // /proc/<pid>/stat's state: 'S', 'R', 'T' (stopped), ...; 0 once gone.
  char runState() const;
  WaitResult waitForRunState(char state, Timeout timeout = kDefaultTimeout);
  // The peak resident memory (VmHWM) in KiB; 0 once gone.
  long peakMemoryKiB() const;

  WaitResult waitForEnd(Timeout timeout = kDefaultTimeout);
  // The exit status once ended: 128 + n after signal n.
  std::optional<int> exitStatus() const { return status_; }

 private:
  void readOutput();
  WaitResult failedWait(std::string_view what, Timeout timeout);
  void collect(int waitStatus);

  int master_ = -1;
  int slave_ = -1;
  pid_t launcher_ = -1;  // the child: the program itself, or its parent
  pid_t pid_ = -1;
  int statusPipe_ = -1;  // ForegroundJob: the parent writes the wait status
  termios before_{};
  std::optional<int> status_;
  ScratchFolder stateFolder_{"pty-state"};  // removed at the end
  std::string stateHome_;                   // the program's XDG_STATE_HOME
  std::mutex outputLock_;
  std::string output_;
  std::atomic<bool> stopReading_{false};
  std::thread reader_;
};

}  // namespace roomheat::testing
