#include "console/feet_and_inches.h"

#include <charconv>
#include <string>

namespace roomheat {

namespace {

constexpr char kFeetMark = '\'';
constexpr char kInchMark = '"';
constexpr double kInchesPerFoot = 12.0;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view withoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Digits with at most one point and at least one digit ("8", "8.5", ".5"),
// nothing else: no sign, no exponent, no blanks.
std::optional<double> plainFigure(std::string_view text) {
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (isDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  // from_chars reads neither a leading point nor a trailing one the same
  // way everywhere: give it a zero on each side.
  const std::string padded = "0" + std::string(text) + (text.back() == '.' ? "0" : "");
  double value = 0.0;
  const auto [end, error] = std::from_chars(padded.data(), padded.data() + padded.size(), value);
  if (error != std::errc{} || end != padded.data() + padded.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> feetAndInchesValue(std::string_view text) {
  const std::string_view form = withoutBlanks(text);
  const std::size_t feetMark = form.find(kFeetMark);
  if (feetMark == std::string_view::npos) {
    // Inches alone: 6".
    if (form.size() < 2 || form.back() != kInchMark) return std::nullopt;
    const std::optional<double> inches = plainFigure(form.substr(0, form.size() - 1));
    if (!inches) return std::nullopt;
    return *inches / kInchesPerFoot;
  }
  const std::optional<double> feet = plainFigure(form.substr(0, feetMark));
  if (!feet) return std::nullopt;
  std::string_view rest = withoutBlanks(form.substr(feetMark + 1));
  if (rest.empty()) return *feet;  // 8'
  if (rest.back() == kInchMark) rest.remove_suffix(1);
  const std::optional<double> inches = plainFigure(rest);
  if (!inches || *inches >= kInchesPerFoot) return std::nullopt;
  return *feet + *inches / kInchesPerFoot;
}

}  // namespace roomheat
