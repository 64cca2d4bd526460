// The older track-node generator's offsets and step point: combined taper and cut offsets, the
// step element from the end of the top list, and the step parameter it records.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/tests/ContourTestUtil.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperNodeGenerator.h"

namespace {

class TaperOlderGen : public HostSessionTest {
 protected:
  void SetUp() override {
    HostSessionTest::SetUp();
    g_pLangStrings->FillChinese();
  }
};

double Deg(double tanValue) { return std::atan(tanValue) * 180.0 / 3.14159265358979323846; }

// Opposite sides subtract, the larger side wins; a side of 0 leaves the other offset alone.
TEST_F(TaperOlderGen, CombinedOffsets) {
  struct Case {
    int s;
    double c, angle;
    int side;
    double dist;
  } cases[] = {
      {-1, 0.15, -Deg(0.35), 1, 0.20},  // taper side +1 with the top as base and a negative angle
      {-1, 0.15, -Deg(0.1), -1, 0.05},
      {1, 0.15, -Deg(0.1), 1, 0.25},
      {0, 0.0, -Deg(0.35), 1, 0.35},  // no compensation: the taper offset alone
      {-1, 0.15, 0.0, -1, 0.15},     // no taper: the cut offset alone
  };
  for (const Case& c : cases) {
    int side = 7;
    double dist = -1;
    CTaperNodeGenerator::Combine_TaperOffset(side, dist, c.s, c.c, 1, c.angle, 1.0);
    EXPECT_EQ(c.side, side) << c.c << " " << c.angle;
    EXPECT_NEAR(c.dist, dist, 1e-12) << c.c << " " << c.angle;
  }
  int side = 7;
  double dist = -1;
  CTaperNodeGenerator::Combine_TaperOffset(side, dist, 0, 0.0, 0, 0.0, 1.0);  // neither: unchanged
  EXPECT_EQ(7, side);
  EXPECT_EQ(-1.0, dist);
}

struct Lines {
  CGeEnt2dList list{10};
  double x = 0;
  ~Lines() { DeleteList_Ent(list); }
  Lines& Add(double len) {
    CGeEnt2d* e = CCurveHelper::NewLine2d(AcGePoint2d(x, 0), AcGePoint2d(x + len, 0));
    e->m_nID = static_cast<int>(list.GetCount()) + 1;
    list.AddTail(e);
    x += len;
    return *this;
  }
};

struct Recorded {
  CList<int*, int*> counts{10};
  CList<double*, double*> params{10};
  ~Recorded() {
    while (!counts.IsEmpty()) delete counts.RemoveHead();
    while (!params.IsEmpty()) delete params.RemoveHead();
  }
};

// The step element from the end of the top list; the step point lies L before the list's end.
TEST_F(TaperOlderGen, StepElement) {
  struct Case {
    std::vector<double> lengths;
    double L;
    int id;  // 0: no element
    double g, f;
  } cases[] = {
      {{10, 3}, 0.00005, 0, 1.0, 1.0},
      {{10, 3}, 5, 1, 8, 0.8},
      {{10, 3.00005}, 3, 2, 0, 0},
  };
  for (const Case& c : cases) {
    Lines top;
    for (double len : c.lengths) top.Add(len);
    Recorded r;
    CTaperStepPoint sp;
    ASSERT_TRUE(CTaperNodeGenerator::Calc_TaiJieElement(top.list, r.counts, r.params, c.L, sp)) << c.L;
    CGeEnt2d* e = sp.m_pEnt;
    const double g = sp.m_doDist, f = sp.m_doFraction;
    EXPECT_EQ(c.id, e == nullptr ? 0 : int{e->m_nID}) << c.L;
    EXPECT_NEAR(c.g, g, 1e-9) << c.L;
    EXPECT_NEAR(c.f, f, 1e-9) << c.L;
    if (e != nullptr) {
      // Geometrically: the step point lies L before the end of the list.
      double px = 0, py = 0;
      e->GetPtAtParam(px, py, f);
      EXPECT_NEAR(top.x - c.L, px, 1e-3) << c.L;
    }
  }
  Lines shortTop;
  shortTop.Add(2);
  Recorded r;
  CTaperStepPoint sp;
  EXPECT_FALSE(CTaperNodeGenerator::Calc_TaiJieElement(shortTop.list, r.counts, r.params, 5, sp));
  EXPECT_EQ(nullptr, sp.m_pEnt);
  ASSERT_EQ(1u, driver->MessageBoxTexts().size());
  EXPECT_EQ("台阶的长度 比 加工轨迹 还要长！", driver->MessageBoxTexts()[0]);
}

// A single pair records the step parameter 1 - L / length once; its count grows by one.
TEST_F(TaperOlderGen, StepParameterIsRecorded) {
  struct Case {
    std::vector<double> before, after;
    int count;
  } cases[] = {
      {{0.5, 1.0}, {0.5, 0.75, 1.0}, 3},
      {{0.750005, 1.0}, {0.750005, 1.0}, 2},  // already there within 0.00001
      {{0.9, 1.0}, {0.9, 1.0}, 2},            // every entry larger: nothing inserted
  };
  for (const Case& c : cases) {
    Lines top;
    top.Add(20);
    Recorded r;
    r.counts.AddTail(new int(2));
    for (double v : c.before) r.params.AddTail(new double(v));
    CTaperStepPoint sp;
    ASSERT_TRUE(CTaperNodeGenerator::Calc_TaiJieElement(top.list, r.counts, r.params, 5, sp));
    std::vector<double> got;
    for (POSITION pos = r.params.GetHeadPosition(); pos;) got.push_back(*r.params.GetNext(pos));
    ASSERT_EQ(c.after.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(c.after[i], got[i], 1e-12) << i;
    EXPECT_EQ(c.count, *r.counts.GetHead());
  }
}

using offtest::Contour;
using offtest::DistToContour;
using offtest::Pt;

// A counter-clockwise square path of lines from (x, y), threading point at its first corner; with
// split the first side is drawn as two lines.
void SquarePath(CAcDbPath& path, double x, double y, double size, bool split = false) {
  std::vector<AcGePoint2d> pts = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}};
  if (split) pts.insert(pts.begin() + 1, AcGePoint2d(x + size / 2, y));
  for (size_t i = 1; i < pts.size(); ++i)
    path.AddCurve(new AcDbLine(AcGePoint3d(pts[i - 1].x, pts[i - 1].y, 0), AcGePoint3d(pts[i].x, pts[i].y, 0)), true);
  path.m_ptStart = path.m_ptEnd = AcGePoint3d(x, y, 0);
}

std::vector<const CAcDbTrack4AxisNode*> NodesOf(const CAcGePoint4AxisChain& slot) {
  std::vector<const CAcDbTrack4AxisNode*> v;
  for (POSITION pos = slot.m_listTrackNode.GetHeadPosition(); pos;) v.push_back(slot.m_listTrackNode.GetNext(pos));
  return v;
}

Pt Top(const CAcDbTrack4AxisNode* n) { return Pt{n->m_ptUpper.x, n->m_ptUpper.y}; }
Pt Btm(const CAcDbTrack4AxisNode* n) { return Pt{n->m_ptLower.x, n->m_ptLower.y}; }

void Fill(CCmdCreatePath4Axis& cmd, const std::vector<int>& counts, const std::vector<double>& params) {
  for (int v : counts) cmd.m_listParamCount.AddTail(new int(v));
  for (double v : params) cmd.m_listParam.AddTail(new double(v));
}

class TaperGenerator : public TaperOlderGen {
 protected:
  // One cut without compensation, no step, 20 mm high, taper-angle kind with the drawn contour
  // below.
  void SetUp() override {
    TaperOlderGen::SetUp();
    cmd.m_n4AxisType = 1;
    cmd.m_nTimes = 0;
    cmd.m_oTrackParam[0].m_doOffset = 0.0;
    cmd.m_nOffsetType = 0;
    cmd.m_doh = 20.0;
    cmd.m_doAngle = 0.0;
    cmd.m_nTopIsBaseLevel = 0;
    cmd.m_doTaiJie = 0.0;
  }
  CCmdCreatePath4Axis cmd{TaperMethodsOlder()};
};

// Only the kinds 0 to 2 run; any other kind, and a missing path, leave every slot empty.
TEST_F(TaperGenerator, OtherKindsAndMissingPathsLeaveTheSlots) {
  CAcDbPath btm, top;
  SquarePath(btm, 0, 0, 10);
  SquarePath(top, 0, 0, 10);
  Fill(cmd, {1, 1, 1, 1}, {1, 1, 1, 1});
  CTaperNodeGenerator gen(cmd);
  cmd.m_n4AxisType = 3;
  EXPECT_FALSE(gen.Calc_TrackNode(&btm, &top));
  cmd.m_n4AxisType = 1;
  EXPECT_FALSE(gen.Calc_TrackNode(nullptr, &top));
  EXPECT_FALSE(gen.Calc_TrackNode(&btm, nullptr));
  for (int i = 0; i < CCmdCreatePath4Axis::kMaxCuts; ++i) {
    EXPECT_TRUE(cmd.m_oCutMain[i].m_listTrackNode.IsEmpty());
    EXPECT_TRUE(cmd.m_oCutTaiJie[i].m_listTrackNode.IsEmpty());
  }
  EXPECT_TRUE(cmd.m_oTaiJieOneTime.m_listTrackNode.IsEmpty());
}

// The contour is placed at the new threading point and the nodes moved back by it: a path
// threaded at (5, 5) and placed at (20, 0) turns its corner (5, 5) into node point (0, 0).
TEST_F(TaperGenerator, NodesRelativeToTheThreadingPoint) {
  CAcDbPath btm;
  SquarePath(btm, 5, 5, 10);
  cmd.m_ptNewStart = AcGePoint2d(20, 0);
  Fill(cmd, {1, 1, 1, 1}, {1, 1, 1, 1});
  CTaperNodeGenerator gen(cmd);
  ASSERT_TRUE(gen.Calc_TrackNode(&btm, &btm));
  const auto nodes = NodesOf(cmd.m_oCutMain[0]);
  ASSERT_EQ(5u, nodes.size());
  EXPECT_NEAR(0.0, Btm(nodes[0]).x, 1e-9);
  EXPECT_NEAR(0.0, Btm(nodes[0]).y, 1e-9);
  Contour square;
  offtest::Build(square, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  for (const CAcDbTrack4AxisNode* n : nodes) {
    EXPECT_LT(DistToContour(Btm(n), square.Items()), 1e-9);
    EXPECT_NEAR(Btm(n).x, Top(n).x, 1e-9);  // no taper: the wire stands upright
    EXPECT_NEAR(Btm(n).y, Top(n).y, 1e-9);
    EXPECT_DOUBLE_EQ(20.0, n->m_ptUpper.z);
  }
  EXPECT_TRUE(cmd.m_oCutTaiJie[0].m_listTrackNode.IsEmpty());
  EXPECT_TRUE(cmd.m_oCutMain[1].m_listTrackNode.IsEmpty());
}

// Every cut of the taper-angle kind: the bottom runs at the cut's offset from the drawn contour,
// the top at the cut's offset combined with the taper (0.5 inwards, to the left of the
// counter-clockwise travel, over 20 mm), with or without compensation; the derived surface keeps
// its taper when there is none.
TEST_F(TaperGenerator, DerivedSurfaceKeepsItsTaper) {
  struct Case {
    int offsetType;        // 0 none, 1 left of travel (inwards)
    double cuts[2];        // the cuts' offsets
    double topDist[2];     // expected distance of the top nodes from the drawn square
  } cases[] = {
      {0, {0.0, 0.0}, {0.5, 0.5}},
      {1, {0.3, 0.1}, {0.8, 0.6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetType);
    CCmdCreatePath4Axis run(TaperMethodsOlder());
    run.m_n4AxisType = 1;
    run.m_nTimes = 1;
    run.m_oTrackParam[0].m_doOffset = c.cuts[0];
    run.m_oTrackParam[1].m_doOffset = c.cuts[1];
    run.m_nOffsetType = c.offsetType;
    run.m_doh = 20.0;
    run.m_doAngle = -std::atan(0.5 / 20.0) * 180.0 / 3.14159265358979323846;
    Fill(run, {1, 1, 1, 1}, {1, 1, 1, 1});
    CAcDbPath btm;
    SquarePath(btm, 0, 0, 10);
    CTaperNodeGenerator gen(run);
    ASSERT_TRUE(gen.Calc_TrackNode(&btm, &btm));
    Contour square;
    offtest::Build(square, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    for (int cut = 0; cut < 2; ++cut) {
      const auto nodes = NodesOf(run.m_oCutMain[cut]);
      ASSERT_EQ(5u, nodes.size()) << cut;
      for (const CAcDbTrack4AxisNode* n : nodes) {
        EXPECT_NEAR(c.offsetType == 0 ? 0.0 : c.cuts[cut], DistToContour(Btm(n), square.Items()), 1e-6) << cut;
        EXPECT_NEAR(c.topDist[cut], DistToContour(Top(n), square.Items()), 1e-6) << cut;
        // Inwards: inside the square.
        EXPECT_GT(Top(n).x, 0.0);
        EXPECT_LT(Top(n).x, 10.0);
      }
    }
  }
}

// Two contours of different element counts pair by length parameters. Without a step every node
// stays in the main slot; a step of 4 on the 32 mm top puts the nodes from 0.875 on in the step slot.
TEST_F(TaperGenerator, DifferentCountsByLength) {
  for (double step : {0.0, 4.0}) {
    SCOPED_TRACE(step);
    CCmdCreatePath4Axis run(TaperMethodsOlder());
    run.m_n4AxisType = 0;
    run.m_nTimes = 0;
    run.m_doh = 20.0;
    run.m_doTaiJie = step;
    Fill(run, {4}, {0.25, 0.5, 0.75, 1.0});
    CAcDbPath top, btm;
    SquarePath(top, 1, 1, 8);
    SquarePath(btm, 0, 0, 10, true);
    run.m_ptNewStart = AcGePoint2d(0, 0);
    CTaperNodeGenerator gen(run);
    ASSERT_TRUE(gen.Calc_TrackNode(&btm, &top));
    const auto main = NodesOf(run.m_oCutMain[0]);
    const auto rest = NodesOf(run.m_oCutTaiJie[0]);
    EXPECT_EQ(5u, main.size());
    EXPECT_EQ(step > 0 ? 2u : 0u, rest.size());
    // Node points relative to the threading points: the top square from (0, 0), 8 wide.
    Contour topSq, btmSq;
    offtest::Build(topSq, {{0, 0, 0}, {8, 0, 0}, {8, 8, 0}, {0, 8, 0}}, true);
    offtest::Build(btmSq, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    for (const auto* list : {&main, &rest})
      for (const CAcDbTrack4AxisNode* n : *list) {
        EXPECT_LT(DistToContour(Top(n), topSq.Items()), 1e-6);
        EXPECT_LT(DistToContour(Btm(n), btmSq.Items()), 1e-6);
      }
    if (step > 0) {
      // The step point: 4 before the end of the top, at 0.875 of the bottom's 40 mm.
      EXPECT_NEAR(0.0, Top(rest[0]).x, 1e-6);
      EXPECT_NEAR(4.0, Top(rest[0]).y, 1e-6);
      EXPECT_NEAR(0.0, Btm(rest[0]).x, 1e-6);
      EXPECT_NEAR(5.0, Btm(rest[0]).y, 1e-6);
    }
  }
}

// Host curve lengths and the removal of curves shorter than 0.0001.
TEST_F(TaperOlderGen, CurveLengthsAndShortCurves) {
  AcDbPolyline* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(0, 0));
  pl->addVertexAt(1, AcGePoint2d(3, 4));
  pl->addVertexAt(2, AcGePoint2d(3, 10));
  struct Case {
    AcDbCurve* curve;
    double length;
  } cases[] = {
      {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)), 5.0},
      {new AcDbArc(AcGePoint3d(0, 0, 0), 2.0, 1.5 * 3.14159265358979323846, 0.5 * 3.14159265358979323846),
       2.0 * 3.14159265358979323846},
      {pl, 11.0},
      {new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1.0), 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.length, CTaperNodeGenerator::Get_CurveLength(c.curve), 1e-12);
    delete c.curve;
  }
  CAcDbPath path;
  path.AddCurve(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)), true);
  path.AddCurve(new AcDbLine(AcGePoint3d(5, 0, 0), AcGePoint3d(5, 0.00005, 0)), true);
  path.AddCurve(new AcDbLine(AcGePoint3d(5, 0.00005, 0), AcGePoint3d(5, 5, 0)), true);
  CTaperNodeGenerator::Remove_ShortCurves(&path);
  ASSERT_EQ(2, path.GetCurveCount());
  EXPECT_NEAR(5.0, CTaperNodeGenerator::Get_CurveLength(path.m_listCurve.GetTail()), 1e-4);
}

}  // namespace

namespace {

// The step point located on an offset copy through the unoffset step element: a line split
// where the shifted step point lies, or at the same fraction when its corner was trimmed past
// the point; an arc the step angle misses goes wholly before or after the step.
TEST_F(TaperOlderGen, OffsetCopiesSplitAtTheStepPoint) {
  const double pi = 3.14159265358979323846;
  struct Case {
    const char* name;
    CGeEnt2d* e;  // the unoffset step element, split at half its length
    CGeEnt2d* x;  // its offset copy
    double c;
    int s;
    bool first, second;
    double splitX, splitY;  // where the pieces meet
  } cases[] = {
      {"line", offtest::NewLine(0, 0, 10, 0, 10000), offtest::NewLine(0, -1, 10, -1, 10000), 1, 1, true, true, 5, -1},
      {"trimmed line", offtest::NewLine(0, 0, 10, 0, 10000), offtest::NewLine(6, -1, 10, -1, 10000), 1, 1, true, true,
       8, -1},
      {"arc", CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 10, 0, pi / 2, true),
       CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 11, 0, pi / 2, true), 1, 1, true, true, 11 * std::cos(pi / 4),
       11 * std::sin(pi / 4)},
      {"arc ending before", CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 10, 0, pi / 2, true),
       CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 11, 0, pi / 8, true), 1, 1, true, false, 0, 0},
      {"arc starting after", CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 10, 0, pi / 2, true),
       CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 11, 3 * pi / 8, pi / 2, true), 1, 1, false, true, 0, 0},
      {"clockwise arc ending before", CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 10, 0, pi / 2, false),
       CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 11, 3 * pi / 8, pi / 2, false), 1, 1, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTaperStepPoint sp;
    sp.m_pEnt = c.e;
    sp.m_nId = c.e->m_nID;
    sp.m_doDist = c.e->GetLength() / 2;
    sp.m_doFraction = 0.5;
    CGeEnt2d* first = nullptr;
    CGeEnt2d* second = nullptr;
    if (c.x->m_nType == GE_KIND_LINE) {
      CTaperNodeGenerator::Split_LineByTaiJie(first, second, c.x, sp, c.c, c.s);
    } else {
      CTaperNodeGenerator::Split_ArcByTaiJie(first, second, c.x, sp);
    }
    ASSERT_EQ(c.first, first != nullptr);
    ASSERT_EQ(c.second, second != nullptr);
    const Pt xs = offtest::StartPt(c.x), xe = offtest::EndPt(c.x);
    if (first != nullptr && second != nullptr) {
      // The two pieces cover the copy and meet at the step point.
      EXPECT_LT(offtest::Dist(offtest::StartPt(first), xs), 1e-6);
      EXPECT_LT(offtest::Dist(offtest::EndPt(second), xe), 1e-6);
      EXPECT_LT(offtest::Dist(offtest::EndPt(first), Pt{c.splitX, c.splitY}), 1e-5);
      EXPECT_LT(offtest::Dist(offtest::StartPt(second), Pt{c.splitX, c.splitY}), 1e-5);
    } else {
      CGeEnt2d* whole = first != nullptr ? first : second;
      EXPECT_LT(offtest::Dist(offtest::StartPt(whole), xs), 1e-9);
      EXPECT_LT(offtest::Dist(offtest::EndPt(whole), xe), 1e-9);
    }
    delete first;
    delete second;
    delete c.e;
    delete c.x;
  }
}

}  // namespace

namespace {

// A step of 5 on the 40 mm square: the main nodes end at the step point halfway up the last
// side, the step nodes run from it to the end, and the single step cut gets the step nodes as
// well. The run from placed lists gives the same nodes; it serves the taper-angle kinds only.
TEST_F(TaperGenerator, StepPartsAndTheSingleStepCut) {
  cmd.m_doTaiJie = 5.0;
  cmd.m_bTaiJieOneTime = true;
  cmd.m_doOffsetOneTime = 0.0;
  Fill(cmd, {1, 1, 1, 1}, {1, 1, 1, 1});
  CAcDbPath btm;
  SquarePath(btm, 0, 0, 10);
  CTaperNodeGenerator gen(cmd);
  ASSERT_TRUE(gen.Calc_TrackNode(&btm, &btm));
  auto check = [](const CCmdCreatePath4Axis& c) {
    const auto main = NodesOf(c.m_oCutMain[0]), step = NodesOf(c.m_oCutTaiJie[0]);
    const auto once = NodesOf(c.m_oTaiJieOneTime);
    ASSERT_EQ(5u, main.size());
    ASSERT_EQ(2u, step.size());
    ASSERT_EQ(2u, once.size());
    EXPECT_LT(offtest::Dist(Btm(main.back()), Pt{0, 5}), 1e-9);
    EXPECT_LT(offtest::Dist(Top(main.back()), Pt{0, 5}), 1e-9);
    for (const auto* list : {&step, &once}) {
      EXPECT_LT(offtest::Dist(Btm(list->front()), Pt{0, 5}), 1e-9);
      EXPECT_LT(offtest::Dist(Btm(list->back()), Pt{0, 0}), 1e-9);
    }
  };
  check(cmd);

  CCmdCreatePath4Axis fromList(TaperMethodsOlder());
  fromList.m_n4AxisType = 1;
  fromList.m_doh = 20.0;
  fromList.m_doTaiJie = 5.0;
  fromList.m_bTaiJieOneTime = true;
  Fill(fromList, {1, 1, 1, 1}, {1, 1, 1, 1});
  Contour top, bottom;
  offtest::Build(top, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  offtest::Build(bottom, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  CTaperNodeGenerator listGen(fromList);
  ASSERT_TRUE(listGen.Calc_TrackNode_FromList(top.list, bottom.list));
  check(fromList);
  CCmdCreatePath4Axis otherKind(TaperMethodsOlder());
  otherKind.m_n4AxisType = 0;
  CTaperNodeGenerator otherGen(otherKind);
  EXPECT_FALSE(otherGen.Calc_TrackNode_FromList(top.list, bottom.list));
  EXPECT_TRUE(otherKind.m_oCutMain[0].m_listTrackNode.IsEmpty());
}

}  // namespace
