/*
 * Works out a room's losses in long double and rounds them to singles for storage. One template
 * holds the formulas, and its callers differ only in what happens when a figure does not fit:
 * computeLosses raises an error, while lossesThatFit reports it by returning nothing.
 */
#include "survey/loss_calculation.h"

#include "survey/loss_kinds.h"

namespace roomheat {

namespace {

template <typename Store>
RoomLosses lossesWith(const ProjectSettings& project, const RoomRecord& room, Store store) {
  // Being long double, this first factor makes the products that start with it wide as well.
  const long double td = project.designTempDifference;
  RoomLosses losses;
  losses.infiltration = store(td * room.airChangeFactor * room.height * room.length * room.width);
  losses.ceiling = store(td * room.ceilingFactor * room.length * room.width);
  losses.floor = store(td * room.floorFactor * room.length * room.width);
  losses.slab = store(td * room.slabFactor * room.exposedWallLength);
  losses.wall = store(td * room.wallFactor * room.exposedWallLength * room.height);
  // The wall loss above already covers the full wall, openings included, so only the difference is
  // charged here. With a TD of 70, factors 0.75 and 0.25 and 20 of glass, that is 70 * 0.5 * 20 =
  // 700. A wall factor above the opening's makes it negative.
  losses.glass =
      store(td * (static_cast<long double>(room.openingFactor) - room.wallFactor) * room.glassArea);
  losses.partition = store(td * room.partitionFactor * room.partitionWallLength * room.height);
  long double sum = 0;
  for (const LossKind* kind : lossKindsInTotalOrder()) sum += losses.*(kind->field);
  losses.total = store(sum);
  return losses;
}

}  // namespace

float storeSingle(long double value, Operation where) {
  const std::optional<float> single = roundToSingle(value);
  // Must not return, as the next line reads the value.
  if (!single) raiseError(kOverflow, where);
  return *single;
}

float storeQuotient(long double dividend, long double divisor, Operation where) {
  if (divisor == 0) raiseError(dividend == 0 ? kOverflow : kDivisionByZero, where);
  return storeSingle(dividend / divisor, where);
}

RoomLosses computeLosses(const ProjectSettings& project, const RoomRecord& room) {
  return lossesWith(project, room,
                    [](long double value) { return storeSingle(value, Operation::ComputeLosses); });
}

std::optional<RoomLosses> lossesThatFit(const ProjectSettings& project, const RoomRecord& room) {
  bool fits = true;
  const RoomLosses losses = lossesWith(project, room, [&fits](long double value) {
    const std::optional<float> single = roundToSingle(value);
    if (!single) fits = false;
    // The 0 only lets the calculation run on; once fits is false the figures are discarded.
    return single.value_or(0.0f);
  });
  if (!fits) return std::nullopt;
  return losses;
}

void computeLosses(SurveyState& state) { state.losses = computeLosses(state.project, state.room); }

std::optional<float> baseboardFeet(const ProjectSettings& project, float total) {
  // Written as a negation so that a NaN total is turned away too. Testing btuPerFoot here keeps
  // storeQuotient from raising its zero-divisor error.
  if (!(total > 0) || project.btuPerFoot == 0) return std::nullopt;
  return storeQuotient(total, project.btuPerFoot, Operation::ShowStepResult);
}

}  // namespace roomheat
