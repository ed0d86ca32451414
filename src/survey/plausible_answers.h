#pragma once
// What is plausible for the answer of each question, one row per question
// beside the help texts: generous bounds around the typical values they
// give, so that an answer outside them is probably a slip (a misplaced
// decimal point, inches typed as feet), never merely an unusual house.

#include <span>
#include <string_view>

namespace roomheat {

struct PlausibleAnswer {
  int tag;                // 1 to 22, as the help texts
  bool bounded = false;   // false: no number, or any number, is plausible
  double low = 0.0;       // the bounds, both plausible
  double high = 0.0;
  std::string_view unit;  // after the bounds in messages ("ft"), or empty
  std::string_view what;  // what the answer is, for messages ("height")
};

// Every row, in tag order.
std::span<const PlausibleAnswer> plausibleAnswers();
// The row of a tag; nullptr when the tag names no question.
const PlausibleAnswer* plausibleAnswerFor(int tag);

// Whether a number answered at the row's question is outside its bounds.
// 0, which Enter alone gives and which means "none of it", is never.
bool outsideBounds(const PlausibleAnswer& row, double value);

}  // namespace roomheat
