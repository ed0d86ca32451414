#pragma once
// The self-pipe that lets a signal handler wake the key wait: the handler
// only notes what happened and writes one byte; the key source sees the pipe
// become readable, drains it and runs its wake-up handler outside the signal.

namespace roomheat {

// Creates the pipe (once; later calls do nothing). Both ends are non-blocking.
void initSignalWakeup();

// Async-signal-safe: writes one byte to the pipe and keeps errno unchanged.
// Does nothing before initSignalWakeup.
void notifyWakeup();

// The end to poll; -1 before initSignalWakeup.
int wakeupReadFd();

// Reads every byte waiting in the pipe.
void drainWakeup();

}  // namespace roomheat
