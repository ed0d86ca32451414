#include "survey/loss_calculation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace roomheat {
namespace {

// The example room: TD 70, 8 x 12 x 10 with 22 ft of exposed wall.
struct ExampleRoom : ::testing::Test {
  ProjectSettings project{.waterTemperature = 180, .btuPerFoot = 600, .designTempDifference = 70};
  RoomRecord room = [] {
    RoomRecord r;
    r.height = 8;
    r.length = 12;
    r.width = 10;
    r.exposedWallLength = 22;
    r.airChangeFactor = 0.018f;
    r.ceilingFactor = 0.1f;
    r.floorFactor = 0.05f;
    r.slabFactor = 0.8f;
    r.partitionFactor = 0.25f;
    r.partitionWallLength = 10;
    r.wallFactor = 0.09f;
    r.openingFactor = 0.56f;
    r.glassArea = 39;
    return r;
  }();
};

TEST_F(ExampleRoom, EveryLossAndTheTotalToSinglePrecision) {
  const RoomLosses losses = computeLosses(project, room);
  EXPECT_FLOAT_EQ(losses.infiltration, 1209.6f);
  EXPECT_FLOAT_EQ(losses.ceiling, 840.0f);
  EXPECT_FLOAT_EQ(losses.floor, 420.0f);
  EXPECT_FLOAT_EQ(losses.slab, 1232.0f);
  EXPECT_FLOAT_EQ(losses.wall, 1108.8f);
  EXPECT_FLOAT_EQ(losses.glass, 1283.1f);
  EXPECT_FLOAT_EQ(losses.partition, 1400.0f);
  EXPECT_FLOAT_EQ(losses.total, 7493.5f);
}

TEST_F(ExampleRoom, TotalIsTheSumOfTheStoredSingles) {
  const RoomLosses l = computeLosses(project, room);
  long double sum = l.infiltration;
  for (float part : {l.ceiling, l.floor, l.slab, l.wall, l.glass, l.partition}) sum += part;
  EXPECT_EQ(l.total, static_cast<float>(sum));
}

TEST_F(ExampleRoom, ZeroDesignDifferenceGivesZeroLosses) {
  project.designTempDifference = 0;
  const RoomLosses losses = computeLosses(project, room);
  for (float loss : {losses.infiltration, losses.ceiling, losses.floor, losses.slab, losses.wall,
                     losses.glass, losses.partition, losses.total})
    EXPECT_EQ(loss, 0.0f);
}

TEST_F(ExampleRoom, WallFactorAboveOpeningFactorLowersTheTotal) {
  room.wallFactor = 0.6f;
  const RoomLosses losses = computeLosses(project, room);
  EXPECT_LT(losses.glass, 0.0f);
  EXPECT_FLOAT_EQ(losses.glass, 70.0f * (0.56f - 0.6f) * 39.0f);
}

TEST(ComputeLosses, AllZeroRoomGivesZeroLosses) {
  const RoomLosses losses = computeLosses(ProjectSettings{.designTempDifference = 70}, RoomRecord{});
  EXPECT_EQ(losses.total, 0.0f);
  EXPECT_EQ(losses.infiltration, 0.0f);
  EXPECT_EQ(losses.glass, 0.0f);
}

TEST(ComputeLosses, ProductFormedWideBeforeRounding) {
  // 100 x 3e38 passes the single range, but the stored loss (3e35) fits,
  // because the product is formed in long double.
  RoomRecord room;
  room.slabFactor = 3e38f;
  room.exposedWallLength = 1e-5f;
  const RoomLosses losses = computeLosses(ProjectSettings{.designTempDifference = 100}, room);
  EXPECT_FLOAT_EQ(losses.slab, static_cast<float>(100.0L * 3e38f * 1e-5f));
}

TEST(ComputeLosses, FigureBeyondSingleRangeRaisesOverflow) {
  RoomRecord room;
  room.slabFactor = 3e38f;
  room.exposedWallLength = 10;
  const ProjectSettings project{.designTempDifference = 70};
  try {
    computeLosses(project, room);
    FAIL() << "no error raised";
  } catch (const StopSignal& stop) {
    EXPECT_EQ(stop.code(), kOverflow);
    EXPECT_EQ(stop.operation(), Operation::ComputeLosses);
  }
  EXPECT_FALSE(lossesThatFit(project, room).has_value());
}

TEST(ComputeLosses, TotalBeyondSingleRangeIsCaughtThoughEachLossFits) {
  RoomRecord room;
  room.slabFactor = 3e38f;  // slab 3e38
  room.exposedWallLength = 1;
  room.wallFactor = 3e38f;  // wall 3e38
  room.height = 1;
  const ProjectSettings project{.designTempDifference = 1};
  EXPECT_FALSE(lossesThatFit(project, room).has_value());
  EXPECT_THROW(computeLosses(project, room), StopSignal);
}

struct RoundCase {
  long double value;
  bool fits;
};

class RoundToSingle : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToSingle, FitsExactlyWhenTheRoundedValueIsFinite) {
  const RoundCase c = GetParam();
  const std::optional<float> single = roundToSingle(c.value);
  ASSERT_EQ(single.has_value(), c.fits);
  if (c.fits) {
    EXPECT_TRUE(std::isfinite(*single));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RoundToSingle,
    ::testing::Values(RoundCase{0.0L, true}, RoundCase{FLT_MAX, true}, RoundCase{-FLT_MAX, true},
                      // Just above the largest single, still rounding down to it.
                      RoundCase{static_cast<long double>(FLT_MAX) * (1 + 1e-9L), true},
                      RoundCase{std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103), false},
                      RoundCase{-1e39L, false}, RoundCase{INFINITY, false},
                      RoundCase{NAN, false}));

TEST(StoreSingle, JustAboveLargestSingleStoresLargestSingle) {
  EXPECT_EQ(storeSingle(static_cast<long double>(FLT_MAX) * (1 + 1e-9L), Operation::StoreAnswer),
            FLT_MAX);
}

struct QuotientCase {
  long double dividend;
  long double divisor;
  ErrorNumber error;
};

TEST(StoreQuotient, ZeroDivisorRaisesOverflowForZeroAndDivisionByZeroOtherwise) {
  for (const QuotientCase& c : {QuotientCase{0, 0, kOverflow}, QuotientCase{5, 0, kDivisionByZero},
                                QuotientCase{-5, 0, kDivisionByZero}}) {
    try {
      storeQuotient(c.dividend, c.divisor, Operation::ShowStepResult);
      ADD_FAILURE() << c.dividend << " / 0 raised nothing";
    } catch (const StopSignal& stop) {
      EXPECT_EQ(stop.code(), c.error) << c.dividend << " / 0";
    }
  }
  EXPECT_FLOAT_EQ(storeQuotient(7493.5L, 600, Operation::ShowStepResult), 7493.5f / 600);
}

struct FeetCase {
  std::int16_t btuPerFoot;
  float total;
  std::optional<float> feet;
};

TEST(BaseboardFeet, NoFigureForTotalAtOrBelowZeroOrZeroBtuPerFoot) {
  const FeetCase cases[] = {
      {600, 7493.5f, 7493.5f / 600.0f},
      {600, 0.0f, std::nullopt},
      {600, -10.0f, std::nullopt},
      {0, 7493.5f, std::nullopt},
      {-100, 500.0f, -5.0f},
  };
  for (const FeetCase& c : cases) {
    const std::optional<float> feet =
        baseboardFeet(ProjectSettings{.btuPerFoot = c.btuPerFoot}, c.total);
    ASSERT_EQ(feet.has_value(), c.feet.has_value()) << c.btuPerFoot << " " << c.total;
    if (feet) {
      EXPECT_FLOAT_EQ(*feet, *c.feet);
    }
  }
}

}  // namespace
}  // namespace roomheat
