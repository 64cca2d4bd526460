// Corner joins of the multi-pass builder: extension and shortening by the corner's opening,
// bridges of sharp corners, continuations, arcs that vanish under their offset, the radius
// correction, and the clean-up of collapsed segments; results checked as points and chains.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "standalone/model/AcGeMath.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

double Deg(double d) { return d * kAcGePi / 180.0; }
double Dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

std::unique_ptr<CAcDbPath> LPath() { return MakePath(-3, 0, {{0, 0}, {10, 0}, {10, 10}}, false); }

// The line from (x0, y0) to (x1, y1) offset by side x d.
CNcTrackSeg* Offset(double x0, double y0, double x1, double y1, double d, int side) {
  CNcTrackLineSeg line(x0, y0, x1, y1);
  return line.CreateOffset(side * d, 0.0);
}

// Each segment starts where the one before ends.
void ExpectChained(const CNcTrackSegList& list, double tol = 1e-9) {
  const std::vector<CNcTrackSeg*> segs = Segs(list);
  for (size_t i = 1; i < segs.size(); ++i) {
    double ex, ey, sx, sy;
    segs[i - 1]->GetEndPoint(ex, ey);
    segs[i]->GetStartPoint(sx, sy);
    EXPECT_NEAR(Dist(ex, ey, sx, sy), 0.0, tol) << "joint " << i;
  }
}

}  // namespace

// Two lines meeting at (10, 0): the first along +x, the second leaving at the turn angle (left
// turns positive), each offset by d; the join by the opening D of the corner.
TEST(PassBuilderJoin, LineCornersByTheirOpening) {
  struct Case {
    const char* name;
    double turnDeg;
    int side;
    double grow;       // expected growth of each line (negative: shortened), in units of d
    int bridgeCount;   // points in each bridge record
  };
  const Case cases[] = {
      {"square corner turning left, right offset: D = pi/2, both grow by d", 90, 1, 1.0, 0},
      {"the same corner, left offset: D = 3pi/2, both shortened by d", 90, -1, -1.0, 0},
      {"20-degree spike: bridge with x = 1.5 d", 160, 1, 1.5, 1},
      {"45-degree spike: bridge with x = d", 135, 1, 1.0, 1},
      {"right turn of 60 degrees, left offset: D = 2pi/3 (outside)", -60, -1, std::tan(Deg(30)), 0},
  };
  const double d = 0.2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuilderBench b(LPath());
    const double a = Deg(c.turnDeg);
    const double ex = 10 + 10 * std::cos(a), ey = 10 * std::sin(a);
    CNcTrackSegList list;
    list.AddTail(Offset(0, 0, 10, 0, d, c.side));
    list.AddTail(Offset(10, 0, ex, ey, d, c.side));
    const double len0 = list.GetHead()->GetLength(), len1 = list.GetTail()->GetLength();
    b.builder->JoinCorners(d, c.side, list);
    EXPECT_NEAR(list.GetHead()->GetLength() - len0, c.grow * d, 1e-9);
    EXPECT_NEAR(list.GetTail()->GetLength() - len1, c.grow * d, 1e-9);
    EXPECT_EQ(list.GetHead()->m_endBridge.m_nCount, c.bridgeCount);
    EXPECT_EQ(list.GetTail()->m_startBridge.m_nCount, c.bridgeCount);
    b.builder->InsertBridges(list);
    EXPECT_EQ(list.GetCount(), 2 + 2 * c.bridgeCount);
    ExpectChained(list);
    // Away from the corner both offset lines keep their distance d from the contour lines.
    double sx, sy, tx, ty;
    list.GetHead()->GetStartPoint(sx, sy);
    list.GetTail()->GetEndPoint(tx, ty);
    EXPECT_NEAR(std::fabs(sy), d, 1e-9);
    const double nx = -std::sin(a), ny = std::cos(a);  // unit normal of the second line
    EXPECT_NEAR(std::fabs((tx - 10) * nx + ty * ny), d, 1e-9);
    if (c.bridgeCount == 0) continue;
    // The bridge runs through the midpoint of the two extended ends, outside the corner, and
    // the records are emptied once inserted.
    const std::vector<CNcTrackSeg*> segs = Segs(list);
    double mx, my;
    segs[1]->GetEndPoint(mx, my);
    EXPECT_GT(Dist(mx, my, 10, 0), d);
    EXPECT_EQ(segs[0]->m_endBridge.m_nCount, 0);
    EXPECT_EQ(segs[3]->m_startBridge.m_nCount, 0);
  }
}

TEST(PassBuilderJoin, CollinearLinesJoinWithoutABridge) {
  BuilderBench b(LPath());
  CNcTrackSegList list;
  list.AddTail(Offset(0, 0, 5, 0, 0.1, 1));
  list.AddTail(Offset(5, 0, 10, 0, 0.1, 1));
  // Move the second a little so that the first must be re-aimed to its start.
  static_cast<CNcTrackLineSeg*>(list.GetTail())->m_doX += 0.05;
  static_cast<CNcTrackLineSeg*>(list.GetTail())->m_doLength -= 0.05;
  b.builder->JoinCorners(0.1, 1, list);
  b.builder->InsertBridges(list);
  ASSERT_EQ(list.GetCount(), 2);
  ExpectChained(list);
  EXPECT_NEAR(list.GetHead()->GetLength(), 5.05, 1e-9);
}

TEST(PassBuilderJoin, LineIntoArcOutsideCornerGetsTheLineExtendedAndABridge) {
  // A line along +x into a counter-clockwise quarter circle about (10, 5) that starts with a
  // 90-degree turn to the left: e = (1, 0), n = (0, 1), right offset, D = pi/2.
  BuilderBench b(LPath());
  CNcTrackSegList list;
  list.AddTail(Offset(0, 0, 10, 0, 0.3, 1));
  auto* arc = new CNcTrackArcSeg;
  arc->m_doCX = 15;
  arc->m_doCY = 0;
  arc->m_doRadius = 5;
  arc->m_doA0 = kAcGePi / 2;
  arc->m_doA1 = kAcGePi;
  arc->m_bCCW = 0;  // clockwise from (10, 0) up and over to (15, 5): starts along +y
  arc->UpdateTangents();
  CNcTrackSeg* off = arc->CreateOffset(0.3, 0.0);
  delete arc;
  list.AddTail(off);
  b.builder->JoinCorners(0.3, 1, list);
  b.builder->InsertBridges(list);
  ExpectChained(list, 1e-6);
  EXPECT_NEAR(list.GetHead()->GetLength(), 10.3, 1e-9);
}

TEST(PassBuilderJoin, ArcVanishingUnderAPassOffsetIsItsChordForThatPassAlone) {
  // Lead-in, then a line and a counter-clockwise half-circle of radius 0.5 turning left; a left
  // offset of 0.6 moves it towards its centre past the centre, one of 0.3 leaves an arc of 0.2.
  BuilderBench b(MakePath(-3, 0, {{0, 0}, {10, 0}, {10, 1, true, 10, 0.5, 0}, {0, 1}}, false), [](CNcSettings& s) {
    s.m_GY_doTaiJie = 0;
    s.m_GY_nTimes = 1;
    s.m_GY_nOffsetType = 1;
    s.m_GY_doOffset = 0.3;
    s.m_GY_oTrackParam[0].m_doOffset = 0.3;
    s.m_GY_oTrackParam[1].m_doOffset = 0.0;
  });
  ASSERT_NEAR(b.builder->m_param[0].m_doOffset, 0.6, 1e-12);
  ASSERT_EQ(b.builder->Build(), 1);
  // The rough pass at 0.6 goes across the end's chord; the finishing pass at 0.3 turns round the
  // end on an arc of 0.2 about its centre, out to x = 10.2, where the chord's offset stood at 9.7
  // and left the end uncut.
  for (CNcTrackSeg* s : Segs(b.builder->m_mainPass[0])) EXPECT_EQ(s->m_nKind, kNcSegLine);
  bool arc = false;
  double farthest = -1e300;
  for (CNcTrackSeg* s : Segs(b.builder->m_mainPass[1])) {
    if (s->m_nKind == kNcSegArc) {
      arc = true;
      EXPECT_NEAR(static_cast<CNcTrackArcSeg*>(s)->m_doRadius, 0.2, 1e-12);
      double mx, my;
      static_cast<CNcTrackArcSeg*>(s)->GetMidPoint(mx, my);
      farthest = std::fmax(farthest, mx);
    }
  }
  EXPECT_TRUE(arc);
  EXPECT_NEAR(farthest, 10.2, 1e-9);
}

TEST(PassBuilderJoin, RadiusCorrectionIsHeldToAHundredthAndWrittenBack) {
  BuilderBench b(MakePath(-3, 0, {{0, 0}, {10, 0}, {15, 5, true, 10, 5, 0}}, false), [](CNcSettings& s) {
    s.m_GY_doTaiJie = 0;
    s.m_GY_nOffsetType = 2;
    s.m_GY_doOffset = 0.1;
    s.m_GY_oTrackParam[0].m_doOffset = 0.0;
    s.m_doPassExtraLength = 0.05;
  });
  ASSERT_EQ(b.builder->Build(), 1);
  EXPECT_EQ(b.settings.m_doPassExtraLength, 0.01);
  const std::vector<CNcTrackSeg*> segs = Segs(b.builder->m_mainPass[0]);
  bool sawArc = false;
  for (CNcTrackSeg* s : segs) {
    if (s->m_nKind != kNcSegArc) continue;
    sawArc = true;
    EXPECT_NEAR(static_cast<CNcTrackArcSeg*>(s)->m_doRadius, 5.0 + 0.1 + 0.01, 1e-12);
  }
  EXPECT_TRUE(sawArc);
  b.settings.m_doPassExtraLength = -0.5;
  ASSERT_EQ(b.builder->Build(), 1);
  EXPECT_EQ(b.settings.m_doPassExtraLength, -0.01);
}

TEST(PassBuilderJoin, CollapsedSegmentsGoAndTheirNeighboursMeet) {
  BuilderBench b(LPath());
  struct Case {
    const char* name;
    int collapsed;  // index of the collapsed one of three
    int left;
  };
  const Case cases[] = {
      {"collapsed middle: neighbours trimmed to their crossing", 1, 2},
      {"collapsed first: the rest unchanged, rescanned from the head", 0, 2},
      {"collapsed last", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNcTrackSegList list;
    list.AddTail(new CNcTrackLineSeg(0, 0, 10, 0));
    list.AddTail(new CNcTrackLineSeg(10, 0, 10.5, 0.5));
    list.AddTail(new CNcTrackLineSeg(10.5, 0.5, 10.5, 10));
    Segs(list)[c.collapsed]->m_bCollapsed = true;
    b.builder->RemoveCollapsed(list);
    ASSERT_EQ(list.GetCount(), c.left);
    if (c.collapsed != 1) continue;
    ExpectChained(list);
    double x, y;
    list.GetHead()->GetEndPoint(x, y);
    EXPECT_NEAR(Dist(x, y, 10.5, 0), 0.0, 1e-9);
  }
}

TEST(PassBuilderJoin, LoopLeftByAReversedPieceIsCutOut) {
  // The neighbours of a collapsed piece are parallel: the later segments are tried against the
  // earlier ones until the last crosses the first; the loop between them goes.
  BuilderBench b(LPath());
  CNcTrackSegList list;
  list.AddTail(new CNcTrackLineSeg(0, 0, 10, 0));
  list.AddTail(new CNcTrackLineSeg(10, 0, 9, 1));
  list.AddTail(new CNcTrackLineSeg(9, 1, 9, 0.5));
  list.AddTail(new CNcTrackLineSeg(9, 0.5, 8, 1.5));  // parallel to the second: they never meet
  list.AddTail(new CNcTrackLineSeg(8, 1.5, 5, -5));
  Segs(list)[2]->m_bCollapsed = true;
  b.builder->RemoveCollapsed(list);
  ASSERT_EQ(list.GetCount(), 2);
  ExpectChained(list);
  // The first line now ends where the last one crosses it.
  double x, y;
  list.GetHead()->GetEndPoint(x, y);
  EXPECT_NEAR(y, 0.0, 1e-9);
  EXPECT_LT(x, 10.0);
}

TEST(PassBuilderJoin, TrimPairMeetsAtTheCrossingOrRefuses) {
  BuilderBench b(LPath());
  CNcTrackLineSeg a(0, 0, 10, 0), c(12, -1, 12, 5);
  EXPECT_EQ(b.builder->TrimPair(&a, &c, true), 0);  // crossing on neither
  EXPECT_EQ(b.builder->TrimPair(&a, &c, false), 1);
  double x, y;
  a.GetEndPoint(x, y);
  EXPECT_NEAR(Dist(x, y, 12, 0), 0.0, 1e-12);
  c.GetStartPoint(x, y);
  EXPECT_NEAR(Dist(x, y, 12, 0), 0.0, 1e-12);
  // A gap: the crossing lies beyond the first's end and before the second's start.
  CNcTrackLineSeg g(0, 0, 10, 0), h(12, 1, 12, 5);
  EXPECT_EQ(b.builder->TrimPair(&g, &h, false), 1);
  g.GetEndPoint(x, y);
  EXPECT_NEAR(Dist(x, y, 12, 0), 0.0, 1e-12);
  h.GetStartPoint(x, y);
  EXPECT_NEAR(Dist(x, y, 12, 0), 0.0, 1e-12);
  EXPECT_NEAR(h.GetLength(), 5.0, 1e-12);
  CNcTrackLineSeg p(0, 0, 10, 0), q(0, 1, 10, 1);
  EXPECT_EQ(b.builder->TrimPair(&p, &q, false), 0);  // parallel
  // A crossing behind the first's start would turn it round.
  CNcTrackLineSeg r(0, 0, 10, 0), s(-5, 5, -5, 2);
  EXPECT_EQ(b.builder->TrimPair(&r, &s, false), 0);
}
