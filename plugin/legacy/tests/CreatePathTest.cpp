// The automatic path command run as a framed handler would run it, over small drawings: the
// judgement of the chained contour, the builder it leads to, the questions of an open contour,
// the debugger dump of the cutting contour and the pass track made from it.
#include <cmath>
#include <vector>

#include "plugin/legacy/CmdKVCreatePath.h"
#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/tests/LegacyHostFixture.h"
#include "plugin/legacy/tests/LegacyTestUtil.h"

namespace {

using CreatePath = LegacyHostFixture;
using legtest::EndOf;
using legtest::MaxGap;
using legtest::StartOf;

// A rectangle entered mid-edge: inside threading point -> inner hole, the wire offset inwards;
// outside -> the outer contour, the wire offset outwards. The contour runs from the threading
// point back to it, unbroken.
TEST_F(CreatePath, RectangleIsJudgedByWhereTheThreadingPointLies) {
  struct Case {
    const char* thread;
    bool hole;
    int side;
    double grow;  // where the offset contour runs: inside (-) or outside (+) the rectangle
  };
  const Case cases[] = {{"20,10", true, -1, -0.2}, {"20,-10", false, 1, 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thread);
    Close();
    Open();
    m_debug.clear();
    Rectangle();
    // Threading point, entry point, branch, compensation, the two lead parameters.
    Script({c.thread, "20,0", "30,0", "<enter>", "<enter>", "<enter>"});
    CCmdKVCreatePath cmd;
    cmd.Run();
    EXPECT_EQ(1, cmd.m_bClosed);
    EXPECT_EQ(c.hole ? 1 : 0, cmd.m_bInternalHole);
    EXPECT_EQ(c.side, cmd.m_nOffsetSide);
    EXPECT_DOUBLE_EQ(0.2, cmd.m_doOffset);
    EXPECT_DOUBLE_EQ(20.0, cmd.m_ptRetreat.x);
    EXPECT_EQ(cmd.m_ptEntry, cmd.m_ptCutOut);
    ASSERT_FALSE(cmd.m_lstPath.IsEmpty());
    EXPECT_LT(MaxGap(cmd.m_lstPath, false), 1e-6);
    const CPoint2d thread(cmd.m_ptThread.x, cmd.m_ptThread.y);
    EXPECT_LT(StartOf(cmd.m_lstPath.GetHead()).DistanceTo(thread), 1e-6);
    EXPECT_LT(EndOf(cmd.m_lstPath.GetTail()).DistanceTo(thread), 1e-6);
    // The corners of the offset contour lie 0.2 off the rectangle on the judged side.
    int corners = 0;
    for (POSITION pos = cmd.m_lstPath.GetHeadPosition(); pos;) {
      const CPoint2d p = EndOf(cmd.m_lstPath.GetNext(pos));
      for (CPoint2d k : {CPoint2d(40, 20), CPoint2d(0, 20)}) {
        const CPoint2d want(k.x + (k.x > 0 ? c.grow : -c.grow), k.y + c.grow);
        if (p.DistanceTo(want) < 1e-6) ++corners;
      }
    }
    EXPECT_EQ(2, corners);
    // One debugger line per element of the cutting contour.
    EXPECT_EQ(static_cast<size_t>(cmd.m_lstPath.GetCount()),
              Count(m_debug, "本线段(正确)") + Count(m_debug, "本圆弧(正确)"));
  }
}

// The judgement of two-element contours, on chains as the search would leave them.
TEST_F(CreatePath, TwoElementContoursAreJudgedByTheirCircles) {
  struct Case {
    const char* name;
    bool lineFirst;       // a line (0,0)->(20,0) closed by the arc about (10,-5) over it; else two arcs
    int dir1, dir2;       // arc directions for two arcs
    CPoint2d thread;
    bool hole;
    bool message;
  };
  const Case cases[] = {
      {"D shape, inside", true, 0, 0, {10, 5}, true, false},
      {"D shape, beyond the chord inside the circle", true, 0, 0, {10, -2}, true, false},
      {"D shape, outside the circle", true, 0, 0, {10, 12}, false, false},
      {"D shape, on the chord's line", true, 0, 0, {5, 0}, false, false},
      {"two anticlockwise halves, inside", false, ARC_CCW, ARC_CCW, {12, 3}, true, false},
      {"two anticlockwise halves, outside", false, ARC_CCW, ARC_CCW, {25, 0}, false, false},
      {"halves of different sense", false, ARC_CCW, ARC_CW, {12, 3}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    Open();
    m_debug.clear();
    CCmdKVCreatePath cmd;
    if (c.lineFirst) {
      cmd.m_lstChain.AddTail(legtest::Line(0, 0, 20, 0));
      const double a = std::atan2(5.0, 10.0) * 180 / M_PI;
      cmd.m_lstChain.AddTail(legtest::Arc({10, -5}, std::sqrt(125.0), a, 180 - a, ARC_CCW));
    } else {
      cmd.m_lstChain.AddTail(legtest::Arc({10, 0}, 10, 180, 0, c.dir1));
      auto* second = legtest::Arc({10, 0}, 10, 0, 180, c.dir2);
      cmd.m_lstChain.AddTail(second);
    }
    cmd.m_ptThread.set(c.thread.x, c.thread.y, 0);
    if (c.message) Script({"%answer ok"});
    EXPECT_EQ(c.hole, cmd.Judge_IsInternalHole());
    EXPECT_EQ(c.message ? 1u : 0u, Count(driver->LogText(), "异类共点圆弧，无法判断内外部。"));
  }
}

// An open contour asks for the side, the compensation and the retreat point; Enter at the side
// question answers left whatever was shown.
TEST_F(CreatePath, OpenContourAsksTheSideAndEnterAnswersLeft) {
  struct Case {
    const char* side;
    int want;
  };
  for (const Case& c : {Case{"<enter>", -1}, Case{"1", 1}, Case{"0.7", 0}}) {
    SCOPED_TRACE(c.side);
    Close();
    Open();
    AddPline({{0, 0}, {30, 0}, {30, 20}}, false);
    // Threading point, entry point, side, compensation, retreat point, both leads' parameters.
    Script({"-5,-5", "0,0", c.side, "0.1", "35,25", "<enter>", "<enter>", "<enter>", "<enter>"});
    CCmdKVCreatePath cmd;
    cmd.m_nOffsetSide = 1;  // shown in the side question
    cmd.Run();
    EXPECT_EQ(0, cmd.m_bClosed);
    EXPECT_EQ(c.want, cmd.m_nOffsetSide);
    EXPECT_DOUBLE_EQ(0.1, cmd.m_doOffset);
    // The retreat point was asked (the lead-out then ends the contour there).
    EXPECT_EQ(1u, Count(PromptText(), "请输入退刀点坐标: "));
    EXPECT_EQ(1u, Count(PromptText(), "<1.000000>"));
    EXPECT_FALSE(cmd.m_lstPath.IsEmpty());
    EXPECT_LT(MaxGap(cmd.m_lstPath, false), 1e-6);
    EXPECT_LT(EndOf(cmd.m_lstPath.GetTail()).DistanceTo({cmd.m_ptRetreat.x, cmd.m_ptRetreat.y}), 1e-6);
  }
}

// Cancel at any prompt ends the command where it stands; nothing enters the drawing.
TEST_F(CreatePath, CancelEndsTheCommandQuietly) {
  struct Case {
    std::vector<const char*> lines;
    bool chained;
  };
  const Case cases[] = {
      {{"<esc>"}, false},
      {{"20,10", "<esc>"}, false},
      {{"20,10", "20,0", "30,0", "<esc>"}, true},
      {{"20,10", "70,70"}, false},  // no curve at the entry point
  };
  for (const Case& c : cases) {
    Close();
    Open();
    m_debug.clear();
    Rectangle();
    const size_t before = ModelSpaceCount();
    for (const char* l : c.lines) Script({l});
    CCmdKVCreatePath cmd;
    cmd.Run();
    EXPECT_EQ(c.chained, !cmd.m_lstChain.IsEmpty());
    EXPECT_TRUE(cmd.m_lstPath.IsEmpty());
    EXPECT_TRUE(m_debug.empty());
    EXPECT_EQ(before, ModelSpaceCount());
  }
}

// The pass track: one vertex per element end after the start, bulges of the arcs, ids by index.
TEST_F(CreatePath, PassTrackFollowsTheCuttingContour) {
  CCmdKVCreatePath cmd;
  EXPECT_FALSE(cmd.Make_PathTrack());
  cmd.m_lstPath.AddTail(legtest::Line(0, 0, 10, 0));
  cmd.m_lstPath.AddTail(legtest::Arc({10, 5}, 5, -90, 90, ARC_CCW));
  cmd.m_lstPath.AddTail(legtest::Line(10, 10, 0, 10));
  ASSERT_TRUE(cmd.Make_PathTrack());
  ASSERT_EQ(1, cmd.m_pPath->m_listTrack.GetCount());
  CAcDbTrack* track = cmd.m_pPath->m_listTrack.GetHead();
  const AcDbPolyline& pl = track->m_oPolyline;
  ASSERT_EQ(4u, pl.numVerts());
  const std::vector<CPoint2d> want = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<double> bulges = {0, 1, 0, 0};
  const std::vector<int> ids = {0, 0, 1, 2};
  for (unsigned i = 0; i < 4; ++i) {
    AcGePoint2d p;
    double b = 0;
    pl.getPointAt(i, p);
    pl.getBulgeAt(i, b);
    EXPECT_NEAR(want[i].x, p.x, 1e-9);
    EXPECT_NEAR(want[i].y, p.y, 1e-9);
    EXPECT_NEAR(bulges[i], b, 1e-9) << i;
    EXPECT_EQ(ids[i], track->m_arrEntId[i]);
  }
  // The half circle's bulge gives back its length.
  double len = 0, end = 0;
  pl.getEndParam(end);
  pl.getDistAtParam(end, len);
  EXPECT_NEAR(20 + 5 * M_PI, len, 1e-6);
}

// The dump writes each line and arc in the debugger format of the planar kernel.
TEST_F(CreatePath, DumpWritesLinesAndArcs) {
  CEntList list;
  list.AddTail(legtest::Line(0, 0, 3, 4));
  list.AddTail(legtest::Arc({0, 0}, 2, 0, 90, ARC_CW));
  CCmdKVCreatePath::Dump_EntList(list);
  legacy::DeleteEntList(list);
  EXPECT_NE(m_debug.find("本线段(正确): ID：0, 起点:(0.000000,0.000000), 终点:(3.000000,4.000000),长:5.000000"),
            std::string::npos)
      << m_debug;
  EXPECT_EQ(1u, Count(m_debug, "本圆弧(正确)"));
  EXPECT_NE(m_debug.find("半径:2.000000"), std::string::npos);
}

}  // namespace
