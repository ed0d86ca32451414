// The README is a tour, not the reference, but what it names must exist:
// every option it writes (`--save FILE`, or on a `roomheat ...` command
// line) is one that `roomheat --help` lists, every key it writes as
// <kbd>...</kbd> is one that --help or the manual page's KEYS section
// names, and its picture of the example room's screen is the one the
// example report holds.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/piped_run.h"
#include "support/read_file.h"

namespace {

namespace fs = std::filesystem;

using roomheat::testing::readFile;

const fs::path kSource = ROOMHEAT_SOURCE_DIR;

using Names = std::set<std::string>;

std::string oneLine(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

void addOptionsOf(const std::string& text, Names& options) {
  const std::regex option(R"((?:^|\s)(--[a-z][a-z0-9-]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    options.insert((*it)[1]);
}

// The options a Markdown text names: the first word of an inline code span
// that starts with "--", every "--word" of a span or a fenced line that is a
// roomheat command. Other programs' options (`cmake --install`) are theirs.
Names optionsNamed(const std::string& markdown) {
  Names options;
  std::string prose;
  std::istringstream in(markdown);
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
      continue;
    }
    if (!fenced) {
      prose += line + "\n";
    } else if (line.rfind("roomheat ", 0) == 0) {
      addOptionsOf(line, options);
    }
  }
  const std::regex span("`([^`]+)`");
  for (auto it = std::sregex_iterator(prose.begin(), prose.end(), span);
       it != std::sregex_iterator(); ++it) {
    const std::string code = oneLine((*it)[1]);
    if (code.rfind("--", 0) == 0) {
      addOptionsOf(code.substr(0, code.find(' ')), options);
    } else if (code.rfind("roomheat ", 0) == 0) {
      addOptionsOf(code, options);
    }
  }
  return options;
}

Names keysNamed(const std::string& markdown) {
  Names keys;
  const std::regex kbd("<kbd>([^<]+)</kbd>");
  for (auto it = std::sregex_iterator(markdown.begin(), markdown.end(), kbd);
       it != std::sregex_iterator(); ++it)
    keys.insert((*it)[1]);
  return keys;
}

// The options --help lists, each at the start of its entry: "  --csv",
// "  -h, --help".
Names optionsOfHelp(const std::string& help) {
  Names options;
  const std::regex entry(R"(\n  (?:-[A-Za-z], )?(--[a-z][a-z0-9-]*))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), entry);
       it != std::sregex_iterator(); ++it)
    options.insert((*it)[1]);
  return options;
}

// A key is named when it stands in `text` as a whole: not inside a longer
// name (Ctrl+C is not named by Ctrl+Cx, nor F1 by F10).
bool namesKey(const std::string& text, const std::string& key) {
  const auto partOfName = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+';
  };
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    const bool startsName = at == 0 || !partOfName(text[at - 1]);
    const std::size_t end = at + key.size();
    const bool endsName = end == text.size() || !partOfName(text[end]);
    if (startsName && endsName) return true;
  }
  return false;
}

std::string helpText() {
  const roomheat::testing::RunResult help =
      roomheat::testing::runCommand({ROOMHEAT_BINARY, "--help"}, "");
  EXPECT_EQ(help.exitStatus, 0) << help.errorOutput;
  return help.output;
}

// --help's keys: from its "keys at a question:" to the next blank line.
std::string keysOfHelp(const std::string& help) {
  const std::size_t start = help.find("keys at a question:");
  if (start == std::string::npos) return "";
  return help.substr(start, help.find("\n\n", start) - start);
}

// The KEYS section of the manual page's source, its roff escapes for the
// minus and for zero-width breaks taken out.
std::string keysOfManual() {
  const std::string page = readFile(kSource / "doc" / "roomheat.1");
  const std::size_t start = page.find("\n.SH KEYS\n");
  if (start == std::string::npos) return "";
  std::string section = page.substr(start, page.find("\n.SH ", start + 1) - start);
  section = std::regex_replace(section, std::regex(R"(\\-)"), "-");
  section = std::regex_replace(section, std::regex(R"(\\&)"), "");
  return section;
}

Names unknown(const Names& named, const Names& known) {
  Names missing;
  for (const std::string& name : named)
    if (!known.count(name)) missing.insert(name);
  return missing;
}

Names keysNotIn(const Names& keys, const std::string& help, const std::string& manual) {
  Names missing;
  for (const std::string& key : keys)
    if (!namesKey(help, key) && !namesKey(manual, key)) missing.insert(key);
  return missing;
}

TEST(ReadmeNames, EveryOptionItNamesIsOneOfTheHelp) {
  const Names named = optionsNamed(readFile(kSource / "README.md"));
  ASSERT_FALSE(named.empty()) << "no option found in README.md";
  const Names known = optionsOfHelp(helpText());
  ASSERT_FALSE(known.empty()) << "no option found in --help";
  EXPECT_EQ(unknown(named, known), Names{}) << "README.md names options --help does not list";
}

TEST(ReadmeNames, EveryKeyItNamesIsInTheHelpOrTheManual) {
  const Names keys = keysNamed(readFile(kSource / "README.md"));
  ASSERT_FALSE(keys.empty()) << "no <kbd> key found in README.md";
  const std::string help = keysOfHelp(helpText());
  const std::string manual = keysOfManual();
  ASSERT_FALSE(help.empty() && manual.empty()) << "neither --help nor the manual lists keys";
  EXPECT_EQ(keysNotIn(keys, help, manual), Names{})
      << "README.md names keys that neither --help nor the manual's KEYS section names";
}

// The check itself: a misspelt option or key planted in a README is named,
// and what is not an option of roomheat's is left alone.
TEST(ReadmeNames, TheCheckNamesAPlantedOptionOrKey) {
  const std::string help =
      "usage: roomheat\n\noptions:\n  --save FILE    keep it\n  -h, --help     help\n";
  const std::string keys = "keys at a question:\n  Enter  accept\n  Ctrl+C  stop\n  F1, Alt+.  help";
  const struct {
    const char* readme;
    Names unknownOptions;
    Names unknownKeys;
  } cases[] = {
      {"Use `--save FILE` or `--help`.", {}, {}},
      {"Use `--sav FILE`.", {"--sav"}, {}},
      {"```sh\nroomheat --save a.txt --resum a.txt\n```\n", {"--resum"}, {}},
      {"`roomheat\n--helps` at a span broken over lines", {"--helps"}, {}},
      {"```sh\ncmake --install build --prefix ~/.local\n```\n`cmake --build b`", {}, {}},
      {"<kbd>Enter</kbd>, <kbd>F1</kbd>, <kbd>Alt+.</kbd>, <kbd>Ctrl+C</kbd>", {}, {}},
      {"<kbd>F2</kbd> and <kbd>Ctrl</kbd>", {}, {"F2", "Ctrl"}},
      {"<kbd>Ctrl+Cx</kbd>", {}, {"Ctrl+Cx"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.readme);
    EXPECT_EQ(unknown(optionsNamed(c.readme), optionsOfHelp(help)), c.unknownOptions);
    EXPECT_EQ(keysNotIn(keysNamed(c.readme), keysOfHelp(keys), ""), c.unknownKeys);
  }
}

// The screen the tour shows is the example report's, line for line: a loss
// renamed, or a figure changed, cannot leave the README behind.
TEST(ReadmeNames, ThePictureOfTheExampleRoomIsTheExampleReports) {
  const std::string readme = readFile(kSource / "README.md");
  const std::size_t start = readme.find("```text\n");
  ASSERT_NE(start, std::string::npos) << "no ```text picture in README.md";
  const std::size_t from = start + 8;
  const std::string picture = readme.substr(from, readme.find("```", from) - from);
  ASSERT_NE(picture.find("KITCHEN"), std::string::npos) << picture;
  const std::string report = readFile(kSource / "examples" / "kitchen.report.txt");
  EXPECT_NE(report.find("\n" + picture), std::string::npos)
      << "the README's picture is not in examples/kitchen.report.txt:\n"
      << picture;
}

}  // namespace
