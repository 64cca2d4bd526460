// The grid's empty blocks, held to the boxes themselves: for points near and far from boxes laid
// along a chain, in clusters, and far out (beyond the columns its keys keep), the block found
// holds the point's cell, meets no box's cells, and is as large as the boxes' distance allows;
// a rectangle lies within a block exactly when its cells do; a grid built again forgets the
// blocks of the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/path/BoxGrid.h"

namespace {

using passclear::Box;
using passclear::BoxGrid;

// A power of two: a coordinate's cell is then its exact quotient's floor.
constexpr double kCell = 0.5;

int64_t CellOf(double v) { return static_cast<int64_t>(std::floor(v / kCell)); }

// The cells of a box, as the grid covers it.
struct CellRange {
  int64_t c0, r0, c1, r1;
};

CellRange CellsOf(const Box& b) { return {CellOf(b.x0), CellOf(b.y0), CellOf(b.x1), CellOf(b.y1)}; }

bool Meets(const CellRange& a, int64_t c0, int64_t r0, int64_t c1, int64_t r1) {
  return a.c0 <= c1 && c0 <= a.c1 && a.r0 <= r1 && r0 <= a.r1;
}

// The distance in cells (the larger of across and up) from cell (c, r) to the nearest box's cells.
int64_t CellsApart(const std::vector<Box>& boxes, int64_t c, int64_t r) {
  int64_t best = INT64_MAX;
  for (const Box& b : boxes) {
    const CellRange k = CellsOf(b);
    const int64_t dc = c < k.c0 ? k.c0 - c : c > k.c1 ? c - k.c1 : 0;
    const int64_t dr = r < k.r0 ? k.r0 - r : r > k.r1 ? r - k.r1 : 0;
    best = std::min(best, std::max(dc, dr));
  }
  return best;
}

struct Case {
  const char* what;
  std::vector<Box> boxes;
  double x0, y0, x1, y1;  // where the points asked about lie
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0, 1);
  {
    // Boxes along a circle of radius 60, each a piece's stretch about 0.6 long.
    Case c{"a chain round a circle", {}, -90, -90, 90, 90};
    for (int i = 0; i < 600; ++i) {
      const double a = 2 * 3.14159265358979323846 * i / 600, b = a + 2 * 3.14159265358979323846 / 600;
      const double ax = 60 * std::cos(a), ay = 60 * std::sin(a), bx = 60 * std::cos(b), by = 60 * std::sin(b);
      c.boxes.push_back({std::min(ax, bx) - 0.01, std::min(ay, by) - 0.01, std::max(ax, bx) + 0.01, std::max(ay, by) + 0.01});
    }
    cases.push_back(c);
  }
  {
    // Three clusters of small boxes with wide empty space between them, and one long box.
    Case c{"clusters and empty space", {}, -50, -50, 250, 250};
    for (const double cx : {0.0, 200.0})
      for (int i = 0; i < 40; ++i) {
        const double x = cx + 10 * unit(rng), y = cx / 2 + 10 * unit(rng);
        c.boxes.push_back({x, y, x + 0.3 * unit(rng), y + 0.3 * unit(rng)});
      }
    c.boxes.push_back({-40, 150, 240, 150.2});
    cases.push_back(c);
  }
  {
    // Boxes on cell edges exactly and at negative coordinates (columns below zero).
    Case c{"boxes on cell edges", {{-8, -8, -7.5, -7.5}, {-0.5, 0, 0, 0.5}, {16, -16, 16, -16}, {3.25, 64, 3.75, 64.5}},
           -40, -40, 40, 80};
    cases.push_back(c);
  }
  {
    // A box far out, beyond the columns the grid's keys keep (it shares its key with cells near
    // the others), and boxes near the origin.
    const double far = kCell * 4294967296.0;  // 2^32 cells along
    Case c{"a box beyond the keys' columns", {{far + 3, 2, far + 3.5, 2.5}, {1, 1, 1.5, 1.5}, {-20, 5, -19, 6}}, -30, -30, 30, 30};
    cases.push_back(c);
  }
  return cases;
}

TEST(BoxGridBlocks, HoldThePointsCellAndNoBoxAndAreAsLargeAsTheBoxesAllow) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::vector<int> owners(c.boxes.size());
    for (size_t i = 0; i < owners.size(); ++i) owners[i] = static_cast<int>(i);
    BoxGrid grid(c.boxes, owners, static_cast<int>(c.boxes.size()), kCell);
    grid.BuildBlocks();
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(c.x0, c.x1), y(c.y0, c.y1);
    // Boxes reached from beyond the keys' columns are seen where their keys fall, so that far the
    // distance to them is measured to where they are seen.
    std::vector<Box> seen = c.boxes;
    for (Box& b : seen)
      if (b.x0 > 1e6) b.x0 -= kCell * 4294967296.0, b.x1 -= kCell * 4294967296.0;
    int found = 0;
    for (int k = 0; k < 2000; ++k) {
      const double px = x(rng), py = y(rng);
      const int64_t pc = CellOf(px), pr = CellOf(py);
      const int64_t apart = CellsApart(seen, pc, pr);
      BoxGrid::Block b;
      const bool any = grid.BlockAt(px, py, b);
      // The largest block the distance leaves room for: 2, 4, 8, ... cells a side.
      int64_t side = 1;
      while (side * 2 <= apart && side < (int64_t{1} << 20)) side *= 2;
      if (!any) {
        EXPECT_LT(apart, 2) << "no block at " << px << ", " << py;
        continue;
      }
      ++found;
      ASSERT_TRUE(b.c0 <= pc && pc <= b.c1 && b.r0 <= pr && pr <= b.r1) << "the block misses " << px << ", " << py;
      EXPECT_EQ(b.c1 - b.c0, b.r1 - b.r0);
      EXPECT_GE(b.c1 - b.c0 + 1, side) << "a block too small at " << px << ", " << py;
      for (const Box& box : seen)
        ASSERT_FALSE(Meets(CellsOf(box), b.c0, b.r0, b.c1, b.r1))
            << "the block about " << px << ", " << py << " meets the box at " << box.x0 << ", " << box.y0;
      // Rectangles about the point: within the block exactly when their cells are.
      for (const double half : {0.1, 1.0, 7.0, 100.0}) {
        const double rx0 = px - half * 0.3, ry0 = py - half, rx1 = px + half, ry1 = py + half * 0.7;
        const bool inside = CellOf(rx0) >= b.c0 && CellOf(rx1) <= b.c1 && CellOf(ry0) >= b.r0 && CellOf(ry1) <= b.r1;
        EXPECT_EQ(grid.Within(b, rx0, ry0, rx1, ry1), inside) << "the rectangle of half side " << half;
      }
    }
    EXPECT_GT(found, 100) << "blocks were found at too few points";
  }
}

TEST(BoxGridBlocks, AGridBuiltAgainForgetsTheBlocksBefore) {
  const std::vector<Box> first{{0, 0, 1, 1}};
  const std::vector<Box> second{{100, 100, 101, 101}};
  BoxGrid grid(first, {0}, 1, kCell);
  grid.BuildBlocks();
  BoxGrid::Block b;
  ASSERT_TRUE(grid.BlockAt(100.2, 100.2, b));
  grid.Build(second, {0}, 1, kCell);
  EXPECT_FALSE(grid.BlockAt(100.2, 100.2, b)) << "a block left from the grid before covers the box now there";
}

}  // namespace
