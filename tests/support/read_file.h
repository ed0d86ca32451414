#pragma once
// A whole file's bytes, for tests that compare files (reports, saved answers).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace roomheat::testing {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace roomheat::testing
