#include "app/command_line.h"

#include <getopt.h>

#include <array>
#include <iterator>
#include <optional>
#include <string_view>

#include "answers/answer_file.h"

#ifndef ROOMHEAT_VERSION
#define ROOMHEAT_VERSION "unknown"
#endif

namespace roomheat {

namespace {

enum LongOnly : int {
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
};

constexpr option kOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"csv", no_argument, nullptr, kCsvOption},
    {"html", no_argument, nullptr, kHtmlOption},
    {"save", required_argument, nullptr, kSaveOption},
    {"resume", required_argument, nullptr, kResumeOption},
    {"questions", no_argument, nullptr, kQuestionsOption},
    {"no-keep", no_argument, nullptr, kNoKeepOption},
    {"quiet", no_argument, nullptr, kQuietOption},
    {"edit", required_argument, nullptr, kEditOption},
    {"title", required_argument, nullptr, kTitleOption},
    {"by", required_argument, nullptr, kByOption},
    {"list", no_argument, nullptr, kListOption},
    {"continue", no_argument, nullptr, kContinueOption},
    {nullptr, 0, nullptr, 0},
};

// The options whose value is a text, not a file name.
bool takesText(int option) { return option == kTitleOption || option == kByOption; }

CommandLine usageError(std::string problem) {
  CommandLine line;
  line.action = Action::UsageError;
  line.problem = std::move(problem);
  return line;
}

constexpr std::size_t kOptionCount = std::size(kOptions) - 1;

// The entry of the table that getopt_long answered with `option`.
std::size_t entryOf(int option) {
  for (std::size_t i = 0; i < kOptionCount; ++i)
    if (kOptions[i].val == option) return i;
  return kOptionCount;
}

// For an abbreviation that more than one option starts with: the usage
// error naming them all.
std::optional<CommandLine> ambiguity(std::string_view argument) {
  if (argument.substr(0, 2) != "--") return std::nullopt;
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  std::string candidates;
  int count = 0;
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (std::string_view(kOptions[i].name).substr(0, name.size()) != name) continue;
    candidates += (count++ == 0 ? "" : ", ") + std::string("--") + kOptions[i].name;
  }
  if (count < 2) return std::nullopt;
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
  std::array<int, kOptionCount + 1> given{};
  while ((option = ::getopt_long(argc, argv, ":hV", kOptions, nullptr)) != -1) {
    // A file named twice leaves no way to tell which file was meant; a flag
    // given twice means what it means once, and of a text the last counts.
    const std::size_t entry = entryOf(option);
    if (entry < kOptionCount && kOptions[entry].has_arg != no_argument && !takesText(option) &&
        ++given[entry] > 1)
      return usageError(std::string("option '--") + kOptions[entry].name + "' given twice");
    switch (option) {
      case 'h':
        line.action = Action::ShowHelp;
        return line;
      case 'V':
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

std::string usageText() {
  return "usage: roomheat [--no-keep]\n"
         "       roomheat [--csv | --html] [--quiet] [--title TEXT] [--by TEXT] [FILE]\n"
         "       roomheat --save FILE | --resume FILE | --continue | --edit FILE\n"
         "       roomheat --list | --help | --version | --questions\n";
}

std::string helpText() {
  return usageText() +
         "\n"
         "Estimates the heat each room of a house loses and the length of hot-water\n"
         "baseboard that replaces it. At a terminal, the survey asks its questions on\n"
         "the screen, and the answers are kept in the state folder unless --save names\n"
         "a file of your own (or --no-keep); the end says where. With FILE, or with\n"
         "standard input that is not a terminal (FILE - is standard input), the\n"
         "answers are read from it, one line per answer, and the report goes to\n"
         "standard output: the screens as plain-text pages and a summary page.\n"
         "\n"
         "options:\n"
         "  --csv          write one CSV table of the finished rooms and the house\n"
         "                 instead of the pages (answers from a file only)\n"
         "  --html         write one self-contained HTML page for the customer: the\n"
         "                 rooms, their totals, a bar chart and each room's table\n"
         "                 (answers from a file only)\n"
         "  --title TEXT   the job (customer and address) that heads the HTML page\n"
         "                 and the pages; typed, it is kept in the file's header\n"
         "                 and in the kept survey's name\n"
         "  --by TEXT      who prepared the report, shown under the job (kept too);\n"
         "                 for a report, both override the answer file's header\n"
         "  --save FILE    keep the survey typed at the terminal: every answer is\n"
         "                 added to FILE, a new file, as it is accepted\n"
         "  --resume FILE  go on with the survey kept in FILE: its answers are\n"
         "                 replayed, then the survey goes on at the terminal and\n"
         "                 new answers are added to FILE\n"
         "  --continue     --resume the kept survey most recently written (named on\n"
         "                 standard error)\n"
         "  --list         list the kept surveys, the most recently written first:\n"
         "                 file, job, finished rooms, house total BTUH, and whether\n"
         "                 it ends inside a room (tab-separated when not at a terminal)\n"
         "  --edit FILE    open the answer file FILE in your editor ($VISUAL, else\n"
         "                 $EDITOR, else vi) as a labelled view, one answer a line\n"
         "                 below the note of its question; the edited view is checked\n"
         "                 and replaces FILE only when it is accepted\n"
         "  --no-keep      do not keep a survey typed without --save in\n"
         "                 $XDG_STATE_HOME/roomheat (~/.local/state/roomheat)\n"
         "  --quiet        no warnings about answers that are probably typos\n"
         "  -h, --help     show this help and end\n"
         "  -V, --version  show the program's name, version and licence and end\n"
         "  --questions    list every question in the order of asking, with its\n"
         "                 tag, help text and typical values, for writing an\n"
         "                 answer file, and end\n"
         "\n"
         "keys at a question:\n"
         "  Enter                accept the answer, wherever the cursor is\n"
         "  *                    as the whole answer in a room: back up one question;\n"
         "                       asked again, a question offers its answer: Enter\n"
         "                       keeps it, typing replaces it, Esc clears it\n"
         "  F1, Alt+.            a window explaining the question\n"
         "  F2                   a window of the rooms so far and the house total;\n"
         "                       during a room Up, Down, Home and End choose the house\n"
         "                       answers or a room: Enter asks its questions again,\n"
         "                       Ins starts a copy of the room, Del deletes it\n"
         "  Ctrl+C               stop the program (the break key)\n"
         "  Left, Right          move one character (Right at the end types a blank)\n"
         "  Home, Ctrl+K         move to the start of the line\n"
         "  End, Ctrl+N          move to the end of the line\n"
         "  Ctrl+Left, Ctrl+B    move to the previous word\n"
         "  Ctrl+Right, Ctrl+F   move to the next word\n"
         "  Backspace, Ctrl+H    delete the character before the cursor\n"
         "  Del                  delete the character under the cursor\n"
         "  Ctrl+End, Ctrl+E     delete to the end of the line\n"
         "  Esc, Ctrl+U          delete the whole line\n"
         "  Ins, Ctrl+R          insert mode on or off (each line starts in overwrite)\n"
         "  Tab                  type blanks up to the next multiple of 8\n"
         "  Ctrl+A, D, O, P, Q, S, V, W, X, Y, Z\n"
         "                       type the character of that code, shown as its glyph\n"
         "\n"
         "The report is dated today, or by SOURCE_DATE_EPOCH (seconds since 1970,\n"
         "UTC) when it is set, so that the same answers give the same report.\n"
         "\n"
         "exit status:\n"
         "  0  the survey is complete (at a terminal also the break key and a failure\n"
         "     report); --edit kept the changes, or there were none\n"
         "  1  an answer file was refused (its version unknown included) or ended in\n"
         "     the house questions or inside a room, or the report could not be\n"
         "     written; a --resume file was refused; --save, --resume or the kept\n"
         "     survey could not save an answer; --edit: a refused view declined, a\n"
         "     view with no answer, the editor failed, or FILE could not be replaced;\n"
         "     out of memory, in any run; or the program could not start (standard\n"
         "     streams unusable, a terminal too small or dumb); or the output of\n"
         "     --help, --version or --questions cannot be written\n"
         "  2  a usage error (SOURCE_DATE_EPOCH not a number of seconds, --continue\n"
         "     with no kept survey among them); an answer file or a --resume file\n"
         "     that cannot be read, or a --resume file that is not a regular file; an\n"
         "     --edit file that cannot be read or is not a regular file, or that its\n"
         "     folder cannot take a new copy of; a --save file that already exists or\n"
         "     cannot be created; a survey file with more than one hard link; a file\n"
         "     another roomheat is using\n"
         "\n"
         "example:\n"
         "  roomheat examples/house.txt > report.txt\n";
}

// The GNU form: name and version, the copyright, the licence, no warranty.
std::string versionText() {
  return std::string("roomheat ") + ROOMHEAT_VERSION +
         "\n"
         "Copyright (C) 2026 The roomheat developers\n"
         "License MIT: <https://opensource.org/license/mit>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace roomheat
