// The controller's cut of a program's contour: down a slot with parallel walls that fits the
// wire's path, across the mouth of one that does not, and in a slot whose walls narrow, down to
// where their offsets meet and no farther. Slots from the top edge of a 40 x 30 plate at x 20, 8
// deep, the wire outside at 0.1.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/testing/ControllerEdge.h"

namespace {

using kes::reach::Contour;
using kes::reach::Pt;
using kes::reach::Reach;
using kes::reach::Side;
using kes::reach::Verdict;

constexpr double kComp = 0.1;

TEST(ControllerEdge, GoesDownASlotThatFitsAndNoFartherThanTheWallsOffsetsMeet) {
  // The depth of the narrowing slot's tip, where its right wall's offset (slanting 0.052 in 8)
  // meets the left wall's at x 20.1.
  const double slope = 0.052 / 8, across = kComp * std::sqrt(1 + slope * slope);
  const double tip = 30 - (20.1 + across - 20.202) / -slope;
  struct Row {
    const char* name;
    double mouth, floor;  // the right wall's x at the mouth and at the floor
    double fit;
    bool down;      // down the slot to `lowest`, else across its mouth
    double lowest;  // the lowest the cut comes between the walls
  } rows[] = {
      {"drawn exactly 0.2 wide", 20.2, 20.2, 2e-5, true, 22 + kComp},
      {"0.19999 wide, narrower by half the fit", 20.19999, 20.19999, 2e-5, true, 22 + kComp},
      {"0.19996 wide, narrower by twice the fit", 20.19996, 20.19996, 2e-5, false, 0},
      {"0.199 wide", 20.199, 20.199, 2e-5, false, 0},
      {"drawn exactly 0.2 wide, no fit: the walls' bands meet", 20.2, 20.2, 0, false, 0},
      {"narrowing from 0.202 to 0.15", 20.202, 20.15, 2e-5, true, tip},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Contour plate{{{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {r.mouth, 30, 0}, {r.floor, 22, 0}, {20, 22, 0}, {20, 30, 0},
                         {0, 30, 0}},
                        true};
    const Reach cut = kes::reach::ControllerEdge(plate, Side::Right, kComp, r.fit, {20, 0});
    ASSERT_EQ(cut.verdict, Verdict::Cut);
    double lowest = HUGE_VAL;
    for (const auto& line : cut.edge)
      for (const Pt& p : line)
        if (p.x > 20 && p.x < r.mouth && p.y > 15) lowest = std::fmin(lowest, p.y);
    if (r.down) {
      // Within the fit of the depth, and of the tip a fifth of a micrometre (the tip of the cut at
      // the compensation less half the fit lies 3 um deeper).
      EXPECT_NEAR(lowest, r.lowest, 0.0002);
    } else {
      // Down to where the circles of the compensation about the mouth's corners cross, within the
      // chord error of the buffer's circles (which moves the crossing of two circles meeting at a
      // shallow angle by a few micrometres).
      const double half = (r.mouth - 20) / 2, rise = std::sqrt(std::fmax(kComp * kComp - half * half, 0.0));
      EXPECT_GE(lowest, 30 - 1e-6);
      EXPECT_LE(lowest, 30 + rise + 1e-6);
    }
  }
}

// A point is put on the nearest of the polylines when it lies within the reach, else left.
TEST(ControllerEdge, PutsPointsOnTheNearestLineWithinReach) {
  const std::vector<std::vector<Pt>> on = {{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}};
  struct Row {
    Pt p, to;
  } rows[] = {
      {{5, 0.004}, {5, 0}},
      {{5, 0.996}, {5, 1}},
      {{5, -0.004}, {5, 0}},
      {{5, 0.5}, {5, 0.5}},
      {{-0.003, 0.004}, {0, 0}},
      {{11, 0}, {11, 0}},
  };
  for (const Row& r : rows) {
    std::vector<Pt> pts{r.p};
    kes::reach::PutOnto(pts, on, 0.01);
    EXPECT_NEAR(pts[0].x, r.to.x, 1e-12) << r.p.x << "," << r.p.y;
    EXPECT_NEAR(pts[0].y, r.to.y, 1e-12) << r.p.x << "," << r.p.y;
  }
}

}  // namespace
