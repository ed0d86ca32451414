#pragma once
// The whole run: start-up checks, the platform chosen for the standard
// streams, the survey, and the one place where every end is caught.

namespace roomheat {

// Runs the program for its command line; returns the exit status: always 0
// for a survey typed at a terminal; for answers from a file, 1 when the file
// was refused, ended inside a room or its report could not be written; 2 for
// a usage error or a file that cannot be read.
int runProgram(int argc, char** argv);

}  // namespace roomheat
