#include "survey/loss_calculation.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

#include "survey/loss_kinds.h"

namespace roomheat {
namespace {

// The example room: TD 70, 8 x 12 x 10 with 22 ft of exposed wall.
struct ExampleRoom : ::testing::Test {
  // GoogleTest builds a new fixture object for each test, so a test may change project or room
  // without affecting the others.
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
    // Two openings, 3 x 5 and 4 x 6: 15 + 24 = 39 square feet.
    r.glassArea = 39;
    return r;
  }();
};

// The wall is charged on its gross area, 22 x 8 = 176, giving 0.09 x 70 x 176 = 1108.8. Openings
// are not deducted there; the glass loss adds only the difference between the factors, 39 x 70 x
// (0.56 - 0.09) = 1283.1. Charging glass at the full 0.56 would count its area twice.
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

// The rooms of the examples as their answers leave the record, and their
// figures as the reports show them: each loss and the total in whole BTUH,
// the feet in tenths (KITCHEN at 600 BTU per foot, the house at 580), TD 70.
struct ReportedRoom {
  const char* name;
  std::int16_t btuPerFoot;
  RoomRecord room;
  // infiltration, ceiling, floor, slab, partition, wall, glass
  std::array<long, 7> losses;
  // Rounded from the unrounded sum, so it can differ from adding the rounded losses: FAMILY RM's
  // add up to 19576 but its total is 19575, and DEN's add up to 3901 against 3902.
  long total;
  // Whole tenths allow an exact integer comparison: 7493.5 / 600 = 12.489, times 10 is 124.89,
  // which rounds to 125.
  long feetInTenths;
};

// All thirteen parameters are floats, so swapped arguments still compile. The opening factor and
// glass area come before the ceiling factor, and the wall factor comes last.
RoomRecord answered(float height, float length, float width, float exposedWall, float airChange,
                    float opening, float glassArea, float ceiling, float floor, float slab,
                    float partition, float partitionWall, float wall) {
  RoomRecord room;
  room.height = height;
  room.length = length;
  room.width = width;
  room.exposedWallLength = exposedWall;
  room.airChangeFactor = airChange;
  room.openingFactor = opening;
  room.glassArea = glassArea;
  room.ceilingFactor = ceiling;
  room.floorFactor = floor;
  room.slabFactor = slab;
  room.partitionFactor = partition;
  room.partitionWallLength = partitionWall;
  room.wallFactor = wall;
  return room;
}

const ReportedRoom kReportedRooms[] = {
    {"KITCHEN",
     600,
     answered(8, 12, 10, 22, 0.018f, 0.56f, 39, 0.1f, 0.05f, 0.8f, 0.25f, 10, 0.09f),
     {1210, 840, 420, 1232, 1400, 1109, 1283},
     7494,
     125},
    // main entry, weather-stripped: openings 6.67 x 3 and 4 x 6
    {"LIVING",
     580,
     answered(8, 18, 14, 32, 0.027f, 0.56f, 44.01f, 0, 0.08f, 0, 0, 0, 0.09f),
     {3810, 0, 1411, 0, 0, 1613, 1448},
     8282,
     143},
    // 3 walls, not weather-stripped, a 6 x 12 opening above 70 sq ft
    {"FAMILY RM",
     580,
     answered(8, 16, 14, 44, 0.054f, 1.13f, 112, 0.05f, 0.08f, 0, 0.05f, 14, 0.09f),
     {6774, 784, 1254, 0, 392, 2218, 8154},
     19575,
     338},
    {"DEN",
     580,
     answered(8, 12, 11, 23, 0.012f, 0.56f, 12, 0.03f, 0, 0.81f, 0, 0, 0.08f),
     {887, 277, 0, 1304, 0, 1030, 403},
     3902,
     67},
};

TEST(ReportedRooms, LossesTotalAndFeetAsTheReportsShowThem) {
  for (const ReportedRoom& r : kReportedRooms) {
    const ProjectSettings project{
        .waterTemperature = 180, .btuPerFoot = r.btuPerFoot, .designTempDifference = 70};
    const RoomLosses l = computeLosses(project, r.room);
    // Must keep the order of ReportedRoom::losses, with partition ahead of wall, because the two
    // arrays are compared by index.
    const std::array<float, 7> losses = {l.infiltration, l.ceiling, l.floor, l.slab,
                                         l.partition,    l.wall,    l.glass};
    for (std::size_t i = 0; i < losses.size(); ++i)
      EXPECT_EQ(std::lround(losses[i]), r.losses[i]) << r.name << " loss " << i;
    EXPECT_EQ(std::lround(l.total), r.total) << r.name;
    const std::optional<float> feet = baseboardFeet(project, l.total);
    ASSERT_TRUE(feet) << r.name;
    EXPECT_EQ(std::lround(*feet * 10), r.feetInTenths) << r.name;
  }
}

TEST_F(ExampleRoom, ZeroDesignDifferenceGivesZeroLosses) {
  project.designTempDifference = 0;
  const RoomLosses losses = computeLosses(project, room);
  for (float loss : {losses.infiltration, losses.ceiling, losses.floor, losses.slab, losses.wall,
                     losses.glass, losses.partition, losses.total})
    EXPECT_EQ(loss, 0.0f);
}

// A negative glass loss is neither clamped to zero nor left out: it lowers the total.
TEST_F(ExampleRoom, WallFactorAboveOpeningFactorGivesANegativeGlassLoss) {
  room.wallFactor = 0.6f;
  const RoomLosses losses = computeLosses(project, room);
  // 0.56 - 0.6 in singles is -0.04000002
  EXPECT_FLOAT_EQ(losses.glass, -109.20006f);
  // wall 7392 with the new factor, the other losses as before
  EXPECT_FLOAT_EQ(losses.total, 12384.4f);
}

TEST(ComputeLosses, AllZeroRoomGivesZeroLosses) {
  const RoomLosses losses =
      computeLosses(ProjectSettings{.designTempDifference = 70}, RoomRecord{});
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
  EXPECT_FLOAT_EQ(losses.slab, 3e35f);
}

// 3e38 x 10 x 70 = 2.1e41, far above the largest single of about 3.4e38.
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

// Slab and wall are 3e38 each and fit, but their sum of 6e38 does not, so the total needs a range
// check of its own.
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

// The total adds the losses in a fixed order: infiltration, ceiling, floor,
// slab, wall, glass, then the partition last, not in the table's order
// (partition before wall and glass).
TEST(ComputeLosses, TheTotalAddsTheLossesInItsFixedOrder) {
  std::vector<float RoomLosses::*> order;
  for (const LossKind* kind : lossKindsInTotalOrder()) order.push_back(kind->field);
  EXPECT_EQ(order,
            (std::vector<float RoomLosses::*>{
                &RoomLosses::infiltration, &RoomLosses::ceiling, &RoomLosses::floor,
                &RoomLosses::slab, &RoomLosses::wall, &RoomLosses::glass, &RoomLosses::partition}));

  // A wall loss of 2^65 and a glass loss of -2^65 cancel, and a partition
  // loss of 1 added after them stays: the total is 1. Added before them, as
  // the table lists it, the 1 would be lost against 2^65 (even in long
  // double) and the total would be 0.
  RoomRecord room;
  room.height = 1;
  room.wallFactor = 0x1p32f;
  room.exposedWallLength = 0x1p33f;  // wall 2^65
  room.openingFactor = 0;
  room.glassArea = 0x1p33f;  // glass (0 - 2^32) x 2^33 = -2^65
  room.partitionFactor = 1;
  room.partitionWallLength = 1;  // partition 1
  const RoomLosses losses = computeLosses(ProjectSettings{.designTempDifference = 1}, room);
  ASSERT_EQ(losses.wall, 0x1p65f);
  ASSERT_EQ(losses.glass, -0x1p65f);
  ASSERT_EQ(losses.partition, 1.0f);
  EXPECT_EQ(losses.slab + losses.infiltration + losses.ceiling + losses.floor, 0.0f);
  EXPECT_EQ(losses.total, 1.0f);
}

// The excess of one part in 1e9 is less than half the gap between neighbouring singles at this
// size, so rounding to nearest gives FLT_MAX. Comparing the wide value with FLT_MAX before
// rounding would wrongly report an overflow. The long double cast matters too, since a single
// could not hold the excess.
TEST(StoreSingle, JustAboveLargestSingleStoresLargestSingle) {
  EXPECT_EQ(storeSingle(static_cast<long double>(FLT_MAX) * (1 + 1e-9L), Operation::StoreAnswer),
            FLT_MAX);
}

struct QuotientCase {
  long double dividend;
  long double divisor;
  ErrorNumber error;
};

// With a zero divisor the dividend picks the error: 0 / 0 is an overflow, while 5 / 0 and -5 / 0
// are both divisions by zero, whatever the sign.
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
  EXPECT_FLOAT_EQ(storeQuotient(7493.5L, 600, Operation::ShowStepResult), 12.489167f);
}

struct FeetCase {
  std::int16_t btuPerFoot;
  float total;
  std::optional<float> feet;
};

// Only a BTU per foot of exactly zero withholds the figure; a negative one is still divided, so
// 500 / -100 gives -5 feet. The total, in contrast, must be above zero.
TEST(BaseboardFeet, NoFigureForTotalAtOrBelowZeroOrZeroBtuPerFoot) {
  const FeetCase cases[] = {
      {600, 7493.5f, 12.489167f}, {600, 0.0f, std::nullopt}, {600, -10.0f, std::nullopt},
      {0, 7493.5f, std::nullopt}, {-100, 500.0f, -5.0f},
  };
  for (const FeetCase& c : cases) {
    const std::optional<float> feet =
        baseboardFeet(ProjectSettings{.btuPerFoot = c.btuPerFoot}, c.total);
    // Stops the test on a mismatch, so the expected feet are read below only when they hold a
    // value.
    ASSERT_EQ(feet.has_value(), c.feet.has_value()) << c.btuPerFoot << " " << c.total;
    if (feet) {
      EXPECT_FLOAT_EQ(*feet, *c.feet);
    }
  }
}

}  // namespace
}  // namespace roomheat
