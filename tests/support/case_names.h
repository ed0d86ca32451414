#pragma once
// Readable, stable names for the cases of parameterised tests: the case's
// index, then its text with letters and digits kept and anything else as
// '_', so that `ctest -N` lists the same names on every build and
// `ctest -R` can pick a case by what it tests.

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace roomheat::testing {

inline std::string caseName(std::size_t index, std::string_view text) {
  std::string name = "Case" + std::to_string(index);
  if (!text.empty()) name += '_';
  for (const char c : text.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    name += std::isalnum(byte) ? c : '_';
  }
  return name;
}

}  // namespace roomheat::testing
