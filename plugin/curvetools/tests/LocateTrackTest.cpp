// Location of points on plane tracks, taper passes and taper node chains, and the taper node lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "plugin/curvetools/tests/CurveTestUtil.h"
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/path/AcDbTrack.h"
#include "plugin/path/AcDbTrack4Axis.h"

using namespace curvetest;

namespace {

CAcDbTrack* PlaneTrack(std::initializer_list<AcGePoint2d> pts, double bulge0 = 0.0) {
  CAcDbTrack* t = new CAcDbTrack;
  unsigned i = 0;
  for (const AcGePoint2d& p : pts) {
    t->m_oPolyline.addVertexAt(i, p, i == 0 ? bulge0 : 0.0, -1.0, -1.0);
    ++i;
  }
  return t;
}

struct TrackListOwner {
  CList<CAcDbTrack*, CAcDbTrack*> list;
  ~TrackListOwner() {
    for (POSITION p = list.GetHeadPosition(); p;) delete list.GetNext(p);
  }
};

CAcDbTrack4AxisNode* TNode(double xu, double yu, double xl, double yl) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  n->m_ptUpper.set(xu, yu, 0.0);
  n->m_ptLower.set(xl, yl, 0.0);
  return n;
}

struct NodeListOwner {
  CTrack4AxisNodeList list;
  ~NodeListOwner() {
    for (POSITION p = list.GetHeadPosition(); p;) delete list.GetNext(p);
  }
};

}  // namespace

TEST(TrackLocation, VertexNearAPointSnapsToIt) {
  TrackListOwner tracks;
  tracks.list.AddTail(PlaneTrack({AcGePoint2d(0, 0), AcGePoint2d(10, 0)}));
  tracks.list.AddTail(PlaneTrack({AcGePoint2d(10, 0), AcGePoint2d(10, 8), AcGePoint2d(4, 8)}));
  CAcDbTrack* t = nullptr;
  POSITION pos = nullptr;
  int vertex = -1;
  double x = 10.0, y = 8.0009;  // 0.0009 off the second track's middle vertex
  ASSERT_TRUE(CCurveHelper::FindTrackVertexAtPt(t, pos, vertex, x, y, tracks.list));
  EXPECT_EQ(t, tracks.list.GetTail());
  EXPECT_EQ(pos, tracks.list.GetTailPosition());
  EXPECT_EQ(vertex, 1);
  EXPECT_EQ(x, 10.0);
  EXPECT_EQ(y, 8.0);
  x = 4.0011, y = 8.0;
  EXPECT_FALSE(CCurveHelper::FindTrackVertexAtPt(t, pos, vertex, x, y, tracks.list));
  EXPECT_EQ(x, 4.0011);
  EXPECT_FALSE(CCurveHelper::FindPlineVertexAtPt(vertex, x, y, nullptr));
  // The track whose polyline holds a point anywhere along it.
  ASSERT_TRUE(CCurveHelper::FindTrackAtPt(AcGePoint3d(7, 8, 0), t, pos, tracks.list));
  EXPECT_EQ(t, tracks.list.GetTail());
  EXPECT_FALSE(CCurveHelper::FindTrackAtPt(AcGePoint3d(7, 7, 0), t, pos, tracks.list));
}

TEST(TrackLocation, InsertVertexAtPt) {
  TrackListOwner tracks;
  CAcDbTrack* arcTrack = PlaneTrack({AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 5)}, 0.5);
  tracks.list.AddTail(PlaneTrack({AcGePoint2d(-10, 0), AcGePoint2d(0, -20)}));
  tracks.list.AddTail(arcTrack);
  CAcDbTrack* t = nullptr;
  POSITION pos = nullptr;
  int vertex = -1;
  // At an existing vertex: nothing is added and that vertex comes back.
  ASSERT_TRUE(CCurveHelper::InsertVertexAtPt(AcGePoint3d(10, 0, 0), t, pos, vertex, tracks.list));
  EXPECT_EQ(t, arcTrack);
  EXPECT_EQ(vertex, 1);
  EXPECT_EQ(arcTrack->m_oPolyline.numVerts(), 3u);
  // On the arc's middle: a vertex there, the halves' bulges of the same sign and smaller. A
  // positive bulge runs counter-clockwise, so the arc from (0,0) to (10,0) sags below the chord
  // by bulge * chord / 2.
  const double b = 0.5;
  ASSERT_TRUE(CCurveHelper::InsertVertexAtPt(AcGePoint3d(5.0, -2.5, 0), t, pos, vertex, tracks.list));
  ASSERT_EQ(arcTrack->m_oPolyline.numVerts(), 4u);
  EXPECT_EQ(vertex, 1);
  double b0 = 0, b1 = 0;
  arcTrack->m_oPolyline.getBulgeAt(0, b0);
  arcTrack->m_oPolyline.getBulgeAt(1, b1);
  EXPECT_GT(b0 * b, 0.0);
  EXPECT_GT(b1 * b, 0.0);
  EXPECT_LT(std::fabs(b0), b);
  EXPECT_LT(std::fabs(b1), b);
  AcGePoint2d v;
  arcTrack->m_oPolyline.getPointAt(1, v);
  EXPECT_NEAR(v.x, 5.0, 1e-9);
  EXPECT_NEAR(v.y, -2.5, 1e-9);
  arcTrack->m_oPolyline.getPointAt(2, v);
  EXPECT_EQ(v.x, 10.0);
  EXPECT_FALSE(CCurveHelper::InsertVertexAtPt(AcGePoint3d(50, 50, 0), t, pos, vertex, tracks.list));
}

TEST(TrackLocation, SegmentsAndArcsBetweenNodes) {
  const AcGePoint3d a(0, 0, 0), b(4, 3, 0);
  struct SegCase {
    AcGePoint3d p;
    int code;
  };
  const SegCase segs[] = {{AcGePoint3d(0.00005, 0, 0), 1}, {AcGePoint3d(4, 3.00009, 0), 3},
                          {AcGePoint3d(2, 1.5, 0), 2},     {AcGePoint3d(8, 6, 0), 0},  // beyond B, on the line
                          {AcGePoint3d(2, 1.6, 0), 0}};
  for (const SegCase& s : segs) EXPECT_EQ(CCurveHelper::PtOnSegment3d(s.p, a, b), s.code) << s.p.x << "," << s.p.y;

  // Two nodes 0.5 rad apart on a circle, A after B counter-clockwise: the short way is clockwise.
  const AcGePoint3d c(1, 1, 0);
  auto on = [&](double ang) { return AcGePoint3d(1 + 3 * std::cos(ang), 1 + 3 * std::sin(ang), 0); };
  const AcGePoint3d A = on(1.0), B = on(0.5);
  EXPECT_EQ(CCurveHelper::PtOnArc3d(on(0.75), c, A, B), 2);
  EXPECT_EQ(CCurveHelper::PtOnArc3d(on(0.75), c, B, A), 2);
  EXPECT_EQ(CCurveHelper::PtOnArc3d(on(3.0), c, A, B), 0);  // the long way round is not the arc
  EXPECT_EQ(CCurveHelper::PtOnArc3d(on(1.0005), c, A, B), 1);
  EXPECT_EQ(CCurveHelper::PtOnArc3d(on(0.5), c, A, B), 3);
  EXPECT_EQ(CCurveHelper::PtOnArc3d(AcGePoint3d(1 + 3.001 * std::cos(0.75), 1 + 3.001 * std::sin(0.75), 0), c, A, B), 0);
}

TEST(TrackLocation, PointsOnTaperChains) {
  // A zigzag of three nodes; upper points at y = 10.
  NodeListOwner nodes;
  nodes.list.AddTail(TNode(0, 10, 0, 0));
  nodes.list.AddTail(TNode(5, 15, 5, 5));
  nodes.list.AddTail(TNode(10, 10, 10, 0));
  EXPECT_TRUE(CCurveHelper::PtIsOnTrackNodes(AcGePoint3d(7.5, 2.5, 0), nodes.list));   // middle to last, lower
  EXPECT_TRUE(CCurveHelper::PtIsOnTrackNodes(AcGePoint3d(2.5, 12.5, 0), nodes.list));  // first to middle, upper
  EXPECT_TRUE(CCurveHelper::PtIsOnTrackNodes(AcGePoint3d(10, 10, 0), nodes.list));     // last node
  EXPECT_FALSE(CCurveHelper::PtIsOnTrackNodes(AcGePoint3d(5, 0, 0), nodes.list));      // on the chord only

  CList<CAcDbPath4AxisNode*, CAcDbPath4AxisNode*> chain;
  CAcDbPath4AxisNode pn[3];
  const double pts[3][4] = {{0, 10, 0, 0}, {5, 15, 5, 5}, {10, 10, 10, 0}};
  for (int i = 0; i < 3; ++i) {
    pn[i].m_ptUpper.set(pts[i][0], pts[i][1]);
    pn[i].m_ptLower.set(pts[i][2], pts[i][3]);
    chain.AddTail(&pn[i]);
  }
  EXPECT_TRUE(CCurveHelper::PtIsOnPointChain(AcGePoint3d(7.5, 2.5, 0), chain));
  EXPECT_FALSE(CCurveHelper::PtIsOnPointChain(AcGePoint3d(5, 0, 0), chain));

  CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*> passes;
  CAcDbTrack4Axis one, three;
  one.m_listTrackPoint.AddTail(TNode(50, 50, 40, 40));
  three.m_listTrackPoint.AddTail(TNode(0, 10, 0, 0));
  three.m_listTrackPoint.AddTail(TNode(5, 15, 5, 5));
  passes.AddTail(&one);
  passes.AddTail(&three);
  EXPECT_TRUE(CCurveHelper::PtIsOnTrackList(AcGePoint3d(40, 40, 0), passes));
  EXPECT_TRUE(CCurveHelper::PtIsOnTrackList(AcGePoint3d(2.5, 2.5, 0), passes));
  EXPECT_FALSE(CCurveHelper::PtIsOnTrackList(AcGePoint3d(45, 45, 0), passes));
}

TEST(TrackLocation, FindNodeAtPt) {
  NodeListOwner nodes;
  nodes.list.AddTail(TNode(0, 10, 0, 0));
  nodes.list.AddTail(TNode(10, 10, 10, 0));
  nodes.list.AddTail(TNode(20, 10, 20, 0));
  const AcGePoint3d none;
  POSITION node = reinterpret_cast<POSITION>(1);
  // The pair at the last node: found, with no node.
  EXPECT_TRUE(CCurveHelper::FindNodeAtPt(AcGePoint3d(20, 0, 0), false, none, AcGePoint3d(20.0005, 10, 0), false, none,
                                         node, nodes.list));
  EXPECT_EQ(node, nullptr);
  // Between the second and the third node: the third node's position.
  ASSERT_TRUE(CCurveHelper::FindNodeAtPt(AcGePoint3d(15, 0, 0), false, none, AcGePoint3d(15, 10, 0), false, none, node,
                                         nodes.list));
  EXPECT_EQ(node, nodes.list.GetTailPosition());
  // Lower point on the lower chain but the upper one off the upper chain.
  EXPECT_FALSE(CCurveHelper::FindNodeAtPt(AcGePoint3d(15, 0, 0), false, none, AcGePoint3d(15, 11, 0), false, none,
                                          node, nodes.list));
  // On arcs between nodes: lower nodes on a circle about the origin.
  NodeListOwner arcs;
  auto on = [](double r, double a) { return std::make_pair(r * std::cos(a), r * std::sin(a)); };
  for (double a : {0.0, 0.4, 0.8}) {
    auto l = on(5, a), u = on(6, a);
    arcs.list.AddTail(TNode(u.first, u.second, l.first, l.second));
  }
  auto l = on(5, 0.6), u = on(6, 0.6);
  ASSERT_TRUE(CCurveHelper::FindNodeAtPt(AcGePoint3d(l.first, l.second, 0), true, AcGePoint3d(0, 0, 0),
                                         AcGePoint3d(u.first, u.second, 0), true, AcGePoint3d(0, 0, 0), node, arcs.list));
  EXPECT_EQ(node, arcs.list.GetTailPosition());
  NodeListOwner single;
  single.list.AddTail(TNode(0, 0, 0, 0));
  EXPECT_FALSE(CCurveHelper::FindNodeAtPt(none, false, none, none, false, none, node, single.list));

  int code = -1;
  EXPECT_TRUE(CCurveHelper::PtPairOnNodeSegment(AcGePoint3d(10, 0, 0), AcGePoint3d(15, 10, 0), code,
                                                nodes.list.GetAt(nodes.list.FindIndex(1)), nodes.list.GetTail()));
  EXPECT_EQ(code, 1);
}

TEST(TrackLocation, TaperNodeLists) {
  NodeListOwner src, dst;
  for (int i = 0; i < 4; ++i) {
    CAcDbTrack4AxisNode* n = TNode(i, i, i, i);
    n->m_byTaperData[63] = static_cast<BYTE>(i + 1);
    src.list.AddTail(n);
  }
  CCurveHelper::CopyList_Track4AxisNode(src.list, dst.list);
  ASSERT_EQ(dst.list.GetCount(), 4);
  EXPECT_NE(dst.list.GetHead(), src.list.GetHead());
  EXPECT_EQ(std::memcmp(dst.list.GetTail(), src.list.GetTail(), 112), 0);

  NodeListOwner moved;
  CCurveHelper::MoveTrack4AxisNodesBefore(src.list, moved.list, src.list.GetHeadPosition());
  EXPECT_EQ(moved.list.GetCount(), 0);
  CAcDbTrack4AxisNode* third = src.list.GetAt(src.list.FindIndex(2));
  CCurveHelper::MoveTrack4AxisNodesBefore(src.list, moved.list, src.list.FindIndex(2));
  EXPECT_EQ(moved.list.GetCount(), 2);
  EXPECT_EQ(src.list.GetHead(), third);
  CCurveHelper::MoveTrack4AxisNodesBefore(src.list, moved.list, nullptr);
  EXPECT_EQ(moved.list.GetCount(), 4);
  EXPECT_TRUE(src.list.IsEmpty());
  EXPECT_EQ(moved.list.GetTail()->m_byTaperData[63], 4);
}
