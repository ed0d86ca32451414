/*
 * Runs a shell command in a detached tmux session and lets a test drive and observe it from
 * outside. The constructor wraps the command in a shell script that leaves the terminal settings
 * and the exit status as files in the scratch folder, while keys, screen and cursor go through
 * short-lived tmux clients that find the server by the socket name. Since a client returns without
 * waiting for the program to react, tests poll through waitFor before reading the screen. The end
 * of the program is known from the status file, which ended, waitForEnd and exitStatus share.
 */
#include "support/tmux_session.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "console/utf8.h"
#include "support/piped_run.h"

namespace roomheat::testing {
namespace {

constexpr const char* kTmux = "/usr/bin/tmux";
constexpr const char* kTarget = "rh";

// A file that cannot be opened reads as an empty string, just like an empty file. Trailing line
// ends are dropped.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Turns UTF-8 into one element per code point, so that cells can count by character instead of by
// byte. The lead byte gives the number of continuation bytes and the mask for its own bits: C3 A9
// has one extra byte, C3 & 1F is 3, and 3 << 6 | 29 gives E9. A sequence cut off at the end of the
// text is decoded from the bytes present.
std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out += cp;
    i += 1 + extra;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view s) {
  std::string out;
  for (char32_t cp : s) out += roomheat::encodeUtf8(cp);
  return out;
}

}  // namespace

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string TmuxSession::shellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

TmuxSession::TmuxSession(const std::string& command, int columns, int rows) : rows_(rows) {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side on separate servers, and the counter
  // does the same for sessions within one program.
  socket_ = "roomheat-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  std::string before = shellQuote(directory_ + "/before");
  std::string after = shellQuote(directory_ + "/after");
  std::string status = shellQuote(directory_ + "/status");
  // The status file appears whole (renamed into place) once `after` is written.
  // The shell then stays, so the pane keeps what the program left, its cursor
  // included, until the server is killed.
  const std::string state = shellQuote(directory_ + "/state");
  // The exit status must be saved straight after the command, because the following stty would
  // overwrite $?. The .new suffix stands outside the quotes, and the shell joins it to the quoted
  // path as one word.
  std::string wrapped = "XDG_STATE_HOME=" + state + "; export XDG_STATE_HOME; stty -g > " + before +
                        "; " + command + "; status=$?; stty -g > " + after + "; echo $status > " +
                        status + ".new; mv " + status + ".new " + status + "; exec sleep 86400";
  // The options come before the session in one command list, so the pane is
  // its size from its first moment and stays readable after the program ends.
  RunResult run = runCommand({kTmux,
                              "-L",
                              socket_,
                              "-f",
                              "/dev/null",
                              "set-option",
                              "-g",
                              "status",
                              "off",
                              ";",
                              "set-option",
                              "-g",
                              "remain-on-exit",
                              "on",
                              ";",
                              "new-session",
                              "-d",
                              "-s",
                              kTarget,
                              "-x",
                              std::to_string(columns),
                              "-y",
                              std::to_string(rows),
                              "sh",
                              "-c",
                              wrapped},
                             {});
  // This tells only that tmux created the session; a command that fails inside the pane shows up
  // in exitStatus instead.
  started_ = run.exitStatus == 0;
}

// The body runs before the members are destroyed, so the server is told to stop before the scratch
// folder is removed.
TmuxSession::~TmuxSession() { runCommand({kTmux, "-L", socket_, "kill-server"}, {}); }

std::string TmuxSession::tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {kTmux, "-L", socket_});
  return runCommand(arguments, {}).output;
}

std::string TmuxSession::query(const std::string& format) {
  std::string out = tmux({"display-message", "-p", "-t", kTarget, format});
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// With -l tmux does not look up key names, so the text Enter arrives as five letters.
void TmuxSession::sendText(std::string_view text) {
  tmux({"send-keys", "-t", kTarget, "-l", std::string(text)});
}

void TmuxSession::sendKey(std::string_view name) {
  tmux({"send-keys", "-t", kTarget, std::string(name)});
}

void TmuxSession::sendKeys(std::initializer_list<std::string_view> names) {
  std::vector<std::string> arguments{"send-keys", "-t", kTarget};
  for (std::string_view name : names) arguments.emplace_back(name);
  tmux(std::move(arguments));
}

std::vector<std::string> TmuxSession::screen() {
  std::vector<std::string> rows;
  std::stringstream text(tmux({"capture-pane", "-p", "-t", kTarget}));
  for (std::string line; std::getline(text, line);) rows.push_back(line);
  // Callers can index any row of the pane, even when tmux printed fewer lines or nothing at all.
  rows.resize(static_cast<std::size_t>(rows_));
  return rows;
}

std::string TmuxSession::screenWithAttributes() {
  return tmux({"capture-pane", "-p", "-e", "-t", kTarget});
}

// A row outside the screen gives an empty string; column must be at least 1. The line is padded
// first: column 5 with count 3 on a 4-character line grows it to 7, and substr(4, 3) returns three
// blanks.
std::string TmuxSession::cells(int row, int column, int count) {
  auto rows = screen();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  std::u32string line = decodeUtf8(rows[row - 1]);
  line.resize(std::max<std::size_t>(line.size(), static_cast<std::size_t>(column - 1 + count)),
              U' ');
  return encodeUtf8(std::u32string_view(line).substr(column - 1, count));
}

TmuxSession::Cursor TmuxSession::cursor() {
  // If the reply cannot be parsed, the -1 defaults come out as row 0, column 0, not visible, which
  // no real 1-based position matches.
  int x = -1, y = -1, flag = 0;
  std::sscanf(query("#{cursor_x},#{cursor_y},#{cursor_flag}").c_str(), "%d,%d,%d", &x, &y, &flag);
  return Cursor{y + 1, x + 1, flag != 0};
}

TmuxSession::WaitResult TmuxSession::waitFor(const std::function<bool()>& condition,
                                             Timeout timeout, std::string_view what) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // The condition is tested before the deadline, so it is tried at least once even with a
    // timeout of zero.
    if (condition()) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() >= deadline) return waitFailed(what, timeout, screen());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Rows are searched one at a time, so text that wraps onto the next row is not found.
bool TmuxSession::showsText(std::string_view text) {
  for (const auto& row : screen()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TmuxSession::WaitResult TmuxSession::waitForText(std::string_view text, Timeout timeout) {
  return waitFor([&] { return showsText(text); }, timeout, "\"" + std::string(text) + "\"");
}

// The wrapper's status file, not tmux's pane state: tmux may see the pane's
// output end well before it reaps the process, or (seen with tmux 3.3) not
// reap it at all.
bool TmuxSession::ended() { return ::access((directory_ + "/status").c_str(), F_OK) == 0; }

TmuxSession::WaitResult TmuxSession::waitForEnd(Timeout timeout) {
  return waitFor([&] { return ended(); }, timeout, "the program's end");
}

// Enter is sent only once the prompt has been seen; otherwise the failure is returned with the
// screen and a note of the step it happened in.
TmuxSession::WaitResult TmuxSession::breakAndLeave() {
  sendKey("C-c");
  if (WaitResult prompt = waitForText("Hit any key to return to system"); !prompt)
    return prompt << "\n(after the break key)";
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  sendKey("Enter");
  return waitForEnd();
}

std::optional<int> TmuxSession::exitStatus() {
  if (!ended()) return std::nullopt;
  int status = -1;
  std::sscanf(readFile(directory_ + "/status").c_str(), "%d", &status);
  return status;
}

std::string TmuxSession::sttyBefore() const { return readFile(directory_ + "/before"); }

std::string TmuxSession::sttyAfter() const { return readFile(directory_ + "/after"); }

std::string TmuxSession::sttyNow() {
  std::string settings = runCommand({"/bin/stty", "-g", "-F", query("#{pane_tty}")}, {}).output;
  while (!settings.empty() && settings.back() == '\n') settings.pop_back();
  return settings;
}

// The pane's process is the wrapping shell, and the kernel lists its direct children in this file.
// Once the program has ended, the shell has replaced itself with sleep and has no children, so
// nothing is signalled.
void TmuxSession::signalProgram(int signal) {
  const std::string shell = query("#{pane_pid}");
  std::istringstream children(readFile("/proc/" + shell + "/task/" + shell + "/children"));
  for (pid_t child; children >> child;) ::kill(child, signal);
}

}  // namespace roomheat::testing
