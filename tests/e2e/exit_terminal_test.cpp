// The program's ends in a real terminal (a tmux pane of 80 x 25): the break
// key's screen and key prompt, the report after piped input runs out, and the
// terminal's settings (stty -g) afterwards equal to those before the start,
// also when the program is ended or stopped from outside.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

std::string runCommand(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool eventually(const std::function<bool()>& condition, int timeoutMs = 5000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

// One tmux server of its own with one 80 x 25 pane running the program under
// a shell that notes the terminal settings before and after, the program's
// process id and its exit status.
class ExitPane {
 public:
  // inputCommand: when set, its output is piped into the program.
  explicit ExitPane(const std::string& inputCommand = "") {
    char dirTemplate[] = "/tmp/roomheat-exit-XXXXXX";
    dir_ = ::mkdtemp(dirTemplate);
    socket_ = "roomheat-exit-" + std::to_string(::getpid()) + "-" + dir_.substr(dir_.size() - 6);
    const std::string program = "sh -c 'echo $$ > " + dir_ + "/pid; exec " ROOMHEAT_BINARY "'";
    const std::string run = inputCommand.empty() ? program : inputCommand + " | " + program;
    const std::string script = "stty -g > " + dir_ + "/before; " + run + "; echo $? > " + dir_ +
                               "/status; stty -g > " + dir_ + "/after; exec sleep 600";
    tmux("-f /dev/null new-session -d -x 80 -y 25 " + shellQuote("sh -c " + shellQuote(script)));
    tmux("set-option -g status off");
    started_ = eventually([this] { return !fileText(dir_ + "/pid").empty(); });
  }
  ~ExitPane() {
    tmux("kill-server");
    runCommand("rm -rf " + shellQuote(dir_));
  }

  bool started() const { return started_; }
  std::string tmux(const std::string& args) const {
    return runCommand("tmux -L " + socket_ + " " + args + " 2>/dev/null");
  }
  void type(const std::string& text) const { tmux("send-keys -l " + shellQuote(text)); }
  void press(const std::string& key) const { tmux("send-keys " + key); }
  std::vector<std::string> rows() const {
    std::vector<std::string> lines;
    std::stringstream text(tmux("capture-pane -p"));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    lines.resize(25);
    return lines;
  }
  // The row (from 1) that starts with the text; 0 when none does.
  int rowStartingWith(const std::string& text) const {
    const std::vector<std::string> lines = rows();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind(text, 0) == 0) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  bool showsText(const std::string& text) const {
    for (const std::string& line : rows()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  bool waitForText(const std::string& text) const {
    return eventually([&] { return showsText(text); });
  }
  bool waitForEnd() const {
    return eventually([this] { return !fileText(dir_ + "/after").empty(); });
  }
  std::string status() const { return fileText(dir_ + "/status"); }
  std::string settingsBefore() const { return fileText(dir_ + "/before"); }
  std::string settingsAfter() const { return fileText(dir_ + "/after"); }
  // The pane's terminal settings now, read from outside.
  std::string settingsNow() const {
    const std::string tty = tmux("display-message -p '#{pane_tty}'");
    return runCommand("stty -g -F " + tty.substr(0, tty.find('\n')) + " 2>/dev/null");
  }
  bool cursorShown() const { return tmux("display-message -p '#{cursor_flag}'").rfind("1", 0) == 0; }
  // The cursor's row and column, from 1.
  std::pair<int, int> cursorAt() const {
    const std::string at = tmux("display-message -p '#{cursor_y} #{cursor_x}'");
    std::istringstream fields(at);
    int row = -1, column = -1;
    fields >> row >> column;
    return {row + 1, column + 1};
  }
  void signal(const std::string& name) const {
    runCommand("kill -" + name + " " + fileText(dir_ + "/pid"));
  }

 private:
  std::string dir_;
  std::string socket_;
  bool started_ = false;
};

constexpr const char* kFirstQuestion = "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q";
constexpr const char* kKeyPrompt = "Hit any key to return to system";

TEST(ExitInTerminal, BreakAfterTypedAnswerShowsPromptBelowAndEndsOnAKey) {
  ExitPane pane;
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  pane.type("12");
  pane.press("C-c");
  ASSERT_TRUE(pane.waitForText(kKeyPrompt));
  const int breakRow = pane.rowStartingWith(std::string("       ") + kFirstQuestion + "12*Break*");
  ASSERT_EQ(breakRow, 20);
  EXPECT_EQ(pane.rowStartingWith(kKeyPrompt), breakRow + 1);
  // The program waits for the key.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(pane.status().empty());
  pane.type("~");
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.status(), "0\n");
  EXPECT_EQ(pane.settingsAfter(), pane.settingsBefore());
  EXPECT_FALSE(pane.showsText("~"));  // the key is not shown
  // The line break after the key: the cursor ends on the line below the prompt.
  EXPECT_EQ(pane.cursorAt(), std::make_pair(breakRow + 2, 1));
  EXPECT_TRUE(pane.cursorShown());
}

TEST(ExitInTerminal, BreakAsTheFirstKeyFollowsTheQuestionDirectly) {
  ExitPane pane;
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  pane.press("C-c");
  ASSERT_TRUE(pane.waitForText(kKeyPrompt));
  EXPECT_EQ(pane.rowStartingWith(std::string("       ") + kFirstQuestion + "*Break*"), 20);
  EXPECT_EQ(pane.rowStartingWith(kKeyPrompt), 21);
  // A key pressed at once falls in the pause before the wait and is dropped.
  pane.press("Enter");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_TRUE(pane.status().empty());
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.status(), "0\n");
  EXPECT_EQ(pane.settingsAfter(), pane.settingsBefore());
}

TEST(ExitInTerminal, PipedInputRunningOutReportsWithoutKeyPrompt) {
  ExitPane pane("printf '180\\n600\\n70\\nKITCHEN\\n'");
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_TRUE(pane.showsText("Input past end of file in module TORVELAN at address 0005:0004"));
  EXPECT_FALSE(pane.showsText(kKeyPrompt));
  EXPECT_EQ(pane.status(), "0\n");
  EXPECT_EQ(pane.settingsAfter(), pane.settingsBefore());
  EXPECT_TRUE(pane.cursorShown());
}

// Ended from outside: the terminal is put back, the cursor shown.
class ExitBySignal : public ::testing::TestWithParam<const char*> {};

TEST_P(ExitBySignal, LeavesTheTerminalAsFound) {
  ExitPane pane;
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  ASSERT_NE(pane.settingsNow(), pane.settingsBefore());  // raw mode taken
  pane.signal(GetParam());
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.settingsAfter(), pane.settingsBefore());
  EXPECT_TRUE(pane.cursorShown());
}

INSTANTIATE_TEST_SUITE_P(Signals, ExitBySignal, ::testing::Values("TERM", "HUP", "INT", "QUIT", "PIPE",
                                                               "SEGV", "ABRT", "BUS"));

TEST(ExitInTerminal, StopAndContinueRestoresThenRetakesTheTerminal) {
  ExitPane pane;
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.waitForText(kFirstQuestion));
  const std::string raw = pane.settingsNow();
  ASSERT_NE(raw, pane.settingsBefore());
  pane.signal("TSTP");
  EXPECT_TRUE(eventually([&] { return pane.settingsNow() == pane.settingsBefore(); }));
  EXPECT_TRUE(pane.cursorShown());
  pane.signal("CONT");
  EXPECT_TRUE(eventually([&] { return pane.settingsNow() == raw; }));
  // Still answering the first question, in raw mode: Ctrl+C is a key.
  pane.type("7");
  pane.press("C-c");
  ASSERT_TRUE(pane.waitForText(kKeyPrompt));
  EXPECT_EQ(pane.rowStartingWith(std::string("       ") + kFirstQuestion + "7*Break*"), 20);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // past the pause
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForEnd());
  EXPECT_EQ(pane.status(), "0\n");
  EXPECT_EQ(pane.settingsAfter(), pane.settingsBefore());
}

}  // namespace
