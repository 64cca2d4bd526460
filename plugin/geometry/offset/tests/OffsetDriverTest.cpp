// The offset driver on whole contours: squares, merged start lines, small and flipped arcs,
// point elements, early returns, pair mode and the settings file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "plugin/core/LangStrings.h"
#include "plugin/geometry/offset/OffsetEx.h"
#include "plugin/geometry/tests/ContourTestUtil.h"

using namespace offtest;

namespace {

// A counter-clockwise unit square started at its lower left corner.
void Square(Contour& c, double size = 1.0) {
  Build(c, {{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}}, true);
}

void RunSingle(Contour& c, double d, int side, uint8_t cross = 0) {
  COffsetEx off(&c.list);
  off.m_doDistance = d;
  off.m_nSide = side;
  off.m_bCrossCheck = cross;
  off.Offset();
}

}  // namespace

TEST(OffsetDriver, FieldsHaveDefinedValuesAfterEveryConstructor) {
  CGeEnt2dList list;
  COffsetNodeList nodes;
  COffsetEx plain;
  COffsetEx single(&list);
  COffsetEx pair(&list, &nodes);
  for (COffsetEx* o : {&plain, &single, &pair}) {
    EXPECT_EQ(o->m_bAllArcsAsCorner, 0);
    EXPECT_DOUBLE_EQ(o->m_doSmallArcRadius, 0.01);
  }
  EXPECT_EQ(plain.m_pEntList, nullptr);
  EXPECT_DOUBLE_EQ(single.m_doSharpAngle, 2.792526803190927);
  // The pair mode keeps the bare number 160: above pi, so no corner angle reaches it.
  EXPECT_EQ(pair.m_bPairMode, 1);
  EXPECT_EQ(pair.m_pNodeList, &nodes);
  EXPECT_DOUBLE_EQ(pair.m_doSharpAngle, 160.0);
}

TEST(OffsetDriver, SquareStartedAtCornerGrowsByTheDistance) {
  Contour c, orig;
  Square(c);
  Clone(c.list, orig);
  RunSingle(c, 0.1, 1);
  ASSERT_EQ(c.Count(), 4);
  const double corners[4][2] = {{-0.1, -0.1}, {1.1, -0.1}, {1.1, 1.1}, {-0.1, 1.1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c.At(i)->m_nID, 10000 + 100 * i);
    Pt s = StartPt(c.At(i));
    EXPECT_NEAR(s.x, corners[i][0], 1e-9);
    EXPECT_NEAR(s.y, corners[i][1], 1e-9);
    EXPECT_EQ(c.At(i)->m_nInsertedBefore, 0);
  }
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1)));
}

TEST(OffsetDriver, SquareStartedMidEdgeIsSplitAtTheOffsetStart) {
  Contour c, orig;
  Build(c, {{0.5, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, true);
  Clone(c.list, orig);
  COffsetEx off(&c.list);
  off.m_doDistance = 0.1;
  off.m_nSide = 1;
  off.Offset();
  EXPECT_EQ(off.m_bMerged, 1);
  EXPECT_DOUBLE_EQ(off.m_doMergeRatio, 0.5);
  ASSERT_EQ(c.Count(), 5);
  EXPECT_EQ(c.At(0)->m_nID, 10000);
  EXPECT_EQ(c.At(4)->m_nID, 10400);
  // The first line starts below the old start point; the last line ends there.
  Pt s = StartPt(c.At(0)), e = EndPt(c.At(4));
  EXPECT_NEAR(s.x, 0.5, 1e-9);
  EXPECT_NEAR(s.y, -0.1, 1e-9);
  EXPECT_NEAR(Dist(s, e), 0.0, 1e-9);
  EXPECT_NEAR(StartPt(c.At(4)).x, -0.1, 1e-9);
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1)));
}

// A square whose lower right corner is rounded by an arc of radius 0.005.
void SmallArcSquare(Contour& c) {
  const double r = 0.005;
  // Bulge of a quarter circle: tan(90°/4).
  const double b = std::tan(kPi / 8);
  Build(c, {{0, 0, 0}, {1 - r, 0, b}, {1, r, 0}, {1, 1, 0}, {0, 1, 0}}, true);
}

TEST(OffsetDriver, SmallArcThatFailsStaysAsPlaceholderAtItsCorner) {
  Contour c, orig;
  SmallArcSquare(c);
  Clone(c.list, orig);
  COffsetEx off(&c.list);
  off.m_doDistance = 0.1;
  off.m_nSide = 1;
  off.m_bSmallArcAsCorner = 0;
  off.m_doThreshold_Delete = 0.01;
  off.Offset();
  ASSERT_EQ(c.Count(), 5);
  CGeArc2d* a = dynamic_cast<CGeArc2d*>(c.At(1));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_nID, 10100);
  EXPECT_EQ(a->m_bOffsetFailed, 1);
  EXPECT_DOUBLE_EQ(a->m_dRadius, 0.0001);
  Pt next = StartPt(c.At(2));
  EXPECT_NEAR(a->m_ptCenter.x, next.x, 1e-12);
  EXPECT_NEAR(a->m_ptCenter.y, next.y, 1e-12);
  // The two lines around the arc were trimmed against each other: an outer square corner.
  EXPECT_NEAR(next.x, 1.1, 1e-9);
  EXPECT_NEAR(next.y, -0.1, 1e-9);
  EXPECT_EQ(off.m_bArcMovedResult, 0);
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1)));
}

TEST(OffsetDriver, SmallArcMovedAsCornerKeepsItsRadius) {
  Contour c, orig;
  SmallArcSquare(c);
  Clone(c.list, orig);
  CGeArc2d* before = static_cast<CGeArc2d*>(orig.At(1));
  COffsetEx off(&c.list);
  off.m_doDistance = 0.1;
  off.m_nSide = 1;
  off.m_bSmallArcAsCorner = 1;
  off.m_bAllArcsAsCorner = 0;
  off.Offset();
  ASSERT_EQ(c.Count(), 5);
  CGeArc2d* a = dynamic_cast<CGeArc2d*>(c.At(1));
  ASSERT_NE(a, nullptr);
  EXPECT_DOUBLE_EQ(a->m_dRadius, 0.005);
  // The centre moved by d / cos(45°) along the arc's middle direction (-45°), outward.
  const double k = 0.1 / std::cos(kPi / 4);
  EXPECT_NEAR(a->m_ptCenter.x - before->m_ptCenter.x, k * std::cos(-kPi / 4), 1e-9);
  EXPECT_NEAR(a->m_ptCenter.y - before->m_ptCenter.y, k * std::sin(-kPi / 4), 1e-9);
  EXPECT_EQ(off.m_bArcMovedResult, 1);
  CheckOptions o = Single(0.1);
  o.skipMovedArcs = true;
  EXPECT_TRUE(CheckOffset(orig.list, c.list, o));
}

TEST(OffsetDriver, ArcOffsetThroughItsCentreIsFlipped) {
  CGeEnt2dList none;
  COffsetEx off(&none);
  off.m_doThreshold_Delete = 0.01;
  CGeArc2d a;
  a.m_ptCenter.set(0, 0);
  a.m_dRadius = 1.0;
  a.m_dAngle1 = 0.0;
  a.m_dAngle2 = kPi / 2;
  a.m_bDir = 1;
  ASSERT_TRUE(off.Offset_Arc(&a, 1.5, -1));
  EXPECT_DOUBLE_EQ(a.m_dRadius, 0.5);
  EXPECT_DOUBLE_EQ(a.m_dAngle1, kPi);
  EXPECT_DOUBLE_EQ(a.m_dAngle2, 1.5 * kPi);
  EXPECT_EQ(off.m_bArcFlipped, 1);
  // Every point of the flipped arc lies 1.5 from the original circle, on the other side.
  double x, y;
  a.GetStartPoint(x, y);
  EXPECT_NEAR(x, -0.5, 1e-12);
  EXPECT_NEAR(std::hypot(x - 1.0, y), 1.5, 1e-12);
}

TEST(OffsetDriver, ArcOffsetRefusals) {
  CGeEnt2dList none;
  COffsetEx off(&none);
  off.m_bSmallArcAsCorner = 0;
  off.m_doThreshold_Delete = 0.01;
  struct Case {
    double r;
    double d;
    int side;
    int dir;
    bool ok;
    double rAfter;
  } cases[] = {
      {0.005, 0.1, 1, 1, false, 0.005},  // radius at most the threshold
      {1.0, 0.995, -1, 1, false, 1.0},   // new radius within the threshold
      {1.0, 0.1, 1, 1, true, 1.1},       // counter-clockwise grows to the right
      {1.0, 0.1, 1, 0, true, 0.9},       // clockwise shrinks to the right
      {1.0, 0.1, 0, 1, true, 1.0},       // side 0: unchanged
      {1.0, 0.00005, 1, 1, true, 1.0},   // distance too small: unchanged
  };
  for (const Case& k : cases) {
    CGeArc2d a;
    a.m_dRadius = k.r;
    a.m_bDir = (uint8_t)k.dir;
    EXPECT_EQ(off.Offset_Arc(&a, k.d, k.side), k.ok) << k.r << " " << k.d;
    EXPECT_DOUBLE_EQ(a.m_dRadius, k.rAfter);
  }
  EXPECT_FALSE(off.Offset_Arc(nullptr, 0.1, 1));
}

TEST(OffsetDriver, EarlyReturnsLeaveTheContourAlone) {
  // A distance below 0.00001 in the single mode, point element included.
  Contour c;
  Square(c);
  CGeLine2d* pt = NewLine(1, 0, 1, 0, 10050);
  pt->m_bIsPoint = 1;
  c.list.InsertAfter(c.list.GetHeadPosition(), pt);
  RunSingle(c, 0.000005, 1);
  ASSERT_EQ(c.Count(), 5);
  EXPECT_EQ(c.At(1), pt);
  EXPECT_NEAR(StartPt(c.At(0)).y, 0.0, 1e-15);
  // Pair mode with one node fewer than elements.
  Contour p;
  Square(p);
  COffsetNodeList nodes;
  COffsetNode n[3];
  for (COffsetNode& k : n) {
    k.m_dStartOffset = k.m_dEndOffset = 0.1;
    nodes.AddTail(&k);
  }
  COffsetEx off(&p.list, &nodes);
  off.Offset();
  EXPECT_NEAR(StartPt(p.At(0)).y, 0.0, 1e-15);
  EXPECT_EQ(p.Count(), 4);
}

TEST(OffsetDriver, PairModeNodesGiveEachLineItsOwnDistances) {
  Contour c, orig;
  Square(c);
  Clone(c.list, orig);
  COffsetNodeList nodes;
  COffsetNode n[4];
  const double d[4] = {0.1, 0.2, 0.1, 0.2};
  for (int i = 0; i < 4; ++i) {
    n[i].m_dStartOffset = n[i].m_dEndOffset = d[i];
    nodes.AddTail(&n[i]);
  }
  COffsetEx off(&c.list, &nodes);
  off.Offset();
  ASSERT_EQ(c.Count(), 4);
  EXPECT_NEAR(StartPt(c.At(0)).x, -0.2, 1e-9);
  EXPECT_NEAR(StartPt(c.At(0)).y, -0.1, 1e-9);
  EXPECT_NEAR(StartPt(c.At(2)).x, 1.2, 1e-9);
  EXPECT_NEAR(StartPt(c.At(2)).y, 1.1, 1e-9);
  CheckOptions o;
  o.dMin = 0.1;
  o.dMax = 0.2;
  EXPECT_TRUE(CheckOffset(orig.list, c.list, o));
}

TEST(OffsetDriver, PairModeArcTakesTheMeanOnlyForNearlyEqualOffsets) {
  struct Case {
    double d0, d1, expectR;
  } cases[] = {{0.1, 0.1005, 1.10025}, {0.1, 0.102, 1.1}};
  for (const Case& k : cases) {
    Contour c;
    CGeArc2d* a = NewBulgeArc(1, 0, 0, 1, std::tan(kPi / 8), 10000);
    c.list.AddTail(a);
    COffsetNodeList nodes;
    COffsetNode n;
    n.m_dStartOffset = k.d0;
    n.m_dEndOffset = k.d1;
    nodes.AddTail(&n);
    COffsetEx off(&c.list, &nodes);
    off.Offset();
    EXPECT_NEAR(a->m_dRadius, k.expectR, 1e-12);
  }
}

TEST(OffsetDriver, PairModeKeepsEveryCornerNormalAtItsDefaultSharpAngle) {
  // A 170° turn: in the single mode with 160° it would be rounded.
  const double t = 170.0 * kPi / 180;
  Contour c, orig;
  Build(c, {{-1, 0, 0}, {0, 0, 0}, {std::cos(t), std::sin(t), 0}}, false);
  Clone(c.list, orig);
  COffsetNodeList nodes;
  COffsetNode n[2];
  for (COffsetNode& k : n) {
    k.m_dStartOffset = k.m_dEndOffset = 0.1;
    nodes.AddTail(&k);
  }
  COffsetEx off(&c.list, &nodes);
  off.Offset();
  EXPECT_EQ(off.m_bSharpArcAdded, 0);
  ASSERT_EQ(c.Count(), 2);
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1, false)));
}

TEST(OffsetDriver, PointElementsAreSetAsideAndRestored) {
  Contour c, orig;
  Square(c);
  Clone(c.list, orig);
  // Two point elements in front of the second line, one after the last.
  POSITION second = c.list.GetHeadPosition();
  c.list.GetNext(second);
  for (int i = 0; i < 2; ++i) {
    CGeLine2d* p = NewLine(1, 0, 1, 0, 10050 + i);
    p->m_bIsPoint = 1;
    c.list.InsertBefore(second, p);
  }
  CGeLine2d* tail = NewLine(0, 0, 0, 0, 10999);
  tail->m_bIsPoint = 1;
  c.list.AddTail(tail);
  RunSingle(c, 0.1, 1);
  ASSERT_EQ(c.Count(), 7);
  // Restored at the start of the element they stood in front of.
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(c.At(i)->m_bIsPoint, 1);
    EXPECT_NEAR(StartPt(c.At(i)).x, 1.1, 1e-9);
    EXPECT_NEAR(StartPt(c.At(i)).y, -0.1, 1e-9);
  }
  EXPECT_EQ(c.At(3)->m_nID, 10100);
  // The trailing one takes the last element's id plus 100, at its end.
  EXPECT_EQ(c.At(6), tail);
  EXPECT_EQ(tail->m_nID, 10300 + 100);
  EXPECT_NEAR(StartPt(tail).x, -0.1, 1e-9);
  EXPECT_NEAR(StartPt(tail).y, -0.1, 1e-9);
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1)));
}

TEST(OffsetDriver, PointElementsReplaceInsertedCornerElements) {
  // An open line–line 90° corner offset outward gets no element; use a step instead: a gap
  // between parallel lines gives one inserted connecting line in front of the second line.
  Contour c;
  Build(c, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false);
  CGeLine2d* p1 = NewLine(1, 0, 1, 0, 10050);
  CGeLine2d* p2 = NewLine(1, 0, 1, 0, 10051);
  p1->m_bIsPoint = p2->m_bIsPoint = 1;
  POSITION second = c.list.GetTailPosition();
  c.list.InsertBefore(second, p1);
  c.list.InsertBefore(second, p2);
  COffsetNodeList nodes;
  COffsetNode n[2];
  n[0].m_dStartOffset = n[0].m_dEndOffset = 0.1;
  n[1].m_dStartOffset = n[1].m_dEndOffset = 0.3;
  nodes.AddTail(&n[0]);
  nodes.AddTail(&n[1]);
  COffsetEx off(&c.list, &nodes);
  off.Offset();
  // line, connecting line turned normal (id of the second line minus 200), one point, line.
  ASSERT_EQ(c.Count(), 4);
  EXPECT_EQ(c.At(1)->m_nID, 10100 - 200);
  EXPECT_EQ(c.At(1)->m_bIsPoint, 0);
  EXPECT_EQ(c.At(2)->m_bIsPoint, 1);
  EXPECT_NEAR(StartPt(c.At(2)).y, -0.3, 1e-9);
  EXPECT_EQ(c.At(3)->m_nID, 10100);
}

TEST(OffsetDriver, SettingsFileOverridesTheDefaults) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "kes_offset_settings";
  fs::create_directories(dir);
  CString saved = g_pLangStrings->m_strArxPath;
  g_pLangStrings->m_strArxPath = dir.string().c_str();
  {
    std::ofstream f(dir / "VoskArx.INI", std::ios::trunc);
    f << "[DefaultOffsetSettings]\r\nm_doSharpAngle=90\r\nm_bCrossCheck=2\r\nm_nCross_CheckNum=7\r\n";
  }
  CGeEnt2dList none;
  COffsetEx off(&none);
  off.SetParam(0.15, -1, 1, 1);
  EXPECT_DOUBLE_EQ(off.m_doSharpAngle, 90 * 3.141592654 / 180);
  EXPECT_EQ(off.m_bCrossCheck, 0);
  EXPECT_EQ(off.m_nCross_CheckNum, 7);
  EXPECT_DOUBLE_EQ(off.m_doSharpAngleFactor, 2.0);
  EXPECT_EQ(off.m_bCross_DealByNum, 1);
  EXPECT_DOUBLE_EQ(off.m_doThreshold_Delete, 0.01);
  EXPECT_DOUBLE_EQ(off.m_doDistance, 0.15);
  EXPECT_EQ(off.m_nSide, -1);
  EXPECT_EQ(off.m_bSmallArcAsCorner, 1);
  EXPECT_EQ(off.m_bKeepCutElements, 1);
  // Without the file every key takes its default; the degree constant differs from the
  // constructor's radians.
  fs::remove(dir / "VoskArx.INI");
  off.SetParam(0.1, 1, 7, 0);
  EXPECT_DOUBLE_EQ(off.m_doSharpAngle, 160 * 3.141592654 / 180);
  EXPECT_NE(off.m_doSharpAngle, 2.792526803190927);
  EXPECT_EQ(off.m_bCrossCheck, 1);
  EXPECT_EQ(off.m_nCross_CheckNum, 5);
  EXPECT_EQ(off.m_bSmallArcAsCorner, 1);  // 7 leaves the flag alone
  g_pLangStrings->m_strArxPath = saved;
}

// SetParam applies the section every time, and reads the file again once it was written.
TEST(OffsetDriver, SettingsFileIsReadAgainOnlyOnceItChanged) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "kes_offset_settings_changed";
  fs::create_directories(dir);
  CString saved = g_pLangStrings->m_strArxPath;
  g_pLangStrings->m_strArxPath = dir.string().c_str();
  auto write = [&](const char* text) {
    std::ofstream f(dir / "VoskArx.INI", std::ios::trunc);
    f << "[DefaultOffsetSettings]\r\n" << text;
  };
  write("m_nCross_CheckNum=7\r\nm_doSharpAngleFactor=3.5\r\n");
  CGeEnt2dList none;
  COffsetEx off(&none);
  off.SetParam(0.1, 1, 0, 0);
  EXPECT_EQ(off.m_nCross_CheckNum, 7);
  EXPECT_DOUBLE_EQ(off.m_doSharpAngleFactor, 3.5);
  // The caller's own values last until the next SetParam, which applies the file's again.
  off.m_nCross_CheckNum = 4;
  off.m_doSharpAngleFactor = 1.0;
  off.SetParam(0.1, 1, 0, 0);
  EXPECT_EQ(off.m_nCross_CheckNum, 7);
  EXPECT_DOUBLE_EQ(off.m_doSharpAngleFactor, 3.5);
  // A rewritten file (other values, other length) is read again, by every object.
  write("m_nCross_CheckNum=12\r\nm_bCrossCheck=0\r\nm_doSharpAngle=120\r\n");
  COffsetEx other(&none);
  other.SetParam(0.1, 1, 0, 0);
  EXPECT_EQ(other.m_nCross_CheckNum, 12);
  EXPECT_EQ(other.m_bCrossCheck, 0);
  EXPECT_DOUBLE_EQ(other.m_doSharpAngle, 120 * 3.141592654 / 180);
  EXPECT_DOUBLE_EQ(other.m_doSharpAngleFactor, 2.0);
  fs::remove(dir / "VoskArx.INI");
  off.SetParam(0.1, 1, 0, 0);
  EXPECT_EQ(off.m_nCross_CheckNum, 5);
  EXPECT_EQ(off.m_bCrossCheck, 1);
  g_pLangStrings->m_strArxPath = saved;
}

TEST(OffsetDriver, FailedElementReturnsInFrontOfItsOwnNeighbour) {
  // An inserted element left from an earlier run stands before the first line, and the small arc
  // before the last line fails: the arc must come back in front of the last line.
  const double r = 0.005;
  Contour c, orig;
  c.list.AddTail(NewLine(0, 0, 1, 0, 10000));
  c.list.AddTail(NewLine(1, 0, 1, 0.01, 10001));
  c.list.AddTail(NewLine(1, 0.01, 1, 1, 10100));
  c.list.AddTail(NewBulgeArc(1, 1, 1 - r, 1 + r, std::tan(kPi / 8), 10200));
  c.list.AddTail(NewLine(1 - r, 1 + r, 0, 1 + r, 10300));
  Clone(c.list, orig);
  COffsetEx off(&c.list);
  off.m_doDistance = 0.1;
  off.m_nSide = 1;
  off.m_doThreshold_Delete = 0.01;
  off.Offset();
  ASSERT_EQ(c.Count(), 4);
  const int ids[4] = {10000, 10100, 10200, 10300};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c.At(i)->m_nID, ids[i]);
  EXPECT_EQ(c.At(2)->m_bOffsetFailed, 1);
  EXPECT_NEAR(Dist(StartPt(c.At(2)), StartPt(c.At(3))), 0.0, 1e-3);
  EXPECT_NEAR(Dist(EndPt(c.At(1)), StartPt(c.At(3))), 0.0, 1e-9);
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.1, false)));
}

// A comb whose flanks are arcs 318 long with a sagitta of 32 (the ring of a comb of 100 000
// elements), offset to both sides with the track generator's settings. The steep notch lines far
// from the origin used to lose their crossing with the flank arcs (guides and gaps instead of a
// trimmed corner, points nearer than the distance), and the nearly straight corner onto the ring
// arc kept a gap of the distance times its turn.
TEST(OffsetDriver, CombWithLongBowedFlanksClosesExactlyOnBothSides) {
  Contour comb;
  Build(comb, CombOutline(1000, 2.0, 7957.747), true);
  ASSERT_EQ(comb.Count(), 4001);
  for (int side : {1, -1}) {
    Contour work;
    Clone(comb.list, work);
    COffsetEx off(&work.list);
    off.m_doDistance = 0.1;
    off.m_nSide = side;
    off.m_doThreshold_Delete = 0.0;
    off.m_bCrossCheck = 1;
    off.m_nCross_CheckNum = 4;
    off.Offset();
    CheckOptions o = Single(0.1);
    o.tol = 1e-6;
    o.joinTol = 1e-6;
    EXPECT_TRUE(CheckOffset(comb.list, work.list, o)) << "side " << side;
    // Every tooth keeps its four elements and gains one corner element at most per tooth
    // corner that opens: no guides at the notch bottoms.
    EXPECT_LE(work.Count(), 4001 + 2 * 1000 + 1) << "side " << side;
  }
}
