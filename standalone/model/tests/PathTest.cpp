// The chained path: joints, parameters over members, lengths, area, segment records.
#include <cmath>
#include <memory>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/AcGeSegmentIterator.h"
#include "standalone/model/tests/GeomTestUtil.h"

namespace {
// Checks a path that joins curves end to end and answers as one curve. Its parameter runs from 0
// to the number of members: the whole part picks the member and the rest is the place on it, while
// distances add up along the chain. The path owns each curve it accepts, so tests hand over plain
// new objects, but a refused curve stays with the caller. Further tests cover the enclosed area,
// the numbered segment records with their iterator, and copies and transforms.
CAcGeLine2d* NewLine(double x1, double y1, double x2, double y2) {
  return new CAcGeLine2d(CAcGePoint2d(x1, y1), CAcGePoint2d(x2, y2));
}

// Two lines of length 10 along the x axis.
void TwoLines(CAcGePath2d& path) {
  ASSERT_EQ(path.AddCurve(NewLine(0, 0, 10, 0)), 0);
  ASSERT_EQ(path.AddCurve(NewLine(10, 0, 20, 0)), 1);
}
}  // namespace

TEST(AcGePath2d, AddCurveChecksTheJoint) {
  CAcGePath2d path;
  EXPECT_EQ(path.AddCurve(nullptr), -1);
  EXPECT_EQ(path.AddCurve(NewLine(0, 0, 10, 0)), 0);
  // The result is the new member's index. The gap of 0.0009 is below the limit of 0.001, so the
  // joint is accepted although the ends do not quite meet.
  EXPECT_EQ(path.AddCurve(NewLine(10.0009, 0, 20, 0)), 1);
  // The path refuses this curve and does not take it over, so the unique_ptr must keep it. Passing
  // a plain new here would leak.
  std::unique_ptr<CAcGeLine2d> gap(NewLine(20.002, 0, 30, 0));
  EXPECT_EQ(path.AddCurve(gap.get()), -1);  // the caller keeps it
  std::unique_ptr<CAcGeLine2d> exact(NewLine(20.001, 0, 30, 0));
  EXPECT_EQ(path.AddCurve(exact.get()), -1);  // 0.001 is not below 0.001
  EXPECT_EQ(path.GetCount(), 2);
  EXPECT_EQ(path.GetAt(-1), nullptr);
  EXPECT_EQ(path.GetAt(2), nullptr);
  ASSERT_NE(path.GetAt(1), nullptr);
  EXPECT_EQ(path.RemoveLast(), 1);
  EXPECT_EQ(path.RemoveLast(), 1);
  // The result says whether a member was removed, so an empty path gives 0.
  EXPECT_EQ(path.RemoveLast(), 0);
}

TEST(AcGePath2d, ExtentsStartFromTheFirstMember) {
  CAcGePath2d path;
  path.AddCurve(NewLine(5, 5, 10, 5));
  // The box is read before any GetExtents call, so AddCurve itself must keep it up to date. A
  // minimum of 5 shows that it did not grow out of a zero box at the origin.
  CAcGeExtents2d b = path.CachedExtents();
  EXPECT_DOUBLE_EQ(b.m_doMinX, 5);
  EXPECT_DOUBLE_EQ(b.m_doMinY, 4.999);
  path.GetExtents(b);
  EXPECT_DOUBLE_EQ(b.m_doMinX, 5);
  // The arc runs counterclockwise from (10, 5), where the line ends, through (15, 10) to (10, 15).
  // Its bulge sets the largest x, which neither of its end points reaches.
  path.AddCurve(new CAcGeArc2d(CAcGePoint2d(10, 10), 5, 1.5 * kAcGePi, 0.5 * kAcGePi, 0));
  path.GetExtents(b);
  EXPECT_NEAR(b.m_doMaxX, 15, 1e-12);
  EXPECT_NEAR(b.m_doMaxY, 15, 1e-12);
  CAcGePath2d empty;
  empty.GetExtents(b);
  EXPECT_EQ(b.m_doMaxX, 0);
}

TEST(AcGePath2d, ParametersAndDistancesOverMembers) {
  CAcGePath2d path;
  TwoLines(path);
  double t = 0, d = 0;
  EXPECT_TRUE(path.GetStartParam(t));
  EXPECT_EQ(t, 0);
  EXPECT_TRUE(path.GetEndParam(t));
  EXPECT_EQ(t, 2);
  CAcGePoint2d p;
  // Parameter 1.5 is the middle of the second member: 10 + 0.5 * 10 = 15.
  ASSERT_TRUE(path.GetPointAtParam(1.5, p));
  EXPECT_PT_NEAR(p, 15, 0, 1e-12);
  ASSERT_TRUE(path.GetPointAtParam(1.0, p));  // a joint belongs to the earlier member
  EXPECT_PT_NEAR(p, 10, 0, 1e-12);
  EXPECT_FALSE(path.GetPointAtParam(2.5, p));
  ASSERT_TRUE(path.GetDistAtParam(1.5, d));
  EXPECT_NEAR(d, 15, 1e-12);
  ASSERT_TRUE(path.GetParamAtDist(15, t));
  EXPECT_NEAR(t, 1.5, 1e-12);
  ASSERT_TRUE(path.GetPointAtDist(15, p));
  EXPECT_PT_NEAR(p, 15, 0, 1e-12);
  EXPECT_FALSE(path.GetParamAtDist(20, t));  // the whole length is no member's distance
  // The foot (12, 0) is beyond the first line and 0.2 along the second, so the parameter is 1 +
  // 0.2 = 1.2. The height of 3 does not count.
  ASSERT_TRUE(path.GetParamAtPoint(CAcGePoint2d(12, 3), t));
  EXPECT_NEAR(t, 1.2, 1e-12);
  ASSERT_TRUE(path.GetDistAtPoint(CAcGePoint2d(12, 3), d));
  EXPECT_NEAR(d, 12, 1e-12);
  EXPECT_TRUE(path.GetLength(d));
  EXPECT_EQ(d, 20);
  EXPECT_TRUE(path.GetDistanceTo(15, -4, d));
  EXPECT_NEAR(d, 4, 1e-12);
  // A single line stores a value even when it fails, but the path must leave d alone when no
  // member accepts the point.
  d = -1;
  EXPECT_FALSE(path.GetDistanceTo(30, 4, d));  // beyond both lines
  EXPECT_EQ(d, -1);
}

TEST(AcGePath2d, ArcMembersUseTheirOwnDistances) {
  CAcGePath2d path;
  path.AddCurve(NewLine(0, 0, 10, 0));
  // The half circle is 5 pi long, so its middle lies 10 + 2.5 pi along the path. Taking the
  // straight chord instead would give a wrong distance.
  path.AddCurve(new CAcGeArc2d(CAcGePoint2d(10, 5), 5, 1.5 * kAcGePi, 0.5 * kAcGePi, 0));
  double d = 0, t = 0;
  ASSERT_TRUE(path.GetDistAtParam(1.5, d));
  EXPECT_NEAR(d, 10 + 2.5 * kAcGePi, 1e-9);
  ASSERT_TRUE(path.GetParamAtDist(10 + 2.5 * kAcGePi, t));
  EXPECT_NEAR(t, 1.5, 1e-9);
  CAcGePoint2d p;
  ASSERT_TRUE(path.GetPointAtParam(1.5, p));
  EXPECT_PT_NEAR(p, 15, 5, 1e-9);
  // The point is 1 outside the arc on the ray through its middle, so it gets the middle's
  // parameter: 1 + 0.5.
  ASSERT_TRUE(path.GetParamAtPoint(CAcGePoint2d(16, 5), t));
  EXPECT_NEAR(t, 1.5, 1e-9);
}

TEST(AcGePath2d, EnclosedAreaClosesTheChain) {
  CAcGePath2d square;
  square.AddCurve(NewLine(0, 0, 10, 0));
  square.AddCurve(NewLine(10, 0, 10, 10));
  square.AddCurve(NewLine(10, 10, 0, 10));
  // The missing fourth side is supplied by joining the end back to the start, so adding that side
  // as a real member leaves the area at 100.
  EXPECT_NEAR(square.CalcEnclosedArea(), 100, 1e-9);
  square.AddCurve(NewLine(0, 10, 0, 0));
  EXPECT_NEAR(square.CalcEnclosedArea(), 100, 1e-9);
  // A half disc: a diameter and the arc back.
  CAcGePath2d half;
  half.AddCurve(NewLine(-5, 0, 5, 0));
  half.AddCurve(new CAcGeArc2d(CAcGePoint2d(0, 0), 5, 0, kAcGePi, 0));
  // The exact value is 25 pi / 2. The tolerance is wider than for the square because this outline
  // has an arc.
  EXPECT_NEAR(half.CalcEnclosedArea(), 12.5 * kAcGePi, 0.01);
  EXPECT_EQ(CAcGePath2d().CalcEnclosedArea(), 0);
  double a = 5;
  // GetArea refuses even a closed square and sets its output to 0, so CalcEnclosedArea is the call
  // that gives the area.
  EXPECT_FALSE(square.GetArea(a));
  EXPECT_EQ(a, 0);
  EXPECT_FALSE(square.Reverse());
}

TEST(AcGePath2d, SegmentRecordsAndIterator) {
  CAcGePath2d path;
  path.AddCurve(NewLine(0, 0, 10, 0));
  path.AddCurve(new CAcGeArc2d(CAcGePoint2d(10, 5), 5, 1.5 * kAcGePi, 0.5 * kAcGePi, 0));
  // Two segments have three records: record 0 holds the start point and record i the end of
  // segment i. A loop up to the count must therefore include the count itself.
  EXPECT_EQ(path.GetSegmentCount(), 2);
  CAcGeSegment2d seg;
  ASSERT_TRUE(path.GetSegmentInfo(0, seg));
  EXPECT_EQ(seg.m_doEndX, 0);
  EXPECT_EQ(seg.m_bIsArc, 0);
  ASSERT_TRUE(path.GetSegmentInfo(1, seg));
  EXPECT_EQ(seg.m_doEndX, 10);
  EXPECT_EQ(seg.m_bIsArc, 0);
  ASSERT_TRUE(path.GetSegmentInfo(2, seg));
  EXPECT_EQ(seg.m_bIsArc, 1);
  EXPECT_EQ(seg.m_nDirection, 0);
  EXPECT_EQ(seg.m_doRadius, 5);
  EXPECT_EQ(seg.m_doCenterX, 10);
  EXPECT_NEAR(seg.m_doSweep, kAcGePi, 1e-12);
  EXPECT_NEAR(seg.m_doEndX, 10, 1e-9);
  EXPECT_NEAR(seg.m_doEndY, 10, 1e-9);
  seg.m_doEndX = 77;
  EXPECT_FALSE(path.GetSegmentInfo(3, seg));
  EXPECT_EQ(seg.m_doEndX, 77);
  int i = path.GetFirstSegmentIndex();
  EXPECT_EQ(i, 0);
  i = 2;
  // Stepping on from the last record gives -1, which is also the first index of an empty path.
  path.GetNextSegmentIndex(i);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(path.GetLastSegmentIndex(), 2);

  std::unique_ptr<CAcGeSegmentIterator> it(path.NewSegmentIterator());
  int n = 0;
  for (it->First(); !it->IsDone(); it->Next()) ++n;
  EXPECT_EQ(n, 3);
  it->Last();
  EXPECT_EQ(it->Current().m_bIsArc, 1);
  // From record 2 two steps back reach record 0, which is still valid. Only the third step leaves
  // the list and makes IsDone true.
  it->Prev();
  it->Prev();
  EXPECT_FALSE(it->IsDone());
  it->Prev();
  EXPECT_TRUE(it->IsDone());
  EXPECT_EQ(CAcGePath2d().GetFirstSegmentIndex(), -1);
}

TEST(AcGePath2d, CircleMembersGiveZeroRecords) {
  CAcGePath2d path;
  path.AddCurve(new CAcGeCircle2d(CAcGePoint2d(0, 0), 5));
  CAcGeSegment2d seg;
  seg.m_doEndX = 3;
  EXPECT_FALSE(path.GetSegmentInfo(1, seg));
  EXPECT_EQ(seg.m_doEndX, 0);  // cleared before the member refused
  std::unique_ptr<CAcGeSegmentIterator> it(path.NewSegmentIterator());
  it->First();
  it->Next();
  // A member that cannot supply a record must not leave old coordinates behind, so the iterator
  // hands out zeros.
  const CAcGeSegment2d cur = it->Current();
  EXPECT_EQ(cur.m_doEndX, 0);
  EXPECT_EQ(cur.m_doEndY, 0);
}

TEST(AcGePath2d, ParametricMembersHandOutTheirSegments) {
  CAcGePath2d path;
  CAcGeParamParabola* parabola = new CAcGeParamParabola;
  ASSERT_EQ(path.AddCurve(parabola), 0);
  ASSERT_EQ(path.AddCurve(NewLine(1, 1, 2, 1)), 1);
  // The parabola brings 1000 segments and the line one. Record 500 is halfway along y = x * x, at
  // (0.5, 0.25), and record 1001 is the end of the line.
  EXPECT_EQ(path.GetSegmentCount(), 1001);
  CAcGeSegment2d seg;
  ASSERT_TRUE(path.GetSegmentInfo(500, seg));
  EXPECT_NEAR(seg.m_doEndX, 0.5, 1e-12);
  EXPECT_NEAR(seg.m_doEndY, 0.25, 1e-12);
  ASSERT_TRUE(path.GetSegmentInfo(1000, seg));
  EXPECT_NEAR(seg.m_doEndX, 1, 1e-12);
  ASSERT_TRUE(path.GetSegmentInfo(1001, seg));
  EXPECT_EQ(seg.m_doEndX, 2);
}

TEST(AcGePath2d, CopyTransformAndClosedFlag) {
  CAcGePath2d path;
  TwoLines(path);
  path.SetSide(2);
  path.SetOffset(0.1);
  path.SetClosed(1);
  std::unique_ptr<CAcGePath2d> copy(static_cast<CAcGePath2d*>(path.Clone()));
  EXPECT_EQ(copy->GetCount(), 2);
  EXPECT_EQ(copy->GetSide(), 2);
  EXPECT_EQ(copy->GetOffset(), 0.1);
  EXPECT_TRUE(copy->IsClosed());
  EXPECT_NE(copy->GetAt(0), path.GetAt(0));  // members are copies
  // The copy's end goes from (20, 0) to (21, 1), and the half turn about the origin takes it to
  // (-21, -1). The original must stay at (20, 0), which shows that no member is shared.
  copy->TranslateBy(CAcGeVector2d(1, 1));
  copy->RotateBy(CAcGePoint2d(0, 0), kAcGePi);
  CAcGePoint2d e;
  copy->GetEndPoint(e);
  EXPECT_PT_NEAR(e, -21, -1, 1e-9);
  path.GetEndPoint(e);
  EXPECT_PT_NEAR(e, 20, 0, 0);
  CAcGeLine2d axis(CAcGePoint2d(0, 0), CAcGePoint2d(1, 0));
  copy->Mirror(axis);
  copy->GetStartPoint(e);
  EXPECT_PT_NEAR(e, -1, 1, 1e-9);
  CAcGePoint2dArray grips;
  path.GetGripPoints(grips);
  // Each line gives three grips, so the joint is listed twice.
  EXPECT_EQ(grips.GetSize(), 6);
  // Scaling scales the members and the box.
  CAcGePath2d scaled(path);
  scaled.ScaleBy(10, 0, 0.5);
  scaled.GetEndPoint(e);
  EXPECT_PT_NEAR(e, 15, 0, 1e-12);
  scaled.GetStartPoint(e);
  EXPECT_PT_NEAR(e, 5, 0, 1e-12);
  double len = 0;
  scaled.GetLength(len);
  EXPECT_DOUBLE_EQ(len, 10);
  // The box is read without a GetExtents call, so ScaleBy must scale it along with the members: 10
  // + (20 - 10) * 0.5 = 15.
  EXPECT_DOUBLE_EQ(scaled.CachedExtents().m_doMaxX, 15);
  // CopyFrom must drop the moved members first, so the start is back at (0, 0).
  copy->CopyFrom(path);
  copy->GetStartPoint(e);
  EXPECT_PT_NEAR(e, 0, 0, 0);
  CAcGePath2d empty;
  double t = 5;
  EXPECT_FALSE(empty.GetStartParam(t));
  EXPECT_FALSE(empty.GetEndParam(t));
  EXPECT_EQ(t, 0);
  EXPECT_FALSE(empty.GetLength(t));
  EXPECT_FALSE(empty.GetStartPoint(e));
}

// A member by its index is the member a walk from the start meets there, from either end.
TEST(AcGePath2d, MemberByIndexFromEitherEnd) {
  CAcGePath2d path;
  for (int i = 0; i < 7; ++i) ASSERT_EQ(path.AddCurve(NewLine(i, 0, i + 1, 0)), i);
  int index = 0;
  for (POSITION pos = path.Members().GetHeadPosition(); pos != nullptr; ++index) {
    CAcGeCurve2d* member = path.Members().GetNext(pos);
    // The pointers are compared, so GetAt must return the member itself and not a copy. Seven
    // members put indices near both ends of the list and one in the middle.
    EXPECT_EQ(path.GetAt(index), member) << index;
    CAcGePoint2d start;
    // The start at x = index is a second, independent check: it would fail even if the walk and
    // GetAt shared the same wrong order.
    ASSERT_TRUE(path.GetAt(index)->GetStartPoint(start));
    EXPECT_NEAR(start.DistanceTo(CAcGePoint2d(index, 0)), 0.0, 1e-12) << index;
  }
  EXPECT_EQ(path.GetAt(7), nullptr);
}
