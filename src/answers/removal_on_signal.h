#pragma once
// Files a run makes for a while (the view of --edit, the new file beside the
// one it replaces) and must not leave behind, even when a signal ends it.
// Each is registered by path while it exists; the handler of an ending
// signal removes every registered file before the process dies.
//
// The registry is a small fixed table, written with every signal blocked, so
// that the handler can read it without taking a lock or allocating.

#include <string>

namespace roomheat {

class RemovedOnSignal {
 public:
  RemovedOnSignal() = default;
  // Registers `path` (false from registered() when the table is full or the
  // path too long: the file is then removed only by the code that made it).
  explicit RemovedOnSignal(const std::string& path);
  ~RemovedOnSignal() { release(); }
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  bool registered() const { return slot_ >= 0; }
  // No longer removed on a signal: the file is gone, or has taken its place.
  void release();

 private:
  int slot_ = -1;
};

// Removes every registered file; safe in a signal handler.
void removeFilesRegisteredForSignals();
// In a child between fork and exec: its copy of the table is emptied, so that
// a signal it gets cannot remove the parent's files.
void forgetFilesRegisteredForSignals();

// For a run that has no terminal handlers of its own (--edit): each signal
// whose default action ends the process removes the registered files and
// then ends the process by that signal. A signal ignored at start stays
// ignored.
void removeFilesOnEndingSignals();

}  // namespace roomheat
