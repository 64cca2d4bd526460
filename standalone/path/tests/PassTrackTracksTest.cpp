// The last steps of the multi-pass builder: closed passes, boss joins and over-cut, corner
// clearing, the tracks with their labels, pauses and retract; and the passes of a square, a slot,
// a gear-like outline and an outline of arcs checked geometrically against their contour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/codec.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "standalone/path/tests/PassGeometry.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

double Deg(double d) { return d * kAcGePi / 180.0; }
double Dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// The square with side 10, counter-clockwise, closed, lead-in from (-3, 0).
std::unique_ptr<CAcDbPath> SquarePath() {
  return MakePath(-3, 0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true);
}

// Settings of n passes on the right side: wire offset 0.1 and record offsets 0.1, 0.05, 0.03 ...
void Passes(CNcSettings& s, int n) {
  s.m_GY_nTimes = n - 1;
  s.m_GY_nOffsetType = 2;
  s.m_GY_doOffset = 0.1;
  const double inc[kNcPassCount] = {0.1, 0.05, 0.03, 0.02, 0.01, 0.005, 0.0};
  for (int i = 0; i < kNcPassCount; ++i) s.m_GY_oTrackParam[i].m_doOffset = i + 1 < n ? inc[i] : 0.0;
  s.m_GY_doTaiJie = 0;
  s.m_GY_bTaiJieOneTime = 0;
}

// The start and end point of a multi-pass path as the command sets them.
void SetEnds(BuilderBench& b, double x0, double y0, double x1, double y1) {
  b.path.m_ptStart = CAcGePoint2d(x0, y0);
  b.path.m_ptEnd = CAcGePoint2d(x1, y1);
}

std::string Name(const CNcTrack* t) { return std::string(t->m_param.m_szName); }
std::string Gbk(const CString& s) { return kes::Utf8ToGbk(std::string(static_cast<const char*>(s))); }

double TrackLength(const CNcTrack* t) {
  double len = 0;
  for (int i = 1; i < t->GetVertexCount(); ++i) {
    CAcGePoint2d a, b;
    t->GetVertexPoint(i - 1, a);
    t->GetVertexPoint(i, b);
    len += a.DistanceTo(b);
  }
  return len;
}

}  // namespace

TEST(PassBuilderClosed, BossPassesStartWithTheOverCutOfTheirMainPass) {
  struct Case {
    const char* name;
    int passes;
    double overCut;
    double copied;  // length in front of each boss pass copied from its main pass
  };
  const Case cases[] = {
      {"two passes, over-cut 0.5", 2, 0.5, 0.5},
      {"three passes: odd count, no over-cut", 3, 0.5, 0.0},
      {"over-cut 0.05: too short", 2, 0.05, 0.0},
      {"over-cut 12: too long", 2, 12.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuilderBench b(SquarePath());
    Passes(b.settings, c.passes);
    b.settings.m_GY_doTaiJie = 2.0;
    b.settings.m_GY_doOverCut = c.overCut;
    b.builder = std::make_unique<CNcPassTrackBuilder>(b.settings);
    b.builder->SetPath(&b.path);
    SetEnds(b, -3, 0, -3, 0);
    ASSERT_EQ(b.builder->Build(), 1);
    ASSERT_EQ(b.builder->m_nEffectiveLastPass, c.passes - 1);
    for (int i = 0; i < c.passes; ++i) {
      SCOPED_TRACE(i);
      const CNcTrackSegList& main = b.builder->m_mainPass[i];
      const CNcTrackSegList& boss = b.builder->m_bossPass[i];
      ASSERT_FALSE(boss.IsEmpty());
      double mx, my, bx, by;
      main.GetTail()->GetEndPoint(mx, my);
      boss.GetHead()->GetStartPoint(bx, by);
      // The boss pass starts on its main pass, c.copied before the main pass's end.
      EXPECT_NEAR(Dist(mx, my, bx, by), c.copied, 1e-9);
      EXPECT_TRUE(main.GetTail()->IsPointOn(bx, by));
      // Main and boss close the pass: the boss ends where the main pass begins.
      double sx, sy, ex, ey;
      main.GetHead()->GetStartPoint(sx, sy);
      boss.GetTail()->GetEndPoint(ex, ey);
      EXPECT_NEAR(Dist(sx, sy, ex, ey), 0.0, 1e-9);
    }
  }
}

TEST(PassBuilderTracks, EndPointAndRetract) {
  struct Case {
    const char* name;
    int passes;
    double ex, ey;          // the path's end point
    int tracks;
    double extraToEnd;      // the last pass's last step towards the end point (0: reaches it)
    double backLength;      // length of the "Back" track (0: none)
  };
  // The L's passes: pass 0 forwards ends at the top of the right side, pass 1 backwards ends at
  // (0, -0.1), a third pass forwards ends at (10.1, 10).
  const Case cases[] = {
      {"one pass: the end point goes onto its only track", 1, -3, 0, 1, 0, 0},
      {"two passes 5 mm from the end point: 0.5 on the way, then Back", 2, -3, -4.1, 3, 0.5, 4.5},
      {"three passes 0.4 from the end point: no retract", 3, 10.1, 10.4, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuilderBench b(MakePath(-3, 0, {{0, 0}, {10, 0}, {10, 10}}, false));
    Passes(b.settings, c.passes);
    b.builder = std::make_unique<CNcPassTrackBuilder>(b.settings);
    b.builder->SetPath(&b.path);
    SetEnds(b, -3, 0, c.ex, c.ey);
    ASSERT_EQ(b.builder->Build(), 1);
    ASSERT_EQ(b.path.GetTrackCount(), c.tracks);
    CAcGePoint2d first;
    b.path.GetTrack(0)->GetFirstPoint(first);
    EXPECT_NEAR(first.DistanceTo(CAcGePoint2d(-3, 0)), 0.0, 1e-12);
    for (int i = 0; i < c.passes; ++i) EXPECT_EQ(Name(b.path.GetTrack(i)), Gbk(g_pNcLangStrings->m_strPassName[i]));
    const CNcTrack* lastPass = b.path.GetTrack(c.passes - 1);
    CAcGePoint2d end, before;
    lastPass->GetLastPoint(end);
    lastPass->GetVertexPoint(lastPass->GetVertexCount() - 2, before);
    if (c.backLength == 0) {
      EXPECT_NEAR(end.DistanceTo(CAcGePoint2d(c.ex, c.ey)), 0.0, 1e-12);
      continue;
    }
    EXPECT_NEAR(end.DistanceTo(before), c.extraToEnd, 1e-9);
    const CNcTrack* back = b.path.GetTrack(c.tracks - 1);
    EXPECT_EQ(Name(back), Gbk(g_pNcLangStrings->Text(NcText::PassBack)));
    EXPECT_EQ(back->GetVertexCount(), 2);
    EXPECT_NEAR(TrackLength(back), c.backLength, 1e-9);
    CAcGePoint2d backEnd;
    back->GetLastPoint(backEnd);
    EXPECT_NEAR(backEnd.DistanceTo(CAcGePoint2d(c.ex, c.ey)), 0.0, 1e-12);
    // The three points lie on one line: the retract continues the last step.
    EXPECT_NEAR(before.DistanceTo(CAcGePoint2d(c.ex, c.ey)), c.extraToEnd + c.backLength, 1e-9);
  }
}

TEST(PassBuilderTracks, RecordsLabelsAndPausesOfTheBoss) {
  // Two passes over the square with a boss of 2: cut once with the allowance, the boss track is
  // the third boss label with pass 0's own record; without it every pass has its boss pass.
  for (int once : {1, 0}) {
    SCOPED_TRACE(once);
    BuilderBench b(SquarePath());
    Passes(b.settings, 2);
    b.settings.m_GY_doTaiJie = 2.0;
    b.settings.m_GY_bTaiJieOneTime = once;
    b.settings.m_GY_bPauseBeforeTaiJie = 1;
    b.settings.m_GY_bPauseAfterTaiJie = 1;
    b.builder = std::make_unique<CNcPassTrackBuilder>(b.settings);
    b.builder->SetPath(&b.path);
    SetEnds(b, -3, 0, -3, 0);
    ASSERT_EQ(b.builder->Build(), 1);
    const int tracks = b.path.GetTrackCount();
    ASSERT_EQ(tracks, once ? 4 : 5);  // passes, boss pass(es), Back
    EXPECT_EQ(b.path.GetTrack(0)->m_param.m_byPauseAtEnd, 0);
    EXPECT_EQ(b.path.GetTrack(1)->m_param.m_byPauseAtEnd, 1);  // the last pass before the boss
    for (int i = 0; i < 2; ++i) EXPECT_EQ(double{b.path.GetTrack(i)->m_param.m_doOffset}, double{b.settings.m_GY_oTrackParam[i].m_doOffset});
    const CNcTrack* boss = b.path.GetTrack(2);
    if (once) {
      EXPECT_EQ(Name(boss), Gbk(g_pNcLangStrings->m_strStepPassName[2]));
      EXPECT_EQ(double{boss->m_param.m_doOffset}, double{b.settings.m_GY_oTrackParam[0].m_doOffset});
      EXPECT_EQ(boss->m_param.m_byPauseAtEnd, 1);
      // The boss pass keeps allowance + wire offset from the contour's boss side x = 0.
      CAcGePoint2d p;
      boss->GetVertexPoint(1, p);
      EXPECT_NEAR(p.x, -(0.06 + 0.1), 1e-9);
    } else {
      EXPECT_EQ(Name(boss), Gbk(g_pNcLangStrings->m_strStepPassName[0]));
      EXPECT_EQ(Name(b.path.GetTrack(3)), Gbk(g_pNcLangStrings->m_strStepPassName[1]));
      EXPECT_EQ(boss->m_param.m_byPauseAtEnd, 1);
      EXPECT_EQ(b.path.GetTrack(3)->m_param.m_byPauseAtEnd, 0);
    }
    // Every track begins where the one before ended.
    for (int i = 1; i < tracks; ++i) {
      CAcGePoint2d a, z;
      b.path.GetTrack(i - 1)->GetLastPoint(a);
      b.path.GetTrack(i)->GetFirstPoint(z);
      EXPECT_NEAR(a.DistanceTo(z), 0.0, 1e-9) << i;
    }
  }
}

TEST(PassBuilderTracks, InnerHoleRunsEveryPassForwardsAndRetracts) {
  BuilderBench b(SquarePath());
  Passes(b.settings, 2);
  b.settings.m_GY_nOffsetType = 1;  // inside of the counter-clockwise square
  b.settings.m_GY_bIsNeiKong = 1;
  b.settings.m_GY_doTaiJie = 2.0;
  b.builder = std::make_unique<CNcPassTrackBuilder>(b.settings);
  b.builder->SetPath(&b.path);
  SetEnds(b, 3, 3, 3, 3);
  ASSERT_EQ(b.builder->Build(), 1);
  // Pass, boss pass, pass, boss pass, Back.
  ASSERT_EQ(b.path.GetTrackCount(), 5);
  EXPECT_EQ(Name(b.path.GetTrack(1)), Gbk(g_pNcLangStrings->m_strStepPassName[0]));
  EXPECT_EQ(Name(b.path.GetTrack(4)), Gbk(g_pNcLangStrings->Text(NcText::PassBack)));
  CAcGePoint2d p;
  b.path.GetTrack(0)->GetVertexPoint(1, p);
  EXPECT_NEAR(p.y, 0.2, 1e-9);  // first pass inside at 0.2
  b.path.GetTrack(4)->GetLastPoint(p);
  EXPECT_NEAR(p.DistanceTo(CAcGePoint2d(3, 3)), 0.0, 1e-12);
}

TEST(PassBuilderClear, CornerExcursionsAlongTheBisector) {
  struct Case {
    const char* name;
    double turnDeg;  // left turn at (10, 0)
    bool cleared;
  };
  const Case cases[] = {
      {"right-angled corner", 90, true},
      {"150-degree corner", 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double a = Deg(c.turnDeg);
    BuilderBench b(MakePath(-3, 0, {{0, 0}, {10, 0}, {10 + 10 * std::cos(a), 10 * std::sin(a)}}, false));
    Passes(b.settings, 2);
    b.settings.m_GY_nOffsetType = 1;  // inside the left turn
    b.settings.m_GY_doOffset = 0.05;
    b.settings.m_GY_oTrackParam[0].m_doOffset = 0.05;  // cumulative 0.1 and 0.05
    b.settings.m_GY_nClearAngle = 2;
    b.builder = std::make_unique<CNcPassTrackBuilder>(b.settings);
    b.builder->SetPath(&b.path);
    SetEnds(b, -3, 0, -3, 0);
    ASSERT_EQ(b.builder->Build(), 1);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      const std::vector<CNcTrackSeg*> segs = Segs(b.builder->m_mainPass[pass]);
      if (!c.cleared) {
        EXPECT_EQ(segs.size(), 2u);
        continue;
      }
      ASSERT_EQ(segs.size(), 4u);
      const double d = pass == 0 ? 0.1 : 0.05, depth = pass == 0 ? 0.5 : 0.25;
      const double s = d / std::sin(Deg(45)) + depth;
      EXPECT_NEAR(segs[1]->GetLength(), s, 1e-9);
      EXPECT_NEAR(segs[2]->GetLength(), s, 1e-9);
      // From the pass's corner along the bisector through the contour's corner, and back.
      double x0, y0, x1, y1;
      segs[1]->GetStartPoint(x0, y0);
      segs[1]->GetEndPoint(x1, y1);
      EXPECT_NEAR(Dist(x0, y0, 10 - d, d), 0.0, 1e-9);
      EXPECT_NEAR((x1 - x0) / s, std::sqrt(0.5), 1e-9);
      EXPECT_NEAR((y1 - y0) / s, -std::sqrt(0.5), 1e-9);
      EXPECT_NEAR(Dist(x1, y1, 10, 0), s - d * std::sqrt(2.0), 1e-9);
      double x2, y2;
      segs[2]->GetEndPoint(x2, y2);
      EXPECT_NEAR(Dist(x2, y2, x0, y0), 0.0, 1e-9);
    }
  }
}

// ---- geometry of whole builds ----

namespace {

// A gear-like outline of `teeth` teeth about (0, 0): tip arcs of radius 20, root arcs of radius
// 16 and straight flanks, counter-clockwise, closed, lead-in from (30, 0).
std::unique_ptr<CAcDbPath> GearPath(int teeth) {
  std::vector<PathStep> steps;
  const double pitch = 2 * kAcGePi / teeth;
  auto at = [](double r, double ang) { return std::pair<double, double>(r * std::cos(ang), r * std::sin(ang)); };
  const auto s0 = at(16, 0);
  steps.push_back({s0.first, s0.second});
  for (int k = 0; k < teeth; ++k) {
    const double base = k * pitch;
    const auto root1 = at(16, base + pitch / 3);
    steps.push_back({root1.first, root1.second, true, 0, 0, 0});
    const auto tip0 = at(20, base + pitch / 3 + pitch / 6);
    steps.push_back({tip0.first, tip0.second});
    const auto tip1 = at(20, base + pitch / 3 + pitch / 6 + pitch / 3);
    steps.push_back({tip1.first, tip1.second, true, 0, 0, 0});
    const auto root2 = at(16, base + pitch);
    steps.push_back({root2.first, root2.second});
  }
  return MakePath(30, 0, steps, true);
}

// A slot: two sides of 10 joined by half circles of radius 2, counter-clockwise, closed.
std::unique_ptr<CAcDbPath> SlotPath() {
  return MakePath(-3, 0, {{0, 0}, {10, 0}, {10, 4, true, 10, 2, 0}, {0, 4}, {0, 0, true, 0, 2, 0}}, true);
}

// Four half circles on the sides of a square of 10, bulging out, counter-clockwise: arcs meet arcs
// in notches.
std::unique_ptr<CAcDbPath> QuatrefoilPath() {
  return MakePath(5, -12,
                  {{5, -5}, {5, 5, true, 5, 0, 0}, {-5, 5, true, 0, 5, 0}, {-5, -5, true, -5, 0, 0}, {5, -5, true, 0, -5, 0}},
                  true);
}

}  // namespace

TEST(PassBuilderGeometry, PassesLieAtTheirOffsetsCloseAndDoNotCross) {
  struct Case {
    const char* name;
    std::unique_ptr<CAcDbPath> (*make)();
    int side;  // 2 outside, 1 inside of the counter-clockwise outlines
    double boss;
  };
  const Case cases[] = {
      {"square outside with a boss", SquarePath, 2, 2.0},
      {"square inside", SquarePath, 1, 0.0},
      {"slot outside", SlotPath, 2, 0.0},
      {"slot inside with a boss", SlotPath, 1, 3.0},
      {"gear-like outline outside", [] { return GearPath(12); }, 2, 0.0},
      {"gear-like outline inside with a boss", [] { return GearPath(12); }, 1, 2.0},
      {"arcs meeting arcs outside", QuatrefoilPath, 2, 0.0},
      {"arcs meeting arcs inside with a boss", QuatrefoilPath, 1, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuilderBench b(c.make());
    Passes(b.settings, 3);
    b.settings.m_GY_nOffsetType = c.side;
    b.settings.m_GY_doTaiJie = c.boss;
    b.builder = std::make_unique<CNcPassTrackBuilder>(b.settings);
    b.builder->SetPath(&b.path);
    SetEnds(b, -3, 0, -3, 0);
    ASSERT_EQ(b.builder->Build(), 1);
    ASSERT_EQ(b.builder->m_nEffectiveLastPass, 2);
    ASSERT_EQ(b.builder->m_bClosed, 1);
    const std::vector<passgeom::P> corners = passgeom::Corners(b.builder->m_contour, true);
    const double clear = 3.0 * b.builder->m_param[0].m_doOffset;
    std::vector<std::vector<passgeom::P>> walks;
    for (int i = 0; i <= 2; ++i) {
      SCOPED_TRACE(i);
      // The pass as one track: main part then boss part.
      CNcTrack t;
      b.builder->AppendListToTrack(&t, b.builder->m_mainPass[i], true);
      b.builder->AppendListToTrack(&t, b.builder->m_bossPass[i], true);
      walks.push_back(passgeom::Walk(t, 0, t.GetVertexCount() - 1));
      EXPECT_GT(passgeom::CheckAtOffset(walks.back(), b.builder->m_contour, corners, b.builder->m_param[i].m_doOffset,
                                        clear),
                60);
      // Closed: the pass ends where it began.
      EXPECT_NEAR(passgeom::Dist(walks.back().front(), walks.back().back()), 0.0, 1e-6);
    }
    for (int i = 1; i <= 2; ++i) EXPECT_FALSE(passgeom::WalksCross(walks[i - 1], walks[i])) << i;
    // The tracks of the path: three passes, each boss pass, and the retract.
    EXPECT_GE(b.path.GetTrackCount(), 3);
  }
}
