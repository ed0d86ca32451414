#pragma once
// The example answer files (examples/*.txt) as the tests and the benchmark
// type them: the one source of the example house and its rooms. Each file
// starts with its header ("#" lines, not typed), then the three house
// answers; kitchen.txt then holds one room,
// KITCHEN, answered straight through to its last question.
//
// Header-only, for the benchmark too; the including target defines
// ROOMHEAT_SOURCE_DIR, the top of the source tree.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace roomheat::testing {

// The answers of the house questions, at the start of every example.
inline constexpr std::size_t kHouseAnswerCount = 3;

// The file examples/<name>.txt, byte for byte.
inline std::string exampleAnswerFile(std::string_view name) {
  const std::filesystem::path path =
      std::filesystem::path(ROOMHEAT_SOURCE_DIR) / "examples" / (std::string(name) + ".txt");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the example answers " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Its answer lines, each without its line end: the header's lines at its
// top are not answers, and are left out.
inline std::vector<std::string> exampleAnswerLines(std::string_view name) {
  const std::string text = exampleAnswerFile(name);
  std::vector<std::string> lines;
  bool inHeader = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos)
      throw std::runtime_error("example answers without a last line end");
    std::string line = text.substr(at, end - at);
    at = end + 1;
    inHeader = inHeader && line.starts_with('#');
    if (!inHeader) lines.push_back(std::move(line));
  }
  return lines;
}

// Lines as one answer text, each ended by a line end.
inline std::string answerText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// The example house: its three answers (water 180, 600 BTU per foot, TD 70).
inline const std::vector<std::string>& exampleHouseAnswers() {
  static const std::vector<std::string> house = [] {
    const std::vector<std::string> lines = exampleAnswerLines("kitchen");
    return std::vector<std::string>(lines.begin(), lines.begin() + kHouseAnswerCount);
  }();
  return house;
}

// The KITCHEN room from its name to its last answer (the empty line that
// finishes the room): 8 x 12 x 10, 22 feet of exposed wall, weather-stripped,
// openings 3 x 5 and 4 x 6, factors .1, .05, .8, .25 (over 10 feet) and .09.
inline const std::vector<std::string>& kitchenRoomAnswers() {
  static const std::vector<std::string> room = [] {
    const std::vector<std::string> lines = exampleAnswerLines("kitchen");
    return std::vector<std::string>(lines.begin() + kHouseAnswerCount, lines.end());
  }();
  return room;
}

}  // namespace roomheat::testing
