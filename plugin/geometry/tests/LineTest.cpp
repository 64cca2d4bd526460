/*
 * Exercises CGeLine2d through its public fields as well as its methods. A line is a start point, a
 * direction, a length whose sign records an inversion, and an error flag raised with it;
 * ExpectState compares these four together. Tests build a line from two end points with
 * getest::Line, apply edits, and read back either the fields or the answers of the point, distance
 * and intersection queries. Asking for a tangent rewrites the direction, so the order of calls
 * matters when fields are read afterwards. Raw pointers returned by the copying methods go into
 * unique_ptr, because the caller owns them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/geometry/tests/GeTestUtil.h"

using getest::Line;

namespace {

// Expected fields of a line. len is signed: an inverted line has a negative length together with
// error 1.
struct LineState {
  double sx, sy, dx, dy, len;
  int error;
};

// The checks are non-fatal, so one call reports all the fields that differ. Coordinates get a
// tolerance of 1e-12, while the flag must match exactly.
void ExpectState(CGeLine2d& l, const LineState& s) {
  EXPECT_NEAR(l.m_ptStart.x, s.sx, 1e-12);
  EXPECT_NEAR(l.m_ptStart.y, s.sy, 1e-12);
  EXPECT_NEAR(l.m_vecDir.x, s.dx, 1e-12);
  EXPECT_NEAR(l.m_vecDir.y, s.dy, 1e-12);
  EXPECT_NEAR(l.m_dLength, s.len, 1e-12);
  EXPECT_EQ(l.m_bError, s.error);
}

}  // namespace

TEST(GeLine2d, PointsAlongTheLine) {
  auto l = Line(0, 0, 10, 0);
  double x, y;
  l->GetMidPoint(x, y);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 0);
  // Parameters this close to an end snap onto it. Plain interpolation would give 9.999995 here and
  // 0.000005 below, which the exact comparisons reject.
  l->GetPtAtParam(x, y, 0.9999995);
  EXPECT_EQ(x, 10.0);
  EXPECT_EQ(y, 0.0);
  l->GetPtAtParam(x, y, 0.0000005);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  l->GetPtAtParam(x, y, 0.25);
  EXPECT_DOUBLE_EQ(x, 2.5);
  // A point element: mid and end are its start.
  l->m_bIsPoint = 1;
  l->GetEndPoint(x, y);
  EXPECT_EQ(x, 0.0);
  l->GetMidPoint(x, y);
  EXPECT_EQ(x, 0.0);
}

TEST(GeLine2d, SetPointsWithEqualPointsKeepsMinimumLength) {
  auto l = Line(3, 4, 3, 4);
  // Equal points still give a length of 0.0001 but leave the direction at (0,0), so code that
  // divides by the direction's length needs a guard. The positive length also keeps the line from
  // counting as degenerate.
  EXPECT_DOUBLE_EQ(l->m_dLength, 0.0001);
  EXPECT_EQ(l->m_vecDir.x, 0.0);
  EXPECT_EQ(l->m_vecDir.y, 0.0);
  EXPECT_FALSE(l->IsDegenerate());
}

// Moving one end past the other inverts the line; moving it back undoes the inversion.
TEST(GeLine2d, EndMovesInvertAndRestore) {
  auto l = Line(0, 0, 10, 0);
  // The end stays at (10,0), so the direction from the new start flips to -x and the length
  // becomes -2. The sign only marks the inversion: GetEndPoint gives 12 - 2 = 10, whereas
  // multiplying direction by signed length would give 14.
  l->SetStartPt(12, 0);
  ExpectState(*l, {12, 0, -1, 0, -2, 1});
  double x, y;
  l->GetEndPoint(x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_TRUE(l->IsDegenerate());
  l->SetStartPt(5, 0);
  ExpectState(*l, {5, 0, 1, 0, 5, 0});

  auto m = Line(0, 0, 10, 0);
  m->SetEndPt(-3, 0);
  ExpectState(*m, {0, 0, -1, 0, -3, 1});

  auto n = Line(0, 0, 10, 0);
  // Turning the line is not an inversion: (4,3) is still ahead of the start along the old
  // direction, so the length is +5 and the direction (4,3)/5.
  n->SetEndPt(4, 3);
  ExpectState(*n, {0, 0, 0.8, 0.6, 5, 0});
  n->SetEndPt(0, 0);  // onto the start: the minimum length, direction kept
  ExpectState(*n, {0, 0, 0.8, 0.6, 0.0001, 0});
}

// Moving an end onto the kept end gives length 0 with the direction kept, never a division by 0.
TEST(GeLine2d, EndMovesOntoTheOtherEndAreGuarded) {
  struct Case {
    const char* name;
    // A plain function pointer suffices because the lambdas in the table capture nothing.
    bool (*move)(CGeLine2d&, double, double);
    double x, y;
    LineState expect;
  };
  // SetEndPt is not in this table because it answers the same situation with the minimum length
  // 0.0001, as the test above shows, not with 0.
  const Case cases[] = {
      {"SetStartPt", [](CGeLine2d& l, double x, double y) { return l.SetStartPt(x, y); }, 10, 0, {10, 0, 1, 0, 0, 0}},
      {"ResetStartPt", [](CGeLine2d& l, double x, double y) { return l.ResetStartPt(x, y); }, 10, 0, {10, 0, 1, 0, 0, 0}},
      {"ResetEndPt", [](CGeLine2d& l, double x, double y) { return l.ResetEndPt(x, y); }, 0, 0, {0, 0, 1, 0, 0, 0}},
      {"SetStartPtOrMove", [](CGeLine2d& l, double x, double y) { return l.SetStartPtOrMove(x, y); }, 10, 0, {10, 0, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto l = Line(0, 0, 10, 0);
    EXPECT_TRUE(c.move(*l, c.x, c.y));
    EXPECT_TRUE(std::isfinite(l->m_vecDir.x) && std::isfinite(l->m_vecDir.y));
    ExpectState(*l, c.expect);
  }
}

TEST(GeLine2d, SetStartPtOrMoveMovesAnInvertedLine) {
  auto l = Line(0, 0, 10, 0);
  l->SetStartPtOrMove(2, 0);
  ExpectState(*l, {2, 0, 1, 0, 8, 0});
  // Beyond the end: the whole line moves to start at the point.
  l->SetStartPtOrMove(15, 0);
  // The length stays 8, so the end travels from 10 to 23. SetStartPt would instead keep the end
  // and mark the line inverted.
  ExpectState(*l, {15, 0, 1, 0, 8, 0});
}

TEST(GeLine2d, PointOnTests) {
  auto l = Line(0, 0, 10, 0);
  // The detour is the sum of the distances to both ends minus the length. At (5, 0.04) it is about
  // 0.0003 and passes; at (10.0006, 0) it is 10.0006 + 0.0006 - 10 = 0.0012 and fails. A point can
  // therefore be much farther off sideways than beyond an end.
  EXPECT_TRUE(l->IsPtOnEnt(5, 0.04));    // the detour, not the distance, is bounded
  EXPECT_FALSE(l->IsPtOnEnt(10.0006, 0));
  // IsPtOnEntDef is stricter sideways: it refuses the offset of 0.04 that IsPtOnEnt has just
  // accepted.
  EXPECT_TRUE(l->IsPtOnEntDef(5, 0.0004));
  EXPECT_FALSE(l->IsPtOnEntDef(5, 0.04));

  double x = -1, y = -1, ax = -1, ay = -1;
  uint8_t inside = 7;
  // The point is 0.005 from the start, within the tolerance of 0.01, so the start itself is
  // returned and not the foot at x = 0.003. The odd initial values show that the outputs really
  // are written.
  EXPECT_TRUE(l->IsPtOnEntEx(0.003, 0.004, x, y, inside, ax, ay, 0.01));
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(ax, 0.0);
  EXPECT_TRUE(l->IsPtOnEntClosest(4, 0.001, x, y, 0.01));
  EXPECT_NEAR(x, 4, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_FALSE(l->IsPtOnEntClosest(4, 0.02, x, y, 0.01));

  // The distances are about 3.2 to the end and 7.1 to the start. The two queries are not
  // complements: on a tie both answer false.
  EXPECT_TRUE(l->IsPtNearEnd(7, 1));
  EXPECT_FALSE(l->IsPtNearStart(7, 1));
  EXPECT_FALSE(l->IsPtNearEnd(5, 3));  // equally far
  EXPECT_FALSE(l->IsPtNearStart(5, 3));
}

TEST(GeLine2d, IntersectWithLineAndArc) {
  auto a = Line(0, 0, 10, 0);
  auto parallel = Line(0, 1, 10, 1);
  auto same = Line(20, 0, 30, 0);
  auto cross = Line(15, -5, 15, -1);
  double x[2] = {99, 99}, y[2] = {99, 99};
  EXPECT_EQ(a->IntersectWithLine(parallel.get(), x, y), 0);
  // -1 means the same carrier line, even though the segments 0..10 and 20..30 do not touch; 0
  // means parallel and apart.
  EXPECT_EQ(a->IntersectWithLine(same.get(), x, y), -1);
  EXPECT_EQ(x[0], 99);  // nothing written
  // The hit at (15,0) lies beyond the ends of both segments, so the infinite carriers are
  // intersected. Callers that need a hit within the segments must check that themselves.
  EXPECT_EQ(a->IntersectWithLine(cross.get(), x, y), 1);
  EXPECT_NEAR(x[0], 15, 1e-12);
  EXPECT_NEAR(y[0], 0, 1e-12);
  EXPECT_NEAR(a->GetDistToLine(x[0], y[0]), 0, 1e-9);
  EXPECT_NEAR(cross->GetDistToLine(x[0], y[0]), 0, 1e-9);

  // Tangent to the circle: the same point twice.
  auto arc = getest::Arc(5, 2, 2, 0, getest::kPi, 1);
  // The touching point (5,0) is at the bottom of the circle, outside the arc's upper half, so the
  // full circle is what counts. The return value is 1, yet both array slots are filled.
  EXPECT_EQ(a->IntersectWithArc(arc.get(), x, y), 1);
  EXPECT_NEAR(x[0], 5, 1e-9);
  EXPECT_NEAR(y[0], 0, 1e-9);
  EXPECT_EQ(x[0], x[1]);
  EXPECT_EQ(y[0], y[1]);
  // Secant: both points on the circle and on the line.
  auto arc2 = getest::Arc(5, 1, 2, 0, getest::kPi, 1);
  // The hits are at x = 5 ± √3, again below the arc's own sweep. The check is fatal because the
  // loop reads both slots.
  ASSERT_EQ(a->IntersectWithArc(arc2.get(), x, y), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(getest::OffCircle(x[i], y[i], 5, 1, 2), 0, 1e-9);
    EXPECT_NEAR(y[i], 0, 1e-9);
  }
  // Missing the circle, but an arc end meets the line's end.
  auto far = getest::Arc(10, 5, 5, -getest::kPi / 2, 0, 1);  // starts at (10, 0)
  auto b = Line(0, -0.0001, 10, -0.0001);  // its carrier passes just below the circle
  // The circle's lowest point is 0.0001 above the carrier, so there is no true intersection; the
  // arc's start and the line's end are close enough to count as one.
  EXPECT_EQ(b->IntersectWithArc(far.get(), x, y), 1);
  EXPECT_NEAR(x[0], 10, 1e-12);
}

TEST(GeLine2d, LineAngleAndParallel) {
  auto plus = Line(0, 0, 10, 0);
  auto minus = Line(10, 5, 0, 5);
  // The angle is opposite to the direction of travel: a line heading +x gives π and one heading -x
  // gives 0.
  EXPECT_DOUBLE_EQ(plus->GetLineAngle(), getest::kPi);
  EXPECT_DOUBLE_EQ(minus->GetLineAngle(), 0.0);
  EXPECT_TRUE(plus->IsParallelTo(minus.get()));
  // Two distinct horizontal lines are parallel, not collinear.
  EXPECT_FALSE(plus->IsCollinearWith(minus.get()));
  auto along = Line(20, 0, 30, 0);
  EXPECT_TRUE(plus->IsCollinearWith(along.get()));
  // Vertical lines have no finite slope, so they are covered apart from the horizontal and slanted
  // pairs. Collinear lines need not touch: v1 ends at y = 5 and v3 begins at 7.
  auto v1 = Line(1, 0, 1, 5);
  auto v2 = Line(2, 0, 2, 5);
  auto v3 = Line(1, 7, 1, 9);
  EXPECT_FALSE(v1->IsCollinearWith(v2.get()));
  EXPECT_TRUE(v1->IsCollinearWith(v3.get()));
  auto s1 = Line(0, 0, 1, 1);
  auto s2 = Line(0, 1, 1, 2);
  auto s3 = Line(3, 3, 5, 5);
  EXPECT_FALSE(s1->IsCollinearWith(s2.get()));
  EXPECT_TRUE(s1->IsCollinearWith(s3.get()));
  auto diag = Line(0, 0, 1, 1);
  EXPECT_FALSE(plus->IsParallelTo(diag.get()));
}

TEST(GeLine2d, OffsetCopyLiesAtTheDistance) {
  auto l = Line(0, 0, 10, 0);
  // A positive distance shifts to the right of travel, which is -y for a line heading +x.
  std::unique_ptr<CGeEnt2d> c(l->GetOffsetCopy(1, 123));
  ASSERT_NE(c, nullptr);
  double x, y;
  c->GetStartPoint(x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, -1, 1e-12);
  c->GetEndPoint(x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, -1, 1e-12);
  auto d = Line(1, 1, 4, 5);
  // A negative distance shifts left. With direction (0.6, 0.8) the start (1,1) goes to (-0.6,
  // 2.2), and the cross product below comes to 0.72 + 1.28 = 2, positive on the left.
  std::unique_ptr<CGeEnt2d> e(d->GetOffsetCopy(-2, 0));
  for (double t : {0.0, 0.3, 1.0}) {
    e->GetPtAtParam(x, y, t);
    EXPECT_NEAR(d->GetDistToLine(x, y), 2, 1e-9);
    EXPECT_EQ(d->m_vecDir.x * (y - 1) - d->m_vecDir.y * (x - 1) > 0, true);  // left of travel
  }
}

TEST(GeLine2d, CloneAndReverse) {
  auto l = Line(0, 0, 10, 0);
  // These fields get nonzero values so that a copied field can be told from a reset one. Clone
  // keeps the id, end join and sync value but clears the error flag and the start corner count.
  l->m_nID = 10100;
  l->m_bError = 1;
  l->m_bJoinEnd = 1;
  l->m_nSyncPtAfter = 3;
  l->m_nStartCornerNum = 1;
  std::unique_ptr<CGeLine2d> c(static_cast<CGeLine2d*>(l->Clone()));
  EXPECT_EQ(c->m_nID, 10100);
  EXPECT_EQ(c->m_bError, 0);
  EXPECT_EQ(c->m_bJoinEnd, 1);
  EXPECT_EQ(c->m_nSyncPtAfter, 3);
  EXPECT_EQ(c->m_nStartCornerNum, 0);

  // The reversed copy runs from the old end back to the old start. The end join does not stay at
  // the end, while the sync value is carried over unchanged.
  std::unique_ptr<CGeLine2d> r(static_cast<CGeLine2d*>(l->CloneReverse()));
  ExpectState(*r, {10, 0, -1, 0, 10, 0});
  EXPECT_EQ(r->m_nID, 10100);
  EXPECT_EQ(r->m_bJoinEnd, 0);
  EXPECT_EQ(r->m_nSyncPtAfter, 3);
  EXPECT_EQ(r->m_vecStartTan.x, -1);
  EXPECT_EQ(r->m_vecEndTan.x, -1);

  auto inv = Line(0, 0, 10, 0);
  inv->SetStartPt(12, 0);  // inverted: length -2
  // Reversing swaps the ends 12 and 10 and flips the direction, but the length stays -2, so the
  // line remains marked as inverted.
  inv->Reverse();
  EXPECT_NEAR(inv->m_ptStart.x, 10, 1e-12);
  EXPECT_NEAR(inv->m_vecDir.x, 1, 1e-12);
  EXPECT_NEAR(inv->m_dLength, -2, 1e-12);
}

TEST(GeLine2d, TrimAndMove) {
  auto l = Line(0, 0, 10, 0);
  l->TrimStartByLength(2);
  l->TrimEndByLength(3);
  ExpectState(*l, {2, 0, 1, 0, 5, 0});
  // A negative trim lengthens the line: 5 - (-1) = 6.
  l->TrimEndByLength2(-1);
  EXPECT_DOUBLE_EQ(l->m_dLength, 6);
  l->Move(1, 2);
  ExpectState(*l, {3, 2, 1, 0, 6, 0});
  // A line has no angles to set, so both setters report failure.
  EXPECT_FALSE(l->SetStartAngle(1.0));
  EXPECT_FALSE(l->SetEndAngle(1.0));
}

// A line from SetPoints with equal points has no direction; the distance and foot queries fall
// back to its start point instead of dividing by zero.
TEST(GeLine2d, ZeroLengthLineQueriesAreDefined) {
  auto l = Line(2, 3, 2, 3);
  double d = l->GetDistToLine(5, 7);
  EXPECT_TRUE(std::isfinite(d));
  // The offset from (2,3) to (5,7) is (3,4), hence 5, the plain distance to the start point.
  EXPECT_DOUBLE_EQ(d, 5);
  double x, y;
  l->GetClosestPoint(5, 7, x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);
  double px = 5, py = 7, fx, fy;
  l->GetPerpFoot(&px, &py, &fx, &fy);
  EXPECT_EQ(fx, 2);
  EXPECT_EQ(fy, 3);
  l->GetStartTangent(x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  CGeLine2d perp;
  double pt[2] = {1, 1};
  // With no direction to be perpendicular to, only finite results are required here, and likewise
  // for SetBy2PtsEq with one point given twice.
  l->GetPerpLine(&perp, pt);
  EXPECT_TRUE(std::isfinite(perp.m_vecDir.x) && std::isfinite(perp.m_vecDir.y));
  CGeLine2d eq;
  double p1[2] = {4, 4};
  eq.SetBy2PtsEq(p1, p1);
  EXPECT_TRUE(std::isfinite(eq.m_vecDir.x) && std::isfinite(eq.m_vecDir.y));
}

TEST(GeLine2d, EquationFamily) {
  auto l = Line(0, 1, 10, 1);
  double px = 3, py = 5, fx, fy;
  l->GetPerpFoot(&px, &py, &fx, &fy);
  EXPECT_NEAR(fx, 3, 1e-9);
  EXPECT_NEAR(fy, 1, 1e-9);
  EXPECT_NEAR(l->GetDistToLine(3, 5), 4, 1e-9);
  CGeLine2d perp;
  double pt[2] = {3, 5};
  l->GetPerpLine(&perp, pt);
  // The perpendicular may point either way, so only the size of its y component is checked. The
  // equation A·x + B·y + C = 0 then ties it to the given point.
  EXPECT_NEAR(std::fabs(perp.m_vecDir.y), 1, 1e-12);
  EXPECT_NEAR(perp.m_vecDir.x, 0, 1e-12);
  EXPECT_NEAR(perp.m_dA * 3 + perp.m_dB * 5 + perp.m_dC, 0, 1e-9);

  CGeLine2d two;
  double a[2] = {1, 1}, b[2] = {4, 5};
  two.SetBy2PtsEq(a, b);
  EXPECT_NEAR(two.m_vecDir.x, 0.6, 1e-12);
  EXPECT_NEAR(two.m_vecDir.y, 0.8, 1e-12);
  EXPECT_NEAR(two.m_dA * 4 + two.m_dB * 5 + two.m_dC, 0, 1e-9);
}

TEST(GeLine2d, ExtentsSaveAndTangents) {
  // The start has the larger x and the smaller y, so the extents have to be sorted per axis
  // instead of taken as start and end.
  auto l = Line(5, -1, 1, 2);
  l->CalcExtents();
  EXPECT_EQ(l->m_bExtentsValid, 1);
  EXPECT_NEAR(l->m_dMinX, 1, 1e-12);
  EXPECT_NEAR(l->m_dMaxX, 5, 1e-12);
  EXPECT_NEAR(l->m_dMinY, -1, 1e-12);
  EXPECT_NEAR(l->m_dMaxY, 2, 1e-12);
  l->SaveGeometry();
  EXPECT_NEAR(l->m_ptSaveEnd.x, 1, 1e-12);
  // The slope is 1e-9, and UpdateTangents flattens it to exactly (1,0); a merely normalised
  // direction would leave y near 1e-9.
  auto h = Line(0, 0, 10, 1e-8);
  h->UpdateTangents();
  EXPECT_EQ(h->m_vecStartTan.y, 0.0);
  EXPECT_EQ(h->m_vecEndTan.x, 1.0);
}

TEST(GeLine2d, Descriptions) {
  auto l = Line(0, 0, 3, 4);
  CString text("x");
  // The text is appended after a newline, so what the caller already had in the string is kept.
  // The error flag alone switches the word in brackets.
  l->GetDescription(text);
  EXPECT_STREQ((const char*)text, "x\n本线段(正确): 起点:(0.000000,0.000000), 终点:(3.000000,4.000000),长:5.000000");
  l->m_bError = 1;
  CString t2;
  l->GetDescription(t2);
  EXPECT_STREQ((const char*)t2, "\n本线段(错误): 起点:(0.000000,0.000000), 终点:(3.000000,4.000000),长:5.000000");
}

// Asking a tangent brings the direction to unit length in place: every answer, and the direction
// left behind, is what dividing the direction by its length gives at that moment, however the
// direction was written in between (the line's own setters, direct writes, copies).
TEST(GeLine2d, TangentsNormaliseTheDirectionBitForBit) {
  // Comparing bit patterns tells -0.0 from 0.0, which an ordinary comparison treats as equal.
  auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
  auto check = [&](CGeLine2d& l) {
    for (int ask = 0; ask < 3; ++ask) {
      SCOPED_TRACE(testing::Message() << "direction " << l.m_vecDir.x << "," << l.m_vecDir.y << " ask " << ask);
      // The expected value has to be taken before the call, which overwrites m_vecDir. It is
      // recomputed for each ask because dividing a nearly unit vector by its length can still
      // change the last bit. A zero direction is expected back untouched, signs included.
      AcGeVector2d want = l.m_vecDir;
      const double len = want.length();
      if (len > 0.0) want /= len;
      double x, y;
      ask == 1 ? l.GetEndTangent(x, y) : l.GetStartTangent(x, y);
      EXPECT_EQ(bits(x), bits(want.x));
      EXPECT_EQ(bits(y), bits(want.y));
      EXPECT_EQ(bits(l.m_vecDir.x), bits(want.x));
      EXPECT_EQ(bits(l.m_vecDir.y), bits(want.y));
    }
  };
  // A direction SetPoints leaves whose length is not exactly 1: the first ask still changes it.
  std::unique_ptr<CGeLine2d> l;
  // Rounding leaves some normalised directions with a length slightly off 1; the search keeps the
  // first such line, since with a length of exactly 1 the first ask would change nothing.
  for (int i = 1; i < 200 && !l; ++i) {
    auto t = Line(0.1 * i, -0.3, 7.0 + 0.37 * i, 2.0 + 0.11 * i);
    if (t->m_vecDir.length() != 1.0) l = std::move(t);
  }
  ASSERT_TRUE(l) << "no direction of length other than 1 among the samples";
  check(*l);
  const AcGeVector2d firstUnit = l->m_vecDir;
  struct Step {
    const char* what;
    void (*change)(CGeLine2d&);
  };
  // The steps cover writes that bypass the setters, down to a single-bit change, which a result
  // remembered from an earlier ask would miss.
  const Step steps[] = {
      {"points set", [](CGeLine2d& x) { x.SetPoints(-3, 4, 5, -1.25); }},
      {"direction written twice as long", [](CGeLine2d& x) { x.m_vecDir *= 2.0; }},
      {"direction written unnormalised", [](CGeLine2d& x) { x.m_vecDir.set(3.0, -4.0); }},
      {"y alone written", [](CGeLine2d& x) { x.m_vecDir.y *= 3.0; }},
      {"x alone written", [](CGeLine2d& x) { x.m_vecDir.x = -x.m_vecDir.x * 0.5; }},
      {"nudged by one step of the number", [](CGeLine2d& x) { x.m_vecDir.x = std::nextafter(x.m_vecDir.x, 10.0); }},
      {"zero direction", [](CGeLine2d& x) { x.m_vecDir.set(0.0, 0.0); }},
      {"negative zero direction", [](CGeLine2d& x) { x.m_vecDir.set(-0.0, 0.0); }},
      {"tiny direction", [](CGeLine2d& x) { x.m_vecDir.set(1e-300, -3e-301); }},
      {"start moved", [](CGeLine2d& x) { x.SetStartPt(x.m_ptStart.x + 0.3, x.m_ptStart.y - 2); }},
      {"end moved", [](CGeLine2d& x) { x.SetEndPt(x.m_ptStart.x - 4, x.m_ptStart.y + 0.7); }},
      {"reversed", [](CGeLine2d& x) { x.Reverse(); }},
  };
  // The steps share one line: the direction is put back after each, but the start, length and flag
  // carry over to the next.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change(*l);
    check(*l);
    std::unique_ptr<CGeLine2d> c(static_cast<CGeLine2d*>(l->Clone()));
    check(*c);
    std::unique_ptr<CGeLine2d> o(static_cast<CGeLine2d*>(l->GetOffsetCopy(0.5, 0)));
    o->m_vecDir.y *= 1.5;  // an offset copy changed after it was made
    check(*o);
    CGeLine2d copied(*l);
    copied.m_vecDir.x *= 0.75;
    check(copied);
    CGeLine2d assigned;
    // The line is asked before it is assigned to, so anything left from that ask must not survive
    // the assignment.
    check(assigned);
    assigned = *l;
    check(assigned);
    l->m_vecDir = firstUnit;  // back to a direction asked before
    check(*l);
  }
}
