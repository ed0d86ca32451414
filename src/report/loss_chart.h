#pragma once
// Where the heat goes: the house's loss by kind (infiltration, ceiling, ...),
// largest first with each kind's share, and the split of a room's bar into
// its kinds. Kinds are told apart by colour and by letter, so that the chart
// reads in greyscale print too.

#include <array>
#include <string>
#include <vector>

#include "survey/loss_kinds.h"

namespace roomheat {

using LossFigures = std::array<double, kLossKinds.size()>;  // in kLossKinds' order

struct KindShare {
  const LossKind* kind = nullptr;
  double btuh = 0;
  double sharePercent = 0;  // of the kinds' sum
};

// The kinds with a loss above 0, largest first (ties in table order), each
// with its part of their sum: the shares add up to 100. None when no kind
// loses heat.
std::vector<KindShare> lossByKind(const LossFigures& sums);

struct BarPart {
  const LossKind* kind = nullptr;
  double left = 0;  // from the bar's start
  double length = 0;
};

// The kinds with a loss above 0 laid end to end over `barLength`, each in
// proportion to its loss, in table order.
std::vector<BarPart> barParts(const LossFigures& losses, double barLength);

// The chart of the house's loss by kind as one <svg> element, or nothing when
// no kind loses heat: a bar per kind with its name, figure and share.
std::string lossByKindSvg(const std::vector<KindShare>& kinds);

// The key to the room chart's colours and letters, as an HTML list.
std::string lossLegendHtml();

// The parts of one room's bar as SVG rectangles, each with its letter where
// the part is wide enough to hold it.
std::string barPartsSvg(const std::vector<BarPart>& parts, double barLeft, double top,
                        double height);

}  // namespace roomheat
