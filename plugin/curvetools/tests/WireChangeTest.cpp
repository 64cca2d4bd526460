// Wire-change leads and holes on the corner table: every chain is continuous, runs between P and
// its outer point on the corner normal, and turns on a circle that touches both contour lines.
#include <gtest/gtest.h>

#include <memory>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/curvetools/tests/CornerTable.h"

using namespace curvetest;

namespace {

AcGeVector3d V3(const AcGeVector2d& v) { return AcGeVector3d(v.x, v.y, 0.0); }

// The corner normal the leads are built on, worked out from its definition: perpendicular to
// the mean direction (or to t1 at a straight point), on the side's side of t1.
AcGeVector2d ExpectedNormal(const CornerCase& c, int side) {
  const AcGeVector2d t1 = Dir(c.a1), t2 = Dir(c.a2);
  AcGeVector2d n = std::fabs(c.a1 - c.a2) < 1e-4 ? AcGeVector2d(-t1.y, t1.x) : (t1 - t2) / (t1 - t2).length();
  const double cross = t1.x * n.y - t1.y * n.x;  // > 0: n lies counter-clockwise of t1
  if ((side == 1) == (cross > 0)) n = -n;
  return n;
}

struct LeadRow {
  int type;
  bool outbound;
};

// The outer point's distance from P along the normal, for a lead type.
double OuterReach(int type, double d1, double r, double alpha, double L) {
  switch (type) {
    case 1: return r / std::sin(alpha) + d1;
    case 2: return d1 + r + L;
    case 3: return r / std::sin(alpha) + d1 + L;
    default: return d1 + L;
  }
}

void BuildLead(int type, bool outbound, const CornerCase& c, double r, double alpha, double L, int side,
               CCurveHelper::EntList& list) {
  const AcGePoint2d p = c.p;
  const AcGeVector3d t1 = V3(Dir(c.a1)), t2 = V3(Dir(c.a2));
  using H = CCurveHelper;
  switch (type * 2 + (outbound ? 1 : 0)) {
    case 2: H::CreateWireChangePath_Type1A(&p, &t1, &t2, r, alpha, side, list); break;
    case 3: H::CreateWireChangePath_Type1B(&p, &t1, &t2, r, alpha, side, list); break;
    case 4: H::CreateWireChangePath_Type2A(&p, &t1, &t2, r, L, side, list); break;
    case 5: H::CreateWireChangePath_Type2B(&p, &t1, &t2, r, L, side, list); break;
    case 6: H::CreateWireChangePath_Type3A(&p, &t1, &t2, r, alpha, L, side, list); break;
    case 7: H::CreateWireChangePath_Type3B(&p, &t1, &t2, r, alpha, L, side, list); break;
    case 8: H::CreateWireChangePath_Type4A(&p, &t1, &t2, r, L, side, list); break;
    case 9: H::CreateWireChangePath_Type4B(&p, &t1, &t2, r, L, side, list); break;
  }
}

class WireChange : public ::testing::Test {
 protected:
  kes::ui::TestDriver driver;
};

TEST_F(WireChange, LeadsRunFromTheOuterPointRoundTheTouchingCircleToP) {
  const double r = 1.5, alpha = 0.4, L = 2.0;
  for (const CornerCase& c : Corners()) {
    if (c.arcs) continue;  // the leads see only P and the two directions
    const AcGeVector2d t1 = Dir(c.a1), t2 = Dir(c.a2);
    const bool straight = c.a1 == c.a2;
    for (int side : {1, -1}) {
      const AcGeVector2d n = ExpectedNormal(c, side);
      const double sinBeta = std::fabs(n.x * t1.y - n.y * t1.x);
      const double d1 = r / sinBeta;
      for (int type = 1; type <= 4; ++type) {
        for (bool outbound : {false, true}) {
          SCOPED_TRACE(std::string(c.name) + " side " + std::to_string(side) + " type " + std::to_string(type) +
                       (outbound ? "B" : "A"));
          ChainOwner lead;
          BuildLead(type, outbound, c, r, alpha, L, side, lead.list);
          ASSERT_FALSE(lead.list.IsEmpty());
          EXPECT_LT(MaxJunctionGap(lead.list), 1e-9);
          // One end at P, the other at the outer point on the normal.
          const AcGePoint2d atP = outbound ? StartOf(lead.list.GetHead()) : EndOf(lead.list.GetTail());
          const AcGePoint2d outer = outbound ? EndOf(lead.list.GetTail()) : StartOf(lead.list.GetHead());
          EXPECT_LT(atP.distanceTo(c.p), 1e-9);
          EXPECT_LT(outer.distanceTo(c.p + n * OuterReach(type, d1, r, alpha, L)), 1e-9);
          // The one arc lies on the circle of radius r touching both contour lines, centred on
          // the normal; the contour-side line runs along a contour line.
          int arcs = 0;
          for (POSITION pos = lead.list.GetHeadPosition(); pos;) {
            CGeEnt2d* e = lead.list.GetNext(pos);
            if (e->m_nType != GE_KIND_ARC) continue;
            ++arcs;
            const CGeArc2d* arc = static_cast<CGeArc2d*>(e);
            EXPECT_NEAR(arc->m_dRadius, r, 1e-12);
            EXPECT_NEAR(DistToLine(arc->m_ptCenter, c.p, t1), r, 1e-9);
            EXPECT_NEAR(DistToLine(arc->m_ptCenter, c.p, t2), r, 1e-9);
            EXPECT_LT(arc->m_ptCenter.distanceTo(c.p + n * d1), 1e-9);
          }
          EXPECT_EQ(arcs, 1);
          CGeEnt2d* contourSide = outbound ? lead.list.GetHead() : lead.list.GetTail();
          if (straight) {
            EXPECT_EQ(contourSide->m_nType, GE_KIND_ARC);
          } else {
            ASSERT_EQ(contourSide->m_nType, GE_KIND_LINE);
            const AcGePoint2d touch = outbound ? EndOf(contourSide) : StartOf(contourSide);
            EXPECT_LT(std::fmin(DistToLine(touch, c.p, t1), DistToLine(touch, c.p, t2)), 1e-9);
          }
          // Shapes 1 and 3 leave the circle along a tangent through the outer tangent point.
          if (type == 1 || type == 3) {
            CGeEnt2d* tangent = nullptr;
            for (POSITION pos = lead.list.GetHeadPosition(); pos;) {
              CGeEnt2d* e = lead.list.GetNext(pos);
              if (e->m_nType == GE_KIND_ARC) {
                tangent = outbound ? (pos ? lead.list.GetAt(pos) : nullptr) : tangent;
                break;
              }
              tangent = e;
            }
            ASSERT_NE(tangent, nullptr);
            const CGeLine2d* line = static_cast<CGeLine2d*>(tangent);
            const AcGePoint2d centre = c.p + n * d1;
            EXPECT_NEAR(DistToLine(centre, line->m_ptStart, line->m_vecDir), r, 1e-9);
          }
        }
      }
    }
  }
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(WireChange, StraightPointNormalAndTheArcEndingAtP) {
  const AcGePoint2d p(0, 0);
  const AcGeVector3d t(1, 0, 0);
  AcGeVector3d n(0, 0, 7);
  const int side = 1;
  CCurveHelper::GetVerticalVct(&n, &t, &t, &side);
  EXPECT_NEAR(n.x, 0.0, 1e-15);
  EXPECT_NEAR(n.y, -1.0, 1e-15);
  EXPECT_EQ(n.z, 7.0);  // z is not touched
  ChainOwner lead;
  CCurveHelper::CreateWireChangePath_Type1A(&p, &t, &t, 1.0, 0.5, 1, lead.list);
  ASSERT_EQ(lead.list.GetTail()->m_nType, GE_KIND_ARC);
  const CGeArc2d* arc = static_cast<CGeArc2d*>(lead.list.GetTail());
  EXPECT_LT(arc->m_ptCenter.distanceTo(AcGePoint2d(0, -1)), 1e-12);
  EXPECT_LT(EndOf(lead.list.GetTail()).distanceTo(p), 1e-12);
}

TEST_F(WireChange, TurningBackCannotBeJudgedAndSaysSo) {
  const AcGeVector3d t1(1, 0, 0), t2(-1, 0, 0);
  AcGeVector3d n(0.25, 0.5, 0);
  const int side = 1;
  CCurveHelper::GetVerticalVct(&n, &t1, &t2, &side);
  ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "CCurveHelper::GetVerticalVct(...)判断方向出错!");
  EXPECT_EQ(n.x, 0.25);
  EXPECT_EQ(n.y, 0.5);
}

TEST_F(WireChange, DirectionsStraddlingPiAreATurn) {
  const AcGePoint2d p(0, 0);
  const AcGeVector3d t1(std::cos(kPi - 1e-4), std::sin(kPi - 1e-4), 0), t2(std::cos(-kPi + 1e-4), std::sin(-kPi + 1e-4), 0);
  for (int side : {1, -1}) {
    ChainOwner lead;
    CCurveHelper::CreateWireChangePath_Type1A(&p, &t1, &t2, 1.0, 0.5, side, lead.list);
    EXPECT_LT(MaxJunctionGap(lead.list), 1e-9);
    // Not a straight point: the chain comes back to P along a contour line.
    EXPECT_EQ(lead.list.GetTail()->m_nType, GE_KIND_LINE);
    EXPECT_LT(EndOf(lead.list.GetTail()).distanceTo(p), 1e-9);
  }
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

// The rings of a hole after the first `skip` elements: radii in order, all half turns about the
// centre.
std::vector<double> RingRadii(const CCurveHelper::EntList& list, const AcGePoint2d& centre, int skip = 0) {
  std::vector<double> radii;
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; ++i) {
    CGeEnt2d* e = list.GetNext(pos);
    if (i < skip || e->m_nType != GE_KIND_ARC) continue;
    const CGeArc2d* arc = static_cast<CGeArc2d*>(e);
    EXPECT_LT(arc->m_ptCenter.distanceTo(centre), 1e-12);
    EXPECT_NEAR(ArcSweep(arc), kPi, 1e-9);
    if (radii.empty() || std::fabs(radii.back() - arc->m_dRadius) > 1e-12) radii.push_back(arc->m_dRadius);
  }
  return radii;
}

TEST_F(WireChange, HoleRingsGrowBySpacingUpToTheRadius) {
  const AcGePoint2d p(2, 1);
  const AcGeVector3d t1(1, 0, 0), t2(0, 1, 0);
  struct Row {
    double g;
    std::vector<double> radii;
  };
  // A spacing of 0 or less cuts the single ring of radius R.
  const Row rows[] = {{1.0, {1.0, 2.0, 2.5}}, {1.25, {1.25, 2.5}}, {5.0, {2.5}}, {0.0, {2.5}}, {-1.0, {2.5}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.g);
    ChainOwner out, back;
    CCurveHelper::CreateWireChangePath(&p, &t1, &t2, 6.0, 2.5, -1, row.g, out.list, back.list);
    AcGeVector3d n;
    const int side = -1;
    CCurveHelper::GetVerticalVct(&n, &t1, &t2, &side);
    const AcGePoint2d q = p + AcGeVector2d(n.x, n.y) * 6.0;
    EXPECT_EQ(RingRadii(out.list, q), row.radii);
    EXPECT_LT(MaxJunctionGap(out.list), 1e-9);
    EXPECT_LT(StartOf(out.list.GetHead()).distanceTo(p), 1e-12);
    EXPECT_LT(EndOf(out.list.GetTail()).distanceTo(q), 1e-12);
    ASSERT_EQ(back.list.GetCount(), 1);
    EXPECT_LT(StartOf(back.list.GetHead()).distanceTo(q), 1e-12);
    EXPECT_LT(EndOf(back.list.GetHead()).distanceTo(p), 1e-12);
    // Each ring is entered on the leg, on the side towards P.
    for (POSITION pos = out.list.GetHeadPosition(); pos;) {
      CGeEnt2d* e = out.list.GetNext(pos);
      if (e->m_nType == GE_KIND_ARC && static_cast<CGeArc2d*>(e)->m_dAngle1 < 10) {
        const AcGePoint2d s = StartOf(e);
        EXPECT_TRUE(s.distanceTo(p) < q.distanceTo(p) || EndOf(e).distanceTo(p) < q.distanceTo(p));
      }
    }
  }
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(WireChange, HoleRadiusNotBelowTheLegKeepsTheTwoLegs) {
  const AcGePoint2d p(0, 0);
  const AcGeVector3d t1(1, 0, 0), t2(0, 1, 0);
  ChainOwner out, back;
  CCurveHelper::CreateWireChangePath(&p, &t1, &t2, 2.5, 2.5, 1, 1.0, out.list, back.list);
  ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "CCurveHelper::CreateWireChangePath(...), 换丝半径过大！");
  ASSERT_EQ(out.list.GetCount(), 1);
  ASSERT_EQ(back.list.GetCount(), 1);
  EXPECT_NEAR(out.list.GetHead()->GetLength(), 2.5, 1e-12);
  EXPECT_LT(EndOf(back.list.GetHead()).distanceTo(p), 1e-12);
}

TEST_F(WireChange, ByTypeCutsTheHoleAtTheOuterPoint) {
  // The hole radius stays below every lead's last line (shape 4's is r long).
  const double r = 1.0, alpha = 0.5, L = 3.0, R = 0.9, g = 0.4;
  for (const CornerCase& c : Corners()) {
    if (c.arcs || c.a1 == c.a2) continue;
    const AcGeVector3d t1 = V3(Dir(c.a1)), t2 = V3(Dir(c.a2));
    for (int type = 1; type <= 4; ++type) {
      SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(type));
      ChainOwner out, back, lead;
      CCurveHelper::CreateWireChangePath_ByType(type, &c.p, &t1, &t2, r, alpha, L, 1, R, g, out.list, back.list);
      BuildLead(type, true, c, r, alpha, L, 1, lead.list);
      const AcGePoint2d outer = EndOf(lead.list.GetTail());
      EXPECT_EQ(RingRadii(out.list, outer, lead.list.GetCount()), (std::vector<double>{0.4, 0.8, 0.9}));
      EXPECT_LT(MaxJunctionGap(out.list), 1e-9);
      EXPECT_LT(MaxJunctionGap(back.list), 1e-9);
      EXPECT_LT(StartOf(out.list.GetHead()).distanceTo(c.p), 1e-9);
      EXPECT_LT(EndOf(out.list.GetTail()).distanceTo(outer), 1e-9);
      EXPECT_LT(StartOf(back.list.GetHead()).distanceTo(outer), 1e-9);
      EXPECT_LT(EndOf(back.list.GetTail()).distanceTo(c.p), 1e-9);
    }
  }
  // No shape for another type; a chain already ending in an arc gets no hole.
  ChainOwner out, back;
  out.list.AddTail(CCurveHelper::NewArc2d({0, 0}, 1.0, 0.0, kPi, true));
  const AcGePoint2d p(0, 0);
  const AcGeVector3d t1(1, 0, 0), t2(0, 1, 0);
  CCurveHelper::CreateWireChangePath_ByType(0, &p, &t1, &t2, r, alpha, L, 1, R, g, out.list, back.list);
  EXPECT_EQ(out.list.GetCount(), 1);
  EXPECT_TRUE(back.list.IsEmpty());
  ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "CCurveHelper::CreateWireChangePath(...), 换丝轨迹最后端是圆弧！");
}

}  // namespace
