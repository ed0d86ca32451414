// Writes a part of the program's reference made from its own tables, for
// scripts/regenerate. Not installed.
//   roomheat_reference options|keys|exit-status   a manual page section
//   roomheat_reference bash|zsh                   a completion script

#include <cstdio>
#include <string>
#include <string_view>

#include "app/program_reference.h"

int main(int argc, char** argv) {
  const std::string_view part = argc == 2 ? argv[1] : "";
  std::string text;
  if (part == "options") {
    text = roomheat::manOptionsSection();
  } else if (part == "keys") {
    text = roomheat::manKeysSection();
  } else if (part == "exit-status") {
    text = roomheat::manExitStatusSection();
  } else if (part == "bash") {
    text = roomheat::bashCompletion();
  } else if (part == "zsh") {
    text = roomheat::zshCompletion();
  } else {
    std::fputs("usage: roomheat_reference options|keys|exit-status|bash|zsh\n", stderr);
    return 2;
  }
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
