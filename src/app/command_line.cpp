#include "app/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "app/program_reference.h"

#include "answers/answer_file.h"

#ifndef ROOMHEAT_VERSION
// Used when the build does not define the macro, so that the version text still compiles.
#define ROOMHEAT_VERSION "unknown"
#endif

namespace roomheat {

namespace {

// getopt_long's table, from the option table; ended by a row of zeros.
const std::vector<option>& longOptions() {
  static const std::vector<option> options = [] {
    std::vector<option> table;
    for (const OptionRow& row : kOptionRows) {
      if (row.value == kAnswerFileOperand) continue;
      const int hasArgument =
          row.argument == OptionArgument::None ? no_argument : required_argument;
      table.push_back({row.longName.data(), hasArgument, nullptr, row.value});
    }
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
  }();
  return options;
}

// The short options getopt_long takes: ':' first, so that a missing
// argument is told apart.
const std::string& shortOptions() {
  static const std::string options = [] {
    std::string table = ":";
    for (const OptionRow& row : kOptionRows) {
      if (row.shortName == 0) continue;
      table += row.shortName;
      if (row.argument != OptionArgument::None) table += ':';
    }
    return table;
  }();
  return options;
}

// The options whose value is a text, not a file name.
bool takesText(int option) {
  for (const OptionRow& row : kOptionRows)
    if (row.value == option) return row.argument == OptionArgument::Text;
  return false;
}

// Starts from a fresh CommandLine, so nothing parsed before the mistake reaches the caller along
// with the error.
CommandLine usageError(std::string problem) {
  CommandLine line;
  line.action = Action::UsageError;
  line.problem = std::move(problem);
  return line;
}

// The entry of getopt_long's table that it answered with `option`; the
// count of options for none.
std::size_t entryOf(int value) {
  const std::vector<struct option>& options = longOptions();
  for (std::size_t i = 0; i + 1 < options.size(); ++i)
    if (options[i].val == value) return i;
  return options.size() - 1;
}

// For an abbreviation that more than one option starts with: the usage
// error naming them all.
std::optional<CommandLine> ambiguity(std::string_view argument) {
  if (argument.substr(0, 2) != "--") return std::nullopt;
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  std::vector<std::string_view> matches;
  for (const option& known : longOptions()) {
    if (known.name == nullptr) break;
    if (std::string_view(known.name).substr(0, name.size()) == name) matches.push_back(known.name);
  }
  if (matches.size() < 2) return std::nullopt;
  // In the order of their names, whatever the table's.
  std::sort(matches.begin(), matches.end());
  std::string candidates;
  for (const std::string_view match : matches)
    candidates += (candidates.empty() ? "--" : ", --") + std::string(match);
  return usageError("option '" + escapedForMessage(argument) + "' is ambiguous: " + candidates);
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
  CommandLine line;
  // A fresh scan on every call (glibc resets fully at 0), and no messages
  // of getopt's own: the program writes its own.
  optind = 0;
  opterr = 0;
  int option = 0;
  const std::vector<struct option>& options = longOptions();
  const std::size_t optionCount = options.size() - 1;
  std::vector<int> given(optionCount + 1);
  while ((option = ::getopt_long(argc, argv, shortOptions().c_str(), options.data(), nullptr)) !=
         -1) {
    // A file named twice leaves no way to tell which file was meant; a flag
    // given twice means what it means once, and of a text the last counts.
    const std::size_t entry = entryOf(option);
    if (entry < optionCount && options[entry].has_arg != no_argument && !takesText(option) &&
        ++given[entry] > 1)
      return usageError(std::string("option '--") + options[entry].name + "' given twice");
    switch (option) {
      case kHelpOption:
        line.action = Action::ShowHelp;
        return line;
      case kVersionOption:
        line.action = Action::ShowVersion;
        return line;
      case kQuestionsOption:
        line.action = Action::ShowQuestions;
        return line;
      case kListOption:
        line.action = Action::ListKept;
        return line;
      case kContinueOption:
        line.continueLatest = true;
        break;
      case kCsvOption:
      case kHtmlOption: {
        const ReportFormat format = option == kCsvOption ? ReportFormat::Csv : ReportFormat::Html;
        if (line.format != ReportFormat::Pages && line.format != format)
          return usageError("--csv and --html cannot be given together");
        line.format = format;
        break;
      }
      case kSaveOption:
        line.saveFile = optarg;
        break;
      case kResumeOption:
        line.resumeFile = optarg;
        break;
      case kNoKeepOption:
        line.noKeep = true;
        break;
      case kQuietOption:
        line.quiet = true;
        break;
      case kEditOption:
        line.editFile = optarg;
        break;
      case kTitleOption:
        line.title = optarg;
        break;
      case kByOption:
        line.preparedBy = optarg;
        break;
      case ':': {
        const bool wantsText = takesText(optopt);
        return usageError("option '" + escapedForMessage(argv[optind - 1]) + "' needs " +
                          (wantsText ? "a text" : "a file name"));
      }
      default:
        if (optopt > 0 && optopt < 0x100)
          return usageError("unknown option '-" +
                            escapedForMessage(std::string(1, static_cast<char>(optopt))) + "'");
        const char* argument = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        if (auto ambiguous = ambiguity(argument)) return *ambiguous;
        return usageError("unknown option '" + escapedForMessage(argument) + "'");
    }
  }
  const int files = argc - optind;
  if (files > 1) return usageError("more than one answer file given");
  if (files == 1) line.answerFile = argv[optind];
  if (line.editFile) {
    if (line.answerFile || line.saveFile || line.resumeFile || line.format != ReportFormat::Pages)
      return usageError("--edit goes with no other file and no report option");
    line.action = Action::EditAnswers;
    return line;
  }
  if (line.continueLatest &&
      (line.answerFile || line.saveFile || line.resumeFile || line.format != ReportFormat::Pages))
    return usageError("--continue goes on at the terminal: no file and no report option with it");
  const bool keepsSurvey = line.saveFile || line.resumeFile;
  if (line.saveFile && line.resumeFile) return usageError("--save and --resume cannot go together");
  if (keepsSurvey && (line.answerFile || line.format != ReportFormat::Pages))
    return usageError("--save and --resume are for a survey typed at the terminal");
  return line;
}

std::string usageText() { return referenceUsageText(); }

std::string helpText() { return referenceHelpText(usageText()); }

// The GNU form: name and version, the copyright, the licence, no warranty.
std::string versionText() {
  // The first piece is made a std::string because two string literals cannot be joined with +.
  return std::string("roomheat ") + ROOMHEAT_VERSION +
         "\n"
         "Copyright (C) 2026 The roomheat developers\n"
         "License MIT: <https://opensource.org/license/mit>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace roomheat
