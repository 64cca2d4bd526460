// The controller's cut of a program's contour: down a slot with parallel walls that fits the
// wire's path, across the mouth of one that does not, and in a slot whose walls narrow, down to
// where their offsets meet and no farther; into a dip between two bumps down to the dip's centre
// where its radius is the compensation. Slots from the top edge of a 40 x 30 plate at x 20, 8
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
      {"drawn exactly 0.2 wide, no fit: the walls' offsets touch and leave the way open", 20.2, 20.2, 0, true,
       22 + kComp},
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

// A plate's top edge with a dip between two bumps of 0.4, cut outside: the dip of the
// compensation's radius, whose bumps' offsets touch at its centre (a way of no width), is cut down
// to that centre; one a micrometre wider, down into it on a circle of a micrometre about its
// centre; one a micrometre narrower, to where the bumps' offsets cross above its centre and no
// lower. Every point of the cut keeps the compensation from the drawn arcs and lines.
TEST(ControllerEdge, GoesDownADipOfTheCompensationsRadiusToItsCentre) {
  constexpr double kBump = 0.4, kH = 5;
  struct Row {
    const char* name;
    double dip;     // the dip's radius
    double lowest;  // how far above the dip's centre the cut comes lowest between the bumps
  } rows[] = {
      {"a micrometre wider", kComp + 0.001, -0.001},
      {"exactly the compensation", kComp, 0},
      {"a micrometre narrower", kComp - 0.001,
       std::sqrt(std::pow(kBump + kComp, 2) - std::pow(kBump + kComp - 0.001, 2))},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // From the right end along the top leftwards: a bump (counter-clockwise), the dip, a bump.
    const double x0 = 2 + 2 * kBump + r.dip;  // the dip's centre
    const double w = x0 + r.dip + 2 * kBump + 2;
    const Contour plate{{{0, 0, 0},
                         {w, 0, 0},
                         {w, kH, 0},
                         {x0 + r.dip + 2 * kBump, kH, 1},
                         {x0 + r.dip, kH, -1},
                         {x0 - r.dip, kH, 1},
                         {x0 - r.dip - 2 * kBump, kH, 0},
                         {0, kH, 0}},
                        true};
    const Reach cut = kes::reach::ControllerEdge(plate, Side::Right, kComp, 5e-6, {w / 2, 0});
    ASSERT_EQ(cut.verdict, Verdict::Cut);
    EXPECT_TRUE(cut.pockets.empty());
    // The distance of a point from the drawn top edge's arcs and the plate's lines.
    auto clearance = [&](Pt p) {
      auto arcDistance = [&](double cx, double rad, bool up) {
        const double dx = p.x - cx, dy = p.y - kH;
        if ((dy >= 0) == up) return std::fabs(std::hypot(dx, dy) - rad);
        return std::fmin(std::hypot(dx - rad, dy), std::hypot(dx + rad, dy));
      };
      double d = std::fmin(arcDistance(x0 + r.dip + kBump, kBump, true), arcDistance(x0 - r.dip - kBump, kBump, true));
      d = std::fmin(d, arcDistance(x0, r.dip, false));
      if (p.x <= x0 - r.dip - 2 * kBump) d = std::fmin(d, std::fabs(p.y - kH));
      if (p.x >= x0 + r.dip + 2 * kBump) d = std::fmin(d, std::fabs(p.y - kH));
      return d;
    };
    double lowest = HUGE_VAL, nearest = HUGE_VAL;
    for (const auto& line : cut.edge)
      for (const Pt& p : line) {
        if (std::fabs(p.x - x0) < kBump && p.y > kH - 1) lowest = std::fmin(lowest, p.y - kH);
        if (p.y > kH - 1 && p.x > 1 && p.x < w - 1) nearest = std::fmin(nearest, clearance(p));
      }
    EXPECT_NEAR(lowest, r.lowest, 5e-5);
    EXPECT_GE(nearest, kComp - 1e-5);
  }
}

// Two squares of 1 joined by a channel 0.5 long, cut inside: a channel exactly as wide as the
// wire's path is one way of no width the wire runs along and back, one a micrometre wider a way a
// micrometre wide; one a micrometre narrower parts the inside in two, named in the channel.
TEST(ControllerEdge, RunsThroughAChannelOfExactlyTheWiresPathAndNotANarrowerOne) {
  struct Row {
    double width;
    bool through;
  } rows[] = {{2 * kComp + 0.001, true}, {2 * kComp, true}, {2 * kComp - 0.001, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.width);
    const double lo = 0.5 - r.width / 2, hi = 0.5 + r.width / 2;
    const Contour dumbbell{{{0, 0, 0}, {1, 0, 0}, {1, lo, 0}, {1.5, lo, 0}, {1.5, 0, 0}, {2.5, 0, 0}, {2.5, 1, 0},
                            {1.5, 1, 0}, {1.5, hi, 0}, {1, hi, 0}, {1, 1, 0}, {0, 1, 0}},
                           true};
    const Reach cut = kes::reach::ControllerEdge(dumbbell, Side::Left, kComp, 5e-6, {0, 0.5});
    if (!r.through) {
      EXPECT_EQ(cut.verdict, Verdict::FallsApart);
      EXPECT_GT(cut.where.x, 1);
      EXPECT_LT(cut.where.x, 1.5);
      EXPECT_NEAR(cut.where.y, 0.5, kComp);
      continue;
    }
    ASSERT_EQ(cut.verdict, Verdict::Cut);
    ASSERT_EQ(cut.edge.size(), 1u);
    // The distance of a point from the drawn walls.
    auto clearance = [&](Pt p) {
      double d = HUGE_VAL;
      for (size_t i = 0; i < dumbbell.v.size(); ++i) {
        const auto& a = dumbbell.v[i];
        const auto& b = dumbbell.v[(i + 1) % dumbbell.v.size()];
        const double vx = b.x - a.x, vy = b.y - a.y;
        const double t = std::fmin(1, std::fmax(0, ((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy)));
        d = std::fmin(d, std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy));
      }
      return d;
    };
    // Along the channel at the middle of its width, there and back, into both squares' insides.
    double nearest = HUGE_VAL, farLeft = HUGE_VAL, farRight = -HUGE_VAL;
    int across = 0;  // times the cut crosses the channel's middle
    const std::vector<Pt>& loop = cut.edge[0];
    for (size_t i = 0; i < loop.size(); ++i) {
      const Pt p = loop[i];
      nearest = std::fmin(nearest, clearance(p));
      farLeft = std::fmin(farLeft, p.x), farRight = std::fmax(farRight, p.x);
      if (i + 1 == loop.size()) continue;
      const Pt q = loop[i + 1];
      if ((p.x - 1.25) * (q.x - 1.25) > 0 || p.x == q.x) continue;
      ++across;
      EXPECT_NEAR(p.y + (q.y - p.y) * (1.25 - p.x) / (q.x - p.x), 0.5, r.width / 2 - kComp + 1e-5);
    }
    EXPECT_EQ(across, 2);
    EXPECT_GE(nearest, kComp - 1e-5);
    EXPECT_NEAR(farLeft, kComp, 1e-5);
    EXPECT_NEAR(farRight, 2.5 - kComp, 1e-5);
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
