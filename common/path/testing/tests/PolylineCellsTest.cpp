#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "common/path/testing/TaperOutlines.h"

namespace {

using kes::outlines::PolylineCells;
using kes::outlines::PolylineDistance;
using kes::outlines::Pt;

// The cells give the distance the plain search over every piece gives, to the last bit: for points
// on, beside and far from faces of long lines, short arc chords and pieces of no length, and for
// points beyond the cells on every side.
TEST(PolylineCells, GiveExactlyTheDistanceOfTheSearchOverEveryPiece) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<std::vector<Pt>> lines;
  // A gear-like ring: arcs sampled a micrometre apart between long straight flanks.
  std::vector<Pt> ring;
  for (int tooth = 0; tooth < 6; ++tooth) {
    const double a0 = tooth * kes::outlines::kPi / 3;
    for (int k = 0; k <= 2000; ++k) ring.push_back(kes::outlines::Polar(10, a0 + 0.5 * k / 2000));
    ring.push_back(kes::outlines::Polar(7, a0 + 0.6));
    ring.push_back(kes::outlines::Polar(7, a0 + 0.6));  // a piece of no length
  }
  ring.push_back(ring.front());
  lines.push_back(ring);
  // A zigzag of random pieces up to 30 long, and a single point.
  std::vector<Pt> zig;
  for (int k = 0; k < 200; ++k) zig.push_back({60 * unit(rng) - 30, 60 * unit(rng) - 30});
  lines.push_back(zig);
  lines.push_back({{1, 1}, {1, 1}});
  for (const std::vector<Pt>& line : lines)
    for (const double cell : {0.05, 0.7}) {
      const PolylineCells cells(line, cell);
      for (int q = 0; q < 1000; ++q) {
        const double spread = q % 4 == 0 ? 60 : q % 4 == 1 ? 25 : 12;
        Pt p{spread * (2 * unit(rng) - 1), spread * (2 * unit(rng) - 1)};
        if (q % 4 == 3) {  // near the line: a vertex moved by up to 0.2
          const Pt& v = line[static_cast<size_t>(unit(rng) * static_cast<double>(line.size() - 1))];
          p = {v.x + 0.4 * unit(rng) - 0.2, v.y + 0.4 * unit(rng) - 0.2};
        }
        ASSERT_EQ(cells.Distance(p), PolylineDistance(line, p)) << "(" << p.x << ", " << p.y << "), cell " << cell;
      }
    }
}

}  // namespace
