// Point location on elements, chains and host curves: vertices, insides, points just off the
// chain within and beyond the tolerance; parameters checked against the points they give.
#include <gtest/gtest.h>

#include <memory>

#include "plugin/curvetools/tests/CurveTestUtil.h"

using namespace curvetest;

namespace {

// Line (0,0)-(10,0), half circle (10,0)-(10,10) through (15,5), line (10,10)-(0,10).
class LocateChain : public ::testing::Test {
 protected:
  void SetUp() override {
    c.list.AddTail(CCurveHelper::NewLine2d({0, 0}, {10, 0}));
    c.list.AddTail(CCurveHelper::NewArc2dByBulge(1.0, {10, 0}, {10, 10}));
    c.list.AddTail(CCurveHelper::NewLine2d({10, 10}, {0, 10}));
  }
  ChainOwner c;
};

struct LocateCase {
  double x, y, tol;
  bool found;
  int index;
  int where;
  double param;
  double length;  // path length from the chain's start
};

TEST_F(LocateChain, ElementParameterAndLengthForEveryKindOfPoint) {
  const double arc = 5.0 * kPi;
  const LocateCase cases[] = {
      {0, 0, 1e-4, true, 0, 1, 0.0, 0.0},                      // chain start
      {-0.00005, 0, 1e-4, true, 0, 1, 0.0, 0.0},               // just before it, snapped
      {4, 0, 1e-4, true, 0, 2, 0.4, 4.0},                      // inside a line
      {10, 0, 1e-4, true, 0, 3, 1.0, 10.0},                    // junction: end of the earlier element
      {15, 5, 1e-4, true, 1, 2, 0.5, 10.0 + arc / 2},          // middle of the arc
      {10, 10, 1e-4, true, 1, 3, 1.0, 10.0 + arc},             // junction arc-line
      {5, 10, 1e-4, true, 2, 2, 0.5, 15.0 + arc},              // inside the last line
      {0, 10, 1e-4, true, 2, 3, 1.0, 20.0 + arc},              // chain end
      {4, 0.00005, 1e-4, true, 0, 2, 0.4, 4.0},                // beside a line, within tolerance
      {15.00005, 5, 1e-4, true, 1, 2, 0.5, 10.0 + arc / 2},    // beside the arc, within
      {4, 0.0002, 1e-4, false, 0, 0, 0.0, 0.0},                // beside a line, beyond
      {15.0002, 5, 1e-4, false, 0, 0, 0.0, 0.0},               // beside the arc, beyond
      {4, 0.0002, 1e-3, true, 0, 2, 0.4, 4.0},                 // the same point, larger tolerance
      {20, 20, 1e-4, false, 0, 0, 0.0, 0.0},                   // far away
  };
  for (const LocateCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << k.x << ", " << k.y << ") tol " << k.tol);
    double ox = -1, oy = -1, param = -1, length = 100.0;
    CGeEnt2d* e = nullptr;
    int index = -1;
    const bool found = CCurveHelper::LocatePtOnEntList_Tol(k.x, k.y, ox, oy, e, index, length, param, &c.list, k.tol);
    ASSERT_EQ(found, k.found);
    if (!found) {
      EXPECT_EQ(e, nullptr);
      EXPECT_EQ(length, 0.0);
      continue;
    }
    EXPECT_EQ(index, k.index);
    EXPECT_EQ(e, c.list.GetAt(c.list.FindIndex(k.index)));
    EXPECT_NEAR(param, k.param, 1e-6);
    EXPECT_NEAR(length, 100.0 + k.length, 1e-6);
    // The parameter gives back the located point, which lies within the tolerance of the query.
    double px, py;
    e->GetPtAtParam(px, py, param);
    EXPECT_NEAR(px, ox, 1e-6);
    EXPECT_NEAR(py, oy, 1e-6);
    EXPECT_LE(std::hypot(ox - k.x, oy - k.y), k.tol + 1e-12);
    int where = 0;
    double wx, wy, wp;
    ASSERT_TRUE(CCurveHelper::PtIsOnEnt_Tol(k.x, k.y, wx, wy, e, k.tol, wp, where));
    EXPECT_EQ(where, k.where);
  }
}

TEST_F(LocateChain, ShortFormsUseTheFixedTolerance) {
  double ox, oy, param;
  CGeEnt2d* e = nullptr;
  int index = -1;
  EXPECT_TRUE(CCurveHelper::LocatePtOnEntList(15, 5, ox, oy, e, index, param, &c.list));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(CCurveHelper::PtIsOnEntList(5, 10.00009, &c.list));
  EXPECT_FALSE(CCurveHelper::PtIsOnEntList(5, 10.0002, &c.list));
  ChainOwner empty;
  EXPECT_FALSE(CCurveHelper::PtIsOnEntList(0, 0, &empty.list));
  EXPECT_FALSE(CCurveHelper::PtIsOnEntList(0, 0, nullptr));
}

TEST(Locate, TwoLinesOfTenPointFourAlongTheSecond) {
  ChainOwner c;
  Polygon(c.list, {{0, 0}, {10, 0}, {10, 10}}, false);
  double ox, oy, param, length = 0.0;
  CGeEnt2d* e = nullptr;
  int index = -1;
  ASSERT_TRUE(CCurveHelper::LocatePtOnEntList_Tol(10, 4, ox, oy, e, index, length, param, &c.list, 1e-4));
  EXPECT_EQ(index, 1);
  EXPECT_NEAR(param, 0.4, 1e-12);
  EXPECT_NEAR(length, 14.0, 1e-12);
}

// Clockwise arcs whose stored angles run past a full turn measure from their start of travel.
TEST(Locate, ParameterOnArcsWithAnglesBeyondOneTurn) {
  for (bool ccw : {true, false}) {
    std::unique_ptr<CGeArc2d> a(CCurveHelper::NewArc2d({1, 1}, 2.0, 5.5, 0.5, ccw));
    ASSERT_GT(a->m_dAngle2, 2 * kPi);
    for (double t : {0.1, 0.39, 0.5, 0.8}) {
      double x, y;
      a->GetPtAtParam(x, y, t);
      double ox, oy, param;
      int where;
      ASSERT_TRUE(CCurveHelper::PtIsOnEnt_Tol(x, y, ox, oy, a.get(), 1e-4, param, where)) << t;
      EXPECT_EQ(where, 2);
      EXPECT_NEAR(param, t, 1e-9) << (ccw ? "ccw " : "cw ") << t;
    }
  }
}

TEST(Locate, PolylineEntityPositionsAndSplitBulges) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0), 0.0);
  pl.addVertexAt(1, AcGePoint2d(10, 0), 0.5);
  pl.addVertexAt(2, AcGePoint2d(10, 10), 0.0);
  AcGePoint3d out;
  int index, where;
  double b1, b2;
  // A vertex is reported as the start of the element that follows.
  ASSERT_TRUE(CCurveHelper::LocatePtOnEntity(AcGePoint3d(10, 0, 0), out, index, where, b1, b2, &pl));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(where, 1);
  ASSERT_TRUE(CCurveHelper::LocatePtOnEntity(AcGePoint3d(10, 10, 0), out, index, where, b1, b2, &pl));
  EXPECT_EQ(index, 2);
  ASSERT_TRUE(CCurveHelper::LocatePtOnEntity_Plain(AcGePoint3d(10, 10, 0), index, where, b1, b2, &pl));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(where, 3);
  // Inside the arc segment: the two parts' bulges add up to the segment's included angle.
  AcGePoint3d mid;
  pl.getPointAtParam(1.3, mid);
  ASSERT_TRUE(CCurveHelper::LocatePtOnEntity(mid, out, index, where, b1, b2, &pl));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(where, 2);
  EXPECT_GT(b1, 0.0);
  EXPECT_GT(b2, 0.0);
  EXPECT_NEAR(4 * std::atan(b1) + 4 * std::atan(b2), 4 * std::atan(0.5), 1e-9);
  EXPECT_NEAR(4 * std::atan(b1), 0.3 * 4 * std::atan(0.5), 1e-6);
  EXPECT_LT(AcGePoint2d(out.x, out.y).distanceTo(AcGePoint2d(mid.x, mid.y)), 1e-6);
  EXPECT_FALSE(CCurveHelper::LocatePtOnEntity(AcGePoint3d(3, 3, 0), out, index, where, b1, b2, &pl));
  EXPECT_TRUE(CCurveHelper::PtIsOnEntity(mid, &pl));
}

TEST(Locate, PointOnHostCurves) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  EXPECT_TRUE(CCurveHelper::PtIsOnCurve(AcGePoint3d(3, 0, 0), &line));
  EXPECT_FALSE(CCurveHelper::PtIsOnCurve(AcGePoint3d(3, 0.01, 0), &line));
  EXPECT_FALSE(CCurveHelper::PtIsOnCurve(AcGePoint3d(10.001, 0, 0), &line));
  AcDbArc up(AcGePoint3d(0, 0, 0), 2.0, 0.0, kPi / 2);
  EXPECT_TRUE(CCurveHelper::PtIsOnCurve(AcGePoint3d(std::sqrt(2.0), std::sqrt(2.0), 0), &up));
  EXPECT_FALSE(CCurveHelper::PtIsOnCurve(AcGePoint3d(-std::sqrt(2.0), std::sqrt(2.0), 0), &up));
  // An arc about −Z: the point test follows the arc as drawn (its quarter lies at upper left).
  AcDbArc down(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 2.0, 0.0, kPi / 2);
  AcGePoint3d onDrawn;
  down.getPointAtParam(kPi / 4, onDrawn);
  EXPECT_TRUE(CCurveHelper::PtIsOnCurve(onDrawn, &down));
  EXPECT_TRUE(CCurveHelper::PtIsOnCurve(AcGePoint3d(-std::sqrt(2.0), std::sqrt(2.0), 0), &down));
  EXPECT_FALSE(CCurveHelper::PtIsOnCurve(AcGePoint3d(std::sqrt(2.0), std::sqrt(2.0), 0), &down));
  EXPECT_FALSE(CCurveHelper::PtIsOnCurve(AcGePoint3d(0, 0, 0), nullptr));

  CCurveHelper::CurveList curves;
  curves.AddTail(&line);
  curves.AddTail(&up);
  AcDbCurve* hit = nullptr;
  POSITION pos = nullptr;
  EXPECT_TRUE(CCurveHelper::FindCurveAtPt(AcGePoint3d(0, 2, 0), hit, pos, curves));
  EXPECT_EQ(hit, &up);
  EXPECT_EQ(pos, curves.GetTailPosition());
  EXPECT_FALSE(CCurveHelper::FindCurveAtPt(AcGePoint3d(5, 5, 0), hit, pos, curves));
  EXPECT_EQ(hit, nullptr);
  curves.RemoveAll();
}

TEST(Locate, VectorHelpers) {
  EXPECT_EQ(CCurveHelper::CrossSign(1, 0, 0, 1, 1e-9), -1);
  EXPECT_EQ(CCurveHelper::CrossSign(1, 0, 0, -1, 1e-9), 1);
  EXPECT_EQ(CCurveHelper::CrossSign(1, 0, 2, 0, 1e-9), 0);
  double x = 7, y = 7;
  CCurveHelper::OffsetPtByNormal(x, y, 1, 1, 1, 0, 2, 1);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, -1);
  CCurveHelper::OffsetPtByNormal(x, y, 1, 1, 1, 0, 2, -1);
  EXPECT_EQ(y, 3);
  CCurveHelper::OffsetPtByNormal(x, y, 5, 5, 1, 0, 2, 0);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 3);
}

TEST(Locate, PolylineVertexSearch) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(5, 0));
  pl.addVertexAt(2, AcGePoint2d(0, 0));
  int index = -1;
  EXPECT_TRUE(CCurveHelper::FindPlineVertexFrom(AcGePoint3d(0, 0.0009, 0), index, 1, &pl));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(CCurveHelper::FindPlineVertexFrom(AcGePoint3d(0, 0, 0), index, 3, &pl));
  EXPECT_TRUE(CCurveHelper::FindPlineVertex(5, 0, index, &pl));
  EXPECT_EQ(index, 1);
}

}  // namespace
