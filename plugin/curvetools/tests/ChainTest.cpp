// Merging of continuing elements, closure tests and the reversal of curve chains.
#include <gtest/gtest.h>

#include <memory>

#include "plugin/curvetools/tests/CurveTestUtil.h"

using namespace curvetest;

namespace {

// The arcs share centre (0, 0) and radius 3, so two of them continue each other wherever their
// angles meet. With ccw false the travel runs from a2 down to a1: Arc(1.0, 5.0, false) starts at
// angle 5.0 and sweeps -4.0.
CGeArc2d* Arc(double a1, double a2, bool ccw = true) { return CCurveHelper::NewArc2d({0, 0}, 3.0, a1, a2, ccw); }

TEST(Merge, CollinearLinesBecomeOne) {
  ChainOwner c;
  Polygon(c.list, {{0, 0}, {3, 0}, {7, 0}, {10, 0}}, false);
  // The lengths 3, 4 and 3 need two joins, and one call has to do both.
  CCurveHelper::MergeEntList(c.list);
  ASSERT_EQ(c.list.GetCount(), 1);
  EXPECT_LT(StartOf(c.list.GetHead()).distanceTo(AcGePoint2d(0, 0)), 1e-12);
  EXPECT_LT(EndOf(c.list.GetHead()).distanceTo(AcGePoint2d(10, 0)), 1e-12);
}

TEST(Merge, LineAndTangentArcStayApart) {
  ChainOwner c;
  c.list.AddTail(CCurveHelper::NewLine2d({0, -3}, {3, -3}));
  // A bulge of 1.0 is a half circle, so this arc has centre (3, 0) and leaves (3, -3) along +x,
  // the line's own direction. A smooth junction is not enough to merge elements of different
  // kinds.
  c.list.AddTail(CCurveHelper::NewArc2dByBulge(1.0, {3, -3}, {3, 3}));
  CCurveHelper::MergeEntList(c.list);
  EXPECT_EQ(c.list.GetCount(), 2);
}

TEST(Merge, ArcsByTheirSweeps) {
  {  // 3 × 1.5 then a line: one arc of sweep 4.5 that still spans the same points.
    ChainOwner c;
    c.list.AddTail(Arc(0.0, 1.5));
    c.list.AddTail(Arc(1.5, 3.0));
    c.list.AddTail(Arc(3.0, 4.5));
    double ex, ey;
    // The end is read before the merge, since the arc at the tail may not survive it.
    c.list.GetTail()->GetEndPoint(ex, ey);
    c.list.AddTail(CCurveHelper::NewLine2d({ex, ey}, {0, 0}));
    CCurveHelper::MergeEntList(c.list);
    ASSERT_EQ(c.list.GetCount(), 2);
    EXPECT_NEAR(c.list.GetHead()->GetSweepAngle(), 4.5, 1e-9);
    EXPECT_LT(EndOf(c.list.GetHead()).distanceTo(AcGePoint2d(ex, ey)), 1e-9);
  }
  {  // 3 × 1.6 (4.8 > 3π/2) then a line: nothing merged.
    ChainOwner c;
    c.list.AddTail(Arc(0.0, 1.6));
    c.list.AddTail(Arc(1.6, 3.2));
    c.list.AddTail(Arc(3.2, 4.8));
    c.list.AddTail(CCurveHelper::NewLine2d(EndOf(c.list.GetTail()), {0, 0}));
    CCurveHelper::MergeEntList(c.list);
    // The first two arcs would sweep only 3.2 together, yet they stay apart as well: this run is
    // not merged in part.
    EXPECT_EQ(c.list.GetCount(), 4);
  }
  {  // Three arcs closing into a whole circle, followed by collinear lines: all left alone.
    ChainOwner c;
    for (int i = 0; i < 3; ++i) c.list.AddTail(Arc(i * 2 * kPi / 3, (i + 1) * 2 * kPi / 3));
    Polygon(c.list, {{3, 0}, {5, 0}, {7, 0}}, false);
    CCurveHelper::MergeEntList(c.list);
    // Three arcs and two lines remain. The lines from 3 to 5 and from 5 to 7 lie on one axis, but
    // they are not joined behind the full circle.
    EXPECT_EQ(c.list.GetCount(), 5);
  }
  {  // The last two arcs closing into a circle stay apart; two that do not are merged.
    ChainOwner whole, part;
    whole.list.AddTail(Arc(0.0, 4.0));
    whole.list.AddTail(Arc(4.0, 2 * kPi));
    CCurveHelper::MergeEntList(whole.list);
    EXPECT_EQ(whole.list.GetCount(), 2);
    // Both arcs run clockwise, from 5.0 to 1.0 and on to 0.2, so the sweeps -4.0 and -0.8 add up
    // to -4.8. That is beyond 3π/2 (about 4.71) in size, but as the last two elements of the chain
    // they are still merged.
    part.list.AddTail(Arc(1.0, 5.0, false));
    part.list.AddTail(Arc(0.2, 1.0, false));
    CCurveHelper::MergeEntList(part.list);
    ASSERT_EQ(part.list.GetCount(), 1);
    EXPECT_NEAR(part.list.GetHead()->GetSweepAngle(), -4.8, 1e-9);
    EXPECT_LT(StartOf(part.list.GetHead()).distanceTo(AcGePoint2d(3 * std::cos(5.0), 3 * std::sin(5.0))), 1e-9);
    EXPECT_LT(EndOf(part.list.GetHead()).distanceTo(AcGePoint2d(3 * std::cos(0.2), 3 * std::sin(0.2))), 1e-9);
  }
}

TEST(Closure, ElementChains) {
  ChainOwner one, open, closed;
  auto* circle = new CGeCircle2d();
  one.list.AddTail(circle);
  // A lone circle does not count as closed in an element chain, unlike the single AcDbCircle in
  // the curve chain test below.
  EXPECT_FALSE(CCurveHelper::EntListIsClosed(one.list));
  Polygon(open.list, {{0, 0}, {1, 0}, {1, 1}}, false);
  EXPECT_FALSE(CCurveHelper::EntListIsClosed(open.list));
  // The last argument adds the line from (1, 1) back to (0, 0), which is the only difference from
  // the open chain.
  Polygon(closed.list, {{0, 0}, {1, 0}, {1, 1}}, true);
  EXPECT_TRUE(CCurveHelper::EntListIsClosed(closed.list));
  ChainOwner empty;
  EXPECT_FALSE(CCurveHelper::EntListIsClosed(empty.list));
}

TEST(Closure, CurveChains) {
  CurvesOwner c;
  CCurveHelper::BoolArray dirs;
  EXPECT_FALSE(CCurveHelper::CurveListIsClosed(c.curves, dirs));
  c.curves.AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  dirs.Add(true);
  EXPECT_FALSE(CCurveHelper::CurveListIsClosed(c.curves, dirs));
  c.curves.AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  // The second line has the same ends as the first but is traversed from its end, so the path goes
  // 0 to 1 and back to 0.
  dirs.Add(false);
  EXPECT_TRUE(CCurveHelper::CurveListIsClosed(c.curves, dirs));
  // A flag list shorter than the curves: the chain's end is unknown, so not closed (and no read
  // past the flags).
  dirs.RemoveAll();
  dirs.Add(true);
  EXPECT_FALSE(CCurveHelper::CurveListIsClosed(c.curves, dirs));

  CurvesOwner single;
  single.curves.AddTail(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
  // For a single curve the answer comes from the curve itself; dirs still holds the one flag left
  // from above.
  EXPECT_TRUE(CCurveHelper::CurveListIsClosed(single.curves, dirs));
  CurvesOwner pl;
  auto* p = new AcDbPolyline();
  p->addVertexAt(0, AcGePoint2d(0, 0));
  p->addVertexAt(1, AcGePoint2d(4, 0));
  p->addVertexAt(2, AcGePoint2d(4, 4));
  pl.curves.AddTail(p);
  EXPECT_FALSE(CCurveHelper::CurveListIsClosed(pl.curves, dirs));
  // Ends (0, 0) and (4, 4) differ while the polyline is open; the closed flag alone changes the
  // answer.
  p->setClosed(true);
  EXPECT_TRUE(CCurveHelper::CurveListIsClosed(pl.curves, dirs));
}

TEST(ReverseCurves, LinesArcsAndPolylineComeBackReversed) {
  CurvesOwner c;
  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0);
  pl->addVertexAt(1, AcGePoint2d(10, 0), 0.5);
  pl->addVertexAt(2, AcGePoint2d(10, 10), 0.0);
  c.curves.AddTail(pl);
  c.flags.AddTail(new bool(true));
  // The arc is drawn from (10, 20) to (10, 10). Its flag is false, so the chain enters it at (10,
  // 10), where the polyline stops, and leaves at (10, 20).
  c.curves.AddTail(new AcDbArc(AcGePoint3d(10, 15, 0), 5.0, kPi / 2, 3 * kPi / 2));
  c.flags.AddTail(new bool(false));
  ChainOwner before;
  // The elements are taken before the reversal because the curves themselves are replaced by it.
  CCurveHelper::Trans_CurveListToEnt(before.list, c.curves, c.flags);
  CCurveHelper::ReverseCurveList(c.curves, c.flags);
  // Two curves become three: the polyline comes back as a separate line and arc, each with a flag
  // of its own.
  ASSERT_EQ(c.curves.GetCount(), 3);
  ASSERT_EQ(c.flags.GetCount(), 3);
  ChainOwner after;
  CCurveHelper::Trans_CurveListToEnt(after.list, c.curves, c.flags);
  EXPECT_LT(StartOf(after.list.GetHead()).distanceTo(EndOf(before.list.GetTail())), 1e-9);
  EXPECT_LT(EndOf(after.list.GetTail()).distanceTo(StartOf(before.list.GetHead())), 1e-9);
  EXPECT_LT(MaxJunctionGap(after.list), 1e-9);
  EXPECT_NEAR(ChainLength(after.list), ChainLength(before.list), 1e-9);
  for (POSITION pos = after.list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = after.list.GetNext(pos);
    // Nine points per element, from parameter 0 to 1, must lie on the earlier chain. Together with
    // the equal length this catches an arc bulging to the wrong side, which the end points would
    // not show.
    for (int i = 0; i <= 8; ++i) {
      double x, y;
      e->GetPtAtParam(x, y, i / 8.0);
      EXPECT_LT(DistToChain(before.list, x, y), 1e-9);
    }
  }
}

// A circle (or a flag list of the wrong length) cannot come back as lines and arcs: reversing
// must not delete the caller's curves.
TEST(ReverseCurves, CurvesThatCannotComeBackAreKept) {
  CurvesOwner c;
  c.curves.AddTail(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0));
  c.flags.AddTail(new bool(true));
  AcDbCurve* circle = c.curves.GetHead();
  CCurveHelper::ReverseCurveList(c.curves, c.flags);
  ASSERT_EQ(c.curves.GetCount(), 1);
  // The same pointer is expected, not merely an equal circle, since the caller may still hold it.
  EXPECT_EQ(c.curves.GetHead(), circle);

  CurvesOwner m;
  m.curves.AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  // One curve with no flags is the case of unequal list lengths.
  CCurveHelper::ReverseCurveList(m.curves, m.flags);
  EXPECT_EQ(m.curves.GetCount(), 1);
}

TEST(ReversePointerLists, OrderOnly) {
  bool a = true, b = false, c = true;
  CCurveHelper::BoolPtrList l;
  l.AddTail(&a);
  l.AddTail(&b);
  l.AddTail(&c);
  CCurveHelper::ReverseList_Bool(l);
  // The addresses are compared because a and c are both true, so values could not tell the ends
  // apart. The flags are locals here, so reversing may move the pointers but must not delete them.
  EXPECT_EQ(l.GetHead(), &c);
  EXPECT_EQ(l.GetTail(), &a);
  l.RemoveAll();
  CCurveHelper::ReverseList_Bool(l);
  EXPECT_TRUE(l.IsEmpty());
}

TEST(Numbering, IdsInStepsOfAHundred) {
  ChainOwner c;
  Polygon(c.list, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false);
  // Three lines get 10000, 10100 and 10200 in chain order.
  CCurveHelper::NumberEntList(c.list);
  EXPECT_EQ(c.list.GetHead()->m_nID, 10000);
  EXPECT_EQ(c.list.GetTail()->m_nID, 10200);
}

}  // namespace
