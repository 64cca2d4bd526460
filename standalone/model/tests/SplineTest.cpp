// The spline through vertices.
#include <cmath>
#include <memory>

#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeSpline2d.h"
#include "standalone/model/tests/GeomTestUtil.h"

// The default spline has five vertices, numbered 0 to 4, and vertex i sits at parameter i, so the
// end parameter is 4.
TEST(AcGeSpline2d, DefaultSplinePassesThroughItsVertices) {
  CAcGeSpline2d spline;
  double e = 0;
  ASSERT_TRUE(spline.GetEndParam(e));
  EXPECT_EQ(e, 4);
  const double vx[5][2] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}};
  for (int i = 0; i < 4; ++i) {
    CAcGePoint2d p;
    ASSERT_TRUE(spline.GetPointAtParam(i, p));
    EXPECT_PT_NEAR(p, vx[i][0], vx[i][1], 1e-12);
  }
  CAcGePoint2d p;
  // Parameter 3.9995 falls in the last segment, just short of vertex 4 at (0, -1), which the loop
  // above leaves out.
  ASSERT_TRUE(spline.GetPointAtParam(3.9995, p));
  EXPECT_LT(p.DistanceTo(CAcGePoint2d(0, -1)), 0.01);
  EXPECT_FALSE(spline.GetPointAtParam(4.5, p));
  // The point at 0.5 lies on the cubic between (1,0) and (0,1), off the chord.
  ASSERT_TRUE(spline.GetPointAtParam(0.5, p));
  // Spline parameter 0.5 is local parameter 0.5 of the segment that vertex 0 starts; zero
  // tolerance demands the same result from both routes.
  const CAcGePoint2d q = spline.GetVertexAt(0)->Evaluate(0.5);
  EXPECT_PT_NEAR(p, q.x, q.y, 0);
  // The chord lies on x + y = 1, so a larger sum means that the curve bulges away from the origin.
  EXPECT_GT(p.x + p.y, 1.0);
}

TEST(AcGeSpline2d, TangentsHalfwayBetweenChords) {
  CAcGeSpline2d spline;
  // Vertex 1 (0,1): incoming chord at 3pi/4, outgoing at pi: halfway 7pi/8.
  EXPECT_NEAR(spline.GetVertexAt(1)->m_vertex.m_doValue, 7 * kAcGePi / 8, 1e-12);
  // Vertex 0 has no incoming chord and takes the direction of the outgoing one: (1,0) to (0,1)
  // runs along (-1,1), or 3pi/4.
  EXPECT_NEAR(spline.GetVertexAt(0)->m_vertex.m_doValue, 3 * kAcGePi / 4, 1e-12);
  // Last vertex: the direction of the last chord, between pi and 3*pi.
  EXPECT_NEAR(spline.GetVertexAt(4)->m_vertex.m_doValue, 1.75 * kAcGePi, 1e-12);
  // The segment's derivative at its ends follows the tangents with the chord's length.
  const CAcGeSpline2dVertex* v = spline.GetVertexAt(1);
  // The chord from (0,1) to (-1,1) has length 1. Coefficient 1 of each cubic is its derivative at
  // local parameter 0, hence h times the tangent's cosine and sine.
  const double h = std::sqrt(1.0);
  EXPECT_NEAR(v->m_doX[1], h * std::cos(7 * kAcGePi / 8), 1e-12);
  EXPECT_NEAR(v->m_doY[1], h * std::sin(7 * kAcGePi / 8), 1e-12);
  const CAcGePoint2d end = v->Evaluate(1.0);
  EXPECT_PT_NEAR(end, -1, 1, 1e-12);
}

// With only two vertices both tangents are 0, whatever the chord's direction: here the chord is
// vertical, yet the curve leaves and arrives along +x.
TEST(AcGeSpline2d, TwoVerticesRunAlongX) {
  CAcGeSpline2d spline;
  spline.RemoveAll();
  ASSERT_NE(spline.InsertVertexAt(0, CAcGeVertex2d(0, 0, 5)), nullptr);
  ASSERT_NE(spline.InsertVertexAt(1, CAcGeVertex2d(0, 4, 5)), nullptr);
  // An index equal to the count appends, as above; with two vertices, 3 leaves a gap and -1 is
  // negative, so both inserts return null.
  EXPECT_EQ(spline.InsertVertexAt(3, CAcGeVertex2d(1, 1, 0)), nullptr);
  EXPECT_EQ(spline.InsertVertexAt(-1, CAcGeVertex2d(1, 1, 0)), nullptr);
  spline.Recompute();
  // Recompute replaces the 5 given to each vertex with the computed tangent angle.
  EXPECT_EQ(spline.GetVertexAt(0)->m_vertex.m_doValue, 0);
  EXPECT_EQ(spline.GetVertexAt(1)->m_vertex.m_doValue, 0);
  const CAcGeSpline2dVertex* v = spline.GetVertexAt(0);
  EXPECT_EQ(v->m_doX[1], 4);  // start tangent along +x, chord length 4
  EXPECT_EQ(v->m_doY[1], 0);
  // End derivative x1 + 2 x2 + 3 x3 = h cos(ts): along +x as well.
  EXPECT_NEAR(v->m_doX[1] + 2 * v->m_doX[2] + 3 * v->m_doX[3], 4, 1e-12);
  EXPECT_NEAR(v->m_doY[1] + 2 * v->m_doY[2] + 3 * v->m_doY[3], 0, 1e-12);
  CAcGePoint2d p;
  // The end parameter itself is valid: two vertices give the range 0 to 1.
  ASSERT_TRUE(spline.GetPointAtParam(1, p));
  EXPECT_PT_NEAR(p, 0, 4, 1e-12);
}

TEST(AcGeSpline2d, InsertBeforeAndTransforms) {
  CAcGeSpline2d spline;
  // Inserting at 1 pushes the old vertex 1, (0,1), to index 2.
  spline.InsertVertexAt(1, CAcGeVertex2d(5, 5, 0));
  EXPECT_EQ(spline.GetVertexCount(), 6);
  EXPECT_EQ(spline.GetVertexAt(1)->m_vertex.x, 5);
  EXPECT_EQ(spline.GetVertexAt(2)->m_vertex.y, 1);

  CAcGeSpline2d moved;
  moved.TranslateBy(CAcGeVector2d(1, 1));
  CAcGePoint2d p;
  ASSERT_TRUE(moved.GetPointAtParam(1, p));
  EXPECT_PT_NEAR(p, 1, 2, 1e-12);
  CAcGeSpline2d turned;
  turned.RotateBy(CAcGePoint2d(0, 0), kAcGePi / 2);
  // A parameter between vertices also tests the tangents, which must turn with the points for the
  // shape to be kept.
  ASSERT_TRUE(turned.GetPointAtParam(0.5, p));
  CAcGeSpline2d ref;
  CAcGePoint2d r;
  ref.GetPointAtParam(0.5, r);
  // The point takes the angle first and the centre second, the reverse of the spline's RotateBy.
  r.RotateBy(kAcGePi / 2, CAcGePoint2d(0, 0));
  EXPECT_PT_NEAR(p, r.x, r.y, 1e-9);  // the shape turns with its vertices
  CAcGeSpline2d mirrored;
  CAcGeLine2d axis(CAcGePoint2d(0, 0), CAcGePoint2d(1, 0));
  mirrored.Mirror(axis);
  ASSERT_TRUE(mirrored.GetPointAtParam(2.5, p));
  ref.GetPointAtParam(2.5, r);
  EXPECT_PT_NEAR(p, r.x, -r.y, 1e-9);
}

TEST(AcGeSpline2d, WhatASplineDoesNot) {
  CAcGeSpline2d spline;
  double v = 3;
  CAcGePoint2d p;
  // The failed call still writes 0 over the 3 in v, so a caller's earlier value is lost.
  EXPECT_FALSE(spline.GetLength(v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(spline.GetParamAtPoint(CAcGePoint2d(1, 0), v));
  EXPECT_FALSE(spline.TrimEndAt(0.5));
  EXPECT_FALSE(spline.Reverse());
  EXPECT_FALSE(spline.GetDistAtParam(1, v));
  EXPECT_EQ(spline.GetSegmentCount(), 0);
  CAcGePoint2dArray grips;
  spline.GetGripPoints(grips);
  EXPECT_EQ(grips.GetSize(), 5);
  spline.ScaleBy(0, 0, 3);  // the base operation: no vertex moves
  spline.GetEndPoint(p);
  EXPECT_PT_NEAR(p, 0, -1, 0);
  CAcGeExtents2d b;
  spline.GetExtents(b);
  // The vertices reach x = 1, so a maximum of 0 shows that the box does not come from them.
  EXPECT_EQ(b.m_doMaxX, 0);
  std::unique_ptr<CAcGeSpline2d> copy(static_cast<CAcGeSpline2d*>(spline.Clone()));
  EXPECT_EQ(copy->GetVertexCount(), 5);
  copy->GetPointAtParam(0.5, p);
  CAcGePoint2d r;
  spline.GetPointAtParam(0.5, r);
  EXPECT_PT_NEAR(p, r.x, r.y, 0);
  CAcGeSpline2d empty;
  empty.RemoveAll();
  // The end parameter is the vertex count less one, so an empty spline succeeds with -1; success
  // does not mean that there are points.
  EXPECT_TRUE(empty.GetEndParam(v));
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(empty.GetStartPoint(p));
  EXPECT_FALSE(empty.GetPointAtParam(0, p));
}
