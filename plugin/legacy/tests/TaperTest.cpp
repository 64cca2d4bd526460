// The legacy taper builder: contour input from small drawings, start alignment, sync pairs at
// the corners, sections and their matching (checked by lengths and node places), and the
// command run as a framed handler would run it.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/legacy/CmdKVLegacyTaper.h"
#include "plugin/legacy/GeEntPoints.h"
#include "plugin/core/LangStrings.h"
#include "plugin/legacy/tests/LegacyHostFixture.h"
#include "plugin/path/AcDbPath4AxisEx.h"

namespace {

using LegacyTaper = LegacyHostFixture;

using legacy::GeEndOf;
using legacy::GeStartOf;

// A list that deletes its elements.
struct GeChain {
  CGeEnt2dList list;
  GeChain() = default;
  GeChain(const GeChain&) = delete;
  ~GeChain() { DeleteEntListAll(list); }
  std::vector<CGeEnt2d*> Items() const {
    std::vector<CGeEnt2d*> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
  }
};

// A closed polygon of kernel lines through the points, in order.
void Polygon(CGeEnt2dList& list, const std::vector<AcGePoint2d>& pts) {
  for (size_t i = 0; i < pts.size(); ++i) {
    auto* l = new CGeLine2d;
    CCmdKVLegacyTaper::Set_GeLine(l, 1001 + static_cast<int>(i), pts[i], pts[(i + 1) % pts.size()]);
    list.AddTail(l);
  }
}

// The regular octagon of side 2 about the origin, from its lowest left vertex anticlockwise.
std::vector<AcGePoint2d> Octagon() {
  const double r = 1.0 / std::sin(M_PI / 8);
  std::vector<AcGePoint2d> pts;
  for (int i = 0; i < 8; ++i) {
    const double a = -M_PI / 2 - M_PI / 8 + i * M_PI / 4;
    pts.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return pts;
}

// Each element starts where the one before ends; the largest gap.
double MaxGap(const CGeEnt2dList& list) {
  double gap = 0;
  CGeEnt2d* prev = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (prev) gap = std::max(gap, GeEndOf(prev).distanceTo(GeStartOf(e)));
    prev = e;
  }
  return gap;
}

void FreeNodes(CPoint3dList& nodes) { CCmdKVLegacyTaper::Delete_PointList(nodes); }

// Two nested rectangles drawn from their lower left corners: four sync pairs corner to corner,
// four sections of one line each, matched one to one (a one-element section has no inner node).
TEST_F(LegacyTaper, NestedRectanglesPairTheirCorners) {
  GeChain upper, lower;
  Polygon(upper.list, {{10, 10}, {30, 10}, {30, 20}, {10, 20}});
  Polygon(lower.list, {{0, 0}, {40, 0}, {40, 30}, {0, 30}});
  CCmdKVLegacyTaper cmd;
  uint8_t cu = 0, cl = 0;
  AcGePoint3d gu, gl;
  ASSERT_TRUE(cmd.Align_ChainStarts(upper.list, lower.list, cu, cl, gu, gl));
  EXPECT_EQ(1, cu);
  EXPECT_EQ(1, cl);
  EXPECT_NEAR(20.0, gu.x, 1e-9);
  EXPECT_NEAR(15.0, gu.y, 1e-9);
  EXPECT_LT(GeStartOf(lower.list.GetHead()).distanceTo(AcGePoint2d(0, 0)), 1e-9);
  CSyPointList sync;
  CCmdKVLegacyTaper::Calc_AutoSyPoints(upper.list, lower.list, sync);
  ASSERT_EQ(4, sync.GetCount());
  const AcGePoint2d up[4] = {{10, 10}, {30, 10}, {30, 20}, {10, 20}};
  const AcGePoint2d low[4] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
  int i = 0;
  for (POSITION pos = sync.GetHeadPosition(); pos; ++i) {
    const SyPoint* sp = sync.GetNext(pos);
    EXPECT_NEAR(0, up[i].distanceTo(AcGePoint2d(sp->m_ptUpper.x, sp->m_ptUpper.y)), 1e-9);
    EXPECT_NEAR(0, low[i].distanceTo(AcGePoint2d(sp->m_ptLower.x, sp->m_ptLower.y)), 1e-9);
  }
  GeChain upperPieces, lowerPieces;
  CCmdKVLegacyTaper::breakEntListBySyPt(upper.list, upperPieces.list, sync, true);
  CCmdKVLegacyTaper::breakEntListBySyPt(lower.list, lowerPieces.list, sync, false);
  EXPECT_EQ(4, upperPieces.list.GetCount());
  EXPECT_EQ(4, lowerPieces.list.GetCount());
  POSITION pu = upperPieces.list.GetHeadPosition(), pl = lowerPieces.list.GetHeadPosition();
  for (POSITION ps = sync.GetHeadPosition(); ps;) {
    SyPoint* cur = sync.GetNext(ps);
    SyPoint* next = ps ? sync.GetAt(ps) : nullptr;
    CGeEnt2dList us, ls;
    CCmdKVLegacyTaper::Extract_SectionBySyPt(upperPieces.list, pu, us, cur, next, true);
    CCmdKVLegacyTaper::Extract_SectionBySyPt(lowerPieces.list, pl, ls, cur, next, false);
    ASSERT_EQ(1, us.GetCount());
    ASSERT_EQ(1, ls.GetCount());
    // The section runs from this sync place to the next one on its own surface.
    EXPECT_NEAR(0, GeStartOf(us.GetHead()).distanceTo(AcGePoint2d(cur->m_ptUpper.x, cur->m_ptUpper.y)), 1e-9);
    EXPECT_NEAR(0, GeStartOf(ls.GetHead()).distanceTo(AcGePoint2d(cur->m_ptLower.x, cur->m_ptLower.y)), 1e-9);
    CPoint3dList un, ln;
    CCmdKVLegacyTaper::Match_SectionsOneToOne(us, ls, un, ln, 20.0);
    EXPECT_TRUE(un.IsEmpty());
    EXPECT_TRUE(ln.IsEmpty());
  }
  CCmdKVLegacyTaper::Delete_SyPointList(sync);
}

// A square over an octagon of the same perimeter: four key points against eight give one sync
// pair; the one section pair is matched by length ratio: merged ratios 0, 1/8, ... 1, every
// square side cut in two, seven inner nodes per surface at matching ratios.
TEST_F(LegacyTaper, SquareOverOctagonIsMatchedByLengthRatio) {
  GeChain upper, lower;
  Polygon(upper.list, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
  Polygon(lower.list, Octagon());
  CSyPointList sync;
  CCmdKVLegacyTaper::Calc_AutoSyPoints(upper.list, lower.list, sync);
  EXPECT_EQ(1, sync.GetCount());
  CCmdKVLegacyTaper::Delete_SyPointList(sync);

  CRatioArray merged;
  CCmdKVLegacyTaper::Merge_LengthRatios(upper.list, lower.list, merged);
  ASSERT_EQ(9, merged.GetSize());
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(i / 8.0, merged[i], 1e-9);

  GeChain cut;
  CCmdKVLegacyTaper::Clone_GeEntList(upper.list, cut.list);
  CCmdKVLegacyTaper::BreakEntListByRatio(cut.list, merged);
  ASSERT_EQ(8, cut.list.GetCount());
  for (CGeEnt2d* e : cut.Items()) EXPECT_NEAR(2.0, e->GetLength(), 1e-9);
  EXPECT_LT(MaxGap(cut.list), 1e-9);
  EXPECT_LT(GeEndOf(cut.list.GetTail()).distanceTo(AcGePoint2d(-2, -2)), 1e-9);

  CPoint3dList un, ln;
  CCmdKVLegacyTaper::Match_SectionsByRatio(upper.list, lower.list, un, ln, 20.0);
  ASSERT_EQ(7, un.GetCount());
  ASSERT_EQ(7, ln.GetCount());
  // The k-th upper node lies k * 2 along the square's outline, at the upper height; the lower
  // nodes are the octagon's vertices.
  const std::vector<AcGePoint2d> oct = Octagon();
  int k = 1;
  POSITION pl = ln.GetHeadPosition();
  for (POSITION pu = un.GetHeadPosition(); pu; ++k) {
    const AcGePoint3d* u = un.GetNext(pu);
    const AcGePoint3d* l = ln.GetNext(pl);
    EXPECT_DOUBLE_EQ(20.0, u->z);
    EXPECT_DOUBLE_EQ(0.0, l->z);
    const double along = 2.0 * k;
    const int side = static_cast<int>(along / 4);
    const double t = along - 4 * side;
    const AcGePoint2d corners[4] = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    const AcGePoint2d a = corners[side], b = corners[(side + 1) % 4];
    const AcGePoint2d want = a + (b - a) * (t / 4);
    EXPECT_NEAR(0, want.distanceTo(AcGePoint2d(u->x, u->y)), 1e-9) << k;
    EXPECT_NEAR(0, oct[k].distanceTo(AcGePoint2d(l->x, l->y)), 1e-9) << k;
  }
  FreeNodes(un);
  FreeNodes(ln);
}

// Key points are real corners only: collinear lines and arcs of one circle make one edge.
TEST_F(LegacyTaper, KeyPointsSkipStraightAndRoundJoints) {
  struct Case {
    const char* name;
    void (*make)(CGeEnt2dList&);
    int keys;
  };
  const Case cases[] = {
      {"rectangle with its bottom in two",
       [](CGeEnt2dList& l) { Polygon(l, {{0, 0}, {20, 0}, {40, 0}, {40, 20}, {0, 20}}); }, 4},
      {"circle in two anticlockwise halves",
       [](CGeEnt2dList& l) {
         auto* a = new CGeArc2d;
         CCmdKVLegacyTaper::Set_GeArc(a, 1001, {0, 0}, 5, 0, M_PI, 1);
         auto* b = new CGeArc2d;
         CCmdKVLegacyTaper::Set_GeArc(b, 1002, {0, 0}, 5, M_PI, 2 * M_PI, 1);
         l.AddTail(a);
         l.AddTail(b);
       },
       1},
      {"slot: lines and arcs always meet at corners",
       [](CGeEnt2dList& l) {
         auto* s1 = new CGeLine2d;
         CCmdKVLegacyTaper::Set_GeLine(s1, 1, {0, 0}, {20, 0});
         auto* a1 = new CGeArc2d;
         CCmdKVLegacyTaper::Set_GeArc(a1, 2, {20, 5}, 5, -M_PI / 2, M_PI / 2, 1);
         auto* s2 = new CGeLine2d;
         CCmdKVLegacyTaper::Set_GeLine(s2, 3, {20, 10}, {0, 10});
         auto* a2 = new CGeArc2d;
         CCmdKVLegacyTaper::Set_GeArc(a2, 4, {0, 5}, 5, M_PI / 2, 3 * M_PI / 2, 1);
         for (CGeEnt2d* e : {static_cast<CGeEnt2d*>(s1), static_cast<CGeEnt2d*>(a1), static_cast<CGeEnt2d*>(s2),
                             static_cast<CGeEnt2d*>(a2)})
           l.AddTail(e);
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeChain chain;
    c.make(chain.list);
    CPoint3dList keys;
    CCmdKVLegacyTaper::Collect_KeyPoints(chain.list, keys);
    EXPECT_EQ(c.keys, keys.GetCount());
    FreeNodes(keys);
  }
}

// Ratios of the two chains closer than 1e-6 are kept once, as their mean.
TEST_F(LegacyTaper, CloseRatiosMergeIntoTheirMean) {
  struct Case {
    double split;  // where the second chain's first element ends, against 10 for the first
    int size;
  };
  for (const Case& c : {Case{10 + 4e-6, 3}, Case{10 + 8e-5, 4}}) {
    GeChain a, b;
    Polygon(a.list, {{0, 0}, {10, 0}, {20, 0}});
    delete a.list.RemoveTail();  // two collinear pieces of 10 (the closing line dropped)
    Polygon(b.list, {{0, 0}, {c.split, 0}, {20, 0}});
    delete b.list.RemoveTail();
    CRatioArray m;
    CCmdKVLegacyTaper::Merge_LengthRatios(a.list, b.list, m);
    EXPECT_EQ(c.size, m.GetSize());
    if (c.size == 3) {
      EXPECT_NEAR((0.5 + c.split / 20) / 2, m[1], 1e-12);
    }
    EXPECT_DOUBLE_EQ(1.0, m[m.GetSize() - 1]);
  }
}

// A sync point inside a line cuts it; inside an anticlockwise arc it cuts the arc; inside a
// clockwise arc the cutting stops with its message.
TEST_F(LegacyTaper, SyncPointsCutLinesAndAnticlockwiseArcs) {
  GeChain chain;
  auto* line = new CGeLine2d;
  CCmdKVLegacyTaper::Set_GeLine(line, 1, {0, 0}, {10, 0});
  auto* ccw = new CGeArc2d;
  CCmdKVLegacyTaper::Set_GeArc(ccw, 2, {10, 5}, 5, -M_PI / 2, M_PI / 2, 1);
  auto* cw = new CGeArc2d;
  CCmdKVLegacyTaper::Set_GeArc(cw, 3, {10, 15}, 5, -M_PI / 2, M_PI / 2, 0);
  chain.list.AddTail(line);
  chain.list.AddTail(ccw);
  chain.list.AddTail(cw);
  CSyPointList sync;
  for (AcGePoint3d p : {AcGePoint3d(4, 0, 0), AcGePoint3d(15, 5, 0), AcGePoint3d(15, 15, 0)}) {
    auto* sp = new SyPoint;
    sp->m_ptUpper = p;
    sync.AddTail(sp);
  }
  Script({"%answer ok"});
  GeChain pieces;
  CCmdKVLegacyTaper::breakEntListBySyPt(chain.list, pieces.list, sync, true);
  CCmdKVLegacyTaper::Delete_SyPointList(sync);
  ASSERT_EQ(4, pieces.list.GetCount());  // two line pieces and two arc pieces; the clockwise arc stops it
  const std::vector<CGeEnt2d*> p = pieces.Items();
  EXPECT_NEAR(4.0, p[0]->GetLength(), 1e-9);
  EXPECT_NEAR(6.0, p[1]->GetLength(), 1e-9);
  EXPECT_NEAR(5 * M_PI / 2, p[2]->GetLength(), 1e-9);
  EXPECT_NEAR(5 * M_PI / 2, p[3]->GetLength(), 1e-9);
  EXPECT_LT(MaxGap(pieces.list), 1e-9);
  EXPECT_LT(GeEndOf(p[2]).distanceTo(AcGePoint2d(15, 5)), 1e-9);
  EXPECT_EQ(1u, Count(driver->LogText(), "CCmdKVCreateTaper类breakEntListBySyPt()出现顺时针圆弧"));
  EXPECT_NE(m_debug.find("\n 4.000000,0.000000"), std::string::npos);
}

// Contour input from the drawing: a closed polyline alone, four lines chained from one, an arc
// drawn with a downward normal, a circle (no element).
TEST_F(LegacyTaper, SurfaceCurvesChainAndConvert) {
  struct Case {
    const char* name;
    void (*draw)(LegacyHostFixture&);
    const char* pick;
    int curves;
    int elements;
    bool closed;
    double length;
  };
  const Case cases[] = {
      {"closed polyline",
       [](LegacyHostFixture& f) { f.AddPline({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, true); }, "20,0", 1, 4, true,
       120},
      {"four lines", [](LegacyHostFixture& f) { f.Rectangle(); }, "40,10", 4, 4, true, 120},
      {"polyline with a half circle",
       [](LegacyHostFixture& f) { f.AddPline({{0, 0}, {20, 0, 1}, {20, 10}, {0, 10}}, false); }, "10,0", 1, 3,
       false, 40 + 5 * M_PI},
      {"arc with a downward normal",
       [](LegacyHostFixture& f) {
         f.Add(new AcDbArc(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 10, 0, M_PI / 2));
       },
       "-7.0710678,7.0710678", 1, 1, false, 5 * M_PI},
      {"circle", [](LegacyHostFixture& f) { f.AddCircle(50, 50, 10); }, "60,50", 1, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    Open();
    c.draw(*this);
    Script({c.pick});
    CCmdKVLegacyTaper cmd;
    ASSERT_TRUE(cmd.SelectSurfaceCurves(cmd.m_lstUpperCurve, cmd.m_lstUpperDir));
    EXPECT_EQ(c.curves, cmd.m_lstUpperCurve.GetCount());
    EXPECT_EQ(cmd.m_lstUpperCurve.GetCount(), cmd.m_lstUpperDir.GetCount());
    ASSERT_TRUE(CCmdKVLegacyTaper::CurveToEnt(cmd.m_lstUpperCurve, cmd.m_lstUpperDir, cmd.m_lstUpperEnt));
    EXPECT_EQ(c.elements, cmd.m_lstUpperEnt.GetCount());
    EXPECT_EQ(c.closed, CCmdKVLegacyTaper::Judge_IsEntListClosed(cmd.m_lstUpperEnt));
    EXPECT_LT(MaxGap(cmd.m_lstUpperEnt), 1e-6);
    double total = 0;
    int id = 1001;
    for (POSITION pos = cmd.m_lstUpperEnt.GetHeadPosition(); pos; ++id) {
      CGeEnt2d* e = cmd.m_lstUpperEnt.GetNext(pos);
      total += e->GetLength();
      EXPECT_EQ(id, e->m_nID);
    }
    EXPECT_NEAR(c.length, total, 1e-6);
  }
}

// The arc with a downward normal runs the same way round the same points, its sense inverted.
TEST_F(LegacyTaper, DownwardArcConvertsToTheSameGeometricArc) {
  Add(new AcDbArc(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 10, 0, M_PI / 2));
  CCmdKVLegacyTaper cmd;
  Script({"-7.0710678,7.0710678"});
  ASSERT_TRUE(cmd.SelectSurfaceCurves(cmd.m_lstUpperCurve, cmd.m_lstUpperDir));
  ASSERT_TRUE(CCmdKVLegacyTaper::CurveToEnt(cmd.m_lstUpperCurve, cmd.m_lstUpperDir, cmd.m_lstUpperEnt));
  ASSERT_EQ(1, cmd.m_lstUpperEnt.GetCount());
  auto* arc = static_cast<CGeArc2d*>(cmd.m_lstUpperEnt.GetHead());
  AcGePoint3d s, e;
  AcDbCurve* c = CCmdKVLegacyTaper::OpenCurve(cmd.m_lstUpperCurve.GetHead());
  ASSERT_NE(nullptr, c);
  c->getStartPoint(s);
  c->getEndPoint(e);
  c->close();
  EXPECT_EQ(0, arc->m_bDir);
  EXPECT_LT(GeStartOf(arc).distanceTo(AcGePoint2d(s.x, s.y)), 1e-6);
  EXPECT_LT(GeEndOf(arc).distanceTo(AcGePoint2d(e.x, e.y)), 1e-6);
}

// Alignment needs two chains closed alike; the lower chain is turned to start on the ray.
TEST_F(LegacyTaper, AlignmentFailsForChainsClosedUnalike) {
  GeChain closed, open;
  Polygon(closed.list, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Polygon(open.list, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  delete open.list.RemoveTail();
  CCmdKVLegacyTaper cmd;
  uint8_t a = 0, b = 0;
  AcGePoint3d ga, gb;
  EXPECT_FALSE(cmd.Align_ChainStarts(closed.list, open.list, a, b, ga, gb));
  GeChain empty;
  EXPECT_FALSE(cmd.Align_ChainStarts(empty.list, closed.list, a, b, ga, gb));
  // The lower square started at its top right corner is turned to the first element whose line
  // crosses the ray towards the upper start (2,2) with its start nearest the centre: the left
  // and the bottom side tie, so the left one, first in order, leads.
  GeChain upper, lower;
  Polygon(upper.list, {{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  Polygon(lower.list, {{10, 10}, {0, 10}, {0, 0}, {10, 0}});
  ASSERT_TRUE(cmd.Align_ChainStarts(upper.list, lower.list, a, b, ga, gb));
  EXPECT_LT(GeStartOf(lower.list.GetHead()).distanceTo(AcGePoint2d(0, 10)), 1e-9);
  EXPECT_EQ(4, lower.list.GetCount());
  EXPECT_LT(MaxGap(lower.list), 1e-9);
}

// The run: the same closed polyline for both surfaces gives four corners, four one-element
// sections, and the path entity on the path layer; cancel at the lower surface adds nothing and
// leaves the upper curves highlighted until the object goes.
TEST_F(LegacyTaper, RunAddsItsPathOnThePathLayer) {
  EnsureLayer(db.get(), "Brennic", 1);
  const AcDbObjectId pl = AddPline({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, true);
  const size_t before = ModelSpaceCount();
  {
    Script({"20,0", "20,0"});
    CCmdKVLegacyTaper cmd;
    cmd.Run();
    EXPECT_EQ(4, cmd.m_lstSyPoint.GetCount());
    EXPECT_EQ(nullptr, cmd.m_pPath);
    EXPECT_EQ(1u, Count(Output(), "请选择上表面图元"));
    EXPECT_EQ(1u, Count(Output(), "请选择下表面图元"));
  }
  ASSERT_EQ(before + 1, ModelSpaceCount());
  ads_name last;
  ASSERT_EQ(RTNORM, acdbEntLast(last));
  AcDbObjectId id;
  ASSERT_EQ(Acad::eOk, acdbGetObjectId(id, last));
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(ent, id, AcDb::kForRead));
  EXPECT_EQ(CAcDbPath::desc(), ent->isA());
  char* layer = ent->layer();
  EXPECT_STREQ("Brennic", layer);
  std::free(layer);
  EXPECT_EQ(0, static_cast<CAcDbPath*>(ent)->GetCurveCount());  // added unfilled
  ent->close();
  // Each chain is dumped once before it is cut; sync points at the corners cut nothing.
  EXPECT_EQ(8u, Count(m_debug, "本线段(正确)"));

  auto highlighted = [&] {
    AcDbEntity* e = nullptr;
    EXPECT_EQ(Acad::eOk, acdbOpenObject(e, pl, AcDb::kForRead));
    const bool h = e->kesIsHighlighted();
    e->close();
    return h;
  };
  {
    Script({"20,0", "<esc>"});
    CCmdKVLegacyTaper cmd;
    cmd.Run();
    EXPECT_TRUE(highlighted());
    EXPECT_NE(nullptr, cmd.m_pPath);
  }
  EXPECT_FALSE(highlighted());
  EXPECT_EQ(before + 1, ModelSpaceCount());
}

// The taper path entity is made with the defaults of its settings section (the plug-in folder's
// settings file), is never added to the drawing, and goes with the object.
TEST_F(LegacyTaper, TaperPathEntityTakesItsSectionDefaults) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kes_legacy_taper_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const CString saved = g_pLangStrings->m_strArxPath;
  g_pLangStrings->m_strArxPath = dir.string().c_str();
  const std::string ini = (dir / "VoskArx.INI").string();
  struct Case {
    const char* h1;  // the section's upper-to-lower guide distance, or none
    double want;
  };
  for (const Case& c : {Case{nullptr, 300.0}, Case{"250", 250.0}}) {
    if (c.h1) WritePrivateProfileString("DefaultHFParam4Axis", "m_zd_doH1", c.h1, ini.c_str());
    EnsureLayer(db.get(), "Brennic", 1);
    AddPline({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, true);
    const size_t before = ModelSpaceCount();
    Script({"20,0", "20,0"});
    {
      CCmdKVLegacyTaper cmd;
      ASSERT_NE(nullptr, cmd.m_pPath4Axis);
      EXPECT_DOUBLE_EQ(c.want, cmd.m_pPath4Axis->m_zd_doH1);
      cmd.Run();
      EXPECT_NE(nullptr, cmd.m_pPath4Axis);  // still held: the run does not use it
    }
    EXPECT_EQ(before + 1, ModelSpaceCount());  // the 2-axis path only
  }
  g_pLangStrings->m_strArxPath = saved;
  std::filesystem::remove_all(dir);
}

}  // namespace
