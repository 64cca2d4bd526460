// The closed chain walk on imported drawings with pieces shorter than the point tolerance: collinear
// pieces of a micrometre and less in an edge, a polyline that goes on through a piece of 0.6 um, an
// ARC of radius 0 at a corner (left out by the import). The walk goes round the way the user
// clicked, closes at the cut point without asking for a branch that is none, and the path keeps the
// side the user chose: its wire's path at the compensation is held to the reachable edge worked out
// on its own (nearer than the compensation nowhere, nothing the wire could remove left).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/PassClearance.h"
#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/path/NcDxfImporter.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/tests/DxfTextUtil.h"

namespace path_test {
namespace {

namespace reach = kes::reach;
using reach::Vertex;

constexpr double kComp = 0.1;

// The 40 x 30 plate's outline, counter-clockwise, with the given points inserted in its bottom
// edge (or at its corners).
std::vector<Vertex> Plate(std::vector<Vertex> bottom, std::vector<Vertex> right = {}) {
  std::vector<Vertex> v{{0, 0, 0}};
  v.insert(v.end(), bottom.begin(), bottom.end());
  v.push_back({40, 0, 0});
  v.insert(v.end(), right.begin(), right.end());
  v.push_back({40, 30, 0});
  v.push_back({0, 30, 0});
  return v;
}

// The outline as LINEs, one a straight piece (its arcs are the drawing's further entities), or as
// one closed LWPOLYLINE.
std::string AsLines(const std::vector<Vertex>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vertex& a = v[i];
    const Vertex& b = v[(i + 1) % v.size()];
    if (a.bulge == 0) s += dxf_text::Line(a.x, a.y, b.x, b.y);
  }
  return s;
}
std::string AsPolyline(const std::vector<Vertex>& v) {
  std::vector<dxf_text::V> vs;
  for (const Vertex& p : v) vs.push_back({p.x, p.y, p.bulge});
  return dxf_text::LwPolyline(1, vs);
}

struct Drawing {
  const char* name;
  std::vector<Vertex> outline;  // counter-clockwise, closed
  std::string extra;            // further entities of the file
  bool polyline;
};

struct Cut {
  const char* name;
  CAcGePoint2d thread, entry, way;
  bool ccw;    // the way clicked runs counter-clockwise round the plate
  bool right;  // the side typed
};

// Every drawing is cut from an entry in the bottom edge's left half and one in its right half,
// each way, each side, and from its corners.
const Cut kCuts[] = {
    {"left half, counter-clockwise, right", {10, -2}, {10, 0}, {15, 0}, true, true},
    {"left half, counter-clockwise, left", {10, 2}, {10, 0}, {15, 0}, true, false},
    {"left half, clockwise, right", {10, 2}, {10, 0}, {5, 0}, false, true},
    {"left half, clockwise, left", {10, -2}, {10, 0}, {5, 0}, false, false},
    {"right half, counter-clockwise, right", {30, -2}, {30, 0}, {35, 0}, true, true},
    {"right half, clockwise, left", {30, -2}, {30, 0}, {25, 0}, false, false},
    {"right half, clockwise, right", {30, 2}, {30, 0}, {25, 0}, false, true},
    {"corner (40,0), counter-clockwise, right", {42, -2}, {40, 0}, {40, 5}, true, true},
    {"corner (40,0), clockwise, right", {38, 2}, {40, 0}, {35, 0}, false, true},
    {"corner (0,0), clockwise, left", {-2, -2}, {0, 0}, {0, 5}, false, false},
};

class WalkTinyPieces : public PathFixture {
protected:
  void Import(const std::string& body) {
    CNcDxfImporter importer(nullptr, &view);
    importer.ReadText(dxf_text::Entities(body) + dxf_text::Eof());
  }
};

// Distance from p to the drawn outline (its arcs as chords of under 1 nm).
double ToOutline(const std::vector<Vertex>& v, double x, double y) {
  const std::vector<reach::Pt> pts = reach::Sample(v, true, 1e-9);
  double best = 1e300;
  for (size_t i = 0; i < pts.size(); ++i) {
    const reach::Pt& a = pts[i];
    const reach::Pt& b = pts[(i + 1) % pts.size()];
    best = std::fmin(best, passclear::Piece::Line(a.x, a.y, b.x, b.y).DistanceTo(x, y));
  }
  return best;
}

TEST_F(WalkTinyPieces, TheWalkKeepsTheWayAndTheSideClicked) {
  const Drawing drawings[] = {
      {"bottom edge with collinear pieces of 0.001 and 0.0005 in its middle",
       Plate({{20, 0, 0}, {20.001, 0, 0}, {20.0015, 0, 0}}), "", false},
      {"the same as one polyline", Plate({{20, 0, 0}, {20.001, 0, 0}, {20.0015, 0, 0}}), "", true},
      {"bottom edge with collinear pieces of 0.001 and 0.0005 at its end",
       Plate({{20, 0, 0}, {39.9985, 0, 0}, {39.9995, 0, 0}}), "", false},
      {"polyline going on through a piece of 0.6 um", Plate({{20, 0, 0}, {20.0006, 0, 0}}), "", true},
      {"polyline turning the corner through a piece of 0.6 um", Plate({{20, 0, 0}}, {{40, 0.0006, 0}}), "", true},
      {"ARC of radius 0 at a corner", Plate({{20, 0, 0}}), dxf_text::Arc(40, 0, 0, 0, 90), false},
      {"ARC of radius 0 at a corner, polyline", Plate({{20, 0, 0}}), dxf_text::Arc(40, 0, 0, 0, 90), true},
      {"ARC of radius 0.0001 at a corner", Plate({{20, 0, 0}}), dxf_text::Arc(40, 0, 0.0001, 0, 90), false},
      {"ARC of radius 0.0003 as the corner's fillet",
       Plate({{20, 0, 0}, {39.9997, 0, std::tan(kPi / 8)}}, {{40, 0.0003, 0}}),
       dxf_text::Arc(39.9997, 0.0003, 0.0003, 270, 360), false},
  };
  for (const Drawing& d : drawings) {
    for (const Cut& c : kCuts) [&] {
      SCOPED_TRACE(std::string(d.name) + ": " + c.name);
      view.db.RemoveAll();
      view.lines.clear();
      Import((d.polyline ? AsPolyline(d.outline) : AsLines(d.outline)) + d.extra);
      Start<CNcCmdPathLinkClosed>();
      Type((std::to_string(c.thread.x) + "," + std::to_string(c.thread.y)).c_str());
      Click(c.entry.x, c.entry.y);
      Move(c.way.x, c.way.y);
      Click(c.way.x, c.way.y);
      std::string said;
      for (const std::string& l : view.lines) said += l + "\n";
      ASSERT_EQ("<Create Path By Chain-Loop>Please pick offset direction(L=left,R=right,N=none):", LastLine()) << said;
      Type(c.right ? "R" : "L");
      ASSERT_FALSE(Running());
      auto paths = Paths();
      ASSERT_EQ(1u, paths.size());
      CAcGePath2d& g = *paths[0]->GetGePath();
      EXPECT_EQ(g.GetSide(), c.right ? 2 : 1);
      ExpectChained(g);
      // The path: from the entry round the outline back to it, the way clicked, its members the
      // drawn pieces (each starting where the one before ends, the entry among them, as near as the
      // drawing tells points apart).
      ASSERT_GT(g.GetCount(), 2);
      EXPECT_LT(StartOf(g.GetAt(1)).DistanceTo(c.entry), 0.001);
      EXPECT_LT(EndOf(g.GetAt(g.GetCount() - 1)).DistanceTo(c.entry), 0.001);
      double area = 0, walked = 0, worst = 0;
      for (int i = 1; i < g.GetCount(); ++i) {
        CAcGeCurve2d* k = g.GetAt(i);
        double len = 0;
        k->GetLength(len);
        walked += len;
        CAcGePoint2d a = StartOf(k), b = EndOf(k);
        area += a.x * b.y - b.x * a.y;
        for (int s = 0; s <= 20; ++s) {
          CAcGePoint2d p;
          if (k->GetPointAtParam(s / 20.0, p)) worst = std::fmax(worst, ToOutline(d.outline, p.x, p.y));
        }
      }
      EXPECT_LT(worst, 1e-6);
      EXPECT_NEAR(walked, 140, 0.002);
      EXPECT_EQ(area > 0, c.ccw) << "twice the area " << area;
      // The wire's path at the compensation against the reachable edge of the side chosen.
      reach::Contour drawn{d.outline, true};
      const reach::Side side = c.right == c.ccw ? reach::Side::Right : reach::Side::Left;
      const reach::Reach edge = reach::ReachableEdge(drawn, side, kComp, {c.entry.x, c.entry.y});
      ASSERT_EQ(edge.verdict, reach::Verdict::Cut) << reach::Describe(edge);
      double comp = 0;
      EXPECT_EQ(NcCheckPathClearance(*paths[0], comp).fault, passclear::Fault::None);
      std::vector<passclear::Piece> contour, wire;
      ASSERT_TRUE(NcCompensatedContour(*paths[0], contour, wire, comp));
      ASSERT_FALSE(wire.empty());
      std::vector<Vertex> run;
      for (const passclear::Piece& p : wire) run.push_back({p.ax, p.ay, p.arc ? std::tan(p.sweep / 4) : 0.0});
      run.push_back({wire.back().bx, wire.back().by, 0});
      EXPECT_EQ(reach::Judge(drawn, kComp, edge, false, {run}), "");
    }();
  }
}

}  // namespace
}  // namespace path_test
