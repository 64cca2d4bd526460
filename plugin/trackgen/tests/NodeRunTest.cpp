// The run with node lists: numbering and the tab position, pass validation, whole-contour pass
// offsets against the contour, leads and retract, and the guarded ends of empty lists.
#include <algorithm>
#include <array>

#include "platform/cad/AcutPrint.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/LangStrings.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using namespace tgtest;
using trackgen::EndPt;
using trackgen::StartPt;

class NodeRun : public GeneratorTest {
 protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    g_pLangStrings->FillChinese();
  }
};

std::vector<CGeEnt2d*> Elements(CGeEnt2dList& l) {
  std::vector<CGeEnt2d*> v;
  for (POSITION p = l.GetHeadPosition(); p;) v.push_back(l.GetNext(p));
  return v;
}

// A counter-clockwise square of side 10 whose bottom edge is split: five lines, the last one
// (0,10) -> (0,0) 10 mm long.
std::vector<Piece> FiveLines() { return {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}; }

// Distance from a point to a contour piece from a to b: the chord, or the arc of the bulge.
double PieceDist(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b, double bulge) {
  if (bulge == 0) return SegDist(p, a, b);
  const double c = a.distanceTo(b);
  const double th = 4 * std::atan(bulge);  // signed sweep, counter-clockwise positive
  const double r = c / (2 * std::sin(std::fabs(th) / 2));
  const AcGeVector2d u = (b - a) / c;
  const AcGeVector2d left(-u.y, u.x);
  const double h = r * std::cos(th / 2);
  const AcGePoint2d m((a.x + b.x) / 2, (a.y + b.y) / 2);
  const AcGePoint2d C = m + left * (bulge > 0 ? h : -h);
  // Within the sweep: the radial distance; else the nearer end.
  double ang = std::atan2(p.y - C.y, p.x - C.x) - std::atan2(a.y - C.y, a.x - C.x);
  if (th < 0) ang = -ang;
  while (ang < 0) ang += 2 * 3.14159265358979323846;
  if (ang <= std::fabs(th)) return std::fabs(p.distanceTo(C) - r);
  return std::min(p.distanceTo(a), p.distanceTo(b));
}

// Shortest distance from a point to the contour.
double ContourDist(const AcGePoint2d& p, const std::vector<Piece>& c) {
  double best = 1e300;
  for (size_t i = 1; i < c.size(); ++i)
    best = std::min(best, PieceDist(p, AcGePoint2d(c[i - 1].x, c[i - 1].y), AcGePoint2d(c[i].x, c[i].y), c[i].bulge));
  return best;
}

// Points along a track: every vertex and the middle of every segment (on the arc for a bulge).
std::vector<AcGePoint2d> Samples(CAcDbTrack* t) {
  std::vector<AcGePoint2d> v;
  const AcDbPolyline& pl = t->m_oPolyline;
  const unsigned n = pl.numVerts();
  for (unsigned i = 0; i < n; ++i) {
    AcGePoint2d a;
    pl.getPointAt(i, a);
    v.push_back(a);
    if (i + 1 == n) break;
    AcGePoint2d b;
    pl.getPointAt(i + 1, b);
    double bulge = 0;
    pl.getBulgeAt(i, bulge);
    AcGePoint2d m((a.x + b.x) / 2, (a.y + b.y) / 2);
    double c = a.distanceTo(b);
    if (c > 1e-12 && bulge != 0) {
      // The sagitta, to the right of the chord for a positive bulge when walking a -> b.
      AcGeVector2d u = (b - a) / c;
      double s = bulge * c / 2;
      m = m + AcGeVector2d(u.y, -u.x) * s;
    }
    v.push_back(m);
  }
  return v;
}

// Length of a polyline from vertex `from` to its end, arcs by their bulge.
double LengthFrom(CAcDbTrack* t, int from) {
  const AcDbPolyline& pl = t->m_oPolyline;
  double sum = 0;
  for (unsigned i = static_cast<unsigned>(from); i + 1 < pl.numVerts(); ++i) {
    AcGePoint2d a, b;
    pl.getPointAt(i, a);
    pl.getPointAt(i + 1, b);
    double bulge = 0;
    pl.getBulgeAt(i, bulge);
    double c = a.distanceTo(b);
    if (bulge == 0) {
      sum += c;
    } else {
      double th = 4 * std::atan(std::fabs(bulge));
      sum += c * th / (2 * std::sin(th / 2));
    }
  }
  return sum;
}

// ---------------------------------------------------------------- numbering and tab

struct TabCase {
  const char* name;
  double tab;
  bool ok;
  int splitId;          // 0: no split element
  double lengthBefore;
  double fraction;
};

const TabCase kTabs[] = {
    {"no tab", 0.0, true, 0, 1.0, 1.0},
    {"tab equal to the last element", 10.0, true, 10400, 0.0, 0.0},
    {"tab of 1 mm on the last 10 mm line", 1.0, true, 10400, 9.0, 0.9},
    {"tab over two elements", 12.0, true, 10300, 8.0, 0.8},
    {"tab longer than the contour", 45.0, false, 0, 1.0, 1.0},
};

TEST_F(NodeRun, NumberingAndTabSplitTable) {
  for (const TabCase& c : kTabs) {
    SCOPED_TRACE(c.name);
    PathSetup s;
    s.contour = FiveLines();
    s.offsetType = 2;
    s.nTimes = 2;
    s.passOffsets = {0.2, 0.1, 0.05};
    s.tab = c.tab;
    auto path = MakePath(s);
    CAcDbPathHelper3 h(path.get());
    h.Trans_PathToEntList();
    NumberEntList(h.m_listEnt);
    std::vector<CGeEnt2d*> v = Elements(h.m_listEnt);
    ASSERT_EQ(v.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(v[k]->m_nID, 10000 + 100 * k);
    CGeEnt2d* split = nullptr;
    int id = 10000;
    double before = 1.0, fraction = 1.0;
    const size_t boxes = driver_.MessageBoxTexts().size();
    ASSERT_EQ(h.Split_TaiJieAtPos(split, id, before, fraction), c.ok ? 1 : 0);
    if (!c.ok) {
      ASSERT_EQ(driver_.MessageBoxTexts().size(), boxes + 1);
      EXPECT_NE(driver_.MessageBoxTexts().back().find("台阶的长度"), std::string::npos);
      EXPECT_TRUE(h.m_listEnt.IsEmpty());
      continue;
    }
    EXPECT_EQ(split == nullptr, c.splitId == 0);
    if (split) {
      EXPECT_EQ(split->m_nID, c.splitId);
    }
    EXPECT_NEAR(before, c.lengthBefore, 1e-9);
    EXPECT_NEAR(fraction, c.fraction, 1e-9);
    // Main and tab parts together are the contour.
    double main = 0, tab = 0;
    for (CGeEnt2d* e : Elements(h.m_listEnt_Main)) main += e->GetLength();
    for (CGeEnt2d* e : Elements(h.m_listEnt_TaiJie)) tab += e->GetLength();
    EXPECT_NEAR(main, 40.0 - c.tab, 1e-9);
    EXPECT_NEAR(tab, c.tab, 1e-9);

    ASSERT_TRUE(h.Calc_PassOffsetsWithNodes(split, id, before, fraction));
    ASSERT_EQ(h.m_nTimesValid, 2);
    for (int p = 0; p <= 2; ++p) {
      SCOPED_TRACE(p);
      CGeEnt2dList& first = h.m_listPass[p];
      CGeEnt2dList& second = h.m_listPassTaiJie[p];
      ASSERT_FALSE(first.IsEmpty());
      if (c.splitId == 0) {
        EXPECT_TRUE(second.IsEmpty());
        continue;
      }
      ASSERT_FALSE(second.IsEmpty());
      // The two parts meet, and the cut lies beside the tab point at the pass's offset.
      EXPECT_LT(EndPt(first.GetTail()).distanceTo(StartPt(second.GetHead())), 1e-6);
      const double d = h.m_oTrackParam[p].m_doOffset;
      const AcGePoint2d tabPoint(0, 10 - c.lengthBefore - (c.splitId == 10300 ? 10 : 0));
      if (c.fraction > 0 && c.splitId == 10400) {
        EXPECT_LT(StartPt(second.GetHead()).distanceTo(AcGePoint2d(-d, tabPoint.y)), 1e-6);
      }
      if (c.fraction == 0) {
        // The whole offset copy of the last element is the tab.
        EXPECT_EQ(second.GetHead()->m_nID, 10400);
        for (CGeEnt2d* e : Elements(first)) EXPECT_LT(e->m_nID, 10400);
      }
    }
    // Cutting an offset copy by itself gives the same parts and leaves the copy whole.
    CGeEnt2dList work, a, b;
    CloneEntList(h.m_listEnt, work);
    OffsetEntList(work, h.m_oTrackParam[1].m_doOffset, 1);
    const int count = static_cast<int>(work.GetCount());
    EXPECT_TRUE(CAcDbPathHelper3::Split_PassAtPos(work, a, b, split, id, before, fraction, h.m_oTrackParam[1].m_doOffset, 1));
    EXPECT_EQ(work.GetCount(), count);
    ASSERT_EQ(a.GetCount(), h.m_listPass[1].GetCount());
    ASSERT_EQ(b.GetCount(), h.m_listPassTaiJie[1].GetCount());
    EXPECT_LT(EndPt(a.GetTail()).distanceTo(EndPt(h.m_listPass[1].GetTail())), 1e-12);
    FreeList_Ent(work);
    FreeList_Ent(a);
    FreeList_Ent(b);
  }
}

TEST_F(NodeRun, TabLongerThanTheContourLeavesNoTracks) {
  PathSetup s;
  s.contour = FiveLines();
  s.tab = 45.0;
  auto path = MakePath(s);
  EXPECT_FALSE(path->Calc_TrackWithNodes());
  EXPECT_FALSE(path->m_bTrackOK);
  EXPECT_TRUE(path->m_listTrack.IsEmpty());
  ASSERT_EQ(driver_.MessageBoxTexts().size(), 1u);
  EXPECT_NE(driver_.MessageBoxTexts()[0].find("台阶的长度"), std::string::npos);
}

// ---------------------------------------------------------------- pass validation

struct PassCase {
  std::vector<double> offsets;  // cumulative, signed
  int passes;
};

TEST_F(NodeRun, SignedPassValidationTable) {
  const PassCase cases[] = {
      {{0.36, 0.16, 0.16}, 2}, {{0.36, 0.16, 0.159}, 2}, {{0.36, 0.0015, 0.001}, 2},
      {{0.36, -0.1}, 2},        {{0.36, 0.2, 0.1}, 3},     {{0.001}, 1},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.offsets));
    PathSetup s;
    s.contour = Square(20);
    s.offsetType = 2;
    auto path = MakePath(s);
    CAcDbPathHelper3 h(path.get());
    h.Trans_PathToEntList();
    NumberEntList(h.m_listEnt);
    h.m_nTimes = static_cast<int>(c.offsets.size()) - 1;
    for (size_t i = 0; i < c.offsets.size(); ++i) h.m_oTrackParam[i].m_doOffset = c.offsets[i];
    ASSERT_TRUE(h.Calc_PassOffsetsWithNodes(nullptr, 10000, 1.0, 1.0));
    EXPECT_EQ(h.m_nTimesValid + 1, c.passes);
    for (int p = 0; p < c.passes; ++p) EXPECT_FALSE(h.m_listPass[p].IsEmpty()) << p;
    for (int p = c.passes; p < 7; ++p) EXPECT_TRUE(h.m_listPass[p].IsEmpty()) << p;
  }
}

TEST_F(NodeRun, UnknownCompensationOrLastPassMakesNoPass) {
  for (int variant = 0; variant < 2; ++variant) {
    PathSetup s;
    s.contour = Square(20);
    s.offsetType = variant == 0 ? 3 : 2;
    s.nTimes = variant == 0 ? 0 : 7;
    auto path = MakePath(s);
    path->m_ptArrow.set(1, 2, 0);
    path->m_vecArrow.set(0, 1, 0);
    // The run goes on; the arrow keeps its value without a first pass element.
    EXPECT_TRUE(path->Calc_TrackWithNodes()) << variant;
    EXPECT_EQ(path->m_ptArrow, AcGePoint3d(1, 2, 0)) << variant;
    EXPECT_EQ(path->m_vecArrow, AcGeVector3d(0, 1, 0)) << variant;
  }
}

// ---------------------------------------------------------------- pass geometry

TEST_F(NodeRun, MainPassesLieAtTheirTotalOffset) {
  struct Case {
    const char* name;
    std::vector<Piece> contour;
    int offsetType;
    double tab;
  };
  const Case cases[] = {
      {"square outside", Square(20), 2, 0.0},
      {"square inside with a tab", Square(20), 1, 3.0},
      {"L outline outside, a tab", {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}, {0, 0, 0}},
       2, 2.0},
      {"L outline inside", {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}, {0, 0, 0}}, 1,
       0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathSetup s;
    s.contour = c.contour;
    s.offsetType = c.offsetType;
    s.nTimes = 2;
    s.passOffsets = {0.2, 0.1, 0.05};
    s.baseOffset = 0.1;
    s.tab = c.tab;
    auto path = MakePath(s);
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    std::vector<CAcDbTrack*> t = Tracks(*path);
    const double total[3] = {0.45, 0.25, 0.15};
    for (int p = 0; p < 3; ++p) {
      SCOPED_TRACE(p);
      ASSERT_GT(t.size(), static_cast<size_t>(p));
      std::vector<AcGePoint2d> pts = Samples(t[p]);
      // Leaving out where the wire arrives (threading point or the last pass's end) and the
      // step towards the exit: every segment runs at the offset, the mitred corners beyond it.
      for (size_t k = 2; k + 2 < pts.size(); ++k) {
        const double d = ContourDist(pts[k], c.contour);
        if (k % 2 == 1) EXPECT_NEAR(d, total[p], 0.001) << k;
        else EXPECT_GT(d, total[p] - 0.001) << k;
      }
    }
  }
}

// ---------------------------------------------------------------- leads and retract

class Leads : public NodeRun {
 protected:
  void SetUp() override {
    NodeRun::SetUp();
    g_pGlobalParam->m_dwOemSkin = 2;
  }
  // Three passes inside a square hole, technique 1.
  std::unique_ptr<CAcDbPath> Hole(int leadKind, AcGePoint3d exit) {
    PathSetup s;
    s.contour = Square(20);
    s.neiKong = true;
    s.offsetType = 1;
    s.nTimes = 2;
    s.passOffsets = {0.2, 0.1, 0.05};
    s.start = AcGePoint3d(10, 10, 0);
    s.end = exit;
    auto path = MakePath(s);
    path->m_nTechnicType = 1;
    path->m_nLeadPathType = leadKind;
    path->m_doLeadPath_Radius = 1.0;
    path->m_doLeadPath_Length = 2.0;
    path->m_doLeadPath_Angle = 1.0;
    return path;
  }
};

TEST_F(Leads, InnerHoleLeadInLeadOutAndRetract) {
  const AcGePoint3d threading(10, 10, 0), exit(9, 10, 0);
  auto path = Hole(2, exit);
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  std::vector<CAcDbTrack*> t = Tracks(*path);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(Label(t[0]), "第1刀");
  EXPECT_EQ(Label(t[2]), "第3刀");
  EXPECT_EQ(Label(t[3]), "退刀");
  // The closed contour's exit lies away from the threading point: the wire is threaded at the
  // exit, which is the first vertex of the first track, and pass 0 then leaves the old
  // threading point on its lead-in.
  EXPECT_LT(Vertex(t[0], 0).distanceTo(AcGePoint2d(exit.x, exit.y)), 1e-9);
  EXPECT_LT(Vertex(t[0], 1).distanceTo(AcGePoint2d(threading.x, threading.y)), 1e-9);
  EXPECT_EQ(path->m_ptStart, exit);
  EXPECT_EQ(t[0]->m_arrEntId.GetSize(), static_cast<int>(t[0]->m_oPolyline.numVerts()));
  // The lead-in reaches the contour where pass 0 starts: 0.45 inside the corner.
  bool reached = false;
  for (unsigned i = 0; i < t[0]->m_oPolyline.numVerts(); ++i)
    reached = reached || Vertex(t[0], i).distanceTo(AcGePoint2d(0.45, 0.45)) < 1e-6;
  EXPECT_TRUE(reached);
  // The last pass ends 0.4 mm along the lead-out, which starts at pass 0's end.
  int from = -1;
  for (unsigned i = 0; i < t[2]->m_oPolyline.numVerts(); ++i)
    if (Vertex(t[2], i).distanceTo(AcGePoint2d(0.45, 0.45)) < 1e-6) from = static_cast<int>(i);
  ASSERT_GE(from, 0);
  EXPECT_NEAR(LengthFrom(t[2], from), 0.4, 1e-6);
  // The retract track takes over there and ends at the exit point.
  EXPECT_LT(Vertex(t[3], 0).distanceTo(Vertex(t[2], -1)), 1e-9);
  EXPECT_LT(Vertex(t[3], -1).distanceTo(AcGePoint2d(exit.x, exit.y)), 1e-9);
  EXPECT_EQ(path->m_ptEnd, exit);
}

TEST_F(Leads, LeadKindOutsideTheShapesMakesNoLeadAndNoRetract) {
  const AcGePoint3d exit(9, 10, 0);
  auto path = Hole(0, exit);
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  std::vector<CAcDbTrack*> t = Tracks(*path);
  ASSERT_EQ(t.size(), 3u);
  // Pass 0 starts directly at its first element; the exit and threading points stay.
  EXPECT_LT(Vertex(t[0], 0).distanceTo(AcGePoint2d(0.45, 0.45)), 1e-6);
  EXPECT_EQ(path->m_ptEnd, exit);
  EXPECT_EQ(path->m_ptStart, AcGePoint3d(10, 10, 0));
  EXPECT_TRUE(driver_.MessageBoxTexts().empty());
}

TEST_F(Leads, RetractLongerThanTheLeadOutFailsTheRun) {
  PathSetup s;
  s.contour = Square(20);
  auto path = MakePath(s);
  CAcDbPathHelper3 h(path.get());
  CGeEnt2dList source, dest;
  source.AddTail(trackgen::NewLine(AcGePoint2d(0, 0), AcGePoint2d(0.1, 0)));
  source.AddTail(trackgen::NewLine(AcGePoint2d(0.1, 0), AcGePoint2d(0.3, 0)));
  h.Trans_PathToEntList();
  EXPECT_FALSE(h.Split_RetractHead(source, dest, 0.5));
  EXPECT_TRUE(source.IsEmpty());
  EXPECT_EQ(dest.GetCount(), 2);
  EXPECT_TRUE(h.m_listEnt.IsEmpty());
  ASSERT_EQ(driver_.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver_.MessageBoxTexts()[0], "退刀轨迹比 加工轨迹 还要长!");
  FreeList_Ent(dest);

  // Within one element: the head is cut off at the length, the rest starts there.
  source.AddTail(trackgen::NewLine(AcGePoint2d(0, 0), AcGePoint2d(1, 0)));
  EXPECT_TRUE(h.Split_RetractHead(source, dest, 0.4));
  ASSERT_EQ(dest.GetCount(), 1);
  EXPECT_NEAR(dest.GetHead()->GetLength(), 0.4, 1e-12);
  EXPECT_LT(StartPt(source.GetHead()).distanceTo(AcGePoint2d(0.4, 0)), 1e-12);
  FreeList_Ent(source);
  FreeList_Ent(dest);

  // In a whole run the failure leaves no tracks.
  auto hole = Hole(2, AcGePoint3d(9, 10, 0));
  hole->m_doLeadPath_Radius = 0.02;
  hole->m_doLeadPath_Length = 0.02;
  hole->m_ptEnd = AcGePoint3d(0.45, 0.45, 0);
  EXPECT_FALSE(hole->Calc_TrackWithNodes());
  EXPECT_TRUE(hole->m_listTrack.IsEmpty());
}

}  // namespace

namespace {

using namespace tgtest;

// The zoom offset draws on the helper layer: it becomes current (created when missing) and
// stays so after the run.
TEST_F(NodeRun, ZoomOffsetMakesTheHelperLayerCurrent) {
  for (bool zoom : {false, true}) {
    SCOPED_TRACE(zoom);
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    const AcDbObjectId before = db.clayer();
    PathSetup s;
    s.contour = Square(20);
    s.offsetType = 2;
    auto path = MakePath(s);
    path->m_GY_doZoomOffset = zoom ? 0.2 : 0.0;
    EXPECT_TRUE(path->Calc_TrackWithNodes());
    std::string name;
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, db.clayer(), AcDb::kForRead) == Acad::eOk) {
      const char* n = nullptr;
      layer->getName(n);
      name = n ? n : "";
      layer->close();
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    if (zoom) {
      EXPECT_EQ(name, "Brennic-Helper");
      // The zoomed contour lies 0.2 further out: pass 0 at 0.2 + 0.1 + 0.1.
      EXPECT_LT(Vertex(Tracks(*path)[0], 2).distanceTo(AcGePoint2d(20.4, -0.4)), 1e-6);
    } else {
      EXPECT_EQ(db.clayer(), before);
    }
  }
}

}  // namespace

namespace {

using namespace tgtest;

// The pause marks of the run with nodes differ from the plain run's.
TEST_F(NodeRun, PauseMarksOfTheLayouts) {
  struct Case {
    const char* name;
    bool inner;
    int nTimes;
    bool before, after;
    // Per main track: pause at end, before-tab mark, after-tab mark.
    std::vector<std::array<int, 3>> marks;
  };
  const Case cases[] = {
      {"inner hole, one pass, no tab, pause after the tab", true, 0, false, true, {{1, 1, 0}}},
      {"inner hole, one pass, no tab, pause before the tab", true, 0, true, false, {{1, 1, 0}}},
      {"outer, three passes, no tab, pause before the tab", false, 2, true, false, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathSetup s;
    s.contour = Square(20);
    s.neiKong = c.inner;
    s.offsetType = c.inner ? 1 : 2;
    s.nTimes = c.nTimes;
    s.passOffsets = {0.2, 0.1, 0.05};
    s.pauseBefore = c.before;
    s.pauseAfter = c.after;
    if (c.inner) s.start = s.end = AcGePoint3d(10, 10, 0);
    auto path = MakePath(s);
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    std::vector<CAcDbTrack*> t = Tracks(*path);
    ASSERT_GE(t.size(), c.marks.size());
    for (size_t i = 0; i < c.marks.size(); ++i) {
      EXPECT_EQ(int{t[i]->m_oParam.m_byPauseAtEnd}, c.marks[i][0]) << i;
      EXPECT_EQ(t[i]->m_bTaiJiePause_Before, c.marks[i][1]) << i;
      EXPECT_EQ(t[i]->m_bTaiJiePause_After, c.marks[i][2]) << i;
    }
    // The collected pause nodes sit at the ends of the pausing tracks.
    int pausing = 0;
    for (CAcDbTrack* k : t) pausing += k->m_oParam.m_byPauseAtEnd ? 1 : 0;
    EXPECT_EQ(path->m_listPause.GetCount(), pausing);
  }
}

// An outer contour whose last pass ends near the exit: the lead-out goes onto the last pass and
// no retract track is made; the exit stays where it was.
TEST_F(Leads, OuterContourEndingNearTheExitTakesTheLeadOut) {
  PathSetup s;
  s.contour = Square(20);
  s.offsetType = 2;
  s.nTimes = 1;
  s.passOffsets = {0.2, 0.05};
  s.start = AcGePoint3d(-5, -5, 0);
  s.end = AcGePoint3d(-0.5, -0.5, 0);
  auto path = MakePath(s);
  path->m_nTechnicType = 1;
  path->m_nLeadPathType = 2;
  path->m_doLeadPath_Radius = 1.0;
  path->m_doLeadPath_Length = 2.0;
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  std::vector<CAcDbTrack*> t = Tracks(*path);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(Label(t[0]), "第1刀");
  EXPECT_EQ(Label(t[1]), "第2刀");
  // Pass 0 leaves the threading point on its lead-in; the last pass ends at the exit.
  EXPECT_LT(Vertex(t[0], 0).distanceTo(AcGePoint2d(-5, -5)), 1e-9);
  EXPECT_GT(t[0]->m_oPolyline.numVerts(), 6u);
  EXPECT_LT(Vertex(t[1], -1).distanceTo(AcGePoint2d(-0.5, -0.5)), 1e-9);
  EXPECT_EQ(path->m_ptEnd, AcGePoint3d(-0.5, -0.5, 0));
  EXPECT_EQ(path->m_ptStart, AcGePoint3d(-5, -5, 0));
  // The arrow is pass 0's start and direction.
  EXPECT_LT(AcGePoint2d(path->m_ptArrow.x, path->m_ptArrow.y).distanceTo(AcGePoint2d(-0.35, -0.35)), 1e-6);
  EXPECT_NEAR(path->m_vecArrow.x, 1.0, 1e-9);
}

}  // namespace

namespace {

using namespace tgtest;

// A tab pause point farther than the one-time tab is long splits nothing: the run with nodes
// drops the first tab track, the second gets no elements and is not kept; every track kept has
// vertices and starts where the one before it ended.
TEST_F(NodeRun, TabPauseThatSplitsNothingLeavesNoEmptyTrack) {
  PathSetup s;
  s.contour = Square(20);
  s.offsetType = 2;
  s.nTimes = 3;
  s.passOffsets = {0.2, 0.1, 0.05, 0.01};
  s.tab = 3.0;
  s.oneTime = 1;
  s.tabPause = 5.0;
  auto path = MakePath(s);
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  std::vector<CAcDbTrack*> t = Tracks(*path);
  ASSERT_FALSE(t.empty());
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_GT(t[i]->m_oPolyline.numVerts(), 1u) << i;
    if (i > 0) {
      EXPECT_LT(Vertex(t[i], 0).distanceTo(Vertex(t[i - 1], -1)), 1e-6) << i;
    }
  }
  EXPECT_LT(Vertex(t.back(), -1).distanceTo(AcGePoint2d(-5, -5)), 1e-9);
}

}  // namespace
