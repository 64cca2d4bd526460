// The generator's single steps: contour conversion, offsets, overcut, inner corners, the
// inner-hole start shift and notch, winding and the track helpers.
#include "platform/cad/AcutPrint.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

// A copy of a packed record field (assertions bind references, which packed fields cannot give).
template <typename T>
T Val(T v) {
  return v;
}

using namespace tgtest;
using trackgen::EndPt;
using trackgen::StartPt;

constexpr double kPi = 3.14159265358979323846;

using Steps = GeneratorTest;

// The vector borrows the list's pointers in list order, so tests can index elements and compare
// neighbours. It is a snapshot: take it again after a step that adds, drops or replaces elements.
// GetNext moves p on, which is why the loop has no step of its own.
std::vector<CGeEnt2d*> Elements(CGeEnt2dList& l) {
  std::vector<CGeEnt2d*> v;
  for (POSITION p = l.GetHeadPosition(); p;) v.push_back(l.GetNext(p));
  return v;
}

// ---------------------------------------------------------------- conversion

TEST_F(Steps, ConversionNumbersElementsAndKeepsTheirGeometry) {
  PathSetup s;
  s.contour = {{0, 0, 0}, {10, 0, 0}, {10, 10, 1.0}};  // a line, then a half circle to the left
  auto path = MakePath(s);
  CAcDbPathHelper3 h(path.get());
  EXPECT_EQ(h.Trans_PathToEntList(), 0);
  std::vector<CGeEnt2d*> v = Elements(h.m_listEnt);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0]->m_nID, 1001);
  // Both curves are outside a database (null ids): the arc takes the line's number.
  EXPECT_EQ(v[1]->m_nID, 1001);
  EXPECT_EQ(v[1]->m_nType, GE_KIND_ARC);
  EXPECT_LT(StartPt(v[1]).distanceTo(AcGePoint2d(10, 0)), 1e-9);
  EXPECT_LT(EndPt(v[1]).distanceTo(AcGePoint2d(10, 10)), 1e-9);
  // The chord from (10, 0) to (10, 10) is the diameter of the half circle, so the radius is 5 and
  // the length 5 * pi.
  EXPECT_NEAR(v[1]->GetLength(), 5 * kPi, 1e-9);
}

TEST_F(Steps, ArcWithDownwardNormalConvertsToTheSameArc) {
  auto path = std::make_unique<CAcDbPath>();
  // Seen from below, angles 0..pi/2 about (0,0) run from (-1,0)... mirrored: (1,0)->(0,1) seen from above is
  // the arc from angle pi/2 to pi in the plane, travelled clockwise.
  path->AddCurve(new AcDbArc(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 1.0, 0.0, kPi / 2), true);
  // The host curve's ends are read before the conversion, so the last two checks compare the
  // element with the curve itself and do not depend on the mirrored angles worked out above.
  AcGePoint3d hs, he;
  path->m_listCurve.GetHead()->getStartPoint(hs);
  path->m_listCurve.GetHead()->getEndPoint(he);
  CAcDbPathHelper3 h(path.get());
  h.Trans_PathToEntList();
  ASSERT_EQ(h.m_listEnt.GetCount(), 1);
  CGeArc2d* arc = static_cast<CGeArc2d*>(h.m_listEnt.GetHead());
  // Direction 0 is clockwise travel. The two angles still name the span counter-clockwise, pi/2 to
  // pi, while the element starts at angle pi, (-1, 0), and ends at pi/2, (0, 1).
  EXPECT_EQ(arc->m_bDir, 0);
  EXPECT_NEAR(arc->m_dAngle1, kPi / 2, 1e-12);
  EXPECT_NEAR(arc->m_dAngle2, kPi, 1e-12);
  // The element runs from the host curve's start to its end.
  EXPECT_LT(StartPt(arc).distanceTo(AcGePoint2d(hs.x, hs.y)), 1e-9);
  EXPECT_LT(EndPt(arc).distanceTo(AcGePoint2d(he.x, he.y)), 1e-9);
}

TEST_F(Steps, PolylineSegmentsFlatArcsAndClosingSegment) {
  auto path = std::make_unique<CAcDbPath>();
  AcDbPolyline* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.001, -1, -1);  // sagitta 0.0005 on 1 mm: a line
  pl->addVertexAt(1, AcGePoint2d(1, 0), 1.0, -1, -1);    // half circle
  pl->addVertexAt(2, AcGePoint2d(1, 2), 0.0, -1, -1);
  pl->setClosed(true);
  path->AddCurve(pl, true);
  CAcDbPathHelper3 h(path.get());
  h.Trans_PathToEntList();
  std::vector<CGeEnt2d*> v = Elements(h.m_listEnt);
  ASSERT_EQ(v.size(), 2u);  // the closing segment is not converted
  EXPECT_EQ(v[0]->m_nType, GE_KIND_LINE);
  EXPECT_EQ(v[1]->m_nType, GE_KIND_ARC);
  EXPECT_LT(EndPt(v[1]).distanceTo(AcGePoint2d(1, 2)), 1e-9);
  // The half circle from (1, 0) to (1, 2) has its centre at (1, 1) and radius 1. Its end points
  // would be the same if it bulged the other way, so the middle point is what tells the two apart.
  AcGePoint2d mid;
  v[1]->GetMidPoint(mid.x, mid.y);
  EXPECT_NEAR(mid.x, 2.0, 1e-9);  // bulge 1 to the left of travel up: bulges to +x
  EXPECT_NEAR(mid.y, 1.0, 1e-9);
}

TEST_F(Steps, CumulativePassOffsetsAndValidation) {
  // A pass's total is the base plus its own allowance and those of the later passes up to nTimes.
  // In the first row pass 0 gets 0.1 + 0.2 + 0.05 + 0.01 = 0.36, pass 1 gets 0.16 and pass 2 gets
  // 0.11. A pass has to come at least 0.002 closer than the one before, or the passes from there
  // on are dropped.
  struct Case {
    double base;
    std::vector<double> perPass;
    int nTimes;
    // Index of the last pass kept, not a count: 0 means one pass, -1 means none.
    int valid;
    std::vector<double> totals;
  } cases[] = {
      {0.1, {0.2, 0.05, 0.01}, 2, 2, {0.36, 0.16, 0.11}},
      {0.1, {0.0, 0.2, 0.0}, 2, 0, {0.3, 0.3, 0.1}},      // second pass not closer
      {0.1, {0.001, 0.049, 0.0}, 2, 0, {0.15, 0.149, 0.1}},  // closer by less than 0.002
      {0.0, {0.199, 0.001}, 1, 1, {0.2, 0.001}},          // a last pass under 0.002 still counts
      {0.1, {0.2, 0.05}, 7, -1, {}},                       // last-pass index beyond the records
  };
  for (const Case& c : cases) {
    PathSetup s;
    s.contour = Square(20);
    s.baseOffset = c.base;
    s.nTimes = c.nTimes;
    s.passOffsets = c.perPass;
    auto path = MakePath(s);
    CAcDbPathHelper3 h(path.get());
    // The totals are read before any step has run, so it is the helper's constructor that sums the
    // allowances. The row with nTimes 7 has no totals and skips this loop.
    for (size_t i = 0; i < c.totals.size(); ++i) EXPECT_NEAR(Val(h.m_oTrackParam[i].m_doOffset), c.totals[i], 1e-12);
    h.Trans_PathToEntList();
    h.Split_TaiJie();
    h.Calc_PassOffsets();
    EXPECT_EQ(h.m_nTimesValid, c.valid);
    // Passes 0 to valid hold elements and the later ones stay empty. With valid at -1 even pass 0
    // must be empty.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(h.m_listPass[i].IsEmpty(), i > c.valid) << "pass " << i;
  }
}

TEST_F(Steps, NoCompensationGivesOneUnoffsetPass) {
  PathSetup s;
  s.contour = Square(20);
  // Compensation is off, while three passes with allowances are still asked for. The allowances
  // must be ignored and the contour's four sides come out once, where they were drawn.
  s.offsetType = 0;
  s.nTimes = 2;
  s.passOffsets = {0.2, 0.05, 0.01};
  auto path = MakePath(s);
  CAcDbPathHelper3 h(path.get());
  h.Trans_PathToEntList();
  h.Split_TaiJie();
  EXPECT_EQ(h.Calc_PassOffsets(), 0);
  ASSERT_EQ(h.m_listPass[0].GetCount(), 4);
  EXPECT_LT(StartPt(h.m_listPass[0].GetHead()).distanceTo(AcGePoint2d(0, 0)), 1e-12);
  EXPECT_TRUE(h.m_listPass[1].IsEmpty());
  EXPECT_EQ(h.Calc_ZoomOffset(), 0);
}

TEST_F(Steps, ExtraRadiusIsClampedAndStoredBack) {
  PathSetup s;
  s.contour = {{0, 0, 0}, {10, 0, 0}, {10, 10, 1.0}};
  auto path = MakePath(s);
  // Far above the limit of 0.01, so the clamp has to act. The clamped value is written back to the
  // path, not just used inside the helper.
  path->m_GY_doExtra = 0.5;
  CAcDbPathHelper3 h(path.get());
  h.Trans_PathToEntList();
  CGeEnt2dList out;
  h.OffsetEntListCopy(0.1, +1, h.m_listEnt, out);
  EXPECT_DOUBLE_EQ(path->m_GY_doExtra, 0.01);
  CGeArc2d* arc = static_cast<CGeArc2d*>(out.GetTail());
  // The arc turns counter-clockwise, so an offset to the +1 side goes outward and the radius
  // grows. The extra comes on top of the offset: 5.0 + 0.1 + 0.01 = 5.11.
  EXPECT_NEAR(arc->m_dRadius, 5.0 + 0.1 + 0.01, 1e-12);
  // The copies made by the offset belong to the caller, so the test frees them.
  trackgen::FreeList(out);
}

TEST_F(Steps, ZoomOffsetNegativeGoesToTheOtherSide) {
  PathSetup s;
  s.contour = Square(20);
  s.offsetType = 2;
  auto path = MakePath(s);
  path->m_GY_doZoomOffset = -0.05;
  CAcDbPathHelper3 h(path.get());
  h.Trans_PathToEntList();
  // The zoom offset rewrites m_listEnt in place and returns 1 when it did. The checks below
  // therefore read the moved contour from the same list.
  EXPECT_EQ(h.Calc_ZoomOffset(), 1);
  // Right compensation, negative zoom: 0.05 to the left, which is inside this square (its
  // closing corner trimmed too).
  EXPECT_LT(StartPt(h.m_listEnt.GetHead()).distanceTo(AcGePoint2d(0.05, 0.05)), 1e-9);
  EXPECT_LT(EndPt(h.m_listEnt.GetHead()).distanceTo(AcGePoint2d(19.95, 0.05)), 1e-9);
}

TEST_F(Steps, ZoomOffsetOfAClosedContourStaysClosed) {
  // Each corner of the offset square meets, the closing corner too, and every element keeps the
  // zoom distance from the square's sides; the contour is still seen as closed.
  for (double zoom : {0.05, -0.05, 0.3}) {
    SCOPED_TRACE(zoom);
    PathSetup s;
    s.contour = Square(20);
    s.offsetType = 2;
    auto path = MakePath(s);
    path->m_GY_doZoomOffset = zoom;
    CAcDbPathHelper3 h(path.get());
    h.Trans_PathToEntList();
    ASSERT_EQ(h.Calc_ZoomOffset(), 1);
    // A lower bound, so an element added at a corner is allowed too, as long as its ends meet its
    // neighbours and keep the zoom distance.
    ASSERT_GE(h.m_listEnt.GetCount(), 4);
    // Starting from the tail makes the first comparison the closing corner, last element to first,
    // which a walk from the head would miss.
    CGeEnt2d* prev = h.m_listEnt.GetTail();
    for (POSITION pos = h.m_listEnt.GetHeadPosition(); pos;) {
      CGeEnt2d* e = h.m_listEnt.GetNext(pos);
      EXPECT_LT(EndPt(prev).distanceTo(StartPt(e)), 1e-9);
      for (const AcGePoint2d& p : {StartPt(e), EndPt(e)}) {
        // Distance to the square's outline: right compensation, positive zoom goes outside.
        const double inside = std::min(std::min(p.x, 20 - p.x), std::min(p.y, 20 - p.y));
        // The largest overshoot past any side, not the straight distance to the corner. The offset
        // corner (-0.05, -0.05) gives 0.05 here, where the straight distance to (0, 0) would be
        // about 0.071.
        const double outside = std::max(std::max(-p.x, p.x - 20), std::max(-p.y, p.y - 20));
        EXPECT_NEAR(zoom > 0 ? outside : inside, std::fabs(zoom), 1e-9) << p.x << "," << p.y;
      }
      prev = e;
    }
    // The closed flag is judged again on the moved elements, since the offset could have opened
    // the contour at its closing corner.
    h.Judge_IsClosed();
    EXPECT_TRUE(h.m_bClosed);
  }
}

// ---------------------------------------------------------------- tab split

TEST_F(Steps, TabSplitKeepsOrderAndLength) {
  // The tab is cut from the end of the contour, whose sides are 20 long. A tab of 5 splits the
  // last side into 15 and 5, giving 4 main elements and 1 tab. A tab of 25 takes the last side and
  // 5 of the third, giving 3 and 2. A tab of 20 ends exactly at a corner and must leave no empty
  // piece, giving 3 and 1. A tab of 0.15 is too short and is left out.
  struct Case {
    double tab;
    int main, tabCount;
    double tabLen;
  } cases[] = {{0.15, 4, 0, 0.0}, {5.0, 4, 1, 5.0}, {25.0, 3, 2, 25.0}, {20.0, 3, 1, 20.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    PathSetup s;
    s.contour = Square(20);
    s.tab = c.tab;
    auto path = MakePath(s);
    CAcDbPathHelper3 h(path.get());
    h.Trans_PathToEntList();
    // Returns 1 for the row without a tab too, so the result does not tell whether a tab was made;
    // the tab list does.
    ASSERT_EQ(h.Split_TaiJie(), 1);
    EXPECT_EQ(h.m_listEnt_Main.GetCount(), c.main);
    EXPECT_EQ(h.m_listEnt_TaiJie.GetCount(), c.tabCount);
    double len = 0;
    for (CGeEnt2d* e : Elements(h.m_listEnt_TaiJie)) len += e->GetLength();
    EXPECT_NEAR(len, c.tabLen, 1e-9);
    if (c.tabCount > 0) {
      // Main then tab make the contour again.
      EXPECT_LT(EndPt(h.m_listEnt_Main.GetTail()).distanceTo(StartPt(h.m_listEnt_TaiJie.GetHead())), 1e-9);
      EXPECT_LT(EndPt(h.m_listEnt_TaiJie.GetTail()).distanceTo(AcGePoint2d(0, 0)), 1e-9);
    }
  }
}

// ---------------------------------------------------------------- overcut

TEST_F(Steps, OvercutCopiesHeadAndPreparesWayBack) {
  PathSetup s;
  s.contour = {{0, 0, 0}, {1.5, 0, 0}, {1.5, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  auto path = MakePath(s);
  CAcDbPathHelper3 h(path.get());
  // Calc_PassOffsets is not run here, so the test sets the last pass index itself and fills pass 0
  // with unshifted clones below. The lengths then stay exactly those drawn.
  h.m_nTimesValid = 0;
  h.Trans_PathToEntList();
  h.Split_TaiJie();
  AppendEntClones(h.m_listEnt_Main, h.m_listPass[0]);
  h.m_doOverCut = 2.0;
  EXPECT_EQ(h.Calc_OverCut(), 1);
  std::vector<CGeEnt2d*> v = Elements(h.m_listPass[0]);
  // The pass has four sides, and the overcut of 2.0 runs on over the start: the whole first side
  // of 1.5, then 0.5 of the second. That makes six elements.
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(v[4]->GetLength(), 1.5, 1e-12);
  EXPECT_NEAR(v[5]->GetLength(), 0.5, 1e-12);
  std::vector<CGeEnt2d*> back = Elements(h.m_listOverCut);
  // The way back holds the same two pieces in reverse order and direction, 0.5 and then 1.5, so it
  // leads from the end of the overcut to the contour's start.
  ASSERT_EQ(back.size(), 2u);
  EXPECT_NEAR(back[0]->GetLength(), 0.5, 1e-12);
  EXPECT_LT(EndPt(back[1]).distanceTo(AcGePoint2d(0, 0)), 1e-9);
  EXPECT_LT(StartPt(back[0]).distanceTo(EndPt(v[5])), 1e-9);
}

TEST_F(Steps, OvercutLimitsAndSkips) {
  // An overcut of 0.05 is too short and adds nothing, 8.0 is cut down to 5.0, and an open contour
  // gets none. With two passes the overcut is still added, but no way back is prepared.
  struct Case {
    double overCut;
    int valid;
    bool open;
    int added;
  } cases[] = {{0.05, 0, false, 0}, {8.0, 0, false, 1}, {2.0, 0, true, 0}, {2.0, 1, false, 1}};
  for (const Case& c : cases) {
    PathSetup s;
    s.contour = Square(20);
    // Dropping the last point removes the side back to (0, 0) and leaves three sides.
    if (c.open) s.contour.pop_back();
    auto path = MakePath(s);
    CAcDbPathHelper3 h(path.get());
    h.m_nTimesValid = c.valid;
    h.Trans_PathToEntList();
    h.Split_TaiJie();
    for (int q = 0; q <= c.valid; ++q) AppendEntClones(h.m_listEnt_Main, h.m_listPass[q]);
    int before = static_cast<int>(h.m_listPass[0].GetCount());
    h.m_doOverCut = c.overCut;
    h.Calc_OverCut();
    EXPECT_EQ(static_cast<int>(h.m_listPass[0].GetCount()) - before, c.added) << c.overCut;
    if (c.overCut == 8.0) {
      EXPECT_NEAR(h.m_listPass[0].GetTail()->GetLength(), 5.0, 1e-12);
    }
    if (c.valid == 1) {
      EXPECT_TRUE(h.m_listOverCut.IsEmpty());
    }
  }
}

// ---------------------------------------------------------------- inner corners

TEST_F(Steps, ClearAngleSpikeAndWaitMarks) {
  // Builds a two-leg path, runs the corner step on it and hands both objects to the caller, the
  // helper as the result and the path through out. The helper works on the path by a plain
  // pointer, so it is of use just as long as the path lives.
  auto runOn = [&](int clearAngle, double turnSign, bool wait, CAcDbPath*& out) {
    PathSetup s;
    // Line east, then a right-angle turn (north for a left turn, south for a right turn).
    s.contour = {{0, 0, 0}, {10, 0, 0}, {10, 10 * turnSign, 0}};
    s.offsetType = 0;
    auto path = MakePath(s);
    path->m_GY_nClearAngle = clearAngle;
    CAcDbPathHelper3* h = new CAcDbPathHelper3(path.get());
    h->m_nTimesValid = 0;
    h->Trans_PathToEntList();
    h->Split_TaiJie();
    AppendEntClones(h->m_listEnt_Main, h->m_listPass[0]);
    g_pGlobalParam->m_bQingJiao1 = 1;
    // The limit is inclusive: the right turn measures exactly 90 degrees and still qualifies.
    // These globals are set after the helper is built, so they are read when the step runs.
    g_pGlobalParam->m_doClearAngleMax = kPi / 2;
    g_pGlobalParam->m_doClearAngleDist = 0.3;
    g_pGlobalParam->m_dwClearAngle_IsAngleCenter = 1;
    g_pGlobalParam->m_bChkWaitAtClearAngle = wait ? 1 : 0;
    g_pGlobalParam->m_dwClearAngleWaitMS = 500;
    h->Calc_AutoClearAngle();
    out = path.release();
    return h;
  };
  {
    // s = -1, right turn: qualifies; the spike points away from both legs (north-east).
    CAcDbPath* path = nullptr;
    std::unique_ptr<CAcDbPathHelper3> h(runOn(1, -1.0, false, path));
    std::unique_ptr<CAcDbPath> owner(path);
    std::vector<CGeEnt2d*> v = Elements(h->m_listPass[0]);
    // The four elements are the east leg, the spike out, the spike back and the south leg. The way
    // back must end on the corner again, or the south leg would not join.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[1]->GetLength(), 0.3, 1e-12);
    AcGePoint2d tip = EndPt(v[1]);
    EXPECT_NEAR(tip.x, 10 + 0.3 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(tip.y, 0.3 / std::sqrt(2.0), 1e-9);
    EXPECT_LT(EndPt(v[2]).distanceTo(AcGePoint2d(10, 0)), 1e-9);
    EXPECT_NE(printed_.find("内角: 90.000"), std::string::npos) << printed_;
  }
  {
    // s = -1, left turn: 270 degrees, no spike.
    CAcDbPath* path = nullptr;
    std::unique_ptr<CAcDbPathHelper3> h(runOn(1, 1.0, false, path));
    std::unique_ptr<CAcDbPath> owner(path);
    EXPECT_EQ(h->m_listPass[0].GetCount(), 2);
    // The measured angle is printed for a corner that gets no spike as well.
    EXPECT_NE(printed_.find("内角: 270.000"), std::string::npos) << printed_;
  }
  {
    // Waiting instead of a spike.
    CAcDbPath* path = nullptr;
    // Mode 2 takes the other turning sense, so the left turn that mode 1 measured as 270 degrees
    // qualifies here.
    std::unique_ptr<CAcDbPathHelper3> h(runOn(2, 1.0, true, path));
    std::unique_ptr<CAcDbPath> owner(path);
    EXPECT_EQ(h->m_listPass[0].GetCount(), 2);
    // A wait leaves the pass's elements alone. It is recorded on the path, with place and time in
    // separate arrays that share an index.
    ASSERT_EQ(path->m_arTimeWaitX.GetSize(), 1);
    EXPECT_DOUBLE_EQ(path->m_arTimeWaitX[0], 10.0);
    EXPECT_EQ(path->m_arTimeWaitValue[0], 500);
  }
  {
    CAcDbPath* path = nullptr;
    std::unique_ptr<CAcDbPathHelper3> h(runOn(3, 1.0, false, path));
    std::unique_ptr<CAcDbPath> owner(path);
    // Mode 3 switches the step off. It is called once more because runOn drops the return value.
    EXPECT_EQ(h->Calc_AutoClearAngle(), 0);
  }
}

// ---------------------------------------------------------------- inner-hole start

class InnerStart : public Steps {
 protected:
  // Runs the steps from conversion up to just before Calc_XieQie, so a test can note where the
  // passes start before they are moved. nTimes is the index of the last pass, so Prepare(2) makes
  // three.
  std::unique_ptr<CAcDbPathHelper3> Prepare(int nTimes) {
    PathSetup s;
    s.contour = Square(20);
    s.neiKong = true;
    s.nTimes = nTimes;
    s.passOffsets = {0.2, 0.1, 0.05};
    s.start = AcGePoint3d(10, 10, 0);
    s.end = AcGePoint3d(10, 5, 0);
    // The member keeps the path alive after the return, since the helper just points to it. A
    // further Prepare replaces it and deletes the former path, so don't use a helper from an
    // earlier call after that.
    path_ = MakePath(s);
    auto h = std::make_unique<CAcDbPathHelper3>(path_.get());
    h->Trans_PathToEntList();
    h->Judge_IsClosed();
    h->Split_TaiJie();
    h->Calc_PassOffsets();
    h->Calc_PassCorners();
    h->Calc_PassCornerLinks();
    h->Calc_ClosingCorner();
    h->Calc_PassRemoveMarked();
    return h;
  }
  std::unique_ptr<CAcDbPath> path_;
};

TEST_F(InnerStart, ShiftByPassIndex) {
  for (double dist : {0.2, 2.0}) {
    g_pGlobalParam->m_doXieQieDist = dist;
    // The shift is limited to 0.5. With 0.2 pass 1 moves by 0.2 and pass 2 by 0.4; with 2.0 they
    // move by 0.5 and 1.0.
    const double d = dist > 0.5 ? 0.5 : dist;
    auto h = Prepare(2);
    // Read before Calc_XieQie, which moves these starts. The first side runs along +x, so the
    // shift shows in x alone.
    AcGePoint2d s1 = StartPt(h->m_listPass[1].GetHead()), s2 = StartPt(h->m_listPass[2].GetHead());
    AcGePoint2d p0 = StartPt(h->m_listPass[0].GetHead());
    EXPECT_EQ(h->Calc_XieQie(), 1);
    EXPECT_LT(StartPt(h->m_listPass[1].GetHead()).distanceTo(s1 + AcGeVector2d(d, 0)), 1e-9);
    EXPECT_LT(StartPt(h->m_listPass[2].GetHead()).distanceTo(s2 + AcGeVector2d(2 * d, 0)), 1e-9);
    // Pass 1 ends with its skipped piece; pass 2 ends back at pass 0's start.
    EXPECT_LT(EndPt(h->m_listPass[1].GetTail()).distanceTo(s1 + AcGeVector2d(d, 0)), 1e-9);
    EXPECT_LT(EndPt(h->m_listPass[2].GetTail()).distanceTo(p0), 1e-9);
    CGeEnt2d* back = h->m_listPass[2].GetTail();
    EXPECT_NEAR(back->GetLength(), 2 * d, 1e-9);
  }
}

TEST_F(InnerStart, NotchTowardsThreadingAndExitPoints) {
  // With no shift, the changes checked below come from the notch alone, which Calc_XieQie applies
  // when its flag is set.
  g_pGlobalParam->m_doXieQieDist = 0.0;
  g_pGlobalParam->m_bChkNeiKongQieRuDian = 1;
  auto h = Prepare(1);
  AcGePoint2d s0 = StartPt(h->m_listPass[0].GetHead());
  AcGePoint2d e0 = EndPt(h->m_listPass[0].GetTail());
  int count = static_cast<int>(h->m_listPass[0].GetCount());
  EXPECT_EQ(h->Calc_XieQie(), 1);
  // One element is added at the head and one at the tail.
  ASSERT_EQ(static_cast<int>(h->m_listPass[0].GetCount()), count + 2);
  // The threading and exit points given in Prepare; the two places must be changed together.
  AcGePoint2d S(10, 10), X(10, 5);
  AcGePoint2d n0 = StartPt(h->m_listPass[0].GetHead());
  EXPECT_NEAR(n0.distanceTo(s0), 0.03, 1e-9);
  // Being 0.03 from the old start and also 0.03 nearer to S can hold together just on the straight
  // line from s0 to S, so the two checks fix the point. The exit is checked against X in the same
  // way.
  EXPECT_NEAR(n0.distanceTo(S), s0.distanceTo(S) - 0.03, 1e-9);
  // The notch runs from that point to 0.03 along the first side, so the cut no longer begins at
  // the old start itself.
  EXPECT_LT(EndPt(h->m_listPass[0].GetHead()).distanceTo(s0 + AcGeVector2d(0.03, 0)), 1e-9);
  AcGePoint2d n1 = EndPt(h->m_listPass[0].GetTail());
  EXPECT_NEAR(n1.distanceTo(e0), 0.03, 1e-9);
  EXPECT_NEAR(n1.distanceTo(X), e0.distanceTo(X) - 0.03, 1e-9);
  // One pass: untouched.
  auto single = Prepare(0);
  EXPECT_EQ(single->Calc_NeiKongQieRuDian(), 0);
}

// ---------------------------------------------------------------- winding, helpers

TEST_F(Steps, Winding) {
  // A result of 0 does not prove counter-clockwise travel: a single line and an empty contour give
  // it too. In the row of two half circles the chords go out and back and enclose no area, so the
  // turning sense lies in the arcs.
  struct Case {
    std::vector<Piece> contour;
    int clockwise;
  } cases[] = {
      {Square(10), 0},
      {{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}}, 1},
      {{{0, 0, 0}, {10, 0, 0}}, 0},
      {{{0, 0, 0}, {10, 0, 1.0}, {0, 0, 1.0}}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) {
    PathSetup s;
    s.contour = c.contour;
    auto path = MakePath(s);
    EXPECT_EQ(path->Check_Contour(), c.clockwise);
    CAcDbPathHelper3 h(path.get());
    h.Trans_PathToEntList();
    CGeEnt2dList copy;
    h.CopyEntList(copy);
    EXPECT_EQ(copy.GetCount(), h.m_listEnt.GetCount());
    trackgen::FreeList(copy);
  }
}

TEST_F(Steps, TrackHelpers) {
  // Pass tag of OEM skin 17.
  DWORD w = 5;
  g_pGlobalParam->m_dwOemSkin = 17;
  CAcDbPathHelper3::Set_BM1PassIndex(&w, 2);
  // The top four bits hold the pass index plus one, so pass 2 is stored as 3 and 0 is left for an
  // untagged word. The low bits, here 5, are kept.
  EXPECT_EQ(w, (3u << 28) | 5u);
  g_pGlobalParam->m_dwOemSkin = 0;
  w = 5;
  CAcDbPathHelper3::Set_BM1PassIndex(&w, 2);
  EXPECT_EQ(w, 5u);
  // Duplicate vertices.
  CAcDbTrack t;
  trackgen::AddTrackVertex(&t, {0, 0}, 0);
  trackgen::AddTrackVertex(&t, {0.00005, 0}, 7);
  // A bulge belongs to the segment that starts at its vertex. Vertex 1 is the duplicate to be
  // removed, so its bulge must pass to vertex 0, or the arc to (1, 0) would turn into a line.
  t.m_oPolyline.setBulgeAt(1, 0.25);
  trackgen::AddTrackVertex(&t, {1, 0}, 8);
  CAcDbPathHelper3::Remove_PlineDupVertices(&t);
  ASSERT_EQ(t.m_oPolyline.numVerts(), 2u);
  double b = 0;
  t.m_oPolyline.getBulgeAt(0, b);
  EXPECT_DOUBLE_EQ(b, 0.25);
  ASSERT_EQ(t.m_arrEntId.GetSize(), 2);
  // The entity numbers must shrink in step with the vertices: 7 goes with the duplicate and 8
  // moves to index 1.
  EXPECT_EQ(t.m_arrEntId[1], 8);
}

TEST_F(Steps, SideStepAtChangeOfPass) {
  PathSetup s;
  s.contour = {{0, 0, 0}, {10, 0, 0}};
  s.offsetType = 1;
  auto path = MakePath(s);
  CAcDbPathHelper3 h(path.get());
  h.Trans_PathToEntList();
  struct Case {
    double step;
    int offsetType;
    bool forward;
    // Counts the seeded vertex too: 3 is the seed and the line's two ends, 4 has the step point as
    // well. A step of 0.0005 is too small to add one, and so is any step without compensation.
    int verts;
    AcGePoint2d stepPt;
  } cases[] = {{0.0005, 1, true, 3, {}}, {0.5, 0, true, 3, {}}, {0.5, 1, true, 4, {0, 0.5}},
               {0.5, 1, false, 4, {10, 0.5}}};
  for (const Case& c : cases) {
    h.m_nOffsetType = c.offsetType;
    CAcDbTrack t;
    trackgen::AddTrackVertex(&t, {-5, -5}, 0);
    EXPECT_TRUE(h.Add_EntListToTrack_ChangeTimes(&t, h.m_listEnt, c.forward, c.step, true));
    ASSERT_EQ(static_cast<int>(t.m_oPolyline.numVerts()), c.verts);
    if (c.verts == 4) {
      EXPECT_LT(Vertex(&t, 1).distanceTo(c.stepPt), 1e-9);
    }
  }
}

}  // namespace

namespace {

// OEM skin 17 tags every generated record with its pass (the record's word is packed).
TEST_F(Steps, PassTagOnGeneratedTracks) {
  g_pGlobalParam->m_dwOemSkin = 17;
  PathSetup s;
  s.contour = Square(20);
  s.offsetType = 2;
  s.nTimes = 1;
  s.passOffsets = {0.2, 0.05};
  auto path = MakePath(s);
  // A known value in pass 1's record shows that tagging keeps the low bits through a full run. The
  // other two tracks are compared by their top bits alone.
  path->TrackParam(1).m_dwBM1 = 5;
  ASSERT_TRUE(path->Calc_Track());
  std::vector<CAcDbTrack*> t = Tracks(*path);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(Val(t[0]->m_oParam.m_dwBM1) >> 28, 1u);
  EXPECT_EQ(Val(t[1]->m_oParam.m_dwBM1), (2u << 28) | 5u);
  // Two passes give three tracks, and the third carries the tag of pass 0, not a number of its
  // own.
  EXPECT_EQ(Val(t[2]->m_oParam.m_dwBM1) >> 28, 1u);
}

}  // namespace
