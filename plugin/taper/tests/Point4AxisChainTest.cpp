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

// An outside corner sharper than 90 degrees is cut off by two points, each one offset length
// beyond the corner along its offset line; a right angle gets the crossing of the offset lines.
TEST(Point4AxisChain, OutsideCorners) {
  struct Case {
    AcGePoint2d c;  // the third point; the corner is at (10, 0)
    size_t nodes;
  } cases[] = {{{0, 5}, 4}, {{10, 10}, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nodes);
    CAcGePoint4AxisChain c;
    Fill(c, {{0, 0}, {10, 0}, k.c});
    Build(c, 20.0, 2, 0.5);  // right of a left turn: the outside
    const std::vector<CAcDbTrack4AxisNode*> n = Nodes(c);
    ASSERT_EQ(k.nodes, n.size());
    const AcGePoint2d corner(10, 0);
    // Every node keeps 0.5 from the contour's segments it follows.
    EXPECT_NEAR(0.5, LineDistance({0, 0}, corner, AcGePoint2d(n[1]->m_ptLower.x, n[1]->m_ptLower.y)), 1e-9);
    EXPECT_NEAR(0.5, LineDistance(corner, k.c, AcGePoint2d(n[k.nodes - 2]->m_ptLower.x, n[k.nodes - 2]->m_ptLower.y)),
                1e-9);
    if (k.nodes == 4) {
      // The two points lie 0.5 beyond the corner along each offset line.
      EXPECT_NEAR(10.5, double{n[1]->m_ptLower.x}, 1e-9);
    } else {
      EXPECT_NEAR(0.0, AcGePoint2d(n[1]->m_ptLower.x, n[1]->m_ptLower.y).distanceTo(AcGePoint2d(10.5, -0.5)), 1e-9);
    }
  }
}

// A tilted wire: the offset of both faces is the cut's offset divided by the sine of the wire's
// lean across the segment, so it stays square to the wire.
TEST(Point4AxisChain, TiltedWireFactor) {
  CAcGePoint4AxisChain c;
  Fill(c, {{0, 0}, {10, 0}, {20, 0}}, 0.0, -2.0);  // the upper face 2 further right of travel
  Build(c, 20.0, 2, 0.1);
  const double f = std::sqrt(404.0) / 20.0;
  for (CAcDbTrack4AxisNode* n : Nodes(c)) {
    EXPECT_NEAR(-0.1 * f, double{n->m_ptLower.y}, 1e-12);
    EXPECT_NEAR(-2.0 - 0.1 * f, double{n->m_ptUpper.y}, 1e-12);
  }
}

// A wire leaning less than pi/1000 from the horizontal has no usable factor: the chain refuses.
TEST(Point4AxisChain, FlatWireIsRefused) {
  CAcGePoint4AxisChain c;
  Fill(c, {{0, 0}, {10, 0}, {20, 0}}, 0.0, -10.0);
  EXPECT_FALSE(c.Calc_NodeAngle(0.01, 2));
  EXPECT_TRUE(c.Calc_NodeAngle(1.0, 2));
}

// The start of a closed contour's track nodes moves onto the bisector line through the start
// point; where that line meets the first segment's extension more than 0.2 before it, the start
// moves back exactly 0.2 along the extension instead.
TEST(Point4AxisChain, StartTrimmedOntoTheBisector) {
  struct Case {
    AcGeVector2d bisector;
    AcGePoint2d expect;
  } cases[] = {
      {AcGeVector2d(1, 1) / std::sqrt(2.0), AcGePoint2d(0.5, 0.5)},  // the crossing on the first segment
      {AcGeVector2d(-1, 5), AcGePoint2d(-0.1, 0.5)},                  // 0.1 before it: the crossing
      {AcGeVector2d(-1, 0.1), AcGePoint2d(-0.2, 0.5)},                // 5 before it: 0.2 back
  };
  for (const Case& k : cases) {
    CAcGePoint4AxisChain c;
    Fill(c, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    Build(c, 20.0, 1, 0.5);
    const AcGePoint2d before(Nodes(c)[0]->m_ptLower.x, Nodes(c)[0]->m_ptLower.y);
    EXPECT_NEAR(0.0, before.distanceTo(AcGePoint2d(0, 0.5)), 1e-9);  // the plain offset of the first segment
    ASSERT_TRUE(c.Set_StartVector_Btm(AcGePoint2d(0, 0), k.bisector));
    const std::vector<CAcDbTrack4AxisNode*> n = Nodes(c);
    EXPECT_NEAR(0.0, AcGePoint2d(n[0]->m_ptLower.x, n[0]->m_ptLower.y).distanceTo(k.expect), 1e-9);
    // The upper face is left alone, the rest of the chain too.
    EXPECT_NEAR(0.0, AcGePoint2d(n[0]->m_ptUpper.x, n[0]->m_ptUpper.y).distanceTo(AcGePoint2d(0, 0.5)), 1e-9);
    EXPECT_NEAR(9.5, double{n[1]->m_ptLower.x}, 1e-9);
  }
  // An open end (zero vector) leaves the nodes alone.
  CAcGePoint4AxisChain c;
  Fill(c, {{0, 0}, {10, 0}});
  Build(c, 20.0, 1, 0.5);
  EXPECT_FALSE(c.Set_StartVector_Btm(AcGePoint2d(0, 0), AcGeVector2d(0, 0)));
}

// The end of a chain's track nodes moves onto a line across it: the nodes after the crossing stand
// at the crossing, the ones before it stay, however few nodes the chain has and however far back
// from the end the crossing lies. A straight chain along x offset 0.5 to its left, the line through
// (c, 0) leaning back at 45 degrees, which meets the offset at x = c - 0.5.
TEST(Point4AxisChain, EndTrimmedOntoALineAcross) {
  struct Case {
    std::vector<double> xs;
    double through;
    std::vector<double> expect;
  } cases[] = {
      {{0, 10}, 10, {0, 9.5}},             // one segment
      {{0, 5, 10}, 10, {0, 5, 9.5}},       // the crossing on the last segment
      {{0, 3, 6, 10}, 4.5, {0, 3, 4, 4}},  // the crossing two segments back
      {{0, 2, 4, 6, 8, 10}, 3.5, {0, 2, 3, 3, 3, 3}},
  };
  for (const Case& k : cases) {
    std::vector<AcGePoint2d> lower;
    for (double x : k.xs) lower.emplace_back(x, 0);
    CAcGePoint4AxisChain c;
    Fill(c, lower);
    Build(c, 20.0, 1, 0.5);
    ASSERT_TRUE(c.Set_EndVector_Btm(AcGePoint2d(k.through, 0), AcGeVector2d(-1, 1) / std::sqrt(2.0)));
    const std::vector<CAcDbTrack4AxisNode*> n = Nodes(c);
    ASSERT_EQ(k.expect.size(), n.size());
    for (size_t i = 0; i < n.size(); ++i) {
      EXPECT_NEAR(k.expect[i], double{n[i]->m_ptLower.x}, 1e-9) << k.xs.size() << " points, node " << i;
      EXPECT_NEAR(0.5, double{n[i]->m_ptLower.y}, 1e-9) << k.xs.size() << " points, node " << i;
      // The upper face is left alone.
      EXPECT_NEAR(k.xs[i], double{n[i]->m_ptUpper.x}, 1e-9) << k.xs.size() << " points, node " << i;
    }
  }
}

// Make_Track4Axis moves all nodes into a pass, reversed when not forward; one point gives none.
TEST(Point4AxisChain, PassFromTrackNodes) {
  CAcGePoint4AxisChain c;
  Fill(c, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  c.Set_NoOffset();
  c.Trans_PointToTrackNode();
  CAcDbTrack4Axis* pass = c.Make_Track4Axis(false);
  ASSERT_NE(nullptr, pass);
  EXPECT_TRUE(c.m_listTrackNode.IsEmpty());
  double x = 3.0;
  for (POSITION pos = pass->m_listTrackPoint.GetHeadPosition(); pos; x -= 1.0)
    EXPECT_DOUBLE_EQ(x, double{pass->m_listTrackPoint.GetNext(pos)->m_ptLower.x});
  delete pass;
  CAcGePoint4AxisChain one;
  Fill(one, {{0, 0}});
  EXPECT_TRUE(one.Calc_Offset_Btm(1, 0.5));
  one.Trans_PointToTrackNode();
  EXPECT_EQ(nullptr, one.Make_Track4Axis(true));
}

}  // namespace
