#pragma once
// The command line parsed as the program parses its own: `args` after the
// program's name.

#include <string>
#include <vector>

#include "app/command_line.h"

namespace roomheat::testing {

inline CommandLine parse(std::vector<std::string> args) {
  args.insert(args.begin(), "roomheat");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return parseCommandLine(static_cast<int>(args.size()), argv.data());
}

}  // namespace roomheat::testing
