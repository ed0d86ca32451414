// The keys that --help and the manual page name do what they say: each key's
// bytes, as a terminal sends them, go through the key decoder to the line
// editor's action (or the pop-up windows' keys), and the text beside the key
// in --help and in the manual's KEYS section describes that action.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "console/line_editor.h"
#include "survey/popup_keys.h"
#include "terminal/key_decoder.h"

namespace roomheat {
namespace {

// Selects which check the first test makes: Edit asks the line editor for its action, the two
// window values ask PopupKeys, and BackUpAnswer expects an ordinary character, because the editor
// itself gives the star no special action.
enum class Meaning { Edit, HelpWindow, RoomsWindow, BackUpAnswer };

// One row drives all three tests. The name is the lookup key into both parsed documents, so it
// must be spelled as keyNames() returns it: "Ctrl+D", even where the text has only "D" after
// "Ctrl+A".
struct KeyCase {
  const char* name;   // as the documents write it
  // Read up to its terminating NUL when it becomes a string_view, so a key that sends a zero byte
  // cannot be listed this way.
  const char* bytes;  // what an xterm sends for it
  Meaning meaning;
  EditAction action;   // for Meaning::Edit
  // A fragment, looked for with find(). It must lie within the single line that helpKeys() keeps
  // for the key.
  const char* help;    // in --help, beside the key
  // Also a fragment, but manualKeys() joins the lines of a paragraph with spaces, so it may run
  // over a line break of the source.
  const char* manual;  // in the manual's KEYS, in the key's paragraph
};

constexpr EditAction kNone = EditAction::Ignore;

// A key added to --help needs a row here, or HelpSaysWhatEachKeyDoes fails. In the byte strings a
// \x escape takes in every hex digit after it: "\x1bOP" works because O is not one, but ESC
// followed by a digit or a letter from A to F would need two adjacent literals.
const KeyCase kKeys[] = {
    {"Enter", "\r", Meaning::Edit, EditAction::EndLine, "accept the answer", "accepts the answer"},
    {"*", "*", Meaning::BackUpAnswer, kNone, "back up one question", "backs up one question"},
    {"F1", "\x1bOP", Meaning::HelpWindow, kNone, "explaining the question",
     "describing the question"},
    {"Alt+.", "\x1b.", Meaning::HelpWindow, kNone, "explaining the question",
     "describing the question"},
    {"F2", "\x1bOQ", Meaning::RoomsWindow, kNone, "rooms so far", "rooms finished so far"},
    {"Ctrl+C", "\x03", Meaning::Edit, EditAction::Break, "stop the program", "stops the program"},
    {"Left", "\x1b[D", Meaning::Edit, EditAction::Left, "move one character", "one character"},
    {"Right", "\x1b[C", Meaning::Edit, EditAction::Right, "move one character", "one character"},
    {"Home", "\x1b[H", Meaning::Edit, EditAction::Home, "start of the line", "start of the line"},
    {"Ctrl+K", "\x0b", Meaning::Edit, EditAction::Home, "start of the line", "start of the line"},
    {"End", "\x1b[F", Meaning::Edit, EditAction::End, "end of the line", "end of the line"},
    {"Ctrl+N", "\x0e", Meaning::Edit, EditAction::End, "end of the line", "end of the line"},
    {"Ctrl+Left", "\x1b[1;5D", Meaning::Edit, EditAction::WordLeft, "previous word",
     "previous word"},
    {"Ctrl+B", "\x02", Meaning::Edit, EditAction::WordLeft, "previous word", "previous word"},
    {"Ctrl+Right", "\x1b[1;5C", Meaning::Edit, EditAction::WordRight, "next word", "next word"},
    {"Ctrl+F", "\x06", Meaning::Edit, EditAction::WordRight, "next word", "next word"},
    {"Backspace", "\x7f", Meaning::Edit, EditAction::Backspace, "before the cursor",
     "before the cursor"},
    {"Ctrl+H", "\x08", Meaning::Edit, EditAction::Backspace, "before the cursor",
     "before the cursor"},
    {"Del", "\x1b[3~", Meaning::Edit, EditAction::Delete, "under the cursor", "under the cursor"},
    {"Ctrl+End", "\x1b[1;5F", Meaning::Edit, EditAction::DeleteToEnd, "delete to the end",
     "delete to the end"},
    {"Ctrl+E", "\x05", Meaning::Edit, EditAction::DeleteToEnd, "delete to the end",
     "delete to the end"},
    {"Esc", "\x1b", Meaning::Edit, EditAction::DeleteAll, "delete the whole line",
     "delete the whole line"},
    {"Ctrl+U", "\x15", Meaning::Edit, EditAction::DeleteAll, "delete the whole line",
     "delete the whole line"},
    {"Ins", "\x1b[2~", Meaning::Edit, EditAction::ToggleInsert, "insert mode on or off",
     "insert mode on or off"},
    {"Ctrl+R", "\x12", Meaning::Edit, EditAction::ToggleInsert, "insert mode on or off",
     "insert mode on or off"},
    {"Tab", "\t", Meaning::Edit, EditAction::Tab, "multiple of 8", "multiple of 8"},
    {"Ctrl+A", "\x01", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
    {"Ctrl+D", "\x04", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
    {"Ctrl+O", "\x0f", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
    {"Ctrl+P", "\x10", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
    {"Ctrl+Q", "\x11", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
    {"Ctrl+S", "\x13", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
    {"Ctrl+V", "\x16", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
    {"Ctrl+W", "\x17", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
    {"Ctrl+X", "\x18", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
    {"Ctrl+Y", "\x19", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
    {"Ctrl+Z", "\x1a", Meaning::Edit, EditAction::EnterCharacter, "type the character",
     "type the character"},
};

// Turns the bytes of one row into exactly one key. The Esc row is a lone 0x1b, which also begins
// rows such as Left, so the key is requested with nextWithoutWait() and must come although no
// further byte follows.
Key decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  const std::optional<Key> key = decoder.nextWithoutWait();
  EXPECT_TRUE(key.has_value());
  // Bytes left over mean that the sequence was split, for instance Left read as Esc with "[D"
  // still to come.
  EXPECT_FALSE(decoder.hasBytes()) << "more than one key";
  // With no key the failure is already recorded; a default Key lets the caller go on to the
  // remaining rows.
  return key.value_or(Key{});
}

// "Ctrl+A, D, O" names Ctrl+A, Ctrl+D and Ctrl+O; "F1, Alt+." two keys.
std::vector<std::string> keyNames(const std::string& column) {
  std::vector<std::string> names;
  // The modifier of the latest name that had a plus, kept for the bare letters after it. "Ctrl+A"
  // has its plus at index 4, so the prefix becomes "Ctrl+" and a following "D" becomes "Ctrl+D".
  std::string prefix;
  std::istringstream in(column);
  for (std::string name; std::getline(in, name, ',');) {
    name = std::regex_replace(name, std::regex(R"(^\s+|\s+$)"), "");
    // Only a single capital letter takes the prefix. "*" is also one character long but stays a
    // key of its own, even after a Ctrl name.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z' && !prefix.empty()) {
      name = prefix + name;
    } else if (const std::size_t plus = name.find('+'); plus != std::string::npos) {
      prefix = name.substr(0, plus + 1);
    }
    names.push_back(name);
  }
  return names;
}

// The --help keys part: each key with the text beside it.
std::map<std::string, std::string> helpKeys() {
  const std::string help = helpText();
  const std::size_t start = help.find("keys at a question:\n");
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
  // function that returns a map.
  EXPECT_NE(start, std::string::npos) << "--help has no keys part";
  std::map<std::string, std::string> keys;
  // substr() throws for a start beyond the end, so a missing part is read from help.size(), which
  // gives an empty stream and an empty map.
  std::istringstream in(help.substr(start == std::string::npos ? help.size() : start));
  std::string heading;
  std::getline(in, heading);
  std::vector<std::string> pending;  // keys whose text is on the next line
  for (std::string line; std::getline(in, line) && !line.empty();) {
    // Tested before the pattern below, which wants exactly two spaces and then a key, and would
    // report this line as unknown. Once the waiting keys have their text, pending is empty, so a
    // further continuation line is not stored.
    if (line.rfind("   ", 0) == 0) {  // the text of the keys of the line before
      for (const std::string& name : pending) keys[name] = line;
      pending.clear();
      continue;
    }
    std::smatch m;
    // The lazy first group ends at the first run of two or more spaces with text behind it, so
    // single spaces stay in the key column: "  F1, Alt+.   text" gives "F1, Alt+." and "text".
    if (!std::regex_match(line, m, std::regex(R"(  (\S.*?)(?:\s{2,}(\S.*))?)"))) {
      ADD_FAILURE() << "a keys line of an unknown form: " << line;
      continue;
    }
    pending = keyNames(m[1]);
    // Without text on this line an empty string is stored. The key then counts as named, and the
    // next line normally replaces the empty text; if none does, the fragment is not found and the
    // test fails.
    for (const std::string& name : pending) keys[name] = m[2];
    if (m[2].matched) pending.clear();
  }
  return keys;
}

// The manual page's KEYS section: each key of a .TP tag with its paragraph,
// the roff requests and escapes taken out.
std::map<std::string, std::string> manualKeys() {
  std::ifstream file(std::string(ROOMHEAT_SOURCE_DIR) + "/doc/roomheat.1");
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function. A file that cannot be opened gives an empty page, reported below as a missing
  // section.
  const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t start = page.find("\n.SH KEYS\n");
  EXPECT_NE(start, std::string::npos) << "the manual page has no KEYS section";
  if (start == std::string::npos) return {};
  // Searching from start + 1 steps over the newline that opens the KEYS heading, which would match
  // itself. If KEYS is the last section, end is npos and the count still reaches the end of the
  // page.
  const std::size_t end = page.find("\n.SH ", start + 1);
  std::istringstream in(page.substr(start, end - start));
  std::map<std::string, std::string> keys;
  std::vector<std::string> current;
  bool tagNext = false;
  auto plain = [](std::string text) {
    text = std::regex_replace(text, std::regex(R"(^\.[A-Z]+\s*)"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\&|")"), "");
    return text;
  };
  for (std::string line; std::getline(in, line);) {
    if (line == ".TP") {
      tagNext = true;
    } else if (line == ".PP" || line.rfind(".SH", 0) == 0) {
      // Text after a .PP or a heading belongs to no key until the next tag. The KEYS heading
      // itself also comes through here.
      current.clear();
    } else if (tagNext) {
      tagNext = false;
      // ".BR F1 " or " Alt+." : the tag's words, in any font.
      std::string tag = plain(line);
      // The F1 tag is "F1  or  Alt+." once its request and quotes are gone, and "F1 ,  Alt+."
      // after this step; keyNames() splits it at the comma and trims both names.
      tag = std::regex_replace(tag, std::regex(" or "), ", ");
      current = keyNames(tag);
    } else {
      // The entry is made here and not at the tag, so a key with no paragraph stays out of the map
      // and counts as not named.
      for (const std::string& name : current) keys[name] += plain(line) + " ";
    }
  }
  return keys;
}

TEST(DocumentedKeys, DoWhatTheProgramDoesWithThem) {
  for (const KeyCase& c : kKeys) {
    SCOPED_TRACE(c.name);
    const Key key = decode(c.bytes);
    switch (c.meaning) {
      case Meaning::Edit:
        EXPECT_EQ(editActionFor(key), c.action);
        break;
      case Meaning::HelpWindow:
        EXPECT_TRUE(PopupKeys::isHelpKey(key));
        break;
      case Meaning::RoomsWindow:
        EXPECT_TRUE(PopupKeys::isRoomsKey(key));
        break;
      case Meaning::BackUpAnswer:
        // A character like any other to the editor; the survey reads it.
        EXPECT_EQ(editActionFor(key), EditAction::EnterCharacter);
        // EnterCharacter is the action of many keys, so the code is what shows that the star
        // itself arrived.
        EXPECT_EQ(key.code, '*');
        break;
    }
  }
}

TEST(DocumentedKeys, HelpSaysWhatEachKeyDoes) {
  const std::map<std::string, std::string> documented = helpKeys();
  for (const KeyCase& c : kKeys) {
    SCOPED_TRACE(c.name);
    // ASSERT ends the test here, before at() could throw for the missing name.
    ASSERT_TRUE(documented.count(c.name)) << "--help does not name the key";
    EXPECT_NE(documented.at(c.name).find(c.help), std::string::npos) << documented.at(c.name);
  }
  // And names no key whose meaning is not checked above.
  for (const auto& [name, text] : documented) {
    bool known = false;
    for (const KeyCase& c : kKeys) known = known || name == c.name;
    EXPECT_TRUE(known) << "--help names " << name << " (" << text << ") unchecked";
  }
}

// Compared in one direction: each row must be found in the manual, while the help test also looks
// for documented keys that have no row.
TEST(DocumentedKeys, TheManualSaysWhatEachKeyDoes) {
  const std::map<std::string, std::string> documented = manualKeys();
  for (const KeyCase& c : kKeys) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(documented.count(c.name)) << "the KEYS section does not name the key";
    EXPECT_NE(documented.at(c.name).find(c.manual), std::string::npos) << documented.at(c.name);
  }
}

}  // namespace
}  // namespace roomheat
