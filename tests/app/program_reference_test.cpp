// The program's reference tables: every option in them is one the command
// line takes and the usage line names, and the texts made from them hold
// every row.

#include "app/program_reference.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/parsed_command_line.h"

namespace roomheat {
namespace {

using testing::parse;

// The answer file's row sits among the options but is marked by its value. It is a bare word on
// the command line, so the tests below skip it or use its long name without dashes.
bool isOperand(const OptionRow& row) { return row.value == kAnswerFileOperand; }

TEST(ProgramReference, EveryOptionOfTheTableIsTakenByTheCommandLine) {
  for (const OptionRow& row : kOptionRows) {
    if (isOperand(row)) continue;
    SCOPED_TRACE(row.longName);
    std::vector<std::string> args{"--" + std::string(row.longName)};
    // One word serves both kinds of argument, text and file name. Without it the check for "needs"
    // below would fail on these rows.
    if (row.argument != OptionArgument::None) args.push_back("x.txt");
    const CommandLine line = parse(args);
    EXPECT_EQ(line.problem.find("unknown option"), std::string::npos) << line.problem;
    EXPECT_EQ(line.problem.find("needs"), std::string::npos) << line.problem;
    // Without its argument, it asks for one of the kind the table says.
    if (row.argument != OptionArgument::None) {
      const CommandLine bare = parse({"--" + std::string(row.longName)});
      const char* needs =
          row.argument == OptionArgument::Text ? "needs a text" : "needs a file name";
      EXPECT_NE(bare.problem.find(needs), std::string::npos) << bare.problem;
    }
    // A short name of 0 means the option has none. Only the actions are compared, with both forms
    // given bare, even where the option takes an argument.
    if (row.shortName != 0) {
      EXPECT_EQ(parse({std::string("-") + row.shortName}).action,
                parse({"--" + std::string(row.longName)}).action);
    }
  }
  // Shows that an unknown name does produce this wording; otherwise the searches in the loop would
  // pass on any message.
  EXPECT_NE(parse({"--no-such-option"}).problem.find("unknown option"), std::string::npos);
}

TEST(ProgramReference, TheUsageLineNamesEveryOptionAndNoOther) {
  std::set<std::string> inTable;
  for (const OptionRow& row : kOptionRows)
    inTable.insert(isOperand(row) ? std::string(row.longName) : "--" + std::string(row.longName));
  std::set<std::string> inUsage;
  // Takes long options and the whole word FILE: "--edit FILE" gives "--edit" and "FILE". A short
  // option such as "-e" is not matched.
  static const std::regex name(R"((--[a-z][a-z-]*|\bFILE\b))");
  for (const std::string_view form : kUsageForms) {
    // The regex iterator points into this string, so the copy has to outlive the inner loop.
    const std::string text(form);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name);
         it != std::sregex_iterator(); ++it)
      inUsage.insert(it->str());
  }
  // Equal sets catch both a row the usage lacks and a usage name without a row; a name used in
  // several forms counts once.
  EXPECT_EQ(inUsage, inTable);
}

// Each row shows in --help and in its manual page section under its name.
TEST(ProgramReference, TheHelpAndTheManualPageHoldEveryRow) {
  const std::string help = helpText();
  const std::string options = manOptionsSection();
  for (const OptionRow& row : kOptionRows) {
    SCOPED_TRACE(row.longName);
    EXPECT_NE(options.find(std::string(row.manual)), std::string::npos);
    if (isOperand(row)) continue;
    // Without a line break, find gives npos and substr keeps the whole text. Later lines are not
    // compared, so their layout in the help is free.
    const std::string firstLine(row.help.substr(0, row.help.find('\n')));
    EXPECT_NE(help.find(optionSynopsis(row)), std::string::npos);
    EXPECT_NE(help.find(firstLine), std::string::npos);
  }
  const std::string keys = manKeysSection();
  for (const KeyRow& row : kKeyRows) {
    SCOPED_TRACE(row.names);
    // Searching for name and text as one string proves that the text stands directly under its own
    // name, not merely somewhere in the section.
    EXPECT_NE(keys.find(".B " + std::string(row.names) + "\n" + std::string(row.manual)),
              std::string::npos);
    EXPECT_NE(help.find("  " + std::string(row.names)), std::string::npos);
    const std::string firstLine(row.help.substr(0, row.help.find('\n')));
    EXPECT_NE(help.find(firstLine), std::string::npos);
  }
  const std::string statuses = manExitStatusSection();
  for (const ExitStatusRow& row : kExitStatusRows) {
    SCOPED_TRACE(row.status);
    EXPECT_NE(statuses.find(".B " + std::to_string(row.status) + "\n" + std::string(row.manual)),
              std::string::npos);
    const std::string firstLine(row.help.substr(0, row.help.find('\n')));
    EXPECT_NE(help.find("  " + std::to_string(row.status) + "  " + firstLine), std::string::npos);
  }
  // Position 0 means that each section begins with its heading macro, with nothing before it.
  for (const std::string_view section : {options, keys, statuses})
    EXPECT_EQ(section.find(".SH "), 0u);
}

}  // namespace
}  // namespace roomheat
