// The working-copy polyline: deep copies of lines and arcs, reversal, tangent arcs.
#include <gtest/gtest.h>

#include "plugin/legacy/EntCircle2d.h"
#include "plugin/legacy/tests/LegacyTestUtil.h"

using namespace legtest;

namespace {

// Three source members come back as two: CopyFrom skips the circle, and the line and arc keep
// their order.
TEST(LegacyPline, CopyFromTakesLinesAndArcsWithTheirTangents) {
  EntOwner src;
  src.list.AddTail(Line(0, 0, 1, 0));
  src.list.AddTail(new CEntCircle2d({5, 5}, 1));
  CEntArc2d* arc = Arc({1, 1}, 1, -90, 0, ARC_CCW);
  // Blanking the source tangents shows that CopyFrom works them out again; copied values would be
  // zero and fail the checks below.
  arc->m_vtStart = arc->m_vtEnd = {};
  src.list.AddTail(arc);
  CEntPline2d pl;
  pl.CopyFrom(src.list);
  EntOwner copy;
  // Moving the members to an EntOwner lets its destructor free them.
  legacy::MoveEntList(*pl.GetList(), copy.list);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.At(0)->m_nType, ENT_LINE);
  EXPECT_NE(copy.At(0), src.At(0));  // a copy, not the same entity
  auto* l = static_cast<CEntLine2d*>(copy.At(0));
  EXPECT_EQ(l->m_vtStart.x, 1.0);
  auto* a = static_cast<CEntArc2d*>(copy.At(1));
  EXPECT_EQ(a->m_doRadius, 1.0);
  EXPECT_NEAR(a->m_vtStart.x, 1.0, 1e-9);  // leaving (1, 0) to the right, counter-clockwise
  EXPECT_NEAR(a->m_vtEnd.y, 1.0, 1e-9);
}

// With B = (1,0) and C = (2,1), the chain A-B-C must come back as a clockwise arc C to B, then the
// line B to A.
TEST(LegacyPline, ReverseTurnsMembersAndOrder) {
  CEntPline2d pl;
  pl.GetList()->AddTail(Line(0, 0, 1, 0));          // A -> B
  pl.GetList()->AddTail(Arc({1, 1}, 1, -90, 0, ARC_CCW));  // B -> C
  pl.Reverse();
  EntOwner out;
  legacy::MoveEntList(*pl.GetList(), out.list);
  ASSERT_EQ(out.Count(), 2);
  ASSERT_EQ(out.At(0)->m_nType, ENT_ARC);
  auto* a = static_cast<CEntArc2d*>(out.At(0));
  EXPECT_EQ(a->m_nDir, ARC_CW);
  EXPECT_NEAR(StartOf(a).DistanceTo({2, 1}), 0, 1e-12);
  EXPECT_NEAR(EndOf(out.At(1)).DistanceTo({0, 0}), 0, 1e-12);
  EXPECT_LT(MaxGap(out.list, false), 1e-12);

  // On an empty polyline Reverse does nothing, and GetStartPoint leaves its argument as it was.
  CEntPline2d empty;
  empty.Reverse();
  CPoint2d untouched(3, 3);
  empty.GetStartPoint(untouched);
  EXPECT_EQ(untouched.x, 3.0);
}

// The side of the tangent on which the chord lies picks the direction: tangent (0,1) and chord
// (-2,0) have cross product +2, hence counter-clockwise.
TEST(LegacyPline, AppendArcLeavesAlongTheTangent) {
  CEntPline2d pl;
  ASSERT_TRUE(pl.AppendArc({1, 0}, {-1, 0}, {0, 1}));
  pl.AppendLine({-1, 0}, {-1, -3});
  EntOwner out;
  legacy::MoveEntList(*pl.GetList(), out.list);
  auto* a = static_cast<CEntArc2d*>(out.At(0));
  EXPECT_EQ(a->m_nDir, ARC_CCW);
  EXPECT_NEAR(a->m_ptCenter.DistanceTo({0, 0}), 0, 1e-12);
  EXPECT_NEAR(a->m_doRadius, 1.0, 1e-12);
  EXPECT_NEAR(a->m_vtEnd.x, 0.0, 1e-9);
  EXPECT_NEAR(a->m_vtEnd.y, -1.0, 1e-9);
  // m_vtCur holds the line's whole chord, (0,-3), not a unit vector.
  EXPECT_EQ(pl.m_vtCur.y, -3.0);  // the line appended after it

  CEntPline2d cw;
  ASSERT_TRUE(cw.AppendArc({0, 0}, {2, 2}, {1, 0}));  // chord turns left of the tangent
  // The first arc, about (0,2), arrives heading +y. From there the chord (2,-2) lies to the right,
  // so the second turns clockwise about (4,2).
  ASSERT_TRUE(cw.AppendArc({2, 2}, {4, 0}, cw.m_vtCur));
  EntOwner two;
  legacy::MoveEntList(*cw.GetList(), two.list);
  EXPECT_EQ(static_cast<CEntArc2d*>(two.At(0))->m_nDir, ARC_CCW);
  EXPECT_EQ(static_cast<CEntArc2d*>(two.At(1))->m_nDir, ARC_CW);
  // Each arc is tangent to what it continues: the second leaves where the first arrived.
  EXPECT_LT(DirGap(TrueEndDir(two.At(0)), TrueStartDir(two.At(1))), 1e-9);
  EXPECT_LT(DirGap(TrueStartDir(two.At(0)), {1, 0}), 1e-9);
}

// A chord parallel to the tangent, forwards or backwards, fits no finite circle. The refused call
// must leave both the list and m_vtCur alone, which the marker (7,7) shows.
TEST(LegacyPline, AppendArcAlongTheChordFails) {
  CEntPline2d pl;
  pl.m_vtCur = {7, 7};
  EXPECT_FALSE(pl.AppendArc({0, 0}, {2, 0}, {1, 0}));
  EXPECT_FALSE(pl.AppendArc({0, 0}, {2, 0}, {-3, 0}));
  EXPECT_TRUE(pl.GetList()->IsEmpty());
  EXPECT_EQ(pl.m_vtCur.x, 7.0);
  // The direction is 1 even for a straight chord, so only AppendArc's result reports the failure.
  EXPECT_EQ(CEntPline2d::GetArcDirection({1, 0}, {0, 0}, {2, 0}), 1);
}

TEST(LegacyPline, MoveAndEnds) {
  CEntPline2d pl;
  pl.AppendLine({0, 0}, {1, 0});
  pl.AppendLine({1, 0}, {1, 1});
  pl.Move(2, 3);
  CPoint2d s, e;
  pl.GetStartPoint(s);
  pl.GetEndPoint(e);
  EXPECT_EQ(s.x, 2.0);
  EXPECT_EQ(e.y, 4.0);
  // No EntOwner takes these members over, so the test frees them itself.
  legacy::DeleteEntList(*pl.GetList());
}

}  // namespace
