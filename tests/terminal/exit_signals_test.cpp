/*
 * Reads back through sigaction what the process does with each signal once the exit handlers are
 * installed, and again once they are released; no signal is sent. The fixture makes SIGUSR1
 * ignored and SIGUSR2 default before it installs, because the handlers must leave the first alone
 * and take over the second.
 */
#include "terminal/exit_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace roomheat {
namespace {

struct sigaction actionOf(int sig) {
  // Given a null new action, sigaction only reports the current one.
  struct sigaction action {};
  ::sigaction(sig, nullptr, &action);
  return action;
}

// What the handlers are in the process; their effect on a terminal is tested
// end to end.
class ExitSignalHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    ::signal(SIGUSR1, SIG_IGN);
    ::signal(SIGUSR2, SIG_DFL);
    installExitSignalHandlers(nullptr, -1);
  }
  // SIGUSR1 returns to its default after the release, so nothing the release restores can leave it
  // ignored for later tests.
  void TearDown() override {
    releaseExitSignalHandlers();
    ::signal(SIGUSR1, SIG_DFL);
  }
};

TEST_F(ExitSignalHandlers, TakeOverEverySignalThatWouldEndTheProgramButAnIgnoredOne) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR2, SIGALRM, SIGXCPU, SIGSYS, SIGSEGV,
                  SIGRTMIN, SIGRTMAX, SIGTSTP, SIGCONT}) {
    const auto handler = actionOf(sig).sa_handler;
    EXPECT_NE(handler, SIG_DFL) << "signal " << sig;
    EXPECT_NE(handler, SIG_IGN) << "signal " << sig;
  }
  EXPECT_EQ(actionOf(SIGUSR1).sa_handler, SIG_IGN) << "ignored at start, it stays ignored";
  EXPECT_EQ(actionOf(SIGCHLD).sa_handler, SIG_DFL) << "a signal that ends nothing is left alone";
}

TEST_F(ExitSignalHandlers, NoHandlerCanInterruptAnother) {
  for (int sig : {SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGUSR2}) {
    // sa_mask holds the signals kept waiting while this handler runs.
    const sigset_t mask = actionOf(sig).sa_mask;
    for (int blocked : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT, SIGUSR2, SIGRTMIN}) {
      EXPECT_EQ(sigismember(&mask, blocked), 1)
          << "signal " << blocked << " in the handler of " << sig;
    }
  }
}

TEST_F(ExitSignalHandlers, ReleaseGivesBackTheActionsFound) {
  releaseExitSignalHandlers();
  EXPECT_EQ(actionOf(SIGTERM).sa_handler, SIG_DFL);
  EXPECT_EQ(actionOf(SIGTSTP).sa_handler, SIG_DFL);
  EXPECT_EQ(actionOf(SIGUSR1).sa_handler, SIG_IGN);
  installExitSignalHandlers(nullptr, -1);  // for TearDown
}

}  // namespace
}  // namespace roomheat
