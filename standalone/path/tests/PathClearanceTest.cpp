// The look at a compensated closed path before its program is written: a part narrower than the
// wire's path (a closed slot hole, a hole with nothing left, a slit of no width) is named with its
// place; a part the wire goes round (a slot bridged, entered from outside or at its end, where
// the wire reaches the bridge up the slot) passes, and its compensated copy keeps the
// compensation from the drawn contour as the test measures it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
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
  double width = 0;                // the part's width named there (0: not looked at)
  bool closed = true;              // the path made closed (PATHLINKCLOSED) or not (PATHLINK)
  double comp = 100.0;             // micrometres
  double within = 0.11;            // how near (fx, fy) it is named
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
// A hole 10 x 10 entered at its corner (0,0), counter-clockwise: the part is outside, cut on the left.
const std::vector<PathStep> kHoleAtCorner = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
// The same hole entered 0.03 after its corner (10,0), and 0.03 before it.
const std::vector<PathStep> kHoleAfterCorner = {{10, 0.03}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 0.03}};
const std::vector<PathStep> kHoleBeforeCorner = {{9.97, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {9.97, 0}};
// A bow tie (a figure-eight of lines) crossing itself at (10,5), walked straight through the crossing.
const std::vector<PathStep> kBowTie = {{5, 2.5}, {10, 5}, {20, 10}, {20, 0}, {10, 5}, {0, 10}, {0, 0}, {5, 2.5}};
// A figure-eight: two lobes of R5 about (0,0) and (16,0), their joining lines crossing at (8,0).
const std::vector<PathStep> kFigureEight = {{3, 4}, {3, -4, true, 0, 0, 0}, {13, 4}, {13, -4, true, 16, 0, 1}, {3, 4}};
// A hole of R0.1 cut inside at 0.1: nothing of it is left at the compensation.
const std::vector<PathStep> kTinyHole = {{5.1, 5}, {4.9, 5, true, 5, 5, 0}, {5.1, 5, true, 5, 5, 0}};
// A closed slot hole 0.199 wide (x 4..4.199, y 8..12) cut on the left, entered at (4.0995,8).
const std::vector<PathStep> kSlotHole = {{4.0995, 8}, {4.199, 8}, {4.199, 12}, {4, 12}, {4, 8}, {4.0995, 8}};

std::vector<Row> Rows() {
  using passclear::Fault;
  return {
      {"notch, outside", 20, -2, Notch(20), 2, Fault::None, 0, 0},
      {"notch, inside", 20, 2, Notch(20), 1, Fault::None, 0, 0},
      {"notch floor, 0.2 from the inner corner", 24.8, 21.6, NotchFloor(24.8), 2, Fault::None, 0, 0},
      {"notch floor, 0.05 from the inner corner", 24.95, 21.6, NotchFloor(24.95), 2, Fault::None, 0, 0},
      {"notch floor, at the inner corner", 24.95, 21.6, NotchFloor(25), 2, Fault::None, 0, 0},
      {"hole entered at its corner", 5, 5, kHoleAtCorner, 1, Fault::None, 0, 0},
      {"hole entered 0.03 after its corner", 5, 5, kHoleAfterCorner, 1, Fault::None, 0, 0},
      {"hole entered 0.03 before its corner", 5, 5, kHoleBeforeCorner, 1, Fault::None, 0, 0},
      {"hole at compensation 0.2 entered at its corner", 5, 5, kHoleAtCorner, 1, Fault::None, 0, 0, 0, true, 200.0},
      {"slot entered at its end", 20.075, 26, kSlotEnd, 2, Fault::None, 0, 0},
      {"slot entered at its end, path not made closed", 20.075, 26, kSlotEnd, 2, Fault::None, 0, 0, 0, false},
      {"slot entered from outside", 10, -2, kSlotOutside, 2, Fault::None, 0, 0},
      {"slot entered from outside, path not made closed", 10, -2, kSlotOutside, 2, Fault::None, 0, 0, 0, false},
      {"closed slot hole 0.199 wide", 4.0995, 10, kSlotHole, 1, Fault::TooNear, 4.0995, 8, 0.199},
      {"hole R0.1 at 0.1", 5, 5, kTinyHole, 1, Fault::TooNear, 5, 5, 0.2, true, 100.0, 0.1 + 1e-6},
      // Anywhere on the slit.
      {"keyhole", 10, -2, kKeyhole, 2, Fault::Crossing, 20, 5, 0, true, 100.0, 5},
      {"keyhole, path not made closed", 10, -2, kKeyhole, 2, Fault::Crossing, 20, 5, 0, false, 100.0, 5},
      {"bow tie", 5, -2, kBowTie, 2, Fault::Crossing, 10, 5, 0, true, 100.0, 1e-6},
      {"figure-eight, left", 3, 6, kFigureEight, 1, Fault::Crossing, 8, 0, 0, true, 100.0, 1e-6},
      {"figure-eight, right", 3, 2, kFigureEight, 2, Fault::Crossing, 8, 0, 0, true, 100.0, 1e-6},
  };
}

TEST(PathClearance, APartNarrowerThanTheWirePathIsNamed) {
  using passclear::Fault;
  for (const Row& r : Rows()) {
    SCOPED_TRACE(r.name);
    auto path = MakePath(r.tx, r.ty, r.contour, r.closed, r.side, r.comp);
    double d = 0, width = 0;
    const passclear::Finding f = NcCheckPathClearance(*path, d, &width);
    EXPECT_DOUBLE_EQ(d, r.comp / 1000);
    EXPECT_EQ(f.fault, r.fault) << "named at " << f.x << "," << f.y;
    if (r.fault != Fault::None) {
      EXPECT_LE(std::hypot(f.x - r.fx, f.y - r.fy), r.within) << f.x << "," << f.y;
    }
    if (r.fault == Fault::TooNear) {
      EXPECT_LE(f.distance, d + 1e-9);
      // Named at a point of the drawing, with the part's own width there.
      double nearest = 1e300;
      for (size_t i = 0; i + 1 < r.contour.size(); ++i)
        if (!r.contour[i + 1].arc)
          nearest = std::fmin(nearest, SegDist(f.x, f.y, r.contour[i].x, r.contour[i].y, r.contour[i + 1].x, r.contour[i + 1].y));
      if (r.contour.size() > 3) { EXPECT_LT(nearest, 1e-6); }
      if (r.width > 0) { EXPECT_NEAR(width, r.width, 0.002); }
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

// What a check of a path answers: the finding, its place, distance and width, and the wire's path.
struct Answer {
  passclear::Finding f;
  double width = 0;
  std::vector<passclear::Piece> wire;
};

Answer Check(CAcDbPath& path) {
  Answer a;
  double d = 0;
  a.f = NcCheckPathClearance(path, d, &a.width);
  std::vector<passclear::Piece> contour;
  NcCompensatedContour(path, contour, a.wire, d);
  return a;
}

void ExpectSame(const Answer& a, const Answer& b, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(a.f.fault, b.f.fault);
  EXPECT_EQ(a.f.x, b.f.x);
  EXPECT_EQ(a.f.y, b.f.y);
  EXPECT_EQ(a.f.distance, b.f.distance);
  EXPECT_EQ(a.width, b.width);
  ASSERT_EQ(a.wire.size(), b.wire.size());
  for (size_t i = 0; i < a.wire.size(); ++i) {
    EXPECT_EQ(a.wire[i].ax, b.wire[i].ax);
    EXPECT_EQ(a.wire[i].ay, b.wire[i].ay);
    EXPECT_EQ(a.wire[i].bx, b.wire[i].bx);
    EXPECT_EQ(a.wire[i].by, b.wire[i].by);
  }
}

// The check keeps its working tables, and the builder the memory of its segments, from one path
// to the next: what it answers for a path does not depend on what it looked at before (a path
// that crosses itself, one with nothing left, a contour too large for the tables to be kept), nor
// on other threads checking at the same time.
TEST(PathClearance, TheAnswerForAPathDoesNotDependOnThePathsCheckedBefore) {
  const std::vector<Row> rows = Rows();
  std::vector<std::unique_ptr<CAcDbPath>> paths;
  std::vector<Answer> first;
  for (const Row& r : rows) {
    paths.push_back(MakePath(r.tx, r.ty, r.contour, r.closed, r.side, r.comp));
    first.push_back(Check(*paths.back()));
  }
  // A ring of 40 000 steps round a circle of R 6000 cut outside, between the others.
  std::vector<PathStep> ring;
  const int n = 40000;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * M_PI * (i % n) / n;
    ring.push_back({6000 * std::cos(a), 6000 * std::sin(a)});
  }
  auto large = MakePath(6002, 0, ring, true, 2, 100.0);
  const Answer largeFirst = Check(*large);
  EXPECT_EQ(largeFirst.f.fault, passclear::Fault::None);
  for (size_t k = rows.size(); k-- > 0;) {
    ExpectSame(Check(*paths[k]), first[k], rows[k].name);
    if (k % 4 == 0) ExpectSame(Check(*large), largeFirst, "ring");
  }
  // Four threads at once, each over its own copies of the paths in its own order.
  std::vector<std::vector<std::unique_ptr<CAcDbPath>>> copies(4);
  for (auto& c : copies)
    for (const Row& r : rows) c.push_back(MakePath(r.tx, r.ty, r.contour, r.closed, r.side, r.comp));
  std::vector<std::vector<Answer>> answers(4, std::vector<Answer>(rows.size()));
  std::vector<std::thread> threads;
  for (size_t t = 0; t < copies.size(); ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < rows.size(); ++i) {
          const size_t count = rows.size(), from = t % 2 ? count - 1 - i : i;
          const size_t k = (from + t + static_cast<size_t>(round)) % count;
          answers[t][k] = Check(*copies[t][k]);
        }
    });
  for (std::thread& th : threads) th.join();
  for (size_t t = 0; t < copies.size(); ++t)
    for (size_t k = 0; k < rows.size(); ++k) ExpectSame(answers[t][k], first[k], rows[k].name);
}

// The look's cost follows the pieces, not the extent they span: the 10 x 10 square with one
// corner pulled out to x = 10^6 is clear cut outside at 0.1, and inside too (its far tip an inner
// corner the wire leaves); the square with a bar 0.15 high out to x = 10^6 is clear outside, and
// named inside, the bar being narrower than the wire's path; each well within a second (seconds
// bound it here, for a loaded machine).
TEST(PathClearance, ItsCostFollowsThePiecesNotTheExtent) {
  struct Case {
    const char* name;
    std::vector<PathStep> contour;
    int side;
    passclear::Fault fault;
  };
  const std::vector<PathStep> pulled = {{5, 0}, {10, 0}, {1e6, 5}, {10, 10}, {0, 10}, {0, 0}, {5, 0}};
  const std::vector<PathStep> bar = {{5, 0},       {10, 0},     {10, 4.9}, {1e6, 4.9}, {1e6, 5.05},
                                     {10, 5.05}, {10, 10}, {0, 10},   {0, 0},     {5, 0}};
  const Case cases[] = {
      {"pulled corner, outside", pulled, 2, passclear::Fault::None},
      {"pulled corner, inside", pulled, 1, passclear::Fault::None},
      {"bar, outside", bar, 2, passclear::Fault::None},
      {"bar, inside", bar, 1, passclear::Fault::TooNear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = MakePath(5, c.side == 2 ? -2 : 2, c.contour, true, c.side, 100.0);
    const auto start = std::chrono::steady_clock::now();
    double d = 0;
    const passclear::Finding f = NcCheckPathClearance(*path, d);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    EXPECT_EQ(f.fault, c.fault);
  }
}

// Without a compensation word the controller cuts the drawn contour: nothing to look at.
TEST(PathClearance, APathWithoutCompensationIsNotLookedAt) {
  for (int side : {0, 2}) {
    auto path = MakePath(20.075, 26, kSlotEnd, true, side, side ? 2.0 : 100.0);
    double d = 0;
    EXPECT_EQ(NcCheckPathClearance(*path, d).fault, passclear::Fault::None) << side;
  }
}

}  // namespace
