// The older generator's pairing of top and bottom parts into track nodes: by recorded
// parameters (with inserted corner runs and the step element), element against element, two
// groups of different counts, and the merge of parameter lists. Every node is checked on its
// surfaces geometrically.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/tests/ContourTestUtil.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperNodeGenerator.h"
#include "plugin/trackgen/PathHelper3.h"

namespace {

using offtest::Contour;
using offtest::DistToContour;
using offtest::Pt;

constexpr double kPi = 3.14159265358979323846;

CGeArc2d* Arc(double cx, double cy, double r, double a1, double a2, bool ccw, int id) {
  CGeArc2d* a = CCurveHelper::NewArc2d(AcGePoint2d(cx, cy), r, a1, a2, ccw);
  a->m_nID = id;
  return a;
}

struct Nodes {
  CTrack4AxisNodeList list{10};
  ~Nodes() { DeleteList(list); }
  std::vector<const CAcDbTrack4AxisNode*> Items() const {
    std::vector<const CAcDbTrack4AxisNode*> v;
    for (POSITION pos = list.GetHeadPosition(); pos;) v.push_back(list.GetNext(pos));
    return v;
  }
};

Pt Top(const CAcDbTrack4AxisNode* n) { return Pt{n->m_ptUpper.x, n->m_ptUpper.y}; }
Pt Btm(const CAcDbTrack4AxisNode* n) { return Pt{n->m_ptLower.x, n->m_ptLower.y}; }

// Every node: top point on the top elements, bottom point on the bottom ones, top at height h.
void ExpectOnSurfaces(const Nodes& nodes, Contour& top, Contour& btm, double h = 20.0) {
  for (const CAcDbTrack4AxisNode* n : nodes.Items()) {
    EXPECT_LT(DistToContour(Top(n), top.Items()), 1e-6) << Top(n).x << "," << Top(n).y;
    EXPECT_LT(DistToContour(Btm(n), btm.Items()), 1e-6) << Btm(n).x << "," << Btm(n).y;
    EXPECT_DOUBLE_EQ(h, n->m_ptUpper.z);
    EXPECT_DOUBLE_EQ(0.0, n->m_ptLower.z);
  }
}

struct Recorded {
  CIntPtrList counts{10};
  CDoublePtrList params{10};
  Recorded(const std::vector<int>& c, const std::vector<double>& p) {
    for (int v : c) counts.AddTail(new int(v));
    for (double v : p) params.AddTail(new double(v));
  }
  ~Recorded() {
    DeleteList(counts);
    DeleteList(params);
  }
};

class TaperNodePair : public HostSessionTest {
 protected:
  void SetUp() override {
    HostSessionTest::SetUp();
    cmd.m_doh = -20.0;  // nodes take its absolute value
  }
  CCmdCreatePath4Axis cmd{TaperMethodsOlder()};
};

// Three corresponding lines on each surface, one parameter each and no step: the start node and
// the three end nodes, all before the step.
TEST_F(TaperNodePair, ByParamWithoutStep) {
  Contour ref, top, btm, none;
  offtest::Build(ref, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, false);
  offtest::Build(top, {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}, false);
  offtest::Build(btm, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, false);
  Recorded r({1, 1, 1}, {1, 1, 1});
  CTaperNodeGenerator gen(cmd);
  Nodes n1, n2;
  gen.Append_StartNode(top.list, btm.list, n1.list);
  EXPECT_TRUE(gen.Calc_TrackNode_ByParam(ref.list, r.counts, r.params, top.list, none.list, btm.list, none.list,
                                         n1.list, n2.list, CTaperStepPoint{}));
  ASSERT_EQ(4, n1.list.GetCount());
  EXPECT_TRUE(n2.list.IsEmpty());
  ExpectOnSurfaces(n1, top, btm);
  // The element ends pair up: the corners of both squares.
  const auto items = n1.Items();
  EXPECT_NEAR(9.0, Top(items[2]).x, 1e-9);
  EXPECT_NEAR(9.0, Top(items[2]).y, 1e-9);
  EXPECT_NEAR(10.0, Btm(items[2]).x, 1e-9);
  EXPECT_NEAR(10.0, Btm(items[2]).y, 1e-9);
}

// An inserted corner arc before the second base element of the top surface, none at the bottom:
// the arc's sample points pivot about the start point of the second bottom element.
TEST_F(TaperNodePair, InsertedRunPivotsAboutTheNextBaseElement) {
  Contour ref, top, btm, none;
  offtest::Build(ref, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  offtest::Build(btm, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  // The top is the bottom moved outwards by 1 with a corner arc round (10, 0).
  top.list.AddTail(offtest::NewLine(0, -1, 10, -1, 10000));
  top.list.AddTail(Arc(10, 0, 1, -kPi / 2, 0, true, 10001));
  top.list.AddTail(offtest::NewLine(11, 0, 11, 10, 10100));
  Recorded r({1, 1}, {1, 1});
  CTaperNodeGenerator gen(cmd);
  Nodes n1, n2;
  gen.Append_StartNode(top.list, btm.list, n1.list);
  gen.Calc_TrackNode_ByParam(ref.list, r.counts, r.params, top.list, none.list, btm.list, none.list, n1.list, n2.list,
                             CTaperStepPoint{});
  ExpectOnSurfaces(n1, top, btm);
  int pivots = 0;
  for (const CAcDbTrack4AxisNode* n : n1.Items()) {
    const bool onArc = std::fabs(std::hypot(Top(n).x - 10, Top(n).y) - 1) < 1e-6 && Top(n).x > 10 + 1e-6;
    if (!onArc) continue;
    ++pivots;
    EXPECT_NEAR(10.0, Btm(n).x, 1e-9);
    EXPECT_NEAR(0.0, Btm(n).y, 1e-9);
  }
  EXPECT_GT(pivots, 1);
  // Start, end of the first pair, the arc's samples, end of the second pair.
  EXPECT_EQ(3 + pivots, n1.list.GetCount());
}

// The step element's parameters split at t = 0.5: 0.5 and 1 before it, 0, 0.5 and 1 after it; the
// step point closes the main nodes and opens the step nodes.
TEST_F(TaperNodePair, StepElementSplitsItsParameters) {
  Contour ref, topPart, btmPart, topMain, topStep, btmMain, btmStep;
  offtest::Build(ref, {{0, 0, 0}, {4, 0, 0}}, false);
  offtest::Build(topPart, {{0, 1, 0}, {4, 1, 0}}, false);
  offtest::Build(btmPart, {{0, 0, 0}, {4, 0, 0}}, false);
  CTaperStepPoint sp;
  sp.m_pEnt = ref.At(0);
  sp.m_nId = 10000;
  sp.m_doDist = 2.0;
  sp.m_doFraction = 0.5;
  CTaperNodeGenerator::Split_EntListByTaiJie(topPart.list, topMain.list, topStep.list, sp, 1.0, -1);
  CTaperNodeGenerator::Split_EntListByTaiJie(btmPart.list, btmMain.list, btmStep.list, sp, 0.0, 0);
  Recorded r({4}, {0.25, 0.5, 0.75, 1});
  CTaperNodeGenerator gen(cmd);
  Nodes n1, n2;
  gen.Append_StartNode(topMain.list, btmMain.list, n1.list);
  gen.Calc_TrackNode_ByParam(ref.list, r.counts, r.params, topMain.list, topStep.list, btmMain.list, btmStep.list,
                             n1.list, n2.list, sp);
  const std::vector<double> mainX = {0, 1, 2}, stepX = {2, 3, 4};
  ASSERT_EQ(3, n1.list.GetCount());
  ASSERT_EQ(3, n2.list.GetCount());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(mainX[i], Top(n1.Items()[i]).x, 1e-9) << i;
    EXPECT_NEAR(mainX[i], Btm(n1.Items()[i]).x, 1e-9) << i;
    EXPECT_NEAR(stepX[i], Top(n2.Items()[i]).x, 1e-9) << i;
    EXPECT_NEAR(1.0, Top(n2.Items()[i]).y, 1e-9) << i;
  }
}

// Element against element: two lines give one node of their ends; a line against an arc samples
// the arc.
TEST_F(TaperNodePair, ElementPairs) {
  Contour top, btm;
  top.list.AddTail(offtest::NewLine(0, 1, 5, 1, 10000));
  btm.list.AddTail(offtest::NewLine(0, 0, 6, 0, 10000));
  CTaperNodeGenerator gen(cmd);
  Nodes lines;
  gen.Pair_Ents(top.At(0), btm.At(0), lines.list);
  ASSERT_EQ(1, lines.list.GetCount());
  EXPECT_NEAR(5.0, Top(lines.Items()[0]).x, 1e-12);
  EXPECT_NEAR(6.0, Btm(lines.Items()[0]).x, 1e-12);

  Contour arcTop;
  arcTop.list.AddTail(Arc(3, 1, 3, 0, kPi, false, 10000));  // clockwise over the top from (0, 1) to (6, 1)
  Nodes mixed;
  gen.Pair_Ents(arcTop.At(0), btm.At(0), mixed.list);
  EXPECT_GT(mixed.list.GetCount(), 10);
  ExpectOnSurfaces(mixed, arcTop, btm);
}

TEST(TaperNodeParams, MergeKeepsValuesWithin0_0001Once) {
  struct Case {
    std::vector<double> a, b, merged;
  } cases[] = {
      {{0.5}, {0.50008}, {0.5}},
      {{0.5}, {0.5002}, {0.5, 0.5002}},
      {{0.2, 1.0}, {0.1, 0.6, 1.00005}, {0.1, 0.2, 0.6, 1.0}},
      {{}, {0.3, 1.0}, {0.3, 1.0}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = CTaperNodeGenerator::Merge_Params(c.a, c.b);
    ASSERT_EQ(c.merged.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(c.merged[i], got[i]) << i;
  }
}

// How far along the elements (lines, and arcs of at most half a turn) the point on them lies, as
// a share of their whole length.
double RunFraction(const std::vector<CGeEnt2d*>& run, const Pt& p) {
  double total = 0, at = -1;
  for (CGeEnt2d* e : run) {
    if (at < 0 && DistToContour(p, {e}) < 1e-6) {
      const AcGePoint2d start = trackgen::StartPt(e);
      const double chord = start.distanceTo(AcGePoint2d(p.x, p.y));
      double along = chord;
      if (e->m_nType == GE_KIND_ARC) {
        const double r = static_cast<CGeArc2d*>(e)->m_dRadius;
        along = 2 * r * std::asin(std::min(1.0, chord / (2 * r)));
      }
      at = total + along;
    }
    total += e->GetLength();
  }
  return at / total;
}

// A group of an arc and a line against a group of three arcs: every node joins a point of the
// top group with one of the bottom group at the same share of their lengths, from the groups'
// ends to their ends, moving forwards.
TEST_F(TaperNodePair, GroupsOfDifferentCounts) {
  Contour top, btm;
  top.list.AddTail(Arc(10, -10, 10, -kPi, 0, true, 10000));
  top.list.AddTail(offtest::NewLine(20, -10, 35, -10, 10001));
  btm.list.AddTail(Arc(5, 0, 5, 0, kPi, false, 10000));
  btm.list.AddTail(Arc(15, 0, 5, -kPi, 0, true, 10002));
  btm.list.AddTail(Arc(25, 0, 5, 0, kPi, false, 10003));
  CTaperNodeGenerator gen(cmd);
  Nodes nodes;
  gen.Pair_EntGroups(top.list, btm.list, nodes.list);
  ASSERT_GT(nodes.list.GetCount(), 20);
  ExpectOnSurfaces(nodes, top, btm);
  const auto items = nodes.Items();
  EXPECT_NEAR(35.0, Top(items.back()).x, 1e-6);
  EXPECT_NEAR(30.0, Btm(items.back()).x, 1e-6);
  // Both surfaces move forwards: the top's x never goes back, nor the bottom's; each node's two
  // points lie equally far along their groups.
  for (size_t i = 1; i < items.size(); ++i) {
    EXPECT_GE(Top(items[i]).x, Top(items[i - 1]).x - 1e-9) << i;
    EXPECT_GE(Btm(items[i]).x, Btm(items[i - 1]).x - 1e-9) << i;
  }
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_NEAR(RunFraction(top.Items(), Top(items[i])), RunFraction(btm.Items(), Btm(items[i])), 1e-6) << i;
  // Every joint of either group (a third and two thirds along the bottom, 10 pi / (10 pi + 15)
  // along the top) has its node.
  const double topJoint = 10 * kPi / (10 * kPi + 15);
  for (double joint : {1.0 / 3, 2.0 / 3, topJoint})
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const CAcDbTrack4AxisNode* n) {
      return std::fabs(RunFraction(btm.Items(), Btm(n)) - joint) < 1e-6;
    })) << joint;
  // More than five elements on one side and different counts: no node.
  Contour many;
  for (int i = 0; i < 6; ++i) many.list.AddTail(offtest::NewLine(i, 0, i + 1, 0, 10001 + i));
  Nodes none;
  gen.Pair_EntGroups(top.list, many.list, none.list);
  EXPECT_TRUE(none.list.IsEmpty());
  // The trial run pairs the groups it is given, which are the ones above: as many nodes as they
  // have. It frees all it made (the address checker sees a leak).
  EXPECT_EQ(nodes.list.GetCount(), gen.Test_PairEntGroups());
}

// Length parameters along two contours of different counts: a step 2 before the top's end
// splits the nodes at t = 0.9, the pair at 0.9 in both lists; without a step all stay before it.
TEST_F(TaperNodePair, ByLengthSplitsAtTheStepParameter) {
  Contour top, btm;
  offtest::Build(top, {{0, 1, 0}, {10, 1, 0}, {20, 1, 0}}, false);
  offtest::Build(btm, {{0, 0, 0}, {20, 0, 0}}, false);
  CTaperNodeGenerator gen(cmd);
  for (double L : {2.0, 0.0}) {
    SCOPED_TRACE(L);
    Recorded r({}, {0.25, 0.5, 0.9, 1.0});
    Nodes n1, n2;
    ASSERT_TRUE(gen.Calc_TrackNode_ByLength(top.list, top.list, 20, btm.list, btm.list, 20, L, r.params, n1.list,
                                            n2.list));
    ExpectOnSurfaces(n1, top, btm);
    ExpectOnSurfaces(n2, top, btm);
    EXPECT_EQ(L > 0 ? 4 : 5, n1.list.GetCount());
    EXPECT_EQ(L > 0 ? 2 : 0, n2.list.GetCount());
    // The top and the bottom point of a node lie at the same fraction of their contours.
    for (const Nodes* n : {&n1, &n2})
      for (const CAcDbTrack4AxisNode* node : n->Items()) EXPECT_NEAR(Top(node).x, Btm(node).x, 1e-9);
  }
}

}  // namespace
