#pragma once
// Signals from outside end or stop the program without leaving the terminal
// in raw mode or with a hidden cursor. The handlers only put back the saved
// terminal settings (tcsetattr), write the display's restore sequence and
// re-raise the signal with its default action.
//
//   SIGTERM, SIGHUP, SIGINT, SIGQUIT            restore, then end as usual
//   SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL     restore, then die as usual
//   (SIGPIPE is ignored for the whole run: a closed output is a failed write,
//   and the run ends quietly by itself.)
//   SIGTSTP                                     restore, then stop
//   SIGCONT                                     raw mode again, and a repaint
//                                               noted for the key wait

#include "terminal/raw_mode.h"

namespace roomheat {

// rawMode: the settings to put back (nullptr when standard input is not a
// terminal); displayFd: where the display's restore sequence goes (-1 when
// standard output is not a terminal). Both must outlive the handlers.
void installExitSignalHandlers(RawMode* rawMode, int displayFd);

// Back to the default actions: the program has put the terminal back itself.
void releaseExitSignalHandlers();

// True once after each SIGCONT: the screen must be painted again in full.
bool takeContinuedNotice();

}  // namespace roomheat
