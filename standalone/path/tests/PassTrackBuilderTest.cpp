// The first steps of the multi-pass builder: the contour as segments (lead-in skipped, long arcs
// in three, flat arcs as chords), closure, the boss split checked by lengths and joints, the
// number of passes and the offset copies checked by their distance from the contour.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

double Deg(double d) { return d * kAcGePi / 180.0; }
double Dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

using Bench = BuilderBench;

// Each segment starts where the one before ends; returns the total length.
double CheckChained(const CNcTrackSegList& list) {
  double total = 0.0, px = 0, py = 0;
  bool first = true;
  for (CNcTrackSeg* s : Segs(list)) {
    double sx, sy, ex, ey;
    s->GetStartPoint(sx, sy);
    s->GetEndPoint(ex, ey);
    if (!first) {
      EXPECT_NEAR(Dist(px, py, sx, sy), 0.0, 1e-9);
    }
    first = false;
    px = ex;
    py = ey;
    total += s->GetLength();
  }
  return total;
}

// Lead-in from (-3, 0), then an L of two 10 mm sides.
std::unique_ptr<CAcDbPath> LPath() { return MakePath(-3, 0, {{0, 0}, {10, 0}, {10, 10}}, false); }

// Lead-in from (-3, 0), then the square with side 10, counter-clockwise, closed.
std::unique_ptr<CAcDbPath> SquarePath() {
  return MakePath(-3, 0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true);
}

}  // namespace

// ---- contour conversion ----

TEST(PassBuilderContour, LongArcsInThreeFlatArcsAsChordsLeadInSkipped) {
  struct Case {
    const char* name;
    double sweepDeg;  // of an arc of the radius about (0, 0) from angle 0
    double radius;
    int dir;  // 1 clockwise
    int segments;
    int kind;
  };
  const Case cases[] = {
      {"200 degrees counter-clockwise: three of 66.67", 200, 5, 0, 3, kNcSegArc},
      {"200 degrees clockwise: three of 66.67", 200, 5, 1, 3, kNcSegArc},
      {"160 degrees stays whole", 160, 5, 0, 1, kNcSegArc},
      {"radius 100, sweep 0.01 rad: one line", 0.01 * 180 / kAcGePi, 100, 0, 1, kNcSegLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double end = c.dir ? -Deg(c.sweepDeg) : Deg(c.sweepDeg);
    const double ex = c.radius * std::cos(end), ey = c.radius * std::sin(end);
    Bench b(MakePath(c.radius + 3, 0, {{c.radius, 0}, {ex, ey, true, 0, 0, c.dir}}, false));
    b.builder->ConvertContour();
    const std::vector<CNcTrackSeg*> segs = Segs(b.builder->m_contour);
    ASSERT_EQ(static_cast<int>(segs.size()), c.segments);
    double sx, sy, tx, ty;
    segs.front()->GetStartPoint(sx, sy);
    segs.back()->GetEndPoint(tx, ty);
    EXPECT_NEAR(Dist(sx, sy, c.radius, 0), 0.0, 1e-9);
    EXPECT_NEAR(Dist(tx, ty, ex, ey), 0.0, 1e-9);
    CheckChained(b.builder->m_contour);
    for (size_t k = 0; k < segs.size(); ++k) {
      EXPECT_EQ(segs[k]->m_nKind, c.kind);
      EXPECT_EQ(segs[k]->m_nId, kNcFirstElementId + static_cast<int>(k));
      if (c.kind != kNcSegArc) continue;
      auto* a = static_cast<CNcTrackArcSeg*>(segs[k]);
      EXPECT_NEAR(a->m_doA1 - a->m_doA0, Deg(c.sweepDeg) / c.segments, 1e-9);
      EXPECT_EQ(a->m_bCCW, c.dir ? 0 : 1);
      EXPECT_NEAR(a->m_doRadius, c.radius, 1e-9);
    }
  }
}

TEST(PassBuilderContour, OnlyLinesAndArcsAfterTheLeadInCount) {
  auto src = MakePath(-3, 0, {{0, 0}, {0.0005, 0}, {10, 0}}, false);
  // A circle starting where the contour ends.
  ASSERT_GE(src->GetGePath()->AddCurve(new CAcGeCircle2d(CAcGePoint2d(5, 0), 5)), 0);
  Bench b(std::move(src));
  b.builder->ConvertContour();
  // The 0.0005 line and the circle are left out.
  ASSERT_EQ(b.builder->m_contour.GetCount(), 1);
  EXPECT_NEAR(b.builder->m_contour.GetHead()->GetLength(), 10.0 - 0.0005, 1e-12);
  EXPECT_FALSE(b.builder->IsContourClosed());
}

TEST(PassBuilderContour, RefusedPieces) {
  Bench b(LPath());
  CNcPassTrackBuilder& k = *b.builder;
  EXPECT_FALSE(k.AddLine(0, 0, 1, 1, 5));      // not a unit direction
  EXPECT_FALSE(k.AddArc(0, 0, 0.0005, 0, 1, 1));  // radius too small
  EXPECT_FALSE(k.AddArc(0, 0, 1, 1, 1, 1));    // no sweep
  EXPECT_FALSE(k.AddArc(0, 0, 0.5, 0, 0.0015, 1));  // too short
  EXPECT_TRUE(k.AddArc(0, 0, 1, 0, 1, 1));
  EXPECT_EQ(k.m_contour.GetCount(), 1);
}

// ---- build ----

TEST(PassBuilderBuild, ContourOfOnlyTheLeadInFails) {
  Bench lead(MakePath(-3, 0, {{0, 0}}, false));
  EXPECT_EQ(lead.builder->Build(), 0);
  CAcDbPathNTimes none;
  CNcSettings s;
  CNcPassTrackBuilder noSource(s);
  noSource.SetPath(&none);
  EXPECT_EQ(noSource.Build(), 0);
}

TEST(PassBuilderBuild, ClosedContourDetected) {
  Bench square(SquarePath());
  ASSERT_EQ(square.builder->Build(), 1);
  EXPECT_EQ(square.builder->m_bClosed, 1);
  Bench open(LPath());
  ASSERT_EQ(open.builder->Build(), 1);
  EXPECT_EQ(open.builder->m_bClosed, 0);
}

TEST(PassBuilderBuild, BossSplitKeepsTheContourInTwoChainedParts) {
  struct Case {
    const char* name;
    double boss;
    int mainCount, bossCount;
    double bossLength;
  };
  const Case cases[] = {
      {"boss 0.2: whole contour in the main part", 0.2, 2, 0, 0.0},
      {"boss within 0.1 of the last side: that side", 10.05, 1, 1, 10.0},
      {"boss inside the last side: cut", 4.0, 2, 1, 4.0},
      {"boss over two sides", 15.0, 1, 2, 15.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b(LPath());
    b.builder->m_doBossLength = c.boss;
    ASSERT_EQ(b.builder->Build(), 1);
    EXPECT_EQ(b.builder->m_main.GetCount(), c.mainCount);
    EXPECT_EQ(b.builder->m_boss.GetCount(), c.bossCount);
    const double mainLength = CheckChained(b.builder->m_main);
    const double bossLength = CheckChained(b.builder->m_boss);
    EXPECT_NEAR(bossLength, c.bossLength, 1e-9);
    EXPECT_NEAR(mainLength + bossLength, 20.0, 1e-9);
    if (c.bossCount == 0) continue;
    // The boss takes over where the main part ends and runs to the contour's end.
    double mx, my, bx, by, ex, ey;
    b.builder->m_main.GetTail()->GetEndPoint(mx, my);
    b.builder->m_boss.GetHead()->GetStartPoint(bx, by);
    b.builder->m_boss.GetTail()->GetEndPoint(ex, ey);
    EXPECT_NEAR(Dist(mx, my, bx, by), 0.0, 1e-9);
    EXPECT_NEAR(Dist(ex, ey, 10, 10), 0.0, 1e-9);
  }
}

TEST(PassBuilderBuild, BossLongerThanTheContourFailsWithItsMessage) {
  kes::ui::TestDriver driver;
  Bench b(LPath());
  b.builder->m_doBossLength = 25.0;
  const size_t before = driver.MessageBoxTexts().size();
  EXPECT_EQ(b.builder->Build(), 0);
  ASSERT_EQ(driver.MessageBoxTexts().size(), before + 1);
  EXPECT_NE(driver.MessageBoxTexts().back().find(g_pNcLangStrings->Text(NcText::BossLengthError)), std::string::npos);
  EXPECT_TRUE(b.builder->m_contour.IsEmpty());
  EXPECT_TRUE(b.builder->m_boss.IsEmpty());
  EXPECT_TRUE(b.builder->m_main.IsEmpty());
}

// ---- passes ----

TEST(PassBuilderPasses, CumulativeOffsetsFromTheSettings) {
  Bench b(LPath(), [](CNcSettings& s) {
    s.m_GY_nTimes = 2;
    s.m_GY_doOffset = 0.1;
    s.m_GY_oTrackParam[0].m_doOffset = 0.04;
    s.m_GY_oTrackParam[1].m_doOffset = 0.02;
    s.m_GY_oTrackParam[2].m_doOffset = 0.0;
    s.m_GY_oTrackParam[3].m_doOffset = 0.5;  // after the last pass: not counted
  });
  const double expected[] = {0.16, 0.12, 0.1, 0.1};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(b.builder->m_param[i].m_doOffset, expected[i], 1e-12) << i;
  // An inner hole never cuts the boss once.
  Bench hole(LPath(), [](CNcSettings& s) { s.m_GY_bIsNeiKong = 1; });
  EXPECT_EQ(hole.builder->m_bBossOnce, 0);
  EXPECT_EQ(b.builder->m_bBossOnce, 1);
}

TEST(PassBuilderPasses, NumberOfPassesFromTheOffsets) {
  struct Case {
    const char* name;
    int lastPass;
    std::vector<double> offsets;
    int effective;
  };
  const Case cases[] = {
      {"0.3, 0.2, 0.2: the third comes no nearer", 2, {0.3, 0.2, 0.2}, 1},
      {"an offset of 0.001 is the last pass", 3, {0.3, 0.001, 0.0005, 0.0}, 1},
      {"0.3, 0.2, 0.1: all three", 2, {0.3, 0.2, 0.1}, 2},
      {"a step below 0.002 ends the passes", 2, {0.3, 0.2985, 0.1}, 0},
      {"one pass", 0, {0.1}, 0},
      {"negative offsets count by size", 1, {-0.3, -0.2}, 1},
      {"index out of range: nothing", 7, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b(LPath());
    b.builder->m_nLastPass = c.lastPass;
    for (size_t i = 0; i < c.offsets.size(); ++i) b.builder->m_param[i].m_doOffset = c.offsets[i];
    b.builder->SettlePassCount();
    EXPECT_EQ(b.builder->m_nEffectiveLastPass, c.effective);
  }
}

TEST(PassBuilderPasses, OffsetCopiesLieAtTheirPassDistanceOnTheirSide) {
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    // Lead-in, a side of 10, then a quarter circle of radius 5 turning left.
    Bench b(MakePath(-3, 0, {{0, 0}, {10, 0}, {15, 5, true, 10, 5, 0}}, false), [](CNcSettings& s) {
      s.m_GY_doTaiJie = 0.0;
      s.m_GY_nTimes = 1;
    });
    b.builder->m_nOffsetSide = side;
    b.builder->m_param[0].m_doOffset = 0.3;
    b.builder->m_param[1].m_doOffset = 0.1;
    ASSERT_EQ(b.builder->Build(), 1);
    ASSERT_EQ(b.builder->m_nEffectiveLastPass, 1);
    const double sign = side == 2 ? 1.0 : -1.0;  // right of the travel: towards -y on the first side
    for (int pass = 0; pass <= 1; ++pass) {
      const std::vector<CNcTrackSeg*> segs = Segs(b.builder->m_mainPass[pass]);
      ASSERT_EQ(segs.size(), 2u);
      const double d = b.builder->m_param[pass].m_doOffset;
      double x, y;
      segs[0]->GetStartPoint(x, y);
      EXPECT_NEAR(x, 0.0, 1e-12);
      EXPECT_NEAR(y, -sign * d, 1e-12);
      // The arc about (10, 5) turns left: a right offset moves it away from the centre.
      auto* arc = static_cast<CNcTrackArcSeg*>(segs[1]);
      EXPECT_NEAR(arc->m_doRadius, 5.0 + sign * d, 1e-12);
      segs[1]->GetEndPoint(x, y);
      EXPECT_NEAR(Dist(x, y, 10, 5), 5.0 + sign * d, 1e-12);
    }
    EXPECT_TRUE(b.builder->m_mainPass[2].IsEmpty());
    EXPECT_TRUE(b.builder->m_bossPass[0].IsEmpty());
  }
}

TEST(PassBuilderPasses, WithoutAnOffsetSideOnlyPassZeroIsCopied) {
  Bench b(LPath(), [](CNcSettings& s) {
    s.m_GY_nTimes = 2;
    s.m_GY_doTaiJie = 4.0;
  });
  ASSERT_EQ(b.builder->Build(), 1);
  EXPECT_EQ(b.builder->m_mainPass[0].GetCount(), b.builder->m_main.GetCount());
  EXPECT_EQ(b.builder->m_bossPass[0].GetCount(), 1);
  EXPECT_TRUE(b.builder->m_mainPass[1].IsEmpty());
  EXPECT_TRUE(b.builder->m_bossOnce.IsEmpty());
  EXPECT_NEAR(CheckChained(b.builder->m_mainPass[0]), 16.0, 1e-9);
  // A last pass index out of range builds no pass at all.
  for (int side : {0, 2}) {
    Bench out(LPath(), [](CNcSettings& s) { s.m_GY_nTimes = 7; });
    out.builder->m_nOffsetSide = side;
    ASSERT_EQ(out.builder->Build(), 1);
    for (int i = 0; i < kNcBuilderPasses; ++i) EXPECT_TRUE(out.builder->m_mainPass[i].IsEmpty()) << side << " " << i;
    EXPECT_TRUE(out.builder->m_bossOnce.IsEmpty());
  }
}

TEST(PassBuilderPasses, BossOnceCopyAndVanishingArcs) {
  // The boss is cut once at allowance + wire offset from the contour.
  Bench b(LPath(), [](CNcSettings& s) {
    s.m_GY_doTaiJie = 4.0;
    s.m_GY_nOffsetType = 2;
    s.m_GY_doOffset = 0.1;
    s.m_GY_doOffsetOfTaiJie = 0.06;
  });
  ASSERT_EQ(b.builder->Build(), 1);
  ASSERT_EQ(b.builder->m_bossOnce.GetCount(), 1);
  double x, y;
  b.builder->m_bossOnce.GetHead()->GetStartPoint(x, y);
  EXPECT_NEAR(x, 10.16, 1e-12);  // the last side runs up: right is +x
  EXPECT_NEAR(y, 6.0, 1e-12);

  // An arc that an offset would make vanish becomes its chord in the source list too.
  Bench v(LPath());
  v.settings.m_doPassExtraLength = 0.5;  // held to 0.01 and written back
  CNcTrackSegList source, target;
  auto* arc = new CNcTrackArcSeg;
  arc->m_doRadius = 0.05;
  arc->m_doA0 = 0.0;
  arc->m_doA1 = kAcGePi / 2.0;
  arc->m_nId = 1007;
  source.AddTail(arc);
  v.builder->OffsetCopy(0.1, -1, source, target);
  EXPECT_EQ(v.settings.m_doPassExtraLength, 0.01);
  ASSERT_EQ(source.GetCount(), 1);
  ASSERT_EQ(source.GetHead()->m_nKind, kNcSegLine);
  EXPECT_EQ(source.GetHead()->m_nId, 1007);
  EXPECT_NEAR(source.GetHead()->GetLength(), 0.05 * std::sqrt(2.0), 1e-12);
  ASSERT_EQ(target.GetCount(), 1);
  EXPECT_EQ(target.GetHead()->m_nKind, kNcSegLine);
  // A vanishing arc without a chord leaves the source.
  auto* dot = new CNcTrackArcSeg;
  dot->m_doRadius = 0.0004;
  source.AddTail(dot);
  v.builder->OffsetCopy(0.1, -1, source, target);
  EXPECT_EQ(source.GetCount(), 1);
  EXPECT_EQ(target.GetCount(), 2);
}
