// The shell completions: bash's completes the options and, where a file goes,
// file names; both know exactly the options that the program's getopt_long
// table holds, so an option added to the program without its completion
// fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/find_on_path.h"
#include "support/piped_run.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using roomheat::testing::findOnPath;
using roomheat::testing::readFile;
using roomheat::testing::runCommand;
using roomheat::testing::RunResult;
using roomheat::testing::ScratchFolder;

const fs::path kSource = ROOMHEAT_SOURCE_DIR;
const fs::path kBashCompletion = kSource / "completions" / "roomheat.bash";
const fs::path kZshCompletion = kSource / "completions" / "_roomheat";

struct ProgramOption {
  std::string name;  // "--save", or "-h" for a short one
  bool takesArgument = false;
};

// The options of the command line, read from the option table that its
// getopt_long table is made from, and the short options they give.
std::vector<ProgramOption> programOptions() {
  const std::string source = readFile(kSource / "src" / "app" / "program_reference.cpp");
  static const std::regex entry(
      R"re(\{k[A-Za-z]+Option,\s*(?:'(.)'|0),\s*"([a-z][a-z0-9-]*)",\s*OptionArgument::(None|File|Text))re");
  std::vector<ProgramOption> options;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), entry);
       it != std::sregex_iterator(); ++it) {
    const bool takesArgument = (*it)[3] != "None";
    options.push_back({"--" + (*it)[2].str(), takesArgument});
    if ((*it)[1].matched) options.push_back({"-" + (*it)[1].str(), takesArgument});
  }
  return options;
}

std::set<std::string> namesOf(const std::vector<ProgramOption>& options) {
  std::set<std::string> names;
  for (const ProgramOption& option : options) names.insert(option.name);
  return names;
}

// The options --help lists, each with its argument's name ("FILE", "TEXT")
// or "" for none.
std::map<std::string, std::string> helpOptions() {
  const RunResult run = runCommand({ROOMHEAT_BINARY, "--help"}, "");
  EXPECT_EQ(run.exitStatus, 0);
  std::map<std::string, std::string> options;
  static const std::regex line(R"re(^  (?:(-[A-Za-z]), )?(--[a-z][a-z0-9-]*)(?: ([A-Z]+))?)re");
  std::istringstream in(run.output);
  bool inOptions = false;
  for (std::string text; std::getline(in, text);) {
    if (text == "options:") {
      inOptions = true;
      continue;
    }
    if (text.empty()) inOptions = false;
    std::smatch m;
    if (!inOptions || !std::regex_search(text, m, line)) continue;
    options[m[2]] = m[3];
    if (m[1].matched) options[m[1]] = m[3];
  }
  return options;
}

// What bash's completion offers for the words typed so far (the last one
// being completed), run in folder; sorted.
std::vector<std::string> complete(const fs::path& folder, const std::vector<std::string>& words) {
  const std::optional<std::string> bash = findOnPath("bash");
  if (!bash) return {"<no bash>"};
  const std::string script =
      "cd \"$1\" && shift && source \"$1\" && shift && COMP_WORDS=(roomheat \"$@\") && "
      "COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 )) && _roomheat && "
      "printf '%s\\n' \"${COMPREPLY[@]}\"";
  std::vector<std::string> argv{
      *bash, "-c", script, "bash", folder.string(), kBashCompletion.string()};
  argv.insert(argv.end(), words.begin(), words.end());
  const RunResult run = runCommand(argv, "");
  EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
  EXPECT_EQ(run.errorOutput, "");
  std::vector<std::string> offered;
  std::istringstream in(run.output);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) offered.push_back(line);
  std::sort(offered.begin(), offered.end());
  return offered;
}

class BashCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!findOnPath("bash")) GTEST_SKIP() << "bash is not installed";
    ASSERT_FALSE(folder_.path().empty());
    for (const char* name : {"house.txt", "hall.txt", "h x.txt", "kitchen.txt"})
      std::ofstream(folder_.path() / name) << "180\n";
    fs::create_directory(folder_.path() / "hdir");
  }
  ScratchFolder folder_;
};

const std::vector<std::string> kFilesStartingWithH = {"h x.txt", "hall.txt", "hdir", "house.txt"};

TEST_F(BashCompletion, CompletesOptionsAndFiles) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {{"--sa"}, {"--save"}},
      {{"--re"}, {"--resume"}},
      {{"--h"}, {"--help", "--html"}},
      {{"--q"}, {"--questions", "--quiet"}},
      {{"--csv", "--h"}, {"--help", "--html"}},
      {{"h"}, kFilesStartingWithH},                 // the answer file
      {{"--csv", "h"}, kFilesStartingWithH},        // after an option without argument
      {{"--save", "h"}, kFilesStartingWithH},       // --save FILE
      {{"--resume", "k"}, {"kitchen.txt"}},         // --resume FILE
      {{"--edit", "h"}, kFilesStartingWithH},       // --edit FILE
      {{"--save", "=", "h"}, kFilesStartingWithH},  // --save=FILE, split at '='
      {{"--resume", "="}, {"h x.txt", "hall.txt", "hdir", "house.txt", "kitchen.txt"}},
      {{"--title", "h"}, {}},  // free text, no files
      {{"--by", "-"}, {}},     // a name, even one like an option
      {{"--", "-"}, {}},       // after --, only files
      {{"--", "h"}, kFilesStartingWithH},
      {{"--zz"}, {}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& word : c.words) shown += word + " ";
    EXPECT_EQ(complete(folder_.path(), c.words), c.offered) << shown;
  }
}

TEST_F(BashCompletion, IsTheCompletionOfTheProgramsName) {
  // bash-completion loads the file named after the command, which must then
  // register the function for that command.
  const RunResult run =
      runCommand({*findOnPath("bash"), "-c", "source \"$1\" && complete -p roomheat", "bash",
                  kBashCompletion.string()},
                 "");
  EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
  EXPECT_EQ(run.output, "complete -F _roomheat roomheat\n");
}

TEST_F(BashCompletion, AnOptionsArgumentIsAFileWhereTheHelpSaysFile) {
  // Every option with an argument: files after those --help writes as
  // "--save FILE", nothing after a TEXT.
  const std::map<std::string, std::string> help = helpOptions();
  for (const ProgramOption& option : programOptions()) {
    if (!option.takesArgument) continue;
    SCOPED_TRACE(option.name);
    ASSERT_TRUE(help.count(option.name)) << "--help does not list it";
    const std::string argument = help.at(option.name);
    ASSERT_FALSE(argument.empty()) << "--help names no argument";
    const std::vector<std::string> expected =
        argument == "FILE" ? kFilesStartingWithH : std::vector<std::string>{};
    EXPECT_EQ(complete(folder_.path(), {option.name, "h"}), expected);
  }
}

TEST_F(BashCompletion, KnowsEveryOptionOfTheProgram) {
  const std::set<std::string> program = namesOf(programOptions());
  ASSERT_FALSE(program.empty()) << "no option table found in program_reference.cpp";
  const std::vector<std::string> offered = complete(folder_.path(), {"-"});
  const std::set<std::string> completion(offered.begin(), offered.end());
  for (const std::string& option : program)
    EXPECT_TRUE(completion.count(option)) << option << " is not completed";
  for (const std::string& option : completion) {
    EXPECT_TRUE(program.count(option))
        << option << " is completed, but the program has no such option";
  }
}

TEST(ZshCompletion, KnowsEveryOptionOfTheProgram) {
  std::string text = readFile(kZshCompletion);
  ASSERT_NE(text.find("#compdef roomheat"), std::string::npos);
  if (const std::optional<std::string> zsh = findOnPath("zsh")) {
    const RunResult syntax = runCommand({*zsh, "-n", kZshCompletion.string()}, "");
    EXPECT_EQ(syntax.exitStatus, 0) << syntax.errorOutput;
  }
  // The options named in the _arguments specs (the lines that start with a
  // quote), their descriptions left out.
  std::string specs;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, std::regex(R"(^\s+')"))) specs += line + "\n";
  text = std::regex_replace(specs, std::regex(R"(\[[^\]]*\])"), "");
  std::set<std::string> completion;
  static const std::regex option(R"((?:^|[^A-Za-z0-9-])(--?[A-Za-z][a-z0-9-]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    completion.insert((*it)[1]);
  const std::set<std::string> program = namesOf(programOptions());
  for (const std::string& name : program)
    EXPECT_TRUE(completion.count(name)) << name << " is not completed";
  for (const std::string& name : completion) {
    EXPECT_TRUE(program.count(name)) << name << " is completed, but the program has no such option";
  }
}

TEST(HelpText, ListsEveryOptionOfTheProgram) {
  const std::map<std::string, std::string> help = helpOptions();
  std::set<std::string> listed;
  for (const auto& [name, argument] : help) listed.insert(name);
  EXPECT_EQ(listed, namesOf(programOptions()));
}

}  // namespace
