// The look at a compensated closed path before its program is written: a part narrower than the
// wire's path (a slot entered at its end, an entry beside an inner corner, a slit of no width) is
// named with its place; a part the wire goes round (a slot bridged from outside) passes, and its
// compensated copy keeps the compensation from the drawn contour as the test measures it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "standalone/path/NcPathClearance.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

// Distance from p to the segment ab, and to a closed loop of points.
double SegDist(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / l2 : 0.0;
  t = std::fmin(1.0, std::fmax(0.0, t));
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

struct Row {
  const char* name;
  double tx, ty;                   // threading point
  std::vector<PathStep> contour;   // from the entry round to it (the first step is the entry)
  int side;                        // 1 left, 2 right
  passclear::Fault fault;
  double fx, fy;                   // where it is named (for a fault), within 0.11
};

// The notch plate 40 x 30 (notch 10 wide down to y 20) from a point of its bottom edge, and from
// a point of its notch floor; the slot plate (slot 0.15 wide down to y 22) from its slot's end and
// from its bottom edge; the keyhole (a slit of no width from (20,0) to a hole R5).
std::vector<PathStep> Notch(double x) {
  return {{x, 0}, {40, 0}, {40, 30}, {25, 30}, {25, 20}, {15, 20}, {15, 30}, {0, 30}, {0, 0}, {x, 0}};
}
std::vector<PathStep> NotchFloor(double x) {
  return {{x, 20}, {15, 20}, {15, 30}, {0, 30}, {0, 0}, {40, 0}, {40, 30}, {25, 30}, {25, 20}, {x, 20}};
}
const std::vector<PathStep> kSlotEnd = {{20.075, 22}, {20, 22},     {20, 30},     {0, 30},
                                        {0, 0},       {40, 0},      {40, 30},     {20.15, 30},
                                        {20.15, 22},  {20.075, 22}};
const std::vector<PathStep> kSlotOutside = {{10, 0},  {40, 0},  {40, 30},     {20.15, 30}, {20.15, 22},
                                            {20, 22}, {20, 30}, {0, 30},      {0, 0},      {10, 0}};
const std::vector<PathStep> kKeyhole = {{10, 0},  {20, 0},  {20, 10},
                                        {20, 20, true, 20, 15, 1}, {20, 10, true, 20, 15, 1},
                                        {20, 0},  {40, 0},  {40, 30}, {0, 30}, {0, 0}, {10, 0}};
TEST(PathClearance, APartNarrowerThanTheWirePathIsNamed) {
  using passclear::Fault;
  const Row rows[] = {
      {"notch, outside", 20, -2, Notch(20), 2, Fault::None, 0, 0},
      {"notch, inside", 20, 2, Notch(20), 1, Fault::None, 0, 0},
      {"notch floor, 0.2 from the inner corner", 24.8, 21.6, NotchFloor(24.8), 2, Fault::None, 0, 0},
      {"notch floor, 0.05 from the inner corner", 24.95, 21.6, NotchFloor(24.95), 2, Fault::TooNear, 24.95, 20.1},
      {"notch floor, at the inner corner", 24.95, 21.6, NotchFloor(25), 2, Fault::TooNear, 25, 20.1},
      {"slot entered at its end", 20.075, 26, kSlotEnd, 2, Fault::TooNear, 20.075, 22.1},
      {"slot entered from outside", 10, -2, kSlotOutside, 2, Fault::None, 0, 0},
      {"keyhole", 10, -2, kKeyhole, 2, Fault::Crossing, 20, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto path = MakePath(r.tx, r.ty, r.contour, true, r.side, 100.0);
    double d = 0;
    const passclear::Finding f = NcCheckPathClearance(*path, d);
    EXPECT_DOUBLE_EQ(d, 0.1);
    EXPECT_EQ(f.fault, r.fault) << "named at " << f.x << "," << f.y;
    if (r.fault == Fault::TooNear) {
      EXPECT_NEAR(f.x, r.fx, 0.11);
      EXPECT_NEAR(f.y, r.fy, 0.11);
      EXPECT_LT(f.distance, d - 0.001);
    }
    if (r.fault == Fault::Crossing) {
      // On the slit.
      EXPECT_NEAR(f.x, 20, 1e-6);
      EXPECT_GE(f.y, -1e-6);
      EXPECT_LE(f.y, 10 + 1e-6);
    }
    if (r.fault != Fault::None) continue;
    // The compensated copy keeps the compensation from the drawn contour, and closes.
    std::vector<passclear::Piece> contour, wire;
    ASSERT_TRUE(NcCompensatedContour(*path, contour, wire, d));
    ASSERT_FALSE(wire.empty());
    EXPECT_NEAR(wire.front().ax, wire.back().bx, 0.002);
    EXPECT_NEAR(wire.front().ay, wire.back().by, 0.002);
    for (const passclear::Piece& w : wire) {
      for (int k = 0; k <= 20; ++k) {
        double x, y;
        w.PointAt(k / 20.0, x, y);
        double nearest = 1e300;
        for (size_t i = 0; i + 1 < r.contour.size(); ++i)
          nearest = std::fmin(nearest, SegDist(x, y, r.contour[i].x, r.contour[i].y, r.contour[i + 1].x, r.contour[i + 1].y));
        EXPECT_GE(nearest, d - 0.002) << "at " << x << "," << y;
      }
    }
  }
}

// Without a compensation word the controller cuts the drawn contour: nothing to look at.
TEST(PathClearance, APathWithoutCompensationIsNotLookedAt) {
  for (int side : {0, 2}) {
    auto path = MakePath(20.075, 26, kSlotEnd, true, side, side ? 2.0 : 100.0);
    double d = 0;
    EXPECT_EQ(NcCheckPathClearance(*path, d).fault, passclear::Fault::None) << side;
  }
  auto open = MakePath(20.075, 26, kSlotEnd, false, 2, 100.0);
  double d = 0;
  EXPECT_EQ(NcCheckPathClearance(*open, d).fault, passclear::Fault::None);
}

}  // namespace
