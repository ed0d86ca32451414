#pragma once
// Fixed-length, blank-padded text fields (the room name, the yes/no answers)
// and exact text comparison.

#include <cstddef>
#include <string>
#include <string_view>

namespace roomheat {

// A blank-padded field of exactly n characters (FixedText(n)).
struct FixedTextRef {
  char* field;
  std::size_t n;
};

void assignFixedText(char* field, std::size_t n, std::string_view text);
std::string fixedFieldText(const char* field, std::size_t n);
bool textEquals(std::string_view a, std::string_view b);

}  // namespace roomheat
