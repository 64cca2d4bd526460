// The newer taper path's passes: wire positions from paired chains, the pass builders of both
// shapes with their labels, directions, pauses and skin-2 lead checks, the attached tracks, the
// upper-face shift and the pause nodes with their display circles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "platform/win/codec.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/tests/ContourCheck.h"
#include "plugin/path/PathLists.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/tests/TaperPathFixture.h"

namespace {

class TaperPasses : public HostSessionTest {
 protected:
  void SetUp() override {
    HostSessionTest::SetUp();
    skin = g_pGlobalParam->m_dwOemSkin;
    g_pGlobalParam->m_dwOemSkin = 0;
  }
  void TearDown() override {
    g_pGlobalParam->m_dwOemSkin = skin;
    HostSessionTest::TearDown();
  }
  std::vector<std::string> Messages() const { return driver->MessageBoxTexts(); }
  DWORD skin = 0;
};

struct Ents {
  CGeEnt2dList list{10};
  ~Ents() { DeleteList_Ent(list); }
  Ents& Line(const AcGePoint2d& a, const AcGePoint2d& b, int id) {
    CGeEnt2d* e = CAcDbPath4AxisHelper::Make_Line2d(a, b);
    e->m_nID = id;
    list.AddTail(e);
    return *this;
  }
};

struct Nodes {
  CTrack4AxisNodeList list{10};
  ~Nodes() { DeleteList(list); }
};

double Dist(const AcGePoint3d& a, double x, double y) { return std::hypot(a.x - x, a.y - y); }

std::string Gbk(const char* utf8) { return kes::Utf8ToGbk(utf8); }
std::string Label(const CAcDbTrack4Axis* t) { return std::string(t->m_oParam.m_szName); }

// ---- track nodes ----

// A slot exactly as wide as the wire's path loses its floor to one face's offset: that face's
// chain lacks the floor's number. The other face goes down its walls and along its floor while
// the face that lost it stays at the mouth's foot, and the two chains stay paired after it: each
// node's lower and upper point lie on the same element of the drawn outline (the top edge on
// both, or a slot element of the face that has it), and the last node pairs the two chains' ends.
TEST_F(TaperPasses, AFaceThatLostElementsWaitsWhereItLostThem) {
  struct Row {
    const char* name;
    bool lowerLost;  // else the upper face lost the floor
  };
  for (const Row& r : {Row{"lower face lost the floor", true}, Row{"upper face lost the floor", false}}) {
    SCOPED_TRACE(r.name);
    // The full face: the top edge to the slot, down its right wall, its floor, up its left wall, on.
    Ents full, lost;
    full.Line({30, 10}, {20.3, 10}, 10000).Line({20.3, 10}, {20.3, 2}, 10100).Line({20.3, 2}, {20, 2}, 10200);
    full.Line({20, 2}, {20, 10}, 10300).Line({20, 10}, {0, 10}, 10400);
    // The face that lost the floor: its walls shrunk to the foot of the mouth (20.15, 11).
    lost.Line({30, 11}, {20.15, 11}, 10000).Line({20.15, 11}, {20.15, 11}, 10100);
    lost.Line({20.15, 11}, {20.15, 11}, 10300).Line({20.15, 11}, {0, 11}, 10400);
    Nodes n;
    ASSERT_TRUE(CAcDbPath4AxisHelper::Calc_TrackNodeFromEntList(r.lowerLost ? lost.list : full.list,
                                                                r.lowerLost ? full.list : lost.list, 1.5, n.list));
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> pairs;  // (full face, lost face)
    for (POSITION pos = n.list.GetHeadPosition(); pos != nullptr;) {
      const CAcDbTrack4AxisNode* k = n.list.GetNext(pos);
      pairs.push_back(r.lowerLost ? std::make_pair(k->m_ptUpper, k->m_ptLower) : std::make_pair(k->m_ptLower, k->m_ptUpper));
    }
    ASSERT_EQ(pairs.size(), 6u);
    // The full face's corners in order, the lost face at the mouth's foot while the full one is
    // in the slot.
    const double want[6][4] = {{30, 10, 30, 11},      {20.3, 10, 20.15, 11}, {20.3, 2, 20.15, 11},
                               {20, 2, 20.15, 11},    {20, 10, 20.15, 11},   {0, 10, 0, 11}};
    for (size_t i = 0; i < pairs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(Dist(pairs[i].first, want[i][0], want[i][1]), 0.0, 1e-12);
      EXPECT_NEAR(Dist(pairs[i].second, want[i][2], want[i][3]), 0.0, 1e-12);
    }
  }
}

TEST_F(TaperPasses, NodesOfPairedLinesAndArcs) {
  {  // two single lines: the start pair and the end pair
    Ents b, t;
    b.Line({0, 0}, {10, 0}, 10000);
    t.Line({1, 1}, {11, 1}, 10000);
    Nodes n;
    ASSERT_TRUE(CAcDbPath4AxisHelper::Calc_TrackNodeFromEntList(b.list, t.list, 20.0, n.list));
    ASSERT_EQ(n.list.GetCount(), 2);
    EXPECT_NEAR(Dist(n.list.GetHead()->m_ptUpper, 1, 1), 0.0, 1e-12);
    EXPECT_NEAR(Dist(n.list.GetTail()->m_ptLower, 10, 0), 0.0, 1e-12);
    EXPECT_EQ(n.list.GetTail()->m_ptUpper.z, 20.0);
    EXPECT_EQ(n.list.GetTail()->m_ptLower.z, 0.0);
  }
  {  // a lower line against an upper arc of radius 10 and length 1
    Ents b;
    b.Line({0, 0}, {1, 0}, 10000);
    std::unique_ptr<CGeArc2d> arc(new CGeArc2d);
    arc->m_ptCenter = AcGePoint2d(0, 0);
    arc->m_dRadius = 10;
    arc->m_dAngle1 = 0;
    arc->m_dAngle2 = 0.1;
    arc->m_bDir = 1;
    arc->m_nType = GE_KIND_ARC;
    arc->UpdateData();
    Nodes n;
    ASSERT_TRUE(CAcDbPath4AxisHelper::Calc_TrackNodeFromEntPair(b.list.GetHead(), arc.get(), 5.0, n.list));
    EXPECT_EQ(n.list.GetCount(), 12);
    for (POSITION pos = n.list.GetHeadPosition(); pos != nullptr;) {
      const CAcDbTrack4AxisNode* node = n.list.GetNext(pos);
      EXPECT_NEAR(std::hypot(node->m_ptUpper.x, node->m_ptUpper.y), 10.0, 1e-9);
      EXPECT_NEAR(node->m_ptLower.y, 0.0, 1e-12);
      // The lower point runs along the line at the fraction of the upper point on the arc.
      EXPECT_NEAR(node->m_ptLower.x, std::atan2(node->m_ptUpper.y, node->m_ptUpper.x) / 0.1, 1e-9);
    }
    EXPECT_NEAR(Dist(n.list.GetTail()->m_ptUpper, 10 * std::cos(0.1), 10 * std::sin(0.1)), 0.0, 1e-9);
    EXPECT_NEAR(Dist(n.list.GetTail()->m_ptLower, 1, 0), 0.0, 1e-12);
  }
}

// Inserted runs: one face pivots while the other follows its run; runs of different counts
// meet at every distinct length fraction of either run.
TEST_F(TaperPasses, NodesOfInsertedRuns) {
  Ents b, t;
  b.Line({0, 0}, {10, 0}, 10000).Line({10, 0}, {10, 4}, 10001).Line({10, 4}, {10, 10}, 10002);
  t.Line({0, 1}, {10, 1}, 10000).Line({10, 1}, {10, 3}, 10001).Line({10, 3}, {10, 6}, 10002);
  t.Line({10, 6}, {10, 10}, 10003);
  Nodes n;
  ASSERT_TRUE(CAcDbPath4AxisHelper::Calc_TrackNodeFromEntList(b.list, t.list, 20.0, n.list));
  // Lower fractions 0.4, 1; upper 0.2, 0.5, 1 (of 10 and 9): five distinct fractions.
  ASSERT_EQ(n.list.GetCount(), 2 + 4);
  POSITION pos = n.list.GetHeadPosition();
  n.list.GetNext(pos);
  n.list.GetNext(pos);
  double prev = -1.0;
  while (pos != nullptr) {
    const CAcDbTrack4AxisNode* node = n.list.GetNext(pos);
    const double fl = node->m_ptLower.y / 10.0, fu = (node->m_ptUpper.y - 1.0) / 9.0;
    EXPECT_NEAR(fl, fu, 1e-9);
    EXPECT_GT(fl, prev);
    prev = fl;
  }
  EXPECT_NEAR(prev, 1.0, 1e-12);

  // Only the lower run: the upper point stays at the end of the upper base element.
  Ents b2, t2;
  b2.Line({0, 0}, {10, 0}, 10000).Line({10, 0}, {10, 2}, 10001).Line({10, 2}, {12, 2}, 10002);
  t2.Line({0, 0}, {9, 0}, 10000);
  Nodes n2;
  CAcDbPath4AxisHelper::Calc_TrackNodeFromEntList(b2.list, t2.list, 20.0, n2.list);
  ASSERT_EQ(n2.list.GetCount(), 4);
  for (POSITION p = n2.list.FindIndex(1); p != nullptr;) EXPECT_NEAR(Dist(n2.list.GetNext(p)->m_ptUpper, 9, 0), 0.0, 1e-12);
  EXPECT_NEAR(Dist(n2.list.GetTail()->m_ptLower, 12, 2), 0.0, 1e-12);
}

// A gear's root between two flanks on each face (the root arc about the origin, counter-clockwise,
// the wire outside it), the faces' arcs paired by angle: where one face's arc runs on past the
// other's corner, that face stands on one point (the fan's apex on its flank) while the other goes
// round its arc. Every such stop of more than two nodes is handed back as a fan stop, on the
// standing face's flank; the passes' mouth step leaves a stop it is not told of out, the moving
// face then cutting the chord of its arc. Arcs that end alike make no stop.
TEST_F(TaperPasses, AFansStopsAreHandedBack) {
  constexpr double kDeg = 3.14159265358979323846 / 180;
  auto polar = [](double r, double deg) { return AcGePoint2d(r * std::cos(deg * kDeg), r * std::sin(deg * kDeg)); };
  // One face: down a flank from the tip onto the root arc of radius r from a0 to a1 (degrees), up
  // the next flank.
  auto face = [&](Ents& e, double r, double a0, double a1) {
    e.Line(polar(r + 8, a0 - 2.25), polar(r, a0), 10000);
    CGeArc2d* arc = new CGeArc2d;
    arc->m_ptCenter = AcGePoint2d(0, 0);
    arc->m_dRadius = r;
    arc->m_dAngle1 = a0 * kDeg;
    arc->m_dAngle2 = a1 * kDeg;
    arc->m_bDir = 1;
    arc->m_nID = 10100;
    arc->UpdateTangents();
    e.list.AddTail(arc);
    e.Line(polar(r, a1), polar(r + 8, a1 + 2.25), 10200);
  };
  const struct {
    const char* name;
    double lower[3], upper[3];  // radius, start and end angle of each face's root arc
    bool lowerStands;           // the face that stands at the fan's apex
    size_t stops;
  } rows[] = {
      {"the upper arc runs on past the lower's end", {30.1, 6.9, 15.6}, {29.05, 6.9, 17.3}, true, 1},
      {"the lower arc starts before the upper's start", {30.1, 5.2, 15.6}, {29.05, 6.9, 15.6}, false, 1},
      {"arcs that end alike", {30.1, 6.9, 15.6}, {29.05, 6.9, 15.6}, false, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Ents b, t;
    face(b, r.lower[0], r.lower[1], r.lower[2]);
    face(t, r.upper[0], r.upper[1], r.upper[2]);
    Nodes n;
    std::vector<AcGePoint2d> stops;
    ASSERT_TRUE(CAcDbPath4AxisHelper::Calc_TrackNodeFromEntList(b.list, t.list, 20.0, n.list, true, 1, &stops));
    ASSERT_EQ(stops.size(), r.stops);
    std::vector<AcGePoint2d> lower, upper;
    for (POSITION p = n.list.GetHeadPosition(); p != nullptr;) {
      const CAcDbTrack4AxisNode* node = n.list.GetNext(p);
      lower.emplace_back(node->m_ptLower.x, node->m_ptLower.y);
      upper.emplace_back(node->m_ptUpper.x, node->m_ptUpper.y);
    }
    // Each run of more than two nodes on one point of a face stands at a stop handed back.
    size_t runs = 0;
    for (const bool onLower : {true, false}) {
      const std::vector<AcGePoint2d>& pts = onLower ? lower : upper;
      for (size_t i = 0; i < pts.size();) {
        size_t j = i;
        while (j + 1 < pts.size() && pts[j + 1].distanceTo(pts[i]) < 1e-9) ++j;
        if (j > i + 1) {
          ++runs;
          EXPECT_EQ(onLower, r.lowerStands);
          bool handed = false;
          for (const AcGePoint2d& s : stops) handed = handed || s.distanceTo(pts[i]) < 1e-9;
          EXPECT_TRUE(handed) << "a stop at (" << pts[i].x << ", " << pts[i].y << ") not handed back";
        }
        i = j + 1;
      }
    }
    EXPECT_EQ(runs, r.stops);
    // The stop lies on the standing face's flank next to the corner the other face's arc runs past.
    for (const AcGePoint2d& s : stops) {
      CGeEnt2dList& standing = r.lowerStands ? b.list : t.list;
      CGeLine2d* flank = static_cast<CGeLine2d*>(r.lowerStands ? standing.GetTail() : standing.GetHead());
      EXPECT_LT(flank->GetDistToLine(s.x, s.y), 1e-9);
    }
  }
}

TEST_F(TaperPasses, ReversedNodesRunBack) {
  CAcDbTrack4Axis pass;
  for (int i = 1; i <= 5; ++i) CAcDbPath4AxisHelper::AddTrackNode(i, 0, i, 0, 1.0, pass.m_listTrackPoint);
  CAcDbPath4AxisHelper::AppendReversedNodes(&pass);
  std::vector<double> xs;
  for (POSITION pos = pass.m_listTrackPoint.GetHeadPosition(); pos != nullptr;)
    xs.push_back(pass.m_listTrackPoint.GetNext(pos)->m_ptLower.x);
  EXPECT_EQ(xs, (std::vector<double>{1, 2, 3, 4, 5, 5, 4, 3, 2, 1}));
}

// ---- pass builders ----

// A helper over a fresh path whose chain slots are filled by hand: cut k's main part runs from
// (0, k) to (10, k), its step part on to (12, k); upper points equal the lower ones.
struct Builder {
  std::unique_ptr<CAcDbPath4AxisNew> path{taperfix::NewPath(kTaperPositive)};
  std::unique_ptr<CAcDbPath4AxisHelper> h;
  explicit Builder(int times) {
    path->m_GY_nTimes = times;
    h.reset(new CAcDbPath4AxisHelper(path.get()));
    h->m_bClosed_Btm = h->m_bClosed_Top = false;
    h->m_ptStart = h->m_ptHead_Btm = h->m_ptHead_Top = AcGePoint2d(-5, 0);
    h->m_ptTail_Btm = h->m_ptTail_Top = AcGePoint2d(20, 0);
    for (int k = 0; k <= times; ++k) {
      Fill(h->m_oCutMain[k], {0, double(k)}, {10, double(k)});
      Fill(h->m_oCutTaiJie[k], {10, double(k)}, {12, double(k)});
    }
    Fill(h->m_oTaiJieOneTime, {10, 9}, {12, 9});
  }
  static void Fill(CAcGePoint4AxisChain& c, const AcGePoint2d& a, const AcGePoint2d& b) {
    for (int i = 0; i <= 2; ++i) {
      const AcGePoint2d p = a + (b - a) * (i / 2.0);
      CAcDbPath4AxisHelper::AddTrackNode(p.x, p.y, p.x, p.y, 20.0, c.m_listTrackNode);
    }
  }
  std::vector<const CAcDbTrack4Axis*> Passes() const {
    std::vector<const CAcDbTrack4Axis*> out;
    for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos != nullptr;) out.push_back(path->m_listTrack.GetNext(pos));
    return out;
  }
};

// Direction of a pass along x: +1 forward, -1 backward (the head node is the move in).
int Dir(const CAcDbTrack4Axis* t) {
  const CAcDbTrack4AxisNode* a = t->m_listTrackPoint.GetAt(t->m_listTrackPoint.FindIndex(1));
  const CAcDbTrack4AxisNode* b = t->m_listTrackPoint.GetTail();
  return b->m_ptLower.x > a->m_ptLower.x ? 1 : -1;
}

TEST_F(TaperPasses, InnerHoleCutsTakeTheirStepWithThem) {
  Builder b(2);
  b.h->m_GY_bIsNeiKong = 1;
  b.h->m_GY_bPauseBeforeTaiJie = true;
  b.h->m_GY_bPauseAfterTaiJie = true;
  ASSERT_TRUE(b.h->Calc_Track4Axis_NeiKong());
  const auto passes = b.Passes();
  const char* labels[] = {"第1刀", "第1刀(台阶)", "第2刀", "第3刀", "退刀"};
  ASSERT_EQ(passes.size(), 5u);
  for (size_t i = 0; i < passes.size(); ++i) EXPECT_EQ(Label(passes[i]), Gbk(labels[i])) << i;
  EXPECT_EQ(passes[0]->m_oParam.m_byPauseAtEnd, 1);
  EXPECT_EQ(passes[0]->m_bTaiJiePause_Before, 1);
  EXPECT_NEAR(passes[0]->m_listTrackPoint.GetTail()->m_ptLower.x, 10.0, 1e-12);
  EXPECT_EQ(passes[1]->m_oParam.m_byPauseAtEnd, 1);
  EXPECT_EQ(passes[1]->m_bTaiJiePause_After, 1);
  // Later cuts run the whole contour, main and step part.
  EXPECT_NEAR(passes[2]->m_listTrackPoint.GetTail()->m_ptLower.x, 12.0, 1e-12);
  EXPECT_EQ(passes[2]->m_oParam.m_byPauseAtEnd, 0);
  // Every pass starts where the previous one ended; the first at the threading point.
  EXPECT_NEAR(Dist(passes[0]->m_listTrackPoint.GetHead()->m_ptLower, -5, 0), 0.0, 1e-12);
  for (size_t i = 1; i < passes.size(); ++i) {
    const AcGePoint3d& end = passes[i - 1]->m_listTrackPoint.GetTail()->m_ptLower;
    EXPECT_NEAR(Dist(passes[i]->m_listTrackPoint.GetHead()->m_ptLower, end.x, end.y), 0.0, 1e-12) << i;
  }
  EXPECT_NEAR(Dist(passes[4]->m_listTrackPoint.GetTail()->m_ptUpper, 20, 0), 0.0, 1e-12);
  EXPECT_EQ(passes[4]->m_doh, 20.0);
}

TEST_F(TaperPasses, OuterShapeAlternatesAndCutsTheStepAfterwards) {
  {
    Builder b(2);
    b.h->m_GY_bIsNeiKong = 0;
    b.h->m_GY_bPauseBeforeTaiJie = true;
    b.h->m_GY_bPauseAfterTaiJie = true;
    ASSERT_TRUE(b.h->Calc_Track4Axis_WaiXing());
    const auto passes = b.Passes();
    const char* labels[] = {"第1刀", "第2刀", "第3刀", "第1刀(台阶)", "第2刀(台阶)", "第3刀(台阶)", "退刀"};
    const int dirs[] = {1, -1, 1, 1, -1, 1};
    ASSERT_EQ(passes.size(), 7u);
    for (size_t i = 0; i < passes.size(); ++i) {
      EXPECT_EQ(Label(passes[i]), Gbk(labels[i])) << i;
      if (i < 6) {
        EXPECT_EQ(Dir(passes[i]), dirs[i]) << i;
      }
      const bool before = i == 2, after = i == 5;
      EXPECT_EQ(passes[i]->m_bTaiJiePause_Before, before ? 1 : 0) << i;
      EXPECT_EQ(passes[i]->m_bTaiJiePause_After, after ? 1 : 0) << i;
      if (i < 6) {
        EXPECT_EQ(passes[i]->m_oParam.m_byPauseAtEnd, (before || after) ? 1 : 0) << i;
      }
    }
  }
  {  // two cuts and a one-time step: it runs back along the step part and forward again
    Builder b(1);
    b.h->m_GY_bIsNeiKong = 0;
    b.h->m_GY_bTaiJieOneTime = true;
    b.h->m_oTrackParam[0].m_dwVFSpeed = 7;
    b.h->m_oTrackParam[1].m_dwVFSpeed = 8;
    ASSERT_TRUE(b.h->Calc_Track4Axis_WaiXing());
    const auto passes = b.Passes();
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_EQ(Dir(passes[0]), 1);
    EXPECT_EQ(Dir(passes[1]), -1);
    EXPECT_EQ(Label(passes[2]), Gbk("第3刀(台阶)"));
    EXPECT_EQ(DWORD{passes[2]->m_oParam.m_dwVFSpeed}, 7u);
    const CTrack4AxisNodeList& s = passes[2]->m_listTrackPoint;
    ASSERT_EQ(s.GetCount(), 1 + 6);
    EXPECT_NEAR(s.GetAt(s.FindIndex(1))->m_ptLower.x, 12.0, 1e-12);
    EXPECT_NEAR(s.GetAt(s.FindIndex(3))->m_ptLower.x, 10.0, 1e-12);
    EXPECT_NEAR(s.GetTail()->m_ptLower.x, 12.0, 1e-12);
    EXPECT_EQ(DWORD{passes[3]->m_oParam.m_dwVFSpeed}, 7u);  // the retract takes cut 0's record
  }
}

// The second pair of builders makes the same passes with the same end pauses but sets no step
// pause mark.
TEST_F(TaperPasses, SecondBuildersSetNoStepPauseMarks) {
  for (int inner = 0; inner < 2; ++inner) {
    SCOPED_TRACE(inner);
    Builder live(2), old(2);
    for (Builder* b : {&live, &old}) {
      b->h->m_GY_bIsNeiKong = inner;
      b->h->m_GY_bPauseBeforeTaiJie = b->h->m_GY_bPauseAfterTaiJie = true;
    }
    ASSERT_TRUE(inner ? live.h->Calc_Track4Axis_NeiKong() : live.h->Calc_Track4Axis_WaiXing());
    ASSERT_TRUE(inner ? old.h->Calc_Track4Axis_NeiKong_Old() : old.h->Calc_Track4Axis_WaiXing_Old());
    const auto a = live.Passes(), b = old.Passes();
    ASSERT_EQ(a.size(), b.size());
    int marks = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      marks += a[i]->m_bTaiJiePause_Before + a[i]->m_bTaiJiePause_After;
      EXPECT_EQ(b[i]->m_bTaiJiePause_Before, 0) << i;
      EXPECT_EQ(b[i]->m_bTaiJiePause_After, 0) << i;
      EXPECT_EQ(Label(a[i]), Label(b[i])) << i;
      EXPECT_EQ(a[i]->m_oParam.m_byPauseAtEnd, b[i]->m_oParam.m_byPauseAtEnd) << i;
      ASSERT_EQ(a[i]->m_listTrackPoint.GetCount(), b[i]->m_listTrackPoint.GetCount()) << i;
      const AcGePoint3d& ea = a[i]->m_listTrackPoint.GetTail()->m_ptLower;
      EXPECT_NEAR(Dist(b[i]->m_listTrackPoint.GetTail()->m_ptLower, ea.x, ea.y), 0.0, 1e-12) << i;
    }
    EXPECT_EQ(marks, 2);
  }
}

// Track nodes from host curves: the same wire positions as from the converted elements; lists
// of unequal length (or curves without their flags) give nothing.
TEST_F(TaperPasses, NodesFromHostCurves) {
  Builder b(0);
  b.h->m_nPathType = 1;
  bool fwd = true;
  AcDbLine lower1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), lower2(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 5, 0));
  AcDbLine upper1(AcGePoint3d(1, 1, 0), AcGePoint3d(9, 1, 0)), upper2(AcGePoint3d(9, 1, 0), AcGePoint3d(9, 4, 0));
  CCurvePtrList btm(10), top(10), top1(10);
  CBoolPtrList btmFlags(10), topFlags(10), top1Flags(10);
  btm.AddTail(&lower1);
  btm.AddTail(&lower2);
  top.AddTail(&upper1);
  top.AddTail(&upper2);
  top1.AddTail(&upper1);
  for (int i = 0; i < 2; ++i) {
    btmFlags.AddTail(&fwd);
    topFlags.AddTail(&fwd);
  }
  top1Flags.AddTail(&fwd);
  Nodes nodes;
  b.h->Calc_TrackNodeFromCurveList(btm, btmFlags, top, topFlags, 20.0, nodes.list);
  ASSERT_EQ(nodes.list.GetCount(), 3);
  const double expect[3][4] = {{0, 0, 1, 1}, {10, 0, 9, 1}, {10, 5, 9, 4}};
  int i = 0;
  for (POSITION pos = nodes.list.GetHeadPosition(); pos; ++i) {
    const CAcDbTrack4AxisNode* n = nodes.list.GetNext(pos);
    EXPECT_NEAR(Dist(n->m_ptLower, expect[i][0], expect[i][1]), 0.0, 1e-12) << i;
    EXPECT_NEAR(Dist(n->m_ptUpper, expect[i][2], expect[i][3]), 0.0, 1e-12) << i;
    EXPECT_EQ(n->m_ptUpper.z, 20.0);
  }
  Nodes none;
  b.h->Calc_TrackNodeFromCurveList(btm, btmFlags, top1, top1Flags, 20.0, none.list);  // 2 against 1
  b.h->Calc_TrackNodeFromCurveList(btm, top1Flags, top, topFlags, 20.0, none.list);   // flags short
  EXPECT_TRUE(none.list.IsEmpty());
}

// OEM skin 2: the last cut runs on along the exit lead, the retract covers the rest; too short
// a lead refuses the path with the limit in the message.
TEST_F(TaperPasses, Skin2LeadChecks) {
  g_pGlobalParam->m_dwOemSkin = 2;
  struct Case {
    int inner;
    double upperLead, lowerLead;
    bool ok;
    double upperEnd, lowerEnd;  // x where the last cut ends
    const char* message;
  };
  const Case cases[] = {
      {0, 3.0, 1.5, true, 10.5, 10.25, nullptr},
      {1, 3.0, 1.5, true, 14.8, 13.4, nullptr},
      {1, 0.15, 0.1, false, 0, 0, "引线长度不足0.2mm，生成轨迹失败！"},
      {0, 0.4, 0.1, false, 0, 0, "引线长度不足0.5mm，生成轨迹失败！"},
  };
  for (const Case& c : cases) {
    const size_t shown = Messages().size();
    Builder b(0);
    b.h->m_GY_bIsNeiKong = c.inner;
    // The single cut ends at x 10 (inner hole: 12, with its step part).
    const double end = c.inner ? 12.0 : 10.0;
    if (!c.inner) DeleteList(b.h->m_oCutTaiJie[0].m_listTrackNode);
    b.h->m_ptTail_Top = AcGePoint2d(end + c.upperLead, 0);
    b.h->m_ptTail_Btm = AcGePoint2d(end + c.lowerLead, 0);
    const bool ok = c.inner ? b.h->Calc_Track4Axis_NeiKong() : b.h->Calc_Track4Axis_WaiXing();
    ASSERT_EQ(ok, c.ok) << c.inner << " " << c.upperLead;
    const auto passes = b.Passes();
    if (!c.ok) {
      ASSERT_EQ(Messages().size(), shown + 1);
      EXPECT_EQ(Messages().back(), c.message);
      ASSERT_EQ(passes.size(), 1u);  // the cut stays, no retract
      continue;
    }
    ASSERT_EQ(passes.size(), 2u);
    const CAcDbTrack4AxisNode* last = passes[0]->m_listTrackPoint.GetTail();
    EXPECT_NEAR(last->m_ptUpper.x, c.upperEnd, 1e-9);
    EXPECT_NEAR(last->m_ptLower.x, c.lowerEnd, 1e-9);
    const CTrack4AxisNodeList& x = passes[1]->m_listTrackPoint;
    ASSERT_EQ(x.GetCount(), 2);
    EXPECT_NEAR(x.GetHead()->m_ptUpper.x, c.upperEnd, 1e-9);
    EXPECT_NEAR(x.GetTail()->m_ptUpper.x, end + c.upperLead, 1e-9);
    EXPECT_NEAR(x.GetTail()->m_ptLower.x, end + c.lowerLead, 1e-9);
    EXPECT_EQ(DWORD{passes[0]->m_oParam.m_dwVFSpeed}, 256u);
  }
}

// A failed lead check fails the regeneration: a caller appends no path.
TEST_F(TaperPasses, ShortLeadFailsTheRegeneration) {
  g_pGlobalParam->m_dwOemSkin = 2;
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewRoundedRectPath());
  p->m_GY_bIsNeiKong = true;
  p->m_GY_doOffset = 0.0;
  p->m_GY_nOffsetType = 0;
  for (int i = 0; i < 3; ++i) p->m_GY_oTrackParam[i].m_doOffset = 0.0;
  p->m_zd_doAngle = 0.0;
  EXPECT_FALSE(p->Calc_Track());
  EXPECT_EQ(Messages(), std::vector<std::string>{"引线长度不足0.2mm，生成轨迹失败！"});
}

// ---- attached tracks, upper shift and pause nodes ----

struct AttachedPath {
  std::unique_ptr<CAcDbPath4AxisNew> path{taperfix::NewPath(kTaperPositive)};
  std::unique_ptr<CAcDbPath4AxisHelper> h;
  AttachedPath() {
    // Three passes along the x axis: 0-10, 10-20, 20-30.
    for (int k = 0; k < 3; ++k) {
      CAcDbTrack4Axis* t = new CAcDbTrack4Axis;
      CAcDbPath4AxisHelper::AddTrackNode(10 * k, 0, 10 * k, 0, 20.0, t->m_listTrackPoint);
      CAcDbPath4AxisHelper::AddTrackNode(10 * k + 10, 0, 10 * k + 10, 0, 20.0, t->m_listTrackPoint);
      t->m_oParam.m_dwVFSpeed = 100 + k;
      path->m_listTrack.AddTail(t);
    }
    h.reset(new CAcDbPath4AxisHelper(path.get()));
  }
  // Attached track i: lower line from (x, 0) up 5, upper line from (x, 0) to (x + 1, 5).
  void Attach(int i, double x) {
    path->m_listAttachLower[i].AddTail(new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x, 5, 0)));
    path->m_listAttachUpper[i].AddTail(new AcDbLine(AcGePoint3d(x, 0, 20), AcGePoint3d(x + 1, 5, 20)));
    path->m_oAttachTrackParam[i].m_dwVFSpeed = 200 + i;
    path->m_nAttachCount = i + 1;
  }
};

TEST_F(TaperPasses, AttachedTrackSplitsThePassItStartsIn) {
  AttachedPath a;
  a.Attach(0, 15);
  a.h->Calc_AttachedTracks();
  std::vector<const CAcDbTrack4Axis*> passes;
  for (POSITION pos = a.path->m_listTrack.GetHeadPosition(); pos != nullptr;) passes.push_back(a.path->m_listTrack.GetNext(pos));
  ASSERT_EQ(passes.size(), 5u);
  EXPECT_NEAR(passes[1]->m_listTrackPoint.GetTail()->m_ptLower.x, 15.0, 1e-9);
  const CAcDbTrack4Axis* t = passes[2];
  EXPECT_EQ(Label(t), Gbk("附属轨迹"));
  EXPECT_EQ(DWORD{t->m_oParam.m_dwVFSpeed}, 200u);
  ASSERT_EQ(t->m_listTrackPoint.GetCount(), 4);
  EXPECT_NEAR(Dist(t->m_listTrackPoint.GetHead()->m_ptLower, 15, 0), 0.0, 1e-9);
  EXPECT_NEAR(Dist(t->m_listTrackPoint.GetAt(t->m_listTrackPoint.FindIndex(1))->m_ptUpper, 16, 5), 0.0, 1e-9);
  EXPECT_NEAR(Dist(t->m_listTrackPoint.GetTail()->m_ptLower, 15, 0), 0.0, 1e-9);
  EXPECT_NEAR(passes[3]->m_listTrackPoint.GetHead()->m_ptLower.x, 15.0, 1e-9);
  EXPECT_NEAR(passes[3]->m_listTrackPoint.GetTail()->m_ptLower.x, 20.0, 1e-9);
  EXPECT_EQ(DWORD{passes[3]->m_oParam.m_dwVFSpeed}, 101u);
}

TEST_F(TaperPasses, UnplaceableAttachedTrackIsRemoved) {
  AttachedPath a;
  a.Attach(0, 100);  // on no pass
  a.Attach(1, 5);
  a.Attach(2, 25);
  a.h->Calc_AttachedTracks();
  EXPECT_EQ(Messages(), std::vector<std::string>{"附属轨迹无法找到插入点，已经去除！ "});
  EXPECT_EQ(a.path->m_nAttachCount, 2);
  EXPECT_EQ(DWORD{a.path->m_oAttachTrackParam[0].m_dwVFSpeed}, 201u);
  EXPECT_EQ(DWORD{a.path->m_oAttachTrackParam[1].m_dwVFSpeed}, 202u);
  EXPECT_TRUE(a.path->m_listAttachLower[2].IsEmpty());
  EXPECT_EQ(a.path->m_listTrack.GetCount(), 3 + 2 + 2);
  // An attached track with an empty lower face pivots about its lower point.
  AttachedPath c;
  c.path->m_listAttachUpper[0].AddTail(new AcDbLine(AcGePoint3d(5, 0, 20), AcGePoint3d(6, 5, 20)));
  c.path->m_listAttachUpper[0].AddTail(new AcDbLine(AcGePoint3d(6, 5, 20), AcGePoint3d(4, 5, 20)));
  c.path->m_ptAttachLower[0] = AcGePoint3d(5, 0, 0);
  c.path->m_nAttachCount = 1;
  c.h->Calc_AttachedTracks();
  ASSERT_EQ(c.path->m_listAttachLower[0].GetCount(), 2);
  ASSERT_EQ(c.path->m_listTrack.GetCount(), 5);
  const CAcDbTrack4Axis* cone = c.path->m_listTrack.GetAt(c.path->m_listTrack.FindIndex(1));
  for (POSITION pos = cone->m_listTrackPoint.GetHeadPosition(); pos != nullptr;)
    EXPECT_NEAR(Dist(cone->m_listTrackPoint.GetNext(pos)->m_ptLower, 5, 0), 0.0, 1e-9);
}

TEST_F(TaperPasses, UpperResultsMoveByTheRelativeOffset) {
  AttachedPath a;
  a.path->m_listNode.AddTail(new CAcDbPath4AxisNode);
  CAcDbPath4AxisHelper::MoveResultBy(a.path.get(), 50, 0);
  for (POSITION pos = a.path->m_listTrack.GetHeadPosition(); pos != nullptr;) {
    const CAcDbTrack4Axis* t = a.path->m_listTrack.GetNext(pos);
    for (POSITION q = t->m_listTrackPoint.GetHeadPosition(); q != nullptr;) {
      const CAcDbTrack4AxisNode* n = t->m_listTrackPoint.GetNext(q);
      EXPECT_NEAR(n->m_ptUpper.x - n->m_ptLower.x, 50.0, 1e-12);
    }
  }
  EXPECT_EQ(a.path->m_listNode.GetHead()->m_ptUpper.x, 50.0);
  EXPECT_EQ(a.path->m_ptStartUpper.x - a.path->m_ptStartLower.x, 50.0);
}

// Three cuts of an inner hole pausing before the step, pause circles of radius 0.3.
bool BuildInnerHoleWithStepPause(Builder& b) {
  b.h->m_GY_bIsNeiKong = 1;
  b.h->m_GY_bPauseBeforeTaiJie = true;
  b.path->m_doR_DisplayPause = 0.3;
  return b.h->Calc_Track4Axis_NeiKong();
}

// Lines move at both ends and arcs by their centre, keeping radius and angles; other curves stay.
TEST_F(TaperPasses, MoveCurveByMovesLinesAndArcsOnly) {
  AcDbLine line(AcGePoint3d(0, 0, 5), AcGePoint3d(3, 4, 5));
  AcDbArc arc(AcGePoint3d(1, 1, 0), 2.0, 0.5, 2.0);
  AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, 1), 2.0);
  CAcDbPath4AxisHelper::MoveCurveBy(&line, 50, -2);
  CAcDbPath4AxisHelper::MoveCurveBy(&arc, 50, -2);
  CAcDbPath4AxisHelper::MoveCurveBy(&circle, 50, -2);
  CAcDbPath4AxisHelper::MoveCurveBy(nullptr, 50, -2);
  EXPECT_EQ(line.startPoint(), AcGePoint3d(50, -2, 5));
  EXPECT_EQ(line.endPoint(), AcGePoint3d(53, 2, 5));
  EXPECT_EQ(arc.center(), AcGePoint3d(51, -1, 0));
  EXPECT_EQ(arc.radius(), 2.0);
  EXPECT_EQ(arc.startAngle(), 0.5);
  EXPECT_EQ(arc.endAngle(), 2.0);
  EXPECT_EQ(circle.center(), AcGePoint3d(1, 1, 0));
}

TEST_F(TaperPasses, PauseNodesWithTheirCircles) {
  Builder b(2);
  ASSERT_TRUE(BuildInnerHoleWithStepPause(b));
  // The last pass pausing gives no node.
  b.path->m_listTrack.GetTail()->m_oParam.m_byPauseAtEnd = 1;
  CAcDbPath4AxisHelper::Calc_TaperPauseNodes(&b.path->m_listTrack, b.path.get());
  ASSERT_EQ(b.path->m_listTaperPause.GetCount(), 1);
  const CNode_TaperPause* n = b.path->m_listTaperPause.GetHead();
  EXPECT_EQ(n->m_bBeforeTaiJie, 1);
  EXPECT_EQ(n->m_bAfterTaiJie, 0);
  EXPECT_NEAR(Dist(n->m_ptLower, 10, 0), 0.0, 1e-12);
  ASSERT_EQ(b.path->m_listPauseCircleLower.GetCount(), 1);
  ASSERT_EQ(b.path->m_listPauseCircleUpper.GetCount(), 1);
  const AcDbCircle* lower = static_cast<const AcDbCircle*>(b.path->m_listPauseCircleLower.GetHead());
  const AcDbCircle* upper = static_cast<const AcDbCircle*>(b.path->m_listPauseCircleUpper.GetHead());
  EXPECT_EQ(lower->radius(), 0.3);
  EXPECT_EQ(upper->radius(), 0.3);
  EXPECT_EQ(lower->center().z, 0.0);
  EXPECT_EQ(upper->center().z, 20.0);
  EXPECT_NEAR(Dist(upper->center(), 10, 0), 0.0, 1e-12);
}

// The user's pause nodes placed again on freshly built passes: the step pause goes back to the
// pass with the step mark, a free pause inside a cut splits that cut at the pause point, a pause
// that lies on no pass is dropped with its circles and a message.
TEST_F(TaperPasses, PausePointsAreReinsertedIntoNewPasses) {
  Builder b(2);
  ASSERT_TRUE(BuildInnerHoleWithStepPause(b));
  CAcDbPath4AxisHelper::Calc_TaperPauseNodes(&b.path->m_listTrack, b.path.get());
  const AcGeVector3d normal(0, 0, 1);
  auto addFree = [&](double x, double y) {
    CNode_TaperPause* n = new CNode_TaperPause;
    n->m_ptLower = AcGePoint3d(x, y, 0);
    n->m_ptUpper = AcGePoint3d(x, y, 20);
    b.path->m_listTaperPause.AddTail(n);
    // Circles left where an older regeneration put them.
    b.path->m_listPauseCircleLower.AddTail(new AcDbCircle(AcGePoint3d(-9, -9, 0), normal, 0.3));
    b.path->m_listPauseCircleUpper.AddTail(new AcDbCircle(AcGePoint3d(-9, -9, 20), normal, 0.3));
  };
  addFree(5, 1);      // inside the second cut
  addFree(100, 100);  // on no pass
  // The old end pauses are cleared first: only re-inserted pauses remain.
  const int before = static_cast<int>(b.path->m_listTrack.GetCount());
  std::vector<std::string> printed;
  auto old = kes::SetCadPrintSink([&](const std::string& s) { printed.push_back(s); });
  b.h->Calc_PausePoints();
  kes::SetCadPrintSink(old);
  EXPECT_EQ(printed, std::vector<std::string>{"\n计算暂停点失败，已经删除！"});
  ASSERT_EQ(b.path->m_listTaperPause.GetCount(), 2);
  ASSERT_EQ(b.path->m_listPauseCircleLower.GetCount(), 2);
  ASSERT_EQ(b.path->m_listPauseCircleUpper.GetCount(), 2);
  const auto passes = b.Passes();
  ASSERT_EQ(static_cast<int>(passes.size()), before + 1);
  EXPECT_EQ(passes[0]->m_oParam.m_byPauseAtEnd, 1);  // the step pause
  // The second cut ("第2刀") is now two passes meeting at the pause point; the first pauses.
  const CAcDbTrack4Axis* head = passes[2];
  const CAcDbTrack4Axis* rest = passes[3];
  EXPECT_EQ(Label(head), Gbk("第2刀"));
  EXPECT_EQ(Label(rest), Gbk("第2刀"));
  EXPECT_EQ(head->m_oParam.m_byPauseAtEnd, 1);
  EXPECT_EQ(rest->m_oParam.m_byPauseAtEnd, 0);
  const CAcDbTrack4AxisNode* end = head->m_listTrackPoint.GetTail();
  const CAcDbTrack4AxisNode* start = rest->m_listTrackPoint.GetHead();
  EXPECT_NEAR(Dist(end->m_ptLower, 5, 1), 0.0, 1e-12);
  EXPECT_NEAR(Dist(start->m_ptUpper, 5, 1), 0.0, 1e-12);
  EXPECT_EQ(end->m_ptUpper.z, 20.0);
  EXPECT_EQ(start->m_ptLower.z, 0.0);
  // Both parts still lie on the cut's line y = 1 past the lead-in and keep the pass's length.
  EXPECT_NEAR(rest->m_listTrackPoint.GetTail()->m_ptLower.x, 12.0, 1e-12);
  for (const CAcDbTrack4Axis* t : {head, rest})
    for (POSITION pos = t->m_listTrackPoint.GetHeadPosition(); pos != nullptr;) {
      const CAcDbTrack4AxisNode* n = t->m_listTrackPoint.GetNext(pos);
      if (n->m_ptLower.x >= 0.0 && n != head->m_listTrackPoint.GetHead()) {
        EXPECT_NEAR(n->m_ptLower.y, 1.0, 1e-12);
      }
    }
  // The free pause's circles moved to the pause point on both faces.
  const AcDbCircle* lower = static_cast<const AcDbCircle*>(b.path->m_listPauseCircleLower.GetTail());
  const AcDbCircle* upper = static_cast<const AcDbCircle*>(b.path->m_listPauseCircleUpper.GetTail());
  EXPECT_NEAR(Dist(lower->center(), 5, 1), 0.0, 1e-12);
  EXPECT_NEAR(Dist(upper->center(), 5, 1), 0.0, 1e-12);
  EXPECT_EQ(lower->center().z, 0.0);
  EXPECT_EQ(upper->center().z, 20.0);
  // A step pause with no pass carrying its mark is dropped too.
  for (POSITION pos = b.path->m_listTrack.GetHeadPosition(); pos != nullptr;) {
    CAcDbTrack4Axis* t = b.path->m_listTrack.GetNext(pos);
    t->m_bTaiJiePause_Before = 0;
  }
  printed.clear();
  old = kes::SetCadPrintSink([&](const std::string& s) { printed.push_back(s); });
  b.h->Calc_PausePoints();
  kes::SetCadPrintSink(old);
  EXPECT_EQ(printed, std::vector<std::string>{"\n台阶前暂停点计算失败，已经删除！"});
  EXPECT_EQ(b.path->m_listTaperPause.GetCount(), 1);
  EXPECT_EQ(b.path->m_listPauseCircleLower.GetCount(), 1);
  EXPECT_EQ(b.path->m_listTaperPause.GetHead()->m_bBeforeTaiJie, 0);
}

// A kept pause found on no pass is placed again from where it was recorded (cut 1, 30 % along
// its first element) and then splits that cut there; its circles follow it.
TEST_F(TaperPasses, APauseOffThePassesIsPlacedFromItsRecordedElement) {
  Builder b(2);
  ASSERT_TRUE(BuildInnerHoleWithStepPause(b));
  b.h->m_listEntBtm_Cut[1].AddTail(offtest::NewLine(0, 1, 10, 1, 10000));
  b.h->m_listEntTop_Cut[1].AddTail(offtest::NewLine(0, 1, 10, 1, 10000));
  CNode_TaperPause* n = new CNode_TaperPause;
  n->m_ptLower = AcGePoint3d(100, 100, 0);
  n->m_ptUpper = AcGePoint3d(100, 100, 20);
  n->m_nAux = 1;
  n->SetFraction(0, 0.3);
  n->SetFraction(1, 0.3);
  b.path->m_listTaperPause.AddTail(n);
  const AcGeVector3d normal(0, 0, 1);
  b.path->m_listPauseCircleLower.AddTail(new AcDbCircle(AcGePoint3d(-9, -9, 0), normal, 0.3));
  b.path->m_listPauseCircleUpper.AddTail(new AcDbCircle(AcGePoint3d(-9, -9, 20), normal, 0.3));
  const size_t before = b.Passes().size();
  std::vector<std::string> printed;
  auto old = kes::SetCadPrintSink([&](const std::string& s) { printed.push_back(s); });
  b.h->Calc_PausePoints();
  kes::SetCadPrintSink(old);
  EXPECT_TRUE(printed.empty());
  ASSERT_EQ(b.path->m_listTaperPause.GetCount(), 1);
  EXPECT_NEAR(Dist(n->m_ptLower, 3, 1), 0.0, 1e-12);
  EXPECT_NEAR(Dist(n->m_ptUpper, 3, 1), 0.0, 1e-12);
  const auto passes = b.Passes();
  ASSERT_EQ(passes.size(), before + 1);
  int pausedAt = 0;
  for (const CAcDbTrack4Axis* t : passes)
    if (t->m_oParam.m_byPauseAtEnd && Dist(t->m_listTrackPoint.GetTail()->m_ptLower, 3, 1) < 1e-12) ++pausedAt;
  EXPECT_EQ(pausedAt, 1);
  EXPECT_NEAR(Dist(static_cast<const AcDbCircle*>(b.path->m_listPauseCircleLower.GetHead())->center(), 3, 1), 0.0, 1e-12);
  EXPECT_NEAR(Dist(static_cast<const AcDbCircle*>(b.path->m_listPauseCircleUpper.GetHead())->center(), 3, 1), 0.0, 1e-12);
}

}  // namespace
