// Features closed at the face where the part is largest: the contour there runs over its own way
// where the walls of a slot passed each other, and a pass offset node by node runs down into the
// slot and back. The passes the bridge makes of them are held to the oracle of the taper wire
// (common/path/testing), which knows nothing of how they were made.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/CrossedWalls.h"
#include "common/path/TaperMouthBridge.h"
#include "common/path/testing/SlotPlate.h"
#include "common/path/testing/TaperEdge.h"

namespace {

using passclear::CrossPoint;
using passclear::Piece;
using passclear::WireNode;
namespace reach = kes::reach;

std::vector<Piece> Lines(const std::vector<reach::Pt>& v, bool closed) {
  std::vector<Piece> out;
  for (size_t i = 0; i + 1 < v.size() + (closed ? 1 : 0); ++i) {
    const reach::Pt &a = v[i], &b = v[(i + 1) % v.size()];
    out.push_back(Piece::Line(a.x, a.y, b.x, b.y));
  }
  return out;
}

// The 40 x 30 plate with a slot (left wall x, width w, depth h) on its top edge, each edge moved
// outwards by g on its own (no corner cut out): the slot narrower by 2g, its walls passed each
// other where 2g is more than w.
std::vector<reach::Pt> GrownPlate(double x, double w, double h, double g) {
  return {{-g, -g}, {40 + g, -g}, {40 + g, 30 + g}, {x + w - g, 30 + g}, {x + w - g, 30 - h + g},
          {x + g, 30 - h + g}, {x + g, 30 + g}, {-g, 30 + g}};
}

TEST(CrossedWalls, FindsWhereTheContourRunsOverItsOwnWay) {
  struct Row {
    const char* name;
    std::vector<reach::Pt> contour;
    bool closed;
    bool crossed;
    double x, y;  // a point the crossing lies within 0.01 of
  };
  const Row rows[] = {
      {"slot 0.15 closed by a lean of 0.0786", GrownPlate(20, 0.15, 8, 0.0786), true, true, 20.075, 30.0786},
      {"slot 0.15 open at a lean of 0.07", GrownPlate(20, 0.15, 8, 0.07), true, false, 0, 0},
      {"slot 0.15 as drawn", GrownPlate(20, 0.15, 8, 0), true, false, 0, 0},
      // Walls slanting into a V whose sides pass each other below the mouth.
      {"a notch whose sides cross", {{0, 0}, {10, 0}, {10, 10}, {5.2, 10}, {4.6, 4}, {5.4, 4}, {4.8, 10}, {0, 10}},
       true, true, 5, 8},
      // A slot closed to a point: the walls and the floor kept as pieces of no length.
      {"slot closed to a point",
       {{0, 0}, {40, 0}, {40, 30}, {20.075, 30}, {20.075, 30}, {20.075, 30}, {20.075, 30}, {0, 30}},
       true,
       false,
       0,
       0},
      // An open contour that comes back to its start is no crossing there.
      {"an open square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, false, false, 0, 0},
      // A point that is no number meets nothing.
      {"a point that is no number", {{0, 0}, {10, 0}, {std::nan(""), 10}, {0, 10}}, true, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<CrossPoint> c = passclear::ContourCrossings(Lines(r.contour, r.closed), r.closed);
    EXPECT_EQ(!c.empty(), r.crossed);
    for (const CrossPoint& p : c) EXPECT_LT(std::hypot(p.x - r.x, p.y - r.y), 0.01) << p.x << " " << p.y;
  }
}

reach::TaperPath PathOf(const std::vector<WireNode>& recs) {
  reach::TaperPath path(1);
  for (const WireNode& w : recs) path[0].push_back({{w.lx, w.ly}, {w.ux, w.uy}});
  return path;
}

// Slots of several widths, depths and places, closed at the face where the part is largest by
// leans either way, cut at several compensations: the passes as each face's offset node by node
// makes them (down into the slot, the walls' offsets crossed) run through the part; bridged, they
// hold to the oracle at every height and leave nothing the wire could remove at either face.
TEST(CrossedWalls, PassesIntoSlotsClosedAtOneFaceGoAcrossAtBoth) {
  int cases = 0;
  for (double w : {0.02, 0.1, 0.15, 0.3})
    for (double lean : {0.0786, 0.2})
      for (double comp : {0.05, 0.1, 0.25})
        for (double depth : {0.5, 8.0})
          for (double x : {3.0, 20.0})
            for (bool drawnAbove : {false, true}) {
              if (!(w < 2 * lean)) continue;  // open at both faces: no closed feature
              const std::string name = "w " + std::to_string(w) + " lean " + std::to_string(lean) + " comp " +
                                       std::to_string(comp) + " depth " + std::to_string(depth) + " at " +
                                       std::to_string(x) + (drawnAbove ? " drawn above" : " drawn below");
              SCOPED_TRACE(name);
              ++cases;
              const reach::OpenSlot slot{x, w, depth};
              reach::Taper t;
              for (const reach::Pt& p : reach::SlotPlate({slot})) t.contour.v.push_back({p.x, p.y, 0});
              t.side = reach::Side::Right;
              t.comp = comp;
              t.drawn = drawnAbove ? 1 : 0;
              t.growth = drawnAbove ? -lean : lean;
              // The face where the part is largest is the one away from the drawn one.
              const double gLower = drawnAbove ? lean : 0, gUpper = drawnAbove ? 0 : lean;
              const std::vector<reach::Pt> lower = reach::SlotPlatePass(slot, comp + gLower, true);
              const std::vector<reach::Pt> upper = reach::SlotPlatePass(slot, comp + gUpper, true);
              std::vector<WireNode> recs;
              for (size_t i = 0; i < lower.size(); ++i) recs.push_back({lower[i].x, lower[i].y, upper[i].x, upper[i].y});
              EXPECT_NE(reach::JudgeTaper(t, {0, 0}, false, PathOf(recs)), "") << "the fixture shows no fault";
              const passclear::TaperMouthBridge mouths(Lines(GrownPlate(x, w, depth, gLower), true),
                                                       Lines(GrownPlate(x, w, depth, gUpper), true), true, 1);
              EXPECT_TRUE(mouths.Bridge(recs, comp));
              EXPECT_EQ(reach::JudgeTaper(t, {0, 0}, false, PathOf(recs)), "");
              EXPECT_NEAR(std::hypot(recs.front().lx - recs.back().lx, recs.front().ly - recs.back().ly), 0, 1e-9);
              EXPECT_NEAR(std::hypot(recs.front().ux - recs.back().ux, recs.front().uy - recs.back().uy), 0, 1e-9);
            }
  EXPECT_GT(cases, 0);
}

}  // namespace
