// The multi-pass builder's passes beside a slot narrower than the wire's path, held to the edge the
// wire can reach worked out on its own: each pass goes across the slot's mouth between the circles
// of its compensation about the mouth's corners, keeps the compensation and leaves nothing the wire
// could remove; a slot wide enough is entered, not rounded over. So are the passes round plates
// whose corners are fillets far smaller than the compensation, inside and outside, and beside
// slots whose walls are not parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

namespace reach = kes::reach;

// The pass list as one open run of vertices with the bulges of the pieces leaving them.
reach::Path RunOf(const CNcTrackSegList& list) {
  std::vector<reach::Vertex> run;
  for (CNcTrackSeg* s : Segs(list)) {
    double sx, sy, ex, ey, bulge = 0;
    s->GetStartPoint(sx, sy);
    s->GetForwardVertex(ex, ey, bulge);
    if (run.empty()) run.push_back({sx, sy, 0});
    run.back().bulge = s->m_nKind == kNcSegArc ? bulge : 0.0;
    run.push_back({ex, ey, 0});
  }
  return {run};
}

struct Slot {
  const char* name;
  double width, floor;
  double passes[2];  // the two passes' distances from the contour
};

TEST(PassBuilderMouths, APassGoesAcrossANarrowSlotsMouthBetweenTheCirclesAboutItsCorners) {
  const std::vector<Slot> slots = {
      {"slot 0.199 wide, passes at 0.2 and 0.1", 0.199, 24.87862886, {0.2, 0.1}},
      {"slot 0.399 wide, passes at 0.2 and 0.1", 0.399, 26.01708996, {0.2, 0.1}},
      {"slot 0.15 wide, passes at 0.12 and 0.1", 0.15, 22, {0.12, 0.1}},
  };
  for (const Slot& k : slots) {
    SCOPED_TRACE(k.name);
    const double x1 = 20 + k.width;
    // Entered from outside at (20, 0), counter-clockwise, the wire on the right: outside.
    BuilderBench b(MakePath(20, -2, {{20, 0}, {40, 0}, {40, 30}, {x1, 30}, {x1, k.floor}, {20, k.floor}, {20, 30}, {0, 30},
                                     {0, 0}, {20, 0}},
                            true),
                   [](CNcSettings& s) {
                     s.m_GY_doTaiJie = 0.0;
                     s.m_GY_nTimes = 1;
                     s.m_GY_doOverCut = 0.0;
                     s.m_GY_nClearAngle = 0;
                   });
    b.builder->m_nOffsetSide = 2;
    b.builder->m_param[0].m_doOffset = k.passes[0];
    b.builder->m_param[1].m_doOffset = k.passes[1];
    ASSERT_EQ(b.builder->Build(), 1);
    ASSERT_EQ(b.builder->m_nEffectiveLastPass, 1);
    const reach::Contour drawn{{{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {x1, 30, 0}, {x1, k.floor, 0}, {20, k.floor, 0}, {20, 30, 0}, {0, 30, 0}},
                               true};
    for (int pass = 0; pass <= 1; ++pass) {
      SCOPED_TRACE(pass);
      const double d = k.passes[pass];
      const reach::Reach edge = reach::ReachableEdge(drawn, reach::Side::Right, d, {20, 0});
      ASSERT_EQ(edge.verdict, reach::Verdict::Cut) << reach::Describe(edge);
      const reach::Path wire = RunOf(b.builder->m_mainPass[pass]);
      EXPECT_EQ(reach::Judge(drawn, d, edge, false, wire), "");
      EXPECT_EQ(reach::CheckSwept(drawn, d, edge.edge, wire), "");
      // It comes down over the mouth's middle to where the circles cross, when the slot is narrower
      // than the pass's path; a wider one it enters.
      double lowest = 1e9;
      for (const reach::Vertex& v : wire.front())
        if (v.x > 20 && v.x < x1) lowest = std::fmin(lowest, v.y);
      if (k.width < 2 * d) EXPECT_NEAR(lowest, 30 + std::sqrt(d * d - k.width * k.width / 4), 1e-6);
      else EXPECT_NEAR(lowest, k.floor + d, 1e-6);
    }
  }
}

// A closed drawing as a vertex loop (counter-clockwise, bulges of the pieces leaving each vertex)
// walked from the middle of its first piece, a line.
std::vector<PathStep> StepsOf(const std::vector<reach::Vertex>& v, bool ccw) {
  const size_t n = v.size();
  const reach::Vertex mid{(v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2, 0};
  // The piece from a to b with the bulge as a step, walked forwards or backwards.
  auto step = [](const reach::Vertex& a, const reach::Vertex& b, double bulge) {
    if (std::fabs(bulge) < 1e-12) return PathStep{b.x, b.y};
    const double dx = b.x - a.x, dy = b.y - a.y, c = std::hypot(dx, dy), sweep = 4 * std::atan(bulge);
    const double r = c / (2 * std::sin(std::fabs(sweep) / 2)), h = r * std::cos(sweep / 2) * (bulge > 0 ? 1 : -1);
    return PathStep{b.x, b.y, true, (a.x + b.x) / 2 - h * dy / c, (a.y + b.y) / 2 + h * dx / c, bulge > 0 ? 0 : 1};
  };
  std::vector<PathStep> steps{{mid.x, mid.y}};
  if (ccw) {
    steps.push_back({v[1].x, v[1].y});
    for (size_t k = 1; k < n; ++k) steps.push_back(step(v[k], v[(k + 1) % n], v[k].bulge));
    steps.push_back({mid.x, mid.y});
  } else {
    steps.push_back({v[0].x, v[0].y});
    for (size_t k = n; k > 1; --k) steps.push_back(step(v[k % n], v[k - 1], -v[k - 1].bulge));
    steps.push_back({mid.x, mid.y});
  }
  return steps;
}

TEST(PassBuilderReach, PassesRoundSmallFilletsAndSlantedSlotsKeepTheEdge) {
  const double q = std::tan(3.14159265358979323846 / 8);
  auto filleted = [q](double r) {
    return std::vector<reach::Vertex>{{r, 0, 0},          {40 - r, 0, q}, {40, r, 0}, {40, 30 - r, q},
                                      {40 - r, 30, 0},    {r, 30, q},     {0, 30 - r, 0}, {0, r, q}};
  };
  struct Case {
    std::string name;
    std::vector<reach::Vertex> drawn;
    bool outside;
  };
  std::vector<Case> cases;
  for (double r : {0.001, 0.002, 0.005, 0.01})
    for (bool outside : {false, true})
      cases.push_back({"plate with fillets of r " + std::to_string(r) + (outside ? ", outside" : ", inside"),
                       filleted(r), outside});
  cases.push_back({"slot narrowing from 0.2 to 0.15, outside",
                   {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.2, 30, 0}, {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}},
                   true});
  cases.push_back({"slot widening from 0.15 to 0.3, outside",
                   {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0}, {20.3, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}},
                   true});
  // Each also with a boss of 2 left standing before the entry and cut once with an allowance of
  // 0.06: the passes then leave the boss, and only their clearance is held.
  // The two passes 0.02 apart, the last at 0.1 or the first at 0.22 (the widening slot's floor
  // then under the first pass's path).
  const double passes[][2] = {{0.12, 0.1}, {0.22, 0.2}};
  for (const Case& k : cases)
    for (bool ccw : {true, false})
      for (bool boss : {false, true})
        for (const auto& at : passes) {
      SCOPED_TRACE(k.name + (ccw ? "" : ", clockwise") + (boss ? ", boss 2" : "") + ", passes at " +
                   std::to_string(at[0]));
      const double entryX = (k.drawn[0].x + k.drawn[1].x) / 2;
      BuilderBench b(MakePath(entryX, k.outside ? -2 : 5, StepsOf(k.drawn, ccw), true),
                     boss ? [](CNcSettings& s) {
                       s.m_GY_doTaiJie = 2.0;
                       s.m_GY_bTaiJieOneTime = 1;
                       s.m_GY_doOffsetOfTaiJie = 0.06;
                       s.m_GY_nTimes = 1;
                       s.m_GY_doOverCut = 0.0;
                       s.m_GY_nClearAngle = 0;
                     }
                          : [](CNcSettings& s) {
                              s.m_GY_doTaiJie = 0.0;
                              s.m_GY_nTimes = 1;
                              s.m_GY_doOverCut = 0.0;
                              s.m_GY_nClearAngle = 0;
                            });
      // Outside a counter-clockwise outline the wire runs on its right.
      const bool right = k.outside == ccw;
      b.builder->m_nOffsetSide = right ? 2 : 1;
      b.builder->m_doWireOffset = at[1];
      b.builder->m_param[0].m_doOffset = at[0];
      b.builder->m_param[1].m_doOffset = at[1];
      ASSERT_EQ(b.builder->Build(), 1);
      ASSERT_EQ(b.builder->m_nEffectiveLastPass, 1);
      const reach::Contour drawn{k.drawn, true};
      for (int pass = 0; pass <= 1; ++pass) {
        SCOPED_TRACE(pass);
        const double d = b.builder->m_param[pass].m_doOffset;
        const reach::Reach edge =
            reach::ReachableEdge(drawn, k.outside ? reach::Side::Right : reach::Side::Left, d, {entryX, k.drawn[0].y});
        ASSERT_EQ(edge.verdict, reach::Verdict::Cut) << reach::Describe(edge);
        const reach::Path wire = RunOf(b.builder->m_mainPass[pass]);
        if (boss) {
          EXPECT_EQ(reach::CheckClearance(drawn, d, wire), "");
          continue;
        }
        EXPECT_EQ(reach::Judge(drawn, d, edge, false, wire), "");
        EXPECT_EQ(reach::CheckSwept(drawn, d, edge.edge, wire), "");
      }
    }
}

}  // namespace

// Slots 8 deep in the plate's top edge exactly as wide as the last pass's path (twice 0.13), a
// micrometre wider, a micrometre or 20 micrometres narrower: straight (its walls upright at x 20
// and 20 + w) or bent round a quarter of a circle about (28, 30) (its walls concentric arcs of
// radius 8 and 8 less its width, its floor a line across at x 28). The first pass, at 0.18, never
// fits and goes across between the circles about the mouth's corners; the last goes down a slot
// its path fits to the floor's offset and across a narrower one. Each pass keeps its offset and
// leaves nothing its wire could reach.
TEST(PassBuilderMouths, ALastPassGoesDownASlotExactlyAsWideAsItsPath) {
  const double q = std::tan(3.14159265358979323846 / 8), d = 0.13;
  struct Row {
    const char* name;
    bool bent;
    double wider;  // than the last pass's path
  };
  const Row rows[] = {
      {"straight, exactly the path", false, 0},          {"straight, a micrometre wider", false, 1e-3},
      {"straight, a micrometre narrower", false, -1e-3}, {"straight, 20 micrometres narrower", false, -2e-2},
      {"bent, exactly the path", true, 0},               {"bent, a micrometre wider", true, 1e-3},
      {"bent, a micrometre narrower", true, -1e-3},      {"bent, 20 micrometres narrower", true, -2e-2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double w = 2 * d + r.wider;
    std::vector<reach::Vertex> plate = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}};
    if (r.bent)
      plate.insert(plate.end(), {{20 + w, 30, q}, {28, 22 + w, 0}, {28, 22, -q}, {20, 30, 0}});
    else
      plate.insert(plate.end(), {{20 + w, 30, 0}, {20 + w, 22, 0}, {20, 22, 0}, {20, 30, 0}});
    plate.push_back({0, 30, 0});
    BuilderBench b(MakePath(20, -2, StepsOf(plate, true), true), [](CNcSettings& s) {
      s.m_GY_doTaiJie = 0.0;
      s.m_GY_nTimes = 1;
      s.m_GY_doOverCut = 0.0;
      s.m_GY_nClearAngle = 0;
    });
    b.builder->m_nOffsetSide = 2;
    b.builder->m_doWireOffset = d;
    b.builder->m_param[0].m_doOffset = 0.18;
    b.builder->m_param[1].m_doOffset = d;
    ASSERT_EQ(b.builder->Build(), 1);
    ASSERT_EQ(b.builder->m_nEffectiveLastPass, 1);
    const reach::Contour drawn{plate, true};
    for (int pass = 0; pass <= 1; ++pass) {
      SCOPED_TRACE(pass);
      const double o = b.builder->m_param[pass].m_doOffset;
      const reach::Reach edge = reach::ReachableEdge(drawn, reach::Side::Right, o, {20, 0});
      ASSERT_EQ(edge.verdict, reach::Verdict::Cut) << reach::Describe(edge);
      const reach::Path wire = RunOf(b.builder->m_mainPass[pass]);
      EXPECT_EQ(reach::Judge(drawn, o, edge, false, wire), "");
      EXPECT_EQ(reach::CheckSwept(drawn, o, edge.edge, wire), "");
      // How near the pass's corners come to the slot's floor: the offset where it goes down.
      const reach::Pt f0 = r.bent ? reach::Pt{28, 22 + w} : reach::Pt{20 + w, 22}, f1 = r.bent ? reach::Pt{28, 22} : reach::Pt{20, 22};
      double nearest = 1e9;
      for (const reach::Vertex& v : wire.front()) {
        const double fx = f1.x - f0.x, fy = f1.y - f0.y;
        const double t = std::fmax(0.0, std::fmin(1.0, ((v.x - f0.x) * fx + (v.y - f0.y) * fy) / (fx * fx + fy * fy)));
        nearest = std::fmin(nearest, std::hypot(v.x - f0.x - t * fx, v.y - f0.y - t * fy));
      }
      if (pass == 1 && r.wider >= 0)
        EXPECT_NEAR(nearest, o, 1e-6);
      else
        EXPECT_GT(nearest, 7.0);
    }
  }
}

// One pass at 0.13 round the plate whose top edge holds a slot 8 deep at x 20 exactly as wide as
// the pass's path (or 20 micrometres narrower): straight, or round-ended (its walls down to a half
// circle of radius 0.13, the arcs the builder cuts it into made their chords, as their offsets
// vanish), the chain entered on the plate's bottom edge or on the slot itself (the middle of its
// floor or of a wall, threaded above the mouth), so that the stretch the joins cut out holds the
// chain's start. The pass goes down the slot it fits, to the floor's offset (the round end's
// centre), and across the narrower one (entered on either wall, it starts over the mouth);
// it keeps its offset and leaves nothing its wire could reach from the entry. So does a slot bent
// by 120 degrees half way down.
TEST(PassBuilderMouths, APassGoesDownASlotAsWideAsItsPathOverTheChainsStartOrRoundEnded) {
  const double d = 0.13;
  struct Row {
    const char* name;
    bool round;
    int first;  // the plate's piece the chain starts in the middle of (0 its bottom edge)
    double bent = 0;  // degrees the slot turns clockwise 4 down (its arm on 3, its end square)
  };
  // The plate's pieces: 0 bottom, 1 right, 2 top right of the slot, 3 the slot's right wall, 4 its
  // floor, 5 its left wall, 6 top left, 7 left.
  const Row rows[] = {
      {"straight, entered on the bottom edge", false, 0},
      {"round-ended, entered on the bottom edge", true, 0},
      {"straight, entered on the floor", false, 4},
      {"straight, entered on the left wall", false, 5},
      {"straight, entered on the right wall", false, 3},
      {"round-ended, entered on the right wall", true, 3},
      {"bent by 120 degrees, entered on the bottom edge", false, 0, 120},
  };
  for (const Row& r : rows)
    for (const double wider : {0.0, -2e-2}) {
      SCOPED_TRACE(r.name);
      SCOPED_TRACE(wider == 0 ? "exactly the path" : "20 micrometres narrower");
      const double w = 2 * d + wider;
      std::vector<reach::Vertex> plate = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20 + w, 30, 0}};
      // A bent slot's middle line: down from (20 + w / 2, 30) to the bend, on along u2 to its end;
      // its walls that line moved w / 2 either side, meeting at the bend.
      const double h = w / 2, turn = r.bent * 3.14159265358979323846 / 180;
      const reach::Pt m1{20 + h, 26}, u2{-std::sin(turn), -std::cos(turn)}, m2{m1.x + 3 * u2.x, m1.y + 3 * u2.y};
      auto wall = [&](double s) {
        // The first arm's wall x = 20 + h + s meets the second's, the middle line moved s to its
        // left.
        const reach::Pt c{m1.x - s * u2.y, m1.y + s * u2.x};
        const double t = (20 + h + s - c.x) / u2.x;
        return std::pair<reach::Pt, reach::Pt>{{20 + h + s, c.y + t * u2.y}, {m2.x - s * u2.y, m2.y + s * u2.x}};
      };
      if (r.bent != 0) {
        const auto east = wall(h), west = wall(-h);
        plate.insert(plate.end(), {{east.first.x, east.first.y, 0}, {east.second.x, east.second.y, 0},
                                   {west.second.x, west.second.y, 0}, {west.first.x, west.first.y, 0}});
      } else if (r.round)
        plate.insert(plate.end(), {{20 + w, 22 + w / 2, -1}, {20, 22 + w / 2, 0}});
      else
        plate.insert(plate.end(), {{20 + w, 22, 0}, {20, 22, 0}});
      plate.insert(plate.end(), {{20, 30, 0}, {0, 30, 0}});
      std::rotate(plate.begin(), plate.begin() + r.first, plate.end());
      // The entry: the middle of the first piece (the round end's middle is not its chord's).
      const reach::Pt entry{(plate[0].x + plate[1].x) / 2, (plate[0].y + plate[1].y) / 2};
      const reach::Pt thread = r.first == 0 ? reach::Pt{20, -2} : reach::Pt{20 + w / 2, 32};
      BuilderBench b(MakePath(thread.x, thread.y, StepsOf(plate, true), true), [](CNcSettings& s) {
        s.m_GY_doTaiJie = 0.0;
        s.m_GY_nTimes = 0;
        s.m_GY_doOverCut = 0.0;
        s.m_GY_nClearAngle = 0;
      });
      b.builder->m_nOffsetSide = 2;
      b.builder->m_doWireOffset = d;
      b.builder->m_param[0].m_doOffset = d;
      ASSERT_EQ(b.builder->Build(), 1);
      ASSERT_EQ(b.builder->m_nEffectiveLastPass, 0);
      const reach::Contour drawn{plate, true};
      const reach::Reach edge = reach::ReachableEdge(drawn, reach::Side::Right, d, entry);
      ASSERT_EQ(edge.verdict, reach::Verdict::Cut) << reach::Describe(edge);
      const reach::Path wire = RunOf(b.builder->m_mainPass[0]);
      EXPECT_EQ(reach::Judge(drawn, d, edge, false, wire), "");
      EXPECT_EQ(reach::CheckSwept(drawn, d, edge.edge, wire), "");
      // How deep the pass goes into the slot: to the floor's offset (the round end's centre), or
      // not below the mouth.
      double deepest = 1e9, toEnd = 1e9;
      const reach::Pt end{m2.x - d * u2.x, m2.y - d * u2.y};
      for (const reach::Vertex& v : wire.front()) {
        if (v.x > 20 && v.x < 20 + w) deepest = std::fmin(deepest, v.y);
        toEnd = std::fmin(toEnd, std::hypot(v.x - end.x, v.y - end.y));
      }
      if (wider < 0)
        EXPECT_GT(deepest, 29.9);
      else if (r.bent != 0)
        EXPECT_LT(toEnd, 1e-6);  // at the end's offset on the middle line
      else
        EXPECT_NEAR(deepest, r.round ? 22 + w / 2 : 22 + d, 1e-6);
    }
}
