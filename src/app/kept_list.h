#pragma once
// The kept surveys of the state folder: listed by --list, the most recently
// written first, each with its job and how far it went; the latest is the
// one --continue resumes.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace roomheat {

struct KeptEntry {
  std::string path;
  std::string name;  // the file's name in the folder
  struct timespec written {};
};

// The kept surveys in `folder` (answer files named *.txt, regular files
// only), the most recently written first; none when the folder is missing.
std::vector<KeptEntry> keptSurveys(const std::string& folder);

// The one most recently written, if any.
std::optional<KeptEntry> latestKeptSurvey(const std::optional<std::string>& folder);

// --list: writes the list to standard output (aligned columns at a terminal,
// else tab-separated with a header line); returns the exit status.
int listKeptSurveys(const std::optional<std::string>& folder);

}  // namespace roomheat
