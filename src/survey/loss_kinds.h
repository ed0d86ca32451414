#pragma once
// The seven kinds of heat loss, once: the field that holds each, the names
// the reports give it, and where it is added into the room's total. The rows
// stand in the room table's order, which every report follows.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "survey/survey_state.h"

namespace roomheat {

struct LossKind {
  float RoomLosses::*field;
  std::string_view csvColumn;    // the CSV table's column heading
  std::string_view htmlHeading;  // the HTML rooms table's column heading
  std::string_view name;         // the chart's name for it
  // The chart's letter and colour for it: the colours differ in lightness
  // too, and the letter names the kind where colour cannot (greyscale print).
  char mark;
  std::string_view colour;
  // The total adds the stored losses in a fixed order (infiltration, ceiling,
  // floor, slab, wall, glass, partition), which is not the table's: the
  // partition comes last.
  std::size_t addedInTotalAt;
};

inline constexpr auto kLossKinds = std::to_array<LossKind>({
    {&RoomLosses::infiltration, "infiltration", "Infil\u00ADtration", "Infiltration", 'I',
     "#102a4c", 0},
    {&RoomLosses::ceiling, "ceiling", "Ceiling", "Ceiling", 'C', "#a8460a", 1},
    {&RoomLosses::floor, "floor", "Floor", "Floor", 'F', "#f0c04a", 2},
    {&RoomLosses::slab, "slab", "Slab", "Slab", 'S', "#dcebf8", 3},
    {&RoomLosses::partition, "cold partition", "Cold partition", "Cold partition", 'P', "#8c8c8c",
     6},
    {&RoomLosses::wall, "wall", "Wall", "Wall", 'W', "#3f7fc4", 4},
    {&RoomLosses::glass, "glass", "Glass \u2212 wall", "Glass", 'G', "#7cc456", 5},
});

// Every loss field of a room has its row: the fields are the kinds' and the
// total.
static_assert(sizeof(RoomLosses) == (kLossKinds.size() + 1) * sizeof(float),
              "a loss field without its row in kLossKinds");

// The kinds in the order the total adds them.
constexpr std::array<const LossKind*, kLossKinds.size()> lossKindsInTotalOrder() {
  std::array<const LossKind*, kLossKinds.size()> order{};
  for (const LossKind& kind : kLossKinds) order[kind.addedInTotalAt] = &kind;
  return order;
}
// Each kind has its own place in the total.
static_assert(std::ranges::none_of(lossKindsInTotalOrder(),
                                   [](const LossKind* kind) { return kind == nullptr; }),
              "two loss kinds added in the total at one place");

}  // namespace roomheat
