/*
 * Tests a polyline helper through its point array: computing the normalised length values of the
 * inner vertices, interpolating a point at a parameter, and splitting the polyline in two.
 * CalcParams has to run after the points are set and before GetPtAtParam, which relies on stored
 * values that fit the present points. The last test covers free functions for segment crossing,
 * the sign of a cross product and the squared distance from a point to a line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plugin/geometry/GeCalc.h"
#include "plugin/geometry/HelperMLine2d.h"

namespace {
using Pts = std::vector<AcGePoint2d>;

void SetPts(CHelperMLine2d& m, const Pts& pts) {
  m.m_arrPoints.RemoveAll();
  for (const AcGePoint2d& p : pts) m.m_arrPoints.Add(p);
}

Pts PtsOf(const CHelperMLine2d& m) {
  Pts v;
  for (int i = 0; i < (int)m.m_arrPoints.GetSize(); ++i) v.push_back(m.m_arrPoints[i]);
  return v;
}

void ExpectPts(const Pts& got, const Pts& want) {
  // On a size mismatch ASSERT_EQ leaves just this helper, which keeps the loop from indexing past
  // the shorter list; the calling test carries on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-12) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-12) << i;
  }
}

const Pts kCorner = {{0, 0}, {10, 0}, {10, 10}};
}  // namespace

TEST(CHelperMLine2d, ParamsAndPoints) {
  CHelperMLine2d m;
  SetPts(m, kCorner);
  ASSERT_TRUE(m.CalcParams());
  ASSERT_EQ(m.m_arrParams.GetSize(), 1);
  // Inner vertices alone get a value: the path is 10 + 10 = 20 long and the corner lies at 10, so
  // 10 / 20 = 0.5.
  EXPECT_DOUBLE_EQ(m.m_arrParams[0], 0.5);
  struct Case {
    double t;
    double x, y;
    bool interpolated;
  };
  // At 0 and 1 the end vertex is delivered although the call returns false, so false does not
  // always mean an untouched point. 0.999 lies (0.999 - 0.5) / 0.5 = 0.998 along the second
  // segment, hence y = 9.98.
  const Case cases[] = {{0.25, 5, 0, true}, {0.75, 10, 5, true}, {0, 0, 0, false}, {1, 10, 10, false},
                        {0.5, 10, 0, true}, {0.999, 10, 9.98, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    AcGePoint2d p(-1, -1);
    EXPECT_EQ(m.GetPtAtParam(p, c.t), c.interpolated);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
  }
  // Two points: no values, the one segment interpolates.
  CHelperMLine2d two;
  SetPts(two, {{0, 0}, {4, 0}});
  ASSERT_TRUE(two.CalcParams());
  EXPECT_EQ(two.m_arrParams.GetSize(), 0);
  AcGePoint2d p;
  EXPECT_TRUE(two.GetPtAtParam(p, 0.25));
  EXPECT_NEAR(p.x, 1, 1e-12);
  // Fewer than two points: no length, and no point.
  CHelperMLine2d one;
  SetPts(one, {{1, 1}});
  EXPECT_FALSE(one.CalcParams());
  p.set(7, 7);
  EXPECT_FALSE(one.GetPtAtParam(p, 0.5));
  EXPECT_EQ(p.x, 7);
}

TEST(CHelperMLine2d, CoincidentPointsKeepOldParams) {
  CHelperMLine2d m;
  SetPts(m, kCorner);
  ASSERT_TRUE(m.CalcParams());
  SetPts(m, {{2, 2}, {2, 2}, {2, 2}});
  EXPECT_FALSE(m.CalcParams());
  ASSERT_EQ(m.m_arrParams.GetSize(), 1);
  EXPECT_DOUBLE_EQ(m.m_arrParams[0], 0.5);
}

// Parameters left over from other points are not used to index the vertices.
TEST(CHelperMLine2d, StaleParamsGiveNoPoint) {
  CHelperMLine2d m;
  SetPts(m, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  ASSERT_TRUE(m.CalcParams());  // three values
  SetPts(m, {{0, 0}, {4, 0}});
  AcGePoint2d p(9, 9);
  // 0.9 lies past the last old value, 0.75, and would select the segment from vertex 3 to vertex
  // 4, while just vertices 0 and 1 exist now.
  EXPECT_FALSE(m.GetPtAtParam(p, 0.9));
  EXPECT_EQ(p.x, 9);
}

TEST(CHelperMLine2d, SplitAtPt) {
  struct Case {
    const char* name;
    AcGePoint2d at;
    bool split;
    Pts kept, piece;
  };
  // The point passed in, not its projection, becomes the shared end: (5, 0.01) stays off the axis
  // in both halves. Very close to a vertex the vertex is used instead, so (10, 0.0005) splits at
  // (10, 0). Splitting at an end of the path yields one part made of two equal points.
  const Case cases[] = {
      {"inside a segment", {5, 0.01}, true, {{0, 0}, {5, 0.01}}, {{5, 0.01}, {10, 0}, {10, 10}}},
      {"at the first vertex", {0, 0}, true, {{0, 0}, {0, 0}}, kCorner},
      {"at the last vertex", {10, 10}, true, kCorner, {{10, 10}, {10, 10}}},
      {"off every segment", {5, 1}, false, kCorner, {}},
      {"near an inner vertex first", {10, 0.0005}, true, {{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}},
      {"in the second segment", {10.01, 4}, true, {{0, 0}, {10, 0}, {10.01, 4}}, {{10.01, 4}, {10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHelperMLine2d m;
    SetPts(m, kCorner);
    // The caller takes ownership of the returned piece; null means that no segment was close
    // enough and the points stay as they were.
    std::unique_ptr<CHelperMLine2d> piece(m.SplitAtPt(c.at));
    ASSERT_EQ(piece != nullptr, c.split);
    ExpectPts(PtsOf(m), c.kept);
    if (piece) {
      ExpectPts(PtsOf(*piece), c.piece);
      EXPECT_EQ(piece->m_arrParams.GetSize(), 0);
    }
  }
  // An inner vertex that is not the end of the first matching segment.
  CHelperMLine2d m;
  SetPts(m, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  std::unique_ptr<CHelperMLine2d> piece(m.SplitAtPt(AcGePoint2d(10, 10.0002)));
  ASSERT_NE(piece, nullptr);
  ExpectPts(PtsOf(m), {{0, 0}, {10, 0}, {10, 10}});
  ExpectPts(PtsOf(*piece), {{10, 10}, {0, 10}});
}

TEST(GeCalc, Helpers) {
  double x = 7, y = 7, t = 7;
  EXPECT_TRUE(Intersection_LineLine(0, 0, 10, 0, 5, -5, 5, 5, x, y, t));
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 0);
  EXPECT_DOUBLE_EQ(t, 0.5);
  x = 7;
  EXPECT_FALSE(Intersection_LineLine(0, 0, 10, 0, 0, 1, 10, 1, x, y, t));  // parallel
  EXPECT_FALSE(Intersection_LineLine(0, 0, 10, 0, 5, 0, 5, 5, x, y, t));   // starts on the first
  EXPECT_EQ(x, 7);
  EXPECT_TRUE(IsCrossPositive(1, 0, 0, 1));
  EXPECT_FALSE(IsCrossPositive(1, 0, 2, 0));
  bool on = false;
  EXPECT_DOUBLE_EQ(DistSq_PtToLine(0, 0, 10, 0, 5, 2, on), 4);
  EXPECT_TRUE(on);
  EXPECT_DOUBLE_EQ(DistSq_PtToLine(0, 0, 10, 0, 10, 2, on), 4);
  EXPECT_TRUE(on);  // the end counts
  // The foot of (12, 2) lies beyond the end, yet the distance is still taken to the infinite line,
  // 2 * 2 = 4; the flag alone tells the two situations apart.
  EXPECT_DOUBLE_EQ(DistSq_PtToLine(0, 0, 10, 0, 12, 2, on), 4);
  EXPECT_FALSE(on);
  // For a segment only 0.01 long the result is 0 although the point is more than 5 away, so the
  // flag has to be read before the distance.
  EXPECT_EQ(DistSq_PtToLine(0, 0, 0.01, 0, 5, 2, on), 0.0);
  EXPECT_FALSE(on);
}
