// The parametric curves: shapes, parameters, setters, transforms, segments and the involute's arcs.
#include <cmath>
#include <functional>
#include <memory>

#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/tests/GeomTestUtil.h"

namespace {
// Checks the parametric curves: Archimedean spiral, cycloid, ellipse, hyperbola, involute and
// parabola. A parameter from 0 to 1 is mapped onto each curve's own range of values, and the shape
// is then turned and moved to its origin. Some tests run the same check over every curve class,
// while others pin down defaults, limits and degenerate input. The handling of parameters outside
// the range and of empty ranges differs between the classes, so a rule seen for one curve must not
// be assumed for another.
const double kPi = kAcGePi;

using Maker = std::function<std::unique_ptr<CAcGeParamRanged>()>;
// One configured curve of each class, placed off the origin and turned.
std::vector<std::pair<const char*, Maker>> AllSix() {
  // Every call of a maker builds a new curve, so a test can move or scale it without touching the
  // next one. Origin and rotation are left to the tests. The uneven ranges, such as -2 to 3 for
  // the parabola, help to expose swapped ends or a lost sign.
  return {
      {"archimedes", [] { auto c = std::make_unique<CAcGeParamArchimedes>(); c->m_doCoef = 1.5; return std::unique_ptr<CAcGeParamRanged>(std::move(c)); }},
      {"cycloid", [] { auto c = std::make_unique<CAcGeParamCycloid>(); c->m_doRadius = 2; return std::unique_ptr<CAcGeParamRanged>(std::move(c)); }},
      {"ellipse", [] { auto c = std::make_unique<CAcGeParamEllipse>(); c->m_doA = 5; c->m_doB = 3; c->SetRange(0.2, 2.5); return std::unique_ptr<CAcGeParamRanged>(std::move(c)); }},
      {"hyperbola", [] { auto c = std::make_unique<CAcGeParamHyperbola>(); c->SetStartParam(-1.0); c->SetEndParam(1.2); return std::unique_ptr<CAcGeParamRanged>(std::move(c)); }},
      {"involute", [] { auto c = std::make_unique<CAcGeParamInvolute>(); c->m_doRadius = 3; return std::unique_ptr<CAcGeParamRanged>(std::move(c)); }},
      {"parabola", [] { auto c = std::make_unique<CAcGeParamParabola>(); c->m_doCoef = 0.5; c->SetRange(-2, 3); return std::unique_ptr<CAcGeParamRanged>(std::move(c)); }},
  };
}
}  // namespace

TEST(ParamCurves, DefaultShapes) {
  CAcGeParamArchimedes spiral;
  CAcGePoint2d p;
  spiral.GetPointAtParam(0.5, p);
  // The default range is one full turn and the radius equals the angle. Parameter 0.5 gives angle
  // pi and radius pi, which is the point (-pi, 0).
  EXPECT_PT_NEAR(p, -kPi, 0, 1e-12);
  spiral.GetPointAtParam(1.5, p);  // clamped to the end
  EXPECT_PT_NEAR(p, 2 * kPi, 0, 1e-12);
  double t = -1;
  ASSERT_TRUE(spiral.GetParamAtPoint(CAcGePoint2d(0, 3.0), t));
  EXPECT_NEAR(t * 2 * kPi, 3.0, 0.00001);  // only the distance from the origin counts
  CAcGeParamCycloid cycloid;
  cycloid.GetPointAtParam(0.5, p);
  // With radius 1 and angle pi the cycloid is at its top: x = pi - sin(pi) = pi and y = 1 -
  // cos(pi) = 2.
  EXPECT_PT_NEAR(p, kPi, 2, 1e-12);
  CAcGeParamEllipse ellipse;
  ellipse.SetRotation(kPi / 2);
  ellipse.GetPointAtParam(0, p);
  EXPECT_PT_NEAR(p, 0, 200, 1e-9);
  ASSERT_TRUE(ellipse.GetParamAtPoint(p, t));
  EXPECT_EQ(t, 1);  // the start angle lies within the angle tolerance of the end angle
  CAcGeExtents2d b;
  CAcGeParamEllipse().GetExtents(b);
  // The box reaches 300 along x although the default curve starts at 200 on that axis, so it is a
  // bound around the ellipse and not a tight fit.
  EXPECT_EQ(b.m_doMinX, -300);
  EXPECT_EQ(b.m_doMaxY, 300);
  EXPECT_FALSE(ellipse.IsClosed());
  CAcGeParamInvolute involute;
  involute.GetPointAtParam(0, p);
  EXPECT_PT_NEAR(p, 1, 0, 1e-12);
  CAcGeParamHyperbola hyperbola;
  hyperbola.GetPointAtParam(0, p);
  EXPECT_PT_NEAR(p, 10, 0, 1e-12);
}

TEST(ParamCurves, PointsRoundTripThroughTheirParameters) {
  for (auto& [name, make] : AllSix()) {
    auto c = make();
    c->SetOrigin(CAcGePoint2d(3, -1));
    c->SetRotation(0.7);
    for (double t : {0.0, 0.1, 0.33, 0.5, 0.8, 1.0}) {
      CAcGePoint2d p;
      ASSERT_TRUE(c->GetPointAtParam(t, p));
      double back = -1;
      ASSERT_TRUE(c->GetParamAtPoint(p, back)) << name << " t=" << t;
      CAcGePoint2d q;
      // Points are compared and not parameters, because the way back is approximate and one point
      // can have two parameters: the full ellipse answers 1 for its start at 0.
      ASSERT_TRUE(c->GetPointAtParam(back, q));
      EXPECT_LT(p.DistanceTo(q), 0.001) << name << " t=" << t;
      EXPECT_TRUE(c->IsOnCurve(p)) << name;
    }
  }
}

TEST(ParamCurves, RotateMovesOriginAndAddsTheAngle) {
  for (auto& [name, make] : AllSix()) {
    auto c = make();
    c->SetOrigin(CAcGePoint2d(4, 1));
    c->SetRotation(0.5);
    CAcGePoint2d before;
    c->GetPointAtParam(0.3, before);
    c->RotateBy(CAcGePoint2d(1, 1), 1.25);
    // The origin (4, 1) lies 3 to the right of the pivot (1, 1), so it travels on a circle of
    // radius 3 around the pivot.
    EXPECT_PT_NEAR(c->GetOrigin(), 1 + 3 * std::cos(1.25), 1 + 3 * std::sin(1.25), 1e-12);
    // The angles add up to 0.5 + 1.25 = 1.75. The fmod removes whole turns, so the check holds
    // whether or not a class wraps its angle.
    EXPECT_NEAR(std::fmod(c->GetRotation(), 2 * kPi), 1.75, 1e-12) << name;
    CAcGePoint2d after;
    c->GetPointAtParam(0.3, after);
    before.RotateBy(1.25, CAcGePoint2d(1, 1));
    EXPECT_PT_NEAR(after, before.x, before.y, 1e-9);
  }
}

TEST(ParamCurves, MirrorGivesTheMirrorImage) {
  CAcGeLine2d axis(CAcGePoint2d(-2, 1), CAcGePoint2d(3, 4));
  for (auto& [name, make] : AllSix()) {
    auto c = make();
    c->SetOrigin(CAcGePoint2d(1, -2));
    c->SetRotation(0.4);
    std::unique_ptr<CAcGeCurve2d> m(c->Clone());
    m->Mirror(axis);
    for (double t : {0.0, 0.25, 0.6, 1.0}) {
      CAcGePoint2d p, q;
      c->GetPointAtParam(t, p);
      p.Mirror(axis);
      // The mirrored curve must give the mirrored point at the same parameter. Matching the
      // outline alone is not enough: the running direction has to carry over as well.
      m->GetPointAtParam(t, q);
      SCOPED_TRACE(name);
      EXPECT_PT_NEAR(q, p.x, p.y, 1e-9);
    }
  }
}

TEST(ParamCurves, ScaleByScalesTheShape) {
  for (auto& [name, make] : AllSix()) {
    auto c = make();
    c->SetOrigin(CAcGePoint2d(2, 2));
    c->SetRotation(0.3);
    std::unique_ptr<CAcGeCurve2d> s(c->Clone());
    // The first two arguments are the fixed centre and the third is the factor. The origin (2, 2)
    // goes to 1 + 1 * 2.5 = 3.5 and -1 + 3 * 2.5 = 6.5.
    s->ScaleBy(1, -1, 2.5);
    // Spiral, cycloid and involute keep their angle ranges, so a point keeps its parameter.
    for (double t : {0.0, 0.5, 1.0}) {
      CAcGePoint2d p, q;
      c->GetPointAtParam(t, p);
      s->GetPointAtParam(t, q);
      SCOPED_TRACE(name);
      EXPECT_PT_NEAR(q, 1 + (p.x - 1) * 2.5, -1 + (p.y + 1) * 2.5, 1e-9);
    }
  }
}

TEST(ParamCurves, TrimReverseAndSegments) {
  CAcGeParamInvolute inv;
  // The default range is 0 to 2 pi, so trimming the end at 0.5 leaves 0 to pi. The later trim of
  // the start at 0.5 is measured on that shorter range and gives pi / 2. Trims outside 0 to 1 fail
  // and leave the range alone.
  ASSERT_TRUE(inv.TrimEndAt(0.5));
  EXPECT_NEAR(inv.GetEndValue(), kPi, 1e-12);
  EXPECT_FALSE(inv.TrimEndAt(1.2));
  EXPECT_NEAR(inv.GetEndValue(), kPi, 1e-12);
  EXPECT_FALSE(inv.TrimStartAt(-0.1));
  ASSERT_TRUE(inv.TrimStartAt(0.5));
  EXPECT_NEAR(inv.GetStartValue(), kPi / 2, 1e-12);
  CAcGePoint2d s, e;
  inv.GetStartPoint(s);
  inv.GetEndPoint(e);
  ASSERT_TRUE(inv.Reverse());
  CAcGePoint2d rs;
  inv.GetStartPoint(rs);
  EXPECT_PT_NEAR(rs, e.x, e.y, 1e-12);

  CAcGeParamCycloid cyc;
  EXPECT_EQ(cyc.GetSegmentCount(), 1000);
  CAcGeSegment2d seg;
  // These old values show which fields GetSegment writes. It clears the arc flag but leaves the
  // radius, so the radius means nothing while the flag is 0.
  seg.m_doRadius = 9;
  seg.m_bIsArc = 1;
  ASSERT_TRUE(cyc.GetSegment(1000, seg));
  EXPECT_PT_NEAR(CAcGePoint2d(seg.m_doEndX, seg.m_doEndY), 2 * kPi, 0, 1e-12);
  EXPECT_EQ(seg.m_bIsArc, 0);
  EXPECT_EQ(seg.m_doRadius, 9);  // untouched
  // Index 0 is the start point and index 1000 the end of the last piece, so 1000 segments have
  // 1001 valid indices.
  ASSERT_TRUE(cyc.GetSegment(0, seg));
  EXPECT_PT_NEAR(CAcGePoint2d(seg.m_doEndX, seg.m_doEndY), 0, 0, 1e-12);
  seg.m_doEndX = 5;
  EXPECT_FALSE(cyc.GetSegment(1001, seg));
  EXPECT_FALSE(cyc.GetSegment(-1, seg));
  EXPECT_EQ(seg.m_doEndX, 5);
  double v = 0;
  EXPECT_FALSE(cyc.GetLength(v));
  EXPECT_FALSE(cyc.GetDistAtParam(0.5, v));
  CAcGePoint2dArray grips;
  cyc.GetGripPoints(grips);
  EXPECT_EQ(grips.GetSize(), 0);
}

TEST(ParamCurves, CommonBaseHasNoShape) {
  CAcGeParamCommon base;
  CAcGePoint2d p;
  double t = 0;
  EXPECT_FALSE(base.GetPointAtParam(0.5, p));
  EXPECT_FALSE(base.GetParamAtPoint(p, t));
  EXPECT_FALSE(base.Reverse());
  // Trimming reports success even here, where every call that needs a shape fails.
  EXPECT_TRUE(base.TrimEndAt(0.5));
  CAcGeSegment2d seg;
  EXPECT_FALSE(base.GetSegment(3, seg));
  base.SetRotation(7.0);
  base.WrapRotation();
  EXPECT_NEAR(base.GetRotation(), 7.0 - 2 * kPi, 1e-12);
  base.SetRotation(-1.0);
  base.WrapRotation();
  EXPECT_NEAR(base.GetRotation(), 2 * kPi - 1.0, 1e-12);
  // One call adds or takes off a single turn. From 20 it leaves about 13.717, still more than a
  // full turn, so an angle several turns out needs more than one call.
  base.SetRotation(20.0);  // one step only
  base.WrapRotation();
  EXPECT_NEAR(base.GetRotation(), 20.0 - 2 * kPi, 1e-12);
}

TEST(ParamCurves, HyperbolaSetters) {
  CAcGeParamHyperbola h;
  // The default is 10, so the result of 1 is a lower limit being applied and not an old value
  // being kept.
  h.SetA(0.5);
  EXPECT_EQ(h.m_doA, 1);
  h.SetB(3);
  EXPECT_EQ(h.m_doB, 3);
  // Both ends are held to -1.5 to 1.5 and kept at least 0.01 apart. A start of 0.995 is too close
  // to the end at 1, so it becomes 1 + 0.01 = 1.01, on the far side of the end. An end of -1.505
  // becomes -1.5 + 0.01 = -1.49 in the same way.
  h.SetEndParam(1);
  h.SetStartParam(0.995);
  EXPECT_NEAR(h.GetStartValue(), 1.01, 1e-12);
  h.SetEndParam(2);
  EXPECT_EQ(h.GetEndValue(), 1.5);
  h.SetStartParam(-9);
  EXPECT_EQ(h.GetStartValue(), -1.5);
  h.SetEndParam(-1.505);
  EXPECT_NEAR(h.GetEndValue(), -1.49, 1e-12);
}

TEST(ParamCurves, ParabolaRangeAndDegenerateCases) {
  CAcGeParamParabola p;
  CAcGePoint2d q;
  EXPECT_TRUE(p.GetPointAtParam(1.0005, q));
  EXPECT_NEAR(q.x, 1.0005, 1e-12);  // unclamped
  EXPECT_FALSE(p.GetPointAtParam(1.002, q));
  EXPECT_FALSE(p.GetPointAtParam(-0.002, q));
  double t = -1;
  p.SetRange(0.5, 0.5);
  // The point lies on the parabola, yet an empty range has no parameter to give, so the call fails
  // and t keeps its value.
  EXPECT_FALSE(p.GetParamAtPoint(CAcGePoint2d(0.5, 0.25), t));
  EXPECT_EQ(t, -1);
  // Without curvature the parabola is a straight piece: no division by zero.
  CAcGeParamParabola flat;
  flat.m_doCoef = 0;
  // With no curvature x alone decides, so y = 3 does not matter. In the next check x = 5 fails
  // because it is outside the range 0 to 1.
  ASSERT_TRUE(flat.GetParamAtPoint(CAcGePoint2d(0.25, 3), t));
  EXPECT_NEAR(t, 0.25, 1e-12);
  EXPECT_FALSE(flat.GetParamAtPoint(CAcGePoint2d(5, 0), t));
  // A point below the parabola's reach.
  CAcGeParamParabola up;
  up.SetRange(-1, 1);
  EXPECT_FALSE(up.GetParamAtPoint(CAcGePoint2d(0, -10), t));
  // Rotation is wrapped and the scale divides k.
  up.RotateBy(CAcGePoint2d(0, 0), 7.0);
  EXPECT_NEAR(up.GetRotation(), 7.0 - 2 * kPi, 1e-12);
  // Scaling by 2 halves the coefficient and doubles the range. The end (1, 1) becomes x = 2 and y
  // = 0.5 * 2 * 2 = 2, as it should. A factor of 0 must therefore not reach the division.
  up.ScaleBy(0, 0, 2);
  EXPECT_EQ(up.m_doCoef, 0.5);
  EXPECT_EQ(up.GetEndValue(), 2);
  up.ScaleBy(0, 0, 0);
  EXPECT_TRUE(std::isfinite(up.m_doCoef));
}

TEST(ParamCurves, DegenerateRangesAndAxesDoNotDivideByZero) {
  double t = -1;
  CAcGeParamArchimedes spiral;
  spiral.SetRange(1, 1);
  // On an empty range the spiral succeeds with parameter 0, while the ellipse below refuses.
  ASSERT_TRUE(spiral.GetParamAtPoint(CAcGePoint2d(5, 5), t));
  EXPECT_EQ(t, 0);
  CAcGeParamEllipse flat;
  flat.m_doB = 0;
  t = -1;
  EXPECT_FALSE(flat.GetParamAtPoint(CAcGePoint2d(5, 0), t));
  EXPECT_EQ(t, -1);
  CAcGeParamEllipse empty;
  empty.SetRange(1, 1);
  EXPECT_FALSE(empty.GetParamAtPoint(CAcGePoint2d(5, 0), t));
  CAcGeParamHyperbola h;
  h.m_doB = 0;
  EXPECT_FALSE(h.GetParamAtPoint(CAcGePoint2d(5, 0), t));
}

TEST(ParamCurves, SpiralParameterBeyondItsReach) {
  CAcGeParamArchimedes spiral;
  double t = -1;
  // The default spiral reaches only 2 pi from its origin, so a point at distance 100 gets the end
  // parameter and the call still succeeds.
  ASSERT_TRUE(spiral.GetParamAtPoint(CAcGePoint2d(100, 0), t));
  EXPECT_EQ(t, 1);
  CAcGeParamInvolute inv;
  ASSERT_TRUE(inv.GetParamAtPoint(CAcGePoint2d(0.2, 0), t));  // inside the base circle
  EXPECT_EQ(t, 0);
  // A reversed range measures from its own start.
  spiral.Reverse();
  // After Reverse the range runs from 2 pi down to 0. The distance pi / 2 means the angle pi / 2,
  // so t = (2 pi - pi / 2) / (2 pi) = 0.75.
  ASSERT_TRUE(spiral.GetParamAtPoint(CAcGePoint2d(0, kPi / 2), t));
  EXPECT_NEAR(t, 0.75, 1e-5);
}

TEST(ParamCurves, InvoluteArcsFollowTheCurve) {
  CAcGeParamInvolute inv;
  inv.m_doRadius = 20;
  inv.SetRange(0.1, 0.9);
  inv.SetOrigin(CAcGePoint2d(5, 5));
  inv.SetRotation(0.3);
  CAcGeArc2dArray arcs;
  inv.AppendArcs(arcs);
  // At least two arcs are needed, or the loop over the joints below would check nothing.
  ASSERT_GT(arcs.GetSize(), 1);
  CAcGePoint2d s, e, a0, a1;
  inv.GetStartPoint(s);
  inv.GetEndPoint(e);
  arcs[0].GetStartPoint(a0);
  arcs[arcs.GetSize() - 1].GetEndPoint(a1);
  EXPECT_PT_NEAR(a0, s.x, s.y, 1e-9);
  EXPECT_PT_NEAR(a1, e.x, e.y, 1e-9);
  for (INT_PTR i = 0; i + 1 < arcs.GetSize(); ++i) {
    CAcGePoint2d x, y;
    arcs[i].GetEndPoint(x);
    arcs[i + 1].GetStartPoint(y);
    EXPECT_LT(x.DistanceTo(y), 1e-9);
    // Each arc's middle lies on the involute.
    CAcGePoint2d m;
    arcs[i].GetPointAtParam(0.5, m);
    double t = 0;
    ASSERT_TRUE(inv.GetParamAtPoint(m, t));
    CAcGePoint2d onCurve;
    inv.GetPointAtParam(t, onCurve);
    EXPECT_LT(onCurve.DistanceTo(m), 0.01);
  }
  // A tiny involute is flat at once: one arc.
  CAcGeParamInvolute tiny;
  tiny.SetRange(0, 0.01);
  EXPECT_TRUE(tiny.IsFlatForArc());
  CAcGeArc2dArray one;
  tiny.AppendArcs(one);
  EXPECT_EQ(one.GetSize(), 1);
}

TEST(ParamCurves, CopiesStartWithAClearedBox) {
  CAcGeParamEllipse e;
  CAcGeExtents2d b;
  e.GetExtents(b);
  std::unique_ptr<CAcGeCurve2d> copy(e.Clone());
  // A clone does not take over the cached box, so GetExtents has to run on the copy before
  // CachedExtents means anything.
  EXPECT_EQ(copy->CachedExtents().m_doMaxX, 0);
  CAcGeParamEllipse assigned;
  assigned.m_doA = 1;
  assigned.m_doB = 1;
  // This fills the target's box with 1, so the check after the assignment can tell a kept box from
  // a copied or cleared one.
  assigned.GetExtents(b);
  assigned = e;
  EXPECT_EQ(assigned.CachedExtents().m_doMaxX, 1);  // keeps its own box
  EXPECT_EQ(assigned.m_doA, 200);
}
