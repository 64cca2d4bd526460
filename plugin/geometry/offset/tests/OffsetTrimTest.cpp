// Corner trimming: normal corners, guides and connecting lines, sharp corners with their rounding
// arc, inverted lines, corner points paired by their elements, corner elements turned normal.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/geometry/offset/OffsetEx.h"
#include "plugin/geometry/tests/ContourTestUtil.h"

using namespace offtest;

namespace {

void RunOpen(Contour& c, double d, int side, COffsetEx* out = nullptr) {
  COffsetEx off(&c.list);
  off.m_doDistance = d;
  off.m_nSide = side;
  off.Offset();
  if (out != nullptr) {
    out->m_bSharpArcAdded = off.m_bSharpArcAdded;
    out->m_bLinesReversed = off.m_bLinesReversed;
  }
}

// Two lines meeting at the origin: a along +x, b turning left by the given angle.
void Corner(Contour& c, double turnDeg) {
  const double t = turnDeg * kPi / 180;
  Build(c, {{-1, 0, 0}, {0, 0, 0}, {std::cos(t), std::sin(t), 0}}, false);
}

}  // namespace

TEST(OffsetTrim, RightAngleOutwardExtendsInwardCutsBack) {
  struct Case {
    int side;
    double x, y;
  } cases[] = {{1, 0.1, -0.1}, {-1, -0.1, 0.1}};
  for (const Case& k : cases) {
    Contour c, orig;
    Corner(c, 90);
    Clone(c.list, orig);
    RunOpen(c, 0.1, k.side);
    ASSERT_EQ(c.Count(), 2);
    Pt e = EndPt(c.At(0)), s = StartPt(c.At(1));
    EXPECT_NEAR(e.x, k.x, 1e-9);
    EXPECT_NEAR(e.y, k.y, 1e-9);
    EXPECT_NEAR(Dist(e, s), 0.0, 1e-9);
    EXPECT_EQ(c.At(0)->m_nInsertedAfter, 0);
    EXPECT_EQ(c.At(1)->m_nInsertedBefore, 0);
    EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1, false)));
  }
}

TEST(OffsetTrim, ParallelStepGetsAConnectingLineUnlessTheGapIsTiny) {
  struct Case {
    double d2;
    int count;
  } cases[] = {{0.3, 3}, {0.1008, 2}};
  for (const Case& k : cases) {
    Contour c, orig;
    Build(c, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false);
    Clone(c.list, orig);
    COffsetNodeList nodes;
    COffsetNode n[2];
    n[0].m_dStartOffset = n[0].m_dEndOffset = 0.1;
    n[1].m_dStartOffset = n[1].m_dEndOffset = k.d2;
    nodes.AddTail(&n[0]);
    nodes.AddTail(&n[1]);
    COffsetEx off(&c.list, &nodes);
    off.Offset();
    ASSERT_EQ(c.Count(), k.count);
    const int inserted = k.count - 2;
    EXPECT_EQ(c.At(0)->m_nInsertedAfter, inserted);
    EXPECT_EQ(c.Items().back()->m_nInsertedBefore, inserted);
    if (inserted == 1) {
      EXPECT_EQ(c.At(1)->m_nID, 10001);
      EXPECT_NEAR(StartPt(c.At(1)).y, -0.1, 1e-12);
      EXPECT_NEAR(EndPt(c.At(1)).y, -0.3, 1e-12);
    }
    CheckOptions o;
    o.dMin = 0.1;
    o.dMax = k.d2;
    o.closed = false;
    EXPECT_TRUE(CheckOffset(orig.list, c.list, o));
  }
}

TEST(OffsetTrim, SharpCornerIsRoundedBeyondTheOldCorner) {
  Contour c, orig;
  Corner(c, 170);
  Clone(c.list, orig);
  COffsetEx flags;
  RunOpen(c, 0.1, 1, &flags);
  EXPECT_EQ(flags.m_bSharpArcAdded, 1);
  ASSERT_EQ(c.Count(), 3);
  CGeArc2d* arc = dynamic_cast<CGeArc2d*>(c.At(1));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->m_nID, 10001);
  // The centre lies 2 x 0.1 beyond the corner on the bisector of a and reversed b.
  const double t = 170.0 * kPi / 180;
  double wx = 1 - std::cos(t), wy = -std::sin(t);
  const double wl = std::hypot(wx, wy);
  wx /= wl;
  wy /= wl;
  EXPECT_NEAR(arc->m_ptCenter.x, 0.2 * wx, 1e-9);
  EXPECT_NEAR(arc->m_ptCenter.y, 0.2 * wy, 1e-9);
  // Its radius is the centre's distance from a's offset line y = -0.1, and a ends at the foot.
  EXPECT_NEAR(arc->m_dRadius, arc->m_ptCenter.y + 0.1, 1e-9);
  Pt ae = EndPt(c.At(0));
  EXPECT_NEAR(ae.x, arc->m_ptCenter.x, 1e-9);
  EXPECT_NEAR(ae.y, -0.1, 1e-9);
  // Tangent to both lines: the arc starts where a ends and ends where b starts, along each.
  EXPECT_NEAR(Dist(StartPt(arc), ae), 0.0, 1e-9);
  EXPECT_NEAR(Dist(EndPt(arc), StartPt(c.At(2))), 0.0, 1e-9);
  arc->UpdateTangents();
  c.At(2)->UpdateTangents();
  EXPECT_NEAR(arc->m_vecStartTan.x, 1.0, 1e-9);
  EXPECT_NEAR(arc->m_vecEndTan.x, c.At(2)->m_vecStartTan.x, 1e-9);
  EXPECT_NEAR(arc->m_vecEndTan.y, c.At(2)->m_vecStartTan.y, 1e-9);
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1, false)));

  // 150 degrees is a normal corner: the lines meet at their mitre point.
  Contour n, norig;
  Corner(n, 150);
  Clone(n.list, norig);
  COffsetEx nflags;
  RunOpen(n, 0.1, 1, &nflags);
  EXPECT_EQ(nflags.m_bSharpArcAdded, 0);
  ASSERT_EQ(n.Count(), 2);
  EXPECT_NEAR(Dist(EndPt(n.At(0)), Pt{0, 0}), 0.1 / std::cos(75.0 * kPi / 180), 1e-9);
  EXPECT_TRUE(CheckOffset(norig.list, n.list, Single(0.1, false)));
}

TEST(OffsetTrim, LineThenArcGapIsFilledByAGuideAlongTheArcTangent) {
  Contour c, orig;
  c.list.AddTail(NewLine(0, 0, 1, 0, 10000));
  // Quarter circle about the origin from (1, 0), counter-clockwise: a left turn of 90 degrees.
  c.list.AddTail(NewBulgeArc(1, 0, 0, 1, std::tan(kPi / 8), 10100));
  Clone(c.list, orig);
  RunOpen(c, 0.1, 1);
  ASSERT_EQ(c.Count(), 3);
  CGeEnt2d* h = c.At(1);
  EXPECT_EQ(h->m_nID, 10001);
  EXPECT_EQ(h->m_nType, GE_KIND_LINE);
  EXPECT_NEAR(EndPt(c.At(0)).x, 1.1, 1e-9);
  EXPECT_NEAR(EndPt(c.At(0)).y, -0.1, 1e-9);
  EXPECT_NEAR(Dist(StartPt(h), Pt{1.1, -0.1}), 0.0, 1e-9);
  EXPECT_NEAR(Dist(EndPt(h), Pt{1.1, 0.0}), 0.0, 1e-9);
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1, false)));
}

TEST(OffsetTrim, ArcThenParallelLineSecondAttemptConnectsWithTheLinesId) {
  CGeEnt2dList none;
  COffsetEx off(&none);
  // The arc ends at (1, 0) heading up; the line runs up at x = 2, out of the circle's reach.
  CGeArc2d* a = NewBulgeArc(0, -1, 1, 0, std::tan(kPi / 8), 10000);
  CGeLine2d* b = NewLine(2, 0.5, 2, 1.5, 10100);
  CGeEnt2dList added;
  off.ListTrim_Normal_ArcLine(a, b, added);
  ASSERT_EQ(added.GetCount(), 1);
  CGeEnt2d* l = added.GetHead();
  EXPECT_EQ(l->m_nID, 10101);
  EXPECT_NEAR(Dist(StartPt(l), Pt{1, 0}), 0.0, 1e-9);
  EXPECT_NEAR(Dist(EndPt(l), Pt{2, 0.5}), 0.0, 1e-9);
  DeleteEntListAll(added);
  delete a;
  delete b;
}

TEST(OffsetTrim, ContourThatCameOutInvertedIsTurnedBack) {
  Contour c;
  Build(c, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
  COffsetEx flags;
  RunOpen(c, 0.8, -1, &flags);
  EXPECT_EQ(flags.m_bLinesReversed, 1);
  ASSERT_EQ(c.Count(), 4);
  for (CGeEnt2d* e : c.Items()) {
    EXPECT_EQ(e->m_bError, 0);
    EXPECT_NEAR(e->GetLength(), 0.6, 1e-9);
  }
  // The square of side 0.6 between 0.2 and 0.8, still closed.
  EXPECT_NEAR(Dist(StartPt(c.At(0)), Pt{0.8, 0.8}), 0.0, 1e-9);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Dist(EndPt(c.At(i)), StartPt(c.At((i + 1) % 4))), 0.0, 1e-9);
}

TEST(OffsetTrim, DetachedInvertedLineIsDroppedAndItsNeighboursMeet) {
  // A V-shaped slot after trimming: its bottom is inverted and touches neither wall, and the
  // walls have crossed over.
  Contour v;
  v.list.AddTail(NewLine(0, 2, 0.5, 0.5, 10000));
  CGeLine2d* vb = NewLine(0.9, 0.4, 0.1, 0.4, 10100);
  vb->m_dLength = -vb->m_dLength;
  vb->m_bError = 1;
  v.list.AddTail(vb);
  v.list.AddTail(NewLine(0.4, 0.5, 1, 2, 10200));
  v.list.AddTail(NewLine(1, 2, 0, 2, 10300));
  COffsetEx offv(&v.list);
  offv.m_bClosed = 1;
  offv.FixInvertedLines();
  ASSERT_EQ(v.Count(), 3);
  // The two walls now meet at their crossing (5/11, 7/11).
  Pt e = EndPt(v.At(0)), s = StartPt(v.At(1));
  EXPECT_NEAR(e.x, 5.0 / 11, 1e-9);
  EXPECT_NEAR(e.y, 7.0 / 11, 1e-9);
  EXPECT_NEAR(Dist(e, s), 0.0, 1e-9);
}

TEST(OffsetTrim, NarrowSlotClosesWhenTheWallsCross) {
  // A counter-clockwise outline with a slot 0.1 wide cut down from its top, offset outward by 0.1:
  // the walls meet, and the cross check cuts the slot out so the top runs through.
  Contour c, orig;
  Build(c, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1.05, 2, 0}, {1.05, 1, 0}, {0.95, 1, 0}, {0.95, 2, 0}, {0, 2, 0}},
        true);
  Clone(c.list, orig);
  COffsetEx off(&c.list);
  off.m_doDistance = 0.1;
  off.m_nSide = 1;
  off.m_bCrossCheck = 1;
  off.Offset();
  EXPECT_EQ(off.m_bCrossCut, 1);
  ASSERT_EQ(c.Count(), 5);
  EXPECT_EQ(c.At(2)->m_nID, 10200);
  EXPECT_EQ(c.At(3)->m_nID, 10600);
  EXPECT_NEAR(EndPt(c.At(2)).y, 2.1, 1e-9);
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1)));
}

TEST(OffsetTrim, SharpCornerAfterAFailedArcUsesItsOwnCornerPoint) {
  // Line, small arc (fails), line, then a 170° turn. Taking the arc out must not hand the sharp
  // corner the point of the arc's corner.
  const double r = 0.005;
  const double t = (90.0 + 170.0) * kPi / 180;
  const double top = 1.0;
  Contour c, orig;
  c.list.AddTail(NewLine(0, 0, 1, 0, 10000));
  c.list.AddTail(NewBulgeArc(1, 0, 1 + r, r, std::tan(kPi / 8), 10100));
  c.list.AddTail(NewLine(1 + r, r, 1 + r, top, 10200));
  c.list.AddTail(NewLine(1 + r, top, 1 + r + 0.5 * std::cos(t), top + 0.5 * std::sin(t), 10300));
  Clone(c.list, orig);
  COffsetEx off(&c.list);
  off.m_doDistance = 0.1;
  off.m_nSide = 1;
  off.m_doThreshold_Delete = 0.01;
  off.Offset();
  EXPECT_EQ(off.m_bSharpArcAdded, 1);
  // line, placeholder arc, line, rounding arc, line.
  ASSERT_EQ(c.Count(), 5);
  EXPECT_EQ(c.At(1)->m_bOffsetFailed, 1);
  CGeArc2d* round = dynamic_cast<CGeArc2d*>(c.At(3));
  ASSERT_NE(round, nullptr);
  const double ta = kPi / 2;  // direction of the line before the turn
  double wx = std::cos(ta) - std::cos(t), wy = std::sin(ta) - std::sin(t);
  const double wl = std::hypot(wx, wy);
  EXPECT_NEAR(round->m_ptCenter.x, 1 + r + 0.2 * wx / wl, 1e-9);
  EXPECT_NEAR(round->m_ptCenter.y, top + 0.2 * wy / wl, 1e-9);
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1, false)));
}

TEST(OffsetTrim, CornerElementsTurnNormalBackwardsFromTheElement) {
  kes::ui::TestDriver driver;
  Contour c;
  c.list.AddTail(NewLine(0, 0, 1, 0, 10000));
  c.list.AddTail(NewLine(1, 0, 1, 0.5, 10001));
  CGeLine2d* q = NewLine(1, 0.5, 1, 1, 10100);
  q->m_nInsertedBefore = 1;
  c.list.AddTail(q);
  c.At(1)->m_bNoCrossCheck = 1;
  COffsetEx off(&c.list);
  off.TransAssisToNormal_Before(&c.list, c.list.GetTailPosition(), 2, 1);
  ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "COffsetEx::TransAssisToNormal_Before(...), 转换数量大于辅助图元数量！");
  // One inserted element in front: it becomes q - 100·base - 100; the base element ends the walk.
  EXPECT_EQ(c.At(1)->m_nID, 10100 - 100 - 100);
  EXPECT_EQ(c.At(1)->m_bNoCrossCheck, 0);
  EXPECT_EQ(c.At(0)->m_nID, 10000);
}
