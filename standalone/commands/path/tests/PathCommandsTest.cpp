// The path commands by curve picking: prompts, the compensation value, the walk of the chain and
// step-by-step commands, the side, the commit as one undo step, and Esc at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/model/AcDbGear.h"

namespace path_test {
namespace {

class PathCommands : public PathFixture {
protected:
  // The path of the drawing (there must be exactly one).
  CAcGePath2d& OnlyPath() {
    auto paths = Paths();
    EXPECT_EQ(1u, paths.size());
    static CAcGePath2d none;
    return paths.empty() ? none : *paths[0]->GetGePath();
  }
  int Messages() const { return static_cast<int>(driver.MessageBoxTexts().size()); }
};

TEST_F(PathCommands, PromptsOfTheChainCommand) {
  EnterSquare(10);
  Start<CNcCmdPathLink>();
  EXPECT_EQ("<Create Path By Chain>Please pick wire-hole(offset:100um, D=modify):", LastLine());
  Type("5,-5");
  EXPECT_EQ("<Create Path By Chain>Please pick cut point:", LastLine());
  Click(5, 0);
  EXPECT_EQ("<Create Path By Chain>Please select curve(E=finish):", LastLine());
  Type("e");
  EXPECT_EQ("<Create Path By Chain>Please pick offset direction(L=left,R=right,N=none):", LastLine());
  Esc();
  EXPECT_FALSE(Running());
}

TEST_F(PathCommands, CompensationValue) {
  struct Case {
    const char* typed;
    const char* answer;  // to the question, or null when none comes
    const char* shown;   // in the wire-hole prompt afterwards
  } cases[] = {
      {"-3", "yes", "offset:3um"},
      {"-3", "no", "offset:100um"},
      {"-20", nullptr, "offset:20um"},
      {"100.6", nullptr, "offset:101um"},
  };
  for (const Case& c : cases) {
    kes::ui::TestDriver d;
    if (c.answer) d.Push(std::string("%answer ") + c.answer);
    Start<CNcCmdPathLink>();
    Type("d");
    EXPECT_EQ("<Create Path By Chain>Please input offset value:", LastLine());
    Type("x");  // not a number: asked again
    EXPECT_EQ("<Create Path By Chain>Please input offset value:", LastLine());
    Type(c.typed);
    EXPECT_NE(std::string::npos, LastLine().find(c.shown)) << c.typed << ": " << LastLine();
    if (c.answer) {
      ASSERT_EQ(1u, d.MessageBoxTexts().size()) << c.typed;
      EXPECT_EQ("The input conpensation value 3.000000 is too small,Are you Sure? ", d.MessageBoxTexts()[0]);
    } else {
      EXPECT_TRUE(d.MessageBoxTexts().empty()) << c.typed;
    }
    EXPECT_EQ(100, g_pNcSettings->m_doWireOffset);  // the settings keep theirs
    Esc();
  }
}

TEST_F(PathCommands, ChainWalksAClosedContourByItselfAndCommits) {
  EnterSquare(10);
  Start<CNcCmdPathLinkClosed>();
  Type("d");
  Type("-20");
  Type("5,-5");
  Click(5, 0);
  Move(9, 0.2);  // towards (10,0)
  Click(9, 0.2);
  EXPECT_EQ("<Create Path By Chain-Loop>Please pick offset direction(L=left,R=right,N=none):", LastLine());
  Type("r");
  EXPECT_FALSE(Running());
  CAcGePath2d& g = OnlyPath();
  ASSERT_EQ(6, g.GetCount());
  ExpectChained(g);
  ExpectPoint(CAcGePoint2d(5, -5), StartOf(g.GetAt(0)));
  ExpectPoint(CAcGePoint2d(5, 0), EndOf(g.GetAt(0)));
  EXPECT_LT(EndOf(g.GetAt(5)).DistanceTo(CAcGePoint2d(5, 0)), 0.001);  // closed at the cut point
  EXPECT_TRUE(g.IsClosed());
  EXPECT_EQ(2, g.GetSide());
  EXPECT_EQ(20, g.GetOffset());
  // Counter-clockwise: the walk encloses the square's area.
  const CAcGePoint2d corners[] = {{10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (int i = 0; i < 4; ++i) ExpectPoint(corners[i], EndOf(g.GetAt(i + 1)));
  // The committed path is one undo step.
  EXPECT_EQ(5, view.db.GetCount());
  view.undo.Undo();
  EXPECT_EQ(0u, Paths().size());
  EXPECT_EQ(4, view.db.GetCount());
  view.undo.Redo();
  EXPECT_EQ(1u, Paths().size());
}

TEST_F(PathCommands, StepByStepTakesOneCurvePerClick) {
  Enter({L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 20, 10)});
  Start<CNcCmdPathSingle>();
  EXPECT_EQ("<Create Path By Single>Please pick wire-hole(offset:100um, D=modify):", LastLine());
  Type("-5,0");
  Click(0, 0);
  Move(5, 0.1);
  Click(5, 0.1);
  EXPECT_EQ(2, static_cast<CNcCmdPathBase*>(view.running)->gePath->GetCount());
  Move(10.1, 5);
  Click(10.1, 5);
  Move(15, 10.1);
  Click(15, 10.1);  // the open end: the walk ends by itself
  EXPECT_EQ("<Create Path By Single>Please pick offset direction(L=left,R=right,N=none):", LastLine());
  Type("n");
  CAcGePath2d& g = OnlyPath();
  EXPECT_EQ(4, g.GetCount());
  EXPECT_FALSE(g.IsClosed());
  EXPECT_EQ(0, g.GetSide());
  ExpectChained(g);
  ExpectPoint(CAcGePoint2d(20, 10), EndOf(g.GetAt(3)));
}

TEST_F(PathCommands, FinishRightAfterTheCutPointKeepsOnlyTheLeadIn) {
  EnterSquare(10);
  Start<CNcCmdPathLink>();
  Type("5,-5");
  Click(5, 0);
  Type("E");
  Type("L");
  CAcGePath2d& g = OnlyPath();
  ASSERT_EQ(1, g.GetCount());
  EXPECT_EQ(1, g.GetSide());
  EXPECT_EQ(100, g.GetOffset());
  EXPECT_FALSE(g.IsClosed());
  ExpectPoint(CAcGePoint2d(5, 0), EndOf(g.GetAt(0)));
}

TEST_F(PathCommands, SideFollowsTheMouse) {
  EnterSquare(10);
  struct Case {
    double x, y;
    int side;
  } cases[] = {{-3, -4, 1}, {13, -4, 2}, {5, 3, 2}};  // the lead-in runs up along x = 5
  for (const Case& c : cases) {
    Start<CNcCmdPathLink>();
    Type("5,-5");
    Click(5, 0);
    Type("e");
    Move(c.x, c.y);
    Click(c.x, c.y);
    EXPECT_FALSE(Running());
  }
  auto paths = Paths();
  ASSERT_EQ(3u, paths.size());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cases[i].side, paths[i]->GetGePath()->GetSide()) << i;
}

TEST_F(PathCommands, EscAtAnyStepLeavesTheDrawingUnchanged) {
  EnterSquare(10);
  const int before = view.db.GetCount();
  const std::vector<std::vector<const char*>> stops = {{}, {"5,-5"}, {"5,-5", "cut"}, {"5,-5", "cut", "e"}, {"d"}};
  for (const auto& steps : stops) {
    Start<CNcCmdPathLink>();
    for (const char* s : steps) {
      if (std::string(s) == "cut") Click(5, 0);
      else Type(s);
    }
    Esc();
    EXPECT_FALSE(Running());
    EXPECT_EQ(before, view.db.GetCount());
    ASSERT_GE(view.lines.size(), 2u);
    EXPECT_NE(std::string::npos, view.lines[view.lines.size() - 2].find("*Cancel*"));
  }
  EXPECT_EQ(0, view.undo.CanRedo());
}

// The walk of a closed-path command stops where several ways go on (two crossing squares): it says
// so and waits for the way. A walk that cannot come back to the cut point (an open contour, a
// gap) makes no closed path: the command says where the walk stopped and how wide the gap there
// is, keeps the curves taken and waits. The open commands still end such a walk at the side step.
TEST_F(PathCommands, ClosedCommandsSayWhyTheWalkStops) {
  const std::string branch = "The walk stops where 3 ways go on: pick the way on, or E to finish.";
  // From the cut point (5, 0) the walk ends at (10, 10), 10 from the open top's ends, or at
  // (0, 0.01), 0.01 short of the first line.
  const std::string open =
      "The contour does not close: the walk stopped at (10.000, 10.000), with a gap of 10.000 to the nearest curve end.";
  const std::string gap =
      "The contour does not close: the walk stopped at (0.000, 0.010), with a gap of 0.010 to the nearest curve end.";
  auto crossingSquares = [&] {
    EnterSquare(10);
    Enter({L(5, 5, 15, 5), L(15, 5, 15, 15), L(15, 15, 5, 15), L(5, 15, 5, 5)});
  };
  auto u = [&] { Enter({L(0, 0, 10, 0), L(10, 0, 10, 10), L(0, 10, 0, 0)}); };  // open at the top
  auto gapped = [&] { Enter({L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 0, 10), L(0, 10, 0, 0.01)}); };
  struct Case {
    const char* what;
    std::function<void()> draw;
    int command;  // 0 PATHLINKCLOSED, 1 PATHSINGLECLOSED, 2 PATHLINK
    int clicks;   // walking clicks, each towards the next corner of the square
    std::string said;
    int taken;    // curves of the path after the walk (the lead-in included)
  } cases[] = {
      {"crossing squares, chain", crossingSquares, 0, 1, branch, 0},
      {"open contour, chain", u, 0, 1, open, 3},
      {"open contour, step by step", u, 1, 4, open, 3},
      {"a gap of 0.01, chain", gapped, 0, 1, gap, 5},
      {"open contour, open chain", u, 2, 1, "<Create Path By Chain>Please pick offset direction(L=left,R=right,N=none):", 3},
  };
  const CAcGePoint2d toward[] = {{9, 0.2}, {10.1, 9}, {1, 10.1}, {-0.1, 1}};
  for (const Case& c : cases) {
    view.db.RemoveAll();
    view.lines.clear();
    c.draw();
    if (c.command == 0) Start<CNcCmdPathLinkClosed>();
    else if (c.command == 1) Start<CNcCmdPathSingleClosed>();
    else Start<CNcCmdPathLink>();
    Type("5,-5");
    Click(5, 0);
    for (int i = 0; i < c.clicks && Running(); ++i) {
      Move(toward[i].x, toward[i].y);
      Click(toward[i].x, toward[i].y);
    }
    ASSERT_TRUE(Running()) << c.what;
    EXPECT_NE(view.lines.end(), std::find(view.lines.begin(), view.lines.end(), c.said)) << c.what << ": " << LastLine();
    EXPECT_EQ(0u, Paths().size()) << c.what;
    auto* running = static_cast<CNcCmdPathBase*>(view.running);
    if (c.taken) EXPECT_EQ(c.taken, running->gePath->GetCount()) << c.what;
    if (c.command != 2) {
      // Still walking: the curves prompt is back, and E does not make a path of an open walk.
      EXPECT_EQ(c.command == 0 ? "<Create Path By Chain-Loop>Please select curve(E=finish):"
                               : "<Create Path By Single-Loop>Please select curve(E=finish):",
                LastLine())
          << c.what;
      if (c.command == 0 && c.said == branch) {
        // The way on is taken with the next click, and the walk goes on.
        const int before = running->gePath->GetCount();
        Move(10.1, 9);
        Click(10.1, 9);
        EXPECT_GT(static_cast<CNcCmdPathBase*>(view.running)->gePath->GetCount(), before) << c.what;
      }
      Type("E");
      Type("R");
      EXPECT_TRUE(Running()) << c.what;
      EXPECT_EQ(0u, Paths().size()) << c.what;
    }
    Esc();
    EXPECT_EQ(0u, Paths().size()) << c.what;
  }
}

// A closed-path command ended by E or a right click before the walk came back to the cut point
// (two lines of an open corner, the walk stopped at the corner's far end): nothing is committed,
// the reason is said, and the curves taken stay for the way on.
TEST_F(PathCommands, ClosedCommandsRefuseToFinishAnOpenWalk) {
  for (const bool rightClick : {false, true}) {
    SCOPED_TRACE(rightClick ? "right click" : "E");
    view.db.RemoveAll();
    view.lines.clear();
    Enter({L(0, 0, 40, 0), L(40, 0, 40, 20)});
    Start<CNcCmdPathSingleClosed>();
    Type("20,-10");
    Click(20, 0);
    Move(30, 0);
    Click(30, 0);
    auto* running = static_cast<CNcCmdPathBase*>(view.running);
    ASSERT_NE(nullptr, running);
    ASSERT_EQ(2, running->gePath->GetCount());  // the lead-in and the line to (40, 0)
    if (rightClick) running->OnRButtonDown(0, 0, 0);
    else Type("E");
    Type("R");
    ASSERT_TRUE(Running());
    EXPECT_EQ(0u, Paths().size());
    EXPECT_NE(view.lines.end(),
              std::find(view.lines.begin(), view.lines.end(),
                        "The contour does not close: the walk stopped at (40.000, 0.000), with a gap of 20.000 to the "
                        "nearest curve end."))
        << LastLine();
    EXPECT_EQ(2, running->gePath->GetCount());
    Esc();
    EXPECT_EQ(0u, Paths().size());
  }
}

// The gap said for an open walk is measured to what could close it: the curve ends off the walk
// and the cut point, never to an end the walk has passed. The chain from the cut point (20, 0) on
// the open corner (0,0) (40,0) (40,20) stops at (40, 20): (40, 0) lies on the walk (20 away), the
// cut point 28.284 away, the far end (0, 0) 44.7 away.
TEST_F(PathCommands, TheGapOfAnOpenWalkIsMeasuredOffTheWalk) {
  Enter({L(0, 0, 40, 0), L(40, 0, 40, 20)});
  Start<CNcCmdPathLinkClosed>();
  Type("20,-10");
  Click(20, 0);
  Move(30, 0);
  Click(30, 0);
  ASSERT_TRUE(Running());
  EXPECT_NE(view.lines.end(),
            std::find(view.lines.begin(), view.lines.end(),
                      "The contour does not close: the walk stopped at (40.000, 20.000), with a gap of 28.284 to the "
                      "nearest curve end."))
      << LastLine();
  EXPECT_EQ(0u, Paths().size());
  Esc();
}

// A gear outline is one closed curve: the walk from a cut point inside it runs to the curve's seam,
// goes on past it and comes back to the cut point, so the closed commands make their closed path.
TEST_F(PathCommands, ClosedCommandsGoRoundAGearOutline) {
  for (int chain = 0; chain < 2; ++chain) {
    view.db.RemoveAll();
    auto* pGear = new CAcDbGear();
    CAcGeGear2d& gear = pGear->GetGear();
    gear.SetModule(2), gear.SetTeethNum(20), gear.SetValidTeethNum(20), gear.SetPressureAngle(20);
    gear.SetAddendumCoef(1), gear.SetClearanceCoef(0.25), gear.SetExternal(1);
    gear.SetOuterLeadArcRadius(0.76), gear.SetInnerLeadArcRadius(0.3);
    ASSERT_TRUE(gear.BuildExternal());
    double t0 = 0, t1 = 0, length = 0;
    // The length of a curve as that of 4000 chords.
    auto Chordal = [](CAcGeCurve2d& c) {
      double a = 0, b = 0, sum = 0;
      c.GetStartParam(a), c.GetEndParam(b);
      CAcGePoint2d p, q;
      c.GetPointAtParam(a, p);
      for (int i = 1; i <= 4000; ++i, p = q) {
        c.GetPointAtParam(a + (b - a) * i / 4000, q);
        sum += p.DistanceTo(q);
      }
      return sum;
    };
    ASSERT_TRUE(gear.GetStartParam(t0) && gear.GetEndParam(t1));
    CAcGePoint2d cut, toward, seam;
    gear.GetPointAtParam(t0 + (t1 - t0) * 0.013, cut);
    gear.GetPointAtParam(t0 + (t1 - t0) * 0.02, toward);
    gear.GetStartPoint(seam);
    Enter({pGear});
    if (chain) Start<CNcCmdPathLinkClosed>();
    else Start<CNcCmdPathSingleClosed>();
    Type("0,0");
    Click(cut.x, cut.y);
    for (int click = 0; click < 3 && Running() && LastLine().find("offset direction") == std::string::npos; ++click) {
      Move(toward.x, toward.y);
      Click(toward.x, toward.y);
      toward = seam;
    }
    EXPECT_NE(std::string::npos, LastLine().find("Please pick offset direction")) << chain << ": " << LastLine();
    Type("R");
    auto paths = Paths();
    ASSERT_EQ(1u, paths.size()) << chain;
    CAcGePath2d& g = *paths[0]->GetGePath();
    ExpectChained(g);
    // Closed at the cut point (the lead-in's end), round the whole outline once: as long as it.
    EXPECT_LT(EndOf(g.GetAt(g.GetCount() - 1)).DistanceTo(EndOf(g.GetAt(0))), 0.001) << chain;
    for (int i = 1; i < g.GetCount(); ++i) length += Chordal(*g.GetAt(i));
    const double whole = Chordal(*static_cast<CAcDbCurve*>(Entities()[0])->GetGeCurve());
    EXPECT_GT(whole, 100) << chain;
    EXPECT_NEAR(whole, length, 1e-3 * whole) << chain;
  }
}


// The distance from p to the segment ab, for the checks of a walked contour.
double ToSegment(const CAcGePoint2d& p, const CAcGePoint2d& a, const CAcGePoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A cut point picked a few micrometres beside a corner (a nearest-point snap lands on the pixel
// next to it) lies, for the search, at the corner: the curve it lies on is offered from there. The
// cut point is taken there too, so the chain goes round the triangle (0,0) (40,0) (40,30) and
// closes at the corner, as when the corner itself is picked: the lead-in ends at the corner, three
// members follow it along the three sides, and they enclose the triangle's area. No step question
// comes (it is answered No, should the walk run on).
TEST_F(PathCommands, ACutPointBesideACornerIsTakenAtTheCorner) {
  const CAcGePoint2d triangle[] = {{0, 0}, {40, 0}, {40, 30}};
  struct Case {
    const char* what;
    CAcGePoint2d picked, corner, toward;
  } cases[] = {
      {"the corner itself", {40, 0}, {40, 0}, {40, 1}},
      {"on the upright side above (40,0)", {40, 0.0035}, {40, 0}, {40, 1}},
      {"on the bottom side short of (40,0)", {39.9965, 0}, {40, 0}, {40, 1}},
      {"on the slope by (0,0)", {0.004, 0.003}, {0, 0}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.db.RemoveAll();
    Enter({L(0, 0, 40, 0), L(40, 0, 40, 30), L(40, 30, 0, 0)});
    kes::ui::TestDriver answers;
    for (int i = 0; i < 3; ++i) answers.Push("%answer no");
    Start<CNcCmdPathLinkClosed>();
    Type("41.5,-1");
    view.snapped = 1;  // the point the snap gives
    view.snap = c.picked;
    Click(c.picked.x, c.picked.y);
    view.snapped = 0;
    Move(c.toward.x, c.toward.y);
    Click(c.toward.x, c.toward.y);
    EXPECT_TRUE(answers.MessageBoxTexts().empty()) << answers.MessageBoxTexts()[0];
    EXPECT_EQ("<Create Path By Chain-Loop>Please pick offset direction(L=left,R=right,N=none):", LastLine());
    Type("R");
    if (Running()) Esc();
    auto paths = Paths();
    ASSERT_EQ(1u, paths.size());
    CAcGePath2d& g = *paths[0]->GetGePath();
    ASSERT_EQ(4, g.GetCount());
    ExpectChained(g);
    ExpectPoint(c.corner, EndOf(g.GetAt(0)));
    EXPECT_LT(EndOf(g.GetAt(3)).DistanceTo(c.corner), 0.001);
    double area = 0;
    for (int i = 1; i < 4; ++i) {
      const CAcGePoint2d s = StartOf(g.GetAt(i)), e = EndOf(g.GetAt(i));
      for (const CAcGePoint2d& p : {s, e}) {
        double d = 1e9;
        for (int k = 0; k < 3; ++k) d = std::min(d, ToSegment(p, triangle[k], triangle[(k + 1) % 3]));
        EXPECT_LT(d, 1e-9) << "member " << i << " at " << p.x << "," << p.y;
      }
      area += s.x * e.y - e.x * s.y;
    }
    EXPECT_NEAR(600, std::fabs(area) / 2, 1e-6);
  }
}

// A candidate that does not join the walk's end is refused by the path; searched again from the
// same point it would come back for ever. Here the line (50,0.05) (100,0.05) ends on the upright
// (100,0) (100,100) a parameter step of 0.0005 above its start, so the search there offers the
// upright from (100,0), 0.05 below the walk's end. The walk stops there and says so; the chain
// asks no step question, the open chain goes to the side, the closed chain keeps the curves taken.
TEST_F(PathCommands, ACandidateThatDoesNotJoinEndsTheWalk) {
  const std::string refused =
      "The curve at (100.000, 0.000) does not join the walk's end at (100.000, 0.050): the walk stops there.";
  struct Case {
    const char* what;
    int command;  // 0 PATHLINK, 1 PATHLINKCLOSED, 2 PATHSINGLE
    int clicks;
    const char* prompt;  // the last line after the walk
  } cases[] = {
      {"open chain", 0, 1, "<Create Path By Chain>Please pick offset direction(L=left,R=right,N=none):"},
      {"closed chain", 1, 1, "<Create Path By Chain-Loop>Please select curve(E=finish):"},
      {"step by step", 2, 2, "<Create Path By Single>Please pick offset direction(L=left,R=right,N=none):"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.db.RemoveAll();
    view.lines.clear();
    Enter({L(50, 0.05, 100, 0.05), L(100, 0, 100, 100)});
    kes::ui::TestDriver answers;
    for (int i = 0; i < 3; ++i) answers.Push("%answer no");
    if (c.command == 0) Start<CNcCmdPathLink>();
    else if (c.command == 1) Start<CNcCmdPathLinkClosed>();
    else Start<CNcCmdPathSingle>();
    Type("60,-10");
    Click(60, 0.05);
    for (int i = 0; i < c.clicks; ++i) {
      Move(70, 0.05);
      Click(70, 0.05);
    }
    EXPECT_TRUE(answers.MessageBoxTexts().empty()) << answers.MessageBoxTexts()[0];
    EXPECT_EQ(1, std::count(view.lines.begin(), view.lines.end(), refused)) << LastLine();
    EXPECT_EQ(c.prompt, LastLine());
    ASSERT_TRUE(Running());
    CAcGePath2d& g = *static_cast<CNcCmdPathBase*>(view.running)->gePath;
    ASSERT_EQ(2, g.GetCount());  // the lead-in and the line to (100, 0.05)
    ExpectPoint(CAcGePoint2d(100, 0.05), EndOf(g.GetAt(1)));
    Esc();
  }
}

}  // namespace
}  // namespace path_test
