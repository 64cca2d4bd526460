// Planar value types, the curve base's shared operations, the segment record and kind names.
#include <cmath>
#include <memory>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/AcGeSegment2d.h"
#include "standalone/model/AcGeTaperNode.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/tests/GeomTestUtil.h"

TEST(AcGeTolerance, DocumentRecordDefaultsAndRegistration) {
  // With no record registered, this is the default record.
  const CAcGeTolerance& def = AcGeDocTolerance();
  EXPECT_EQ(def.m_doSearchDistance, 1e8);
  EXPECT_EQ(def.m_doPointTol, 0.001);
  EXPECT_DOUBLE_EQ(def.m_doAngleTol, kAcGePi * 0.00001);
  EXPECT_EQ(def.m_doPickSeparation, 0.1);
  for (double r : def.m_doReserved) EXPECT_EQ(r, 0.0);

  CAcGeTolerance doc;
  doc.m_doPointTol = 0.01;
  // Registration keeps the address of the local record, so the null call below must come before
  // doc goes out of scope; it also brings back the default 0.001 for later tests.
  AcGeSetDocTolerance(&doc);
  EXPECT_EQ(AcGePointTol(), 0.01);
  AcGeSetDocTolerance(nullptr);
  EXPECT_EQ(AcGePointTol(), 0.001);
}

TEST(AcGeVector2d, Angles) {
  const double eps = 1e-12;
  // Angles run counter-clockwise from +x and come back positive: straight down is 3pi/2, not
  // -pi/2.
  EXPECT_NEAR(CAcGeVector2d(0, -1).Angle(), 1.5 * kAcGePi, eps);
  EXPECT_NEAR(CAcGeVector2d(-1, 0).Angle(), kAcGePi, eps);
  const CAcGeVector2d a(std::cos(6.2), std::sin(6.2)), b(std::cos(0.1), std::sin(0.1));
  // AngleTo is the plain difference of the two angles, 0.1 - 6.2 = -6.1, not wrapped. AngleBetween
  // folds it to the smaller turn, 2pi - 6.1, and gives the same value in either order.
  EXPECT_NEAR(a.AngleTo(b), -6.1, 1e-9);
  EXPECT_NEAR(a.AngleBetween(b), 2 * kAcGePi - 6.1, 1e-9);  // about 0.183
  EXPECT_NEAR(a.AngleBetween(b), 0.1832, 1e-4);
  EXPECT_NEAR(b.AngleBetween(a), a.AngleBetween(b), 1e-12);
}

TEST(AcGeVector2d, NormalizeKeepsNearZeroVectors) {
  struct Case {
    // Zero and a vector of length 0.000001 stay as they are, so the result is not sure to have
    // length 1; (3,4) is divided by its length 5.
    double x, y, ex, ey;
  } cases[] = {{0, 0, 0, 0}, {0.000001, 0, 0.000001, 0}, {3, 4, 0.6, 0.8}, {0, -2, 0, -1}};
  for (const Case& c : cases) {
    CAcGeVector2d v(c.x, c.y);
    // Normalize changes the vector itself and also returns the result, so both are compared.
    const CAcGeVector2d r = v.Normalize();
    EXPECT_DOUBLE_EQ(v.x, c.ex);
    EXPECT_DOUBLE_EQ(v.y, c.ey);
    EXPECT_DOUBLE_EQ(r.x, c.ex);
  }
}

TEST(AcGeVector2d, PerpendicularRotateCross) {
  // Perpendicular turns a quarter counter-clockwise by swapping and negating, (x, y) to (-y, x),
  // and is therefore exact, while RotateBy needs a tolerance.
  const CAcGeVector2d p = CAcGeVector2d(2, 1).Perpendicular();
  EXPECT_EQ(p.x, -1);
  EXPECT_EQ(p.y, 2);
  CAcGeVector2d v(1, 0);
  v.RotateBy(kAcGePi / 2);
  EXPECT_NEAR(v.x, 0, 1e-15);
  EXPECT_NEAR(v.y, 1, 1e-15);
  EXPECT_EQ(CrossProduct(CAcGeVector2d(1, 0), CAcGeVector2d(0, 1)), 1);
  // (0,1) turned by the angle of (0,1) points to -x.
  EXPECT_TRUE(CAcGeVector2d(0, 1).IsNegativeXWhenTurned(CAcGeVector2d(0, 1)));
  EXPECT_FALSE(CAcGeVector2d(1, 0).IsNegativeXWhenTurned(CAcGeVector2d(1, 0)));
}

// Copy construction starts with zeroed reserved fields, and assignment leaves the target's own: c
// keeps its 9 and does not receive the 7 held by a. Code that needs those fields must carry them
// over itself.
TEST(AcGePoint2d, CopyClearsReservedAndAssignmentKeepsThem) {
  CAcGePoint2d a(1, 2);
  a.m_reserved[0] = 7;
  CAcGePoint2d b(a);
  EXPECT_EQ(b.m_reserved[0], 0);
  CAcGePoint2d c;
  c.m_reserved[3] = 9;
  c = a;
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(c.m_reserved[3], 9);
  EXPECT_EQ(c.m_reserved[0], 0);
}

TEST(AcGePoint2d, EqualityIsStrictlyBelowTolerance) {
  const CAcGeTolerance& tol = AcGeDocTolerance();
  // The point tolerance is 0.001: 0.0009 is below it and counts as equal, while a distance of
  // exactly 0.001 does not.
  EXPECT_TRUE(CAcGePoint2d(0, 0).IsEqualTo(CAcGePoint2d(0.0009, 0), tol));
  EXPECT_FALSE(CAcGePoint2d(0, 0).IsEqualTo(CAcGePoint2d(0.001, 0), tol));
}

TEST(AcGePoint2d, MirrorRotateProject) {
  // Mirroring in the line y = x swaps the coordinates, so (3,-1) becomes (-1,3), and points on the
  // axis stay put.
  CAcGeLine2d axis(CAcGePoint2d(0, 0), CAcGePoint2d(1, 1));
  struct Case {
    double x, y, mx, my;
  } cases[] = {{1, 0, 0, 1}, {3, -1, -1, 3}, {2, 2, 2, 2}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    CAcGePoint2d p(c.x, c.y);
    // Mirror works in place, so the projection below builds the original point again from the
    // case.
    p.Mirror(axis);
    EXPECT_PT_NEAR(p, c.mx, c.my, 1e-12);
    // The foot lies on the axis and halfway between the point and its image.
    const CAcGePoint2d f = CAcGePoint2d::ProjectOnLine(CAcGePoint2d(c.x, c.y), axis);
    EXPECT_NEAR(f.x, f.y, 1e-12);
    EXPECT_NEAR(f.DistanceTo(CAcGePoint2d(c.x, c.y)), f.DistanceTo(p), 1e-12);
  }
  // A centre away from the origin shows that the turn is about the given point: (11,0) lies 1 to
  // the right of (10,0) and ends 1 above it.
  CAcGePoint2d r(11, 0);
  r.RotateBy(kAcGePi / 2, CAcGePoint2d(10, 0));
  EXPECT_PT_NEAR(r, 10, 1, 1e-12);
  CAcGePoint2d t(1, 1);
  t.TranslateBy(CAcGeVector2d(2, -3));
  // TransformReserved leaves x and y alone; the expected (3,-2) is the translation only.
  t.TransformReserved(5, 6, 7);
  EXPECT_PT_NEAR(t, 3, -2, 0);
}

TEST(AcGeExtents2d, SetUnionOverlaps) {
  CAcGeExtents2d a, b;
  // Set takes two opposite corners in either order and sorts them into minimum and maximum.
  a.Set(1, 1, 0, 0);
  EXPECT_EQ(a.m_doMinX, 0);
  EXPECT_EQ(a.m_doMaxY, 1);
  b.Set(1, 0, 2, 1);
  EXPECT_TRUE(a.Overlaps(b));  // touching boxes overlap
  CAcGeExtents2d c;
  c.Set(1.0001, 0, 2, 1);
  // The gap of 0.0001 is below the point tolerance, yet the boxes do not overlap: the comparison
  // applies no tolerance.
  EXPECT_FALSE(a.Overlaps(c));
  a.Union(c);
  EXPECT_EQ(a.m_doMaxX, 2);
  EXPECT_EQ(a.m_doMinX, 0);
  a.Clear();
  EXPECT_EQ(a.m_doMaxX, 0);
}

// The ends match strictly within the 0.001 point tolerance, but IsOnCurve allows just under 0.002,
// so a point can be on the curve near an end without matching that end.
TEST(AcGeCurve2d, StartEndAndOnCurveTolerances) {
  CAcGeLine2d line(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0));
  EXPECT_TRUE(line.IsStartPoint(CAcGePoint2d(0.0005, 0)));
  EXPECT_TRUE(line.IsEndPoint(CAcGePoint2d(10, 0.0009)));
  EXPECT_FALSE(line.IsEndPoint(CAcGePoint2d(10, 0.001)));
  EXPECT_FALSE(line.IsStartPoint(CAcGePoint2d(10, 0.001)));
  EXPECT_TRUE(line.IsOnCurve(CAcGePoint2d(5, 0.0019)));
  EXPECT_FALSE(line.IsOnCurve(CAcGePoint2d(5, 0.002)));
  CAcGeCircle2d circle(CAcGePoint2d(0, 0), 10);
  // For a circle the distance is taken from the rim, not from the centre: 10.0019 is 0.0019
  // outside radius 10.
  EXPECT_TRUE(circle.IsOnCurve(CAcGePoint2d(10.0019, 0)));
  EXPECT_FALSE(circle.IsOnCurve(CAcGePoint2d(10.002, 0)));
}

TEST(AcGeCurve2d, TangentAngleFallsBackOnTheEnds) {
  struct Case {
    // Parameters 0 and 1 have curve on one side only and must still give the chord's direction.
    // Angles are positive, so the direction (3,-3) is 1.75pi rather than -pi/4.
    double x1, y1, x2, y2, t, angle;
  } cases[] = {
      {0, 0, 10, 0, 0.0, 0.0}, {0, 0, -1, 0, 0.0, kAcGePi}, {0, 0, 0, 5, 1.0, kAcGePi / 2}, {0, 0, 3, -3, 0.5, 1.75 * kAcGePi},
  };
  for (const Case& c : cases) {
    CAcGeLine2d line(CAcGePoint2d(c.x1, c.y1), CAcGePoint2d(c.x2, c.y2));
    double a = -1;
    ASSERT_TRUE(line.GetTangentAngleAt(c.t, a));
    EXPECT_NEAR(a, c.angle, 1e-9);
  }
  // Halfway round this counter-clockwise quarter the radius stands at pi/4, and the tangent is a
  // quarter turn ahead, at 3pi/4.
  CAcGeArc2d arc(CAcGePoint2d(0, 0), 10, 0, kAcGePi / 2, 0);
  double a = 0;
  ASSERT_TRUE(arc.GetTangentAngleAt(0.5, a));
  EXPECT_NEAR(a, 0.75 * kAcGePi, 1e-6);
}

// A derived curve that does not override an operation gets these answers. The failed queries leave
// their output as it was, unlike the spline's GetLength, which writes 0.
TEST(AcGeCurve2d, BaseOperationsFailOrDoNothing) {
  CAcGeCurve2d base;
  double v = 42;
  CAcGePoint2d p(1, 2);
  EXPECT_EQ(base.Clone(), nullptr);
  EXPECT_FALSE(base.GetStartParam(v));
  EXPECT_FALSE(base.GetPointAtParam(0, p));
  EXPECT_FALSE(base.GetDistanceTo(0, 0, v));
  EXPECT_FALSE(base.Reverse());
  // Trimming is the exception: the base reports success although it changes nothing, so a curve
  // that cannot be trimmed must override it to return false, as the spline does.
  EXPECT_TRUE(base.TrimEndAt(0.5));
  EXPECT_FALSE(base.IsClosed());
  EXPECT_FALSE(base.ReservedQuery());
  EXPECT_EQ(base.GetSegmentCount(), 0);
  // This covers only the calls above it; v is passed to further queries below without another
  // check.
  EXPECT_EQ(v, 42);
  EXPECT_EQ(p.x, 1);
  CAcGeCurve2d* pOut = nullptr;
  EXPECT_FALSE(base.ReservedDistanceOp(1, pOut));
  EXPECT_FALSE(base.ReservedValueQuery(v));
  EXPECT_FALSE(base.GetAreaContribution(v));
  EXPECT_FALSE(base.GetTangentAngleAt(0, v));
}

TEST(AcGeCurve2d, KindNamesInBothLanguages) {
  g_pNcLangStrings->FillEnglish();
  struct Case {
    std::unique_ptr<CAcGeCurve2d> curve;
    const char* english;
    const char* chinese;
  };
  // The curves are made once, before the language changes, so the second loop shows that names are
  // looked up at each call and not stored in the curve.
  Case cases[] = {
      {std::make_unique<CAcGeLine2d>(), "Line", "线段"},
      {std::make_unique<CAcGeArc2d>(), "Arc", "圆弧"},
      {std::make_unique<CAcGeCircle2d>(), "Circle", "整圆"},
      {std::make_unique<CAcGeParamArchimedes>(), "Archimedes", "阿基米德螺线"},
      {std::make_unique<CAcGeParamCycloid>(), "Cycloid", "摆线"},
      {std::make_unique<CAcGeParamEllipse>(), "Ellispe", "椭圆"},
      {std::make_unique<CAcGeParamHyperbola>(), "Hyperbola", "双曲线"},
      {std::make_unique<CAcGeParamInvolute>(), "Involute", "渐开线"},
      {std::make_unique<CAcGeParamParabola>(), "Parabola", "抛物线"},
      {std::make_unique<CAcGePath2d>(), "", ""},
      {std::make_unique<CAcGeParamCommon>(), "", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.curve->GetKindName(), c.english);
  g_pNcLangStrings->FillChinese();
  for (const Case& c : cases) EXPECT_STREQ(c.curve->GetKindName(), c.chinese);
  // The string table is global, so English is put back for the tests that follow.
  g_pNcLangStrings->FillEnglish();
}

TEST(AcGeSegment2d, ScaleUnitsAppliesTheInchFactor) {
  CAcGeSegment2d seg;
  EXPECT_EQ(seg.m_bIsArc, 0);
  seg.m_doEndX = 1;
  seg.m_doEndY = 2;
  seg.m_doRadius = 3;
  seg.m_doCenterX = 4;
  seg.m_doCenterY = 5;
  seg.m_doSweep = 0.5;
  CAcGeSegment2d mm(seg);
  // In millimetre mode the factor applies as given to end, centre and radius; the sweep is an
  // angle and must not scale.
  mm.ScaleUnits(1000);
  EXPECT_EQ(mm.m_doEndX, 1000);
  EXPECT_EQ(mm.m_doCenterY, 5000);
  EXPECT_EQ(mm.m_doSweep, 0.5);
  // With millimetres off, lengths gain a further 25.4: 1000 * 25.4 = 25400, so an end y of 2
  // becomes 50800.
  g_pNcSettings->m_bUnitIsMM = 0;
  CAcGeSegment2d inch = seg;
  inch.ScaleUnits(1000);
  // The setting is global and is restored before the checks.
  g_pNcSettings->m_bUnitIsMM = 1;
  EXPECT_DOUBLE_EQ(inch.m_doEndY, 2 * 25400.0);
  EXPECT_DOUBLE_EQ(inch.m_doRadius, 3 * 25400.0);
  EXPECT_EQ(inch.m_doSweep, 0.5);
}

TEST(AcGeTaperNode, ConstructedZeroWithRightAnglesAndClonedWhole) {
  CAcGeTaperNode node;
  EXPECT_EQ(node.m_ptUpper.x, 0);
  EXPECT_EQ(node.m_doDx, 0);
  EXPECT_EQ(node.m_nLowerState, 0);
  EXPECT_DOUBLE_EQ(node.m_doAngleX, kAcGePi / 2);
  EXPECT_DOUBLE_EQ(node.m_doAngleY, kAcGePi / 2);
  EXPECT_DOUBLE_EQ(node.m_doAngle, kAcGePi / 2);
  // One change in a point and one in an array show that Clone copies the current contents instead
  // of making a fresh node.
  node.m_ptLower = CAcGePoint2d(3, 4);
  node.m_doUpper2[1] = 9;
  // The caller owns the clone.
  std::unique_ptr<CAcGeTaperNode> copy(node.Clone());
  EXPECT_EQ(copy->m_ptLower.y, 4);
  EXPECT_EQ(copy->m_doUpper2[1], 9);
}
