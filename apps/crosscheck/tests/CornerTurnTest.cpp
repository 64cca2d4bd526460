// Where the crosscheck lets one program turn a corner square and the other round it: only within
// the mitre of one corner of the part the wire goes round outside, never over the mouth of a slot
// narrower than the wire's path, where the reaches of its two corners meet and the way the wire
// turns decides what it cuts. The slot plate of the crosscheck (40 x 30, the slot 0.15 wide from
// (20,30) down to y 22), right 0.1 counter-clockwise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "apps/crosscheck/tests/CutReading.h"

using namespace crosscheck;

namespace {

TEST(CornerTurn, OnlyALoneCornerMayBeTurnedEitherWay) {
  const std::vector<Vertex> slot = {{0, 0, 0},      {40, 0, 0},  {40, 30, 0}, {20.15, 30, 0},
                                    {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};
  const std::vector<OuterCorner> corners = OuterCorners(slot, true, 0.1);
  // The plate's four corners and the slot mouth's two: the floor's corners are inner ones.
  EXPECT_EQ(corners.size(), 6u);
  const double s = std::sqrt(0.5);
  struct Row {
    const char* name;
    Pt p;
    bool either;
  } rows[] = {
      {"the plate's corner (40,30) turned round", {40 + 0.1 * s, 30 + 0.1 * s}, true},
      {"the plate's corner (40,30) turned square", {40.1, 30.1}, true},
      {"beyond that corner's mitre", {40.11, 30.11}, false},
      {"beside the plate's right edge", {40.1, 15}, false},
      {"the mouth's corner (20.15,30) turned round, beyond the other corner's reach",
       {20.15 + 0.1 * std::cos(kPi * 100 / 180), 30 + 0.1 * std::sin(kPi * 100 / 180)}, true},
      {"the mouth's corner (20.15,30) turned round, within the other corner's reach",
       {20.15 + 0.1 * std::cos(kPi * 120 / 180), 30 + 0.1 * std::sin(kPi * 120 / 180)}, false},
      {"where the circles about the mouth's corners cross", {20.075, 30 + std::sqrt(0.01 - 0.075 * 0.075)}, false},
      {"straight across the mouth at the compensation", {20.075, 30.1}, false},
      {"the mouth's corner (20.15,30) turned square", {20.05, 30.1}, false},
  };
  for (const Row& r : rows) EXPECT_EQ(TurnsOneCorner(corners, r.p, kTol), r.either) << r.name;
  // The wire on the left of the vertex order (inside the plate): the plate's corners are inner
  // ones, the slot's floor corners outer.
  const std::vector<OuterCorner> inside = OuterCorners(slot, false, 0.1);
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_NEAR(inside[0].at.y, 22, 1e-12);
  EXPECT_NEAR(inside[1].at.y, 22, 1e-12);
  // A fillet's arc is no corner: its tangents run on.
  const double b = std::tan(kPi / 8);
  const std::vector<Vertex> filleted = {{0, 0, 0}, {39, 0, b}, {40, 1, 0}, {40, 30, 0}, {0, 30, 0}};
  EXPECT_EQ(OuterCorners(filleted, true, 0.1).size(), 3u);
}

}  // namespace
