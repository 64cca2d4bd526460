// The index of curve ends: a search finds every curve with an end in the square round the point
// (none lost at cell borders, at the square's edge or far from the origin), names each curve
// once and in drawing order, and names curves without a cell in every search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "plugin/curvetools/CurveEndIndex.h"

namespace {

typedef CCurveEndIndex::Entry Entry;

Entry Curve(double x0, double y0, double x1, double y1) {
  Entry e;
  e.start = AcGePoint3d(x0, y0, 0.0);
  e.end = AcGePoint3d(x1, y1, 0.0);
  return e;
}

bool InSquare(const AcGePoint3d& p, const AcGePoint3d& q, double tol) {
  return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
}

// Every curve with an end in the square is named; the names ascend without repeats.
void ExpectFound(const CCurveEndIndex& index, const std::vector<Entry>& curves, const AcGePoint3d& pt, double tol) {
  std::vector<int> got;
  index.Near(pt, tol, got);
  EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
  EXPECT_EQ(got.end(), std::adjacent_find(got.begin(), got.end()));
  for (size_t i = 0; i < curves.size(); ++i) {
    if (!InSquare(curves[i].start, pt, tol) && !InSquare(curves[i].end, pt, tol)) continue;
    EXPECT_TRUE(std::binary_search(got.begin(), got.end(), static_cast<int>(i)))
        << "curve " << i << " lost at " << pt.x << "," << pt.y << " tol " << tol;
  }
}

TEST(CurveEndIndex, FindsEveryEndInTheSquareInDrawingOrder) {
  // Ends on a fine lattice that straddles cell borders (cells of 0.01), near and far from the
  // origin, and repeated ends (many curves meeting at one point).
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> lattice(-40, 40);
  std::uniform_real_distribution<double> jitter(-1e-9, 1e-9);
  for (double base : {0.0, -3.7, 12345.678, -9.87e6}) {
    SCOPED_TRACE(base);
    std::vector<Entry> curves;
    for (int i = 0; i < 400; ++i) {
      const double x0 = base + lattice(rng) * 0.0025 + (i % 3 == 0 ? jitter(rng) : 0.0);
      const double y0 = base + lattice(rng) * 0.0025;
      curves.push_back(Curve(x0, y0, x0 + lattice(rng) * 0.0025, y0 + lattice(rng) * 0.0025));
    }
    for (int i = 0; i < 20; ++i) curves.push_back(Curve(base, base, base + 1.0, base));  // a star at (base, base)
    CCurveEndIndex index;
    index.Build(curves, 0.01);
    ASSERT_EQ(static_cast<int>(curves.size()), index.Count());
    for (int q = 0; q < 300; ++q) {
      const AcGePoint3d pt(base + lattice(rng) * 0.0025, base + lattice(rng) * 0.0025, 0.0);
      for (double tol : {0.0, 0.0025, 0.005, 0.0125, 0.05}) ExpectFound(index, curves, pt, tol);
    }
    // An end exactly at the square's edge, and the star's twenty curves at once.
    ExpectFound(index, curves, AcGePoint3d(base + 0.005, base - 0.005, 0.0), 0.005);
    std::vector<int> star;
    index.Near(AcGePoint3d(base, base, 0.0), 0.005, star);
    for (int i = 400; i < 420; ++i) EXPECT_TRUE(std::binary_search(star.begin(), star.end(), i)) << i;
  }
}

TEST(CurveEndIndex, SearchesLookAtTheCellsRoundThePointOnly) {
  // A row of 1 000 curves 1 apart: a search near one of them names only it and its neighbour.
  std::vector<Entry> curves;
  for (int i = 0; i < 1000; ++i) curves.push_back(Curve(i, 0.0, i + 1.0, 0.0));
  CCurveEndIndex index;
  index.Build(curves, 0.01);
  std::vector<int> got;
  index.Near(AcGePoint3d(500.002, 0.001, 0.0), 0.005, got);
  EXPECT_EQ((std::vector<int>{499, 500}), got);
  index.Near(AcGePoint3d(500.5, 0.0, 0.0), 0.005, got);
  EXPECT_TRUE(got.empty());
}

TEST(CurveEndIndex, CurvesAndPointsWithoutACellAreNeverLost) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<Entry> curves = {Curve(0, 0, 1, 0), Curve(nan, 0, 5, 5), Curve(1, 0, 2, 0), Curve(3, 3, 1e300, 0),
                               Curve(7, 7, 8, 8)};
  CCurveEndIndex index;
  index.Build(curves, 0.01);
  std::vector<int> got;
  // Curves with an end that has no cell come with every search, in their place in drawing order.
  index.Near(AcGePoint3d(1, 0, 0), 0.005, got);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), got);
  index.Near(AcGePoint3d(50, 50, 0), 0.005, got);
  EXPECT_EQ((std::vector<int>{1, 3}), got);
  // A point or square without cells (or over too many of them) names every curve.
  const std::vector<int> all = {0, 1, 2, 3, 4};
  for (const AcGePoint3d& pt : {AcGePoint3d(nan, 0, 0), AcGePoint3d(0, inf, 0), AcGePoint3d(1e300, 0, 0)}) {
    index.Near(pt, 0.005, got);
    EXPECT_EQ(all, got);
  }
  for (double tol : {1e6, inf, nan}) {
    index.Near(AcGePoint3d(0, 0, 0), tol, got);
    EXPECT_EQ(all, got) << tol;
  }
  // An unusable cell size still files the curves.
  index.Build(curves, 0.0);
  index.Near(AcGePoint3d(7, 7, 0), 0.005, got);
  EXPECT_EQ((std::vector<int>{1, 3, 4}), got);
  index.Clear();
  EXPECT_FALSE(index.IsBuilt());
  EXPECT_EQ(0, index.Count());
}

}  // namespace
