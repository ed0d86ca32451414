#pragma once
// The whole run: start-up checks, the platform chosen for the standard
// streams, the survey, and the one place where every end is caught.

namespace roomheat {

// Runs the program on standard input and output; returns the exit status
// (always 0).
int runProgram();

}  // namespace roomheat
