/*
 * Checks the geometry classes against results worked out by hand: tolerances, vectors in the plane
 * and in space, transforms, lines and segments, arcs, and the array template. The tests build
 * their own inputs and share only kEps and the library's constants, so their order does not
 * matter. Some operations change the object they are called on, such as normalize, rotateBy,
 * mirror and reverse. The intersections instead fill reference arguments and return whether there
 * was a hit, so the points are read after a true result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/cad/AcGe.h"

namespace {
constexpr double kEps = 1e-9;

TEST(AcGeTol, HostDefaults) {
  AcGeTol t;
  EXPECT_EQ(t.equalPoint(), 1e-10);
  EXPECT_EQ(t.equalVector(), 1e-12);
  EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
  // The two offsets straddle the 1e-10 point tolerance: 5e-11 is half of it and counts as equal,
  // 5e-10 is five times it and does not.
  EXPECT_TRUE(AcGePoint2d(1, 1).isEqualTo(AcGePoint2d(1 + 5e-11, 1)));
  EXPECT_FALSE(AcGePoint2d(1, 1).isEqualTo(AcGePoint2d(1 + 5e-10, 1)));
}

TEST(AcGeVector2d, NormalizeRotateMirrorAngles) {
  AcGeVector2d v(3, 4);
  EXPECT_NEAR(v.length(), 5.0, kEps);
  v.normalize();
  EXPECT_NEAR(v.x, 0.6, kEps);
  EXPECT_NEAR(v.y, 0.8, kEps);
  // A zero vector stays zero rather than becoming NaN.
  AcGeVector2d z(0, 0);
  z.normalize();
  EXPECT_EQ(z.x, 0.0);
  EXPECT_TRUE(z.isZeroLength());

  AcGeVector2d r(1, 0);
  // Positive angles turn counter-clockwise, in place. The cosine of a rounded half pi is not
  // exactly 0, hence the NEAR checks.
  r.rotateBy(AcGe::kHalfPi);
  EXPECT_NEAR(r.x, 0.0, kEps);
  EXPECT_NEAR(r.y, 1.0, kEps);

  // Mirror about the 45-degree axis swaps the components.
  AcGeVector2d m(2, 1);
  // The axis (1,1) is not of unit length, so mirror has to allow for its length: twice the
  // projection of (2,1) on it is (3,3), and (3,3) - (2,1) = (1,2).
  m.mirror(AcGeVector2d(1, 1));
  EXPECT_NEAR(m.x, 1.0, kEps);
  EXPECT_NEAR(m.y, 2.0, kEps);

  struct { AcGeVector2d a, b; double angle; } cases[] = {
      {{1, 0}, {0, 1}, AcGe::kHalfPi},
      {{1, 0}, {0, -1}, AcGe::kHalfPi},  // unsigned
      {{1, 0}, {-1, 0}, AcGe::kPi},
      {{1, 1}, {2, 2}, 0.0},
      {{1, 0}, {-1, -1}, 0.75 * AcGe::kPi},
  };
  // The parallel row is the delicate one: an arc cosine of a value one rounding step below 1 is
  // already about 1.5e-8, which would miss the expected 0 by more than kEps.
  for (auto& c : cases) EXPECT_NEAR(c.a.angleTo(c.b), c.angle, kEps);
  // angle() runs counter-clockwise from the x axis without going negative: straight down is 1.5
  // pi, where atan2 would give -pi/2.
  EXPECT_NEAR(AcGeVector2d(0, -1).angle(), 1.5 * AcGe::kPi, kEps);
  // (-2,-4) is -2 times (1,2): opposite directions count as parallel but not as codirectional.
  EXPECT_TRUE(AcGeVector2d(1, 2).isParallelTo(AcGeVector2d(-2, -4)));
  EXPECT_FALSE(AcGeVector2d(1, 2).isCodirectionalTo(AcGeVector2d(-2, -4)));
  EXPECT_NEAR(AcGeVector2d(1, 2).perpVector().dotProduct(AcGeVector2d(1, 2)), 0.0, kEps);
}

TEST(AcGeVector3d, AngleToWithReferenceAndCross) {
  AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis;
  EXPECT_TRUE(x.crossProduct(y).isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_NEAR(x.angleTo(y), AcGe::kHalfPi, kEps);
  // With a reference vector the angle is counted counter-clockwise as seen from that vector's tip,
  // so turning the reference round changes 90 degrees into 270.
  EXPECT_NEAR(x.angleTo(y, AcGeVector3d::kZAxis), AcGe::kHalfPi, kEps);
  EXPECT_NEAR(x.angleTo(y, -AcGeVector3d::kZAxis), 1.5 * AcGe::kPi, kEps);
  EXPECT_NEAR(x.angleTo(-x), AcGe::kPi, kEps);
  // perpVector is a unit vector at right angles, for axis-near and general directions.
  for (AcGeVector3d n : {AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, -1), AcGeVector3d(1, 2, 3)}) {
    // (1,2,3) is not a unit vector, so the length check also shows that the result does not
    // inherit the length of its input.
    AcGeVector3d p = n.perpVector();
    EXPECT_NEAR(p.length(), 1.0, kEps);
    EXPECT_NEAR(p.dotProduct(n), 0.0, kEps);
  }
  // The arbitrary-axis rule: normal (0,0,-1) gives X axis (-1,0,0).
  EXPECT_TRUE(AcGeVector3d(0, 0, -1).perpVector().isEqualTo(AcGeVector3d(-1, 0, 0)));
  AcGeVector3d v(1, 0, 0);
  v.rotateBy(AcGe::kHalfPi, AcGeVector3d::kZAxis);
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 1, 0), AcGeTol()));
}

TEST(AcGeMatrix3d, TransformsAndInverse) {
  AcGePoint3d p(1, 2, 3);
  EXPECT_TRUE((AcGeMatrix3d::translation(AcGeVector3d(1, 1, 1)) * p).isEqualTo(AcGePoint3d(2, 3, 4)));
  // Relative to the centre (1,1,0) the point is at (1,0); a quarter turn makes that (0,1), which
  // lands at (1,2).
  AcGePoint3d r = AcGeMatrix3d::rotation(AcGe::kHalfPi, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0)) * AcGePoint3d(2, 1, 0);
  EXPECT_NEAR(r.x, 1.0, kEps);
  EXPECT_NEAR(r.y, 2.0, kEps);
  AcGePoint3d s = AcGeMatrix3d::scaling(2.0, AcGePoint3d(1, 1, 1)) * AcGePoint3d(2, 1, 1);
  EXPECT_NEAR(s.x, 3.0, kEps);
  // Mirroring in the plane x = 5 keeps distances to the plane.
  AcGePoint3d m = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(5, 0, 0), AcGeVector3d(1, 0, 0))) * AcGePoint3d(7, 1, 2);
  // The point lies 2 beyond the plane, so its image lies 2 before it: 5 - 2 = 3.
  EXPECT_NEAR(m.x, 3.0, kEps);
  EXPECT_NEAR(m.y, 1.0, kEps);
  EXPECT_TRUE(AcGeMatrix3d::mirroring(AcGePlane::kXYPlane).det() < 0);

  // The product applies from right to left: scale by 3 about the origin, then move, then turn
  // about (4,5,6). Swapping factors gives a different matrix, but the scale stays 3.
  AcGeMatrix3d a = AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3), AcGePoint3d(4, 5, 6)) *
                   AcGeMatrix3d::translation(AcGeVector3d(-2, 3, 1)) * AcGeMatrix3d::scaling(3.0);
  EXPECT_TRUE((a * a.inverse()).isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol()));
  AcGeTol loose;
  // Rounding leaves different residues in the two multiplication orders, so this one is compared
  // with a vector tolerance of 1e-9 instead of the default 1e-12.
  loose.setEqualVector(1e-9);
  EXPECT_TRUE((a.inverse() * a).isEqualTo(AcGeMatrix3d::kIdentity, loose));
  EXPECT_NEAR(a.scale(), 3.0, kEps);
  EXPECT_TRUE(a.isUniScaledOrtho());
  // A singular matrix inverts to the identity rather than to infinities.
  EXPECT_TRUE(AcGeMatrix3d::scaling(0.0).isSingular());
  // The result alone does not tell a failed inversion from a real identity; isSingular does.
  EXPECT_TRUE(AcGeMatrix3d::scaling(0.0).inverse().isEqualTo(AcGeMatrix3d::kIdentity));

  // Plane to world and back for a downward normal.
  AcGeMatrix3d toW = AcGeMatrix3d::planeToWorld(AcGeVector3d(0, 0, -1));
  AcGePoint3d w = toW * AcGePoint3d(1, 0, 0);
  EXPECT_NEAR(w.x, -1.0, kEps);
  EXPECT_TRUE((AcGeMatrix3d::worldToPlane(AcGeVector3d(0, 0, -1)) * w).isEqualTo(AcGePoint3d(1, 0, 0)));

  // Align one coordinate system onto another.
  AcGeMatrix3d al = AcGeMatrix3d::alignCoordSys(AcGePoint3d(1, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                AcGeVector3d::kZAxis, AcGePoint3d(0, 0, 5), AcGeVector3d::kYAxis,
                                                -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  // The point is one unit along the source x axis from the source origin. That axis maps to world
  // y, so the image is one unit along y from (0,0,5).
  EXPECT_TRUE((al * AcGePoint3d(2, 0, 0)).isEqualTo(AcGePoint3d(0, 1, 5)));
}

TEST(AcGeLinear, IntersectionsRespectBounds) {
  struct Case {
    AcGePoint2d a1, a2, b1, b2;
    bool segHit;
    bool lineHit;
    // Compared only when one of the two flags is set; in the parallel row it is a filler.
    AcGePoint2d at;
  } cases[] = {
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true, true, {5, 0}},
      {{0, 0}, {10, 0}, {15, -5}, {15, 5}, false, true, {15, 0}},  // beyond the first segment
      {{0, 0}, {10, 0}, {10, 0}, {10, 5}, true, true, {10, 0}},    // touching at an end
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false, false, {0, 0}},    // parallel
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, true, {5, 5}},
  };
  for (auto& c : cases) {
    AcGePoint2d p;
    EXPECT_EQ(AcGeLineSeg2d(c.a1, c.a2).intersectWith(AcGeLineSeg2d(c.b1, c.b2), p), c.segHit);
    if (c.segHit) {
      EXPECT_TRUE(p.isEqualTo(c.at));
    }
    // The same end points now define unbounded lines, so the second row meets at (15,0) although
    // its segments do not.
    EXPECT_EQ(AcGeLine2d(c.a1, c.a2).intersectWith(AcGeLine2d(c.b1, c.b2), p), c.lineHit);
    if (c.lineHit) {
      EXPECT_TRUE(p.isEqualTo(c.at));
    }
  }
  AcGeLine2d l(AcGePoint2d(0, 0), AcGePoint2d(1, 1));
  EXPECT_NEAR(l.distanceTo(AcGePoint2d(0, 2)), std::sqrt(2.0), kEps);
  AcGeLineSeg2d seg(AcGePoint2d(0, 0), AcGePoint2d(1, 0));
  // The foot of the perpendicular would be at x = 3, past the end, so the result is clamped to the
  // end point (1,0).
  EXPECT_TRUE(seg.closestPointTo(AcGePoint2d(3, 2)).isEqualTo(AcGePoint2d(1, 0)));
  EXPECT_TRUE(seg.isOn(AcGePoint2d(0.5, 0)));
  EXPECT_FALSE(seg.isOn(AcGePoint2d(1.5, 0)));

  AcGePoint3d q;
  EXPECT_TRUE(AcGeLine3d(AcGePoint3d(0, 0, 1), AcGeVector3d(1, 0, 0))
                  .intersectWith(AcGeLine3d(AcGePoint3d(2, -1, 1), AcGeVector3d(0, 1, 0)), q));
  EXPECT_TRUE(q.isEqualTo(AcGePoint3d(2, 0, 1)));
  // Skew lines do not meet.
  EXPECT_FALSE(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0))
                   .intersectWith(AcGeLine3d(AcGePoint3d(2, -1, 1), AcGeVector3d(0, 1, 0)), q));
}

TEST(AcGeCircArc2d, BulgeAndThreePointArcs) {
  // Bulge 1: a counter-clockwise half circle from (0,0) to (2,0) through (1,-1).
  AcGeCircArc2d half(AcGePoint2d(0, 0), AcGePoint2d(2, 0), 1.0);
  // The bulge is the tangent of a quarter of the included angle: 1 means 4 * 45 = 180 degrees, so
  // the chord of length 2 is a diameter and its middle is the centre.
  EXPECT_TRUE(half.center().isEqualTo(AcGePoint2d(1, 0)));
  EXPECT_NEAR(half.radius(), 1.0, kEps);
  EXPECT_FALSE(half.isClockWise());
  EXPECT_TRUE(half.startPoint().isEqualTo(AcGePoint2d(0, 0)));
  EXPECT_TRUE(half.endPoint().isEqualTo(AcGePoint2d(2, 0)));
  AcGePoint2d mid = half.evalPoint((half.startAng() + half.endAng()) / 2);
  EXPECT_NEAR(mid.x, 1.0, kEps);
  EXPECT_NEAR(mid.y, -1.0, kEps);

  // Every bulge gives an arc through both ends with the included angle 4 atan(bulge).
  for (double b : {0.1, 0.5, -0.5, 2.0, -3.0}) {
    AcGeCircArc2d a(AcGePoint2d(1, 2), AcGePoint2d(4, 6), b);
    EXPECT_NEAR(a.center().distanceTo(AcGePoint2d(1, 2)), a.radius(), 1e-9);
    EXPECT_NEAR(a.center().distanceTo(AcGePoint2d(4, 6)), a.radius(), 1e-9);
    EXPECT_TRUE(a.startPoint().isEqualTo(AcGePoint2d(1, 2), AcGeTol()));
    EXPECT_NEAR(a.endPoint().distanceTo(AcGePoint2d(4, 6)), 0.0, 1e-9);
    // The chord is 5 long, and bulges 0.5 and 2 give the same radius, 5 * 1.25 / 2 = 5 * 5 / 8 =
    // 3.125. Only the sweep tells them apart, about 1.855 against 4.429. It is positive for
    // clockwise arcs too; isClockWise carries the direction.
    EXPECT_NEAR(a.endAng() - a.startAng(), 4 * std::atan(std::fabs(b)), kEps);
    EXPECT_EQ(a.isClockWise(), b < 0);
  }

  AcGeCircArc2d tp(AcGePoint2d(1, 0), AcGePoint2d(0, 1), AcGePoint2d(-1, 0));
  EXPECT_TRUE(tp.center().isEqualTo(AcGePoint2d(0, 0)));
  EXPECT_NEAR(tp.endAng() - tp.startAng(), AcGe::kPi, kEps);
  EXPECT_TRUE(tp.isOn(AcGePoint2d(0, 1)));
  EXPECT_FALSE(tp.isOn(AcGePoint2d(0, -1)));
  // The same upper half run from left to right: the middle point decides which half is meant, and
  // the order of the points decides the direction.
  AcGeCircArc2d cw(AcGePoint2d(-1, 0), AcGePoint2d(0, 1), AcGePoint2d(1, 0));
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_TRUE(cw.isOn(AcGePoint2d(0, 1)));
  EXPECT_FALSE(cw.isOn(AcGePoint2d(0, -1)));
}

TEST(AcGeCircArc2d, IntersectionsLieOnBoth) {
  AcGeCircArc2d upper(AcGePoint2d(0, 0), 5.0, 0.0, AcGe::kPi);
  int n = 0;
  AcGePoint2d p1, p2;
  // A horizontal line at y=3 meets the upper half twice, y=-3 not at all.
  EXPECT_TRUE(upper.intersectWith(AcGeLine2d(AcGePoint2d(0, 3), AcGeVector2d(1, 0)), n, p1, p2));
  EXPECT_EQ(n, 2);
  for (auto& p : {p1, p2}) {
    EXPECT_NEAR(p.distanceTo(AcGePoint2d(0, 0)), 5.0, kEps);
    EXPECT_NEAR(p.y, 3.0, kEps);
  }
  EXPECT_FALSE(upper.intersectWith(AcGeLine2d(AcGePoint2d(0, -3), AcGeVector2d(1, 0)), n, p1, p2));
  // A miss resets the count; n still held 2 from the call before.
  EXPECT_EQ(n, 0);
  // A segment that ends inside the circle meets it once.
  EXPECT_TRUE(upper.intersectWith(AcGeLineSeg2d(AcGePoint2d(0, 3), AcGePoint2d(10, 3)), n, p1, p2));
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(p1.x, 4.0, kEps);
  // Tangent line: one point.
  EXPECT_TRUE(upper.intersectWith(AcGeLine2d(AcGePoint2d(0, 5), AcGeVector2d(1, 0)), n, p1, p2));
  EXPECT_EQ(n, 1);

  AcGeCircArc2d other(AcGePoint2d(6, 0), 5.0);
  EXPECT_TRUE(upper.intersectWith(other, n, p1, p2));
  EXPECT_EQ(n, 1);  // only the upper crossing (3,4) lies on the half arc
  // The centres are 6 apart with radius 5, so the full circles cross at x = 3, y = 4 and y = -4. A
  // single hit is delivered in p1.
  EXPECT_NEAR(p1.distanceTo(AcGePoint2d(3, 4)), 0.0, 1e-9);
  // Circles that touch meet once, also when rounding leaves them a hair apart or across.
  for (double gap : {0.0, 1e-12, -1e-12}) {
    AcGeCircArc2d touching(AcGePoint2d(10 + gap, 0), 5.0);
    // With the gap at -1e-12 the exact crossings lie about 4.5e-6 apart, far more than the point
    // tolerance. The touching case therefore has to be recognised from the centre distance, not by
    // merging two close points.
    EXPECT_TRUE(AcGeCircArc2d(AcGePoint2d(0, 0), 5.0).intersectWith(touching, n, p1, p2));
    EXPECT_EQ(n, 1);
    EXPECT_NEAR(p1.distanceTo(AcGePoint2d(5, 0)), 0.0, 1e-9);
  }
  AcGeCircArc2d far(AcGePoint2d(20, 0), 5.0);
  EXPECT_FALSE(upper.intersectWith(far, n, p1, p2));
}

TEST(AcGeCircArc3d, DownwardNormalAndLines) {
  // An arc with normal (0,0,-1) runs clockwise when seen from above.
  AcGeCircArc3d a(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), AcGeVector3d(1, 0, 0), 2.0, 0.0, AcGe::kHalfPi);
  // The arc's second axis is normal x reference = (0,0,-1) x (1,0,0) = (0,-1,0), so a quarter turn
  // from (2,0,0) arrives at (0,-2,0).
  EXPECT_TRUE(a.evalPoint(AcGe::kHalfPi).isEqualTo(AcGePoint3d(0, -2, 0)));
  EXPECT_NEAR(a.paramOf(AcGePoint3d(std::sqrt(2.0), -std::sqrt(2.0), 0)), AcGe::kPi / 4, kEps);
  int n;
  AcGePoint3d p1, p2;
  EXPECT_TRUE(a.intersectWith(AcGeLine3d(AcGePoint3d(1, -5, 0), AcGeVector3d(0, 1, 0)), n, p1, p2));
  EXPECT_EQ(n, 1);
  // At x = 1 the circle of radius 2 has y = +-sqrt(3); only the negative one lies in the arc's
  // quarter.
  EXPECT_NEAR(p1.y, -std::sqrt(3.0), kEps);
  // A line piercing the plane at a point of the arc.
  EXPECT_TRUE(a.intersectWith(AcGeLine3d(AcGePoint3d(2, 0, 5), AcGeVector3d(0, 0, 1)), n, p1, p2));
  EXPECT_TRUE(p1.isEqualTo(AcGePoint3d(2, 0, 0)));

  AcGeCircArc3d t(AcGePoint3d(1, 0, 1), AcGePoint3d(0, 1, 1), AcGePoint3d(-1, 0, 1));
  EXPECT_TRUE(t.center().isEqualTo(AcGePoint3d(0, 0, 1)));
  EXPECT_TRUE(t.isOn(AcGePoint3d(0, 1, 1)));
  EXPECT_NEAR(t.evalPoint(t.endAng()).distanceTo(AcGePoint3d(-1, 0, 1)), 0.0, 1e-9);
}

TEST(AcArray, EditingOperations) {
  AcGeIntArray a;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.append(i * 10), i);
  // Inserting at index 6 equals the length by then, so it appends. Each call returns the array,
  // and removeAt(2) sees the shifted content and drops the 10.
  a.insertAt(0, -1).insertAt(6, 99).removeAt(2);  // -1 0 20 30 40 99
  ASSERT_EQ(a.length(), 6);
  EXPECT_EQ(a[2], 20);
  int at = -1;
  EXPECT_TRUE(a.find(30, at));
  EXPECT_EQ(at, 3);
  EXPECT_FALSE(a.find(10, at));
  // The third argument is the index to start from; -1 sits at index 0 and is passed over.
  EXPECT_FALSE(a.find(-1, at, 1));
  a.reverse();
  EXPECT_EQ(a.first(), 99);
  EXPECT_EQ(a.last(), -1);
  a.setLogicalLength(2);
  EXPECT_EQ(a.logicalLength(), 2);
  a.setLogicalLength(4);
  // Slot 3 held 20 before the array was cut to two elements. Growing it again must give a zero,
  // not the old value.
  EXPECT_EQ(a[3], 0);
  AcGePoint2dArray pts;
  pts.append(AcGePoint2d(1, 2));
  EXPECT_TRUE(pts.contains(AcGePoint2d(1, 2)));
}
}  // namespace
