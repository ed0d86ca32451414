#pragma once
// Signals from outside end or stop the program without leaving the terminal
// in raw mode or with a hidden cursor. The handlers only put back the saved
// terminal settings, write the display's restore sequence and go on with the
// signal's own default action.
//
//   every signal whose default action ends the process: TERM, HUP, INT,
//   QUIT, USR1, USR2, ALRM, VTALRM, PROF, XCPU, XFSZ, STKFLT, IO, PWR, the
//   real-time signals, and the faults SEGV, ABRT, BUS, FPE, ILL, TRAP, SYS
//                  restore, then end by that signal (status 128 + n)
//   TSTP           restore, then stop; raw mode again and a repaint once
//                  continued, or at once when the kernel discards the stop.
//                  While keys are read from the terminal, the stop waits for
//                  the key wait (watchStopsFromKeyWait), so that no continue
//                  sent after it can be lost
//                  (a process group without a parent shell to continue it:
//                  the program as session leader under tmux, ssh -t, ...)
//   CONT           raw mode again, and a repaint noted for the key wait
//   (SIGPIPE is ignored for the whole run: a closed output is a failed write,
//   and the run ends quietly by itself.)
//
// A signal ignored when the program starts (nohup, trap '' HUP) stays
// ignored. Each handler runs with all of these signals blocked, so that none
// interrupts another, and a continue that arrives before the stop it follows
// has taken effect still counts. The handlers never wait on the terminal:
// they write only what it takes at once and change its settings without
// waiting for output to drain, so a terminal that has stopped reading (a
// stalled link) cannot keep the program from ending.

#include <string_view>

#include "terminal/raw_mode.h"

namespace roomheat {

// rawMode: the settings to put back (nullptr when standard input is not a
// terminal); displayFd: where the display's restore sequence goes (-1 when
// standard output is not a terminal). Both must outlive the handlers.
void installExitSignalHandlers(RawMode* rawMode, int displayFd);

// The display's restore sequence from now on (its cursor style has become
// known); `sequence` must outlive the handlers. Call with the signals blocked.
void setDisplayRestoreSequence(std::string_view sequence);

// The actions found at install back: the program has put the terminal back
// itself.
void releaseExitSignalHandlers();

// From now on a stop (SIGTSTP) waits, blocked, for the key wait, which polls
// stopWatchDescriptor() and calls stopIfAsked() when it is readable. A stop
// handled there can never outlast the continue that follows it. False, with
// stops left to the handler, where the system has no way to watch for them.
bool watchStopsFromKeyWait();

// Readable while a stop waits for the key wait; -1 when stops are not watched.
int stopWatchDescriptor();

// Puts the terminal back and stops, if a stop is still waiting; then raw mode
// again and a repaint noted, as after a continue.
void stopIfAsked();

// The line (without its line end) that TERM and INT end with on standard
// error, once the terminal is put back, as the program's own end would
// (where the survey is kept); empty for none. A hang-up has no terminal to
// tell it to.
void setEndingNote(std::string_view line);

// Called by an ending signal's handler once the terminal is put back (it
// must be safe in a signal handler): files that must not outlive the run.
void setEndingSignalHook(void (*hook)());

// True once after each continue (or stop the kernel discarded): the screen
// must be painted again in full.
bool takeContinuedNotice();

}  // namespace roomheat
