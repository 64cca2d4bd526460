// The plain run end to end: track layouts for the main flag combinations, and the geometry of the
// pass tracks against the contour.
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/LangStrings.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

// A copy of a packed record field (assertions bind references, which packed fields cannot give).
template <typename T>
T Val(T v) {
  return v;
}

using namespace tgtest;

constexpr double kPi = 3.14159265358979323846;

struct Summary {
  std::vector<std::string> labels;
  std::vector<int> vertexCounts;  // empty: not checked
  std::vector<int> pauses;
};

struct LayoutCase {
  const char* name;
  void (*setup)(PathSetup&);
  Summary expect;
};

void InnerOnePass(PathSetup& s) {
  s.neiKong = true;
  s.start = s.end = AcGePoint3d(10, 10, 0);
}
void OuterTwoFar(PathSetup& s) {
  s.offsetType = 2;
  s.nTimes = 1;
  s.passOffsets = {0.2, 0.05};
}
void OuterTwoNear(PathSetup& s) {
  OuterTwoFar(s);
  s.end = AcGePoint3d(-0.5, -0.5, 0);
}
void OuterThreeTabs(PathSetup& s) {
  s.offsetType = 2;
  s.nTimes = 2;
  s.passOffsets = {0.2, 0.05, 0.01};
  s.tab = 2.0;
}
void OuterOnePauseBefore(PathSetup& s) {
  s.offsetType = 2;
  s.pauseBefore = true;
}
void OuterTwoPauseBeforeTab(PathSetup& s) {
  OuterTwoFar(s);
  s.tab = 2.0;
  s.pauseBefore = true;
}
void OuterOneTimeTabPause(PathSetup& s) {
  s.offsetType = 2;
  s.nTimes = 3;
  s.passOffsets = {0.2, 0.1, 0.05, 0.01};
  s.tab = 3.0;
  s.oneTime = 1;
  s.tabPause = 1.0;
  s.pauseAfter = true;
}

void OuterOneTimeTabTwoPasses(PathSetup& s) {
  s.offsetType = 2;
  s.nTimes = 1;
  s.passOffsets = {0.2, 0.05};
  s.tab = 3.0;
  s.oneTime = 1;
}

const LayoutCase kLayouts[] = {
    {"inner hole, one pass", InnerOnePass, {{"第1刀", "退刀"}, {6, 2}, {0, 0}}},
    {"outer, two passes, exit far", OuterTwoFar, {{"第1刀", "第2刀", "退刀"}, {6, 7, 2}, {0, 0, 0}}},
    {"outer, two passes, exit near", OuterTwoNear, {{"第1刀", "第2刀"}, {6, 7}, {0, 0}}},
    {"outer, three passes, per-pass tabs", OuterThreeTabs,
     {{"第1刀", "第2刀", "第3刀", "第4刀(台阶)", "第1刀(台阶)", "第2刀(台阶)", "第3刀(台阶)", "退刀"},
      {},
      {0, 0, 0, 0, 0, 0, 0, 0}}},
    {"outer, one pass, pause before tab", OuterOnePauseBefore, {{"第1刀", "退刀"}, {6, 2}, {1, 0}}},
    {"outer, two passes, pause before tab", OuterTwoPauseBeforeTab,
     {{"第1刀", "第2刀", "第3刀(台阶)", "第1刀(台阶)", "第2刀(台阶)", "退刀"}, {}, {0, 0, 1, 0, 0, 0}}},
    {"outer, one-time tab with pause, four passes", OuterOneTimeTabPause,
     {{"第1刀", "第2刀", "第3刀", "第4刀", "第5刀(台阶)", "第5刀(台阶)", "第5刀(台阶)", "退刀", "退刀"},
      {},
      {0, 0, 0, 0, 0, 1, 1, 0, 0}}},
    {"outer, one-time tab, two passes", OuterOneTimeTabTwoPasses,
     {{"第1刀", "第2刀", "第3刀(台阶)", "第3刀(台阶)", "退刀", "退刀"}, {}, {0, 0, 0, 0, 0, 0}}},
};

class PlainRun : public ::testing::Test {
 protected:
  void SetUp() override { g_pGlobalParam->m_dwLanguageID = 1; }
  SettingsGuard guard_;
  kes::ui::TestDriver driver_;
};

TEST_F(PlainRun, LayoutTable) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    PathSetup s;
    s.contour = Square(20);
    c.setup(s);
    auto path = MakePath(s);
    ASSERT_TRUE(path->Calc_Track());
    EXPECT_TRUE(path->m_bTrackOK);
    std::vector<CAcDbTrack*> t = Tracks(*path);
    ASSERT_EQ(t.size(), c.expect.labels.size());
    for (size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(Label(t[i]), c.expect.labels[i]) << "track " << i;
      EXPECT_EQ(t[i]->m_oParam.m_byPauseAtEnd, c.expect.pauses[i]) << "track " << i;
      EXPECT_EQ(t[i]->m_arrEntId.GetSize(), static_cast<int>(t[i]->m_oPolyline.numVerts())) << "track " << i;
      if (!c.expect.vertexCounts.empty()) {
        EXPECT_EQ(static_cast<int>(t[i]->m_oPolyline.numVerts()), c.expect.vertexCounts[i]) << "track " << i;
      }
      // Each track starts where the one before it ended.
      if (i > 0) {
        EXPECT_LT(Vertex(t[i], 0).distanceTo(Vertex(t[i - 1], -1)), 1e-6) << "track " << i;
      }
    }
    EXPECT_LT(Vertex(t.front(), 0).distanceTo(AcGePoint2d(s.start.x, s.start.y)), 1e-9);
    EXPECT_LT(Vertex(t.back(), -1).distanceTo(AcGePoint2d(s.end.x, s.end.y)), 1e-9);
  }
}

TEST_F(PlainRun, RetractIdsAndPassDirections) {
  PathSetup s;
  s.contour = Square(20);
  OuterTwoFar(s);
  auto path = MakePath(s);
  ASSERT_TRUE(path->Calc_Track());
  std::vector<CAcDbTrack*> t = Tracks(*path);
  ASSERT_EQ(t.size(), 3u);
  // Pass 0 runs forward from the corner at 0.35 outside, pass 1 backward from where it ended.
  EXPECT_LT(Vertex(t[0], 1).distanceTo(AcGePoint2d(-0.35, -0.35)), 1e-6);
  EXPECT_LT(Vertex(t[0], 2).distanceTo(AcGePoint2d(20.35, -0.35)), 1e-6);
  EXPECT_LT(Vertex(t[1], 1).distanceTo(AcGePoint2d(-0.15, -0.15)), 1e-6);
  EXPECT_LT(Vertex(t[1], 2).distanceTo(AcGePoint2d(-0.15, 20.15)), 1e-6);
  // The 0.5 mm step towards the exit, then the retract with ids 1 and 2.
  EXPECT_NEAR(Vertex(t[1], -1).distanceTo(AcGePoint2d(-0.15, -0.15)), 0.5, 1e-9);
  EXPECT_EQ(t[2]->m_arrEntId[0], 1);
  EXPECT_EQ(t[2]->m_arrEntId[1], 2);
  // Contour vertices carry the contour's element numbers (1001 ...), joining vertices 0.
  EXPECT_EQ(t[0]->m_arrEntId[0], 0);
  EXPECT_EQ(t[0]->m_arrEntId[1], 0);
  EXPECT_EQ(t[0]->m_arrEntId[2], 1001);
  // The arrow: start point and direction of pass 0.
  EXPECT_NEAR(path->m_ptArrow.x, -0.35, 1e-6);
  EXPECT_NEAR(path->m_vecArrow.x, 1.0, 1e-9);
}

TEST_F(PlainRun, TransitionTrackBeforePerPassTabs) {
  PathSetup s;
  s.contour = Square(20);
  OuterThreeTabs(s);
  auto path = MakePath(s);
  path->TrackParam(1).m_dwSwitchCode = 77;
  ASSERT_TRUE(path->Calc_Track());
  std::vector<CAcDbTrack*> t = Tracks(*path);
  ASSERT_GE(t.size(), 4u);
  CAcDbTrack* v = t[3];
  ASSERT_EQ(v->m_oPolyline.numVerts(), 2u);
  double len = Vertex(v, 0).distanceTo(Vertex(v, 1));
  EXPECT_NEAR(Val(v->m_oParam.m_doLimitSpeed), len * 1000.0 / 4.0, 1e-9);
  EXPECT_EQ(Val(v->m_oParam.m_dwSwitchCode), 77u);
  // Its record is the path's record 1, so the pass's own offset.
  EXPECT_DOUBLE_EQ(Val(v->m_oParam.m_doOffset), 0.05);
}

// The one-time tab cut runs at base plus its own offset and is trimmed to the two junctions:
// the perpendicular through the tab start and the bisector of the closing corner.
TEST_F(PlainRun, OneTimeTabCutTrimmedToJunctions) {
  PathSetup s;
  s.contour = Square(20);
  OuterOneTimeTabTwoPasses(s);
  auto path = MakePath(s);
  path->m_GY_doOffsetOfTaiJie = 0.05;
  ASSERT_TRUE(path->Calc_Track());
  std::vector<CAcDbTrack*> t = Tracks(*path);
  ASSERT_EQ(t.size(), 6u);
  CAcDbTrack* w = t[3];
  // Run backward (an even number of passes): from the closing corner up to the tab start.
  EXPECT_LT(Vertex(w, 0).distanceTo(AcGePoint2d(-0.15, -0.15)), 1e-6);
  EXPECT_LT(Vertex(w, -1).distanceTo(AcGePoint2d(-0.15, 3.0)), 1e-6);
  // The retract track runs back over it.
  EXPECT_LT(Vertex(t[4], 0).distanceTo(AcGePoint2d(-0.15, 3.0)), 1e-6);
  EXPECT_LT(Vertex(t[4], -2).distanceTo(AcGePoint2d(-0.15, -0.15)), 1e-6);
}

TEST_F(PlainRun, InnerHoleSkin7TabTracksCarryRecordsOneAndTwo) {
  g_pGlobalParam->m_dwOemSkin = 7;
  PathSetup s;
  s.contour = Square(20);
  s.neiKong = true;
  s.nTimes = 2;
  s.passOffsets = {0.2, 0.05, 0.01};
  s.tab = 1.0;
  s.start = s.end = AcGePoint3d(10, 10, 0);
  auto path = MakePath(s);
  ASSERT_TRUE(path->Calc_Track());
  std::vector<CAcDbTrack*> t = Tracks(*path);
  // Pass, tab, pass, tab, pass, tab, retract.
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(Label(t[1]), "第1刀(台阶)");
  EXPECT_EQ(t[1]->m_nTrackParamIndex, 1);
  EXPECT_DOUBLE_EQ(Val(t[1]->m_oParam.m_doOffset), 0.05);
  EXPECT_EQ(t[3]->m_nTrackParamIndex, 2);
  EXPECT_EQ(t[5]->m_nTrackParamIndex, 0);
}

// ---------------------------------------------------------------- failures

TEST_F(PlainRun, EmptyContourFailsWithoutMessage) {
  PathSetup s;
  s.contour = {{0, 0, 0}, {0.0005, 0, 0}};
  auto path = MakePath(s);
  EXPECT_FALSE(path->Calc_Track());
  EXPECT_FALSE(path->m_bTrackOK);
  EXPECT_TRUE(path->m_listTrack.IsEmpty());
  EXPECT_TRUE(driver_.MessageBoxTexts().empty());
}

TEST_F(PlainRun, NoValidPassIsAFailure) {
  for (int nTimes : {-1, 7}) {
    PathSetup s;
    s.contour = Square(20);
    s.nTimes = nTimes;
    auto path = MakePath(s);
    EXPECT_FALSE(path->Calc_Track()) << nTimes;
    EXPECT_FALSE(path->m_bTrackOK);
    EXPECT_TRUE(path->m_listTrack.IsEmpty());
  }
}

// A path generated again has the new run's tracks only, the same as the first run's, and a run
// that fails leaves none: for tracks small enough that the old ones are given back after the run,
// and for tracks too large for that (a polygon of 6 000 sides, six passes).
TEST_F(PlainRun, GeneratingAgainLeavesOnlyTheNewTracks) {
  std::vector<Piece> polygon;
  for (int i = 0; i <= 6000; ++i) {
    const double a = 2 * kPi * (i % 6000) / 6000;
    polygon.push_back({200 * std::cos(a), 200 * std::sin(a), 0});
  }
  struct Case {
    const char* name;
    std::vector<Piece> contour;
    bool large;
  };
  const Case cases[] = {{"square", Square(20), false}, {"polygon", polygon, true}};
  for (const Case& c : cases) {
    PathSetup s;
    s.contour = c.contour;
    s.offsetType = 2;
    s.nTimes = 5;
    s.passOffsets = {0.2, 0.15, 0.1, 0.07, 0.05, 0.03};
    s.start = s.end = AcGePoint3d(-250, -250, 0);
    auto path = MakePath(s);
    auto vertices = [&]() {
      std::vector<std::vector<std::pair<double, double>>> all;
      for (CAcDbTrack* t : Tracks(*path)) {
        all.emplace_back();
        for (unsigned k = 0; k < t->m_oPolyline.numVerts(); ++k) {
          AcGePoint2d p;
          t->m_oPolyline.getPointAt(k, p);
          all.back().emplace_back(p.x, p.y);
        }
      }
      return all;
    };
    ASSERT_TRUE(path->Calc_Track()) << c.name;
    const auto first = vertices();
    size_t count = 0;
    for (const auto& t : first) count += t.size();
    EXPECT_EQ(count > (size_t{1} << 15), c.large) << c.name << ": " << count;
    ASSERT_TRUE(path->Calc_Track()) << c.name;
    EXPECT_EQ(vertices(), first) << c.name;
    path->m_GY_nTimes = 7;
    EXPECT_FALSE(path->Calc_Track()) << c.name;
    EXPECT_FALSE(path->m_bTrackOK) << c.name;
    EXPECT_TRUE(path->m_listTrack.IsEmpty()) << c.name;
  }
}

TEST_F(PlainRun, ArrowKeptWithoutFirstPassElement) {
  PathSetup s;
  s.contour = Square(20);
  auto path = MakePath(s);
  CAcDbPathHelper3 h(path.get());
  AcGePoint3d pt(1, 2, 0);
  AcGeVector3d vec(0, 1, 0);
  h.Set_PathArrow(h.m_listPass, pt, vec);
  EXPECT_EQ(pt, AcGePoint3d(1, 2, 0));
  EXPECT_EQ(vec, AcGeVector3d(0, 1, 0));
}

TEST_F(PlainRun, TabLongerThanContourStopsTheRun) {
  PathSetup s;
  s.contour = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}};
  s.offsetType = 2;
  s.tab = 20.0;
  g_pLangStrings->FillChinese();
  auto path = MakePath(s);
  EXPECT_FALSE(path->Calc_Track());
  EXPECT_TRUE(path->m_listTrack.IsEmpty());
  ASSERT_EQ(driver_.MessageBoxTexts().size(), 1u);
  EXPECT_NE(driver_.MessageBoxTexts()[0].find("台阶的长度"), std::string::npos) << driver_.MessageBoxTexts()[0];
}

TEST_F(PlainRun, TabOfWholeContourLengthLeavesMainEmpty) {
  PathSetup s;
  s.contour = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}};
  s.tab = 15.0;
  auto path = MakePath(s);
  CAcDbPathHelper3 h(path.get());
  h.Trans_PathToEntList();
  EXPECT_EQ(h.Split_TaiJie(), 1);
  EXPECT_TRUE(h.m_listEnt_Main.IsEmpty());
  EXPECT_EQ(h.m_listEnt_TaiJie.GetCount(), 2);
  EXPECT_TRUE(driver_.MessageBoxTexts().empty());
}

// A contour that vanishes under pass 0's offset while later passes survive: the inner-hole start
// shift must not read a first element of the empty pass 0.
TEST_F(PlainRun, StartShiftSkipsWayBackWhenPassZeroIsEmpty) {
  g_pGlobalParam->m_doXieQieDist = 0.2;
  PathSetup s;
  s.contour = Square(20);
  s.neiKong = true;
  s.nTimes = 1;
  s.passOffsets = {0.2, 0.1};
  auto path = MakePath(s);
  CAcDbPathHelper3 h(path.get());
  h.Trans_PathToEntList();
  h.Judge_IsClosed();
  ASSERT_TRUE(h.m_bClosed);
  h.Split_TaiJie();
  h.Calc_PassOffsets();
  trackgen::FreeList(h.m_listPass[0]);
  EXPECT_EQ(h.Calc_XieQie(), 1);
  EXPECT_EQ(h.m_listPass[1].GetCount(), 5);  // shifted start, piece moved to the end, no way back
}

// ---------------------------------------------------------------- geometry

// Points along a polyline segment with a bulge, at fraction t.
AcGePoint2d SegPoint(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, double t) {
  if (std::fabs(bulge) < 1e-12) return AcGePoint2d(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
  double theta = 4.0 * std::atan(bulge);
  double chord = a.distanceTo(b);
  AcGeVector2d u = (b - a) / chord;
  AcGeVector2d left(-u.y, u.x);
  double h = chord / 2.0 / std::tan(theta / 2.0);
  AcGePoint2d c(a.x + (b.x - a.x) / 2 + left.x * h, a.y + (b.y - a.y) / 2 + left.y * h);
  double ang = t * theta;
  double dx = a.x - c.x, dy = a.y - c.y;
  return AcGePoint2d(c.x + dx * std::cos(ang) - dy * std::sin(ang), c.y + dx * std::sin(ang) + dy * std::cos(ang));
}

// Distance to the test contour: (0,0)-(20,0)-(20,10), a half circle about (10,10) through
// (10,20), then (0,10)-(0,0).
double ContourDist(const AcGePoint2d& p) {
  double best = SegDist(p, {0, 0}, {20, 0});
  best = std::min(best, SegDist(p, {20, 0}, {20, 10}));
  best = std::min(best, SegDist(p, {0, 10}, {0, 0}));
  double ang = std::atan2(p.y - 10, p.x - 10);
  if (ang >= 0 && ang <= kPi) best = std::min(best, std::fabs(p.distanceTo({10, 10}) - 10));
  else best = std::min(best, std::min(p.distanceTo({20, 10}), p.distanceTo({0, 10})));
  return best;
}

struct GeometryCase {
  const char* name;
  bool neiKong;
  int offsetType;
};

TEST_F(PlainRun, PassTracksLieAtTheirOffsets) {
  const GeometryCase cases[] = {{"inner hole, left", true, 1}, {"outer, right", false, 2}};
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.name);
    PathSetup s;
    s.contour = {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 1.0}, {0, 0, 0}};
    s.neiKong = c.neiKong;
    s.offsetType = c.offsetType;
    s.nTimes = 2;
    s.passOffsets = {0.2, 0.05, 0.01};
    s.start = s.end = c.neiKong ? AcGePoint3d(10, 5, 0) : AcGePoint3d(-5, -5, 0);
    auto path = MakePath(s);
    ASSERT_TRUE(path->Calc_Track());
    const double expected[3] = {0.36, 0.16, 0.11};
    std::vector<CAcDbTrack*> t = Tracks(*path);
    ASSERT_GE(t.size(), 3u);
    for (int pass = 0; pass < 3; ++pass) {
      CAcDbTrack* tr = t[pass];
      int n = static_cast<int>(tr->m_oPolyline.numVerts());
      int samples = 0;
      // Skip the joining segment at the start and the step towards the exit at the end.
      int lastSeg = (pass == 2) ? n - 3 : n - 2;
      for (int k = 1; k <= lastSeg; ++k) {
        AcGePoint2d a = Vertex(tr, k), b = Vertex(tr, k + 1);
        double bulge = 0;
        tr->m_oPolyline.getBulgeAt(k, bulge);
        for (int j = 0; j <= 8; ++j) {
          AcGePoint2d p = SegPoint(a, b, bulge, j / 8.0);
          double dist = ContourDist(p);
          if (c.neiKong) {
            // Inside, every corner is concave from the track's side: the distance is exact.
            EXPECT_NEAR(dist, expected[pass], 1e-6) << "pass " << pass << " segment " << k;
          } else {
            // Outside, the square corners stay sharp: between d and d times sqrt 2.
            EXPECT_GE(dist, expected[pass] - 1e-6) << "pass " << pass << " segment " << k;
            EXPECT_LE(dist, expected[pass] * std::sqrt(2.0) + 1e-6) << "pass " << pass << " segment " << k;
          }
          ++samples;
        }
      }
      EXPECT_GT(samples, 30);
      // The pass closes on itself.
      EXPECT_LT(Vertex(tr, 1).distanceTo(Vertex(tr, lastSeg + 1)), 1e-6) << "pass " << pass;
    }
  }
}

// With a tab, each inner-hole pass is followed by its tab pass; both lie at the pass's offset and
// meet at the junction.
TEST_F(PlainRun, InnerHoleTabPassesLieAtTheirOffsets) {
  PathSetup s;
  s.contour = {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 1.0}, {0, 0, 0}};
  s.neiKong = true;
  s.offsetType = 1;
  s.nTimes = 2;
  s.passOffsets = {0.2, 0.05, 0.01};
  s.tab = 3.0;
  s.start = s.end = AcGePoint3d(10, 5, 0);
  auto path = MakePath(s);
  ASSERT_TRUE(path->Calc_Track());
  std::vector<CAcDbTrack*> t = Tracks(*path);
  ASSERT_EQ(t.size(), 7u);
  const double expected[3] = {0.36, 0.16, 0.11};
  for (int pass = 0; pass < 3; ++pass) {
    CAcDbTrack* main = t[2 * pass];
    CAcDbTrack* tab = t[2 * pass + 1];
    EXPECT_EQ(Label(tab), "第" + std::to_string(pass + 1) + "刀(台阶)");
    double tabLength = 0;
    for (CAcDbTrack* tr : {main, tab}) {
      int n = static_cast<int>(tr->m_oPolyline.numVerts());
      int first = tr == main ? 1 : 0;
      int lastSeg = (tr == tab && pass == 2) ? n - 3 : n - 2;
      for (int k = first; k <= lastSeg; ++k) {
        AcGePoint2d a = Vertex(tr, k), b = Vertex(tr, k + 1);
        double bulge = 0;
        tr->m_oPolyline.getBulgeAt(k, bulge);
        if (tr == tab) tabLength += a.distanceTo(b);
        for (int j = 0; j <= 8; ++j) {
          EXPECT_NEAR(ContourDist(SegPoint(a, b, bulge, j / 8.0)), expected[pass], 1e-6)
              << "pass " << pass << (tr == tab ? " tab" : " main") << " segment " << k;
        }
      }
    }
    // The tab pass closes the pass where the main pass started.
    int lastTab = static_cast<int>(tab->m_oPolyline.numVerts()) - (pass == 2 ? 2 : 1);
    EXPECT_LT(Vertex(tab, lastTab).distanceTo(Vertex(main, 1)), 1e-6) << "pass " << pass;
    // The last 3 mm of the contour, less what the closing corner trims off inside.
    EXPECT_NEAR(tabLength, 3.0 - expected[pass], 1e-6) << "pass " << pass;
  }
}

}  // namespace
