#pragma once
// The program's reference, once: each option, each key and each exit
// status is one row of a table below. --help and the usage line are made
// from them at run time; scripts/regenerate makes the manual page's
// OPTIONS, KEYS and EXIT STATUS sections and both completions from them
// (tools/reference.cpp), and a test fails when a committed file differs.
//
// To add an option: a row in kOptionRows (and its value in OptionValue, its
// case in parseCommandLine, its place in kUsageForms, the table's size
// below). To add a key: a row in kKeyRows, under the place where it works,
// and the size. Then run scripts/regenerate.

#include <array>
#include <string>
#include <string_view>

namespace roomheat {

// What getopt_long returns for each option: the short name where there is
// one, else a value of its own.
enum OptionValue : int {
  kHelpOption = 'h',
  kVersionOption = 'V',
  kCsvOption = 0x100,
  kHtmlOption,
  kSaveOption,
  kResumeOption,
  kQuestionsOption,
  kNoKeepOption,
  kQuietOption,
  kEditOption,
  kTitleOption,
  kByOption,
  kListOption,
  kContinueOption,
  kAnswerFileOperand,  // FILE, no option: its row describes the operand
};

enum class OptionArgument { None, File, Text };

struct OptionRow {
  OptionValue value;
  char shortName;             // 0 for none
  std::string_view longName;  // without "--"; for the operand, its name (FILE)
  OptionArgument argument;
  // --help's text (lines separated by '\n', at most 57 characters each).
  std::string_view help;
  // The completions' description of it, one short line.
  std::string_view oneLine;
  // The manual page's description (roff), below the option's name.
  std::string_view manual;
  // For zsh: what it excludes ("(- *)": everything else), and what its
  // argument is called.
  std::string_view excludes = {};
  std::string_view argumentLabel = {};
};

// In the order --help and the manual page list them.
extern const std::array<OptionRow, 15> kOptionRows;

// The usage line's forms, after "roomheat ": each option of the table named
// in one of them (a test checks it).
extern const std::array<std::string_view, 4> kUsageForms;

struct KeyRow {
  std::string_view where;   // "at a question"
  std::string_view names;   // "Home, Ctrl+K"
  std::string_view help;    // --help's text, one line
  std::string_view manual;  // the manual page's description (roff)
};
extern const std::array<KeyRow, 17> kKeyRows;

struct ExitStatusRow {
  int status;
  std::string_view help;    // --help's text (lines separated by '\n')
  std::string_view manual;  // the manual page's description (roff)
};
extern const std::array<ExitStatusRow, 3> kExitStatusRows;

// An option's name as --help writes it: "-h, --help", "--save FILE", "FILE".
std::string optionSynopsis(const OptionRow& row);

// The --help text, from the tables.
std::string referenceHelpText(std::string_view usage);
// "usage: roomheat ..." and a line for each further form.
std::string referenceUsageText();

// The manual page's sections, each from its ".SH" line to just before the
// next section.
std::string manOptionsSection();
std::string manKeysSection();
std::string manExitStatusSection();

// The completion scripts, whole.
std::string bashCompletion();
std::string zshCompletion();

}  // namespace roomheat
