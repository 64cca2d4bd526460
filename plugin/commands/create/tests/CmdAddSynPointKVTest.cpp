// The per-edge taper command: the hit test of lines and arcs, the sync points built from the angle
// nodes (checked at the contour's joints), and whole runs: the whole-path node, edges set, changed
// and deleted, several paths with their own closed state, cancel, and a 21st path.
#include <cmath>

#include "plugin/commands/create/CmdAddSynPointKV.h"
#include "plugin/commands/create/tests/PathCommandFixture.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"

namespace {

struct Sync {
  double x, y, front, back;
};

// Sync points and end tapers of a path.
struct PathAngles {
  double start = 0, end = 0;
  std::vector<Sync> points;
  std::vector<COffsetNode_Angle> nodes;
};

PathAngles AnglesOf(const CAcDbPath& p) {
  PathAngles a;
  a.start = p.m_doSynAngleStart;
  a.end = p.m_doSynAngleEnd;
  for (int i = 0; i < p.m_arSynPoint.GetSize(); ++i) {
    const tagAcDbPathSynPoint& r = p.m_arSynPoint[i];
    EXPECT_EQ(1, int{r.m_nIndex});
    EXPECT_EQ(0.0, double{r.m_doReserved32});
    const AcGePoint3d pt = r.m_pt;
    a.points.push_back({pt.x, pt.y, double{r.m_doValue40}, double{r.m_doValue48}});
  }
  for (POSITION pos = p.m_listOffsetNodeAngle.GetHeadPosition(); pos;)
    a.nodes.push_back(*p.m_listOffsetNodeAngle.GetNext(pos));
  return a;
}

CGeLine2d* Line(double x0, double y0, double x1, double y1) { return (new CGeLine2d)->SetPoints(x0, y0, x1, y1); }

class AddSynPointKV : public PathCommandTest {
 public:
  PathAngles Angles(const AcDbObjectId& id) {
    CAcDbPath* p = OpenPath(id, AcDb::kForRead);
    EXPECT_NE(p, nullptr);
    if (p == nullptr) return {};
    PathAngles a = AnglesOf(*p);
    p->close();
    return a;
  }
  void RunScript(const std::vector<const char*>& lines) {
    for (const char* line : lines) driver->Push(line);
    CCmdAddSynPoint_KV cmd;
    cmd.Run();
  }
  bool Said(const char* text) const {
    std::string all = Output();
    for (const std::string& p : driver->Prompts()) all += p;
    return all.find(text) != std::string::npos;
  }
  // The joints of the square (0,0)-(20,20) cut anticlockwise from its lower left corner: the
  // starts of edges 2, 3 and 4.
  static void ExpectSquareJoints(const PathAngles& a, const std::vector<std::pair<double, double>>& angles) {
    const double joints[3][2] = {{20, 0}, {20, 20}, {0, 20}};
    ASSERT_EQ(3u, a.points.size());
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(joints[i][0], a.points[i].x, 1e-9);
      EXPECT_NEAR(joints[i][1], a.points[i].y, 1e-9);
      EXPECT_DOUBLE_EQ(angles[i].first, a.points[i].front);
      EXPECT_DOUBLE_EQ(angles[i].second, a.points[i].back);
    }
  }
};

// Lines: near an end within the tolerance, or on the segment itself; arcs: near an end, or on the
// circle within the tolerance and inside the sweep (also a sweep across angle 0).
TEST(AddSynPointKVHit, LinesAndArcs) {
  CGeLine2d* line = Line(0, 0, 100, 0);
  CGeArc2d arc;
  arc.m_ptCenter = AcGePoint2d(0, 0);
  arc.m_dRadius = 10;
  arc.m_dAngle1 = 0;
  arc.m_dAngle2 = M_PI / 2;
  arc.m_bDir = 1;
  CGeArc2d across = arc;
  across.m_dAngle1 = 1.5 * M_PI;
  across.m_dAngle2 = 2.5 * M_PI;
  auto polar = [](double r, double a) { return AcGePoint3d(r * std::cos(a), r * std::sin(a), 0); };
  const struct {
    const char* name;
    CGeEnt2d* element;
    AcGePoint3d pt;
    bool hit;
  } cases[] = {
      {"line end, diagonal", line, {101, 1, 0}, true},
      {"line start, below", line, {0, -1.4, 0}, true},
      {"line beyond the end", line, {101.6, 0, 0}, false},
      {"line middle, on it", line, {50, 0, 0}, true},
      {"line middle, 1 beside", line, {50, 1, 0}, false},
      {"arc middle", &arc, polar(10, M_PI / 4), true},
      {"arc, 1 outside", &arc, polar(11, M_PI / 4), true},
      {"arc, 2 outside", &arc, polar(12, M_PI / 4), false},
      {"arc, behind its start", &arc, polar(10, -M_PI / 4), false},
      {"arc, near its start", &arc, polar(10, -0.1), true},
      {"arc across 0, at 0", &across, polar(10, 0), true},
      {"arc across 0, opposite", &across, polar(10, M_PI), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.hit, CCmdAddSynPoint_KV::HitElement(c.element, c.pt, 1.5)) << c.name;
  delete line;
}

// The sync points of a closed square's element list (lead-in first) from sorted nodes.
TEST(AddSynPointKVGenerate, FromTheNodes) {
  auto node = [](int index, int same, double start, double end) {
    COffsetNode_Angle n;
    n.m_nID = index;
    n.m_nSameAngle = same;
    n.m_dStartAngle = start;
    n.m_dEndAngle = end;
    return n;
  };
  const struct {
    const char* name;
    bool closed;
    std::vector<COffsetNode_Angle> nodes;
    double start, end;
    std::vector<std::pair<double, double>> joints;  // none: no points at all
  } cases[] = {
      {"no nodes", true, {}, 0, 0, {}},
      {"whole path 1", true, {node(0, 1, 1, 1)}, 1, 1, {{1, 1}, {1, 1}, {1, 1}}},
      {"edge 3 at 2", true, {node(3, 1, 2, 2)}, 0, 0, {{0, 0}, {0, 2}, {2, 0}}},
      {"whole path 1 to 3, closed", true, {node(0, 0, 1, 3)}, 1, 3, {{1, 1}, {1, 1}, {1, 1}}},
      {"whole path 1 to 3, open", false, {node(0, 0, 1, 3)}, 3, 1, {{1, 1}, {1, 1}, {1, 1}}},
      {"whole 1 and edge 2 at 4", true, {node(0, 1, 1, 1), node(2, 1, 4, 4)}, 1, 1, {{1, 4}, {4, 1}, {1, 1}}},
      {"first and last edge", true, {node(1, 1, 5, 5), node(4, 1, 6, 6)}, 5, 6, {{5, 0}, {0, 0}, {0, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGeEnt2dList elements;
    elements.AddTail(Line(-5, -5, 0, 0));
    elements.AddTail(Line(0, 0, 20, 0));
    elements.AddTail(Line(20, 0, 20, 20));
    elements.AddTail(Line(20, 20, 0, 20));
    elements.AddTail(Line(0, 20, 0, 0));
    COffsetNodeAnglePtrList nodes;
    for (const COffsetNode_Angle& n : c.nodes) nodes.AddTail(new COffsetNode_Angle(n));
    CAcDbPath path;
    path.m_doSynAngleStart = path.m_doSynAngleEnd = 9;
    CCmdAddSynPoint_KV::GenerateSyncPoints(nodes, elements, &path, c.closed);
    const PathAngles a = AnglesOf(path);
    EXPECT_DOUBLE_EQ(c.start, a.start);
    EXPECT_DOUBLE_EQ(c.end, a.end);
    if (c.joints.empty()) {
      EXPECT_TRUE(a.points.empty());
    } else {
      AddSynPointKV::ExpectSquareJoints(a, c.joints);
    }
    // Each joint is where one edge ends and the next begins.
    POSITION pos = elements.FindIndex(1);
    for (const Sync& s : a.points) {
      double ex = 0, ey = 0;
      elements.GetNext(pos)->GetEndPoint(ex, ey);
      EXPECT_NEAR(0.0, std::hypot(ex - s.x, ey - s.y), 1e-9);
    }
    for (POSITION p = nodes.GetHeadPosition(); p;) delete nodes.GetNext(p);
    DeleteEntListAll(elements);
  }
}

// Sorting keeps nodes of one index in their order.
TEST(AddSynPointKVGenerate, SortIsStable) {
  COffsetNodeAnglePtrList nodes;
  const int ids[] = {3, 0, 3, 1};
  for (int i = 0; i < 4; ++i) {
    auto* n = new COffsetNode_Angle;
    n->m_nID = ids[i];
    n->m_dStartAngle = i;
    nodes.AddTail(n);
  }
  CCmdAddSynPoint_KV::SortNodes(nodes);
  std::vector<std::pair<int, double>> got;
  for (POSITION p = nodes.GetHeadPosition(); p;) {
    COffsetNode_Angle* n = nodes.GetNext(p);
    got.emplace_back(n->m_nID, n->m_dStartAngle);
    delete n;
  }
  EXPECT_EQ((std::vector<std::pair<int, double>>{{0, 1}, {1, 3}, {3, 0}, {3, 2}}), got);
}

// Whole runs on the square path (the view shows 0..100 on 1000 pixels: the pick tolerance of 15
// pixels is 1.5 units).
TEST_F(AddSynPointKV, RunsOnTheSquare) {
  const struct {
    const char* name;
    std::vector<const char*> script;
    double start, end;
    std::vector<std::pair<double, double>> joints;
    size_t nodes;
    int sameAngle;  // of the first node
    const char* said;
  } cases[] = {
      // The lead-in: the whole path; the end prompt offers the start just given.
      {"whole path 1 and 1.005", {"-2.5,-2.5", "1", "1.005", ""}, 1.005, 1.005,
       {{1.005, 1.005}, {1.005, 1.005}, {1.005, 1.005}}, 1, 1, "\n请输入终止锥度角< 1.0000 >: "},
      {"whole path 1 to 2", {"-2.5,-2.5", "1", "2", ""}, 1, 2, {{1, 1}, {1, 1}, {1, 1}}, 1, 0,
       "当前边的角度已经设置为: 2.0000"},
      // Edge 3 at 2 (picked near the corner of edges 3 and 4 it is edge 3, the first in order).
      {"edge 3", {"10,20", "2", ""}, 0, 0, {{0, 0}, {0, 2}, {2, 0}}, 1, 1, "\n正在设置当前图元的单边锥度值:"},
      // Edge 1 set, then changed: one node, the new value.
      {"edge 1 changed", {"10,0", "1", "21,1", "3", ""}, 0, 0, {{3, 0}, {0, 0}, {0, 0}}, 1, 1,
       "\n正在修改当前图元的单边锥度值:"},
      // Delete mode: an edge without a node, then edge 1's node; nothing left, so no points.
      {"delete", {"10,0", "1", "D", "20,10", "10,0", ""}, 0, 0, {}, 0, 0,
       "\n*当前边尚未设置锥度角度*"},
      // Keywords: "add" and " a " switch back, "X" is refused; a click on nothing is said.
      {"keywords", {"10,0", "1", "del", "X", " a ", "50,50", "20,10", "2", ""}, 0, 0, {{1, 2}, {2, 0}, {0, 0}}, 2, 1,
       "\n*无效的输入*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const AcDbObjectId id = AddSquarePath(0, 0, 20, false);
    RunScript(c.script);
    const PathAngles a = Angles(id);
    EXPECT_DOUBLE_EQ(c.start, a.start);
    EXPECT_DOUBLE_EQ(c.end, a.end);
    if (c.joints.empty()) {
      EXPECT_TRUE(a.points.empty());
    } else {
      ExpectSquareJoints(a, c.joints);
    }
    ASSERT_EQ(c.nodes, a.nodes.size());
    if (c.nodes > 0) {
      EXPECT_EQ(c.sameAngle, a.nodes[0].m_nSameAngle);
      // A tenth of the shortest element (the lead-in, 5 * sqrt 2).
      EXPECT_NEAR(0.5 * std::sqrt(2.0), a.nodes[0].m_dSize, 1e-9);
    }
    EXPECT_TRUE(Said(c.said)) << Output();
    EXPECT_TRUE(driver->AtEnd());
  }
}

// Two paths in one run: each gets its end tapers by its own closed state (the open one was
// examined last).
TEST_F(AddSynPointKV, EachPathByItsOwnClosedState) {
  const AcDbObjectId square = AddSquarePath(0, 0, 20, false);
  tgtest::PathSetup open;
  open.contour = {{50, 50, 0}, {70, 50, 0}, {70, 70, 0}};
  open.start = open.end = AcGePoint3d(45, 45, 0);
  const AcDbObjectId lpath = AddPathOf(open);
  RunScript({"-2.5,-2.5", "1", "3", "47.5,47.5", "1", "3", ""});
  const PathAngles a = Angles(square);
  EXPECT_DOUBLE_EQ(1, a.start);
  EXPECT_DOUBLE_EQ(3, a.end);
  const PathAngles b = Angles(lpath);
  EXPECT_DOUBLE_EQ(3, b.start);
  EXPECT_DOUBLE_EQ(1, b.end);
  ASSERT_EQ(1u, b.points.size());
  EXPECT_NEAR(70, b.points[0].x, 1e-9);
  EXPECT_NEAR(50, b.points[0].y, 1e-9);
}

// Cancel at an angle prompt ends the run: the node set before stays, the sync points are not
// rebuilt. No path in the drawing: the command says so.
TEST_F(AddSynPointKV, CancelAndNoPath) {
  const AcDbObjectId id = AddSquarePath(0, 0, 20, false);
  {
    CAcDbPath* p = OpenPath(id, AcDb::kForWrite);
    ASSERT_NE(p, nullptr);
    tagAcDbPathSynPoint old;
    old.m_nIndex = 2;
    p->m_arSynPoint.Add(old);
    p->close();
  }
  {
    Script({"10,0", "1", "20,10", "<esc>"});
    CCmdAddSynPoint_KV cmd;
    cmd.Run();
    // The picked path is held open for writing until the command ends.
    ASSERT_EQ(1, cmd.m_nPathCount);
    EXPECT_TRUE(cmd.m_pPaths[0]->isWriteEnabled());
    EXPECT_TRUE(cmd.m_pPaths[0]->kesIsHighlighted());
  }
  CAcDbPath* p = OpenPath(id, AcDb::kForRead);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(1, p->m_arSynPoint.GetSize());
  EXPECT_EQ(1, p->m_listOffsetNodeAngle.GetCount());
  p->close();
  EXPECT_TRUE(Said("\n*退出*"));

  TearDown();
  SetUp();
  AddLine(0, 0, 10, 0);
  RunScript({});
  EXPECT_TRUE(Said("\n系统未检测到轨迹图元，已退出！"));
}

// The view shows the nodes' labels at their edges' middles (the whole path's with its angles) and
// the current edge, green while adding and red while deleting.
TEST_F(AddSynPointKV, FeedbackOnTheView) {
  AddSquarePath(20, 20, 20, false);
  for (const bool add : {true, false}) {
    SCOPED_TRACE(add);
    for (const char* line : {"17.5,17.5", "1", "2", "30,20", "3"}) driver->Push(line);
    if (!add) driver->Push("D");
    driver->Push("<esc>");
    CCmdAddSynPoint_KV cmd;
    cmd.Run();
    CWnd* view = acedGetAcadDwgView();
    ASSERT_TRUE(view != nullptr && view->GetSafeHwnd() != nullptr);
    view->Invalidate();
    view->UpdateWindow();
    CClientDC dc(view);
    cmd.DrawFeedback(dc);
    auto pixel = [&](double x, double y, int dx, int dy) {
      ads_point w = {x, y, 0};
      CPoint px;
      acedCoordFromWorldToPixel(0, w, px);
      return dc.GetPixel(px.x + dx, px.y + dy);
    };
    // Labels: black boxes with green text at (17.5,17.5) and (30,20).
    auto boxAt = [&](double x, double y) {
      bool black = false, green = false;
      for (int dx = 0; dx < 40; ++dx)
        for (int dy = 0; dy < 12; ++dy) {
          const COLORREF c = pixel(x, y, dx, dy);
          black = black || c == RGB(0, 0, 0);
          green = green || c == RGB(0, 255, 0);
        }
      return black && green;
    };
    EXPECT_TRUE(boxAt(17.5, 17.5));
    EXPECT_TRUE(boxAt(30, 20));
    // The current edge (the bottom one), by the mode, away from its label.
    EXPECT_EQ(add ? RGB(0, 255, 0) : RGB(255, 0, 0), pixel(25, 20, 0, -1));
    EXPECT_EQ(add ? RGB(0, 255, 0) : RGB(255, 0, 0), pixel(35, 20, 0, 1));
  }
}

// An arc edge is painted over its own sweep, not the rest of its circle.
TEST_F(AddSynPointKV, CurrentArcOnTheView) {
  tgtest::PathSetup half;
  half.contour = {{20, 20, 0}, {40, 20, 0}, {20, 20, 1}};  // the upper half circle round (30,20)
  half.start = half.end = AcGePoint3d(15, 15, 0);
  AddPathOf(half);
  Script({"30,30", "1", "<esc>"});
  CCmdAddSynPoint_KV cmd;
  cmd.Run();
  CWnd* view = acedGetAcadDwgView();
  ASSERT_TRUE(view != nullptr && view->GetSafeHwnd() != nullptr);
  ASSERT_EQ(2, cmd.m_nCurEnt);
  view->Invalidate();
  view->UpdateWindow();
  CClientDC dc(view);
  cmd.DrawFeedback(dc);
  auto green = [&](double x, double y) {
    ads_point w = {x, y, 0};
    CPoint px;
    acedCoordFromWorldToPixel(0, w, px);
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (dc.GetPixel(px.x + dx, px.y + dy) == RGB(0, 255, 0)) return true;
    return false;
  };
  EXPECT_TRUE(green(30 + 10 * std::cos(0.5), 20 + 10 * std::sin(0.5)));
  EXPECT_TRUE(green(30 + 10 * std::cos(2.5), 20 + 10 * std::sin(2.5)));
  EXPECT_FALSE(green(30, 10));
  EXPECT_FALSE(green(30 + 10 * std::cos(-0.7), 20 + 10 * std::sin(-0.7)));
}

// A run takes at most 20 paths: the 21st is refused with a message, the 20 are rebuilt.
TEST_F(AddSynPointKV, TwentyFirstPathRefused) {
  std::vector<AcDbObjectId> ids;
  std::vector<std::string> picks;
  for (int i = 0; i < 21; ++i) {
    const double x = 8 + (i % 7) * 13, y = 10 + (i / 7) * 25;
    ids.push_back(AddSquarePath(x, y, 3, false));
    picks.push_back(std::to_string(x + 3) + "," + std::to_string(y + 1.5));
  }
  for (const std::string& p : picks) {
    driver->Push(p);
    if (&p != &picks.back()) driver->Push("");
  }
  driver->Push("");
  {
    CCmdAddSynPoint_KV cmd;
    cmd.Run();
    EXPECT_EQ(20, cmd.m_nPathCount);
  }
  EXPECT_TRUE(Said("\n*最多只能同时设置20个轨迹*"));
  EXPECT_FALSE(Said("\n*没有选中图元*"));
  for (int i = 0; i < 21; ++i) {
    SCOPED_TRACE(i);
    const PathAngles a = Angles(ids[static_cast<size_t>(i)]);
    EXPECT_EQ(i < 20 ? 3u : 0u, a.points.size());
    EXPECT_EQ(i < 20 ? 1u : 0u, a.nodes.size());
  }
}

}  // namespace
