// Fixed-length, blank-padded fields and exact text comparison.

#include "console/fixed_text.h"

#include <algorithm>
#include <cstring>

namespace roomheat {

void assignFixedText(char* field, std::size_t n, std::string_view text) {
  if (n == 0) return;
  // Longer text loses its tail; shorter text is filled up: "AB" in a field of 5 gets three blanks.
  const std::size_t kept = std::min(text.size(), n);
  std::memcpy(field, text.data(), kept);
  std::memset(field + kept, ' ', n - kept);
}

std::string fixedFieldText(const char* field, std::size_t n) {
  return n == 0 ? std::string() : std::string(field, n);
}

// Padding counts: "A" and "A " are unequal.
bool textEquals(std::string_view a, std::string_view b) { return a == b; }

}  // namespace roomheat
