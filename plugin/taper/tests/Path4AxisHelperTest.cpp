// The newer taper path's computation: settings taken from the path, conversions between host
// curves and elements, taper offsets, pairing and matching, chain breaking and whole circles,
// the step split and the per-cut offsets, and a whole regeneration of a rounded rectangle checked
// geometrically.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/tests/ContourTestUtil.h"
#include "plugin/path/PathLists.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/tests/TaperPathFixture.h"

namespace {

using taperfix::Curves;
using offtest::Contour;
constexpr double kPi = 3.14159265358979323846;

class TaperHelper : public HostSessionTest {
 protected:
  std::vector<std::string> Messages() const { return driver->MessageBoxTexts(); }
};

AcGePoint2d Start(CGeEnt2d* e) {
  double x, y;
  e->GetStartPoint(x, y);
  return {x, y};
}
AcGePoint2d End(CGeEnt2d* e) {
  double x, y;
  e->GetEndPoint(x, y);
  return {x, y};
}
double Dist(const AcGePoint2d& a, const AcGePoint2d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// ---- settings ----

TEST_F(TaperHelper, CutOffsetsAccumulateFromTheLastCut) {
  struct Case {
    std::vector<double> offsets, want;
  };
  const Case cases[] = {{{0.03, 0.02, 0.01}, {0.06, 0.03, 0.01}}, {{0.04}, {0.04}}};
  for (const Case& c : cases) {
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(1));
    p->m_GY_nTimes = static_cast<INT>(c.offsets.size()) - 1;
    for (size_t i = 0; i < c.offsets.size(); ++i) p->m_GY_oTrackParam[i].m_doOffset = c.offsets[i];
    CAcDbPath4AxisHelper h(p.get());
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_NEAR(double{h.m_oTrackParam[i].m_doOffset}, c.want[i], 1e-12) << i;
  }
}

TEST_F(TaperHelper, BaseLevelByItsKind) {
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(1));
  p->m_zd_doh = 20.0;
  p->m_doBaseLevel_ToBottom = 7.0;
  const double want[3] = {0.0, 20.0, 7.0};
  for (int kind = 0; kind < 3; ++kind) {
    p->m_nBaseLevelType = kind;
    CAcDbPath4AxisHelper h(p.get());
    EXPECT_EQ(h.m_doBaseLevel, want[kind]) << kind;
  }
}

// A cut count past the seven records or an unknown base-level kind, read from a drawing, is
// refused by every entry with a message; nothing is computed.
TEST_F(TaperHelper, SettingsOutsideTheirRangeAreRefused) {
  struct Case {
    INT times, baseKind;
    const char* message;
  };
  const Case cases[] = {{7, 0, kTaperCutCountInvalid}, {-1, 0, kTaperCutCountInvalid}, {0, 3, kTaperBaseLevelInvalid}};
  for (const Case& c : cases) {
    for (INT kind : {1, 4, 5}) {
      std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewRoundedRectPath());
      p->m_nTaperType = kind;
      p->m_GY_nTimes = c.times;
      p->m_nBaseLevelType = c.baseKind;
      const size_t before = Messages().size();
      EXPECT_FALSE(p->Calc_Track()) << c.times << " " << kind;
      ASSERT_EQ(Messages().size(), before + 1);
      EXPECT_EQ(Messages().back(), c.message);
      EXPECT_TRUE(p->m_listNode.IsEmpty());
    }
  }
}

// ---- conversions ----

TEST_F(TaperHelper, CurvesBecomeElementsInTheirDirectionOfTravel) {
  // A line run backwards.
  {
    AcDbLine line(AcGePoint3d(1, 2, 5), AcGePoint3d(4, 6, 5));
    CGeEnt2d* e = nullptr;
    ASSERT_TRUE(CAcDbPath4AxisHelper::Trans_LineToEnt(e, &line, false));
    std::unique_ptr<CGeEnt2d> own(e);
    EXPECT_LT(Dist(Start(e), {4, 6}), 1e-12);
    EXPECT_LT(Dist(End(e), {1, 2}), 1e-12);
  }
  struct ArcCase {
    double nz, a1, a2;
    bool flag;
    double want1, want2;
    bool wantDir;
  };
  const ArcCase arcs[] = {
      {-1.0, 0.0, kPi / 2, true, kPi / 2, kPi, false},                 // normal down: mirrored, inverted
      {1.0, 350 * kPi / 180, 10 * kPi / 180, true, -10 * kPi / 180, 10 * kPi / 180, true},  // across 0
      {1.0, 0.0, kPi / 2, false, 0.0, kPi / 2, false},
  };
  for (const ArcCase& c : arcs) {
    AcDbArc arc(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, c.nz), 3.0, c.a1, c.a2);
    CGeEnt2d* e = nullptr;
    ASSERT_TRUE(CAcDbPath4AxisHelper::Trans_ArcToEnt(e, &arc, c.flag));
    std::unique_ptr<CGeEnt2d> own(e);
    const CGeArc2d* a = static_cast<CGeArc2d*>(e);
    EXPECT_NEAR(a->m_dAngle1, c.want1, 1e-12);
    EXPECT_NEAR(a->m_dAngle2, c.want2, 1e-12);
    EXPECT_EQ(a->m_bDir != 0, c.wantDir);
    // Travel starts where the host curve starts (or ends, when run backwards), seen from above.
    AcGePoint3d from;
    if (c.flag)
      arc.getStartPoint(from);
    else
      arc.getEndPoint(from);
    EXPECT_LT(Dist(Start(e), {from.x, from.y}), 1e-9);
  }
  // Two identical points make a line of no length heading along X.
  std::unique_ptr<CGeEnt2d> dot(CAcDbPath4AxisHelper::Make_Line2d({3, 3}, {3, 3}));
  EXPECT_EQ(dot->GetLength(), 0.0);
  EXPECT_EQ(static_cast<CGeLine2d*>(dot.get())->m_vecDir.x, 1.0);
}

TEST_F(TaperHelper, ContourRoundTripNumbersAndHeight) {
  Curves in;
  in.Line({0, 0}, {10, 0}).Line({10, 0}, {10, 5}).Line({10, 5}, {0, 0});
  in.curves.AddTail(new AcDbPolyline);
  in.flags.AddTail(new bool(true));
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(1));
  CAcDbPath4AxisHelper h(p.get());
  Contour list;
  ASSERT_TRUE(h.Trans_CurveToEnt(list.list, in.curves, in.flags));
  // The polyline is reported and dropped.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], kTaperCurvePolyline);
  ASSERT_EQ(list.Count(), 3);
  CAcDbPath4AxisHelper::Number_EntList(list.list);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.At(i)->m_nID, 10000 + 100 * i);
  Curves back;
  ASSERT_TRUE(CAcDbPath4AxisHelper::Trans_EntListToCurve(back.curves, back.flags, 20.0, list.list));
  ASSERT_EQ(back.curves.GetCount(), 3);
  for (POSITION pos = back.curves.GetHeadPosition(); pos != nullptr;) {
    AcGePoint3d a, b;
    AcDbCurve* c = back.curves.GetNext(pos);
    c->getStartPoint(a);
    c->getEndPoint(b);
    EXPECT_EQ(a.z, 20.0);
    EXPECT_EQ(b.z, 20.0);
  }
  // Unequal or empty lists convert nothing.
  Curves none;
  EXPECT_FALSE(h.Trans_CurveToEnt(list.list, none.curves, none.flags));
  in.flags.AddTail(new bool(true));
  EXPECT_FALSE(h.Trans_CurveToEnt(list.list, in.curves, in.flags));
}

// The polyline converters run on the curve tools' conversion: a polyline with an arc segment to
// elements and back to the same vertices and bulges.
TEST_F(TaperHelper, PolylineConvertersRoundTrip) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0), 0.0, -1, -1);
  pl.addVertexAt(1, AcGePoint2d(10, 0), 0.5, -1, -1);
  pl.addVertexAt(2, AcGePoint2d(10, 8), 0.0, -1, -1);
  Contour list;
  ASSERT_TRUE(CAcDbPath4AxisHelper::Trans_PlineToEnt(list.list, &pl));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(1)->m_nType, GE_KIND_ARC);
  EXPECT_TRUE(offtest::ChainJoins(list.list, 1e-9));
  AcDbPolyline back;
  CAcDbPath4AxisHelper::Append_EntListToPline(&back, list.list);
  ASSERT_EQ(back.numVerts(), 3u);
  for (unsigned i = 0; i < 3; ++i) {
    AcGePoint2d a, b;
    double ba = 0, bb = 0;
    pl.getPointAt(i, a);
    back.getPointAt(i, b);
    pl.getBulgeAt(i, ba);
    back.getBulgeAt(i, bb);
    EXPECT_LT(Dist(a, b), 1e-9) << i;
    EXPECT_NEAR(ba, bb, 1e-9) << i;
  }
  AcDbPolyline one;
  one.addVertexAt(0, AcGePoint2d(0, 0), 0.0, -1, -1);
  EXPECT_FALSE(CAcDbPath4AxisHelper::Trans_PlineToEnt(list.list, &one));
  // The bulge arc: a half circle from (0, 0) to (2, 0) counter-clockwise has its centre at (1, 0).
  std::unique_ptr<CGeEnt2d> arc(CAcDbPath4AxisHelper::Make_Arc2dFromBulge(1.0, {0, 0}, {2, 0}));
  const CGeArc2d* a = static_cast<CGeArc2d*>(arc.get());
  EXPECT_LT(Dist(a->m_ptCenter, {1, 0}), 1e-12);
  EXPECT_NEAR(a->m_dRadius, 1.0, 1e-12);
  EXPECT_EQ(a->m_bDir, 1);
}

// ---- taper offsets ----

TEST_F(TaperHelper, TaperSidesAndDistancesPerFace) {
  const double t2 = std::tan(2.0 * kPi / 180.0);
  struct Case {
    INT type;
    double angle, base;
    bool clockwise;
    int sB;
    double dB;
    int sT;
    double dT;
  };
  const Case cases[] = {
      {1, 2, 0, false, 1, 0.0, -1, 20 * t2},  // drawn on the bottom: only the upper face moves
      {1, 2, 20, false, 1, 20 * t2, -1, 0.0},
      {1, 2, 10, false, 1, 10 * t2, -1, 10 * t2},
      {1, 2, 25, false, 1, 25 * t2, 1, 5 * t2},  // above the top: both to one side
      {1, 2, 10, true, -1, 10 * t2, 1, 10 * t2},
      {2, 2, 10, true, 1, 10 * t2, -1, 10 * t2},
      {2, 2, 10, false, -1, 10 * t2, 1, 10 * t2},
      {1, -2, 10, false, 1, 10 * t2, -1, 10 * t2},
      {9, 2, 10, false, 1, 0.0, 1, 0.0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(c.type));
    p->m_zd_doh = 20.0;
    p->m_zd_doAngle = c.angle;
    p->m_nBaseLevelType = 2;
    p->m_doBaseLevel_ToBottom = c.base;
    p->m_bClockWise = c.clockwise;
    CAcDbPath4AxisHelper h(p.get());
    int sB = 0, sT = 0;
    double dB = -1, dT = -1;
    h.Calc_TaperSides(sB, dB, sT, dT);
    SCOPED_TRACE(std::to_string(c.type) + " base " + std::to_string(c.base) + (c.clockwise ? " cw" : " ccw"));
    EXPECT_EQ(sB, c.sB);
    EXPECT_EQ(sT, c.sT);
    EXPECT_NEAR(dB, c.dB, 1e-12);
    EXPECT_NEAR(dT, c.dT, 1e-12);
  }
  EXPECT_NEAR(20 * t2, 0.6984, 5e-5);
}

TEST_F(TaperHelper, OpenTaperSides) {
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(3));
  CAcDbPath4AxisHelper h(p.get());
  struct Case {
    bool baseToTop;
    int right;
    double base;
    int sT, sB;
    double dT, dB;  // in units of tan(a)
  };
  const Case cases[] = {
      {false, 1, 5, -1, 1, 15, 5},  {true, 1, 5, 1, -1, 15, 5},    {true, -1, 5, -1, 1, 15, 5},
      {false, 1, -4, 1, 1, 24, 4}, {false, -1, 26, -1, -1, 6, 26},
  };
  const double a = 0.1, t = std::tan(a);
  for (const Case& c : cases) {
    int sT = 0, sB = 0;
    double dT = 0, dB = 0;
    h.Calc_TaperSide_Open(sT, dT, sB, dB, c.baseToTop, c.right, 20.0, c.base, a);
    EXPECT_EQ(sT, c.sT) << c.base;
    EXPECT_EQ(sB, c.sB) << c.base;
    EXPECT_NEAR(dT, c.dT * t, 1e-12) << c.base;
    EXPECT_NEAR(dB, c.dB * t, 1e-12) << c.base;
  }
}

TEST_F(TaperHelper, NodeOffsetsKeepTheSignOfTheHeight) {
  COffsetNodePtrList nodes;
  COffsetNode* n = new COffsetNode;
  n->m_dStartAngle = 2.0;
  n->m_dEndAngle = -3.0;
  nodes.AddTail(n);
  CAcDbPath4AxisHelper::Calc_NodeOffset(nodes, -10.0);
  EXPECT_NEAR(n->m_dStartOffset, -10 * std::tan(2 * kPi / 180), 1e-12);
  EXPECT_NEAR(n->m_dEndOffset, 10 * std::tan(3 * kPi / 180), 1e-12);
  DeleteList_OffsetNode(nodes);
}

// ---- pairing and matching ----

TEST_F(TaperHelper, PairingByIdentifiers) {
  // Three base elements each: the start pair and one pair per element.
  {
    Contour btm, top;
    offtest::Build(btm, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, false);
    offtest::Build(top, {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}, false);
    CPath4AxisNodeList nodes;
    ASSERT_TRUE(CAcDbPath4AxisHelper::Calc_PathNode_ById(btm.list, top.list, nodes));
    ASSERT_EQ(nodes.GetCount(), 4);
    EXPECT_LT(Dist(nodes.GetHead()->m_ptLower, {0, 0}), 1e-12);
    EXPECT_LT(Dist(nodes.GetHead()->m_ptUpper, {1, 1}), 1e-12);
    EXPECT_LT(Dist(nodes.GetTail()->m_ptLower, {0, 10}), 1e-12);
    EXPECT_LT(Dist(nodes.GetTail()->m_ptUpper, {1, 9}), 1e-12);
    DeleteList_PathNode(nodes);
  }
  // A corner arc on the lower face only: its end pairs with the end of the upper base element.
  {
    Contour btm, top;
    btm.list.AddTail(offtest::NewLine(0, -1, 10, -1, 10000));
    btm.list.AddTail(offtest::NewBulgeArc(10, -1, 11, 0, std::tan(kPi / 8), 10001));
    btm.list.AddTail(offtest::NewLine(11, 0, 11, 10, 10100));
    top.list.AddTail(offtest::NewLine(0, 0, 10, 0, 10000));
    top.list.AddTail(offtest::NewLine(10, 0, 10, 10, 10100));
    CPath4AxisNodeList nodes;
    ASSERT_TRUE(CAcDbPath4AxisHelper::Calc_PathNode_ById(btm.list, top.list, nodes));
    ASSERT_EQ(nodes.GetCount(), 4);
    POSITION pos = nodes.FindIndex(2);
    const CAcDbPath4AxisNode* extra = nodes.GetAt(pos);
    EXPECT_LT(Dist(extra->m_ptLower, {11, 0}), 1e-9);
    EXPECT_LT(Dist(extra->m_ptUpper, {10, 0}), 1e-9);
    DeleteList_PathNode(nodes);
  }
  // Runs of two and three inserted elements are matched by length.
  {
    Contour btm, top;
    btm.list.AddTail(offtest::NewLine(0, 0, 10, 0, 10000));
    btm.list.AddTail(offtest::NewLine(10, 0, 12, 0, 10001));
    btm.list.AddTail(offtest::NewLine(12, 0, 14, 0, 10002));
    top.list.AddTail(offtest::NewLine(0, 0, 10, 0, 10000));
    for (int i = 0; i < 3; ++i) top.list.AddTail(offtest::NewLine(10 + 2 * i, 0, 12 + 2 * i, 0, 10001 + i));
    CPath4AxisNodeList nodes;
    ASSERT_TRUE(CAcDbPath4AxisHelper::Calc_PathNode_ById(btm.list, top.list, nodes));
    // Fractions 1/2, 1 and 1/3, 2/3, 1: four distinct ones.
    EXPECT_EQ(nodes.GetCount(), 2 + 4);
    DeleteList_PathNode(nodes);
  }
  Contour empty, one;
  offtest::Build(one, {{0, 0, 0}, {1, 0, 0}}, false);
  CPath4AxisNodeList nodes;
  EXPECT_FALSE(CAcDbPath4AxisHelper::Calc_PathNode_ById(empty.list, one.list, nodes));
  EXPECT_TRUE(nodes.IsEmpty());
}

TEST_F(TaperHelper, MatchPointsMergeCloseFractions) {
  // Chain A ends an element at 0.5, chain B at 0.50002: one common fraction.
  Contour a, b;
  a.list.AddTail(offtest::NewLine(0, 0, 50, 0, 10000));
  a.list.AddTail(offtest::NewLine(50, 0, 100, 0, 10100));
  b.list.AddTail(offtest::NewLine(0, 5, 50.002, 5, 10000));
  b.list.AddTail(offtest::NewLine(50.002, 5, 100, 5, 10100));
  CPoint2dPtrList pa, pb;
  CAcDbPath4AxisHelper::Calc_MatchPoints_ByLength(a.list, pa, b.list, pb);
  ASSERT_EQ(pa.GetCount(), 2);
  ASSERT_EQ(pb.GetCount(), 2);
  // A's value is kept: B's point lies at its own fraction 0.5.
  EXPECT_LT(Dist(*pa.GetHead(), {50, 0}), 1e-9);
  EXPECT_LT(Dist(*pb.GetHead(), {50, 5}), 1e-6);
  DeleteList_Point2d(pa);
  DeleteList_Point2d(pb);
  // Unequal runs become equal element counts.
  Contour c, d;
  offtest::Build(c, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  offtest::Build(d, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {20, 0, 0}}, false);
  CAcDbPath4AxisHelper::Match_ByLength(c.list, d.list);
  EXPECT_EQ(c.Count(), d.Count());
  EXPECT_NEAR(CCurveHelper::GetEntListLength(c.list), 20.0, 1e-9);
  // Arcs against lines: the arcs are broken too, and the chains keep their lengths and joins.
  Contour arcs, lines;
  arcs.list.AddTail(CCurveHelper::NewArc2d({0, 0}, 7, 0.0, kPi / 2, true));
  arcs.list.AddTail(CCurveHelper::NewArc2d({0, 0}, 7, kPi / 2, kPi, true));
  offtest::Build(lines, {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {10, 2, 0}}, false);
  const double arcLength = CCurveHelper::GetEntListLength(arcs.list);
  CAcDbPath4AxisHelper::Match_ByLength(arcs.list, lines.list);
  EXPECT_EQ(arcs.Count(), 4);
  EXPECT_EQ(lines.Count(), 4);
  EXPECT_NEAR(CCurveHelper::GetEntListLength(arcs.list), arcLength, 1e-4);
  EXPECT_TRUE(offtest::ChainJoins(arcs.list, 1e-4));
}

TEST_F(TaperHelper, ArcSamplingKeepsTheChordWithinTolerance) {
  struct Case {
    double r, sweep;
    double step;  // step length along the arc
  };
  const Case cases[] = {{10.0, 1.0, 10 * 2 * std::acos(1 - 0.00001)}, {0.01, kPi, 0.005}};
  for (const Case& c : cases) {
    std::unique_ptr<CGeEnt2d> arc(CCurveHelper::NewArc2d({0, 0}, c.r, 0.0, c.sweep, true));
    CDoublePtrList f;
    CAcDbPath4AxisHelper::Calc_EntFractions(arc.get(), f);
    const int n = static_cast<int>(std::ceil(c.r * c.sweep / c.step));
    ASSERT_EQ(f.GetCount(), n) << c.r;
    EXPECT_EQ(*f.GetTail(), 1.0);
    // Above the 0.005 minimum step every chord stays within 0.0001 of the arc.
    const double chordAngle = c.sweep / n;
    if (c.step > 0.005) {
      EXPECT_LE(c.r * (1 - std::cos(chordAngle / 2)), 0.0001 + 1e-12) << c.r;
    }
    DeleteList_Double(f);
  }
  EXPECT_NEAR(2 * std::acos(0.99999), 0.008944, 5e-7);
  std::unique_ptr<CGeEnt2d> line(CAcDbPath4AxisHelper::Make_Line2d({0, 0}, {5, 0}));
  CDoublePtrList f;
  CAcDbPath4AxisHelper::Calc_EntFractions(line.get(), f);
  ASSERT_EQ(f.GetCount(), 1);
  DeleteList_Double(f);
}

// ---- chain breaking and whole circles ----

TEST_F(TaperHelper, BreakingAChainAtPointsAlongIt) {
  struct Case {
    std::vector<offtest::Vtx> outline;
    std::vector<AcGePoint2d> points;
    std::vector<double> lengths;
    size_t messages;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {10, 0, 0}}, {{2, 0}, {5, 0}, {10, 0}}, {2, 3, 5}, 0},
      {{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {{10, 0}, {20, 0}}, {10, 10}, 0},
      // 0.0005 before the end counts as the end.
      {{{0, 0, 0}, {10, 0, 0}}, {{9.9995, 0}, {10, 0}}, {10}, 0},
      // Fewer points than elements: the message, and the reached element is still broken.
      {{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {{4, 0}}, {4, 6, 10}, 1},
  };
  for (const Case& c : cases) {
    Contour chain;
    offtest::Build(chain, c.outline, false);
    CPoint2dPtrList pts;
    for (const AcGePoint2d& p : c.points) pts.AddTail(new AcGePoint2d(p));
    const size_t before = Messages().size();
    CAcDbPath4AxisHelper::Calc_BreakEntByPyList(chain.list, pts);
    EXPECT_EQ(Messages().size(), before + c.messages);
    ASSERT_EQ(static_cast<size_t>(chain.Count()), c.lengths.size());
    for (size_t i = 0; i < c.lengths.size(); ++i) EXPECT_NEAR(chain.At(int(i))->GetLength(), c.lengths[i], 1e-9) << i;
    EXPECT_TRUE(offtest::ChainJoins(chain.list, 1e-9));
    DeleteList_Point2d(pts);
  }
}

TEST_F(TaperHelper, BreakPointsOnAnArc) {
  // A quarter arc counter-clockwise: 0.001 rad past the start breaks it, 0.0015 rad before the
  // end does not.
  std::unique_ptr<CGeEnt2d> arc(CCurveHelper::NewArc2d({0, 0}, 10, 0.0, kPi / 2, true));
  const double a = 0.001, b = kPi / 2 - 0.0015;
  EXPECT_TRUE(CAcDbPath4AxisHelper::IsPtBeforeEntEnd(arc.get(), {10 * std::cos(a), 10 * std::sin(a)}));
  EXPECT_FALSE(CAcDbPath4AxisHelper::IsPtBeforeEntEnd(arc.get(), {10 * std::cos(b), 10 * std::sin(b)}));
  Contour chain;
  chain.list.AddTail(arc.release());
  CPoint2dPtrList pts;
  pts.AddTail(new AcGePoint2d(10 * std::cos(kPi / 6), 10 * std::sin(kPi / 6)));
  pts.AddTail(new AcGePoint2d(0, 10));
  CAcDbPath4AxisHelper::Calc_BreakEntByPyList(chain.list, pts);
  ASSERT_EQ(chain.Count(), 2);
  EXPECT_NEAR(chain.At(0)->GetLength(), 10 * kPi / 6, 1e-9);
  EXPECT_NEAR(chain.At(1)->GetLength(), 10 * kPi / 3, 1e-9);
  EXPECT_TRUE(offtest::ChainJoins(chain.list, 1e-9));
  DeleteList_Point2d(pts);
}

TEST_F(TaperHelper, WherePointsLieOnElements) {
  std::unique_ptr<CGeEnt2d> line(CAcDbPath4AxisHelper::Make_Line2d({0, 0}, {10, 0}));
  std::unique_ptr<CGeEnt2d> ccw(CCurveHelper::NewArc2d({0, 0}, 5, 0.0, kPi / 2, true));
  std::unique_ptr<CGeEnt2d> cw(CCurveHelper::NewArc2d({0, 0}, 5, 0.0, kPi / 2, false));
  std::unique_ptr<CGeEnt2d> dot(CAcDbPath4AxisHelper::Make_PlaceholderPoint({3, 3}));
  struct Case {
    CGeEnt2d* e;
    AcGePoint2d p;
    bool on;
    int code;
  };
  const double s = 5 / std::sqrt(2.0);
  const Case cases[] = {
      {line.get(), {0, 0}, true, 1},   {line.get(), {4, 0}, true, 2},   {line.get(), {10, 0}, true, 3},
      {line.get(), {12, 0}, false, 0}, {line.get(), {4, 1}, false, 0},  {ccw.get(), {5, 0}, true, 1},
      {ccw.get(), {s, s}, true, 2},    {ccw.get(), {0, 5}, true, 3},    {cw.get(), {5, 0}, true, 3},
      {cw.get(), {0, 5}, true, 1},     {ccw.get(), {-5, 0}, false, 0},  {ccw.get(), {0, -5}, false, 0},
      {dot.get(), {3, 3}, true, 3},    {dot.get(), {3, 3.1}, false, 0},
  };
  for (const Case& c : cases) {
    int code = -1;
    EXPECT_EQ(CAcDbPath4AxisHelper::Judge_PtOnEnt(c.p.x, c.p.y, c.e, code), c.on) << c.p.x << "," << c.p.y;
    EXPECT_EQ(code, c.code) << c.p.x << "," << c.p.y;
  }
}

TEST_F(TaperHelper, WholeCircleRebuiltAtFractions) {
  // A whole circle of radius 4 travelled clockwise from angle 0, as three arcs.
  Contour chain;
  for (int i = 0; i < 3; ++i)
    chain.list.AddTail(CCurveHelper::NewArc2d({1, 1}, 4, -2 * kPi * (i + 1) / 3, -2 * kPi * i / 3, false));
  Curves face;
  CCurveHelper::Trans_EntToCurve(face.curves, face.flags, 0.0, chain.list);
  CDoublePtrList fractions;
  fractions.AddTail(new double(0.25));
  fractions.AddTail(new double(1.0));
  CAcDbPath4AxisHelper::Rebuild_WholeCircleByFraction(chain.list, face.curves, face.flags, fractions, true);
  DeleteList_Double(fractions);
  ASSERT_EQ(chain.Count(), 2);
  EXPECT_NEAR(chain.At(0)->GetLength(), 2 * kPi * 4 / 4, 1e-9);
  EXPECT_NEAR(chain.At(1)->GetLength(), 2 * kPi * 4 * 3 / 4, 1e-9);
  EXPECT_LT(Dist(Start(chain.At(0)), {5, 1}), 1e-9);
  // Clockwise: a quarter turn from (5, 1) ends at the bottom.
  EXPECT_LT(Dist(End(chain.At(0)), {1, -3}), 1e-9);
  EXPECT_TRUE(offtest::ChainJoins(chain.list, 1e-9));
  EXPECT_LT(Dist(End(chain.At(1)), {5, 1}), 1e-9);
  EXPECT_EQ(face.curves.GetCount(), 2);
  // Following another chain: its cumulative fractions.
  Contour other;
  offtest::Build(other, {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, false);
  CAcDbPath4AxisHelper::Rebuild_WholeCircleByChain(chain.list, face.curves, face.flags, other.list);
  ASSERT_EQ(chain.Count(), 2);
  EXPECT_NEAR(chain.At(0)->GetLength(), 2 * kPi * 4 / 4, 1e-9);
}

TEST_F(TaperHelper, ClosedCurveChains) {
  struct Case {
    double gap;
    bool backwards;
    bool closed;
  };
  const Case cases[] = {{0.0, false, true}, {0.0009, false, true}, {0.002, false, false}, {0.0, true, true}};
  for (const Case& c : cases) {
    Curves chain;
    chain.Line({0, 0}, {10, 0}).Line({10, 0}, {10, 10}).Line({10, 10}, {0, c.gap});
    if (c.backwards) {
      // The last line drawn the other way round and flagged so.
      delete chain.curves.RemoveTail();
      delete chain.flags.RemoveTail();
      chain.Line({0, 0}, {10, 10}, false);
    }
    bool closed = !c.closed;
    ASSERT_TRUE(CAcDbPath4AxisHelper::IsCurveChainClosed(closed, chain.curves, chain.flags));
    EXPECT_EQ(closed, c.closed) << c.gap;
  }
  Curves none;
  bool closed = true;
  EXPECT_FALSE(CAcDbPath4AxisHelper::IsCurveChainClosed(closed, none.curves, none.flags));
}

// ---- step split and cut offsets ----

TEST_F(TaperHelper, StepSplitPoint) {
  struct Case {
    std::vector<offtest::Vtx> outline;
    double step;
    int element;  // -1 none
    double fraction;
    bool ok;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {10, 0, 0}, {10, 3, 0}}, 5.0, 0, 0.8, true},
      {{{0, 0, 0}, {10, 0, 0}, {10, 3, 0}}, 0.00005, -1, 1.0, true},
      {{{0, 0, 0}, {10, 0, 0}, {10, 3, 0}}, 3.0, 1, 0.0, true},
      {{{0, 0, 0}, {10, 0, 0}, {10, 3, 0}}, 13.00005, 0, 0.0, true},
      {{{0, 0, 0}, {10, 0, 0}, {10, 3, 0}}, 20.0, -1, 1.0, false},
  };
  for (const Case& c : cases) {
    Contour chain;
    offtest::Build(chain, c.outline, false);
    CGeEnt2d* split = nullptr;
    double f = -1;
    const size_t before = Messages().size();
    EXPECT_EQ(CAcDbPath4AxisHelper::Calc_TaiJieSplit(chain.list, c.step, split, f), c.ok) << c.step;
    EXPECT_EQ(split, c.element < 0 ? nullptr : chain.At(c.element)) << c.step;
    EXPECT_NEAR(f, c.fraction, 1e-9) << c.step;
    EXPECT_EQ(Messages().size(), before + (c.ok ? 0 : 1));
  }
  EXPECT_EQ(Messages().back(), std::string(g_pLangStrings->m_strErrStepLongerThanPath));
}

TEST_F(TaperHelper, SplitIntoMainAndStepParts) {
  // A rectangle with a corner arc inserted after the split element (id 10101).
  Contour chain;
  chain.list.AddTail(offtest::NewLine(0, 0, 10, 0, 10000));
  chain.list.AddTail(offtest::NewLine(10, 0, 10, 10, 10100));
  chain.list.AddTail(offtest::NewBulgeArc(10, 10, 9, 11, std::tan(kPi / 8), 10101));
  chain.list.AddTail(offtest::NewLine(9, 11, 0, 11, 10200));
  struct Case {
    int element;
    double f;
    int main, step;
    double mainLength;
  };
  const double total = CCurveHelper::GetEntListLength(chain.list);
  const Case cases[] = {
      {1, 0.4, 2, 3, 14.0}, {1, 0.00005, 1, 3, 10.0}, {1, 0.99995, 2, 2, 20.0}, {2, 0.5, 3, 2, 20 + kPi / 4},
      {-1, 1.0, 4, 0, total},
  };
  for (const Case& c : cases) {
    Contour main, step;
    CGeEnt2d* split = c.element < 0 ? nullptr : chain.At(c.element);
    ASSERT_TRUE(CAcDbPath4AxisHelper::Split_EntList(main.list, step.list, chain.list, split, c.f));
    EXPECT_EQ(main.Count(), c.main) << c.element << " " << c.f;
    EXPECT_EQ(step.Count(), c.step) << c.element << " " << c.f;
    const double lm = CCurveHelper::GetEntListLength(main.list), ls = CCurveHelper::GetEntListLength(step.list);
    EXPECT_NEAR(lm, c.mainLength, 1e-4);
    EXPECT_NEAR(lm + ls, total, 1e-4);
    for (CGeEnt2d* e : main.Items()) EXPECT_GT(e->GetLength(), 0.0001);
    for (CGeEnt2d* e : step.Items()) EXPECT_GT(e->GetLength(), 0.0001);
    EXPECT_TRUE(offtest::ChainJoins(main.list, 1e-9));
    EXPECT_TRUE(offtest::ChainJoins(step.list, 1e-9));
  }
}

TEST_F(TaperHelper, TaperAndCutOffsetsCombine) {
  struct Case {
    int t;
    double a;
    int c;
    double b;
    int side;
    double dist;
  };
  const Case cases[] = {
      {1, 0.35, -1, 0.15, 1, 0.20}, {1, 0.35, 1, 0.15, 1, 0.50}, {1, 0.15, -1, 0.35, -1, 0.20},
      {-1, 0.2, 1, 0.2, 1, 0.0},
      // Without compensation the taper alone.
      {-1, 0.35, 0, 0.15, -1, 0.35},
  };
  for (const Case& c : cases) {
    int side = 7;
    double dist = -1;
    CAcDbPath4AxisHelper::Combine_Offset(side, dist, c.t, c.a, c.c, c.b);
    EXPECT_EQ(side, c.side) << c.a << " " << c.b;
    EXPECT_NEAR(dist, c.dist, 1e-12) << c.a << " " << c.b;
  }
}

// A circular segment (the arc of R5 about the origin over its chord at y = -3), drawn as a path's
// contour is: from the middle of its chord (half the chord, the arc, the other half), or from a
// corner of the chord (the chord one line, then the arc; or the arc, then the chord), moved into
// the segment by d through the taper offset and the per-cut offset (d the upper face's taper over
// 20 at 3, 6 and 10 degrees, less or more the compensation 0.1, and the compensation alone): the
// chord moves up by d, the arc shrinks to 5 - d, and they meet where the moved chord crosses the
// smaller circle, worked out here on its own. Every point of the offset lies on that outline and
// the offset is as long as it (an offset that collapses to an arc of no length, or cuts a corner
// off, fails), and it starts where the drawn contour does, moved.
TEST_F(TaperHelper, ACircularSegmentShrinksToItsOwnOutlineWhereverItStarts) {
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(1));
  CAcDbPath4AxisHelper h(p.get());
  struct Row {
    const char* name;
    std::vector<offtest::Vtx> outline;
    int startSide;  // where the offset starts: -1 the moved chord's left end, +1 its right end, 0 its middle
  };
  const Row rows[] = {
      {"mid-chord", {{0, -3, 0}, {4, -3, 2.0}, {-4, -3, 0}}, 0},
      {"chord from its left corner", {{-4, -3, 0}, {4, -3, 2.0}}, -1},
      {"arc from the chord's right corner", {{4, -3, 2.0}, {-4, -3, 0}}, 1},
  };
  const double lean[] = {20 * std::tan(3 * kPi / 180), 20 * std::tan(6 * kPi / 180), 20 * std::tan(10 * kPi / 180)};
  std::vector<double> distances = {0.1};
  for (const double l : lean) distances.insert(distances.end(), {l - 0.1, l + 0.1});
  for (const Row& row : rows) {
    for (const bool taper : {true, false}) {
      for (const double d : distances) {
        SCOPED_TRACE(std::string(row.name) + (taper ? ", taper offset " : ", per-cut offset ") + std::to_string(d));
        Contour c;
        offtest::Build(c, row.outline, true);
        ASSERT_TRUE(taper ? h.Offset_Taper(c.list, d, -1) : h.Offset_Cut(c.list, d, -1));
        const double r = 5 - d, y = -3 + d, x = std::sqrt(r * r - y * y);
        const double sweep = 2 * kPi - 2 * std::atan2(x, -y);
        double length = 0;
        for (CGeEnt2d* e : c.Items()) {
          length += e->GetLength();
          for (int k = 0; k <= 16; ++k) {
            double px, py;
            e->GetPtAtParam(px, py, k / 16.0);
            const double off = std::min(std::fabs(py - y) + std::max(0.0, std::fabs(px) - x),
                                        py >= y - 1e-9 || std::fabs(px) >= x ? std::fabs(std::hypot(px, py) - r) : 1e9);
            EXPECT_LT(off, 1e-6) << "(" << px << ", " << py << ") off the segment's outline";
          }
        }
        EXPECT_NEAR(length, 2 * x + r * sweep, 1e-6);
        ASSERT_GT(c.Count(), 0);
        EXPECT_LT(Dist(Start(c.Items().front()), AcGePoint2d(row.startSide * x, y)), 1e-9);
        EXPECT_TRUE(offtest::ChainJoins(c.list, 1e-6));
      }
    }
  }
}

// ---- whole regenerations ----

// A closed rounded rectangle, 2 degrees positive taper on a 20 mm plate drawn at mid height:
// each face lies tan(2 deg) x 10 from the drawn contour (outwards below, inwards above), and each
// cut's polylines lie at that cut's offset from their face.
TEST_F(TaperHelper, ConstTaperFacesAndCutsLieAtTheirOffsets) {
  const double t10 = 10 * std::tan(2 * kPi / 180);
  struct Case {
    INT offsetType;
    double comp;
    int cutSide;  // +1 outwards
  };
  const Case cases[] = {{2, 0.1, 1}, {1, 0.1, -1}, {0, 0.1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetType);
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewRoundedRectPath());
    p->m_GY_nOffsetType = c.offsetType;
    p->m_GY_doOffset = c.comp;
    Contour drawn;
    CCurveHelper::Trans_CurveListToEnt(drawn.list, p->m_listCurve, p->m_listCurveDir);
    CCurveHelper::NumberEntList(drawn.list);
    CAcDbPath4AxisHelper h(p.get());
    ASSERT_TRUE(h.Calc_Path_ConstTaper());
    ASSERT_TRUE(h.m_bOffsetOk_Btm && h.m_bOffsetOk_Top);
    EXPECT_TRUE(offtest::CheckOffset(drawn.list, h.m_listEntBtm, offtest::Single(t10)));
    EXPECT_TRUE(offtest::CheckOffset(drawn.list, h.m_listEntTop, offtest::Single(t10)));
    // The lower face is the larger one.
    EXPECT_GT(CCurveHelper::GetEntListLength(h.m_listEntBtm), CCurveHelper::GetEntListLength(h.m_listEntTop));
    // The faces as the entity's curves, at their heights.
    Contour btmCurves, topCurves;
    CCurveHelper::Trans_CurveListToEnt(btmCurves.list, p->m_listCurveLower, p->m_listCurveLowerDir);
    CCurveHelper::NumberEntList(btmCurves.list);
    EXPECT_TRUE(offtest::CheckOffset(drawn.list, btmCurves.list, offtest::Single(t10)));
    AcGePoint3d z;
    p->m_listCurveUpper.GetHead()->getStartPoint(z);
    EXPECT_EQ(z.z, 20.0);
    // Nodes pair points of the two faces.
    ASSERT_GE(p->m_listNode.GetCount(), h.m_listEntBtm.GetCount() + 1);
    for (POSITION pos = p->m_listNode.GetHeadPosition(); pos != nullptr;) {
      const CAcDbPath4AxisNode* n = p->m_listNode.GetNext(pos);
      EXPECT_TRUE(CCurveHelper::PtIsOnEntList(n->m_ptLower.x, n->m_ptLower.y, &h.m_listEntBtm));
      EXPECT_TRUE(CCurveHelper::PtIsOnEntList(n->m_ptUpper.x, n->m_ptUpper.y, &h.m_listEntTop));
    }
    const double cuts[3] = {0.06, 0.03, 0.01};
    for (int i = 0; i <= 2; ++i) {
      SCOPED_TRACE(i);
      Contour lower, upper;
      CCurveHelper::Trans_CurveListToEnt(lower.list, p->m_listPassLower[i], p->m_listPassLowerDir[i]);
      CCurveHelper::Trans_CurveListToEnt(upper.list, p->m_listPassUpper[i], p->m_listPassUpperDir[i]);
      CCurveHelper::NumberEntList(lower.list);
      CCurveHelper::NumberEntList(upper.list);
      // From the drawn contour: the face's taper offset combined with the cut.
      const double cut = c.cutSide == 0 ? 0.0 : cuts[i] + c.comp;
      const double lowerDist = t10 + c.cutSide * cut;   // outwards
      const double upperDist = t10 - c.cutSide * cut;   // inwards
      EXPECT_TRUE(offtest::CheckOffset(drawn.list, lower.list, offtest::Single(std::fabs(lowerDist))));
      EXPECT_TRUE(offtest::CheckOffset(drawn.list, upper.list, offtest::Single(std::fabs(upperDist))));
      // And from the face itself: the cut's own offset (lower face outwards for side +1).
      if (c.cutSide != 0) {
        EXPECT_TRUE(offtest::CheckOffset(h.m_listEntBtm, lower.list, offtest::Single(cut)));
        EXPECT_TRUE(offtest::CheckOffset(h.m_listEntTop, upper.list, offtest::Single(cut)));
      }
      EXPECT_TRUE(p->m_listPassTaiJieLower[i].IsEmpty());
    }
  }
}

// A variable taper drawn on the bottom face whose every element keeps 2 degrees at both ends,
// leaning to the left (inwards): the lower face is the drawn contour, the upper one lies
// tan(2 deg) x 20 inside it.
TEST_F(TaperHelper, VariableTaperFacesFollowTheNodeAngles) {
  const double t20 = 20 * std::tan(2 * kPi / 180);
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewRoundedRectPath());
  p->m_nTaperType = kTaperVariable;
  p->m_nBaseLevelType = 0;
  Contour drawn;
  CCurveHelper::Trans_CurveListToEnt(drawn.list, p->m_listCurve, p->m_listCurveDir);
  CCurveHelper::NumberEntList(drawn.list);
  int index = 0;
  for (CGeEnt2d* e : drawn.Items()) {
    COffsetNode* n = new COffsetNode;
    n->m_nIndex = index++;
    n->m_bIsLine = e->m_nType == GE_KIND_LINE ? 1 : 0;
    n->m_dStartAngle = n->m_dEndAngle = 2.0;
    n->m_bSameAngle = 1;
    n->m_nStartSide = n->m_nEndSide = -1;
    p->m_listOffsetNode.AddTail(n);
  }
  CAcDbPath4AxisHelper h(p.get());
  ASSERT_TRUE(h.Calc_Path_VariableTaper());
  EXPECT_TRUE(offtest::CheckOffset(drawn.list, h.m_listEntBtm, offtest::Single(0.0)));
  EXPECT_TRUE(offtest::CheckOffset(drawn.list, h.m_listEntTop, offtest::Single(t20)));
  EXPECT_NEAR(CCurveHelper::GetEntListLength(h.m_listEntBtm), CCurveHelper::GetEntListLength(drawn.list), 1e-9);
  EXPECT_LT(CCurveHelper::GetEntListLength(h.m_listEntTop), CCurveHelper::GetEntListLength(drawn.list) - 1.0);
  EXPECT_GE(p->m_listNode.GetCount(), h.m_listEntBtm.GetCount() + 1);
  EXPECT_FALSE(p->m_listPassLower[2].IsEmpty());
  // The nodes' own values are not touched: the offsets ran on copies.
  EXPECT_EQ(p->m_listOffsetNode.GetHead()->m_dStartOffset, 0.0);
}

// The step and the one-time step of a regeneration: the step part is the last m_GY_doTaiJie of
// the upper contour, the one-time step made at its own offset.
TEST_F(TaperHelper, StepPartsOfTheCuts) {
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewRoundedRectPath());
  p->m_GY_doTaiJie = 5.0;
  p->m_GY_bTaiJieOneTime = true;
  p->m_GY_doOffsetOfTaiJie = 0.02;
  p->m_GY_nOffsetType = 2;
  CAcDbPath4AxisHelper h(p.get());
  ASSERT_TRUE(h.Calc_Path_ConstTaper());
  // The split keeps the upper face's element and fraction, so each cut's step part differs from
  // 5 mm only by what its offset adds at the contour's end.
  for (int i = 0; i <= 2; ++i) {
    EXPECT_NEAR(CCurveHelper::GetEntListLength(h.m_listEntTop_TaiJie[i]), 5.0, 0.2) << i;
    ASSERT_FALSE(h.m_listEntTop_TaiJie[i].IsEmpty());
    // The two parts meet.
    EXPECT_LT(Dist(End(h.m_listEntTop_Cut[i].GetTail()), Start(h.m_listEntTop_TaiJie[i].GetHead())), 1e-6);
    EXPECT_EQ(p->m_listPassTaiJieUpper[i].GetCount(), h.m_listEntTop_TaiJie[i].GetCount());
  }
  EXPECT_FALSE(h.m_listEntTop_OneTime.IsEmpty());
  EXPECT_FALSE(h.m_listEntBtm_OneTime.IsEmpty());
  EXPECT_EQ(p->m_listTaiJieOnceUpper.GetCount(), h.m_listEntTop_OneTime.GetCount());
  EXPECT_EQ(p->m_listTaiJieOnceLower.GetCount(), h.m_listEntBtm_OneTime.GetCount());
}

TEST_F(TaperHelper, RegenerationOfTheKinds) {
  // Kind 1 through the entity: the start data and the label.
  {
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewRoundedRectPath());
    ASSERT_TRUE(p->Calc_Track());
    EXPECT_FALSE(p->m_listNode.IsEmpty());
    EXPECT_EQ(p->m_ptArrow.z, 10.0);
    EXPECT_NEAR(p->m_vecArrow.length(), 1.0, 1e-9);
    ASSERT_NE(p->m_pTipLabel, nullptr);
    // The source curves lie at the base level.
    AcGePoint3d a;
    p->m_listCurve.GetHead()->getStartPoint(a);
    EXPECT_EQ(a.z, 10.0);
  }
  // Kind 5 with a closed lower and an open upper contour fails the closed-chain test: the
  // regeneration fails instead of leaving a path without passes.
  {
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(5));
    Curves lower, upper;
    lower.Line({0, 0}, {10, 0}).Line({10, 0}, {10, 10}).Line({10, 10}, {0, 0});
    upper.Line({1, 1}, {9, 1}).Line({9, 1}, {9, 9});
    CCurveHelper::MoveList_Curve(lower.curves, p->m_listCurveLower);
    CCurveHelper::MoveList_Bool(lower.flags, p->m_listCurveLowerDir);
    CCurveHelper::MoveList_Curve(upper.curves, p->m_listCurveUpper);
    CCurveHelper::MoveList_Bool(upper.flags, p->m_listCurveUpperDir);
    EXPECT_FALSE(p->Calc_Track());
  }
  // Kind 5: two different closed contours of unequal counts matched by length; the upper one
  // drawn 30 mm to the right.
  for (bool byLength : {true, false}) {
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(5));
    p->m_zd_doh = 20.0;
    Curves lower, upper;
    lower.Line({0, 0}, {10, 0}).Line({10, 0}, {10, 10}).Line({10, 10}, {0, 10}).Line({0, 10}, {0, 0});
    upper.Line({31, 1}, {39, 1}).Line({39, 1}, {35, 9}).Line({35, 9}, {31, 1});
    CCurveHelper::MoveList_Curve(lower.curves, p->m_listCurveLower);
    CCurveHelper::MoveList_Bool(lower.flags, p->m_listCurveLowerDir);
    CCurveHelper::MoveList_Curve(upper.curves, p->m_listCurveUpper);
    CCurveHelper::MoveList_Bool(upper.flags, p->m_listCurveUpperDir);
    p->m_doDifferentContour_ReleaveTopX = 30.0;
    p->m_bDifferentContour_MatchByLength = byLength;
    ASSERT_TRUE(p->Calc_Track());
    ASSERT_GE(p->m_listNode.GetCount(), 6);
    // Every upper node lies on the upper contour where it is drawn.
    Contour drawnTop;
    CCurveHelper::Trans_CurveListToEnt(drawnTop.list, p->m_listCurveUpper, p->m_listCurveUpperDir);
    for (POSITION pos = p->m_listNode.GetHeadPosition(); pos != nullptr;) {
      const CAcDbPath4AxisNode* n = p->m_listNode.GetNext(pos);
      EXPECT_TRUE(CCurveHelper::PtIsOnEntList(n->m_ptUpper.x, n->m_ptUpper.y, &drawnTop.list));
    }
    EXPECT_NEAR(p->m_ptArrowUpper.x, 31.0, 1e-9);
    EXPECT_EQ(p->m_ptArrowUpper.z, 20.0);
  }
}

// Sync lines at the ends and segments empty on one face: placeholders at the sync point.
TEST_F(TaperHelper, SyncSegmentsBalancedWithPlaceholders) {
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(5));
  CAcDbPath4AxisHelper h(p.get());
  struct Sync {
    double lowerPos, upperPos;
    AcGePoint2d lower, upper;
  };
  struct Case {
    std::vector<Sync> lines;
    int placeholdersTop, placeholdersBtm;
  };
  // Lower: three lines (0,0)-(10,0)-(10,10)-(20,10); upper: one line (0,5)-(20,5).
  const Case cases[] = {
      // At the start of both: nothing cut before it.
      {{{0.0, 0.0, {0, 0}, {0, 5}}}, 0, 0},
      // Lower (10, 10) tied to the upper start: two lower elements against none.
      {{{2.0 / 3.0, 0.0, {10, 10}, {0, 5}}}, 2, 0},
      // Lower start tied to the upper end: the upper line against one lower placeholder, then the
      // three lower lines against three upper ones at the upper end.
      {{{0.0, 1.0, {0, 0}, {20, 5}}}, 3, 1},
  };
  for (const Case& c : cases) {
    Contour btm, top;
    offtest::Build(btm, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}}, false);
    offtest::Build(top, {{0, 5, 0}, {20, 5, 0}}, false);
    CSyncLinePtrList lines;
    for (const Sync& s : c.lines) {
      CSyncLine* l = new CSyncLine;
      l->m_doParam1 = s.lowerPos;
      l->m_doParam2 = s.upperPos;
      l->m_ptLower[0] = s.lower.x;
      l->m_ptLower[1] = s.lower.y;
      l->m_ptUpper[0] = s.upper.x;
      l->m_ptUpper[1] = s.upper.y;
      lines.AddTail(l);
    }
    ASSERT_TRUE(h.Match_BySyncLine(btm.list, top.list, lines));
    EXPECT_EQ(btm.Count(), top.Count());
    int dotsTop = 0, dotsBtm = 0;
    for (CGeEnt2d* e : top.Items()) dotsTop += e->m_bIsPoint;
    for (CGeEnt2d* e : btm.Items()) dotsBtm += e->m_bIsPoint;
    EXPECT_EQ(dotsTop, c.placeholdersTop);
    EXPECT_EQ(dotsBtm, c.placeholdersBtm);
    // A placeholder sits where the upper face pivots: at the upper sync point.
    for (CGeEnt2d* e : top.Items()) {
      if (e->m_bIsPoint) {
        EXPECT_LT(Dist(Start(e), c.lines[0].upper), 1e-12);
      }
    }
    EXPECT_NEAR(CCurveHelper::GetEntListLength(btm.list), 30.0, 1e-6);
    EXPECT_NEAR(CCurveHelper::GetEntListLength(top.list), 20.0, 1e-6);
    DeleteList_SyncLine(lines);
  }
}

// Without sync lines a whole circle against a square follows the square's fractions; two whole
// circles are both cut in thirds. The entity's curves of a rebuilt face are replaced.
TEST_F(TaperHelper, WholeCirclesMatchedWithoutSyncLines) {
  for (bool bothCircles : {false, true}) {
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(5));
    p->m_bWholeCircle_Btm = true;
    p->m_bWholeCircle_Top = bothCircles;
    CAcDbPath4AxisHelper h(p.get());
    Contour btm, top;
    for (int i = 0; i < 3; ++i) btm.list.AddTail(CCurveHelper::NewArc2d({0, 0}, 10, 2 * kPi * i / 3, 2 * kPi * (i + 1) / 3, true));
    CCurveHelper::Trans_EntToCurve(p->m_listCurveLower, p->m_listCurveLowerDir, 0.0, btm.list);
    if (bothCircles) {
      for (int i = 0; i < 2; ++i) top.list.AddTail(CCurveHelper::NewArc2d({0, 0}, 5, kPi * i, kPi * (i + 1), true));
      CCurveHelper::Trans_EntToCurve(p->m_listCurveUpper, p->m_listCurveUpperDir, 0.0, top.list);
    } else {
      offtest::Build(top, {{5, -5, 0}, {5, 5, 0}, {-5, 5, 0}, {-5, -5, 0}}, true);
    }
    CSyncLinePtrList none;
    ASSERT_TRUE(h.Match_BySyncLine(btm.list, top.list, none));
    ASSERT_EQ(btm.Count(), bothCircles ? 3 : 4);
    EXPECT_EQ(top.Count(), btm.Count());
    EXPECT_EQ(p->m_listCurveLower.GetCount(), btm.Count());
    for (CGeEnt2d* e : btm.Items()) EXPECT_NEAR(e->GetLength(), 2 * kPi * 10 / btm.Count(), 1e-9);
    EXPECT_TRUE(offtest::ChainJoins(btm.list, 1e-9));
  }
}

// Two contours of different counts with sync lines: cut into segments at them and balanced;
// an upper contour of no element fails the regeneration.
TEST_F(TaperHelper, DifferentContoursAlongSyncLines) {
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(5));
  CAcDbPath4AxisHelper h(p.get());
  Contour btm, top;
  offtest::Build(btm, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  offtest::Build(top, {{2, 2, 0}, {8, 2, 0}, {5, 8, 0}}, true);
  CSyncLinePtrList lines;
  CSyncLine* s = new CSyncLine;
  // The lower contour's (10, 5) tied to the upper contour's (6.5, 5).
  s->m_doParam1 = 0.375;
  s->m_doParam2 = 0.5;
  s->m_ptLower[0] = 10;
  s->m_ptLower[1] = 5;
  s->m_ptUpper[0] = 6.5;
  s->m_ptUpper[1] = 5;
  lines.AddTail(s);
  ASSERT_TRUE(h.Match_BySyncLine(btm.list, top.list, lines));
  ASSERT_EQ(btm.Count(), top.Count());
  EXPECT_TRUE(offtest::ChainJoins(btm.list, 1e-6));
  EXPECT_TRUE(offtest::ChainJoins(top.list, 1e-6));
  // The sync points are element ends at the same place in both chains.
  int atB = -1, atT = -1;
  for (int i = 0; i < btm.Count(); ++i) {
    if (Dist(End(btm.At(i)), {10, 5}) < 1e-6) atB = i;
    if (Dist(End(top.At(i)), {6.5, 5}) < 1e-6) atT = i;
  }
  EXPECT_GE(atB, 0);
  EXPECT_EQ(atB, atT);
  DeleteList_SyncLine(lines);
  // Counts that still differ are reported and pair nothing.
  btm.list.AddTail(offtest::NewLine(0, 0, 0, -1, 10900));
  CPath4AxisNodeList nodes;
  const size_t before = Messages().size();
  EXPECT_FALSE(h.Calc_PathNode_NumDiffer(btm.list, top.list, nodes));
  ASSERT_EQ(Messages().size(), before + 1);
  EXPECT_EQ(Messages().back(), kTaperNumDiffer);
  EXPECT_TRUE(nodes.IsEmpty());
  Contour empty;
  EXPECT_FALSE(h.Match_BySyncLine(btm.list, empty.list, lines));
}

// A point recorded past a base element: the run of inserted elements after it (ids off the
// hundreds, up to the next base element) picks the element and whether its mid point is meant.
TEST(TaperPauseRun, ElementByTheLengthOfTheRun) {
  const struct {
    int run;
    bool found;
    int element;  // index in the run
    bool mid;
  } cases[] = {
      {0, false, 0, false}, {1, true, 0, true}, {2, true, 0, false}, {3, true, 1, true},
      {4, true, 1, false},  {5, true, 2, true}, {6, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run);
    offtest::Contour chain;
    CGeEnt2dList& list = chain.list;
    // The base element, its run, the next base element and one inserted after that.
    list.AddTail(offtest::NewLine(0, 0, 1, 0, 10000));
    for (int k = 0; k < c.run; ++k) list.AddTail(offtest::NewLine(k + 1, 0, k + 2, 0, 10001 + k));
    list.AddTail(offtest::NewLine(c.run + 1, 0, c.run + 2, 0, 10100));
    list.AddTail(offtest::NewLine(c.run + 2, 0, c.run + 3, 0, 10101));
    CGeEnt2d* e = nullptr;
    bool mid = false;
    EXPECT_EQ(c.found, CAcDbPath4AxisHelper::Find_IdRunNode(e, mid, 10000, list));
    if (c.found) {
      EXPECT_EQ(chain.Items()[c.element + 1], e);
      EXPECT_EQ(c.mid, mid);
    }
  }
  offtest::Contour chain;
  chain.list.AddTail(offtest::NewLine(0, 0, 1, 0, 10000));
  chain.list.AddTail(offtest::NewLine(1, 0, 2, 0, 10001));
  CGeEnt2d* e = nullptr;
  bool mid = false;
  EXPECT_FALSE(CAcDbPath4AxisHelper::Find_IdRunNode(e, mid, -1, chain.list));
  EXPECT_FALSE(CAcDbPath4AxisHelper::Find_IdRunNode(e, mid, 10300, chain.list));
  EXPECT_TRUE(CAcDbPath4AxisHelper::Find_IdRunNode(e, mid, 10000, chain.list));  // a run up to the end
  offtest::Contour empty;
  EXPECT_FALSE(CAcDbPath4AxisHelper::Find_IdRunNode(e, mid, 10000, empty.list));
}

}  // namespace

namespace {

// A kept pause placed again from where it was recorded: the cut and its part choose the chains,
// the element id and the fraction the point on each face; at the end of an element the run of
// inserted elements after it is taken, and a node recorded on an inserted element that has gone
// falls back to the end of its base element.
TEST_F(TaperHelper, PausePointLocatedFromItsRecordedPlace) {
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(1));
  p->m_GY_nTimes = 1;
  CAcDbPath4AxisHelper h(p.get());
  // Each chain: a base line along x, one inserted corner line up, a base line up, a base line
  // back; the upper face lies 2 higher in y and 1 further in x; the chains differ by dx.
  auto fill = [](CGeEnt2dList& list, double dx, double dy) {
    list.AddTail(offtest::NewLine(dx, dy, 10 + dx, dy, 10000));
    list.AddTail(offtest::NewLine(10 + dx, dy, 11 + dx, 1 + dy, 10001));
    list.AddTail(offtest::NewLine(11 + dx, 1 + dy, 11 + dx, 11 + dy, 10100));
    list.AddTail(offtest::NewLine(11 + dx, 11 + dy, dx, 11 + dy, 10200));
  };
  fill(h.m_listEntBtm_Cut[1], 0, 0);
  fill(h.m_listEntTop_Cut[1], 1, 2);
  fill(h.m_listEntBtm_TaiJie[0], 100, 0);
  fill(h.m_listEntTop_TaiJie[0], 101, 2);
  fill(h.m_listEntBtm_OneTime, 200, 0);
  fill(h.m_listEntTop_OneTime, 201, 2);
  const struct {
    const char* name;
    int cut;
    bool oneTime, main, onBase;
    int id;
    double t;
    bool found;
    AcGePoint2d lower;  // the upper point lies at lower + (1, 2)
  } cases[] = {
      {"main part, inside an element", 1, false, true, false, 10100, 0.25, true, {11, 3.5}},
      {"end of an element: the middle of the one inserted after it", 1, false, true, false, 10000, 1.0, true, {10.5, 0.5}},
      {"end of an element with none after it", 1, false, true, false, 10100, 0.9995, true, {11, 10.995}},
      {"on an inserted element", 1, false, true, true, 10001, 0.5, true, {10.5, 0.5}},
      {"the inserted element has gone: its base element's end", 1, false, true, true, 10002, 0.3, true, {10, 0}},
      {"the step part of cut 0", 0, false, false, false, 10200, 0.5, true, {105.5, 11}},
      {"the one-time step, whatever the cut", 1, true, false, false, 10000, 0.5, true, {205, 0}},
      {"a cut beyond the passes", 2, false, true, false, 10000, 0.5, false, {}},
      {"a negative cut", -1, false, true, false, 10000, 0.5, false, {}},
      {"no element with the id", 1, false, true, false, 10900, 0.5, false, {}},
      {"no base element either", 1, false, true, true, 10902, 0.5, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CNode_TaperPause node;
    node.m_ptLower.set(-7, -7, 0);
    node.m_ptUpper.set(-7, -7, 20);
    node.m_nAux = c.cut;
    node.m_bFlag1 = c.oneTime ? 1 : 0;
    node.m_bFlag2 = c.main ? 1 : 0;
    node.m_bMark1 = node.m_bMark2 = c.onBase ? 1 : 0;
    node.m_nAuxId1 = node.m_nAuxId2 = c.id;
    node.SetFraction(0, c.t);
    node.SetFraction(1, c.t);
    EXPECT_EQ(c.found, h.Locate_PausePoint(&node));
    if (!c.found) {
      EXPECT_EQ(node.m_ptLower, AcGePoint3d(-7, -7, 0)) << "a failed search moves nothing";
      continue;
    }
    EXPECT_LT(Dist(AcGePoint2d(node.m_ptLower.x, node.m_ptLower.y), c.lower), 1e-12);
    EXPECT_LT(Dist(AcGePoint2d(node.m_ptUpper.x, node.m_ptUpper.y), c.lower + AcGeVector2d(1, 2)), 1e-12);
    // Heights stay as they were.
    EXPECT_EQ(node.m_ptLower.z, 0.0);
    EXPECT_EQ(node.m_ptUpper.z, 20.0);
  }
  // The two faces are found each on its own: an upper id that does not exist fails the node.
  CNode_TaperPause half;
  half.m_nAux = 1;
  half.m_nAuxId2 = 10900;
  EXPECT_FALSE(h.Locate_PausePoint(&half));
}

}  // namespace
