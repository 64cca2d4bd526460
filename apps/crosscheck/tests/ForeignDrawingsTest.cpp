// Drawings as other CAD programs write them, cut by both programs as a user would: splines whose
// corners come from repeated knots or control points, a closed periodic spline, a part drawn in a
// block and placed by a mirrored, turned reference, and arcs and bulged polylines drawn about -Z
// beside ones about +Z. The system's python DXF library draws each and writes, on its own, the
// contour seen from above (its curves evaluated to 10 nm); the cut is held to the reachable edge
// of that contour: cadhost's WCP task (the reference exploded first, as the host needs); Horvik's
// NC program holds that contour, with the compensation on the side named, where Horvik imports
// the drawing, and Horvik names what it does not import.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/cadhost/tests/HostCopy.h"
#include "apps/crosscheck/tests/CadhostRun.h"
#include "apps/crosscheck/tests/CutReading.h"
#include "apps/crosscheck/tests/OwnFolder.h"
#include "apps/crosscheck/tests/WireCentre.h"
#include "apps/horvik/tests/HorvikProgram.h"
#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "common/taskio/testing/TaskFileDecoder.h"

using namespace crosscheck;
namespace reach = kes::reach;

namespace {

constexpr double kComp = 0.1;

// Evaluates every curve of model space (references resolved) seen from above, chains the pieces
// into one loop, keeps corners exactly and drops points nearer than 2 um to the one kept before
// (both programs take a piece under the point tolerance as a point), and writes the loop
// counter-clockwise, a point a line.
const char* kTruthScript = R"PY(
import math
from ezdxf.disassemble import recursive_decompose
from ezdxf.math import ConstructionEllipse
def pieces(e):
    t = e.dxftype()
    if t == 'LINE':
        return [[(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]]
    if t in ('ARC', 'CIRCLE'):
        a0, a1 = (e.dxf.start_angle, e.dxf.end_angle) if t == 'ARC' else (0, 360)
        el = ConstructionEllipse.from_arc(e.dxf.center, e.dxf.radius, e.dxf.extrusion, a0, a1)
        return [[(v.x, v.y) for v in el.flattening(1e-5)]]
    if t == 'ELLIPSE':
        return [[(v.x, v.y) for v in e.construction_tool().flattening(1e-5)]]
    if t == 'SPLINE':
        return [[(v.x, v.y) for v in e.construction_tool().flattening(1e-5, segments=16)]]
    if t in ('LWPOLYLINE', 'POLYLINE'):
        return [p for v in e.virtual_entities() for p in pieces(v)]
    return []
def d(a, b): return math.hypot(a[0] - b[0], a[1] - b[1])
polys = [p for e in recursive_decompose(doc.modelspace()) for p in pieces(e) if len(p) > 1]
loop = polys.pop(0)
while polys and d(loop[0], loop[-1]) > 1e-6:
    k, rev = min(((k, r) for k in range(len(polys)) for r in (False, True)),
                 key=lambda kr: d(loop[-1], polys[kr[0]][-1 if kr[1] else 0]))
    p = polys.pop(k)
    loop += (p[::-1] if rev else p)[1:]
n = len(loop) - 1
loop = loop[:n]
def turn(i):
    a, b, c = loop[i - 1], loop[i], loop[(i + 1) % n]
    ux, uy, vx, vy = b[0] - a[0], b[1] - a[1], c[0] - b[0], c[1] - b[1]
    return abs(math.atan2(ux * vy - uy * vx, ux * vx + uy * vy))
keep = []
for i in range(n):
    corner = turn(i) > math.radians(3)
    if corner:
        while keep and not keep[-1][1] and d(loop[i], keep[-1][0]) < 0.002: keep.pop()
        keep.append((loop[i], True))
    elif not keep or d(loop[i], keep[-1][0]) >= 0.002:
        keep.append((loop[i], False))
if not keep[-1][1] and d(keep[0][0], keep[-1][0]) < 0.002: keep.pop()
pts = [p for p, c in keep]
if sum(pts[i][0] * pts[i - 1][1] - pts[i - 1][0] * pts[i][1] for i in range(len(pts))) > 0: pts.reverse()
with open(truth, 'w') as o:
    for p in pts: o.write('%.10f %.10f\n' % p)
)PY";

// The plate of the block drawing: 40 x 30 with its corner at (40,0) rounded by R5 as an ARC and its
// top edge a bulged LWPOLYLINE.
const char* kBlockPart =
    "blk.add_line((0, 0), (35, 0))\nblk.add_arc((35, 5), 5, 270, 360)\nblk.add_line((40, 5), (40, 30))\n"
    "blk.add_lwpolyline([(40, 30, 0), (20, 30, 0.4), (0, 30, 0)], format='xyb')\nblk.add_line((0, 30), (0, 0))\n";

struct Drawing {
  const char* name;
  std::string python;  // draws into doc and msp
  Pt near;              // the entry: the contour's point nearest this
  int explode;          // EXPLODE picks cadhost needs before WCP (a reference in a reference: 2)
  const char* horvikLeaves;  // what Horvik names as not imported, or nullptr when it takes it all
};

std::vector<Drawing> Drawings() {
  std::vector<Drawing> out;
  // A rounded rectangle 40 x 30 as one clamped cubic spline of Bezier pieces (each knot three
  // times), its corner arcs R0.5 joined to its straight edges.
  {
    std::ostringstream py;
    py << "r, k, w, h = 0.5, 0.5523 * 0.5, 40.0, 30.0\ncps = []\n"
          "for i, (cx, cy) in enumerate([(w - r, r), (w - r, h - r), (r, h - r), (r, r)]):\n"
          "    a0 = -math.pi / 2 + i * math.pi / 2; a1 = a0 + math.pi / 2\n"
          "    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0)); p3 = (cx + r * math.cos(a1), cy + r * math.sin(a1))\n"
          "    arc = [p0, (p0[0] - k * math.sin(a0), p0[1] + k * math.cos(a0)), (p3[0] + k * math.sin(a1), p3[1] - k * math.cos(a1)), p3]\n"
          "    cps += arc if not cps else arc[1:]\n"
          "    nxt = [(w, h - r), (r, h), (0, r), (w - r, 0)][i]\n"
          "    cps += [p3, nxt, nxt]\n"
          "seg = (len(cps) - 1) // 3\n"
          "msp.add_open_spline(cps, degree=3, knots=[0] * 4 + [j for j in range(1, seg) for _ in range(3)] + [seg] * 4)\n";
    out.push_back({"spline rounded rectangle", py.str(), {20, 0}, 0, "1 entity not imported: 1 SPLINE"});
  }
  // The letter D as one quadratic spline: a straight stem and a bowl of two pieces, its knots
  // doubled at the joins (corners where the stem meets the bowl).
  out.push_back({"spline letter D",
                 "msp.add_open_spline([(0, 0), (0, 10), (0, 20), (15, 20), (15, 10), (15, 0), (0, 0)], degree=2, "
                 "knots=[0, 0, 0, 1, 1, 2, 2, 3, 3, 3])\n",
                 {7.5, 20}, 0, "1 entity not imported: 1 SPLINE"});
  // A closed periodic cubic spline round an oval of eight control points (its first three
  // repeated at its end, uniform knots running past both ends of its curve).
  out.push_back({"closed periodic spline",
                 "cp = [(20 * math.cos(2 * math.pi * i / 8), 12 * math.sin(2 * math.pi * i / 8)) for i in range(8)]\n"
                 "sp = msp.add_open_spline(cp + cp[:3], degree=3, knots=list(range(15)))\nsp.dxf.flags = 1 | 2 | 8\n",
                 {0, -10}, 0, "1 entity not imported: 1 SPLINE"});
  // The plate in a block placed by a reference in a reference: mirrored and turned 20 degrees
  // inside, scaled 1.5 and turned 10 degrees outside.
  out.push_back({"block in a block, mirrored",
                 std::string("blk = doc.blocks.new(name='PART')\n") + kBlockPart +
                     "outer = doc.blocks.new(name='OUTER')\n"
                     "outer.add_blockref('PART', (3, 4), dxfattribs={'xscale': -1, 'rotation': 20})\n"
                     "msp.add_blockref('OUTER', (50, 10), dxfattribs={'xscale': 1.5, 'yscale': 1.5, 'rotation': 10})\n",
                 {NAN, NAN}, 2, nullptr});
  // Arcs and polylines about -Z beside lines about +Z: the right edge an ARC and the top edge a
  // bulged LWPOLYLINE, both in their own (mirrored) plane.
  out.push_back({"arcs about -Z",
                 "a = {'extrusion': (0, 0, -1)}\nmsp.add_line((0, 0), (40, 0))\n"
                 "msp.add_arc((-40, 15), 15, 90, 270, dxfattribs=a)\n"
                 "msp.add_lwpolyline([(-40, 30, -0.3), (0, 30, 0)], format='xyb', dxfattribs=a)\n"
                 "msp.add_line((0, 30), (0, 0))\n",
                 {20, 0}, 0, nullptr});
  // A plate whose top edge is a spline through fit points waving across it, with its end tangents
  // given, closed by three LINEs: the fit of each stretch must follow the wave, not its chord.
  out.push_back({"spline wave through fit points",
                 "fit = [(40 - i * 2.5, 30 + 3 * math.sin(i * 0.6)) for i in range(17)]\n"
                 "sp = msp.add_spline(fit_points=fit)\nsp.dxf.start_tangent = (-2.5, 1.8, 0)\n"
                 "sp.dxf.end_tangent = (-2.5, 1.8 * math.cos(9.6), 0)\nmsp.add_line((0, fit[-1][1]), (0, 0))\n"
                 "msp.add_line((0, 0), (40, 0))\nmsp.add_line((40, 0), (40, 30))\n",
                 {20, 0}, 0, "1 entity not imported: 1 SPLINE"});
  // A plate whose top edge waves in half circles, dips of 0.5 into the plate between bumps of 0.15
  // out of it (a pocket the wire's path fits from inside), drawn as one closed LWPOLYLINE about -Z:
  // its x and its bulges mirrored in its own plane.
  out.push_back({"wave of half circles about -Z",
                 "radii = [0.5, 0.15, 0.5, 0.15, 0.5]\npts = [(0, 0, 0), (40, 0, 0), (40, 30, 0)]\nat = 22.0\n"
                 "pts.append((at + 0.0, 30, 0))\n"
                 "for i, r in enumerate(radii):\n"
                 "    pts[-1] = (pts[-1][0], 30, -1 if i % 2 == 0 else 1); at -= 2 * r; pts.append((at, 30, 0))\n"
                 "pts.append((0, 30, 0))\n"
                 "msp.add_lwpolyline([(-x, y, -b) for x, y, b in pts], format='xyb', close=True, "
                 "dxfattribs={'extrusion': (0, 0, -1)})\n",
                 {20, 0}, 0, nullptr});
  return out;
}

class ForeignDrawings : public crosscheck::InOwnFolder<::testing::Test> {
 protected:
  // Draws the drawing (with a POINT at `thread` for Horvik's point snap when given) and reads the
  // contour the python library sees.
  std::string Draw(const Drawing& d, const std::string& name, const Pt* thread = nullptr) {
    const std::string file = (dir / (name + ".dxf")).string();
    const fs::path py = dir / "draw.py";
    std::ostringstream point;
    point.precision(17);
    if (thread) point << "msp.add_point((" << thread->x << ", " << thread->y << "))\n";
    std::ofstream(py) << "import ezdxf, math\ndoc = ezdxf.new('R2000')\nmsp = doc.modelspace()\n"
                      << d.python << point.str() << "truth = r'" << (dir / "truth.txt").string() << "'\n"
                      << kTruthScript << "doc.saveas(r'" << file << "')\n";
    EXPECT_EQ(Shell("/usr/bin/python3 " + py.string() + " >" + (dir / "py.txt").string() + " 2>&1"), 0)
        << ReadText(dir / "py.txt");
    truth.clear();
    std::ifstream in(dir / "truth.txt");
    double x, y;
    while (in >> x >> y) truth.push_back({x, y});
    return file;
  }

  // The entry: the contour's point nearest `near`; the threading point 2 mm off it on the wire's
  // side; the way: the contour's point 1 mm on, counter-clockwise.
  void Picks(Pt near, bool outside, Pt& entry, Pt& thread, Pt& way) const {
    if (std::isnan(near.x)) {
      size_t longest = 0;
      auto length = [&](size_t i) {
        const Pt& b = truth[(i + 1) % truth.size()];
        return std::hypot(b.x - truth[i].x, b.y - truth[i].y);
      };
      for (size_t i = 1; i < truth.size(); ++i)
        if (length(i) > length(longest)) longest = i;
      const Pt& b = truth[(longest + 1) % truth.size()];
      near = {(truth[longest].x + b.x) / 2, (truth[longest].y + b.y) / 2};
    }
    // The contour in steps of at most 0.25 mm, so that a pick lands where asked.
    std::vector<Pt> dense;
    for (size_t i = 0; i < truth.size(); ++i) {
      const Pt& a = truth[i];
      const Pt& b = truth[(i + 1) % truth.size()];
      const int n = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 0.25);
      for (int k = 0; k < n; ++k) dense.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
    }
    size_t at = 0;
    for (size_t i = 1; i < dense.size(); ++i)
      if (std::hypot(dense[i].x - near.x, dense[i].y - near.y) < std::hypot(dense[at].x - near.x, dense[at].y - near.y))
        at = i;
    entry = dense[at];
    size_t on = at;
    double gone = 0;
    while (gone < 1.0) {
      const size_t next = (on + 1) % dense.size();
      gone += std::hypot(dense[next].x - dense[on].x, dense[next].y - dense[on].y);
      on = next;
    }
    way = dense[on];
    const Pt& before = dense[(at + dense.size() - 1) % dense.size()];
    const Pt& after = dense[(at + 1) % dense.size()];
    const double tx = after.x - before.x, ty = after.y - before.y, l = std::hypot(tx, ty);
    const double s = outside ? 2.0 : -2.0;  // the outward normal of a counter-clockwise loop is right of travel
    thread = {entry.x + s * ty / l, entry.y - s * tx / l};
  }

  reach::Contour Drawn() const {
    reach::Contour c;
    for (const Pt& p : truth) c.v.push_back({p.x, p.y, 0});
    return c;
  }

  // cadhost: EXPLODE as often as asked, WCP on the right (outside) or left at the compensation,
  // the task written.
  std::vector<Pt> Cadhost(const std::string& dxf, int explode, const Pt& thread, const Pt& entry, const Pt& way,
                          bool right, std::string& printed, double comp = kComp) {
    std::string text;
    for (int i = 0; i < explode; ++i) text += "EXPLODE\n" + Coord(entry) + "<enter>\n";
    char compText[32];
    std::snprintf(compText, sizeof compText, "%g", comp);
    text += std::string("WCP\n%expect-dialog 204\n%check ") + (right ? "202" : "201") + "\n%set 216 " + compText + "\n%click 1\n" +
            Coord(thread) + Coord(entry) + Coord(way);
    taskio_test::DecodedTask decoded;
    return CadhostTask(dir, dxf, text, thread, {(thread.x + entry.x) / 2, (thread.y + entry.y) / 2}, printed, decoded);
  }

  // Horvik: the drawing imported, the view zoomed round the threading point, the threading point
  // taken by point snap on its POINT and the entry by the nearest-point snap, PATHLINKCLOSED and
  // SENDCUTTASK to a file; the NC program's contour (empty when none was written).
  NcPass Horvik(const std::string& dxf, const Pt& thread, const Pt& entry, const Pt& way, bool right,
                std::string& printed) {
    const fs::path nc = dir / "horvik.tsk", script = dir / "horvik.scr";
    fs::remove(nc);
    std::ofstream(script) << "%file " << dxf << "\n%command 34060\nZOOM\n" << Coord({thread.x - 4, thread.y - 5})
                          << Coord({thread.x + 4, thread.y + 5}) << "<esc>\nPATHLINKCLOSED\nD\n100\n%command 34049\n"
                          << Coord(thread) << "%command 34048\n" << Coord(entry) << "%move " << Coord(way) << Coord(way)
                          << (right ? "R" : "L") << "\nSENDCUTTASK\n%file " << nc.string() << "\n%click 1017\n"
                          << Coord(thread) << "%dialog 203\n%click 1\n";
    const fs::path out = dir / "horvik.txt";
    Shell("cd " + dir.string() + " && " + HorvikExe() + " --script " + script.string() + " >" + out.string() + " 2>&1");
    printed = ReadText(out);
    NcPass pass;
    std::string why;
    if (fs::exists(nc)) EXPECT_TRUE(ReadNc(ReadText(nc), thread, pass, why)) << why;
    return pass;
  }

  void CutBoth(const Drawing& d) {
    for (bool outside : {true, false}) {
      SCOPED_TRACE(std::string(d.name) + (outside ? ", outside" : ", inside"));
      Pt entry, thread, way;
      Draw(d, "probe");
      ASSERT_GT(truth.size(), 8u);
      Picks(d.near, outside, entry, thread, way);
      const std::string dxf = Draw(d, "drawing", &thread);
      const reach::Contour drawn = Drawn();
      // Counter-clockwise with the wire on the right runs outside the part.
      const reach::Side side = outside ? reach::Side::Right : reach::Side::Left;
      const reach::Pt th{thread.x, thread.y};
      const reach::Reach oracle = reach::ReachableEdge(drawn, side, kComp, {entry.x, entry.y}, &th);
      ASSERT_EQ(oracle.verdict, reach::Verdict::Cut) << reach::Describe(oracle);

      std::string printed;
      const std::vector<Pt> cad = Cadhost(dxf, d.explode, thread, entry, way, outside, printed);
      ASSERT_GE(cad.size(), 3u) << printed;
      EXPECT_GT(Area2(cad), 0) << "cadhost runs the way picked";
      std::vector<reach::Vertex> run;
      for (const Pt& p : cad) run.push_back({p.x, p.y, 0});
      run.push_back(run.front());
      EXPECT_EQ(reach::Judge(drawn, kComp, oracle, false, {run}), "") << "cadhost";

      const NcPass pass = Horvik(dxf, thread, entry, way, outside, printed);
      if (d.horvikLeaves) {
        EXPECT_TRUE(pass.contour.empty()) << "Horvik wrote a program";
        EXPECT_NE(printed.find(d.horvikLeaves), std::string::npos) << printed;
        continue;
      }
      ASSERT_GE(pass.contour.size(), 3u) << printed;
      EXPECT_EQ(pass.side, outside ? 2 : 1);
      EXPECT_GT(Area2(pass.contour), 0) << "Horvik runs the way picked";
      // The program holds the drawn contour, all of it, and nothing else: the controller's wire
      // keeps the compensation from it on the side named.
      for (const Pt& p : pass.contour) EXPECT_LT(DistanceToLoop(truth, p), kTol) << "Horvik's contour at " << p.x << "," << p.y;
      for (const Pt& p : truth) EXPECT_LT(DistanceToLoop(pass.contour, p), kTol) << "drawn, not in Horvik's program: " << p.x << "," << p.y;
    }
  }

  std::vector<Pt> truth;
};

TEST_F(ForeignDrawings, SplinesWithCornersAreCutOnTheirCurve) {
  for (const Drawing& d : Drawings())
    if (std::string(d.name).rfind("spline", 0) == 0) CutBoth(d);
}

TEST_F(ForeignDrawings, AClosedPeriodicSplineIsCut) { CutBoth(Drawings()[2]); }

TEST_F(ForeignDrawings, ABlockInABlockMirroredIsCutWhereTheReferencesPutIt) { CutBoth(Drawings()[3]); }

TEST_F(ForeignDrawings, ArcsAboutMinusZBesideLinesAreCutSeenFromAbove) { CutBoth(Drawings()[4]); }

TEST_F(ForeignDrawings, AWaveOfHalfCirclesAboutMinusZIsCutSeenFromAbove) { CutBoth(Drawings()[6]); }

}  // namespace

namespace {

// A right triangle of three LINEs, (0,0), (40,0), (40,30), entered at its corner (40,0) taken by
// the nearest-point snap, threaded outside at (41.5,-1), the way picked up the right edge, the
// compensation on the right: Horvik's closed path walks round the triangle and writes the program.
// The snap gives a point a few micrometres up the right edge; the walk takes it at the corner and
// closes there, as with the end-point snap. A walk that did not close would ask every 2000 steps
// whether to go on ("<链式闭合生成路径>已搜索2000步, 是否继续?") and, unanswered, run for ever (the
// next pick walks on): the script answers No twice, so such a walk fails here instead of hanging.
TEST_F(ForeignDrawings, AnEntryAtACornerByTheNearestSnapClosesTheWalk) {
  const fs::path dxf = dir / "triangle.dxf", py = dir / "draw.py", nc = dir / "horvik.tsk", script = dir / "horvik.scr";
  std::ofstream(py) << "import ezdxf\ndoc = ezdxf.new('R2000')\nmsp = doc.modelspace()\n"
                       "for a, b in [((0, 0), (40, 0)), ((40, 0), (40, 30)), ((40, 30), (0, 0))]: msp.add_line(a, b)\n"
                       "msp.add_point((41.5, -1))\ndoc.saveas(r'"
                    << dxf.string() << "')\n";
  ASSERT_EQ(Shell("/usr/bin/python3 " + py.string()), 0);
  std::ofstream(script) << "%file " << dxf.string() << "\n%command 34060\nZOOM\n37.5,-6\n45.5,4\n<esc>\nPATHLINKCLOSED\nD\n100\n"
                        << "%command 34049\n41.5,-1\n%command 34048\n40,0\n%answer no\n%move 40,1\n40,1\nR\n"
                        << "SENDCUTTASK\n%file " << nc.string() << "\n%click 1017\n%answer no\n41.5,-1\n%dialog 203\n%click 1\n";
  const fs::path out = dir / "horvik.txt";
  Shell("cd " + dir.string() + " && " + HorvikExe() + " --script " + script.string() + " >" + out.string() + " 2>&1");
  const std::string printed = ReadText(out);
  EXPECT_EQ(printed.find("已搜索"), std::string::npos) << "the walk did not close";
  ASSERT_TRUE(fs::exists(nc)) << printed;
  NcPass pass;
  std::string why;
  ASSERT_TRUE(ReadNc(ReadText(nc), {41.5, -1}, pass, why)) << why;
  const std::vector<Vertex> triangle = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}};
  ASSERT_GE(pass.contour.size(), 4u);
  for (const Pt& p : pass.contour) EXPECT_LT(DistanceToContour(triangle, p), kTol) << p.x << "," << p.y;
  EXPECT_NEAR(std::fabs(Area2(pass.contour)), 1200.0, 0.01);
  EXPECT_EQ(pass.side, 2);
}

}  // namespace

namespace {

// A plate 40 wide whose top edge is a spline through eight fit points with its end tangents given
// (leaving (40, 28.76) towards (-1,-1), arriving at (0,30) towards (-1,1)), closed by three LINEs:
// at (0,30) the spline dips to y 29.6 and rises into the left edge at 45 degrees. Cut inside at
// 0.2 from an entry on the bottom edge, the wire stands off that corner's tip like any acute inner
// corner's (the reachable edge is one piece). Still wrong: cadhost's WCP refuses it,
// "图形在(0.000, 29.732)处宽度只有0.250, 电极丝轨迹需要0.400, 会切入工件!", though the same corner
// drawn with a LINE or a bulged arc is cut; at 0.1, and outside, the spline is cut.
TEST_F(ForeignDrawings, AnAcuteCornerOfASplineIsCutInside) {
  const Drawing d{"spline into an acute corner",
                  "fp = [(i * 40.0 / 7, 30 + 2 * math.sin(i * 1.7)) for i in range(8)][::-1]\n"
                  "sp = msp.add_spline(fit_points=fp)\nsp.dxf.start_tangent = (-1, -1, 0)\nsp.dxf.end_tangent = (-1, 1, 0)\n"
                  "msp.add_line((0, fp[-1][1]), (0, 0))\nmsp.add_line((0, 0), (40, 0))\nmsp.add_line((40, 0), (40, fp[0][1]))\n",
                  {20, 0}, 0, "1 entity not imported: 1 SPLINE"};
  const double comp = 0.2;
  const std::string dxf = Draw(d, "drawing");
  ASSERT_GT(truth.size(), 8u);
  Pt entry, thread, way;
  Picks(d.near, false, entry, thread, way);
  const reach::Contour drawn = Drawn();
  const reach::Pt th{thread.x, thread.y};
  const reach::Reach oracle = reach::ReachableEdge(drawn, reach::Side::Left, comp, {entry.x, entry.y}, &th);
  ASSERT_EQ(oracle.verdict, reach::Verdict::Cut) << reach::Describe(oracle);
  ASSERT_FALSE(oracle.marginal);
  std::string printed;
  const std::vector<Pt> cad = Cadhost(dxf, 0, thread, entry, way, false, printed, comp);
  ASSERT_GE(cad.size(), 3u) << printed;
  std::vector<reach::Vertex> run;
  for (const Pt& p : cad) run.push_back({p.x, p.y, 0});
  run.push_back(run.front());
  // The conversion of a spline to arcs may stand a fraction of a micrometre past the tolerance.
  EXPECT_EQ(reach::Judge(drawn, comp, oracle, false, {run}, 0.0025), "");
}

}  // namespace
