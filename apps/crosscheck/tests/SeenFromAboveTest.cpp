// Both programs on the same small drawings, each drawn about +Z and about -Z (as CAD programs
// write a mirrored contour: coordinates in the entity's own plane): a closed LWPOLYLINE, a closed
// R12 POLYLINE, a CIRCLE and a chain of two ARCs, cut both ways with the compensation on either
// side; and a closed 3-D POLYLINE whose heights jitter by 1e-5, as exported drawings have them (flat
// as near as the drawing tells points apart), drawn in the drawing's own coordinates. cadhost's WCP (its task file and its 3B program) and Horvik's closed path (its NC program)
// cut the same pass: on the drawn part, the way picked as the user sees it, at the compensation
// on the side asked for.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "apps/cadhost/tests/HostCopy.h"
#include "apps/crosscheck/tests/CutReading.h"
#include "apps/crosscheck/tests/OwnFolder.h"
#include "apps/horvik/tests/HorvikProgram.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace fs = std::filesystem;
using namespace crosscheck;

namespace {

constexpr double kComp = 0.1;

enum class Kind { LwPolyline, Polyline, Circle, ArcChain, Polyline3d };

struct Shape {
  const char* name;
  Kind kind;
  std::vector<Vertex> seen;  // closed, counter-clockwise
  bool corners;              // its vertices are corners (else its segments meet tangentially)
  Pt inside;                 // a point inside it
  Pt thread, entry, ccwWay, cwWay;
};

// The plate at x 20..60, y 10..40 with its top edge an arc; the hole r 4 at 30,20 (two halves).
const std::vector<Vertex> kPlate = {{20, 10, 0}, {60, 10, 0}, {60, 40, 0.3}, {20, 40, 0}};
const std::vector<Vertex> kHole = {{34, 20, 1}, {26, 20, 1}};
// The plate's outline with a straight top edge, for a 3-D polyline (which has no bulges).
const std::vector<Vertex> kRectangle = {{20, 10, 0}, {60, 10, 0}, {60, 40, 0}, {20, 40, 0}};
const Shape kShapes[] = {
    {"lwpolyline", Kind::LwPolyline, kPlate, true, {40, 25}, {40, 8.4}, {40, 10}, {50, 10}, {30, 10}},
    {"polyline", Kind::Polyline, kPlate, true, {40, 25}, {40, 8.4}, {40, 10}, {50, 10}, {30, 10}},
    {"circle", Kind::Circle, kHole, false, {30, 20}, {30, 20}, {34, 20}, {33.9, 21}, {33.9, 19}},
    {"arc_chain", Kind::ArcChain, kHole, false, {30, 20}, {30, 20}, {34, 20}, {33.9, 21}, {33.9, 19}},
    {"polyline3d_z_jitter", Kind::Polyline3d, kRectangle, true, {40, 25}, {40, 8.4}, {40, 10}, {50, 10}, {30, 10}},
};

// ---------------------------------------------------------------- the drawings

// The drawing of one shape about +Z (sign 1) or -Z (sign -1), written by the system's python
// DXF library with every coordinate in the entity's own plane: about -Z x is negated, bulges
// turn the other way and arc angles are mirrored.
std::string DrawingScript(const Shape& s, int sign, const std::string& file) {
  std::ostringstream py;
  py << "import ezdxf\n";
  py << "doc = ezdxf.new('" << (s.kind == Kind::Polyline ? "R12" : "R2000") << "')\n";
  py << "msp = doc.modelspace()\n";
  py << "a = {'extrusion': (0, 0, " << sign << ")}\n";
  auto own = [&](const Vertex& v) {
    std::ostringstream o;
    o << "(" << sign * v.x << ", " << v.y << ", " << sign * v.bulge << ")";
    return o.str();
  };
  switch (s.kind) {
    case Kind::LwPolyline:
    case Kind::Polyline: {
      py << "pts = [";
      for (const Vertex& v : s.seen) py << own(v) << ", ";
      py << "]\n";
      py << (s.kind == Kind::LwPolyline ? "msp.add_lwpolyline" : "msp.add_polyline2d")
         << "(pts, format='xyb', close=True, dxfattribs=a)\n";
      break;
    }
    case Kind::Polyline3d: {
      // In the drawing's own coordinates at a height of 5, each vertex 1e-5 above or below it.
      py << "pts = [";
      for (size_t i = 0; i < s.seen.size(); ++i)
        py << "(" << s.seen[i].x << ", " << s.seen[i].y << ", " << (i % 2 == 0 ? "5.00001" : "4.99999") << "), ";
      py << "]\n";
      py << "msp.add_polyline3d(pts, close=True)\n";
      break;
    }
    case Kind::Circle:
      py << "msp.add_circle((" << sign * 30 << ", 20), 4, dxfattribs=a)\n";
      break;
    case Kind::ArcChain:
      // Seen from above: 0..180 and 180..360 counter-clockwise; about -Z an angle t is 180 - t.
      for (int half = 0; half < 2; ++half) {
        const double t0 = 180.0 * half, t1 = t0 + 180.0;
        const double s0 = sign > 0 ? t0 : 180.0 - t1, s1 = sign > 0 ? t1 : 180.0 - t0;
        py << "msp.add_arc((" << sign * 30 << ", 20), 4, " << s0 << ", " << s1 << ", dxfattribs=a)\n";
      }
      break;
  }
  py << "doc.saveas(r'" << file << "')\n";
  return py.str();
}

// ---------------------------------------------------------------- running the programs

// One case: the shape, the way and the side.
struct Case {
  const Shape* shape;
  int sign;
  bool ccw;    // the way picked, as seen from above
  bool right;  // the side of the compensation
  // Right of a counter-clockwise way is outside the contour.
  bool Outside() const { return ccw == right; }
  // The hole is threaded at its centre, the plate below it: the lead-in crosses the drawing when
  // the wire runs on the other side, and is made only on Yes.
  bool LeadInCrosses() const { return (shape->thread.x == shape->inside.x && shape->thread.y == shape->inside.y) == Outside(); }
  std::string Name() const {
    return std::string(shape->name) + (sign > 0 ? " +Z" : " -Z") + (ccw ? " ccw" : " cw") + (right ? " right" : " left");
  }
};

// ---------------------------------------------------------------- reading what they wrote

// The 3B program as points from the threading point: line ends, and arcs sampled along their
// circle (centre from the start word, end from the record's end note, which must lie on it).
bool Read3B(const std::string& text, const Pt& thread, std::vector<Pt>& pts, std::string& why) {
  std::istringstream in(text);
  std::string line;
  Pt at = thread;
  pts.assign(1, at);
  // The signs of a quadrant's x and y.
  auto signs = [](int q, double& sx, double& sy) {
    sx = (q == 1 || q == 4) ? 1 : -1;
    sy = (q == 1 || q == 2) ? 1 : -1;
  };
  while (std::getline(in, line)) {
    long bx = 0, by = 0, bj = 0;
    char axis[4] = {}, word[8] = {};
    double ex = 0, ey = 0;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (std::sscanf(line.c_str() + colon + 1, " B%ld B%ld B%ld %3s %7s ;%lf , %lf", &bx, &by, &bj, axis, word, &ex, &ey) != 7)
      continue;
    const std::string w = word;
    const Pt end{thread.x + ex, thread.y + ey};
    double sx = 0, sy = 0;
    if (w.size() == 2 && w[0] == 'L') {
      signs(w[1] - '0', sx, sy);
      const Pt next{at.x + sx * bx / 1000.0, at.y + sy * by / 1000.0};
      if (std::hypot(next.x - end.x, next.y - end.y) > kTol) {
        why = "line end differs from its note: " + line;
        return false;
      }
      pts.push_back(next);
      at = next;
      continue;
    }
    if (w.size() != 3 || (w[0] != 'N' && w[0] != 'S') || w[1] != 'R') {
      why = "unknown word: " + line;
      return false;
    }
    signs(w[2] - '0', sx, sy);
    if (!AppendArc(pts, at, {at.x - sx * bx / 1000.0, at.y - sy * by / 1000.0}, end, w[0] == 'N')) {
      why = "arc end off its circle: " + line;
      return false;
    }
    at = end;
  }
  return true;
}

// ---------------------------------------------------------------- the checks

// A loop of the pass (first point the lead-in's end, back to it): every point and every tenth of
// each chord at the distance from the contour (round an outer corner, where the wire runs on to
// the meeting of the two offsets, never nearer), running the way picked, on the side asked for.
void ExpectPass(const char* what, const Case& c, const std::vector<Pt>& loop, double distance) {
  SCOPED_TRACE(what);
  ASSERT_GE(loop.size(), 3u);
  const std::vector<Vertex>& contour = c.shape->seen;
  double lo = 1e300, hi = 0;
  Pt low{0, 0}, high{0, 0};
  for (size_t i = 0; i + 1 < loop.size(); ++i) {
    for (int k = 0; k < 10; ++k) {
      const Pt s{loop[i].x + (loop[i + 1].x - loop[i].x) * k / 10, loop[i].y + (loop[i + 1].y - loop[i].y) * k / 10};
      const double d = DistanceToContour(contour, s);
      if (d < lo) lo = d, low = s;
      bool atCorner = false;
      for (const Vertex& v : contour) atCorner = atCorner || (c.shape->corners && std::hypot(s.x - v.x, s.y - v.y) < 1.5 * kComp);
      if (!atCorner && d > hi) hi = d, high = s;
    }
  }
  EXPECT_NEAR(lo, distance, kTol) << "nearest at " << low.x << "," << low.y;
  EXPECT_NEAR(hi, distance, kTol) << "farthest at " << high.x << "," << high.y;
  EXPECT_NEAR(loop.back().x, loop.front().x, kTol);
  EXPECT_NEAR(loop.back().y, loop.front().y, kTol);
  EXPECT_EQ(Area2(loop) > 0, c.ccw);
  // The pass starts beside the entry point, on the side asked for: outside it lies farther from
  // a point inside than the entry point does.
  const Pt& e = c.shape->entry;
  const Pt& in = c.shape->inside;
  EXPECT_NEAR(std::hypot(loop.front().x - e.x, loop.front().y - e.y), distance, kTol);
  if (distance > 0) {
    const bool outside = std::hypot(loop.front().x - in.x, loop.front().y - in.y) > std::hypot(e.x - in.x, e.y - in.y);
    EXPECT_EQ(outside, c.Outside());
  }
}

class SeenFromAbove : public crosscheck::InOwnFolder<::testing::TestWithParam<int>> {
 protected:
  // The drawing of the shape about +Z or -Z.
  std::string Drawing(const Shape& s, int sign) {
    const std::string file = (dir / (std::string(s.name) + (sign > 0 ? "_up" : "_down") + ".dxf")).string();
    const std::string py = (dir / "draw.py").string();
    std::ofstream(py) << DrawingScript(s, sign, file);
    EXPECT_EQ(Shell("/usr/bin/python3 " + py + " >" + (dir / "py.txt").string() + " 2>&1"), 0)
        << ReadText(dir / "py.txt");
    return file;
  }

  // cadhost: WCP, then WST writing the task and WST writing the 3B program.
  void CutWithCadhost(const Case& c, const std::string& dxf) {
    const Shape& s = *c.shape;
    const fs::path task = dir / "wcp.tsk", b3 = dir / "wcp.3b", script = dir / "wcp.scr";
    fs::remove(task);
    fs::remove(b3);
    const Pt mid{(s.thread.x + s.entry.x) / 2, (s.thread.y + s.entry.y) / 2};
    std::string text = std::string("WCP\n%expect-dialog 204\n%check ") + (c.right ? "202" : "201") +
                       "\n%set 216 0.1\n%click 1\n" + Coord(s.thread) + Coord(s.entry) +
                       Coord(c.ccw ? s.ccwWay : s.cwWay) + (c.LeadInCrosses() ? "%answer yes\n" : "");
    for (const auto& [file, button] : {std::pair{task, "211"}, std::pair{b3, "212"}})
      text += "WST\n%expect-dialog 5\n%file " + file.string() + "\n%click " + button + "\n" + Coord(mid) + "<enter>\n";
    std::ofstream(script) << text;
    const fs::path out = dir / "cadhost.txt";
    ASSERT_EQ(Shell(std::string(HostCopy()) + " " + dxf + " --headless --script " + script.string() + " >" +
                    out.string() + " 2>&1"),
              0)
        << ReadText(out);
    taskio_test::DecodedTask decoded;
    std::string why;
    ASSERT_TRUE(taskio_test::DecodeTask(taskio_test::ReadBytes(task.string()), decoded, &why)) << why << ReadText(out);
    ASSERT_GE(decoded.lines.size(), 4u) << taskio_test::DescribeTask(decoded);
    const tskfile::LineXY& last = decoded.lines.back();
    EXPECT_EQ(last.m_nX, 0);
    EXPECT_EQ(last.m_nY, 0);
    std::vector<Pt> loop;
    for (size_t i = 0; i + 1 < decoded.lines.size(); ++i)
      loop.push_back({s.thread.x + decoded.lines[i].m_nX / 1000.0, s.thread.y + decoded.lines[i].m_nY / 1000.0});
    ExpectPass("cadhost task", c, loop, kComp);

    std::vector<Pt> pts;
    ASSERT_TRUE(Read3B(ReadText(b3), s.thread, pts, why)) << why;
    ASSERT_GE(pts.size(), 4u) << ReadText(b3);
    EXPECT_NEAR(pts.back().x, s.thread.x, kTol);
    EXPECT_NEAR(pts.back().y, s.thread.y, kTol);
    // From the lead-in's end round to the point before the lead-out.
    ExpectPass("cadhost 3B", c, std::vector<Pt>(pts.begin() + 1, pts.end() - 1), kComp);
  }

  // Horvik: the drawing imported, its closed path by chain, sent as an NC program to a file.
  void CutWithHorvik(const Case& c, const std::string& dxf) {
    const Shape& s = *c.shape;
    const fs::path nc = dir / "horvik.tsk", script = dir / "horvik.scr";
    fs::remove(nc);
    const Pt mid{(s.thread.x + s.entry.x) / 2, (s.thread.y + s.entry.y) / 2};
    const Pt way = c.ccw ? s.ccwWay : s.cwWay;
    std::ofstream(script) << "%file " << dxf << "\n%command 34060\nPATHLINKCLOSED\n" << Coord(s.thread) << Coord(s.entry)
                          << "%move " << Coord(way) << Coord(way) << (c.right ? "R" : "L") << "\nSENDCUTTASK\n%file "
                          << nc.string() << "\n%click 1017\n"
                          << Coord(mid) << "%dialog 203\n%click 1\n" << (c.LeadInCrosses() ? "%answer yes\n" : "");
    const fs::path out = dir / "horvik.txt";
    ASSERT_EQ(Shell("cd " + dir.string() + " && " + HorvikExe() + " --script " + script.string() + " >" + out.string() +
                    " 2>&1"),
              0)
        << ReadText(out);
    NcPass pass;
    std::string why;
    ASSERT_TRUE(ReadNc(ReadText(nc), s.thread, pass, why)) << why << "\n" << ReadText(nc) << ReadText(out);
    // The wire runs on the drawn contour, the way picked; the controller keeps it at the
    // compensation on the side named.
    EXPECT_NEAR(pass.d, kComp, 1e-9);
    EXPECT_EQ(pass.side, c.right ? 2 : 1);
    ExpectPass("horvik contour", c, pass.contour, 0.0);
  }

};

TEST_P(SeenFromAbove, BothProgramsCutTheSamePassOnTheDrawnPart) {
  const Shape& shape = kShapes[GetParam()];
  for (int sign : {1, -1}) {
    if (shape.kind == Kind::Polyline3d && sign < 0) continue;  // its own coordinates: no plane to mirror
    const std::string dxf = Drawing(shape, sign);
    for (bool ccw : {true, false}) {
      for (bool right : {true, false}) {
        const Case c{&shape, sign, ccw, right};
        SCOPED_TRACE(c.Name());
        CutWithCadhost(c, dxf);
        CutWithHorvik(c, dxf);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SeenFromAbove, ::testing::Range(0, static_cast<int>(std::size(kShapes))), [](const ::testing::TestParamInfo<int>& i) {
  return std::string(kShapes[i.param].name);
});

}  // namespace
