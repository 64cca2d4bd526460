// The program of a plate cut outside whose top edge holds many slots of several kinds side by
// side, shuffled: each slot narrower than the wire's path is closed across its mouth by points
// within it (three lines where two would meet beyond its floor), each closing line touching the
// circle of the compensation about the point where the wire's circles about the mouth's corners
// meet; every other slot is written as drawn. The oracle works the meeting point out on its own and reads the program back; a build
// that closes no mouth fails it as well as one that closes a mouth it must not or closes one
// through the part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/ProgramReading.h"

namespace {

struct Kind {
  const char* name;
  double width, depth;
  int closingPoints;  // the points of the program within the slot (0: written as drawn)
};

// At the compensation 0.1 (the wire's path 0.2 wide).
const Kind kKinds[] = {
    {"0.15 wide, 0.5 deep: two tangents meeting 0.085 under the mouth", 0.15, 0.5, 1},
    {"0.199 wide, 3 deep: two tangents meeting 0.99 under the mouth", 0.199, 3, 1},
    {"0.199 wide, 0.5 deep: the tangents would meet beyond its floor, three lines instead, their corners 0.09 under the mouth",
     0.199, 0.5, 2},
    {"0.1998 wide, 3 deep: three lines, their corners 0.097 under the mouth", 0.1998, 3, 2},
    {"0.2 wide: as wide as the wire's path", 0.2, 2, 0},
    {"0.3 wide: wider than the wire's path", 0.3, 2, 0},
};

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// The distance from p to the line through a and b.
double LineDistance(double px, double py, double ax, double ay, double bx, double by) {
  return std::fabs((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / std::hypot(bx - ax, by - ay);
}

TEST(SlottedPlateProgram, EachNarrowDeepSlotIsClosedWithinItAndEveryOtherWrittenAsDrawn) {
  constexpr double kComp = 0.1, kTop = 10, kWordTol = 0.001;
  for (int repeats : {1, 4, 25}) {
    // The slots' kinds, each as often, in an order shuffled by a fixed generator.
    std::vector<size_t> kinds;
    for (int r = 0; r < repeats; ++r)
      for (size_t k = 0; k < std::size(kKinds); ++k) kinds.push_back(k);
    uint32_t seed = 12345u + static_cast<uint32_t>(repeats);
    for (size_t i = kinds.size(); i > 1; --i) {
      seed = seed * 1664525u + 1013904223u;
      std::swap(kinds[i - 1], kinds[(seed >> 8) % i]);
    }
    const size_t n = kinds.size();
    const double w = static_cast<double>(n) + 1;
    SCOPED_TRACE(std::to_string(n) + " slots");
    // Slot i (from 0) has its left wall at x = i + 1; the top edge is walked from right to left.
    std::vector<std::pair<double, double>> drawn{{w / 2, 0}, {w, 0}, {w, kTop}};
    for (size_t i = n; i-- > 0;) {
      const Kind& k = kKinds[kinds[i]];
      const double x = static_cast<double>(i) + 1;
      drawn.insert(drawn.end(), {{x + k.width, kTop}, {x + k.width, kTop - k.depth}, {x, kTop - k.depth}, {x, kTop}});
    }
    drawn.insert(drawn.end(), {{0, kTop}, {0, 0}, {w / 2, 0}});
    std::vector<PathStep> steps;
    for (const auto& [x, y] : drawn) steps.push_back({x, y});
    auto path = MakePath(w / 2, -2, steps, true, 2, kComp * 1000);
    const ReadProgram program = ReadWrittenProgram(*path);
    ASSERT_EQ(program.side, 2);
    ASSERT_NEAR(program.d, kComp, 1e-9);
    const std::vector<kes::reach::Vertex>& c = program.contour;
    ASSERT_GT(c.size(), 4u);
    auto onDrawn = [&](double x, double y) {
      for (size_t j = 0; j + 1 < drawn.size(); ++j)
        if (SegmentDistance(x, y, drawn[j].first, drawn[j].second, drawn[j + 1].first, drawn[j + 1].second) <= kWordTol / 2)
          return true;
      return false;
    };
    // The slot a point lies strictly within, or n.
    auto slotOf = [&](double x, double y) {
      const size_t i = static_cast<size_t>(std::floor(x)) - 1;
      if (x < 1 || i >= n) return n;
      const Kind& k = kKinds[kinds[i]];
      return x > static_cast<double>(i) + 1 && x < static_cast<double>(i) + 1 + k.width && y < kTop && y > kTop - k.depth
                 ? i
                 : n;
    };
    std::vector<int> inside(n, 0);
    for (size_t v = 0; v < c.size(); ++v) {
      EXPECT_EQ(c[v].bulge, 0.0) << "an arc in a program of lines";
      if (onDrawn(c[v].x, c[v].y)) continue;
      const size_t i = slotOf(c[v].x, c[v].y);
      ASSERT_LT(i, n) << "a point of the program off the contour and outside every slot: (" << c[v].x << ", " << c[v].y << ")";
      ++inside[i];
      // The closing runs from the mouth's right corner (met first) through the points within to
      // its left one; each of its lines touches the circle of the compensation about the point
      // over the mouth where the circles about its corners meet.
      if (v > 0 && onDrawn(c[v - 1].x, c[v - 1].y)) {
        const Kind& k = kKinds[kinds[i]];
        const double left = static_cast<double>(i) + 1, half = k.width / 2;
        const double px = left + half, py = kTop + std::sqrt(kComp * kComp - half * half);
        EXPECT_NEAR(c[v - 1].x, left + k.width, kWordTol / 2);
        EXPECT_NEAR(c[v - 1].y, kTop, kWordTol / 2);
        size_t e = v;
        while (e < c.size() && !onDrawn(c[e].x, c[e].y)) ++e;
        ASSERT_LT(e, c.size());
        EXPECT_NEAR(c[e].x, left, kWordTol / 2) << "the closing of slot " << i << " ends elsewhere";
        EXPECT_NEAR(c[e].y, kTop, kWordTol / 2);
        for (size_t j = v - 1; j < e; ++j)
          EXPECT_NEAR(LineDistance(px, py, c[j].x, c[j].y, c[j + 1].x, c[j + 1].y), kComp, kWordTol)
            << "slot " << i << ", closing line " << j - v + 1;
      }
    }
    for (size_t i = 0; i < n; ++i) {
      const Kind& k = kKinds[kinds[i]];
      EXPECT_EQ(inside[i], k.closingPoints) << "slot " << i << ", " << k.name;
      // A slot written as drawn keeps its floor's corners; a closed one has none of them.
      const double left = static_cast<double>(i) + 1;
      int floorCorners = 0;
      for (const kes::reach::Vertex& p : c)
        floorCorners += (std::hypot(p.x - left, p.y - (kTop - k.depth)) <= kWordTol / 2) +
                        (std::hypot(p.x - left - k.width, p.y - (kTop - k.depth)) <= kWordTol / 2);
      EXPECT_EQ(floorCorners, k.closingPoints > 0 ? 0 : 2) << "slot " << i << ", " << k.name;
    }
  }
}

}  // namespace
