#pragma once
// A program run in a detached tmux session of exactly 80 x 25 on its own tmux
// server, for end-to-end tests: keys are sent as the terminal would send
// them, the screen and the cursor are read back, and the program's end, exit
// status and terminal settings before and after it are known.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_folder.h"
#include "support/wait_report.h"

namespace roomheat::testing {

class TmuxSession {
 public:
  using Timeout = std::chrono::milliseconds;
  static constexpr Timeout kDefaultTimeout{5000};

  // `command` is shell text run in the pane (quote paths with shellQuote),
  // in a pane of `columns` x `rows`.
  explicit TmuxSession(const std::string& command, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  // The folder the program keeps its surveys in: XDG_STATE_HOME is this
  // session's own scratch folder unless the command sets it.
  std::string stateFolder() const { return directory_ + "/state/roomheat"; }

  // Literal text, as typed.
  void sendText(std::string_view text);
  // tmux key names: Enter, Escape, C-c, Left, F1, ...
  void sendKey(std::string_view name);
  // Several keys in one send-keys, reaching the program together.
  void sendKeys(std::initializer_list<std::string_view> names);

  // The pane's rows as tmux shows them (UTF-8, trailing blanks removed).
  std::vector<std::string> screen();
  // The same with the SGR attributes (capture-pane -e).
  std::string screenWithAttributes();
  // `count` cells of row (1-based) from column (1-based), as UTF-8; cells
  // past the row's end are blanks.
  std::string cells(int row, int column, int count);
  // The pane's cursor, 1-based.
  struct Cursor {
    int row;
    int column;
    bool visible;
  };
  Cursor cursor();

  // Whether any row shows the text now.
  bool showsText(std::string_view text);

  // Polls every 20 ms until the condition holds. A failure at the timeout
  // says what was awaited (`what`) and shows the screen as it stood.
  using WaitResult = ::testing::AssertionResult;
  WaitResult waitFor(const std::function<bool()>& condition, Timeout timeout = kDefaultTimeout,
                     std::string_view what = "the condition");
  WaitResult waitForText(std::string_view text, Timeout timeout = kDefaultTimeout);

  bool ended();
  WaitResult waitForEnd(Timeout timeout = kDefaultTimeout);
  // Stops a survey by the break key and answers its key prompt, past the
  // pause in which a key would be dropped; a success once the program has
  // ended.
  WaitResult breakAndLeave();
  // The program's exit status once it has ended (128 + n after signal n).
  std::optional<int> exitStatus();

  // `stty -g` of the pane's terminal just before and just after the program.
  std::string sttyBefore() const;
  std::string sttyAfter() const;
  // `stty -g` of the pane's terminal now, read from outside while it runs.
  std::string sttyNow();

  // Sends the signal (e.g. SIGTERM) to the processes the pane's shell runs:
  // the program, as another process of the user would.
  void signalProgram(int signal);

  static std::string shellQuote(std::string_view text);

 private:
  std::string tmux(std::vector<std::string> arguments);
  std::string query(const std::string& format);

  int rows_;
  std::string socket_;
  // The stty and status files, removed with the session.
  ScratchFolder folder_{"tmux"};
  std::string directory_ = folder_.path().string();
  bool started_ = false;
};

}  // namespace roomheat::testing
