#include "survey/plausible_answers.h"

#include <array>

#include "survey/help_texts.h"

namespace roomheat {

namespace {

constexpr PlausibleAnswer bounded(int tag, double low, double high, std::string_view unit,
                                  std::string_view what) {
  return {tag, true, low, high, unit, what};
}
constexpr PlausibleAnswer unbounded(int tag) { return {tag, false, 0, 0, {}, {}}; }

// The typical values of the help texts, widened: a factor above 2 is no
// building's, a room under 2 ft or over 100 ft long no house's.
constexpr auto kPlausibleAnswers = std::to_array<PlausibleAnswer>({
    bounded(1, 100, 250, "F", "water temperature"),
    bounded(2, 100, 2000, "BTU per foot", "baseboard rating"),
    bounded(3, 10, 150, "F", "design TD"),
    unbounded(4),  // the room name: checked as a name
    bounded(5, 6, 30, "ft", "height"),
    bounded(6, 2, 100, "ft", "length"),
    bounded(7, 2, 100, "ft", "width"),
    bounded(8, 0, 400, "ft", "exposed wall length"),
    unbounded(9),   // yes or no
    unbounded(10),  // yes or no
    bounded(11, 0, 4, "", "count of walls"),
    bounded(12, 1, 20, "ft", "opening height"),
    bounded(13, 1, 40, "ft", "opening width"),
    bounded(14, 0, 0.1, "", "air change factor"),
    bounded(15, 0, 2, "", "ceiling factor"),
    bounded(16, 0, 2, "", "floor factor"),
    bounded(17, 0, 2, "", "slab factor"),
    bounded(18, 0, 2, "", "partition factor"),
    bounded(19, 0, 200, "ft", "partition wall length"),
    bounded(20, 0, 2, "", "wall factor"),
    bounded(21, 0.1, 2, "", "opening factor"),
    unbounded(22),  // any answer finishes the room
});

constexpr bool inTagOrder() {
  for (std::size_t i = 0; i < kPlausibleAnswers.size(); ++i)
    if (kPlausibleAnswers[i].tag != kFirstQuestionTag + static_cast<int>(i)) return false;
  return true;
}
static_assert(kPlausibleAnswers.size() == static_cast<std::size_t>(kLastQuestionTag));
static_assert(inTagOrder());

}  // namespace

std::span<const PlausibleAnswer> plausibleAnswers() { return kPlausibleAnswers; }

const PlausibleAnswer* plausibleAnswerFor(int tag) {
  if (tag < kFirstQuestionTag || tag > kLastQuestionTag) return nullptr;
  return &kPlausibleAnswers[static_cast<std::size_t>(tag - kFirstQuestionTag)];
}

bool outsideBounds(const PlausibleAnswer& row, double value) {
  if (!row.bounded || value == 0) return false;
  return value < row.low || value > row.high;
}

}  // namespace roomheat
