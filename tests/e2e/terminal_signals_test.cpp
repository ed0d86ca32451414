// Signals from outside while the program runs on a terminal, driven on a
// pseudo-terminal the test holds: two signals close together, a stop that
// the kernel discards, a terminal that has stopped reading, signals the
// program has no use for, and signals ignored from the start. In every case
// the terminal is left as found (or taken back in raw mode while the program
// runs on), no process is left stopped, and the program can be ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <thread>

#include "e2e/pty_program.h"

namespace roomheat {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using testing::PtyProgram;

constexpr const char* kFirstQuestion =
    "WHAT AVERAGE WATER TEMPERATURE WILL YOU DESIGN IN THE LOOP? .1q";
constexpr const char* kKeyPrompt = "Hit any key to return to system";
constexpr int kRaceTrials = 40;

PtyProgram::Options asForegroundJob() {
  PtyProgram::Options options;
  options.group = PtyProgram::Group::ForegroundJob;
  return options;
}

PtyProgram::Options ignoring(int sig) {
  PtyProgram::Options options;
  options.ignoredSignals = {sig};
  return options;
}

// The program at its first question, in raw mode.
bool atFirstQuestion(PtyProgram& program) {
  return program.started() && program.waitForText(kFirstQuestion) && program.inRawMode();
}

using Clock = std::chrono::steady_clock;

// The shortest and longest time between the two signals of a race.
struct Gaps {
  Clock::duration shortest = Clock::duration::max();
  Clock::duration longest = Clock::duration::zero();
  void add(Clock::duration gap) {
    shortest = std::min(shortest, gap);
    longest = std::max(longest, gap);
  }
};

std::ostream& operator<<(std::ostream& out, const Gaps& gaps) {
  using std::chrono::duration_cast;
  return out << "signals " << duration_cast<microseconds>(gaps.shortest).count() << " to "
             << duration_cast<microseconds>(gaps.longest).count() << " us apart";
}

// Sends `first`, then SIGCONT as soon as the handler of the first is seen at
// work (the terminal's settings put back, its first step), so that the
// continue lands while that handler runs, where the two used to interfere.
// Returns the time between the two signals.
Clock::duration raceWithContinue(PtyProgram& program, int first) {
  const auto sent = Clock::now();
  program.signal(first);
  while (program.inRawMode() && Clock::now() - sent < milliseconds(200)) {
  }
  const auto gap = Clock::now() - sent;
  program.signal(SIGCONT);
  return gap;
}

// Ctrl+C at the first question, after what was typed there, then a key at
// the prompt: the usual end, status 0.
void endWithBreakKey(PtyProgram& program, const std::string& typed = "") {
  program.type("\x03");
  ASSERT_TRUE(program.waitForText(kKeyPrompt));
  EXPECT_TRUE(program.showsText(std::string(kFirstQuestion) + typed + "*Break*"));
  std::this_thread::sleep_for(milliseconds(400));  // past the pause before the wait
  program.type("\r");
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.exitStatus(), 0);
  EXPECT_TRUE(PtyProgram::sameSettings(program.settingsNow(), program.settingsBefore()));
}

TEST(SignalRace, TermFollowedByContinueStillLeavesTheTerminalAsFound) {
  int leftRaw = 0, notEnded = 0;
  Gaps gaps;
  for (int trial = 0; trial < kRaceTrials; ++trial) {
    PtyProgram program(ROOMHEAT_BINARY);
    ASSERT_TRUE(atFirstQuestion(program)) << "trial " << trial;
    gaps.add(raceWithContinue(program, SIGTERM));
    if (!program.waitForEnd()) {
      ++notEnded;
      continue;
    }
    EXPECT_EQ(program.exitStatus(), 128 + SIGTERM);
    if (!PtyProgram::sameSettings(program.settingsNow(), program.settingsBefore())) ++leftRaw;
  }
  EXPECT_EQ(leftRaw, 0) << "of " << kRaceTrials << " trials, " << gaps;
  EXPECT_EQ(notEnded, 0);
}

TEST(SignalRace, StopFollowedByContinueNeverLeavesTheProgramStopped) {
  PtyProgram program(ROOMHEAT_BINARY, asForegroundJob());
  ASSERT_TRUE(atFirstQuestion(program));
  int leftStopped = 0, leftCooked = 0;
  Gaps gaps;
  for (int trial = 0; trial < kRaceTrials; ++trial) {
    gaps.add(raceWithContinue(program, SIGTSTP));
    // Nothing else will continue it: stopped now is stopped for good.
    std::this_thread::sleep_for(milliseconds(30));
    if (program.runState() == 'T') {
      ++leftStopped;
      program.signal(SIGCONT);
    }
    const auto deadline = Clock::now() + milliseconds(500);
    while (!program.inRawMode() && Clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(1));
    if (!program.inRawMode()) ++leftCooked;
  }
  EXPECT_EQ(leftStopped, 0) << "of " << kRaceTrials << " trials, " << gaps;
  EXPECT_EQ(leftCooked, 0) << "of " << kRaceTrials << " trials, " << gaps;
  EXPECT_TRUE(program.showsText(kFirstQuestion));
  endWithBreakKey(program);
}

// A continue sent at a fixed time after the stop, from at once to 200 us
// later, whatever part of the stop handler it lands in: the program is never
// left stopped, and always takes raw mode back.
TEST(SignalRace, AContinueAtAnyOffsetAfterTheStopIsNeverLost) {
  PtyProgram program(ROOMHEAT_BINARY, asForegroundJob());
  ASSERT_TRUE(atFirstQuestion(program));
  constexpr int kPasses = 3;
  constexpr int kLongestOffsetMicros = 200;
  constexpr int kStepMicros = 4;
  int trials = 0;
  std::string leftStopped, leftCooked;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (int offset = 0; offset <= kLongestOffsetMicros; offset += kStepMicros) {
      ++trials;
      const auto sent = Clock::now();
      program.signal(SIGTSTP);
      while (Clock::now() - sent < microseconds(offset)) {
      }
      program.signal(SIGCONT);
      // Nothing else will continue it: stopped now is stopped for good.
      std::this_thread::sleep_for(milliseconds(20));
      if (program.runState() == 'T') {
        leftStopped += " " + std::to_string(offset);
        program.signal(SIGCONT);
      }
      const auto deadline = Clock::now() + milliseconds(1000);
      while (!program.inRawMode() && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
      if (!program.inRawMode()) leftCooked += " " + std::to_string(offset);
    }
  }
  EXPECT_EQ(leftStopped, "") << "stopped after the continue sent at these offsets (us), of "
                             << trials << " trials";
  EXPECT_EQ(leftCooked, "") << "not in raw mode again after these offsets (us)";
  EXPECT_TRUE(program.showsText(kFirstQuestion));
  endWithBreakKey(program);
}

TEST(SignalStop, AStopThatStopsRestoresThenRetakesTheTerminal) {
  PtyProgram program(ROOMHEAT_BINARY, asForegroundJob());
  ASSERT_TRUE(atFirstQuestion(program));
  program.signal(SIGTSTP);
  ASSERT_TRUE(program.waitForRunState('T'));
  EXPECT_TRUE(PtyProgram::sameSettings(program.settingsNow(), program.settingsBefore()));
  program.signal(SIGCONT);
  EXPECT_TRUE(program.waitForRawMode(milliseconds(2000)));
  endWithBreakKey(program);
}

// The program leads its own session (tmux new-session roomheat, ssh -t,
// docker run -it): the kernel discards the stop, and the program must run on
// in raw mode, where Ctrl+C is a key and not an interrupt.
TEST(SignalStop, AStopTheKernelDiscardsLeavesTheProgramInRawMode) {
  PtyProgram program(ROOMHEAT_BINARY);  // a session leader
  ASSERT_TRUE(atFirstQuestion(program));
  program.signal(SIGTSTP);
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_NE(program.runState(), 'T');
  EXPECT_TRUE(program.inRawMode());
  program.type("7");
  ASSERT_TRUE(program.waitForText(std::string(kFirstQuestion) + "7"));
  endWithBreakKey(program, "7");
}

struct EndingSignal {
  const char* name;
  int number;
};

std::string signalName(const ::testing::TestParamInfo<EndingSignal>& info) {
  return info.param.name;
}

// The link has stalled: the terminal takes no more output, and a write to it
// would wait for ever. The signal still ends the program at once, with the
// terminal's settings put back.
class StalledTerminal : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(StalledTerminal, TheSignalEndsTheProgramWithinASecond) {
  PtyProgram program(ROOMHEAT_BINARY);
  ASSERT_TRUE(atFirstQuestion(program));
  ASSERT_EQ(::tcflow(program.terminal(), TCOOFF), 0);
  program.type("1");  // its echo waits on the stalled terminal
  std::this_thread::sleep_for(milliseconds(100));
  const auto sent = Clock::now();
  program.signal(GetParam().number);
  ASSERT_TRUE(program.waitForEnd(milliseconds(1000)));
  EXPECT_LT(Clock::now() - sent, milliseconds(1000));
  EXPECT_EQ(program.exitStatus(), 128 + GetParam().number);
  EXPECT_TRUE(PtyProgram::sameSettings(program.settingsNow(), program.settingsBefore()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledTerminal,
                         ::testing::Values(EndingSignal{"TERM", SIGTERM},
                                           EndingSignal{"HUP", SIGHUP},
                                           EndingSignal{"INT", SIGINT}),
                         signalName);

// Signals the program does not otherwise use, whose default action ends it
// (ulimit -t sends XCPU): the terminal is put back first, the cursor shown.
class UnusedSignal : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(UnusedSignal, EndsTheProgramByItselfWithTheTerminalAsFound) {
  PtyProgram program(ROOMHEAT_BINARY);
  ASSERT_TRUE(atFirstQuestion(program));
  program.signal(GetParam().number);
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.exitStatus(), 128 + GetParam().number);
  EXPECT_TRUE(PtyProgram::sameSettings(program.settingsNow(), program.settingsBefore()));
  EXPECT_TRUE(program.cursorShown());
}

INSTANTIATE_TEST_SUITE_P(
    Signals, UnusedSignal,
    ::testing::Values(EndingSignal{"USR1", SIGUSR1}, EndingSignal{"USR2", SIGUSR2},
                      EndingSignal{"ALRM", SIGALRM}, EndingSignal{"VTALRM", SIGVTALRM},
                      EndingSignal{"PROF", SIGPROF}, EndingSignal{"XCPU", SIGXCPU},
                      EndingSignal{"SYS", SIGSYS}, EndingSignal{"TRAP", SIGTRAP},
                      EndingSignal{"PWR", SIGPWR}, EndingSignal{"RTMIN", SIGRTMIN}),
    signalName);

// Ignored when the program starts (nohup, trap '' HUP): it stays ignored.
class IgnoredAtStart : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(IgnoredAtStart, StaysIgnored) {
  PtyProgram program(ROOMHEAT_BINARY, ignoring(GetParam().number));
  ASSERT_TRUE(atFirstQuestion(program));
  program.signal(GetParam().number);
  EXPECT_FALSE(program.waitForEnd(milliseconds(300)));
  EXPECT_TRUE(program.inRawMode());
  endWithBreakKey(program);
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredAtStart,
                         ::testing::Values(EndingSignal{"HUP", SIGHUP}, EndingSignal{"INT", SIGINT},
                                           EndingSignal{"QUIT", SIGQUIT},
                                           EndingSignal{"TERM", SIGTERM},
                                           EndingSignal{"USR1", SIGUSR1}),
                         signalName);

// Killed while an answer is edited in insert mode, the program leaves the
// terminal in replace mode: every insert was a cell inserted, no mode set.
TEST(SignalKill, KilledWhileInsertingLeavesReplaceMode) {
  PtyProgram program(ROOMHEAT_BINARY);
  ASSERT_TRUE(atFirstQuestion(program));
  program.type("123");
  ASSERT_TRUE(program.waitForText(".1q123"));
  program.type("\x1b[H\x1b[2~9");  // Home, Ins, then 9 before the 1
  ASSERT_TRUE(program.waitForText(".1q9123"));
  program.type("8");
  ASSERT_TRUE(program.waitForText(".1q98123"));
  program.signal(SIGKILL);
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_FALSE(program.inInsertMode());
  EXPECT_TRUE(program.cursorShown());
}

}  // namespace
}  // namespace roomheat
