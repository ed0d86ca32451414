/*
 * Turns what a wait last saw into a failed gtest assertion: waitFailed streams the screen through
 * numberedRows and any raw output through lastBytes, both stateless string builders.
 */
#include "support/wait_report.h"

#include <cstdio>

namespace roomheat::testing {

std::string numberedRows(const std::vector<std::string>& rows) {
  // Only the tail is trimmed, so blank rows between filled ones keep their numbers.
  std::size_t shown = rows.size();
  while (shown > 0 && rows[shown - 1].empty()) --shown;
  std::string text;
  for (std::size_t i = 0; i < shown; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%2zu|", i + 1);
    text += number + rows[i] + "\n";
  }
  return shown == 0 ? "(a blank screen)\n" : text;
}

std::string lastBytes(std::string_view output, std::size_t count) {
  // The size test keeps the unsigned subtraction from wrapping when the output is shorter than
  // count.
  const std::string_view tail =
      output.size() > count ? output.substr(output.size() - count) : output;
  std::string text;
  for (const char c : tail) {
    // Where char is signed, a byte such as 0xC3 would be negative and count as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\\') {
      // Doubled, so a backslash in the output is not mistaken for an escape.
      text += "\\\\";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      text += escaped;
    } else {
      text += c;
    }
  }
  return text;
}

::testing::AssertionResult waitFailed(std::string_view waitedFor, std::chrono::milliseconds timeout,
                                      const std::vector<std::string>& screen,
                                      std::string_view output) {
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  result << "waited " << timeout.count() << " ms for " << waitedFor << "; the screen:\n"
         << numberedRows(screen);
  if (!output.empty())
    result << "the last bytes written (of " << output.size() << "): \"" << lastBytes(output)
           << "\"";
  return result;
}

}  // namespace roomheat::testing
