// Writes the manual page's QUESTIONS section, made from the help windows'
// texts, for scripts/regenerate. Not installed.

#include <cstdio>
#include <string>

#include "report/question_list.h"

int main() {
  const std::string section = roomheat::questionListManSection();
  return std::fwrite(section.data(), 1, section.size(), stdout) == section.size() ? 0 : 1;
}
