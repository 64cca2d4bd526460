// The chain search over small drawings: where the entry point lies, which questions are asked,
// what the answers choose, and whether the chained contour closes, checked geometrically.
#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin/legacy/ChainCurveIndex.h"
#include "plugin/legacy/CmdKVCreatePath.h"
#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/tests/LegacyHostFixture.h"
#include "plugin/legacy/tests/LegacyTestUtil.h"

namespace {

using ChainSearch = LegacyHostFixture;
using legtest::EndOf;
using legtest::MaxGap;
using legtest::StartOf;

const char* const kTwoBranches = "系统检测到有2个分支方向";
const char* const kSeveralBranches = "系统检测到有多个分支方向";

double Length(const CEntity* e) {
  if (e->m_nType == ENT_LINE) return StartOf(e).DistanceTo(EndOf(e));
  auto* a = static_cast<const CEntArc2d*>(e);
  double sweep = a->GetSweepTo(a->m_ptEnd);
  if (sweep < 1e-9) sweep = 2 * M_PI;
  return sweep * a->GetRadius();
}

double ChainLength(const CEntList& list) {
  double total = 0;
  for (POSITION pos = list.GetHeadPosition(); pos;) total += Length(list.GetNext(pos));
  return total;
}

std::vector<CEntity*> Items(const CEntList& list) {
  std::vector<CEntity*> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
  return out;
}

// Entry point in the middle of a rectangle's line: the two-branch question, then round the
// rectangle either way, the remainder piece appended, five elements from the entry back to it.
TEST_F(ChainSearch, RectangleEnteredMidLineClosesWithFiveElementsEitherWay) {
  struct Case {
    const char* pick;
    CPoint2d firstEnd, secondEnd;
  };
  const Case cases[] = {{"30,0", {40, 0}, {40, 20}}, {"10,0", {0, 0}, {0, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    Close();
    Open();
    Rectangle();
    Script({c.pick});
    CCmdKVCreatePath cmd;
    cmd.SearchGraphChain(0, AcGePoint3d(20, 0, 0));
    EXPECT_EQ(1u, Count(PromptText(), kTwoBranches));
    EXPECT_EQ(0u, Count(PromptText(), kSeveralBranches));
    ASSERT_EQ(5, cmd.m_lstChain.GetCount());
    EXPECT_EQ(1, cmd.m_bClosed);
    EXPECT_TRUE(cmd.m_lstRemain.IsEmpty());
    const std::vector<CEntity*> items = Items(cmd.m_lstChain);
    EXPECT_LT(StartOf(items.front()).DistanceTo({20, 0}), 1e-9);
    EXPECT_LT(EndOf(items.back()).DistanceTo({20, 0}), 1e-9);
    EXPECT_LT(EndOf(items[0]).DistanceTo(c.firstEnd), 1e-9);
    EXPECT_LT(EndOf(items[1]).DistanceTo(c.secondEnd), 1e-9);
    EXPECT_LT(MaxGap(cmd.m_lstChain, true), 1e-9);
    EXPECT_NEAR(120.0, ChainLength(cmd.m_lstChain), 1e-9);
  }
}

// A lone circle: one candidate with two directions; the answer sets the sense of both halves.
TEST_F(ChainSearch, LoneCircleGivesTwoHalfArcsInTheChosenSense) {
  struct Case {
    const char* pick;
    int dir;
  };
  for (const Case& c : {Case{"60,55", ARC_CCW}, Case{"60,45", ARC_CW}}) {
    SCOPED_TRACE(c.pick);
    Close();
    Open();
    AddCircle(50, 50, 10);
    Script({c.pick});
    CCmdKVCreatePath cmd;
    cmd.SearchGraphChain(0, AcGePoint3d(60, 50, 0));
    EXPECT_EQ(1u, Count(PromptText(), kTwoBranches));
    ASSERT_EQ(2, cmd.m_lstChain.GetCount());
    EXPECT_EQ(1, cmd.m_bClosed);
    for (CEntity* e : Items(cmd.m_lstChain)) {
      ASSERT_EQ(ENT_ARC, e->m_nType);
      auto* a = static_cast<CEntArc2d*>(e);
      EXPECT_EQ(c.dir, a->m_nDir);
      EXPECT_LT(legtest::ArcRadiusError(*a), 1e-9);
      EXPECT_NEAR(20.0, a->m_ptStart.DistanceTo(a->m_ptEnd), 1e-9);  // halves: the ends are opposite
    }
    EXPECT_LT(MaxGap(cmd.m_lstChain, true), 1e-9);
    EXPECT_LT(StartOf(cmd.m_lstChain.GetHead()).DistanceTo({60, 50}), 1e-9);
    EXPECT_NEAR(2 * M_PI * 10, ChainLength(cmd.m_lstChain), 1e-6);
    // The first arc leaves the entry point upwards for the anticlockwise answer.
    CVector2d t;
    static_cast<CEntArc2d*>(cmd.m_lstChain.GetHead())->GetStartTangent(t);
    EXPECT_EQ(c.dir == ARC_CCW ? 1 : -1, t.y > 0 ? 1 : -1);
  }
}

// A T of three lines: the stem leads to the joint, where two candidates raise the several-branch
// question; the pick chooses within 3 degrees, and a pick matching none takes the last offered.
TEST_F(ChainSearch, TeeJunctionAsksTheSeveralBranchQuestion) {
  struct Case {
    const char* pick;
    CPoint2d end;
  };
  const Case cases[] = {
      {"10,0.3", {10, 0}},   // 1.7 degrees off the right bar
      {"-10,0.4", {-10, 0}}, // 2.3 degrees off the left bar
      {"0,10", {10, 0}},     // no bar there: the last direction offered (the bar drawn last)
      {"-10,1", {10, 0}},    // 5.7 degrees off the left bar: too far, the last one again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    Close();
    Open();
    AddLine(0, -10, 0, 0);
    AddLine(-10, 0, 0, 0);
    AddLine(0, 0, 10, 0);
    Script({c.pick});
    CCmdKVCreatePath cmd;
    cmd.SearchGraphChain(0, AcGePoint3d(0, -10, 0));
    EXPECT_EQ(0u, Count(PromptText(), kTwoBranches));
    EXPECT_EQ(1u, Count(PromptText(), kSeveralBranches));
    ASSERT_EQ(2, cmd.m_lstChain.GetCount());
    EXPECT_EQ(0, cmd.m_bClosed);
    EXPECT_LT(EndOf(cmd.m_lstChain.GetTail()).DistanceTo(c.end), 1e-9);
    EXPECT_LT(MaxGap(cmd.m_lstChain, false), 1e-9);
  }
}

// Contours the search cannot follow, and a cancelled question.
TEST_F(ChainSearch, UnfollowableContoursAndCancelGiveNoChain) {
  struct Case {
    const char* name;
    void (*draw)(LegacyHostFixture&);
    AcGePoint3d entry;
    const char* answer;
  };
  const Case cases[] = {
      {"ellipse",
       [](LegacyHostFixture& f) {
         f.Add(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(20, 0, 0), 0.5));
       },
       {20, 0, 0}, nullptr},
      // An almost full arc: the gap between its end and start, not its sweep, is measured.
      {"nearly full arc",
       [](LegacyHostFixture& f) { f.Add(new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0.0, 2 * M_PI - 1e-5)); },
       {10, 0, 0}, nullptr},
      {"cancelled question", [](LegacyHostFixture& f) { f.Rectangle(); }, {20, 0, 0}, "<esc>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    Open();
    c.draw(*this);
    if (c.answer) Script({c.answer});
    CCmdKVCreatePath cmd;
    cmd.SearchGraphChain(0, c.entry);
    EXPECT_TRUE(cmd.m_lstChain.IsEmpty());
    EXPECT_EQ(1, cmd.m_bClosed);  // untouched: no closing test ran
  }
}

// A closed polyline picked at its first vertex is taken whole, oriented by the answer.
TEST_F(ChainSearch, ClosedPolylineAtItsFirstVertexIsTakenWhole) {
  struct Case {
    const char* pick;
    CPoint2d firstEnd;
  };
  for (const Case& c : {Case{"10,0", {40, 0}}, Case{"0,5", {0, 20}}}) {
    SCOPED_TRACE(c.pick);
    Close();
    Open();
    AddPline({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, true);
    Script({c.pick});
    CCmdKVCreatePath cmd;
    cmd.SearchGraphChain(0, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(1u, Count(PromptText(), kTwoBranches));
    ASSERT_EQ(4, cmd.m_lstChain.GetCount());
    EXPECT_EQ(1, cmd.m_bClosed);
    EXPECT_LT(EndOf(cmd.m_lstChain.GetHead()).DistanceTo(c.firstEnd), 1e-9);
    EXPECT_LT(MaxGap(cmd.m_lstChain, true), 1e-9);
    EXPECT_NEAR(120.0, ChainLength(cmd.m_lstChain), 1e-9);
  }
}

// A polyline with an arc segment entered in the middle of a line: split at the entry point,
// the pieces behind it merged at the end, the arc kept as an arc of the right radius.
TEST_F(ChainSearch, PolylineEnteredMidSegmentClosesThroughItsRemainder) {
  // A slot: two straight sides and two half circles of radius 5.
  AddPline({{0, 0}, {20, 0, 1}, {20, 10}, {0, 10, 1}}, true);
  Script({"15,0"});
  CCmdKVCreatePath cmd;
  cmd.SearchGraphChain(0, AcGePoint3d(10, 0, 0));
  ASSERT_EQ(5, cmd.m_lstChain.GetCount());
  EXPECT_EQ(1, cmd.m_bClosed);
  EXPECT_LT(StartOf(cmd.m_lstChain.GetHead()).DistanceTo({10, 0}), 1e-9);
  EXPECT_LT(MaxGap(cmd.m_lstChain, true), 1e-9);
  EXPECT_NEAR(40.0 + 10 * M_PI, ChainLength(cmd.m_lstChain), 1e-6);
  int arcs = 0;
  for (CEntity* e : Items(cmd.m_lstChain)) {
    if (e->m_nType != ENT_ARC) continue;
    ++arcs;
    EXPECT_NEAR(5.0, static_cast<CEntArc2d*>(e)->GetRadius(), 1e-9);
    EXPECT_EQ(ARC_CCW, static_cast<CEntArc2d*>(e)->m_nDir);
  }
  EXPECT_EQ(2, arcs);
}

// A second search on the same object never reuses a curve of the first.
TEST_F(ChainSearch, UsedCurvesAreNotOfferedAgain) {
  AddLine(0, 0, 10, 0);
  AddLine(10, 0, 20, 0);
  CCmdKVCreatePath cmd;
  cmd.SearchGraphChain(0, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(2, cmd.m_lstChain.GetCount());
  EXPECT_EQ(0, cmd.m_bClosed);
  cmd.SearchGraphChain(0, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(2, cmd.m_lstChain.GetCount());
}

}  // namespace

namespace {

// The grid of curves near a point hands the search every curve the full scan would find there,
// in drawing order: over a drawing of many small curves of every followed kind.
TEST_F(ChainSearch, CurvesNearAPointIncludeEveryCandidateOfTheScan) {
  std::vector<AcDbObjectId> order;
  std::vector<AcGePoint3d> probes;
  for (int i = 0; i < 40; ++i) {
    const double x = (i % 8) * 7.0, y = (i / 8) * 9.0;
    order.push_back(AddLine(x, y, x + 5, y + 2));
    order.push_back(AddCircle(x + 3, y + 5, 1.5));
    order.push_back(Add(new AcDbArc(AcGePoint3d(x + 1, y + 1, 0), 3, 0.3, 2.5)));
    order.push_back(AddPline({{x, y + 8}, {x + 4, y + 8, 0.5}, {x + 6, y + 6}}, false));
    probes.emplace_back(x + 2.5, y + 1, 0);                        // on the line
    probes.emplace_back(x + 4.5, y + 5, 0);                        // on the circle
    probes.emplace_back(x + 1 + 3 * std::cos(1.0), y + 1 + 3 * std::sin(1.0), 0);  // on the arc
    probes.emplace_back(x + 2, y + 8, 0);                          // on the polyline
    probes.emplace_back(x + 5, y + 2, 0);                          // a line's end
  }
  CChainCurveIndex index;
  index.Build();
  auto rank = [&](AcDbObjectId id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  for (const AcGePoint3d& p : probes) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
    CCmdKVCreatePath scan;
    CPoint2d pt(p.x, p.y);
    CChainDirList dirs;
    ASSERT_TRUE(scan.SearchGraphsAtPoint(pt, dirs));
    CCmdKVCreatePath::Clear_VectorList(dirs);
    std::vector<AcDbObjectId> near;
    index.Query(p.x, p.y, 0.01, near);
    for (size_t i = 1; i < near.size(); ++i) EXPECT_LT(rank(near[i - 1]), rank(near[i]));
    for (POSITION pos = scan.m_lstCandidate.GetHeadPosition(); pos;) {
      const AcDbObjectId id = scan.m_lstCandidate.GetNext(pos);
      EXPECT_NE(near.end(), std::find(near.begin(), near.end(), id));
    }
  }
}

}  // namespace
