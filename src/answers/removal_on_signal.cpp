/*
 * Keeps a fixed table of paths that a handler removes when a signal ends the process.
 * RemovedOnSignal fills and frees slots with signals blocked, and the handler, installed by
 * removeFilesOnEndingSignals, unlinks the paths still marked as used.
 */
#include "answers/removal_on_signal.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace roomheat {

namespace {

constexpr int kSlots = 8;
constexpr std::size_t kPathSize = 4096;

char paths[kSlots][kPathSize];
volatile sig_atomic_t used[kSlots];

// Every signal blocked while the table changes, so that a handler never sees
// a half-written path.
class AllSignalsBlocked {
 public:
  AllSignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &before_);
  }
  ~AllSignalsBlocked() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_{};
};

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1,
                                  SIGUSR2, SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU};

// With the default action back, the raised signal stays blocked until the handler returns, then
// ends the process as it would have without one.
extern "C" void removeThenDie(int sig) {
  removeFilesRegisteredForSignals();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
  // A path too long for a slot, or one that finds all eight taken, goes unregistered.
  if (path.size() >= kPathSize) return;
  const AllSignalsBlocked blocked;
  for (int i = 0; i < kSlots; ++i) {
    if (used[i] != 0) continue;
    std::memcpy(paths[i], path.c_str(), path.size() + 1);
    used[i] = 1;
    slot_ = i;
    return;
  }
}

void RemovedOnSignal::release() {
  if (slot_ < 0) return;
  const AllSignalsBlocked blocked;
  used[slot_] = 0;
  slot_ = -1;
}

void removeFilesRegisteredForSignals() {
  for (int i = 0; i < kSlots; ++i) {
    if (used[i] != 0) ::unlink(paths[i]);
  }
}

void forgetFilesRegisteredForSignals() {
  for (int i = 0; i < kSlots; ++i) used[i] = 0;
}

void removeFilesOnEndingSignals() {
  for (const int sig : kEndingSignals) {
    struct sigaction found {};
    ::sigaction(sig, nullptr, &found);
    // A signal already ignored, such as SIGHUP under nohup, stays ignored.
    if (found.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = removeThenDie;
    sigfillset(&action.sa_mask);
    ::sigaction(sig, &action, nullptr);
  }
}

}  // namespace roomheat
