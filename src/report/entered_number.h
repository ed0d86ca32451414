#pragma once
// The answers of a room as they were given, in full, for the documents.

#include <array>
#include <string>

namespace roomheat {

// A number answered, in full: the shortest decimal text that reads back as
// the stored single ("0.075", not the table's "0.08"; "12", "6.67", "1e+30").
std::string enteredNumberText(float value);

// A figure the survey worked out (an opening's area, the glass area) to the
// 7 significant digits a single holds, without trailing zeros: "44.01" for
// the single nearest 6.67 x 3 + 4 x 6, where the shortest text that reads
// back is "44.010002".
std::string workedOutNumberText(float value);

// A yes/no answer's 1-character field as "yes" (a "+" first, as the survey
// reads it) or "no".
inline std::string yesNoText(const std::array<char, 1>& answer) {
  return answer[0] == '+' ? "yes" : "no";
}

}  // namespace roomheat
