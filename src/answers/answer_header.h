#pragma once
// The header an answer file may begin with: lines starting "#" before its
// first answer. The first names the format and its version,
// "# roomheat answers 1"; the job lines follow, "# job: TEXT", "# by: TEXT",
// "# address: TEXT" and any number of "# note: TEXT", in UTF-8. A file
// without a header is read as version 1. Every file the program writes
// begins with the header, made by answerFileHeader alone.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roomheat {

inline constexpr int kAnswerFileVersion = 1;
inline constexpr std::string_view kHeaderFormatLine = "# roomheat answers ";

// The job a survey is for, as given (UTF-8); empty when not given.
struct SurveyJob {
  std::string job;
  std::string by;
  std::string address;
  std::vector<std::string> notes;
  bool empty() const { return job.empty() && by.empty() && address.empty() && notes.empty(); }
};

// The header text: the version line, then a line for each detail given,
// each ended by `lineEnd`. Line ends and control characters inside a detail
// become blanks, so that each stays one line.
std::string answerFileHeader(const SurveyJob& job, std::string_view lineEnd = "\n");

// One line of the header that a message speaks of.
struct HeaderProblem {
  long line = 0;  // from 1, the file's own
  std::string text;
};

struct AnswerHeader {
  SurveyJob job;
  int version = kAnswerFileVersion;
  bool versionLine = false;              // the format line is there
  long lines = 0;                        // the header's lines, at the top of the file
  std::size_t bytes = 0;                 // their length with their line ends
  std::vector<HeaderProblem> warnings;   // lines read past (unknown key, second version line)
  std::optional<HeaderProblem> refusal;  // a version this program does not read
};

// The header at the top of `text` (the file's start, with at least all of
// its header lines). A line is the header's when it starts with "#" and
// only "#" lines come before it.
AnswerHeader readAnswerHeader(std::string_view text);

// The header line `line` as it stands: "# roomheat answers N", or
// "# KEY: TEXT" with KEY a word of letters; for the --edit view, which
// tells the header from its own notes by this form.
bool looksLikeHeaderLine(std::string_view line);

// The message of a header problem: "roomheat: NAME:LINE: TEXT".
std::string headerMessage(std::string_view sourceName, const HeaderProblem& problem);

// Reads the header lines from the start of `fd` (a file or a pipe) without
// taking more of the answers than one byte, which comes back in
// `answersStart` for the keys to begin with.
struct HeaderBytes {
  std::string header;        // the header lines with their line ends
  std::string answersStart;  // the bytes read past them
  int error = 0;             // errno of a read that failed
};
HeaderBytes readHeaderBytes(int fd);

}  // namespace roomheat
