/*
 * Compares the curve classes of the cad library with values worked out by hand: parameters and
 * distances, vertex edits, splitting, offsetting, intersection, transforms, exploding and extents.
 * Two builders supply closed outlines whose lengths and areas are simple multiples of pi, and the
 * helpers above the tests check points, whole rows of parameters and sampled offsets. Operations
 * that produce several curves fill a CurveList, which owns them until the test's scope ends. The
 * tests share no mutable state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/cad/cad.h"

namespace {
constexpr double kPi = AcGe::kPi;
constexpr double kEps = 1e-9;

// Because z defaults to 0, a planar check also fails when a point leaves the plane z = 0.
void expectPoint(const AcGePoint3d& got, double x, double y, double z = 0.0, double eps = kEps) {
  EXPECT_NEAR(got.x, x, eps);
  EXPECT_NEAR(got.y, y, eps);
  EXPECT_NEAR(got.z, z, eps);
}

// (param, x, y, distance from start) rows checked against a curve in both directions.
struct ParamRow {
  // The unit of param depends on the curve: length along a line, radians on an arc or circle,
  // vertex index plus fraction on a polyline.
  double param, x, y, dist;
};

// Each row goes from parameter to point and distance, then back again. A row must name a point the
// curve passes only once, so rows for closed curves leave out the end parameter, which shares its
// point with the start. A failed ASSERT leaves only this helper; the calling test carries on.
void checkRows(const AcDbCurve& c, std::initializer_list<ParamRow> rows) {
  for (const ParamRow& r : rows) {
    SCOPED_TRACE(::testing::Message() << "param " << r.param);
    AcGePoint3d p;
    ASSERT_EQ(c.getPointAtParam(r.param, p), Acad::eOk);
    expectPoint(p, r.x, r.y);
    // No row holds a negative parameter or distance, so a -1 that the first call leaves untouched
    // fails the comparison.
    double t = -1, d = -1;
    ASSERT_EQ(c.getParamAtPoint(AcGePoint3d(r.x, r.y, 0), t), Acad::eOk);
    EXPECT_NEAR(t, r.param, 1e-9);
    ASSERT_EQ(c.getDistAtParam(r.param, d), Acad::eOk);
    EXPECT_NEAR(d, r.dist, 1e-9);
    ASSERT_EQ(c.getParamAtDist(r.dist, t), Acad::eOk);
    EXPECT_NEAR(t, r.param, 1e-9);
    ASSERT_EQ(c.getDistAtPoint(AcGePoint3d(r.x, r.y, 0), d), Acad::eOk);
    EXPECT_NEAR(d, r.dist, 1e-9);
  }
}

// A closed slot: straight sides 10 long joined by two half circles of radius 5, counter-clockwise.
AcDbPolyline* makeSlot() {
  // The caller owns the returned polyline; the tests put it in a unique_ptr.
  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0);
  // A bulge is the tangent of a quarter of the sweep, so 1 means a half circle, and a positive one
  // turns counter-clockwise. It belongs to the segment leaving its vertex: this one runs from
  // (10,0) through (15,5) to (10,10).
  pl->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
  pl->addVertexAt(2, AcGePoint2d(10, 10), 0.0);
  pl->addVertexAt(3, AcGePoint2d(0, 10), 1.0);
  // Closing adds the segment from the last vertex to the first, which is what puts the bulge of
  // vertex 3 to use: a half circle from (0,10) through (-5,5) to (0,0).
  pl->setClosed(true);
  return pl;
}

// A rectangle 10 x 10 with its right side replaced by a half circle bulging out to x = 15.
AcDbPolyline* makeDShape() {
  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0);
  pl->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
  pl->addVertexAt(2, AcGePoint2d(10, 10), 0.0);
  pl->addVertexAt(3, AcGePoint2d(0, 10), 0.0);
  // Closing supplies the left side as segment 3, so parameters run from 0 to 4 and the perimeter
  // is 30 + 5 pi.
  pl->setClosed(true);
  return pl;
}

// Distance is measured from the start of the curve, so its value at the end parameter is the full
// length, closing segment included.
double lengthOf(const AcDbCurve& c) {
  double e, d;
  c.getEndParam(e);
  c.getDistAtParam(e, d);
  return d;
}

// Owns the curves an operation appends as bare void pointers and deletes them on scope exit, also
// when an ASSERT ends the test early. Everything put in must be an AcDbCurve, since the casts are
// unchecked. Don't copy a list: both copies would delete the same curves. Pointers from at() are
// borrowed and end with the list.
struct CurveList {
  AcDbVoidPtrArray items;
  ~CurveList() {
    for (void* p : items) delete static_cast<AcDbCurve*>(p);
  }
  AcDbCurve* at(int i) const { return static_cast<AcDbCurve*>(items[i]); }
};

TEST(CurveParams, LineIsParameterisedByDistance) {
  AcDbLine l(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
  double s, e;
  l.getStartParam(s);
  l.getEndParam(e);
  EXPECT_EQ(s, 0.0);
  EXPECT_NEAR(e, 5.0, kEps);
  checkRows(l, {{0, 0, 0, 0}, {2.5, 1.5, 2, 2.5}, {5, 3, 4, 5}});
  AcGeVector3d d;
  // With distance as the parameter the derivative has unit length: (3,4) / 5 = (0.6, 0.8).
  l.getFirstDeriv(1.0, d);
  EXPECT_NEAR(d.x, 0.6, kEps);
  EXPECT_NEAR(d.y, 0.8, kEps);
  double t;
  // The point (1,0) lies 0.8 away from the line, and it is refused rather than projected.
  EXPECT_EQ(l.getParamAtPoint(AcGePoint3d(1, 0, 0), t), Acad::eInvalidInput);
  AcGePoint3d p;
  // (6,8) lies on the line's extension at twice its length. Without the extend flag the answer
  // stops at the end point; with it, the point itself is the closest.
  l.getClosestPointTo(AcGePoint3d(6, 8, 0), p);
  expectPoint(p, 3, 4);
  l.getClosestPointTo(AcGePoint3d(6, 8, 0), p, true);
  expectPoint(p, 6, 8);
}

TEST(CurveParams, ArcAndCircleAreParameterisedByAngle) {
  AcDbArc a(AcGePoint3d(1, 1, 0), 2.0, 0.0, kPi / 2);
  double s, e;
  a.getStartParam(s);
  a.getEndParam(e);
  EXPECT_EQ(s, 0.0);
  EXPECT_NEAR(e, kPi / 2, kEps);
  double r2 = std::sqrt(2.0);
  // Distance is radius times angle from the start: at pi/4 on radius 2 that is pi/2.
  checkRows(a, {{0, 3, 1, 0}, {kPi / 4, 1 + r2, 1 + r2, kPi / 2}, {kPi / 2, 1, 3, kPi}});
  // Across the zero angle the end parameter is above the start parameter.
  AcDbArc wrap(AcGePoint3d(0, 0, 0), 1.0, 1.5 * kPi, 0.5 * kPi);
  wrap.getStartParam(s);
  wrap.getEndParam(e);
  EXPECT_NEAR(e - s, kPi, kEps);
  // The middle row sits at 2 pi, so angles past a full turn must be accepted and returned without
  // being wrapped back to 0.
  checkRows(wrap, {{1.5 * kPi, 0, -1, 0}, {2 * kPi, 1, 0, kPi / 2}, {2.5 * kPi, 0, 1, kPi}});

  AcDbCircle c(AcGePoint3d(2, 0, 0), AcGeVector3d::kZAxis, 3.0);
  EXPECT_TRUE(c.isClosed());
  checkRows(c, {{0, 5, 0, 0}, {kPi / 2, 2, 3, 1.5 * kPi}, {kPi, -1, 0, 3 * kPi}});
  double area;
  c.getArea(area);
  EXPECT_NEAR(area, 9 * kPi, kEps);
}

TEST(CurveParams, ArcWithDownwardNormalUsesItsOwnPlane) {
  // Normal (0,0,-1): the plane's X axis is (-1,0,0), so angles run clockwise seen from above.
  AcDbArc a(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 1.0, 0.0, kPi / 2);
  AcGePoint3d p;
  a.getStartPoint(p);
  // Angle 0 lies on the plane's X axis and pi/2 on its Y axis, which is normal cross X: (0,0,-1) x
  // (-1,0,0) = (0,1,0).
  expectPoint(p, -1, 0);
  a.getEndPoint(p);
  expectPoint(p, 0, 1);
  a.getPointAtParam(kPi / 4, p);
  expectPoint(p, -std::sqrt(0.5), std::sqrt(0.5));
  double t;
  ASSERT_EQ(a.getParamAtPoint(AcGePoint3d(0, 1, 0), t), Acad::eOk);
  EXPECT_NEAR(t, kPi / 2, kEps);
  // (0,-1) is on the full circle but at angle 3 pi/2 in the arc's plane, outside its sweep of 0 to
  // pi/2.
  EXPECT_EQ(a.getParamAtPoint(AcGePoint3d(0, -1, 0), t), Acad::eInvalidInput);
  // The derivative points along the travel from (-1,0) toward (0,1).
  AcGeVector3d d;
  a.getFirstDeriv(0.0, d);
  EXPECT_NEAR(d.x, 0, kEps);
  EXPECT_NEAR(d.y, 1, kEps);
}

TEST(CurveParams, PolylineIsVertexIndexPlusFraction) {
  std::unique_ptr<AcDbPolyline> pl(makeDShape());
  double e;
  pl->getEndParam(e);
  EXPECT_EQ(e, 4.0);
  // Length of the half circle of radius 5. Parameter 3.5, for example, lies after the bottom (10),
  // the arc, the top (10) and half the left side (5), so at 25 + half.
  double half = 5 * kPi;
  checkRows(*pl, {{0, 0, 0, 0},
                  {0.5, 5, 0, 5},
                  {1, 10, 0, 10},
                  {1.5, 15, 5, 10 + half / 2},
                  {2, 10, 10, 10 + half},
                  {2.5, 5, 10, 15 + half},
                  {3.5, 0, 5, 25 + half}});
  EXPECT_EQ(pl->segType(1), AcDbPolyline::kArc);
  EXPECT_EQ(pl->segType(2), AcDbPolyline::kLine);
  // An index past the four segments gives kEmpty, not an error status.
  EXPECT_EQ(pl->segType(7), AcDbPolyline::kEmpty);
  AcGeCircArc2d arc;
  ASSERT_EQ(pl->getArcSegAt(1, arc), Acad::eOk);
  EXPECT_TRUE(arc.center().isEqualTo(AcGePoint2d(10, 5)));
  EXPECT_NEAR(arc.radius(), 5, kEps);
  AcGeLineSeg2d ln;
  // Index 1 is in range, but that segment is an arc, so asking for it as a line is refused.
  EXPECT_EQ(pl->getLineSegAt(1, ln), Acad::eInvalidIndex);
  ASSERT_EQ(pl->getLineSegAt(0, ln), Acad::eOk);
  double t;
  EXPECT_TRUE(pl->onSegAt(1, AcGePoint2d(15, 5), t));
  // The result is a parameter of the whole polyline, segment index included, not the fraction 0.5
  // within the segment.
  EXPECT_NEAR(t, 1.5, kEps);
  EXPECT_FALSE(pl->onSegAt(0, AcGePoint2d(15, 5), t));
  // The derivative on an arc segment is the tangent scaled by the sweep.
  AcGeVector3d d;
  pl->getFirstDeriv(1.5, d);
  EXPECT_NEAR(d.x, 0, kEps);
  EXPECT_NEAR(d.y, 5 * kPi, kEps);
  double area;
  pl->getArea(area);
  // The square gives 100 and the half disc 25 pi / 2.
  EXPECT_NEAR(area, 100 + 12.5 * kPi, kEps);
}

TEST(CurveParams, PolylineEditing) {
  AcDbPolyline pl;
  // An index equal to the vertex count appends; on an empty polyline 1 is already beyond that.
  EXPECT_EQ(pl.addVertexAt(1, AcGePoint2d(0, 0)), Acad::eInvalidIndex);
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(10, 0));
  // Inserting at 1 pushes (10,0) up to index 2.
  pl.addVertexAt(1, AcGePoint2d(5, 5));
  EXPECT_EQ(pl.numVerts(), 3u);
  AcGePoint2d p;
  pl.getPointAt(1, p);
  EXPECT_TRUE(p.isEqualTo(AcGePoint2d(5, 5)));
  pl.setBulgeAt(0, 0.5);
  double b;
  pl.getBulgeAt(0, b);
  EXPECT_EQ(b, 0.5);
  EXPECT_EQ(pl.removeVertexAt(1), Acad::eOk);
  EXPECT_EQ(pl.numVerts(), 2u);
  EXPECT_EQ(pl.removeVertexAt(5), Acad::eInvalidIndex);
  pl.setElevation(3);
  AcGePoint3d w;
  pl.getPointAt(1, w);
  // The elevation becomes the z of the 3D point; the stored vertices stay 2D.
  expectPoint(w, 10, 0, 3);
  ASSERT_EQ(pl.reverseCurve(), Acad::eOk);
  pl.getPointAt(0, p);
  EXPECT_TRUE(p.isEqualTo(AcGePoint2d(10, 0)));
  pl.getBulgeAt(0, b);
  // Travelled backwards, the same arc turns the other way, so its bulge changes sign and now
  // belongs to (10,0), where the segment starts.
  EXPECT_EQ(b, -0.5);
}

TEST(CurveSplit, ClosedPolylineSplitsIntoPiecesThatAddUp) {
  std::unique_ptr<AcDbPolyline> pl(makeDShape());
  double whole = lengthOf(*pl);
  AcGeDoubleArray params;
  // The cuts are given in descending order on purpose: the pieces must still come back in order
  // along the curve, the first from 1.5 to 2.5. On a closed curve two cuts make two pieces,
  // because the start vertex is not a cut.
  params.append(2.5);
  params.append(1.5);
  CurveList pieces;
  ASSERT_EQ(pl->getSplitCurves(params, pieces.items), Acad::eOk);
  ASSERT_EQ(pieces.items.length(), 2);
  EXPECT_NEAR(lengthOf(*pieces.at(0)) + lengthOf(*pieces.at(1)), whole, 1e-9);
  AcGePoint3d p;
  pieces.at(0)->getStartPoint(p);
  expectPoint(p, 15, 5);
  pieces.at(0)->getEndPoint(p);
  expectPoint(p, 5, 10);
  pieces.at(1)->getStartPoint(p);
  expectPoint(p, 5, 10);
  pieces.at(1)->getEndPoint(p);
  expectPoint(p, 15, 5);
  // The second piece runs through the old start vertex.
  double t;
  EXPECT_EQ(pieces.at(1)->getParamAtPoint(AcGePoint3d(0, 0, 0), t), Acad::eOk);
  // The split arc keeps its circle: its middle lies at radius 5 from (10,5).
  pieces.at(1)->getPointAtParam(pieces.at(1)->isKindOf(AcDbPolyline::desc()) ? 4.5 : 0, p);
  EXPECT_NEAR(p.distanceTo(AcGePoint3d(10, 5, 0)), 5.0, 1e-9);
}

TEST(CurveSplit, OpenCurvesSplitAtParamsAndPoints) {
  AcDbLine l(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(4, 0, 0));
  CurveList pieces;
  ASSERT_EQ(l.getSplitCurves(pts, pieces.items), Acad::eOk);
  ASSERT_EQ(pieces.items.length(), 2);
  EXPECT_NEAR(lengthOf(*pieces.at(0)), 4, kEps);
  EXPECT_NEAR(lengthOf(*pieces.at(1)), 6, kEps);
  CurveList none;
  AcGePoint3dArray off;
  off.append(AcGePoint3d(4, 1, 0));
  // One point off the curve fails the call, and no piece is handed out.
  EXPECT_EQ(l.getSplitCurves(off, none.items), Acad::eInvalidInput);
  EXPECT_EQ(none.items.length(), 0);

  AcDbCircle c(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1);
  AcGeDoubleArray one;
  one.append(kPi / 2);
  CurveList arcs;
  ASSERT_EQ(c.getSplitCurves(one, arcs.items), Acad::eOk);
  // A single cut only opens the circle: one arc that starts and ends at the cut and keeps the full
  // length 2 pi.
  ASSERT_EQ(arcs.items.length(), 1);
  EXPECT_NEAR(lengthOf(*arcs.at(0)), 2 * kPi, 1e-9);
}

// Every sampled point of the offset lies at |d| from the original curve.
void expectAtDistance(const AcDbCurve& original, const AcDbCurve& offset, double d) {
  double e;
  offset.getEndParam(e);
  // Samples are spaced evenly in parameter, so every polyline segment gets about the same number,
  // however short it is. The distance has no sign, hence the fabs; which side the offset lies on
  // must be checked by the caller.
  for (int i = 0; i <= 400; ++i) {
    AcGePoint3d p, q;
    offset.getPointAtParam(e * i / 400, p);
    original.getClosestPointTo(p, q);
    EXPECT_NEAR(p.distanceTo(q), std::fabs(d), 1e-9) << "at sample " << i;
  }
}

TEST(CurveOffset, PolylineWithArcsStaysAtTheDistance) {
  std::unique_ptr<AcDbPolyline> slot(makeSlot());
  for (double d : {2.0, -2.0, 4.5}) {
    SCOPED_TRACE(d);
    CurveList out;
    ASSERT_EQ(slot->getOffsetCurves(d, out.items), Acad::eOk);
    ASSERT_EQ(out.items.length(), 1);
    auto* off = AcDbPolyline::cast(out.at(0));
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->isClosed());
    // This exact check suits the slot because its sides run tangent into the arcs, so no corner is
    // extended. At a square corner such as the D shape's, an outward offset of 1 puts the new
    // corner at a distance of sqrt(2).
    expectAtDistance(*slot, *off, d);
    // Positive moves a counter-clockwise outline outward: the enclosed area grows.
    double a0, a1;
    slot->getArea(a0);
    off->getArea(a1);
    EXPECT_EQ(a1 > a0, d > 0);
  }
}

TEST(CurveOffset, SharpCornersAreExtendedAndArcsFollowTheHostSign) {
  std::unique_ptr<AcDbPolyline> d(makeDShape());
  CurveList out;
  ASSERT_EQ(d->getOffsetCurves(1.0, out.items), Acad::eOk);
  auto* off = AcDbPolyline::cast(out.at(0));
  ASSERT_NE(off, nullptr);
  // Outward by 1: the square corners move to (-1,-1) and (-1,11); the half circle grows to radius 6.
  AcGePoint3d p;
  bool cornerA = false, cornerB = false;
  // Corners are searched for among all vertices, so the test doesn't depend on where the offset
  // outline starts.
  for (unsigned int i = 0; i < off->numVerts(); ++i) {
    off->getPointAt(i, p);
    cornerA |= p.isEqualTo(AcGePoint3d(-1, -1, 0), AcGeTol());
    cornerB |= p.distanceTo(AcGePoint3d(-1, 11, 0)) < 1e-9;
  }
  EXPECT_TRUE(cornerA);
  EXPECT_TRUE(cornerB);
  double t;
  // (16,5) is the middle of the arc of radius 6 about (10,5).
  EXPECT_EQ(off->getParamAtPoint(AcGePoint3d(16, 5, 0), t), Acad::eOk);

  AcDbArc arc(AcGePoint3d(0, 0, 0), 5.0, 0.0, kPi);
  CurveList arcs;
  ASSERT_EQ(arc.getOffsetCurves(-2.0, arcs.items), Acad::eOk);
  EXPECT_NEAR(AcDbArc::cast(arcs.at(0))->radius(), 3.0, kEps);
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  CurveList lines;
  ASSERT_EQ(line.getOffsetCurves(2.0, lines.items), Acad::eOk);
  // A positive offset moves a line to the right of its travel, here from y = 0 to y = -2. That
  // agrees with counter-clockwise outlines growing and arcs gaining radius.
  expectPoint(AcDbLine::cast(lines.at(0))->startPoint(), 0, -2);
}

TEST(CurveOffset, ShortEdgesThatVanishAreDropped) {
  // A 20 x 10 rectangle with a small chamfer at its top right corner, offset inward by 2: the
  // chamfer's offset would run backwards and make a loop; it is left out instead.
  AcDbPolyline pl;
  const AcGePoint2d pts[] = {{0, 0}, {20, 0}, {20, 9.5}, {19.5, 10}, {0, 10}};
  for (unsigned int i = 0; i < 5; ++i) pl.addVertexAt(i, pts[i]);
  pl.setClosed(true);
  CurveList out;
  // The chamfer is about 0.71 long and turns 45 degrees at each end, so moving it inward by 2
  // shortens it by 2 * 2 * tan(22.5 deg), about 1.66, more than it has. Its neighbours x = 18 and
  // y = 8 then meet directly at (18,8).
  ASSERT_EQ(pl.getOffsetCurves(-2.0, out.items), Acad::eOk);
  auto* off = AcDbPolyline::cast(out.at(0));
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->numVerts(), 4u);
  double e;
  off->getEndParam(e);
  for (int i = 0; i <= 400; ++i) {
    AcGePoint3d p, q;
    off->getPointAtParam(e * i / 400, p);
    pl.getClosestPointTo(p, q);
    // A loop left in would break this bound: the side x = 18 would run up to about y = 8.67, only
    // 1.33 below the top edge.
    EXPECT_GE(p.distanceTo(q), 2.0 - 1e-9) << "at sample " << i;
  }
  double t;
  EXPECT_EQ(off->getParamAtPoint(AcGePoint3d(18, 8, 0), t), Acad::eOk);
}

TEST(CurveIntersect, ExtendOptionsDecide) {
  AcDbLine shortLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5);
  AcGePoint3dArray pts;
  shortLine.intersectWith(&circle, AcDb::kOnBothOperands, pts);
  EXPECT_EQ(pts.length(), 0);
  // The option stretches the curve the call is made on. The line starts as a stub inside the
  // circle and meets it at x = 5 and x = -5 only as an infinite line.
  shortLine.intersectWith(&circle, AcDb::kExtendThis, pts);
  ASSERT_EQ(pts.length(), 2);
  for (const AcGePoint3d& p : pts) EXPECT_NEAR(std::fabs(p.x), 5, kEps);

  std::unique_ptr<AcDbPolyline> d(makeDShape());
  AcDbLine cutter(AcGePoint3d(12, -20, 0), AcGePoint3d(12, 20, 0));
  AcGePoint3dArray hits;
  d->intersectWith(&cutter, AcDb::kOnBothOperands, hits);
  // At x = 12 the straight sides have already ended, so both hits fall on the arc, at y = 5 plus
  // and minus sqrt(21).
  ASSERT_EQ(hits.length(), 2);
  for (const AcGePoint3d& p : hits) EXPECT_NEAR(p.distanceTo(AcGePoint3d(10, 5, 0)), 5, 1e-9);

  // An arc extended to its full circle meets a line beyond its sweep.
  AcDbArc upper(AcGePoint3d(0, 0, 0), 2.0, 0.0, kPi);
  AcDbLine below(AcGePoint3d(-5, -1, 0), AcGePoint3d(5, -1, 0));
  AcGePoint3dArray none, some;
  upper.intersectWith(&below, AcDb::kOnBothOperands, none);
  EXPECT_EQ(none.length(), 0);
  upper.intersectWith(&below, AcDb::kExtendThis, some);
  // The full circle of radius 2 meets y = -1 at x = plus and minus sqrt(3), both on the half the
  // arc itself lacks.
  EXPECT_EQ(some.length(), 2);
}

TEST(CurveTransform, MirrorKeepsArcsOnTheirPoints) {
  AcDbArc a(AcGePoint3d(5, 0, 0), 1.0, 0.0, kPi / 2);
  AcGeMatrix3d m = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis));
  ASSERT_EQ(a.transformBy(m), Acad::eOk);
  // Mirroring reverses the turning direction. With the normal kept at +Z the arc must still run
  // counter-clockwise, so its ends swap: the new start (-5,1) is the image of the old end (5,1).
  EXPECT_TRUE(a.normal().isEqualTo(AcGeVector3d::kZAxis));
  AcGePoint3d s, e;
  a.getStartPoint(s);
  a.getEndPoint(e);
  expectPoint(s, -5, 1);
  expectPoint(e, -6, 0);

  std::unique_ptr<AcDbPolyline> d(makeDShape());
  ASSERT_EQ(d->transformBy(m), Acad::eOk);
  AcGePoint3d p;
  d->getPointAtParam(1.5, p);
  expectPoint(p, -15, 5);
  AcDbExtents ext;
  ASSERT_EQ(d->getGeomExtents(ext), Acad::eOk);
  // The arc sets the minimum x: the vertices reach only -10, its middle -15.
  expectPoint(ext.minPoint(), -15, 0);
  expectPoint(ext.maxPoint(), 0, 10);

  AcDbEntity* moved = nullptr;
  AcDbCircle c(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2);
  // The copy is a new object the test must delete. Scaling about the origin doubles the centre's
  // coordinates as well as the radius.
  ASSERT_EQ(c.getTransformedCopy(AcGeMatrix3d::scaling(2.0), moved), Acad::eOk);
  EXPECT_NEAR(AcDbCircle::cast(moved)->radius(), 4, kEps);
  expectPoint(AcDbCircle::cast(moved)->center(), 2, 2);
  delete moved;
}

TEST(CurveExplode, PolylineGivesLinesAndArcs) {
  std::unique_ptr<AcDbPolyline> d(makeDShape());
  CurveList parts;
  ASSERT_EQ(d->explode(parts.items), Acad::eOk);
  ASSERT_EQ(parts.items.length(), 4);
  EXPECT_TRUE(parts.at(0)->isKindOf(AcDbLine::desc()));
  ASSERT_TRUE(parts.at(1)->isKindOf(AcDbArc::desc()));
  AcGePoint3d s, e;
  parts.at(1)->getStartPoint(s);
  parts.at(1)->getEndPoint(e);
  // The exploded arc keeps the direction of its segment, from (10,0) up to (10,10).
  expectPoint(s, 10, 0);
  expectPoint(e, 10, 10);
  double sum = 0;
  for (int i = 0; i < 4; ++i) sum += lengthOf(*parts.at(i));
  EXPECT_NEAR(sum, lengthOf(*d), 1e-9);
}

TEST(CurveExtents, ArcsReachTheirQuadrants) {
  // The arc runs from -45 to 135 degrees, through 0 and 90. The maximum (1,1) therefore comes from
  // those two quadrant points, while the minimum comes from the end points.
  AcDbArc a(AcGePoint3d(0, 0, 0), 1.0, -kPi / 4, 3 * kPi / 4);
  AcDbExtents ext;
  ASSERT_EQ(a.getGeomExtents(ext), Acad::eOk);
  double r = std::sqrt(0.5);
  expectPoint(ext.minPoint(), -r, -r);
  expectPoint(ext.maxPoint(), 1, 1);
}
}  // namespace
