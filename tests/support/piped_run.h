#pragma once
// Running a program for a test: given bytes on its standard input (a pipe),
// its standard output and error collected from pipes, killed when it runs
// past the timeout.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace roomheat::testing {

struct RunResult {
  std::string output;       // standard output
  std::string errorOutput;  // standard error
  int exitStatus = -1;      // when it exited
  bool signalled = false;   // it was ended by a signal (a timeout kill included)
  int signal = 0;
  bool timedOut = false;
};

// argv[0] is the program's path. The child starts with SIGPIPE at its default.
RunResult runCommand(const std::vector<std::string>& argv, std::string_view input,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

RunResult runPiped(const std::string& binary, std::string_view input,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace roomheat::testing
