// A saved answer reads back as it was typed: every character the line editor
// can put into a line, written by the saver and read back by the answer
// file's keys into the same editor, gives the same line.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "answers/answer_saver.h"
#include "console/answer_input.h"
#include "console/line_editor.h"
#include "console/screen.h"
#include "support/fakes.h"
#include "support/scratch_folder.h"
#include "terminal/piped_keys.h"

namespace roomheat {
namespace {


// Every code the editor puts into the text when its key is pressed.
std::vector<std::uint8_t> editorCharacters() {
  std::vector<std::uint8_t> codes;
  for (int code = 0; code < 256; ++code) {
    const Key key = Key::character(static_cast<std::uint8_t>(code));
    if (editActionFor(key) == EditAction::EnterCharacter)
      codes.push_back(static_cast<std::uint8_t>(code));
  }
  return codes;
}

// The lines saved one after the other, then read back through the answer
// file's keys, each into a fresh answer line.
std::vector<std::string> savedAndReadBack(const std::vector<std::string>& lines) {
  const testing::ScratchFolder folder("round-trip");
  const std::string path = folder.file("house.txt").string();
  const SaveFile file = createSaveFile(path);
  EXPECT_GE(file.fd, 0) << file.problem;
  AnswerSaver saver(file.fd, file.name);
  for (const std::string& line : lines) saver.lineAccepted(line);
  ::close(file.fd);

  std::vector<std::string> read;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  PipedKeys keys(fd);
  Screen screen;
  testing::RecordingDisplay display;
  AnswerInput input(screen, keys, display);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.clearTextWindow();
    read.push_back(input.readAnswerLine(InputOptions{}));
  }
  EXPECT_FALSE(keys.nextKey().has_value()) << "keys left over after the last line";
  ::close(fd);
  return read;
}

TEST(AnswerRoundTrip, TheCharactersTheEditorTakesAreTheTextAndCodePageCharacters) {
  const std::vector<std::uint8_t> codes = editorCharacters();
  // Ctrl+A, D, O, P, Q, S, V to Z, and 32 to 255 but 253.
  EXPECT_EQ(codes.size(), 11u + 224u - 1u);
  for (const std::uint8_t code : {1, 4, 15, 16, 17, 19, 22, 26, 32, 127, 128, 252, 254, 255}) {
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << int(code);
  }
  for (const std::uint8_t code : {0, 2, 3, 5, 13, 27, 253}) {
    EXPECT_EQ(std::find(codes.begin(), codes.end(), code), codes.end()) << int(code);
  }
}

TEST(AnswerRoundTrip, EachCharacterAloneAndBetweenOthersReadsBackAsSaved) {
  std::vector<std::string> lines;
  for (const std::uint8_t code : editorCharacters()) {
    const std::string c(1, static_cast<char>(code));
    lines.push_back(c);
    lines.push_back("8" + c + "5");
    lines.push_back(c + c + " " + c);
  }
  const std::vector<std::string> read = savedAndReadBack(lines);
  ASSERT_EQ(read.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(read[i], lines[i]) << "line " << i << ", code "
                                 << int(static_cast<std::uint8_t>(lines[i][0]));
  }
}

TEST(AnswerRoundTrip, RandomLinesUpToTheEditorsLengthReadBackAsSaved) {
  const std::vector<std::uint8_t> codes = editorCharacters();
  std::mt19937 random(20261224);
  std::uniform_int_distribution<std::size_t> pick(0, codes.size() - 1);
  std::uniform_int_distribution<std::size_t> length(0, LineEditor::kMaxLength);
  std::vector<std::string> lines;
  for (int n = 0; n < 300; ++n) {
    std::string line(n == 0 ? LineEditor::kMaxLength : length(random), ' ');
    for (char& c : line) c = static_cast<char>(codes[pick(random)]);
    lines.push_back(line);
  }
  const std::vector<std::string> read = savedAndReadBack(lines);
  ASSERT_EQ(read.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(read[i], lines[i]) << "line " << i;
}

}  // namespace
}  // namespace roomheat
