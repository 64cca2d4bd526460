// The host program runs WCP4Axis from the scripts in testdata/wcp4axis: the saved drawing holds a
// taper path on layer "Brennic" whose passes are checked geometrically against the contours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/BridgedNames.h"
#include "common/path/testing/LeadInCases.h"
#include "common/path/testing/SlotPlate.h"
#include "common/path/testing/TaperEdge.h"
#include "platform/cad/cad.h"
#include "platform/win/codec.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/taper/tests/HostScriptRun.h"

namespace {

struct Wire {
  AcGePoint2d top, btm;
};
typedef std::vector<Wire> Pass;

class TaperScript : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      CAcDbPath::rxInit();
      CAcDbPath4AxisEx::rxInit();
      registered = true;
    }
    dir = FreshScratchFolder("kes_wcp4axis_");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the host on testdata/wcp4axis/<drawing>.dxf with the script; the transcript in log.
  void Run(const std::string& drawing, const std::string& script) {
    const std::string src = std::string(KES_SOURCE_DIR) + "/testdata/wcp4axis/";
    ASSERT_EQ(0, RunHostScript(dir, src + drawing + ".dxf", script, log)) << log;
  }
  // Runs the host on a drawing given by its path.
  void RunFile(const std::string& dxf, const std::string& script) {
    ASSERT_EQ(0, RunHostScript(dir, dxf, script, log)) << log;
  }
  std::string Script(const std::string& name) { return std::string(KES_SOURCE_DIR) + "/testdata/wcp4axis/" + name; }
  // A script of the given lines in the scratch folder.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }

  // The taper paths of the saved drawing: passes as wire lists, labels, records and points.
  struct Taper {
    std::vector<Pass> passes;
    std::vector<std::string> labels;
    std::vector<int> pauses;
    std::string layer;
    int times = 0;
    double recordOffset[7] = {};
    double compensation = 0.0, h = 0.0, angle = 0.0;
    AcGePoint2d start;
  };
  std::vector<Taper> Load() {
    std::vector<Taper> out;
    AcDbDatabase db(false, true);
    if (db.readDwgFile((dir / "out.kdw").string().c_str()) != Acad::eOk) return out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    for (const auto& id : ms->kesEntities()) {
      AcDbObject* obj = nullptr;
      if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
      if (obj->isA() == CAcDbPath4AxisEx::desc()) {
        const CAcDbPath4AxisEx* p = static_cast<CAcDbPath4AxisEx*>(obj);
        Taper t;
        t.layer = p->layerName();
        t.times = p->m_GY_nTimes;
        for (int i = 0; i < 7; ++i) t.recordOffset[i] = double{p->m_GY_oTrackParam[i].m_doOffset};
        t.compensation = p->m_GY_doOffset;
        t.h = p->m_zd_doh;
        t.angle = p->m_zd_doAngle;
        t.start = p->m_ptStartLower;
        for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos;) {
          const CAcDbTrack4Axis* track = p->m_listTrack.GetNext(pos);
          Pass pass;
          for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
            const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
            pass.push_back({AcGePoint2d(n->m_ptUpper.x, n->m_ptUpper.y), AcGePoint2d(n->m_ptLower.x, n->m_ptLower.y)});
          }
          t.passes.push_back(pass);
          char name[33] = {};
          std::memcpy(name, track->m_oParam.m_szName, 32);
          t.labels.push_back(kes::GbkToUtf8(name));
          t.pauses.push_back(track->m_oParam.m_byPauseAtEnd);
        }
        out.push_back(t);
      }
      obj->close();
    }
    ms->close();
    return out;
  }

  std::filesystem::path dir;
  std::string log;
};

// One straight edge of a contour: the points p with a <= p.along <= b on the line `level`.
struct Edge {
  bool horizontal;  // y = level (else x = level)
  double level;
  double from, to;  // the part of the edge checked (corners left out)
  double outward;   // +1 when the outside lies towards larger coordinates
};

// Checks every wire of a pass that lies along an edge: the lower point at `lower` from the edge's
// line, the upper point at `upper`, both on the outside. Returns how many wires were checked.
int CheckEdges(const Pass& pass, const std::vector<Edge>& edges, double lower, double upper) {
  int checked = 0;
  for (const Wire& w : pass) {
    for (const Edge& e : edges) {
      const double along = e.horizontal ? w.btm.x : w.btm.y;
      const double across = e.horizontal ? w.btm.y : w.btm.x;
      if (along < e.from || along > e.to || std::fabs(across - e.level) > 2.0) continue;
      const double acrossTop = e.horizontal ? w.top.y : w.top.x;
      EXPECT_NEAR(lower, (across - e.level) * e.outward, 1e-6) << "lower " << w.btm.x << "," << w.btm.y;
      EXPECT_NEAR(upper, (acrossTop - e.level) * e.outward, 1e-6) << "upper " << w.top.x << "," << w.top.y;
      ++checked;
    }
  }
  return checked;
}

// Kind 1 on a rounded rectangle, outer shape, two cuts, right compensation: both main passes run
// outside the rectangle parallel to both faces, at the cut's offset square to the tilted wire,
// and close; the upper face lies h·tan(a) further out.
TEST_F(TaperScript, TaperAngleKindOnARoundedRectangle) {
  Run("rounded", Script("rounded.scr"));
  const std::vector<Taper> tapers = Load();
  ASSERT_EQ(1u, tapers.size()) << log;
  const Taper& t = tapers[0];
  EXPECT_EQ("Brennic", t.layer);
  ASSERT_EQ(1, t.times);
  EXPECT_NEAR(-5.0, t.start.x, 1e-9);
  EXPECT_NEAR(15.0, t.start.y, 1e-9);
  ASSERT_EQ(3u, t.passes.size()) << log;
  EXPECT_EQ("第1刀", t.labels[0]);
  EXPECT_EQ("第2刀", t.labels[1]);
  EXPECT_EQ("退刀", t.labels[2]);
  const double d = t.h * std::tan(t.angle * 3.14159265358979323846 / 180.0);
  EXPECT_NEAR(0.6984, d, 1e-4);
  // The wire leans across each edge by d over h: the horizontal offset is t / sin of that lean.
  const double factor = std::sqrt(t.h * t.h + d * d) / t.h;
  // The straight runs up to their tangent points (the arcs' first chord points lie 0.05 further).
  const std::vector<Edge> edges = {{true, 0.0, 2.99, 37.01, -1.0},
                                   {false, 40.0, 2.99, 27.01, 1.0},
                                   {true, 30.0, 2.99, 37.01, 1.0},
                                   {false, 0.0, 2.99, 27.01, -1.0}};
  for (int k = 0; k <= t.times; ++k) {
    SCOPED_TRACE(k);
    double offset = t.compensation;
    for (int i = k; i <= t.times; ++i) offset += t.recordOffset[i];
    const Pass& pass = t.passes[static_cast<size_t>(k)];
    ASSERT_GE(pass.size(), 3u);
    // Both ends of every straight run, on both faces (the start on the left edge splits it).
    EXPECT_GE(CheckEdges(pass, edges, offset * factor, d + offset * factor), 9);
    // The pass closes: after the move from the previous end it ends where it began.
    EXPECT_NEAR(0.0, pass[1].btm.distanceTo(pass.back().btm), 1e-6);
    EXPECT_NEAR(0.0, pass[1].top.distanceTo(pass.back().top), 1e-6);
  }
  // The first pass starts at the threading point; the second runs back over the first.
  EXPECT_NEAR(0.0, t.passes[0][0].btm.distanceTo(AcGePoint2d(-5, 15)), 1e-9);
  EXPECT_NEAR(0.0, t.passes[0][0].top.distanceTo(AcGePoint2d(-5, 15)), 1e-9);
  EXPECT_NEAR(0.0, t.passes[0][1].btm.distanceTo(t.passes[1][t.passes[1].size() - 1].btm), 0.2 + 1e-6);
  // The exit track ends at the threading point on both faces.
  EXPECT_NEAR(0.0, t.passes[2].back().btm.distanceTo(AcGePoint2d(-5, 15)), 1e-9);
}

// Kind 0 with two squares, an inner hole, one cut, left compensation: the lower face runs inside
// the inner square, the upper inside the outer one, each at the cut's offset times the factor of
// the wire's lean (2 over 20) across the edge.
TEST_F(TaperScript, DifferentContoursFromTwoSquares) {
  Run("squares", Script("squares.scr"));
  // The threading point's question starts a line of its own after the selection's "1 found".
  EXPECT_EQ(log.find("found请输入新的穿丝点"), std::string::npos) << log;
  EXPECT_NE(log.find("found\n请输入新的穿丝点"), std::string::npos) << log;
  const std::vector<Taper> tapers = Load();
  ASSERT_EQ(1u, tapers.size()) << log;
  const Taper& t = tapers[0];
  ASSERT_EQ(0, t.times);
  ASSERT_EQ(2u, t.passes.size()) << log;
  EXPECT_EQ("第1刀", t.labels[0]);
  EXPECT_EQ("退刀", t.labels[1]);
  const double offset = t.compensation + t.recordOffset[0];
  const double factor = std::sqrt(20.0 * 20.0 + 2.0 * 2.0) / 20.0;
  const Pass& pass = t.passes[0];
  // Every node after the lead-in lies on the inner square shrunk by the offset (lower face) and
  // on the outer square shrunk by it (upper face).
  auto onSquare = [](const AcGePoint2d& p, double lo, double hi) {
    const bool inside = p.x > lo - 1e-6 && p.x < hi + 1e-6 && p.y > lo - 1e-6 && p.y < hi + 1e-6;
    const double edge = std::min(std::min(std::fabs(p.x - lo), std::fabs(p.x - hi)),
                                 std::min(std::fabs(p.y - lo), std::fabs(p.y - hi)));
    return inside && edge < 1e-6;
  };
  const double tf = offset * factor;
  ASSERT_GE(pass.size(), 6u);
  for (size_t i = 1; i < pass.size(); ++i) {
    EXPECT_TRUE(onSquare(pass[i].btm, 2.0 + tf, 18.0 - tf)) << i << ": " << pass[i].btm.x << "," << pass[i].btm.y;
    EXPECT_TRUE(onSquare(pass[i].top, tf, 20.0 - tf)) << i << ": " << pass[i].top.x << "," << pass[i].top.y;
  }
  EXPECT_NEAR(0.0, pass[1].btm.distanceTo(pass.back().btm), 1e-6);
  EXPECT_NEAR(0.0, pass[1].top.distanceTo(pass.back().top), 1e-6);
}

// Cancel at the dialog, at the pick or at the threading point: no taper path in the drawing.
TEST_F(TaperScript, CancelLeavesTheDrawingUnchanged) {
  const std::string path = "WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%click 1\n-5,15\n0,15\n0,10\n%answer yes\n";
  const std::string dialog = "WCP4Axis\n%expect-dialog 216\n%check 202\n%check 250\n%set 223 2\n%click 1\n";
  const std::string cases[] = {
      path + "WCP4Axis\n%expect-dialog 216\n%click 2\n",
      path + dialog + "<esc>\n",
      path + dialog + "20,0\n<esc>\n",
  };
  int i = 0;
  for (const std::string& text : cases) {
    SCOPED_TRACE(i);
    Run("rounded", Write("cancel" + std::to_string(i++) + ".scr", text));
    EXPECT_TRUE(Load().empty()) << log;
  }
}

}  // namespace

namespace {

// The distance from p to the outline of the 40 x 30 plate, and whether p lies inside it.
double PlateEdgeDistance(const AcGePoint2d& p, bool& inside) { return kes::reach::PlateEdgeDistance(p.x, p.y, inside); }

TEST_F(TaperScript, ALeadInThroughThePlateIsMadeOnlyOnYes) {
  // A taper path (taper angle 2 degrees, height 20, one cut, compensation 0.1) on a WCP path round
  // the 40 x 30 plate walked anticlockwise from (20,0), the taper path's threading point the WCP
  // path's own. Threaded below the plate at (20,-1.6) (the WCP path made on Yes) and cut inside
  // (left), the lower lead-in crosses the bottom edge at (20,0): the place is said and the question
  // asked; No, its default (a script that gives no answer), adds no path, Yes makes it. Cut outside
  // (right) from there, or threaded inside at (20,15) and cut inside, nothing is asked.
  struct Case {
    const char* name;
    int sideButton;       // 201 left, 202 right
    int shapeButton;      // 210 inner hole, 207 outline
    const char* thread;   // the threading point of both paths
    const char* answer;   // the taper path's question: null, none given
    bool asked, made, inside;
  } cases[] = {
      {"threaded below, cut inside, no answer", 201, 210, "20,-1.6", nullptr, true, false, true},
      {"threaded below, cut inside, No", 201, 210, "20,-1.6", "%answer no", true, false, true},
      {"threaded below, cut inside, Yes", 201, 210, "20,-1.6", "%answer yes", true, true, true},
      {"threaded below, cut outside", 202, 207, "20,-1.6", nullptr, false, true, false},
      {"threaded inside, cut inside", 201, 210, "20,15", nullptr, false, true, true},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool below = std::string(c.thread) == "20,-1.6";
    std::string text = "WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%click 1\n" + std::string(c.thread) +
                       "\n20,0\n30,0\n" + (below ? "%answer yes\n" : "");
    const size_t plainEnd = text.size();
    text += "WCP4Axis\n%expect-dialog 216\n%check " + std::to_string(c.sideButton) +
            "\n%set 208 1\n%set 216 0.1\n%check " + std::to_string(c.shapeButton) +
            "\n%set 209 0\n%set 219 20\n%check 250\n%set 223 2\n%click 1\n20,0\n" + c.thread + "\n";
    if (c.answer) text += std::string(c.answer) + "\n";
    Run("plate", Write("leadin" + std::to_string(i++) + ".scr", text));
    // The WCP path asks once when threaded below; the taper path asks again when it cuts inside.
    size_t said = 0;
    for (size_t at = log.find("切入线在(20.000, 0.000)处穿过图形。"); at != std::string::npos;
         at = log.find("切入线在(20.000, 0.000)处穿过图形。", at + 1))
      ++said;
    EXPECT_EQ((below ? 1u : 0u) + (c.asked ? 1u : 0u), said) << text.substr(plainEnd) << log;
    const std::vector<Taper> tapers = Load();
    ASSERT_EQ(c.made ? 1u : 0u, tapers.size()) << log;
    if (!c.made) continue;
    const Taper& t = tapers[0];
    ASSERT_FALSE(t.passes.empty());
    const Pass& pass = t.passes[0];
    ASSERT_GE(pass.size(), 3u) << log;
    // The lead-in from the threading point crosses the plate's outline exactly when the question
    // was asked: its ends lie on two sides of it.
    bool threadIn = false, startIn = false;
    PlateEdgeDistance(pass[0].btm, threadIn);
    PlateEdgeDistance(pass[1].btm, startIn);
    EXPECT_EQ(c.asked, threadIn != startIn) << pass[0].btm.x << "," << pass[0].btm.y << " to " << pass[1].btm.x << ","
                                             << pass[1].btm.y;
    // The lower pass stands on the side asked, at least the compensation off the outline, and
    // closes.
    for (size_t k = 1; k < pass.size(); ++k) {
      bool in = false;
      const double d = PlateEdgeDistance(pass[k].btm, in);
      EXPECT_EQ(c.inside, in) << k << ": " << pass[k].btm.x << "," << pass[k].btm.y;
      EXPECT_GE(d, 0.1 - 1e-6) << k << ": " << pass[k].btm.x << "," << pass[k].btm.y;
      EXPECT_LE(d, 0.1 + 20 * std::tan(2 * 3.14159265358979323846 / 180) + 0.2) << k;
    }
    EXPECT_NEAR(0.0, pass[1].btm.distanceTo(pass.back().btm), 1e-6);
  }
}


// The taper path's passes held to the picked path's contour at the compensation before the path is
// added (taper angle 2 degrees, height 20, one cut, compensation 0.1, on a WCP path without
// compensation): two squares joined by a neck 0.15 wide ((4,1.925)-(5,2.075)), cut inside, get no
// taper path and the neck is named; the 40 x 30 plate cut inside is made without a word.
TEST_F(TaperScript, PassesNarrowerThanTheWiresPathAreNamedAndNotMade) {
  struct Case {
    const char* name;
    const char* drawing;
    const char* thread;
    const char* entry;
    const char* along;  // a point ahead of the entry on its edge: the way round
    size_t made;
  } cases[] = {
      {"squares joined by a neck 0.15 wide", "necked", "2,2", "2,0", "3,0", 0},
      {"plate", "plate", "20,15", "20,0", "30,0", 1},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = "WCP\n%expect-dialog 204\n%check 201\n%set 216 0\n%click 1\n" + std::string(c.thread) + "\n" +
                             c.entry + "\n" + c.along + "\n" +
                             "WCP4Axis\n%expect-dialog 216\n%check 201\n%set 208 1\n%set 216 0.1\n%check 210\n"
                             "%set 209 0\n%set 219 20\n%check 250\n%set 223 2\n%click 1\n" +
                             c.entry + "\n" + c.thread + "\n";
    Run(c.drawing, Write("clearance" + std::to_string(i++) + ".scr", text));
    EXPECT_EQ(c.made, Load().size()) << log;
    static const std::regex neck("图形在\\((4\\.[0-9]{3}|5\\.[0-9]{3}), (1\\.9[0-9]{2}|2\\.0[0-9]{2})\\)处宽度只有0\\.1[0-9]{2}, 电极丝轨迹需要0\\.200");
    static const std::regex any("图形在\\(");
    const long named = std::distance(std::sregex_iterator(log.begin(), log.end(), neck), std::sregex_iterator());
    const long texts = std::distance(std::sregex_iterator(log.begin(), log.end(), any), std::sregex_iterator());
    // The neck named once, and nothing else named.
    EXPECT_EQ(texts, c.made == 0 ? 1 : 0) << log;
    EXPECT_EQ(named, texts) << log;
  }
}

}  // namespace

namespace {

// The side the passes run on held to the shape's kind: the 40 x 30 plate's WCP path walked
// anticlockwise from (20,0), the taper path (angle 2 degrees, height 20, one cut, compensation
// 0.1) with the wire left or right of that walk, as an outer shape or an inner hole. Left of the
// walk is inside the plate: cut as an outer shape, or right of it as an inner hole, the passes
// would run in the part; no path is made and the place is named on the bottom edge.
TEST_F(TaperScript, PassesOnThePartsSideAreNamedAndNotMade) {
  struct Case {
    const char* name;
    const char* side;   // 201 left, 202 right
    const char* shape;  // 207 outer shape, 210 inner hole
    const char* thread;
    bool made;
  } cases[] = {
      {"outer shape, wire left (inside the plate)", "201", "207", "20,15", false},
      {"inner hole, wire right (outside the plate)", "202", "210", "20,-1.6", false},
      {"outer shape, wire right", "202", "207", "20,-1.6", true},
      {"inner hole, wire left", "201", "210", "20,15", true},
  };
  static const std::regex named("补偿后的轨迹在\\((2[0-9]\\.[0-9]{3}|3[0-9]\\.[0-9]{3}), 0\\.000\\)处位于工件一侧, 会切入工件!");
  static const std::regex any("会切入工件");
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The WCP path runs on the plate without compensation, threaded on the wire's side; the taper
    // path keeps that threading point (a new one would move it).
    const std::string text = std::string("WCP\n%expect-dialog 204\n%check ") + c.side + "\n%set 216 0\n%click 1\n" +
                             c.thread + "\n20,0\n30,0\nWCP4Axis\n%expect-dialog 216\n%check " + c.side +
                             "\n%set 208 1\n%set 216 0.1\n%check " + c.shape +
                             "\n%set 209 0\n%set 219 20\n%check 250\n%set 223 2\n%click 1\n20,0\n" + c.thread + "\n";
    Run("plate", Write("side" + std::to_string(i++) + ".scr", text));
    const std::vector<Taper> tapers = Load();
    EXPECT_EQ(c.made ? 1u : 0u, tapers.size()) << log;
    const long said = std::distance(std::sregex_iterator(log.begin(), log.end(), named), std::sregex_iterator());
    const long refusals = std::distance(std::sregex_iterator(log.begin(), log.end(), any), std::sregex_iterator());
    EXPECT_EQ(said, c.made ? 0 : 1) << log;
    EXPECT_EQ(refusals, said) << log;
    if (!c.made || tapers.empty()) continue;
    // The pass on the kind's side: inside the plate for the inner hole, outside for the outer shape.
    const bool inner = std::string(c.shape) == "210";
    const Pass& pass = tapers[0].passes[0];
    for (size_t k = 1; k + 1 < pass.size(); ++k) {
      bool in = false;
      const double d = kes::reach::PlateEdgeDistance(pass[k].btm.x, pass[k].btm.y, in);
      EXPECT_EQ(inner, in) << k << ": " << pass[k].btm.x << "," << pass[k].btm.y;
      EXPECT_GE(d, 0.1 - 1e-6) << k;
    }
  }
}

}  // namespace

namespace {

namespace reach = kes::reach;

// The slotted plate's edges as LINEs of a DXF, counter-clockwise from the origin.
std::string SlotPlateDxf(const reach::OpenSlot& slot) {
  std::ostringstream dxf;
  dxf.precision(17);
  dxf << "0\nSECTION\n2\nENTITIES\n";
  const std::vector<reach::Pt> v = reach::SlotPlate({slot});
  for (size_t k = 0; k < v.size(); ++k) {
    const reach::Pt &a = v[k], &b = v[(k + 1) % v.size()];
    dxf << "0\nLINE\n8\n0\n10\n" << a.x << "\n20\n" << a.y << "\n30\n0\n11\n" << b.x << "\n21\n" << b.y
        << "\n31\n0\n";
  }
  dxf << "0\nENDSEC\n0\nEOF\n";
  return dxf.str();
}

// The passes of a taper path on the slotted plate without the moves from and to its threading
// point below the bottom edge, (10, -1.6).
reach::TaperPath PassesOffThePlate(const std::vector<Pass>& made) {
  reach::TaperPath passes;
  for (const Pass& pass : made) {
    passes.emplace_back();
    for (const Wire& w : pass) {
      if (w.btm.distanceTo(AcGePoint2d(10, -1.6)) < 0.001) {
        if (!passes.back().empty()) passes.emplace_back();
        continue;
      }
      passes.back().push_back({{w.btm.x, w.btm.y}, {w.top.x, w.top.y}});
    }
    if (passes.back().empty()) passes.pop_back();
  }
  return passes;
}

// The 40 x 30 plate with a slot 8 deep at x 20 on its top edge (testdata/wcp4axis/slot25.dxf,
// slot15.dxf and slot15_below.dxf): a one-pass path on it without compensation, threaded below the bottom edge, then the
// taper path at 3 degrees either way over 1.5, one cut, right compensation 0.1, outer shape. The
// slot narrows by 0.157 from the face where the part is smallest to the other. A slot the wire
// cannot enter at some height is gone across at both faces and named with its width where it is
// narrowest; the passes are held to the oracle of the taper wire (common/path/testing): at every
// height the wire keeps the compensation from the part there, and at each face it leaves nothing
// the wire could remove without entering a feature it cannot enter at the other face.
// The rows without a drawing of testdata have the plate written as lines into the test's folder,
// with slots of other widths and depths closed at the upper face.
TEST_F(TaperScript, ASlotTheWireCannotEnterAtSomeHeightIsGoneAcrossAtBothFaces) {
  struct Case {
    const char* name;
    const char* drawing;  // in testdata/wcp4axis, or none for the plate written here
    double w;
    const char* angle;
    const char* bridged;  // the width the slot is named with, none when it is entered
    double depth = 8;
    const char* cuts = "1";
  } cases[] = {
      {"slot 0.25 wide, narrower at the upper face", "slot25", 0.25, "3", "0.093"},
      {"slot 0.25 wide, wider at the upper face", "slot25", 0.25, "-3", nullptr},
      {"slot 0.15 wide, wider at the upper face", "slot15", 0.15, "-3", "0.150"},
      {"slot 0.15 wide, closed at the upper face", "slot15", 0.15, "3", "0.000"},
      // The same plate as one closed polyline whose plane is seen from below (extrusion 0,0,-1,
      // its points mirrored in x): the same contour in the drawing.
      {"slot 0.15 wide, closed at the upper face, a polyline seen from below", "slot15_below", 0.15, "3", "0.000"},
      {"slot 0.02 wide, closed at the upper face", nullptr, 0.02, "3", "0.000"},
      {"slot 0.1 wide, closed at the upper face", nullptr, 0.1, "3", "0.000"},
      {"slot 0.149 wide, closed at the upper face", nullptr, 0.149, "3", "0.000"},
      {"slot 0.1 wide, 0.5 deep, closed at the upper face", nullptr, 0.1, "3", "0.000", 0.5},
      {"slot 0.1 wide, 0.5 deep, wider at the upper face", nullptr, 0.1, "-3", "0.100", 0.5},
      {"slot 0.15 wide, closed at the upper face, two cuts", "slot15", 0.15, "3", "0.000", 8, "2"},
      {"slot 0.25 wide, narrower at the upper face, two cuts", "slot25", 0.25, "3", "0.093", 8, "2"},
  };
  static const std::regex named(
      "图形在\\((20\\.[0-9]{3}), (2[2-9]\\.[0-9]{3}|30\\.000)\\)处宽度只有([0-9.]+), 电极丝轨迹需要0\\.200, (已跨过|会切入工件)");
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string("WCP\n%expect-dialog 204\n%check 202\n%set 216 0\n%click 1\n10,-1.6\n10,0\n15,0\n") +
                             "WCP4Axis\n%expect-dialog 216\n%check 202\n%set 208 " + c.cuts +
                             "\n%set 216 0.1\n%check 207\n%set 209 0\n%set 219 1.5\n%check 250\n%set 223 " + c.angle +
                             "\n%click 1\n10,0\n10,-1.6\n";
    const std::string script = Write("slot" + std::to_string(i++) + ".scr", text);
    const reach::OpenSlot slot{20, c.w, c.depth};
    if (c.drawing) {
      Run(c.drawing, script);
    } else {
      RunFile(Write("plate.dxf", SlotPlateDxf(slot)), script);
    }
    const std::vector<Taper> tapers = Load();
    std::smatch m;
    ASSERT_EQ(tapers.size(), 1u) << "no path: " << log;
    if (c.bridged) {
      ASSERT_TRUE(std::regex_search(log, m, named)) << log;
      EXPECT_EQ(m[3].str(), std::string(c.bridged)) << log;
      EXPECT_EQ(m[4].str(), "已跨过") << log;
    } else {
      EXPECT_FALSE(std::regex_search(log, m, named)) << log;
    }
    const reach::TaperPath passes = PassesOffThePlate(tapers[0].passes);
    reach::Taper t;
    for (const reach::Pt& q : reach::SlotPlate({slot})) t.contour.v.push_back({q.x, q.y, 0});
    t.side = reach::Side::Right;
    t.comp = 0.1;
    t.drawn = 0;
    // The lean the passes show on the plate's bottom edge, held to the angle over the height.
    for (const auto& run : passes)
      for (const reach::WirePair& w : run)
        if (w.lower.x > 5 && w.lower.x < 15 && w.lower.y < 0 && w.lower.y > -1) t.growth = w.lower.y - w.upper.y;
    EXPECT_NEAR(std::fabs(t.growth), 1.5 * std::tan(3 * 3.14159265358979323846 / 180), 0.002);
    EXPECT_EQ(reach::JudgeTaper(t, {10, 0}, false, passes), "") << log;
  }
}

// The plate with the slot 0.15 wide at x 20 (slot15.dxf) cut as above at 3 degrees either way, a
// tab part at the contour's end cut once on its own at an allowance of 0.05: 15 long (the bottom
// edge's left part and the foot of the left side; the first cut goes across the slot) or 80 (up
// the left side and along the top edge over the slot; the tab part's cut goes across it). The
// slot is named once, in the slot with its width where it is narrowest; the tab part's cut,
// standing its allowance farther out by design, leaves nothing that is named.
TEST_F(TaperScript, ASlotIsNamedWhicheverCutGoesAcrossItAndATabPartsAllowanceIsNot) {
  const struct {
    const char* angle;
    int tab;
    double width;
  } rows[] = {{"-3", 15, 0.15}, {"3", 15, 0}, {"-3", 80, 0.15}, {"3", 80, 0}};
  int i = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.angle) + " degrees, tab part " + std::to_string(r.tab));
    const std::string text = std::string("WCP\n%expect-dialog 204\n%check 202\n%set 216 0\n%click 1\n10,-1.6\n10,0\n15,0\n") +
                             "WCP4Axis\n%expect-dialog 216\n%check 202\n%set 208 1\n%set 216 0.1\n%check 207\n%set 209 " +
                             std::to_string(r.tab) + "\n%check 355\n%set 222 0.05\n%set 219 1.5\n%check 250\n%set 223 " +
                             r.angle + "\n%click 1\n10,0\n10,-1.6\n";
    std::filesystem::remove(dir / "out.kdw");
    Run("slot15", Write("tab" + std::to_string(i++) + ".scr", text));
    ASSERT_EQ(Load().size(), 1u) << "no path: " << log;
    const std::vector<kes::reach::NamedFeature> named = kes::reach::NamedBridged(log);
    ASSERT_EQ(named.size(), 1u) << log;
    EXPECT_TRUE(named[0].x >= 20 - 5e-4 && named[0].x <= 20.15 + 5e-4 && named[0].y >= 22 - 5e-4 && named[0].y <= 30 + 5e-4)
        << log;
    EXPECT_NEAR(named[0].width, r.width, 5e-4) << log;
  }
}

// The plate with a slot 8 deep at x 20 on its top edge cut by the taper angle's kind over 1.5 at
// steep angles, one cut, right compensation 0.13 (the path 0.26 wide), the part growing into the
// slot towards the upper face (+) or towards the lower one (-): the slot is as wide as the path at
// its narrow face (and wider by the lean each side at the other), or 20 micrometres narrower.
// The wire keeps the compensation square to itself, so each face's pass stands the compensation
// over the cosine of the angle off the walls: a slot the path fits is gone down to its floor's
// offset at both faces and not named; a narrower one is gone across at both faces and named once
// with its width at its narrow face. Every cut is held to the oracle of the taper wire, a face
// standing off by what keeping the compensation square to the wire adds before material counts.
TEST_F(TaperScript, ASlotExactlyAsWideAsThePathAtSteepAnglesIsGoneDownAndNotNamed) {
  constexpr double kPi = 3.14159265358979323846;
  const double cut = 0.13, h = 1.5;
  struct Row {
    double angle;
    double wider;  // than the path at the slot's narrow face
  } rows[] = {{10.5, 0}, {12, 0}, {-12, 0}, {14, 0}, {-14, 0}, {15, 0}, {-15, 0}, {14, -0.02}, {15, -0.02}};
  static const std::regex named(
      "图形在\\((-?[0-9.]+), (-?[0-9.]+)\\)处宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), (已跨过|会切入工件)");
  int i = 0;
  for (const Row& r : rows) {
    const bool entered = r.wider >= 0;
    const double lean = h * std::tan(std::fabs(r.angle) * kPi / 180);
    // Drawn at the lower face: wider there by the lean each side where it narrows upwards.
    const reach::OpenSlot slot{20, 2 * cut + r.wider + (r.angle > 0 ? 2 * lean : 0.0), 8};
    SCOPED_TRACE(std::to_string(r.angle) + " degrees, the slot " + std::to_string(slot.w) + " wide at the lower face");
    std::ostringstream angle;
    angle << r.angle;
    const std::string text = std::string("WCP\n%expect-dialog 204\n%check 202\n%set 216 0\n%click 1\n10,-1.6\n10,0\n15,0\n") +
                             "WCP4Axis\n%expect-dialog 216\n%check 202\n%set 208 1\n%set 216 0.13\n%check 207\n" +
                             "%set 209 0\n%set 219 1.5\n%check 250\n%set 223 " + angle.str() + "\n%click 1\n10,0\n10,-1.6\n";
    const std::string script = Write("steep" + std::to_string(i++) + ".scr", text);
    std::filesystem::remove(dir / "out.kdw");
    RunFile(Write("plate.dxf", SlotPlateDxf(slot)), script);
    const std::vector<Taper> tapers = Load();
    ASSERT_EQ(tapers.size(), 1u) << "no path: " << log;
    std::vector<std::smatch> found;
    for (std::sregex_iterator m(log.begin(), log.end(), named), end; m != end; ++m) found.push_back(*m);
    if (entered) {
      EXPECT_TRUE(found.empty()) << log;
    } else if (found.size() != 1) {
      ADD_FAILURE() << found.size() << " features named: " << log;
    } else {
      const double x = std::stod(found[0][1]), y = std::stod(found[0][2]);
      EXPECT_TRUE(x >= 20 - 5e-4 && x <= 20 + slot.w + 5e-4 && y >= 22 - 5e-4 && y <= 30 + 5e-4) << log;
      EXPECT_NEAR(std::stod(found[0][3]), 2 * cut + r.wider, 0.0011) << log;
      EXPECT_EQ(found[0][4].str(), "0.260") << log;
      EXPECT_EQ(found[0][5].str(), "已跨过") << log;
    }
    const reach::TaperPath passes = PassesOffThePlate(tapers[0].passes);
    ASSERT_FALSE(passes.empty());
    // At each face the deepest point between the slot's walls there: on the floor's offset, the
    // wire leaning across the floor keeping the compensation square to itself, or over the mouth.
    for (const int face : {0, 1}) {
      SCOPED_TRACE(face ? "upper face" : "lower face");
      const double moved = face == 1 ? (r.angle > 0 ? lean : -lean) : 0.0;
      double deepest = 1e300;
      for (const auto& run : passes)
        for (const reach::WirePair& n : run) {
          const reach::Pt& q = face ? n.upper : n.lower;
          if (q.y > 15 && q.x > 20 + moved - 1e-3 && q.x < 20 + slot.w - moved + 1e-3) deepest = std::min(deepest, q.y);
        }
      if (entered)
        EXPECT_NEAR(deepest, 22 + moved + cut / std::cos(r.angle * kPi / 180), 2e-3);
      else
        EXPECT_GT(deepest, 30 + moved - 1e-6);
    }
    reach::Taper t;
    for (const reach::Pt& q : reach::SlotPlate({slot})) t.contour.v.push_back({q.x, q.y, 0});
    t.side = reach::Side::Right;
    t.comp = cut;
    t.growth = std::tan(r.angle * kPi / 180) * h;
    const double square = cut * (1 / std::cos(r.angle * kPi / 180) - 1);
    EXPECT_EQ(reach::JudgeTaper(t, {10, 0}, false, passes, reach::kTolerance + square), "") << log;
    EXPECT_EQ(reach::CheckTaperClearance(t, passes), "") << log;
  }
}

}  // namespace
