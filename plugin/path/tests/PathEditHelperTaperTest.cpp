// Path edit helpers on taper passes: locating a point on the node chains and cutting a pass there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/path/PathEditHelper.h"

namespace {
typedef CPathEditHelper H;

// Upper x, y and lower x, y of a node; the upper point at the workpiece height 20.
CAcDbTrack4AxisNode* Node(double xu, double yu, double xl, double yl, BYTE tag = 0) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  n->m_ptUpper.set(xu, yu, 20.0);
  n->m_ptLower.set(xl, yl, 0.0);
  n->m_byTaperData[0] = tag;
  return n;
}

// A pass from (0,0) to (10,0) to (20,0) below, its upper chain twice as long and shifted.
CAcDbTrack4Axis* Pass(const char* label) {
  CAcDbTrack4Axis* t = new CAcDbTrack4Axis;
  std::strcpy(t->m_oParam.m_szName, label);
  t->m_doh = 20.0;
  t->m_doR1 = 3.0;
  t->m_nMachineType = 1;
  t->m_nParamIndex = 2;
  t->m_bEndMark = 1;
  t->m_byMark1 = 1;  // builder marks stay with the original pass
  t->m_listTrackPoint.AddTail(Node(0, 5, 0, 0, 1));
  t->m_listTrackPoint.AddTail(Node(20, 5, 10, 0, 2));
  t->m_listTrackPoint.AddTail(Node(40, 5, 20, 0, 3));
  return t;
}

struct Passes {
  CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*> list;
  ~Passes() {
    for (POSITION p = list.GetHeadPosition(); p;) delete list.GetNext(p);
  }
};

std::vector<CAcDbTrack4AxisNode*> NodesOf(const CAcDbTrack4Axis* t) {
  std::vector<CAcDbTrack4AxisNode*> v;
  for (POSITION p = t->m_listTrackPoint.GetHeadPosition(); p;) v.push_back(t->m_listTrackPoint.GetNext(p));
  return v;
}

class TaperEdit : public ::testing::Test {
 protected:
  kes::ui::TestDriver driver;
};
}  // namespace

// A point between two nodes inserts the split node and its copy before the second node.
TEST_F(TaperEdit, PointBetweenNodesInsertsTheSplitPair) {
  std::unique_ptr<CAcDbTrack4Axis> t(Pass("A"));
  CAcDbTrack4AxisNode* second = NodesOf(t.get())[1];
  POSITION split = nullptr;
  // A quarter along the first lower segment.
  ASSERT_TRUE(H::PtIsOnTrack(AcGePoint3d(2.5, 0, 0), t->m_listTrackPoint, split));
  const auto v = NodesOf(t.get());
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[3], second);
  EXPECT_EQ(t->m_listTrackPoint.GetAt(split), v[2]);
  EXPECT_EQ(std::memcmp(v[1], v[2], 112), 0);  // N and its copy N'
  EXPECT_DOUBLE_EQ(v[1]->m_ptLower.x, 2.5);
  // The upper point lies at the same fraction of the upper segment; z and the rest are A's.
  EXPECT_DOUBLE_EQ(v[1]->m_ptUpper.x, 5.0);
  EXPECT_EQ(v[1]->m_ptUpper.z, 20.0);
  EXPECT_EQ(v[1]->m_byTaperData[0], 1);
}

// On the upper chain the roles swap: the upper point is P, the lower at the same fraction.
TEST_F(TaperEdit, UpperPointMakesTheSplitNodeByTheUpperChain) {
  std::unique_ptr<CAcDbTrack4AxisNode> a(Node(0, 5, 0, 0)), b(Node(20, 5, 10, 0));
  int upper = -1, kind = -1;
  const AcGePoint3d p(15, 5, 0);
  ASSERT_TRUE(H::PtIsOnNodePair(p, upper, kind, a.get(), b.get()));
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(kind, 2);
  std::unique_ptr<CAcDbTrack4AxisNode> n(H::MakeSplitNode(p, upper, a.get(), b.get()));
  EXPECT_DOUBLE_EQ(n->m_ptUpper.x, 15.0);
  EXPECT_DOUBLE_EQ(n->m_ptLower.x, 7.5);
  EXPECT_EQ(H::MakeSplitNode(p, 1, nullptr, b.get()), nullptr);
  EXPECT_FALSE(H::PtIsOnNodePair(p, upper, kind, a.get(), nullptr));
}

TEST_F(TaperEdit, PointsAtNodes) {
  std::unique_ptr<CAcDbTrack4Axis> t(Pass("A"));
  POSITION split = reinterpret_cast<POSITION>(1);
  // The pass's ends: found, nothing to cut.
  EXPECT_TRUE(H::PtIsOnTrack(AcGePoint3d(40, 5, 0), t->m_listTrackPoint, split));
  EXPECT_EQ(split, nullptr);
  EXPECT_EQ(t->m_listTrackPoint.GetCount(), 3);
  // An inner node S: a copy of S before it, the cut at S.
  CAcDbTrack4AxisNode* s = NodesOf(t.get())[1];
  ASSERT_TRUE(H::PtIsOnTrack(AcGePoint3d(10, 0, 0), t->m_listTrackPoint, split));
  ASSERT_EQ(t->m_listTrackPoint.GetCount(), 4);
  EXPECT_EQ(t->m_listTrackPoint.GetAt(split), s);
  EXPECT_EQ(std::memcmp(NodesOf(t.get())[1], s, 112), 0);
  EXPECT_NE(NodesOf(t.get())[1], s);
  // A pass of one node is never matched.
  CTrack4AxisNodeList one;
  one.AddTail(Node(0, 0, 0, 0));
  EXPECT_FALSE(H::PtIsOnTrack(AcGePoint3d(0, 0, 0), one, split));
  delete one.GetHead();
}

// The cut moves the nodes after the point into a new pass, right after the found one.
TEST_F(TaperEdit, FindTrack4AxisAtPtCutsThePass) {
  Passes passes;
  passes.list.AddTail(Pass("A"));
  passes.list.AddTail(Pass("B"));
  for (CAcDbTrack4AxisNode* n : NodesOf(passes.list.GetTail())) {
    n->m_ptLower.y += 100;
    n->m_ptUpper.y += 100;
  }
  CAcDbTrack4Axis* first = passes.list.GetHead();
  CAcDbTrack4Axis* out = nullptr;
  POSITION outPos = nullptr;
  ASSERT_TRUE(H::FindTrack4AxisAtPt(AcGePoint3d(15, 0, 0), out, outPos, passes.list));
  ASSERT_EQ(passes.list.GetCount(), 3);
  EXPECT_EQ(passes.list.GetAt(passes.list.FindIndex(1)), out);
  EXPECT_EQ(passes.list.GetAt(outPos), out);
  EXPECT_STREQ(out->m_oParam.m_szName, "A");
  EXPECT_EQ(out->m_nMachineType, 1);
  EXPECT_EQ(out->m_doR1, 3.0);
  EXPECT_EQ(out->m_nParamIndex, 2);
  EXPECT_EQ(out->m_bEndMark, 1);
  EXPECT_EQ(out->m_byMark1, 0);
  // The two passes share a node at the point: the first ends where the new one starts.
  const auto a = NodesOf(first), b = NodesOf(out);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_DOUBLE_EQ(a.back()->m_ptLower.x, 15.0);
  EXPECT_DOUBLE_EQ(b.front()->m_ptLower.x, 15.0);
  EXPECT_DOUBLE_EQ(b.front()->m_ptUpper.x, 30.0);
  EXPECT_EQ(b.back()->m_byTaperData[0], 3);

  // At the end of the last pass: no cut and no following pass.
  ASSERT_TRUE(H::FindTrack4AxisAtPt(AcGePoint3d(20, 100, 0), out, outPos, passes.list));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(outPos, nullptr);
  // At the start of the first pass: the next pass comes back.
  ASSERT_TRUE(H::FindTrack4AxisAtPt(AcGePoint3d(0, 0, 0), out, outPos, passes.list));
  EXPECT_EQ(out, passes.list.GetAt(passes.list.FindIndex(1)));
  EXPECT_FALSE(H::FindTrack4AxisAtPt(AcGePoint3d(7, 7, 0), out, outPos, passes.list));
  EXPECT_EQ(passes.list.GetCount(), 3);
}

TEST_F(TaperEdit, MoveNodesToTrack) {
  CTrack4AxisNodeList src, dst;
  for (int i = 0; i < 4; ++i) src.AddTail(Node(i, 0, i, 0, static_cast<BYTE>(i)));
  H::MoveNodesToTrack(nullptr, src, dst);
  EXPECT_EQ(dst.GetCount(), 0);
  H::MoveNodesToTrack(src.FindIndex(1), src, dst);
  EXPECT_EQ(src.GetCount(), 1);
  ASSERT_EQ(dst.GetCount(), 3);
  EXPECT_EQ(dst.GetHead()->m_byTaperData[0], 1);
  EXPECT_EQ(dst.GetTail()->m_byTaperData[0], 3);
  for (POSITION p = src.GetHeadPosition(); p;) delete src.GetNext(p);
  for (POSITION p = dst.GetHeadPosition(); p;) delete dst.GetNext(p);
}
