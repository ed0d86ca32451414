// The terminal-side classes on real descriptors: raw mode and key reading on
// a pseudo-terminal, the display's one write per present on a packet socket.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "io_test_support.h"
#include "terminal/raw_mode.h"
#include "terminal/signal_wakeup.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_probe.h"

namespace roomheat {
namespace {

// Compares the flag words and control characters one by one; a memcmp of the whole structure would
// also compare any padding.
bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

TEST(RawMode, EnterSwitchesTheLineDisciplineOffAndRestoreGivesItBack) {
  testing::PseudoTerminal pty;
  termios before{};
  ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
  RawMode raw;
  ASSERT_TRUE(raw.enter(pty.slave));
  termios during{};
  ASSERT_EQ(::tcgetattr(pty.slave, &during), 0);
  // With ISIG off, Ctrl+C reaches the reader as byte 3 instead of raising a signal; with ICANON
  // off, bytes arrive without waiting for a line end.
  EXPECT_EQ(during.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  // ICRNL and INLCR would make CR and LF indistinguishable, and IXON would swallow Ctrl+S and
  // Ctrl+Q.
  EXPECT_EQ(during.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
  // VMIN 1 with VTIME 0 makes a read block until at least one byte is there, with no timer.
  EXPECT_EQ(during.c_cc[VMIN], 1);
  EXPECT_EQ(during.c_cc[VTIME], 0);
  raw.restore();
  raw.restore();  // idempotent
  termios after{};
  ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
  EXPECT_TRUE(sameSettings(before, after));
  // Takes no descriptor: the one from enter must still be known after restore, and the settings
  // must match the first raw ones exactly.
  raw.reenter();
  ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
  EXPECT_TRUE(sameSettings(during, after));
  raw.restore();
}

// A pipe has no line settings, so enter reports false and leaves nothing for restore to undo.
TEST(RawMode, NotATerminalIsRefusedAndRestoreDoesNothing) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  RawMode raw;
  EXPECT_FALSE(raw.enter(fds[0]));
  raw.restore();  // nothing was taken: nothing to put back, and no failure
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(TerminalProbe, TellsATerminalAndItsSize) {
  testing::PseudoTerminal pty;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  // Both ends of a pseudo-terminal share one window size, so setting it on the master is seen
  // through the slave.
  ASSERT_EQ(::ioctl(pty.master, TIOCSWINSZ, &ws), 0);
  EXPECT_TRUE(isTerminal(pty.slave));
  auto size = terminalSize(pty.slave);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->rows, 25);
  EXPECT_EQ(size->columns, 80);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_FALSE(isTerminal(fds[0]));
  EXPECT_EQ(terminalSize(fds[0]), std::nullopt);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(TerminalProbe, TellsWhetherTheLocaleIsUtf8) {
  // Copied into a string because a later setlocale may overwrite the text the returned pointer
  // refers to. The name is needed at the end to put the process-wide locale back for other tests.
  const std::string found = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  EXPECT_TRUE(localeCharset().utf8);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  const LocaleCharset ascii = localeCharset();
  EXPECT_FALSE(ascii.utf8) << "the C locale is ASCII";
  for (char32_t c : ascii.upperHalf) EXPECT_EQ(c, 0u) << "no byte beyond ASCII is a character";
  std::setlocale(LC_CTYPE, found.c_str());
}

// Gives each test a pseudo-terminal already in raw mode: text typed at the master is read by
// TerminalKeys from the slave, unedited and without waiting for a line end.
class TerminalKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(raw.enter(pty.slave)); }
  void TearDown() override { raw.restore(); }

  testing::PseudoTerminal pty;
  RawMode raw;
};

TEST_F(TerminalKeysTest, ReadsKeysAsTheyAreTyped) {
  TerminalKeys keys(pty.slave);
  // In the arrow sequence the parameter 5 is 1 plus the modifier bits; 5 - 1 = 4 is Ctrl, which
  // sets the second of the three flags in the expected key.
  pty.type("\x1b[1;5D\x03q");
  EXPECT_EQ(keys.nextKey(), (Key{KeyId::Left, 0, false, true, false}));
  EXPECT_EQ(keys.nextKey(), Key::character(3)) << "Ctrl+C arrives as code 3";
  EXPECT_EQ(keys.nextKey(), Key::character('q'));
}

TEST_F(TerminalKeysTest, LoneEscArrivesAfterTheShortWait) {
  TerminalKeys keys(pty.slave);
  pty.type("\x1b");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(keys.nextKey(), Key::character(27));
  auto waited = std::chrono::steady_clock::now() - start;
  // An ESC may be the start of a sequence, so the reader has to wait for more bytes before it
  // gives the ESC out as a key. The lower bound proves that wait, the upper one that it ends.
  EXPECT_GE(waited, std::chrono::milliseconds(95));
  EXPECT_LT(waited, std::chrono::milliseconds(1000));
}

// Keys typed while the terminal's answers are awaited are not lost, and come
// in the order typed; an answer of the attributes ends the wait at once.
TEST_F(TerminalKeysTest, TheTerminalsAnswersAreTakenOutAndTheKeysAroundThemKept) {
  TerminalKeys keys(pty.slave);
  // Between the keys stand two answers: the cursor style, from ESC P to ESC \, carrying 2, and the
  // attributes, from ESC [ ? to the final 'c'. The 'c' between them and the 'd' at the end are
  // typed keys.
  pty.type("ab\x1bP1$r2 q\x1b\\c\x1b[?62;22cd");
  const auto start = std::chrono::steady_clock::now();
  keys.awaitTerminalAnswers(std::chrono::milliseconds(5000));
  // Well below the 5000 ms allowed, so it was the answer and not the timeout that ended the wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
  EXPECT_EQ(keys.reportedCursorStyle(), 2);
  for (char c : std::string("abcd"))
    EXPECT_EQ(keys.nextKey(), Key::character(static_cast<std::uint8_t>(c)));
  EXPECT_FALSE(keys.keyWaiting());
}

// An answer that comes while the survey runs is taken out of the keys as
// well, and told once.
TEST_F(TerminalKeysTest, AnAnswerAmongTheKeysIsToldToTheHandler) {
  TerminalKeys keys(pty.slave);
  std::vector<int> told;
  keys.setCursorStyleHandler([&told](int style) { told.push_back(style); });
  // The style answer sits between 'a' and 'b', so reading 'b' has to pass over it and call the
  // handler with 6. The attributes' answer follows the last key.
  pty.type("a\x1bP1$r6 q\x1b\\b\x1b[?1;2c");
  EXPECT_EQ(keys.nextKey(), Key::character('a'));
  EXPECT_EQ(keys.nextKey(), Key::character('b'));
  EXPECT_EQ(told, std::vector<int>{6});
  EXPECT_FALSE(keys.keyWaiting()) << "the attributes' answer is no key";
  EXPECT_TRUE(keys.terminalAnswered());
  EXPECT_EQ(told, std::vector<int>{6});
}

TEST_F(TerminalKeysTest, WithoutAnAnswerTheWaitEndsInTimeAndKeepsTheKeys) {
  TerminalKeys keys(pty.slave);
  pty.type("x");
  const auto start = std::chrono::steady_clock::now();
  keys.awaitTerminalAnswers(std::chrono::milliseconds(80));
  const auto waited = std::chrono::steady_clock::now() - start;
  // Slightly less than the 80 ms asked for, to leave room for timer rounding.
  EXPECT_GE(waited, std::chrono::milliseconds(75));
  EXPECT_LT(waited, std::chrono::milliseconds(2000));
  EXPECT_EQ(keys.reportedCursorStyle(), std::nullopt);
  // The 'x' was read while looking for answers and must have been put aside, not dropped.
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.nextKey(), Key::character('x'));
}

TEST_F(TerminalKeysTest, KeyWaitingDoesNotWaitAndKeepsTheKey) {
  TerminalKeys keys(pty.slave);
  EXPECT_FALSE(keys.keyWaiting());
  pty.type("z");
  bool waiting = false;
  // Typed bytes may take a moment to become readable at the slave, so this asks up to 100 times, 2
  // ms apart. keyWaiting itself must not wait.
  for (int i = 0; i < 100 && !waiting; ++i) {
    waiting = keys.keyWaiting();
    if (!waiting) ::usleep(2000);
  }
  EXPECT_TRUE(waiting);
  EXPECT_EQ(keys.nextKey(), Key::character('z'));
  EXPECT_FALSE(keys.keyWaiting());
}

// After a read that took everything the terminal had, keyWaiting does not
// ask the terminal again (no poll for every key): a key typed since is taken
// by the next nextKey, in order.
TEST_F(TerminalKeysTest, AKeyTypedAfterAReadThatEmptiedTheTerminalWaitsForTheNextKey) {
  TerminalKeys keys(pty.slave);
  pty.type("ab");
  EXPECT_EQ(keys.nextKey(), Key::character('a'));
  EXPECT_TRUE(keys.keyWaiting()) << "b came with a";
  EXPECT_EQ(keys.nextKey(), Key::character('b'));
  pty.type("c");
  ::usleep(20000);
  EXPECT_FALSE(keys.keyWaiting()) << "c came after the read that emptied the terminal";
  EXPECT_EQ(keys.nextKey(), Key::character('c'));
}

TEST_F(TerminalKeysTest, DiscardDropsTypeAhead) {
  TerminalKeys keys(pty.slave);
  pty.type("abc");
  // Waits until the type-ahead is readable; if the discard ran earlier, "abc" could arrive after
  // it and survive.
  for (int i = 0; i < 100 && !keys.keyWaiting(); ++i) ::usleep(2000);
  keys.discardTypeAhead();
  pty.type("z");
  // Getting 'z' first shows that the discard also dropped what keyWaiting may already have read
  // into the program.
  EXPECT_EQ(keys.nextKey(), Key::character('z'));
}

TEST_F(TerminalKeysTest, WakeupRunsTheHandlerDuringTheWait) {
  initSignalWakeup();
  // The wakeup is shared by the whole process, so one left by an earlier test would otherwise be
  // counted here.
  drainWakeup();
  TerminalKeys keys(pty.slave);
  int wakeups = 0;
  keys.setWakeupHandler([&] { ++wakeups; });
  // The wakeup and the key are both pending before nextKey is called: it must run the handler once
  // and still return the key.
  notifyWakeup();
  pty.type("k");
  EXPECT_EQ(keys.nextKey(), Key::character('k'));
  EXPECT_EQ(wakeups, 1);
}

TEST_F(TerminalKeysTest, HangUpEndsTheInput) {
  TerminalKeys keys(pty.slave);
  pty.type("e");
  EXPECT_EQ(keys.nextKey(), Key::character('e'));
  ::close(pty.master);
  // No open descriptor has the value -1, so a later close of this field cannot hit a number that
  // has been reused.
  pty.master = -1;
  EXPECT_EQ(keys.nextKey(), std::nullopt);
}

// Types the text into the terminal from a thread of its own, as fast as the
// terminal takes it; stops when the test ends, typed or not.
class Typist {
 public:
  Typist(int master, std::string text)
      : master_(master), text_(std::move(text)), thread_([this] { run(); }) {}
  // The flag must be set before the join, or the destructor would wait for the whole text. The
  // thread sees it within about 10 ms, the poll timeout, provided its write does not block.
  ~Typist() {
    stop_ = true;
    thread_.join();
  }
  std::size_t typed() const { return typed_; }

 private:
  void run() {
    while (!stop_ && typed_ < text_.size()) {
      pollfd p{master_, POLLOUT, 0};
      // A timeout means the terminal's queue is full; going round again checks stop_ before the
      // next try.
      if (::poll(&p, 1, 10) <= 0) continue;
      const std::size_t at = typed_;
      // A write may take fewer bytes than offered, so typed_ advances by the count returned and
      // the next round goes on from there.
      const ssize_t n =
          ::write(master_, text_.data() + at, std::min<std::size_t>(4096, text_.size() - at));
      if (n <= 0) return;
      typed_ = at + static_cast<std::size_t>(n);
    }
  }

  int master_;
  std::string text_;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> typed_{0};
  // Declared last because members are initialized in declaration order: the thread starts at once
  // in run(), which uses all the others.
  std::thread thread_;
};

// A paste larger than the terminal's queue: the keys are read a buffer at a
// time as they are taken, so the rest waits in the kernel (the typist is held
// back) instead of in the program, and none is lost or reordered.
TEST_F(TerminalKeysTest, ALongPasteWaitsInTheTerminalUntilItsKeysAreTaken) {
  TerminalKeys keys(pty.slave);
  constexpr std::size_t kPasteSize = 1 << 20;
  std::string paste;
  // The letter at position i is known from i % 26, so a lost or swapped key shows at the place
  // where it happens.
  for (std::size_t i = 0; i < kPasteSize; ++i) paste += static_cast<char>('a' + i % 26);
  paste += '\x03';
  // Set before the typist starts: on a blocking master a large write could hang in the full queue,
  // and the typist's destructor would then never finish its join.
  ASSERT_EQ(::fcntl(pty.master, F_SETFL, O_NONBLOCK), 0);
  Typist typist(pty.master, paste);
  for (int i = 0; i < 200 && !keys.keyWaiting(); ++i) ::usleep(1000);
  ASSERT_TRUE(keys.keyWaiting());
  // Asks repeatedly for 100 ms without taking a key. If each keyWaiting read another buffer, the
  // typist would get further and further ahead.
  for (int i = 0; i < 5; ++i) {
    ::usleep(20000);
    EXPECT_TRUE(keys.keyWaiting());
  }
  EXPECT_LT(typist.typed(), kPasteSize / 2) << "the paste was read far ahead of the keys taken";

  std::size_t inOrder = 0;
  while (inOrder < kPasteSize) {
    const std::optional<Key> key = keys.nextKey();
    ASSERT_TRUE(key.has_value());
    // Leaves the loop at the first wrong key, so the check below reports its position once instead
    // of failing for each key that follows.
    if (*key != Key::character(static_cast<std::uint8_t>('a' + inOrder % 26))) break;
    ++inOrder;
  }
  EXPECT_EQ(inOrder, kPasteSize);
  EXPECT_EQ(keys.nextKey(), Key::character(3)) << "the Ctrl+C behind the paste comes last";
}

// Each write on a packet socket is one message: a frame in one piece.
class TerminalDisplayTest : public ::testing::Test {
 protected:
  // SOCK_SEQPACKET keeps message boundaries, so the number of messages received equals the number
  // of writes made.
  void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0); }
  void TearDown() override {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  // Takes all that has been sent so far and returns without waiting when there is nothing more.
  // Tests also call it just to drop earlier frames, so that the next call shows only what came
  // after.
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    // A packet longer than the buffer would be cut off, so the 65536 bytes must hold the largest
    // frame.
    std::string buffer(1 << 16, '\0');
    while (true) {
      ssize_t n = ::recv(fds[1], buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (n <= 0) return out;
      out.emplace_back(buffer.data(), static_cast<std::size_t>(n));
    }
  }
  int fds[2];
};

TEST_F(TerminalDisplayTest, EachPresentIsOneWriteAndAnUnchangedOneNone) {
  TerminalDisplay display(fds[0], TerminalSize{25, 80});
  ScreenGrid grid{};
  CursorView cursor{2, 3, true, CursorShape::Underline};
  display.present(grid, cursor);
  EXPECT_EQ(messages().size(), 1u);
  display.present(grid, cursor);
  EXPECT_TRUE(messages().empty());
  grid[0][0] = 'a';
  // Two changes far apart on the screen must still go out in a single write.
  grid[20][40] = 'b';
  display.bell();
  display.present(grid, cursor);
  auto sent = messages();
  ASSERT_EQ(sent.size(), 1u);
  // bell() is held back and leads the next frame instead of being a write of its own.
  EXPECT_EQ(sent[0].front(), '\a');
  // Forgets what the terminal shows, so the unchanged grid is sent in full.
  display.repaintAll();
  display.present(grid, cursor);
  sent = messages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("\x1b[2J"), std::string::npos) << "the whole screen again: cleared";
  EXPECT_NE(sent[0].find('a'), std::string::npos);
  EXPECT_NE(sent[0].find('b'), std::string::npos);
}

TEST_F(TerminalDisplayTest, AfterAResizeTheNextPresentRepaintsEverything) {
  TerminalDisplay display(fds[0], TerminalSize{25, 80});
  ScreenGrid grid{};
  grid[4][9] = 'x';
  const CursorView cursor{2, 3, true, CursorShape::Underline};
  display.present(grid, cursor);
  messages();
  installResizeHandler(display);
  // raise returns only after the handler has run in this thread, so the resize is noted before the
  // next present.
  ASSERT_EQ(::raise(SIGWINCH), 0);
  display.present(grid, cursor);
  ::signal(SIGWINCH, SIG_DFL);
  const auto sent = messages();
  ASSERT_EQ(sent.size(), 1u) << "an unchanged grid is sent again after the resize";
  EXPECT_NE(sent[0].find("\x1b[2J"), std::string::npos);
  EXPECT_NE(sent[0].find('x'), std::string::npos);
  display.present(grid, cursor);
  EXPECT_TRUE(messages().empty()) << "and only once";
}

// The end: the cursor goes to the start of the line below the last row
// showing text, then the terminal's settings come back, in one write.
TEST_F(TerminalDisplayTest, RestorePutsTheCursorBelowTheLastScreen) {
  // Shows the cursor, sets the default cursor style, switches insert mode off and resets the text
  // attributes, in that order.
  const std::string settings = "\x1b[?25h\x1b[0 q\x1b[4l\x1b[0m";
  EXPECT_EQ(TerminalDisplay::restoreSequence(), settings);
  struct Case {
    const char* name;
    TerminalSize size;
    // Counted from 1, so row 25 is grid[24].
    int lastTextRow;  // 0: a blank screen
    std::string place;
  } cases[] = {
      {"Blank screen", {25, 80}, 0, "\x1b[H"},
      {"Room table to row 11", {25, 80}, 11, "\r\n"},
      {"Text on the last row", {25, 80}, 25, "\r\n"},
      {"Taller terminal", {40, 100}, 25, "\r\n"},
      {"24 rows, the grid's last row in view", {24, 80}, 25, "\r\n"},
  };
  for (const Case& c : cases) {
    TerminalDisplay display(fds[0], c.size);
    ScreenGrid grid;
    for (auto& row : grid) row.fill(' ');
    if (c.lastTextRow > 0) grid[c.lastTextRow - 1][3] = 'x';
    // "\r\n" moves just one line down from where the cursor stands, so the result depends on this
    // frame leaving it on the last text row, not at the hidden cursor's own position.
    display.present(grid, CursorView{3, 5, false, CursorShape::Underline});
    messages();
    display.restoreDisplay();
    auto sent = messages();
    ASSERT_EQ(sent.size(), 1u) << c.name;
    EXPECT_EQ(sent[0], c.place + settings) << c.name;
  }
}

// The cursor style the terminal reported is the one put back; without an
// answer, the terminal's default. The Linux console gets its own sequences.
TEST_F(TerminalDisplayTest, RestoreGivesTheCursorItsStyleBack) {
  struct Case {
    const char* name;
    bool linuxConsole;
    std::optional<int> reported;
    std::string shape;
  } cases[] = {
      {"Steady block", false, 2, "\x1b[2 q"},
      {"Blinking underline", false, 3, "\x1b[3 q"},
      {"No answer", false, std::nullopt, "\x1b[0 q"},
      {"Linux console", true, std::nullopt, "\x1b[?0c"},
  };
  for (const Case& c : cases) {
    TerminalDisplay display(fds[0], TerminalSize{25, 80});
    // Must come before askCursorStyle, which looks at this choice to decide whether to send the
    // query.
    if (c.linuxConsole) display.useLinuxConsoleCursor();
    display.askCursorStyle();
    const auto asked = messages();
    if (c.linuxConsole) {
      EXPECT_TRUE(asked.empty()) << "the Linux console is never asked";
    } else {
      ASSERT_EQ(asked.size(), 1u);
      // The attributes query goes second, so that its answer ends the wait even when a terminal
      // ignores the style query.
      EXPECT_EQ(asked[0], "\x1bP$q q\x1b\\\x1b[c") << "DECRQSS for DECSCUSR, then DA1";
    }
    // Only remembers the style for the end: the single message expected after present shows that
    // this call writes nothing.
    display.restoreCursorStyle(c.reported);
    ScreenGrid grid;
    for (auto& row : grid) row.fill(' ');
    display.present(grid, CursorView{2, 1, true, CursorShape::HalfBlock});
    const auto frame = messages();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_NE(frame[0].find(c.linuxConsole ? "\x1b[?4c" : "\x1b[1 q"), std::string::npos) << c.name;
    // The two kinds of cursor sequence must not mix: a frame for one kind of terminal holds
    // nothing of the other's.
    EXPECT_EQ(frame[0].find(c.linuxConsole ? " q" : "?4c"), std::string::npos) << c.name;
    display.restoreDisplay();
    const auto sent = messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "\x1b[H\x1b[?25h" + c.shape + "\x1b[4l\x1b[0m") << c.name;
    // substr(3) cuts off the three bytes of "\x1b[H": the current sequence holds the settings,
    // with the reported style, but no cursor movement.
    EXPECT_EQ(display.currentRestoreSequence(), sent[0].substr(3)) << c.name;
  }
}

}  // namespace
}  // namespace roomheat
