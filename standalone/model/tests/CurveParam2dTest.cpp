// The point-list curve.
#include <memory>

#include "standalone/model/AcGeCurveParam2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/tests/GeomTestUtil.h"

namespace {
// Fills point-list curves and checks how they map parameters to points, thin out, transform and
// copy. A parameter is a point's index plus the fraction of the way to the next point, so n points
// span 0 to n - 1. Fill empties the curve before adding, which lets one curve serve several lists
// within a test.
void Fill(CAcGeCurveParam2d& c, std::initializer_list<CAcGePoint2d> pts) {
  c.RemoveAll();
  for (const CAcGePoint2d& p : pts) c.AddPoint(p);
}
}  // namespace

TEST(AcGeCurveParam2d, ParametersCountThePoints) {
  CAcGeCurveParam2d c;
  Fill(c, {{0, 0}, {10, 0}, {10, 10}});
  double e = 0;
  c.GetEndParam(e);
  EXPECT_EQ(e, 2);
  CAcGePoint2d p;
  ASSERT_TRUE(c.GetPointAtParam(1.5, p));
  EXPECT_PT_NEAR(p, 10, 5, 1e-12);
  // A parameter slightly outside the range is taken as the nearest end: 0.0005 past it is accepted
  // and gives the end point exactly, 0.002 past it is refused.
  ASSERT_TRUE(c.GetPointAtParam(2.0005, p));
  EXPECT_PT_NEAR(p, 10, 10, 0);
  EXPECT_FALSE(c.GetPointAtParam(2.002, p));
  EXPECT_FALSE(c.GetPointAtParam(-0.002, p));
  ASSERT_TRUE(c.GetPointAtParam(-0.0005, p));
  EXPECT_PT_NEAR(p, 0, 0, 0);
  double t = -1;
  ASSERT_TRUE(c.GetParamAtPoint(CAcGePoint2d(10, 4), t));
  EXPECT_NEAR(t, 1.4, 1e-12);
  // A point off the curve gets the parameter of the nearest place on it: (5, 1) falls on the
  // middle of the first piece, so 0.5.
  ASSERT_TRUE(c.GetParamAtPoint(CAcGePoint2d(5, 1), t));
  EXPECT_NEAR(t, 0.5, 1e-12);
  CAcGePoint2d s, en;
  c.GetStartPoint(s);
  c.GetEndPoint(en);
  EXPECT_PT_NEAR(en, 10, 10, 0);
  CAcGePoint2dArray g;
  c.GetGripPoints(g);
  ASSERT_EQ(g.GetSize(), 2);
  EXPECT_PT_NEAR(g[1], 10, 10, 0);
}

TEST(AcGeCurveParam2d, DegenerateLists) {
  CAcGeCurveParam2d c;
  CAcGePoint2d p(3, 3);
  // Starts at a value other than 0, so that the zero written by the failing call shows.
  double t = 7;
  EXPECT_FALSE(c.GetPointAtParam(0, p));
  EXPECT_FALSE(c.GetParamAtPoint(p, t));
  EXPECT_EQ(t, 0);  // set before the failure
  Fill(c, {{2, 1}});
  ASSERT_TRUE(c.GetPointAtParam(0.0005, p));
  EXPECT_PT_NEAR(p, 2, 1, 0);
  // Repeated points: the piece of zero length answers its own index.
  Fill(c, {{0, 0}, {0, 0}, {4, 0}});
  // The piece from index 1, (0, 0) to (4, 0), is nearest and is met halfway, hence 1 + 0.5.
  ASSERT_TRUE(c.GetParamAtPoint(CAcGePoint2d(2, 1), t));
  EXPECT_NEAR(t, 1.5, 1e-12);
  EXPECT_EQ(c.GetPointAt(3), nullptr);
  EXPECT_EQ(c.GetPointAt(-1), nullptr);
}

TEST(AcGeCurveParam2d, ThinPoints) {
  struct Case {
    std::initializer_list<CAcGePoint2d> in;
    std::initializer_list<CAcGePoint2d> out;
  } cases[] = {
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {3, 0}}},
      {{{0, 0}, {1, 0}, {2, 1}}, {{0, 0}, {2, 1}}},
      {{{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
      {{{0, 0}, {0, 1}, {0.004, 2}}, {{0, 0}, {0.004, 2}}},
  };
  for (const Case& c : cases) {
    CAcGeCurveParam2d curve;
    Fill(curve, c.in);
    // The result is 1 also for the two-point list, where there is nothing to drop.
    EXPECT_EQ(curve.ThinPoints(), 1);
    ASSERT_EQ(curve.GetPointCount(), static_cast<int>(c.out.size()));
    int i = 0;
    for (const CAcGePoint2d& e : c.out) {
      EXPECT_PT_NEAR(*curve.GetPointAt(i), e.x, e.y, 0);
      ++i;
    }
  }
}

TEST(AcGeCurveParam2d, TransformsReverseAndStoredLength) {
  CAcGeCurveParam2d c;
  Fill(c, {{0, 0}, {1, 0}, {1, 2}});
  double len = -1;
  // The length is a stored number, not measured from the points: it is 0 here although the pieces
  // add up to 3, and the copy below takes the stored 42 along.
  EXPECT_TRUE(c.GetLength(len));
  EXPECT_EQ(len, 0);
  c.SetLength(42);
  EXPECT_TRUE(c.GetLength(len));
  EXPECT_EQ(len, 42);
  EXPECT_TRUE(c.Reverse());
  EXPECT_PT_NEAR(*c.GetPointAt(0), 1, 2, 0);
  // Reversed, the list ends in (0, 0), which this moves to (1, 1); the mirroring then takes it to
  // (-1, 1), and the scaling leaves it there.
  c.TranslateBy(CAcGeVector2d(1, 1));
  EXPECT_PT_NEAR(*c.GetPointAt(2), 1, 1, 0);
  CAcGeLine2d axis(CAcGePoint2d(0, 0), CAcGePoint2d(0, 1));
  c.Mirror(axis);
  EXPECT_PT_NEAR(*c.GetPointAt(2), -1, 1, 1e-12);
  c.ScaleBy(0, 0, 5);
  EXPECT_PT_NEAR(*c.GetPointAt(2), -1, 1, 1e-12);
  CAcGeExtents2d b;
  c.GetExtents(b);
  EXPECT_NEAR(b.m_doMinX, -2, 1e-12);
  EXPECT_NEAR(b.m_doMaxY, 3, 1e-12);
  EXPECT_FALSE(c.TrimEndAt(0.5));
  EXPECT_EQ(c.GetSegmentCount(), 0);
  std::unique_ptr<CAcGeCurveParam2d> copy(static_cast<CAcGeCurveParam2d*>(c.Clone()));
  EXPECT_EQ(copy->GetPointCount(), 3);
  // The copy has points of its own, so the two curves can be changed and destroyed separately.
  EXPECT_NE(copy->GetPointAt(0), c.GetPointAt(0));
  copy->GetLength(len);
  EXPECT_EQ(len, 42);
}
