// The taper point chain: wire inclination and offset factors, offsets of both faces with their
// corner rules, the clean-up of backward offset segments, track nodes and the trimming of the
// chain ends onto a bisector line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugin/taper/Point4AxisChain.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A chain through the given lower points; each upper point is the lower one moved by (ux, uy).
void Fill(CAcGePoint4AxisChain& c, const std::vector<AcGePoint2d>& lower, double ux = 0.0, double uy = 0.0) {
  CPath4AxisNodeList nodes;
  for (const AcGePoint2d& p : lower) {
    CAcDbPath4AxisNode* n = new CAcDbPath4AxisNode;
    n->m_ptLower = p;
    n->m_ptUpper = AcGePoint2d(p.x + ux, p.y + uy);
    nodes.AddTail(n);
  }
  c.Trans_NodeToPoint(nodes);
  for (POSITION pos = nodes.GetHeadPosition(); pos;) delete nodes.GetNext(pos);
}

std::vector<CAcDbTrack4AxisNode*> Nodes(const CAcGePoint4AxisChain& c) {
  std::vector<CAcDbTrack4AxisNode*> v;
  for (POSITION pos = c.m_listTrackNode.GetHeadPosition(); pos;) v.push_back(c.m_listTrackNode.GetNext(pos));
  return v;
}

// Distance of p from the infinite line through a and b.
double LineDistance(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& p) {
  const AcGeVector2d u = (b - a) / a.distanceTo(b);
  const AcGeVector2d w = p - a;
  return std::fabs(u.x * w.y - u.y * w.x);
}

void Build(CAcGePoint4AxisChain& c, double h, int side, double t) {
  ASSERT_TRUE(c.Calc_NodeAngle(h, side));
  ASSERT_TRUE(c.Calc_Offset_Btm(side, t));
  ASSERT_TRUE(c.Calc_Offset_Top(side, t));
  ASSERT_TRUE(c.Calc_CornerPoint_Btm());
  ASSERT_TRUE(c.Calc_CornerPoint_Top());
  c.Trans_PointToTrackNode();
}

// A vertical wire: factors 1, and the track nodes are the plain 2-D offsets of both faces.
TEST(Point4AxisChain, VerticalWireGivesPlainOffsets) {
  CAcGePoint4AxisChain c;
  Fill(c, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Build(c, 20.0, 1, 0.5);
  for (POSITION pos = c.m_listPoint.GetHeadPosition(); pos;) {
    const CAcGePoint4Axis* p = c.m_listPoint.GetNext(pos);
    if (p->m_vecLowerNormalOut.length() > 0.5) {
      EXPECT_DOUBLE_EQ(1.0, double{p->m_doLowerFactorOut});
      EXPECT_DOUBLE_EQ(1.0, double{p->m_doUpperFactorOut});
    }
  }
  // Left of a counter-clockwise run is the inside: every node lies 0.5 inside both edges it meets.
  const std::vector<CAcDbTrack4AxisNode*> n = Nodes(c);
  ASSERT_EQ(4u, n.size());
  const AcGePoint2d expect[4] = {{0, 0.5}, {9.5, 0.5}, {9.5, 9.5}, {0, 9.5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(expect[i].x, n[i]->m_ptLower.x, 1e-9) << i;
    EXPECT_NEAR(expect[i].y, n[i]->m_ptLower.y, 1e-9) << i;
    EXPECT_NEAR(n[i]->m_ptLower.x, n[i]->m_ptUpper.x, 1e-9) << i;
    EXPECT_NEAR(n[i]->m_ptLower.y, n[i]->m_ptUpper.y, 1e-9) << i;
  }
}

}  // namespace
