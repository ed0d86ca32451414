#pragma once
// A number of the room as it was answered, in full: the shortest decimal
// text that reads back as the stored single ("0.075", not the table's
// "0.08"; "12", "6.67", "1e+30").

#include <string>

namespace roomheat {

std::string enteredNumberText(float value);

// A figure the survey worked out (an opening's area, the glass area) to the
// 7 significant digits a single holds, without trailing zeros: "44.01" for
// the single nearest 6.67 x 3 + 4 x 6, where the shortest text that reads
// back is "44.010002".
std::string workedOutNumberText(float value);

}  // namespace roomheat
