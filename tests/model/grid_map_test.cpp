#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/model.h"

namespace {

void buildFor(int positions, int gridPositions) {
  program.positions = static_cast<std::uint16_t>(positions);
  program.gridPositions = static_cast<std::uint16_t>(gridPositions);
  buildGridMap();
}

TEST(RoundHalfDownTest, HalvesRoundDown) {
  struct Case {
    float x;
    int expected;
  } cases[] = {{2.5f, 2},  {2.5001f, 3}, {0.49f, 0},  {0.0f, 0},    {0.5f, 0},
               {0.51f, 1}, {11.3778f, 11}, {22.7556f, 23}, {4095.5f, 4095}, {8191.75f, 8192},
               {-2.7f, -2}};
  for (const Case& c : cases) EXPECT_EQ(roundHalfDown(c.x), c.expected) << c.x;
  // Values no position can take are limited rather than overflowing the int.
  EXPECT_EQ(roundHalfDown(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
  EXPECT_EQ(roundHalfDown(std::nanf("")), 0);
}

TEST(GridMapTest, OneStepPerPosition) {
  buildFor(4096, 4096);
  EXPECT_EQ(gridMap.gridStep, 1.0f);
  for (int p = 0; p < 2 * 4096; ++p) {
    ASSERT_EQ(gridMap.gridIndex[p], p + 1) << p;
    ASSERT_EQ(gridMap.gridStart[p], static_cast<float>(p)) << p;
  }
  // With a step of one position both conversions give the step number itself.
  for (int g : {1, 2, 100, 4096}) {
    EXPECT_EQ(gridStepFirstPosition(g), g);
    EXPECT_EQ(gridStepLastPosition(g), g);
  }
  EXPECT_EQ(gridDistance(7), 7);
}

TEST(GridMapTest, CoarseGridOf360On4096) {
  buildFor(4096, 360);
  EXPECT_EQ(gridMap.gridStep, static_cast<float>(4096.0L / 360.0L));
  for (int p = 0; p <= 10; ++p) EXPECT_EQ(gridMap.gridIndex[p], 1) << p;
  for (int p = 11; p <= 22; ++p) EXPECT_EQ(gridMap.gridIndex[p], 2) << p;
  EXPECT_EQ(gridMap.gridIndex[23], 3);
  EXPECT_EQ(gridMap.gridStart[0], 0.0f);
  EXPECT_EQ(gridMap.gridStart[11], gridMap.gridStep);
  EXPECT_EQ(gridMap.gridIndex[4096], 361);
  EXPECT_EQ(gridMap.gridIndex[8191], 720);

  // The step starts are accumulated, each one float32 sum of the one before and the step.
  float d = 0.0f;
  for (int k = 1; k <= 720; ++k) {
    int first = roundHalfDown(d);
    if (first < 8192) {
      ASSERT_EQ(gridMap.gridIndex[first], k) << k;
      ASSERT_EQ(gridMap.gridStart[first], d) << k;
    }
    d = d + gridMap.gridStep;
  }

  EXPECT_EQ(gridStepFirstPosition(1), 1);
  EXPECT_EQ(gridStepLastPosition(1), 11);
  EXPECT_EQ(gridStepFirstPosition(2), 12);
  EXPECT_EQ(gridStepLastPosition(2), 23);
  EXPECT_EQ(gridStepLastPosition(360), 4096);
  EXPECT_EQ(gridDistance(1), 11);
  EXPECT_EQ(gridDistance(2), 23);
  EXPECT_EQ(gridDistance(180), 2048);
  EXPECT_EQ(gridDistance(0), 0);
}

TEST(GridMapTest, FinerGridThanPositionsSkipsSteps) {
  buildFor(1000, 2000);
  EXPECT_EQ(gridMap.gridStep, 0.5f);
  for (int p = 0; p < 2000; ++p) {
    ASSERT_EQ(gridMap.gridIndex[p], 2 * p + 2) << p;
    ASSERT_EQ(gridMap.gridStart[p], p + 0.5f) << p;
  }
  // Steps that no position carries convert to themselves.
  EXPECT_EQ(gridStepFirstPosition(1), 1);
  EXPECT_EQ(gridStepFirstPosition(3), 3);
  EXPECT_EQ(gridStepFirstPosition(4), 2);
  EXPECT_EQ(gridStepLastPosition(2), 1);
  EXPECT_EQ(gridDistance(3), 1);  // 1.5 rounds down
}

TEST(GridMapTest, SmallestAndLargestGrids) {
  buildFor(1, 4096);
  // Position 0 gets the first step that ends above 0.5, position 1 the first above 1.5.
  EXPECT_EQ(gridMap.gridIndex[0], 2049);
  EXPECT_EQ(gridMap.gridIndex[1], 6145);
  EXPECT_EQ(gridMap.gridStart[0], 2048.0f / 4096.0f);
  buildFor(4096, 1);
  EXPECT_EQ(gridMap.gridStep, 4096.0f);
  EXPECT_EQ(gridMap.gridIndex[0], 1);
  EXPECT_EQ(gridMap.gridIndex[4095], 1);
  EXPECT_EQ(gridMap.gridIndex[4096], 2);
  EXPECT_EQ(gridMap.gridIndex[8191], 2);
}

TEST(GridMapTest, ValuesOutsideTheRangeStayInsideTheTable) {
  // The map covers at most two revolutions of 4096 positions whatever the record holds.
  buildFor(0, 0);
  buildFor(65535, 1);
  EXPECT_EQ(gridMap.gridIndex[8191], 2);
  buildFor(100, 65535);
  EXPECT_EQ(gridMap.gridStep, 100.0f / 4096.0f);
}

}  // namespace
