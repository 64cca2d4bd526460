// Drawings where the wire came into the part: entries within the compensation of an inner corner,
// fillets smaller than the compensation, and parts narrower than the wire's path. cadhost's WCP
// and Horvik's closed path either cut a pass that keeps the compensation from the drawn contour,
// closes and runs the way picked, or say why they cut nothing and write nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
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

// ---------------------------------------------------------------- the drawings

// The plate with a notch: 40 x 30, the notch 10 wide from the top edge down to y 20.
const std::vector<Vertex> kNotchPlate = {{0, 0, 0},   {40, 0, 0},  {40, 30, 0}, {25, 30, 0},
                                         {25, 20, 0}, {15, 20, 0}, {15, 30, 0}, {0, 30, 0}};

// The notch plate as one closed polyline with fillets of radius r at (40,0), (40,30) and (25,20).
std::vector<Vertex> FilletPlate(double r) {
  const double b = std::tan(kPi / 8);
  return {{0, 0, 0},         {40 - r, 0, b}, {40, r, 0},      {40, 30 - r, b}, {40 - r, 30, 0}, {25, 30, 0},
          {25, 20 + r, -b},  {25 - r, 20, 0}, {15, 20, 0},    {15, 30, 0},     {0, 30, 0}};
}

// The plate whose top edge holds a slot 0.15 wide reaching down to y 22.
const std::vector<Vertex> kSlotPlate = {{0, 0, 0},      {40, 0, 0},  {40, 30, 0}, {20.15, 30, 0},
                                        {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};

// The keyhole: a slit of no width from the bottom edge at (20,0) up to a hole of radius 5.
const std::vector<Vertex> kKeyhole = {{0, 0, 0},    {20, 0, 0},  {20, 10, -1}, {20, 20, -1}, {20, 10, 0},
                                      {20, 0, 0},   {40, 0, 0},  {40, 30, 0},  {0, 30, 0}};

// The python lines that draw a closed vertex loop as LINEs (bulge 0 only) or as one closed
// LWPOLYLINE.
std::string LinesScript(const std::vector<Vertex>& v) {
  std::ostringstream py;
  py.precision(17);
  py << "pts = [";
  for (const Vertex& p : v) py << "(" << p.x << ", " << p.y << "), ";
  py << "]\nfor i in range(len(pts)): msp.add_line(pts[i], pts[(i + 1) % len(pts)])\n";
  return py.str();
}

std::string PolylineScript(const std::vector<Vertex>& v) {
  std::ostringstream py;
  py.precision(17);
  py << "msp.add_lwpolyline([";
  for (const Vertex& p : v) py << "(" << p.x << ", " << p.y << ", " << p.bulge << "), ";
  py << "], format='xyb', close=True)\n";
  return py.str();
}

// ---------------------------------------------------------------- the cases

struct Cut {
  const char* name;
  Pt thread, entry, way;
  bool right;
  bool ccw;  // the way the picks run round the part, seen from above
  // Extra picks after the way (where a walk stops at a branch).
  std::vector<Pt> more;
  // Threading point and entry lie inside a feature a few pixels wide (a slot 0.15 wide): Horvik
  // is zoomed to them and takes the threading point by point snap (the drawing holds a POINT
  // there) and the entry by this snap command (the middle or the end of its piece), as a user
  // would pick them; 0 for typed picks.
  int entrySnap = 0;
  // Features narrower than the wire's path Horvik's program closes across their mouths, each by
  // one point off the drawn contour.
  int bridges = 0;
  // Where cadhost's WST picks the path (a point of its lead-in): the middle of the threading point
  // and the entry when not given.
  std::optional<Pt> pathPick = std::nullopt;
};

// Horvik's snap commands for one pick: the end, the middle or the nearest point of a piece.
constexpr int kEndPoint = 34044, kMidPoint = 34045, kNearest = 34048;

// Before Horvik's command: for an exact cut, the view zoomed in round the threading point.
std::string HorvikZoom(const Cut& c) {
  if (c.entrySnap == 0) return "";
  return "ZOOM\n" + Coord({c.thread.x - 4, c.thread.y - 5}) + Coord({c.thread.x + 4, c.thread.y + 5}) + "<esc>\n";
}

// Horvik's picks of the threading point and the entry: as typed, or, for an exact cut, the drawn
// POINT and the entry by its snap.
std::string HorvikPicks(const Cut& c) {
  if (c.entrySnap == 0) return Coord(c.thread) + Coord(c.entry);
  return "%command 34049\n" + Coord(c.thread) + "%command " + std::to_string(c.entrySnap) + "\n" + Coord(c.entry);
}

// The drawing of the slot plate with a POINT at the threading point of the slot's end.
std::string SlotEndScript() { return LinesScript(kSlotPlate) + "msp.add_point((20.075, 26))\n"; }

enum class Expect { Cut, Refuse };

class WireStaysOut : public crosscheck::InOwnFolder<::testing::Test> {
 protected:
  std::string Drawing(const std::string& name, const std::string& body) {
    const std::string file = (dir / (name + ".dxf")).string();
    const fs::path py = dir / "draw.py";
    std::ofstream(py) << "import ezdxf\ndoc = ezdxf.new('R2000')\nmsp = doc.modelspace()\n"
                      << body << "doc.saveas(r'" << file << "')\n";
    EXPECT_EQ(Shell("/usr/bin/python3 " + py.string() + " >" + (dir / "py.txt").string() + " 2>&1"), 0)
        << ReadText(dir / "py.txt");
    return file;
  }

  // Checks a pass (lead-in end round to the pass end) and its lead-in and lead-out from the
  // threading point against the drawn contour.
  void ExpectClear(const std::vector<Vertex>& contour, const Cut& c, const std::vector<Pt>& loop, double distance) {
    ASSERT_GE(loop.size(), 3u);
    double lo = 1e300;
    Pt low{0, 0};
    auto sample = [&](const Pt& a, const Pt& b, double need) {
      for (int k = 0; k <= 10; ++k) {
        const Pt s{a.x + (b.x - a.x) * k / 10, a.y + (b.y - a.y) * k / 10};
        const double d = DistanceToContour(contour, s);
        EXPECT_GE(d, need - kTol) << "at " << s.x << "," << s.y;
        if (d < lo) lo = d, low = s;
      }
    };
    for (size_t i = 0; i + 1 < loop.size(); ++i) sample(loop[i], loop[i + 1], distance);
    // The threading point is the user's: the leads keep what it keeps, up to the compensation.
    const double lead = std::fmin(distance, DistanceToContour(contour, c.thread));
    sample(c.thread, loop.front(), lead);
    sample(loop.back(), c.thread, lead);
    EXPECT_NEAR(loop.back().x, loop.front().x, kTol);
    EXPECT_NEAR(loop.back().y, loop.front().y, kTol);
    EXPECT_EQ(Area2(loop) > 0, c.ccw);
  }

  // cadhost: WCP with the compensation on the side, then WST writing the task. Gives the pass
  // loop (empty when no task was written) and what cadhost printed.
  std::vector<Pt> CutWithCadhost(const std::string& dxf, const Cut& c, std::string& printed) {
    const Pt mid = c.pathPick ? *c.pathPick : Pt{(c.thread.x + c.entry.x) / 2, (c.thread.y + c.entry.y) / 2};
    std::string text = std::string("WCP\n%expect-dialog 204\n%check ") + (c.right ? "202" : "201") +
                       "\n%set 216 0.1\n%click 1\n" + Coord(c.thread) + Coord(c.entry) + Coord(c.way);
    for (const Pt& p : c.more) text += Coord(p);
    taskio_test::DecodedTask decoded;
    const std::vector<Pt> loop = CadhostTask(dir, dxf, text, c.thread, mid, printed, decoded);
    if (!decoded.lines.empty()) {
      EXPECT_EQ(decoded.lines.back().m_nX, 0);
      EXPECT_EQ(decoded.lines.back().m_nY, 0);
    }
    return loop;
  }

  // Horvik: the drawing imported, its closed path by chain, sent as an NC program to a file.
  // Gives the compensated moves (none when nothing was written) and what Horvik printed.
  NcPass CutWithHorvik(const std::string& dxf, const Cut& c, std::string& printed) {
    const fs::path nc = dir / "horvik.tsk", script = dir / "horvik.scr";
    fs::remove(nc);
    // The path picked at its threading point, away from every drawn curve.
    const Pt mid = c.thread;
    std::string text = "%file " + dxf + "\n%command 34060\n" + HorvikZoom(c) + "PATHLINKCLOSED\n" + HorvikPicks(c) +
                       "%move " + Coord(c.way) + Coord(c.way);
    for (const Pt& p : c.more) text += "%move " + Coord(p) + Coord(p);
    text += std::string(c.right ? "R" : "L") + "\nSENDCUTTASK\n%file " + nc.string() + "\n%click 1017\n" + Coord(mid) +
            "%dialog 203\n%click 1\n";
    std::ofstream(script) << text;
    const fs::path out = dir / "horvik.txt";
    EXPECT_EQ(Shell("cd " + dir.string() + " && " + HorvikExe() + " --script " + script.string() + " >" + out.string() +
                    " 2>&1"),
              0);
    printed = ReadText(out);
    NcPass pass;
    std::string why;
    if (fs::exists(nc)) {
      EXPECT_TRUE(ReadNc(ReadText(nc), c.thread, pass, why)) << why << ReadText(nc);
    }
    return pass;
  }

  void ExpectCadhost(const std::vector<Vertex>& contour, const std::string& dxf, const Cut& c, Expect e) {
    SCOPED_TRACE(std::string("cadhost ") + c.name);
    std::string printed;
    const std::vector<Pt> loop = CutWithCadhost(dxf, c, printed);
    if (e == Expect::Refuse) {
      EXPECT_TRUE(loop.empty()) << "a task was written";
      EXPECT_NE(printed.find("会切入工件"), std::string::npos) << printed;
      return;
    }
    ASSERT_FALSE(loop.empty()) << printed;
    ExpectClear(contour, c, loop, kComp);
  }

  // Horvik: its NC program holds the drawn contour with the compensation word; the wire's path is
  // the controller's. A cut writes the contour from the entry round to it, the way picked, with
  // the compensation on the side asked for (a feature narrower than the wire's path closed across
  // its mouth by a point within it, nearer its walls than the compensation); a refusal writes
  // nothing and names the place.
  void ExpectHorvik(const std::vector<Vertex>& contour, const std::string& dxf, const Cut& c, Expect e) {
    SCOPED_TRACE(std::string("horvik ") + c.name);
    std::string printed;
    const NcPass pass = CutWithHorvik(dxf, c, printed);
    if (e == Expect::Refuse) {
      EXPECT_TRUE(pass.contour.empty()) << "a program was written";
      EXPECT_NE(printed.find("会切入工件"), std::string::npos) << printed;
      return;
    }
    ASSERT_GE(pass.contour.size(), 3u) << printed;
    EXPECT_NEAR(pass.d, kComp, 1e-9);
    EXPECT_EQ(pass.side, c.right ? 2 : 1);
    int off = 0;
    for (const Pt& p : pass.contour) {
      const double from = DistanceToContour(contour, p);
      off += from >= kTol;
      EXPECT_LT(from, kComp) << p.x << "," << p.y;
    }
    EXPECT_LE(off, c.bridges) << "points of the program off the drawn contour";
    // The controller's wire of that program keeps the compensation.
    for (const Pt& p : WireCentre(pass.contour, pass.d, pass.side == 2))
      EXPECT_GE(DistanceToContour(contour, p), kComp - kTol) << p.x << "," << p.y;
    EXPECT_NEAR(pass.contour.front().x, c.entry.x, kTol);
    EXPECT_NEAR(pass.contour.front().y, c.entry.y, kTol);
    EXPECT_NEAR(pass.contour.back().x, c.entry.x, kTol);
    EXPECT_NEAR(pass.contour.back().y, c.entry.y, kTol);
    EXPECT_EQ(Area2(pass.contour) > 0, c.ccw);
    EXPECT_EQ(printed.find("会切入工件"), std::string::npos) << printed;
  }

  // The controller is never handed a feature narrower than the wire's path: the wire's loop for
  // Horvik's program reaches all of its contour but the slivers of its inner corners, and the
  // program holds no pocket the wire cannot reach.
  static void ExpectNoFeatureNarrowerThanTheWire(const NcPass& pass, const std::vector<Pt>& wire,
                                                 const std::vector<Pt>& pockets) {
    reach::Contour program;
    for (const Pt& p : pass.contour) program.v.push_back({p.x, p.y, 0});
    // The contour closes at its entry: the point once.
    if (program.v.size() > 1 && std::hypot(program.v.front().x - program.v.back().x, program.v.front().y - program.v.back().y) < 1e-9)
      program.v.pop_back();
    std::vector<reach::Vertex> run;
    for (const Pt& p : wire) run.push_back({p.x, p.y, 0});
    if (!run.empty()) run.push_back(run.front());
    EXPECT_EQ(reach::CheckEnterable(program, pass.side == 2 ? reach::Side::Right : reach::Side::Left, pass.d, {run}), "");
    for (const Pt& p : pockets) ADD_FAILURE() << "the program holds a pocket the wire cannot enter at " << p.x << "," << p.y;
  }

  // Both programs on one cut: cadhost's task and the wire's centre for Horvik's program (the
  // controller's compensation of the contour it writes) lie within 2 um of each other, and both
  // keep the compensation from the drawn contour. At a corner of the part that the wire goes round
  // outside, alone, one may turn square (cadhost's pass does) and the other round (the controller
  // does): both touch the part at the corner only and cut the same, and both are held to the
  // corner's mitre. A cut held apart (still answered differently, until mended) must differ by
  // more. The two paths compared go into cadOut and horvikOut when given.
  void ExpectSameWire(const std::vector<Vertex>& contour, const std::string& dxf, const Cut& c, bool heldApart = false,
                      std::vector<Pt>* cadOut = nullptr, std::vector<Pt>* horvikOut = nullptr) {
    SCOPED_TRACE(c.name);
    std::string printedCad, printedHorvik;
    std::vector<Pt> cad = CutWithCadhost(dxf, c, printedCad);
    ASSERT_GE(cad.size(), 3u) << printedCad;
    const NcPass horvik = CutWithHorvik(dxf, c, printedHorvik);
    ASSERT_GE(horvik.contour.size(), 3u) << printedHorvik;
    EXPECT_EQ(horvik.side, c.right ? 2 : 1);
    std::vector<Pt> pockets;
    std::string why;
    const std::vector<Pt> wire = WireCentre(horvik.contour, horvik.d, horvik.side == 2, &pockets, &why);
    ASSERT_GE(wire.size(), 3u) << why;
    ExpectNoFeatureNarrowerThanTheWire(horvik, wire, pockets);
    if (std::hypot(cad.front().x - cad.back().x, cad.front().y - cad.back().y) < kTol) cad.pop_back();
    if (cadOut) *cadOut = cad;
    if (horvikOut) *horvikOut = wire;
    const std::vector<OuterCorner> corners = OuterCorners(contour, c.right == c.ccw, kComp);
    // The farthest of the one path's points from the other path (a lone corner's turn aside), and
    // the nearest to the part.
    auto compare = [&](const char* what, const std::vector<Pt>& from, const std::vector<Pt>& to) {
      double far = 0, near = 1e300;
      Pt atFar{0, 0}, atNear{0, 0};
      for (const Pt& p : Samples(from, 0.01)) {
        const double off = TurnsOneCorner(corners, p, kTol) ? 0.0 : DistanceToLoop(to, p);
        const double clear = DistanceToContour(contour, p);
        if (off > far) far = off, atFar = p;
        if (clear < near) near = clear, atNear = p;
      }
      if (!heldApart) {
        EXPECT_LT(far, kTol) << what << " farthest from the other at " << atFar.x << "," << atFar.y;
      }
      EXPECT_GE(near, kComp - kTol) << what << " nearest the part at " << atNear.x << "," << atNear.y;
      return far;
    };
    const double apart = std::max(compare("cadhost", cad, wire), compare("horvik", wire, cad));
    if (heldApart) {
      EXPECT_GE(apart, kTol) << "answered alike now: take it off the list of cuts held apart";
    }
    // Neither stands off the drawn contour (a small fillet passed outside is turned round at the
    // compensation, not at the mitres of its chord), save where it turns a corner square.
    reach::Contour drawn;
    for (const Vertex& v : contour) drawn.v.push_back({v.x, v.y, v.bulge});
    auto asPath = [](const std::vector<Pt>& loop) {
      std::vector<reach::Vertex> run;
      for (const Pt& p : loop) run.push_back({p.x, p.y, 0});
      run.push_back(run.front());
      return reach::Path{run};
    };
    EXPECT_EQ(reach::CheckFar(drawn, kComp, asPath(cad)), "") << "cadhost";
    EXPECT_EQ(reach::CheckFar(drawn, kComp, asPath(wire)), "") << "horvik";
  }

};

// ---------------------------------------------------------------- the findings

// Entries within the compensation of the notch's inner corner (25,20): the pass starts and ends
// at the offset corner (24.9,20.1) and never reaches past the walls.
TEST_F(WireStaysOut, EntryNearAnInnerCornerStartsAtTheOffsetCorner) {
  const std::string dxf = Drawing("notch", LinesScript(kNotchPlate));
  struct Row {
    Cut cut;
    bool atCorner;  // the pass starts at the offset corner
  } rows[] = {
      {{"0.05 after", {24.95, 21.6}, {24.95, 20}, {22.45, 20}, true, true, {}}, true},
      {{"0.02 after", {24.95, 21.6}, {24.98, 20}, {22.45, 20}, true, true, {}}, true},
      {{"0.09 after", {24.95, 21.6}, {24.91, 20}, {22.45, 20}, true, true, {}}, true},
      {{"0.05 before, clockwise, left", {24.95, 21.6}, {25, 20.05}, {25, 22}, false, false, {}}, true},
      {{"0.05 before, towards the corner", {24.95, 21.6}, {25, 20.05}, {25, 20.01}, true, true, {}}, true},
      {{"at the corner", {24.95, 21.6}, {25, 20}, {22.45, 20}, true, true, {}}, true},
      {{"0.2 after", {24.8, 21.6}, {24.8, 20}, {22.45, 20}, true, true, {}}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cut.name);
    std::string printed;
    const std::vector<Pt> loop = CutWithCadhost(dxf, r.cut, printed);
    ASSERT_FALSE(loop.empty()) << printed;
    ExpectClear(kNotchPlate, r.cut, loop, kComp);
    if (r.atCorner) {
      EXPECT_NEAR(loop.front().x, 24.9, kTol);
      EXPECT_NEAR(loop.front().y, 20.1, kTol);
    }
  }
}

// Fillets smaller than the compensation at two outer corners and the inner corner, offset to
// either side: a fillet that vanishes on the compensated side goes, and its neighbours meet as at
// a sharp corner.
TEST_F(WireStaysOut, FilletSmallerThanTheCompensationVanishes) {
  for (double r : {0.001, 0.002, 0.005, 0.01}) {
    const std::vector<Vertex> plate = FilletPlate(r);
    const std::string dxf = Drawing("fillet", PolylineScript(plate));
    const Cut cuts[] = {
        {"right", {20, -2}, {20, 0}, {30, 0}, true, true, {}},
        {"left", {20, 2}, {20, 0}, {30, 0}, false, true, {}},
    };
    for (const Cut& c : cuts) {
      SCOPED_TRACE("r " + std::to_string(r));
      ExpectCadhost(plate, dxf, c, Expect::Cut);
    }
  }
}

// A slot narrower than the wire's path is bridged, entered from outside or at its end (the wire
// reaches the bridge up the slot from there); a slit of no width: nothing is cut and the user is
// told where.
TEST_F(WireStaysOut, PartNarrowerThanTheWirePathIsRefused) {
  const std::string slot = Drawing("slot", LinesScript(kSlotPlate));
  ExpectCadhost(kSlotPlate, slot, {"slot end", {20.075, 26}, {20.075, 22}, {20.01, 22}, true, true, {}}, Expect::Cut);
  ExpectCadhost(kSlotPlate, slot, {"slot from outside", {10, -2}, {10, 0}, {20, 0}, true, true, {}}, Expect::Cut);
  const std::string keyhole = Drawing("keyhole", PolylineScript(kKeyhole));
  ExpectCadhost(kKeyhole, keyhole, {"keyhole", {10, -2}, {10, 0}, {15, 0}, true, true, {}}, Expect::Refuse);
}

// The same parts in Horvik: the keyhole's closed path is drawn, but sending it says where the
// part touches itself and writes no program. The slot is bridged and the program written,
// entered from outside or at its end (there the program runs from the slot's mouth, the
// BothProgramsCutTheSameWirePathAcrossASlot and HorvikRoads tests hold its wire).
TEST_F(WireStaysOut, HorvikRefusesAPartNarrowerThanTheWirePath) {
  const std::string slot = Drawing("slot", LinesScript(kSlotPlate));
  ExpectHorvik(kSlotPlate, slot, {"slot from outside", {20, -2}, {20, 0}, {25, 0}, true, true, {}, 0, 1}, Expect::Cut);
  const std::string keyhole = Drawing("keyhole", PolylineScript(kKeyhole));
  ExpectHorvik(kKeyhole, keyhole, {"keyhole", {10, -2}, {10, 0}, {15, 0}, true, true, {{20, 5}, {15, 15}, {25, 15}, {20, 5}, {30, 0}}},
               Expect::Refuse);
}

}  // namespace

namespace {

// The notch plate with its inner corner (25,20) rounded by R0.5 written as 50 short lines.
std::vector<Vertex> ShortSegmentFilletPlate() {
  std::vector<Vertex> v = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {25, 30, 0}};
  // From (25,20.5) down and round to (24.5,20) about (24.5,20.5), clockwise.
  for (int k = 0; k <= 50; ++k) {
    const double a = -kPi / 2 * k / 50;
    v.push_back({24.5 + 0.5 * std::cos(a), 20.5 + 0.5 * std::sin(a), 0});
  }
  for (const Vertex& p : std::vector<Vertex>{{15, 20, 0}, {15, 30, 0}, {0, 30, 0}}) v.push_back(p);
  return v;
}

// The plate 100 x 30 whose top edge is an arc of radius 1e5 rising 0.0125 in its middle.
const std::vector<Vertex> kFlatArcPlate = {{0, 0, 0}, {100, 0, 0}, {100, 30, std::tan(std::asin(50.0 / 1e5) / 2)}, {0, 30, 0}};

// The 40 x 30 plate whose right edge is drawn as two LINEs overlapping from y 12 to 20.
const std::vector<Vertex> kOverlapPlate = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {0, 30, 0}};
const char* kOverlapLines =
    "for a, b in [((0, 0), (40, 0)), ((40, 0), (40, 20)), ((40, 12), (40, 30)), ((40, 30), (0, 30)), ((0, 30), (0, 0))]:\n"
    "    msp.add_line(a, b)\n";

// The plates' cuts from below their bottom edge: outside, and inside from a threading point in it.
const Cut kOutside{"outside, right", {20, -2}, {20, 0}, {30, 0}, true, true, {}};
const Cut kInside{"inside, left", {20, 2}, {20, 0}, {30, 0}, false, true, {}};

// The plate whose top edge holds a slot w wide down from (20, 30) to y 26 that turns right to
// x 23 (an L), as LINEs, with POINTs at its threading points: above the mouth, down the slot's
// first leg and in its foot.
std::vector<Vertex> BentSlotPlate(double w) {
  return {{0, 0, 0},  {40, 0, 0},      {40, 30, 0},     {20 + w, 30, 0}, {20 + w, 26, 0},
          {23, 26, 0}, {23, 26 - w, 0}, {20, 26 - w, 0}, {20, 30, 0},     {0, 30, 0}};
}

// The place a refusal names where the lead-in crosses the drawn contour ("切入线在(x, y)…"):
// false when nothing such was said.
bool NamedCrossing(const std::string& printed, Pt& named) {
  const std::string words = "切入线在(";
  const size_t at = printed.find(words);
  return at != std::string::npos &&
         std::sscanf(printed.c_str() + at + words.size(), "%lf, %lf", &named.x, &named.y) == 2;
}

}  // namespace

// The bent slot entered on its foot's end (23, 26 - w / 2), 0.15 and 0.12 wide: threaded above the
// mouth or down the first leg, both programs start the wire over the mouth, go across it and cut
// the same wire; threaded in the foot, the way to that start runs through the part between the
// foot and the plate's top edge, and both write nothing, naming the place of the contour where it
// crosses. Horvik's picks also typed, threaded above the mouth, the view as opened: its entry lands
// on a corner of the foot's end, and walked along the foot's floor (the way below and left of the
// end) it cuts the same wire.
TEST_F(WireStaysOut, ABentSlotEnteredOnItsFootIsCutAlikeOrRefusedAlike) {
  for (const double w : {0.15, 0.12}) {
    SCOPED_TRACE(testing::Message() << "slot " << w << " wide");
    const std::vector<Vertex> plate = BentSlotPlate(w);
    const Pt above{20 + w / 2, 32}, leg{20 + w / 2, 28}, foot{22, 26 - w / 2};
    const Pt entry{23, 26 - w / 2}, way{23, 26 - w / 2 - 0.02};
    std::ostringstream points;
    points.precision(17);
    for (const Pt& t : {above, leg, foot}) points << "msp.add_point((" << t.x << ", " << t.y << "))\n";
    const std::string dxf = Drawing("bentslot", LinesScript(plate) + points.str());
    // cadhost's path picked on its lead-in, which runs up to the mouth.
    ExpectSameWire(plate, dxf,
                   {"threaded above the mouth", above, entry, way, true, true, {}, kMidPoint, 1, Pt{above.x, 31}});
    ExpectSameWire(plate, dxf,
                   {"threaded in the first leg", leg, entry, way, true, true, {}, kMidPoint, 1, Pt{leg.x, 29}});
    const Pt floor{22.9, 26 - w - 0.15};
    ExpectSameWire(plate, dxf,
                   {"typed, threaded above the mouth", above, entry, floor, true, true, {}, 0, 1, Pt{above.x, 31}});
    const Cut inFoot{"threaded in the foot", foot, entry, way, true, true, {}, kMidPoint, 1};
    std::string printedCad, printedHorvik;
    EXPECT_TRUE(CutWithCadhost(dxf, inFoot, printedCad).empty()) << "cadhost wrote a task";
    EXPECT_TRUE(CutWithHorvik(dxf, inFoot, printedHorvik).contour.empty()) << "Horvik wrote a program";
    // Each names a place of the contour where the lead-in crosses it.
    for (const std::string* printed : {&printedCad, &printedHorvik}) {
      Pt named{0, 0};
      ASSERT_TRUE(NamedCrossing(*printed, named)) << *printed;
      EXPECT_LT(DistanceToContour(plate, named), 0.002) << named.x << ", " << named.y;
    }
  }
}

// cadhost's WCP and Horvik's closed path cut the same wire path on every drawing both cut: plates
// with an inner corner, with fillets of 0.001 at their corners, with a fillet of short lines.
TEST_F(WireStaysOut, BothProgramsCutTheSameWirePath) {
  const Cut clockwise{"outside, clockwise, left", {20, -2}, {20, 0}, {15, 0}, false, false, {}};
  const std::string notch = Drawing("notch", LinesScript(kNotchPlate));
  for (const Cut& c : {kOutside, kInside, clockwise}) ExpectSameWire(kNotchPlate, notch, c);
  const std::vector<Vertex> fillet = FilletPlate(0.001);
  const std::string filletDxf = Drawing("fillet", PolylineScript(fillet));
  for (const Cut& c : {kOutside, kInside}) ExpectSameWire(fillet, filletDxf, c);
  const std::vector<Vertex> segments = ShortSegmentFilletPlate();
  const std::string segmentsDxf = Drawing("segments", PolylineScript(segments));
  for (const Cut& c : {kOutside, kInside}) ExpectSameWire(segments, segmentsDxf, c);
}

// The same on a plate whose edge is drawn as two overlapping LINEs, and one whose top edge is an
// arc of radius 1e5.
TEST_F(WireStaysOut, BothProgramsCutTheSameWirePathOnOverlapsAndFlatArcs) {
  const std::string overlap = Drawing("overlap", kOverlapLines);
  for (const Cut& c : {kOutside, kInside}) ExpectSameWire(kOverlapPlate, overlap, c);
  const std::string arc = Drawing("arc", PolylineScript(kFlatArcPlate));
  ExpectSameWire(kFlatArcPlate, arc, {"arc plate, outside", {50, -2}, {50, 0}, {60, 0}, true, true, {}});
  ExpectSameWire(kFlatArcPlate, arc, {"arc plate, inside", {50, 20}, {50, 0}, {60, 0}, false, true, {}});
}

TEST_F(WireStaysOut, BothProgramsCutTheSameWirePathAcrossASlot) {
  // The slot 0.15 wide, entered from outside, at its end, at its floor corner and on its wall near
  // the mouth: cadhost's wire goes across the slot's mouth on the circles of the compensation
  // about its corners, down to 0.066 over it where they cross; Horvik's program closes the slot
  // by two lines meeting beyond its mouth, which the controller turns the wire round on the same
  // circles (the drawn slot, narrower than the wire's path, is never handed to it).
  const std::string slot = Drawing("slot", LinesScript(kSlotPlate));
  ExpectSameWire(kSlotPlate, slot, {"slot from outside", {20, -2}, {20, 0}, {25, 0}, true, true, {}});
  const std::string slotEnd = Drawing("slotend", SlotEndScript());
  ExpectSameWire(kSlotPlate, slotEnd, {"slot end", {20.075, 26}, {20.075, 22}, {20.01, 22}, true, true, {}, kMidPoint});
  ExpectSameWire(kSlotPlate, slotEnd,
                 {"slot floor corner", {20.075, 26}, {20.15, 22}, {20.01, 22}, true, true, {}, kEndPoint});
  ExpectSameWire(kSlotPlate, slotEnd,
                 {"slot wall near the mouth", {20.075, 26}, {20.15, 29.9}, {20.15, 25}, true, true, {}, kNearest});
}

namespace {

// The roads by which Horvik writes a drawn path: the path by chain made closed or not, then the
// task sent to a file (SENDCUTTASK), the NC program (PATHTOG), or the multi-pass path of
// CREATENTIMES3B (two passes, wire offset 0.1, the boss of 2 mm cut once) sent by
// SENDCUTTASKNTIMES.
enum class Road { ClosedSend, LinkSend, LinkToG, LinkMultiPass };

const char* RoadName(Road r) {
  switch (r) {
    case Road::ClosedSend: return "PATHLINKCLOSED, SENDCUTTASK";
    case Road::LinkSend: return "PATHLINK, SENDCUTTASK";
    case Road::LinkToG: return "PATHLINK, PATHTOG";
    case Road::LinkMultiPass: return "PATHLINK, CREATENTIMES3B, SENDCUTTASKNTIMES";
  }
  return "";
}

const char* kMultiPassDialog =
    "CREATENTIMES3B\n%expect-dialog 275\n%click 202\n%set 208 2\n%set 216 0.1\n%set 209 2\n%set 217 0\n%check 355\n"
    "%set 220 0.06\n%click 206\n%select 213 0\n%expect-dialog 254\n%set 243 0.1\n%click 1\n%select 213 1\n"
    "%expect-dialog 254\n%set 243 0.02\n%click 1\n%click 1\n";

}  // namespace

class HorvikRoads : public WireStaysOut {
protected:
  // Horvik on one road: gives the file written (empty path when none) and what Horvik printed.
  // PATHTOG asks for its file only when it writes one: the script answers that dialog for a cut.
  fs::path Write(const std::string& dxf, const Cut& c, Road road, Expect e, std::string& printed) {
    const fs::path out = dir / "horvik.out", script = dir / "road.scr";
    fs::remove(out);
    const Pt pick = c.thread;
    std::string text = "%file " + dxf + "\n%command 34060\n" + HorvikZoom(c) +
                       (road == Road::ClosedSend ? "PATHLINKCLOSED\n" : "PATHLINK\n") + HorvikPicks(c) + "%move " + Coord(c.way) + Coord(c.way);
    for (const Pt& p : c.more) text += "%move " + Coord(p) + Coord(p);
    text += std::string(c.right ? "R" : "L") + "\n";
    switch (road) {
      case Road::ClosedSend:
      case Road::LinkSend:
        text += "SENDCUTTASK\n%file " + out.string() + "\n%click 1017\n" + Coord(pick) + "%dialog 203\n%click 1\n";
        break;
      case Road::LinkToG:
        text += "PATHTOG\n" + Coord(pick) + (e == Expect::Cut ? "%file " + out.string() + "\n" : "") + "%rclick " + Coord(pick);
        break;
      case Road::LinkMultiPass:
        text += std::string(kMultiPassDialog) + Coord(pick) + "%rclick " + Coord(pick) + "SENDCUTTASKNTIMES\n%file " +
                out.string() + "\n%click 1017\n" + Coord(pick) + "%rclick " + Coord(pick);
        break;
    }
    std::ofstream(script) << text;
    const fs::path log = dir / "horvik.txt";
    EXPECT_EQ(Shell("cd " + dir.string() + " && " + HorvikExe() + " --script " + script.string() + " >" + log.string() +
                    " 2>&1"),
              0);
    printed = ReadText(log);
    return fs::exists(out) ? out : fs::path();
  }

  // What a road wrote, as the wire's points: the controller's compensation of the NC program's
  // contour, or the multi-pass task's records (the leads from and back to the threading point
  // left out).
  std::vector<Pt> Wire(const fs::path& file, const Cut& c, Road road) {
    std::vector<Pt> wire;
    if (road != Road::LinkMultiPass) {
      NcPass pass;
      std::string why;
      EXPECT_TRUE(ReadNc(ReadText(file), c.thread, pass, why)) << why;
      EXPECT_NEAR(pass.d, kComp, 1e-9);
      EXPECT_EQ(pass.side, c.right ? 2 : 1);
      // The contour runs round the way the picks ran.
      EXPECT_EQ(Area2(pass.contour) > 0, c.ccw) << "twice the area " << Area2(pass.contour);
      std::vector<Pt> pockets;
      why.clear();
      wire = WireCentre(pass.contour, pass.d, pass.side == 2, &pockets, &why);
      EXPECT_GE(wire.size(), 3u) << why;
      ExpectNoFeatureNarrowerThanTheWire(pass, wire, pockets);
      return wire;
    }
    taskio_test::DecodedTask task;
    std::string why;
    EXPECT_TRUE(taskio_test::DecodeTask(taskio_test::ReadBytes(file.string()), task, &why)) << why;
    for (const tskfile::LineXY& m : task.lines) {
      const Pt p{c.thread.x + m.m_nX / 1000.0, c.thread.y + m.m_nY / 1000.0};
      if (std::hypot(p.x - c.thread.x, p.y - c.thread.y) > kTol) wire.push_back(p);
    }
    return wire;
  }

  // One road on one cut: a refusal writes nothing and names the place (with the words given); a
  // cut keeps the compensation from the drawn contour. Both are held to the reachable edge worked
  // out on its own: refused exactly where it cannot be cut; cut within 2 um of the edge, nothing
  // left that the wire could remove (the multi-pass task's boss, cut once with its allowance,
  // leaves its allowance by design: there only the clearance is held).
  void Check(const std::vector<Vertex>& contour, const std::string& dxf, const Cut& c, Road road, Expect e,
             const char* words = "会切入工件") {
    SCOPED_TRACE(std::string(c.name) + ", " + RoadName(road));
    std::string printed;
    const fs::path file = Write(dxf, c, road, e, printed);
    namespace reach = kes::reach;
    reach::Contour drawn;
    for (const Vertex& v : contour) drawn.v.push_back({v.x, v.y, v.bulge});
    // The vertices run counter-clockwise: the wire's side turns with the way the picks run.
    const reach::Side side = c.right == c.ccw ? reach::Side::Right : reach::Side::Left;
    const reach::Pt thread{c.thread.x, c.thread.y};
    const reach::Reach oracle = reach::ReachableEdge(drawn, side, kComp, {c.entry.x, c.entry.y}, &thread);
    if (e == Expect::Refuse) {
      EXPECT_TRUE(file.empty()) << "written: " << ReadText(file);
      EXPECT_NE(printed.find(words), std::string::npos) << printed;
      // A lead-in refused for crossing the contour names a point of it.
      Pt named{0, 0};
      if (NamedCrossing(printed, named)) {
        EXPECT_LT(DistanceToContour(contour, named), 0.002) << named.x << ", " << named.y;
      }
      // Where the edge can be cut but its start lies far from the entry (a slot's floor narrower
      // than the wire's path, the wire's edge at its mouth 8 mm away), the multi-pass road still
      // refuses the entry: its passes would run down the slot.
      const double away = std::hypot(oracle.start.x - c.entry.x, oracle.start.y - c.entry.y);
      if (oracle.verdict != reach::Verdict::Cut || away <= 8 * kComp) {
        EXPECT_EQ(reach::Judge(drawn, kComp, oracle, true, {}), "");
      }
      return;
    }
    ASSERT_FALSE(file.empty()) << printed;
    EXPECT_EQ(printed.find("会切入工件"), std::string::npos) << printed;
    const std::vector<Pt> wire = Wire(file, c, road);
    ASSERT_GE(wire.size(), 3u);
    for (const Pt& p : wire) EXPECT_GE(DistanceToContour(contour, p), kComp - kTol) << p.x << "," << p.y;
    // The controller takes the wire from the threading point to where its compensated loop
    // starts: that lead crosses no part of the contour.
    if (road != Road::LinkMultiPass) {
      EXPECT_EQ(reach::CheckCrossing(drawn, {{{c.thread.x, c.thread.y, 0}, {wire.front().x, wire.front().y, 0}}}), "");
    }
    std::vector<reach::Vertex> run;
    for (const Pt& p : wire) run.push_back({p.x, p.y, 0});
    if (road != Road::LinkMultiPass) run.push_back(run.front());  // the controller's loop closes
    if (road == Road::LinkMultiPass)
      EXPECT_EQ(reach::CheckClearance(drawn, kComp, {run}), "");
    else
      EXPECT_EQ(reach::Judge(drawn, kComp, oracle, false, {run}), "");
  }
};

// The slot 0.15 wide, right 0.1, is bridged on every road entered from outside; entered at its
// end, the roads that write the drawn contour write it from the slot's mouth (the wire reaches
// the bridge up the slot), and the multi-pass road, whose passes would run down the slot, names
// the place and writes nothing. The keyhole: every road names the place and writes nothing.
TEST_F(HorvikRoads, EveryRoadChecksTheWirePath) {
  const std::string slot = Drawing("slot", LinesScript(kSlotPlate));
  const std::string keyhole = Drawing("keyhole", PolylineScript(kKeyhole));
  const std::string slotEndDxf = Drawing("slotend", SlotEndScript());
  const Cut slotEnd{"slot end", {20.075, 26}, {20.075, 22}, {20.01, 22}, true, true, {}, kMidPoint};
  const Cut slotOutside{"slot from outside", {20, -2}, {20, 0}, {25, 0}, true, true, {}};
  const Cut keyholeCut{"keyhole", {10, -2}, {10, 0}, {15, 0}, true, true, {{20, 5}, {15, 15}, {25, 15}, {20, 5}, {30, 0}}};
  for (Road road : {Road::ClosedSend, Road::LinkSend, Road::LinkToG, Road::LinkMultiPass}) {
    Check(kSlotPlate, slotEndDxf, slotEnd, road, road == Road::LinkMultiPass ? Expect::Refuse : Expect::Cut,
          "宽度只有0.150, 电极丝轨迹需要0.200");
    Check(kSlotPlate, slot, slotOutside, road, Expect::Cut);
    Check(kKeyhole, keyhole, keyholeCut, road, Expect::Refuse, "自身相接");
  }
}

// The bent slot 0.15 wide entered on its foot's end (23, 25.925): threaded above its mouth or
// down its first leg, the roads that write the drawn contour write it from the slot's mouth (the
// wire reaches the bridge up the slot, round its bend), and the multi-pass road, whose passes
// would run down the slot, names the place and writes nothing; threaded in the foot, the lead-in
// to the bridge runs through the part, and every road names where and writes nothing. The entry
// is picked by its snap and typed, the view as opened: the typed entry lands on the foot's lower
// corner (23, 25.85), the crossing of two lines, which the snap takes before the end's middle.
// Walked from there along the foot's floor it takes the same roads. Walked up the foot's end (the
// way picked at (23, 25.905), above the corner), the walk runs round the plate the other way and
// the wire on its right lies inside the plate: the lead-in from above the plate or from the slot
// crosses the contour, and every road names where and writes nothing.
TEST_F(HorvikRoads, ABentSlotEnteredOnItsFootIsWrittenFromItsMouth) {
  const std::vector<Vertex> plate = BentSlotPlate(0.15);
  const Pt above{20.075, 32}, leg{20.075, 28}, foot{22, 25.925}, entry{23, 25.925}, way{23, 25.905};
  const Pt floor{22.9, 25.7};
  std::ostringstream points;
  for (const Pt& t : {above, leg, foot}) points << "msp.add_point((" << t.x << ", " << t.y << "))\n";
  const std::string dxf = Drawing("bentslot", LinesScript(plate) + points.str());
  for (Road road : {Road::ClosedSend, Road::LinkSend, Road::LinkToG, Road::LinkMultiPass}) {
    for (const Cut& cut : {Cut{"threaded above the mouth", above, entry, way, true, true, {}, kMidPoint, 1},
                           Cut{"threaded in the first leg", leg, entry, way, true, true, {}, kMidPoint, 1},
                           Cut{"typed, threaded above the mouth", above, entry, floor, true, true, {}, 0, 1},
                           Cut{"typed, threaded in the first leg", leg, entry, floor, true, true, {}, 0, 1}})
      Check(plate, dxf, cut, road, road == Road::LinkMultiPass ? Expect::Refuse : Expect::Cut,
            "宽度只有0.150, 电极丝轨迹需要0.200");
    for (const Cut& cut : {Cut{"typed, threaded above the mouth, walked up", above, entry, way, true, false, {}, 0, 1},
                           Cut{"typed, threaded in the first leg, walked up", leg, entry, way, true, false, {}, 0, 1}})
      Check(plate, dxf, cut, road, Expect::Refuse, "切入线在(");
    Check(plate, dxf, {"threaded in the foot", foot, entry, way, true, true, {}, kMidPoint, 1}, road, Expect::Refuse,
          road == Road::LinkMultiPass ? "宽度只有0.150, 电极丝轨迹需要0.200" : "切入线在(");
  }
}

// Slots whose walls are not parallel, right 0.1: one narrowing from 0.2 at its mouth to 0.15 at
// its floor (the wire's path reaches its mouth and no deeper), one widening from 0.15 at its mouth
// to 0.3 at its floor (the wire cannot pass the mouth into the wider part). Entered from outside,
// both are bridged by cadhost and on every road of Horvik. Entered on the floor, threaded inside
// the slot, the wire reaches the bridge across the mouth up the slot: both programs cut them, on
// the same wire (at the narrowing slot's mouth, exactly as wide as the wire's path, both dip
// between the circles about the mouth's corners down to the mouth). The roads that write the
// drawn contour write it from the mouth, and the multi-pass road, whose passes would run down the
// slot, names the place and writes nothing.
TEST_F(HorvikRoads, SlotsWithSlantedWallsAreBridgedFromOutside) {
  struct Slot {
    const char* name;
    std::vector<Vertex> outline;
    // The floor's middle picked, threaded at the drawn POINT inside the slot where it is no
    // wider than the mouth (the leads keep what the threading point keeps).
    Cut floor;
    bool heldApart;  // the two programs' wires differ at the mouth
  };
  const Slot slots[] = {
      {"narrowing",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.2, 30, 0}, {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}},
       {"floor", {20.075, 26}, {20.075, 22}, {20.01, 22}, true, true, {}, kMidPoint}, false},
      {"widening",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0}, {20.3, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}},
       {"floor", {20.075, 29}, {20.15, 22}, {20.01, 22}, true, true, {}, kMidPoint}, false},
  };
  const Cut outside{"from outside", {20, -2}, {20, 0}, {25, 0}, true, true, {}};
  for (const Slot& slot : slots) {
    SCOPED_TRACE(slot.name);
    std::ostringstream point;
    point.precision(17);
    point << "msp.add_point((" << slot.floor.thread.x << ", " << slot.floor.thread.y << "))\n";
    const std::string dxf = Drawing(slot.name, LinesScript(slot.outline) + point.str());
    ExpectCadhost(slot.outline, dxf, {"from outside", {10, -2}, {10, 0}, {20, 0}, true, true, {}}, Expect::Cut);
    ExpectCadhost(slot.outline, dxf, slot.floor, Expect::Cut);
    for (Road road : {Road::ClosedSend, Road::LinkSend, Road::LinkToG, Road::LinkMultiPass}) {
      Check(slot.outline, dxf, outside, road, Expect::Cut);
      Check(slot.outline, dxf, slot.floor, road, road == Road::LinkMultiPass ? Expect::Refuse : Expect::Cut);
    }
    ExpectSameWire(slot.outline, dxf, slot.floor, slot.heldApart);
  }
}

// Slots whose mouths are within 2 um of the wire's path's width, right 0.1, narrowing to 0.15,
// widening to 0.3 or as wide at their floors 8 deep, and slots wide enough for the wire to pass
// whose corners stand nearer each other than their mitres reach, and one just beyond that,
// entered from outside and on the floor (threaded inside near the mouth): both programs cut each
// on the same wire. A mouth the wire cannot pass is rounded by the circles about its corners down
// to where they cross (for a mouth exactly as wide as the wire's path, down to the mouth), the
// rule both programs follow everywhere; the wire passing between a mouth's corners turns round
// them. A slot with parallel walls that fits the wire's path (common/path/WirePathFit.h) both go
// down, one narrower both go across.
// One instance for each mouth within 2 um of the wire's path (with its three floors), and one for
// the slots wide enough to pass: each runs both programs six times.
class MouthsAsWideAsTheWirePath : public HorvikRoads, public ::testing::WithParamInterface<int> {};

TEST_P(MouthsAsWideAsTheWirePath, AreCutAlike) {
  struct Slot {
    double mouth, floor;
  };
  std::vector<Slot> slots;
  const double offs[] = {-0.002, -0.001, 0.0, 0.001, 0.002};
  if (GetParam() < static_cast<int>(std::size(offs))) {
    const double mouth = 2 * kComp + offs[GetParam()];
    for (double floor : {0.15, 0.3, mouth}) slots.push_back({mouth, floor});
  } else {
    for (double wide : {0.25, 0.28, 0.29}) slots.push_back({wide, wide});
  }
  for (const Slot& slot : slots) {
    const std::vector<Vertex> outline = {{0, 0, 0},         {40, 0, 0}, {40, 30, 0}, {20 + slot.mouth, 30, 0},
                                         {20 + slot.floor, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};
    SCOPED_TRACE("mouth " + std::to_string(slot.mouth) + ", floor " + std::to_string(slot.floor));
    const Cut outside{"from outside", {20, -2}, {20, 0}, {25, 0}, true, true, {}};
    const Cut floor{"floor", {20.075, 29.5}, {20 + slot.floor / 2, 22}, {20.01, 22}, true, true, {}, kMidPoint};
    std::ostringstream point;
    point.precision(17);
    point << "msp.add_point((" << floor.thread.x << ", " << floor.thread.y << "))\n";
    const std::string dxf = Drawing("mouth", LinesScript(outline) + point.str());
    for (const Cut& c : {outside, floor}) ExpectSameWire(outline, dxf, c);
  }
}

std::string MouthName(const ::testing::TestParamInfo<int>& i) {
  static const char* const names[] = {"less2um", "less1um", "exact", "more1um", "more2um", "passable"};
  return names[i.param];
}

INSTANTIATE_TEST_SUITE_P(HorvikRoads, MouthsAsWideAsTheWirePath, ::testing::Range(0, 6), MouthName);

// The slot with parallel walls from the plate's top edge at x 20, 8 deep, right 0.1: drawn exactly
// as wide as the wire's path (20.2 - 20, a hair under 0.2 in floating point), the wire fits it and
// goes down its centre line, 0.1 from both walls, entered from outside or on its floor; a
// micrometre narrower, the wire cannot enter it (the controller's offsets of its walls cross) and
// both programs go across its mouth, however it is entered. Within a two-hundredth of a
// micrometre of the wire's path it fits (common/path/WirePathFit.h): a slot a thousandth of a
// micrometre narrower is gone down, one a hundredth or a tenth narrower bridged, from outside and
// on its floor alike (the entry on the floor then held where the wire reaches it, at the mouth).
// Both on the same wire, held to where it goes: down to 0.1 over the floor, or nowhere below the
// mouth.
TEST_F(HorvikRoads, ASlotAsWideAsTheWirePathIsGoneDownAndOneNarrowerBridged) {
  struct Row {
    double right;  // the slot's right wall
    bool floorEntry;
    bool down;  // the wire goes down the slot, else across its mouth
  } rows[] = {
      {20.2, false, true},
      {20.2, true, true},
      {20.199, false, false},
      {20.199, true, false},
      // A tenth or a hundredth of a micrometre narrower does not fit either; a thousandth does.
      {20.1999, false, false},
      {20.1999, true, false},
      {20.19999, false, false},
      {20.19999, true, false},
      {20.199999, false, true},
      {20.199999, true, true},
  };
  for (const Row& r : rows) {
    const std::vector<Vertex> outline = {{0, 0, 0},      {40, 0, 0}, {40, 30, 0}, {r.right, 30, 0},
                                         {r.right, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};
    const Cut c = r.floorEntry ? Cut{"floor", {20.075, 29.5}, {(20 + r.right) / 2, 22}, {20.01, 22}, true, true, {}, kMidPoint}
                               : Cut{"from outside", {20, -2}, {20, 0}, {25, 0}, true, true, {}};
    SCOPED_TRACE(std::string("slot to x ") + std::to_string(r.right) + ", " + c.name);
    const std::string dxf = Drawing("slot", LinesScript(outline) + "msp.add_point((20.075, 29.5))\n");
    std::vector<Pt> cad, horvik;
    ExpectSameWire(outline, dxf, c, false, &cad, &horvik);
    for (const auto& [who, path] : {std::make_pair("cadhost", &cad), std::make_pair("horvik", &horvik)}) {
      SCOPED_TRACE(who);
      // The lowest the path comes between the slot's walls (above the plate's bottom edge).
      double lowest = HUGE_VAL;
      for (const Pt& p : Samples(*path, 0.01))
        if (p.x > 20 && p.x < r.right && p.y > 15) lowest = std::fmin(lowest, p.y);
      if (r.down) {
        EXPECT_NEAR(lowest, 22 + kComp, kTol);
      } else {
        EXPECT_GT(lowest, 30 - kTol);
      }
    }
  }
}

// A figure-eight of four LINEs crossing at (10,5), walked straight on through the crossing from
// an entry on each of its four lines, on either side: each is named as touching itself.
TEST_F(HorvikRoads, AFigureEightIsNamedAsTouchingItself) {
  const std::vector<Vertex> eight = {{0, 0, 0}, {20, 10, 0}, {20, 0, 0}, {0, 10, 0}};
  const std::string dxf = Drawing("eight", LinesScript(eight));
  struct Entry {
    Pt thread, entry, way, onward, back;
  } entries[] = {
      {{5, -2}, {5, 2.5}, {7, 3.5}, {15, 7.5}, {5, 7.5}},
      {{22, 5}, {20, 5}, {20, 2}, {5, 7.5}, {15, 7.5}},
      {{15, 10}, {15, 7.5}, {13, 6.5}, {5, 2.5}, {15, 2.5}},
      {{-2, 5}, {0, 5}, {0, 8}, {15, 2.5}, {5, 2.5}},
  };
  for (const Entry& e : entries)
    for (bool right : {true, false}) {
      const Cut c{"figure-eight", e.thread, e.entry, e.way, right, true, {e.onward, e.back}};
      Check(eight, dxf, c, Road::ClosedSend, Expect::Refuse, "自身相接");
    }
}

// A hole 10 x 10 entered at its corner, cut inside at 0.1: both programs cut it, on the same wire.
TEST_F(HorvikRoads, AHoleEnteredAtItsCornerIsCutByBoth) {
  const std::vector<Vertex> hole = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  const std::string dxf = Drawing("hole", LinesScript(hole));
  const Cut corner{"hole at its corner", {5, 5}, {0, 0}, {5, 0}, false, true, {}};
  ExpectCadhost(hole, dxf, corner, Expect::Cut);
  Check(hole, dxf, corner, Road::ClosedSend, Expect::Cut);
  ExpectSameWire(hole, dxf, corner);
}

namespace {

// The 40 x 30 plate's outline (counter-clockwise), the given points inserted in its bottom edge and
// its right edge.
std::vector<Vertex> TinyPiecePlate(std::vector<Vertex> bottom, std::vector<Vertex> right = {}) {
  std::vector<Vertex> v{{0, 0, 0}};
  v.insert(v.end(), bottom.begin(), bottom.end());
  v.push_back({40, 0, 0});
  v.insert(v.end(), right.begin(), right.end());
  v.push_back({40, 30, 0});
  v.push_back({0, 30, 0});
  return v;
}

}  // namespace

// Drawings with pieces shorter than the point tolerance, walked by PATHLINKCLOSED and sent by
// SENDCUTTASK from (10,0) (the middle of the piece from (0,0) to (20,0), where a click lands
// whatever the snap takes) each way, each side: the program runs the way clicked, its compensation
// on the side typed, and the wire's path is held to the reachable edge.
TEST_F(HorvikRoads, PiecesUnderTheToleranceKeepTheWayAndTheSide) {
  struct Drawn {
    const char* name;
    std::vector<Vertex> outline;
    bool polyline;
    const char* extra;  // python lines adding to the drawing
  };
  const Drawn drawings[] = {
      {"collinear pieces of 0.001 and 0.0005 in the bottom edge",
       TinyPiecePlate({{20, 0, 0}, {20.001, 0, 0}, {20.0015, 0, 0}}), false, ""},
      {"the same as one polyline", TinyPiecePlate({{20, 0, 0}, {20.001, 0, 0}, {20.0015, 0, 0}}), true, ""},
      {"collinear pieces of 0.001 and 0.0005 at the corner", TinyPiecePlate({{20, 0, 0}, {39.9985, 0, 0}, {39.9995, 0, 0}}),
       false, ""},
      {"polyline going on through a piece of 0.6 um", TinyPiecePlate({{20, 0, 0}, {20.0006, 0, 0}}), true, ""},
      {"polyline turning the corner through a piece of 0.6 um", TinyPiecePlate({{20, 0, 0}}, {{40, 0.0006, 0}}), true, ""},
      {"ARC of radius 0.0001 at a corner", TinyPiecePlate({{20, 0, 0}}), false, "msp.add_arc((40, 0), 0.0001, 0, 90)\n"},
      {"ARC of radius 0 at a corner", TinyPiecePlate({{20, 0, 0}}), false, "msp.add_arc((40, 0), 0, 0, 90)\n"},
  };
  const Cut cuts[] = {
      {"counter-clockwise, right", {10, -2}, {10, 0}, {15, 0}, true, true, {}},
      {"counter-clockwise, left", {10, 2}, {10, 0}, {15, 0}, false, true, {}},
      {"clockwise, right", {10, 2}, {10, 0}, {5, 0}, true, false, {}},
      {"clockwise, left", {10, -2}, {10, 0}, {5, 0}, false, false, {}},
  };
  for (const Drawn& d : drawings) {
    const std::string dxf = Drawing("tiny", (d.polyline ? PolylineScript(d.outline) : LinesScript(d.outline)) + d.extra);
    for (const Cut& c : cuts) {
      SCOPED_TRACE(d.name);
      Check(d.outline, dxf, c, Road::ClosedSend, Expect::Cut);
    }
  }
}
