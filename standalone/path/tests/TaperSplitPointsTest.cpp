// The split of a contour list at many points in one pass against the split at one point at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "standalone/path/tests/TaperTestUtil.h"

namespace {

using Pieces = std::vector<std::vector<XY>>;

struct OwnedList : CNcTaperContourList {
  explicit OwnedList(const Pieces& pieces) {
    for (const std::vector<XY>& piece : pieces) AddTail(MakePiece(piece).release());
  }
  ~OwnedList() {
    for (POSITION pos = GetHeadPosition(); pos;) delete GetNext(pos);
  }
};

std::vector<CAcGePoint2d> Points(const std::vector<XY>& xy) {
  std::vector<CAcGePoint2d> out;
  for (const XY& p : xy) out.emplace_back(p.x, p.y);
  return out;
}

// Both lists hold the same pieces with bit-equal points and parameters, in the same order.
void ExpectSameList(const CNcTaperContourList& got, const CNcTaperContourList& want, const char* what) {
  ASSERT_EQ(got.GetCount(), want.GetCount()) << what;
  int k = 0;
  for (POSITION pg = got.GetHeadPosition(), pw = want.GetHeadPosition(); pg && pw; ++k) {
    const CAcGePointArrayPair& g = *got.GetNext(pg);
    const CAcGePointArrayPair& w = *want.GetNext(pw);
    ASSERT_EQ(g.m_points.GetSize(), w.m_points.GetSize()) << what << " piece " << k;
    for (int i = 0; i < g.m_points.GetSize(); ++i) {
      EXPECT_EQ(g.m_points[i].x, w.m_points[i].x) << what << " piece " << k << " vertex " << i;
      EXPECT_EQ(g.m_points[i].y, w.m_points[i].y) << what << " piece " << k << " vertex " << i;
    }
    ASSERT_EQ(g.m_params.GetSize(), w.m_params.GetSize()) << what << " piece " << k;
    for (int i = 0; i < g.m_params.GetSize(); ++i) EXPECT_EQ(g.m_params[i], w.m_params[i]) << what << " piece " << k;
  }
}

// The pieces still form one chain: each starts where the one before it ends.
void ExpectChained(const CNcTaperContourList& list, const char* what) {
  const CAcGePointArrayPair* before = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CAcGePointArrayPair* piece = list.GetNext(pos);
    if (before != nullptr && before->m_points.GetSize() > 0 && piece->m_points.GetSize() > 0) {
      EXPECT_EQ(before->m_points[before->m_points.GetSize() - 1].DistanceTo(piece->m_points[0]), 0.0) << what;
    }
    before = piece;
  }
}

// Splits a copy of the pieces at the points both ways and compares; returns the piece count.
int CheckBothWays(const Pieces& pieces, const std::vector<XY>& xy, const char* what, double param = -1.0) {
  OwnedList one(pieces), batch(pieces);
  if (param >= 0.0) {
    one.GetHead()->m_params.Add(param);
    batch.GetHead()->m_params.Add(param);
  }
  const std::vector<CAcGePoint2d> points = Points(xy);
  for (const CAcGePoint2d& p : points) one.SplitAtPoint(p);
  batch.SplitAtPoints(points);
  ExpectSameList(batch, one, what);
  if (pieces.size() == 1) ExpectChained(batch, what);
  return static_cast<int>(batch.GetCount());
}

TEST(TaperContour, SplitAtPointsAsOneAtATime) {
  const std::vector<XY> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  // Out and back along one line: the way back passes over the way out.
  const std::vector<XY> backAndForth = {{0, 0}, {10, 0}, {10, 0.02}, {0, 0.02}};
  struct Row {
    const char* what;
    Pieces pieces;
    std::vector<XY> points;
    int count;  // pieces after the splits
  } rows[] = {
      {"corners in order", {square}, {{10, 0}, {10, 10}, {0, 10}}, 4},
      {"at the very start, then again", {square}, {{0, 0}, {0.0004, 0}, {0, 0.0002}}, 4},
      {"at the very start and end", {{{0, 0}, {10, 0}, {10, 10}}}, {{0, 0}, {10, 10}}, 3},
      {"at the last vertex, then again", {{{0, 0}, {10, 0}, {10, 10}}}, {{10, 10}, {10, 10}, {10, 10.0005}}, 4},
      {"coincident corners", {square}, {{10, 0}, {10, 0}, {10, 10}, {10, 10}, {10, 0}}, 6},
      {"on a vertex and inside segments", {square}, {{10, 0}, {10.02, 3}, {10, 7}, {5, 10.03}, {0, 10}}, 6},
      {"within 0.001 of vertices", {square}, {{10.0006, 0.0003}, {9.9995, 10}}, 3},
      {"out of order", {square}, {{0, 10}, {10, 10}, {10, 0}, {5, 0}}, 5},
      {"on no piece", {square}, {{5, 5}, {10.05, 3}, {20, 0}, {10, 10}}, 2},
      {"over the way out again", {backAndForth}, {{10, 0}, {5, 0.01}, {3, 0.02}, {7, 0}}, 5},
      {"short segments hold nothing inside",
       {{{0, 0}, {0.02, 0}, {0.02, 0.02}, {5, 0.02}}},
       {{0.01, 0.001}, {0.02, 0.02}, {2, 0.02}},
       3},
      {"two pieces and a point piece",
       {{{0, 0}, {10, 0}}, {{7, 7}}, {{10, 0}, {10, 10}}},
       {{10, 0}, {10, 5}, {5, 0}, {10, 10}},
       7},
  };
  for (const Row& r : rows) EXPECT_EQ(CheckBothWays(r.pieces, r.points, r.what), r.count) << r.what;
  // The first piece keeps its parameters, whichever way it is split.
  CheckBothWays({square}, {{10, 0}, {10, 10}}, "parameters, inner vertex", 0.25);
  CheckBothWays({square}, {{0, 0}}, "parameters, first vertex", 0.25);
  CheckBothWays({square}, {{5, 0}}, "parameters, inside", 0.25);
  CheckBothWays({square}, {{0, 0.0001}, {10, 0}}, "parameters, last vertex", 0.25);
  CheckBothWays({}, {{0, 0}}, "empty list");
  CheckBothWays({square}, {}, "no points");
}

TEST(TaperContour, SplitAtPointsOnALongContourAsOneAtATime) {
  // A closed 300-gon, one far vertex and one vertex on a long spike, split at its corners in order
  // with extra points: repeats, points back on earlier pieces, inside segments, near vertices,
  // off the contour and far away.
  const int n = 300;
  const double R = n / (2.0 * M_PI);
  std::vector<XY> polygon;
  for (int i = 0; i <= n; ++i) polygon.push_back({R * std::cos(2.0 * M_PI * (i % n) / n), R * std::sin(2.0 * M_PI * (i % n) / n)});
  polygon.insert(polygon.begin() + 150, {{1e7, 3.0}, {polygon[150].x, polygon[150].y}});
  polygon.insert(polygon.begin() + 100, {{1e13, -1e13}, {polygon[100].x, polygon[100].y}});
  std::vector<XY> points;
  unsigned seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (size_t i = 1; i + 1 < polygon.size(); ++i) {
    points.push_back(polygon[i]);
    const XY a = polygon[i], b = polygon[i + 1];
    switch (next() % 8) {
      case 0: points.push_back(a); break;
      case 1: points.push_back(polygon[next() % (i + 1)]); break;
      case 2: points.push_back({a.x + 0.4 * (b.x - a.x), a.y + 0.4 * (b.y - a.y) + 0.02}); break;
      case 3: points.push_back({b.x + 0.0007, b.y - 0.0002}); break;
      case 4: points.push_back({a.x + 0.5, a.y + 0.5}); break;
      case 5: points.push_back({1e7, 3.0}); break;
      default: break;
    }
  }
  points.push_back(polygon.back());
  points.push_back(polygon.front());
  EXPECT_GT(CheckBothWays({polygon}, points, "long contour"), n);
}

}  // namespace

TEST(TaperContour, PointAtParamGoingOnAsFromTheStart) {
  // A polyline with its own relative lengths, and one with params left from another shape (not
  // rising); each run of t read with one carried index gives the points a fresh lookup gives.
  auto own = MakePiece({{0, 0}, {3, 0}, {3, 1}, {3, 4}, {0, 4}, {0, 9}});
  ASSERT_EQ(own->ComputeParams(), 1);
  auto stale = MakePiece({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  for (double e : {0.6, 0.2, 0.9}) stale->m_params.Add(e);
  const double nan = std::nan("");
  const std::vector<std::vector<double>> runs = {
      {0.0, 0.1, 0.2, 0.2, 0.35, 0.5, 0.7, 0.99, 1.0},
      {0.9, 0.5, 0.1, 0.6},
      {0.3, nan, 0.1, 0.8},
      {-1.0, 0.4, 2.0, 0.05},
      {0.25, 0.6, 0.6000001, 0.95},
  };
  for (const CAcGePointArrayPair* piece : {own.get(), stale.get()})
    for (const std::vector<double>& run : runs) {
      int from = 0;
      double before = 0.0;
      for (double t : run) {
        if (!(t >= before)) from = 0;
        before = t;
        CAcGePoint2d a(7, 7), b(7, 7);
        EXPECT_EQ(piece->GetPointAtParam(a, t, from), piece->GetPointAtParam(b, t)) << t;
        if (std::isnan(t)) continue;
        EXPECT_EQ(a.x, b.x) << t;
        EXPECT_EQ(a.y, b.y) << t;
      }
    }
}
