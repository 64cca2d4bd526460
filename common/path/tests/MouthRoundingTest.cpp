// The mouths a pass goes across, rounded: drawn plates with the passes the programs make of them
// (lines at the compensation, square corners outside, a straight line over a slot too narrow to
// enter), held to the edge the wire can reach worked out on its own: after rounding the pass keeps
// the compensation and leaves nothing the wire could remove at the mouth; where there is no mouth
// (a slot wide enough to enter, a tab) the pass is left as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/path/MouthRounding.h"
#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "common/path/tests/PieceRing.h"

namespace {

using passclear::Piece;

using kes::reach::Pt;
using piecetest::Ring;

kes::reach::Contour Drawn(const std::vector<Pt>& pts) {
  kes::reach::Contour c;
  for (const Pt& p : pts) c.v.push_back({p.x, p.y, 0});
  return c;
}

kes::reach::Path WireOf(const std::vector<Piece>& pass) {
  std::vector<kes::reach::Vertex> run;
  for (const Piece& p : pass) run.push_back({p.ax, p.ay, p.arc ? std::tan(p.sweep / 4) : 0.0});
  run.push_back({pass.back().bx, pass.back().by, 0});
  return {run};
}

// The pieces of a rounded pass, held to the oracle: nothing left that the wire could reach, the
// compensation kept, and nowhere standing off.
std::vector<Piece> ExpectRoundedHeld(const kes::reach::Contour& drawn, double c, const kes::reach::Reach& reach,
                                     const std::vector<passclear::RoundedPiece>& out) {
  std::vector<Piece> rounded;
  for (const passclear::RoundedPiece& r : out) rounded.push_back(r.piece);
  EXPECT_EQ(kes::reach::CheckSwept(drawn, c, reach.edge, WireOf(rounded)), "");
  EXPECT_EQ(kes::reach::CheckClearance(drawn, c, WireOf(rounded)), "");
  EXPECT_EQ(kes::reach::CheckFar(drawn, c, WireOf(rounded)), "");
  return rounded;
}

// The 40 x 30 plate, counter-clockwise, with a feature on its top edge between x 20 and 20 + w:
// a slot open at the top down to y 24, or a tab up to y 32.
std::vector<Pt> Plate(double w, bool tab) {
  const double y = tab ? 32 : 24;
  return {{0, 0}, {40, 0}, {40, 30}, {20 + w, 30}, {20 + w, y}, {20, y}, {20, 30}, {0, 30}};
}

// The plate with a slot narrowing from 0.2 at its mouth to 0.15 at its floor 8 deep.
std::vector<Pt> Narrowing() { return {{0, 0}, {40, 0}, {40, 30}, {20.2, 30}, {20.15, 22}, {20, 22}, {20, 30}, {0, 30}}; }

struct Case {
  const char* name;
  std::vector<Pt> contour;
  std::vector<Pt> pass;  // the program's pass, closed, right of the contour at 0.1
  bool rounded;
  bool leftBefore;  // the straight pass leaves material beyond the tolerance
  bool into = false;  // the pass runs down into the feature: rounded only when asked to take it
};

TEST(MouthRounding, APassOverANarrowMouthFollowsTheCirclesAboutItsCorners) {
  const double c = 0.1;
  const std::vector<Case> cases = {
      // A slot a micrometre narrower than the wire's path: the arcs cross 0.00999 over the mouth,
      // the straight pass stands 0.1 over it.
      {"slot 0.199 wide", Plate(0.199, false),
       {{20, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {-0.1, 30.1}, {-0.1, -0.1}}, true, true},
      // Narrower: the straight pass stands within the tolerance of the walls' tops, but the arcs
      // cross 0.066 over the mouth.
      {"slot 0.15 wide, the pass starting over its mouth", Plate(0.15, false),
       {{20.075, 30.1}, {-0.1, 30.1}, {-0.1, -0.1}, {40.1, -0.1}, {40.1, 30.1}}, true, false},
      // Widening from 0.15 at its mouth to 0.3 at its floor: the offsets of its walls cross under
      // the mouth and part again, and the pass runs down into the slot and back up out of it.
      {"slot widening from 0.15 to 0.3, the pass going into it",
       {{0, 0}, {40, 0}, {40, 30}, {20.15, 30}, {20.3, 22}, {20, 22}, {20, 30}, {0, 30}},
       {{20, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {20.048107, 30.1}, {20.198107, 22.1}, {20.1, 22.1}, {20.1, 30.1},
        {-0.1, 30.1}, {-0.1, -0.1}},
       true, false},
      // Narrowing from 0.2 at its mouth, exactly the wire's path, to 0.15 at its floor: the
      // circles about the mouth's corners touch on the mouth, where the offsets of its walls
      // cross; the pass turns square over the mouth and runs straight down to that crossing and
      // back up, or (entered on the slot's floor) starts there.
      {"slot narrowing from 0.2 to 0.15, the pass turning square over its mouth", Narrowing(),
       {{20, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {20.100623046894075, 30.1}, {20.1, 30.000312496948464}, {20.1, 30.1},
        {-0.1, 30.1}, {-0.1, -0.1}},
       true, false},
      {"slot narrowing from 0.2 to 0.15, the pass starting at the crossing under its mouth", Narrowing(),
       {{20.1, 30.000312496948464}, {20.1, 30.1}, {-0.1, 30.1}, {-0.1, -0.1}, {40.1, -0.1}, {40.1, 30.1},
        {20.100623046894075, 30.1}},
       true, false},
      {"slot 0.25 wide, entered", Plate(0.25, false),
       {{20, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {20.15, 30.1}, {20.15, 24.1}, {20.1, 24.1}, {20.1, 30.1}, {-0.1, 30.1},
        {-0.1, -0.1}},
       false, false},
      {"tab 0.15 wide", Plate(0.15, true),
       {{20, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {20.25, 30.1}, {20.25, 32.1}, {19.9, 32.1}, {19.9, 30.1}, {-0.1, 30.1},
        {-0.1, -0.1}},
       false, false},
      // The slot 0.15 wide with a pass made node by node (as the taper engine's faces are): down the
      // crossed offsets of its walls and up again.
      {"slot 0.15 wide, the pass running into it", Plate(0.15, false),
       {{20, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {20.05, 30.1}, {20.05, 24.1}, {20.1, 24.1}, {20.1, 30.1}, {-0.1, 30.1},
        {-0.1, -0.1}},
       true, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<Piece> contour = Ring(k.contour), pass = Ring(k.pass);
    std::vector<passclear::RoundedPiece> out;
    ASSERT_EQ(passclear::RoundMouths(contour, true, pass, c, 1, out, k.into), k.rounded);
    // A wide slot or a tab has no mouth to round either way; a pass into a feature behind a mouth
    // too narrow for it is rounded either way, outside an outline.
    std::vector<passclear::RoundedPiece> other;
    if (k.into || !k.rounded) {
      EXPECT_EQ(passclear::RoundMouths(contour, true, pass, c, 1, other, !k.into), k.rounded);
    }
    const kes::reach::Contour drawn = Drawn(k.contour);
    const kes::reach::Reach reach = kes::reach::ReachableEdge(drawn, kes::reach::Side::Right, c, {20, 0});
    ASSERT_EQ(reach.verdict, kes::reach::Verdict::Cut) << kes::reach::Describe(reach);
    if (!k.rounded) {
      EXPECT_TRUE(out.empty());
      EXPECT_EQ(kes::reach::CheckSwept(drawn, c, reach.edge, WireOf(pass)), "");
      continue;
    }
    // The straight pass leaves material at the mouth (where it stands off beyond the tolerance);
    // the rounded one none, and keeps the compensation.
    if (k.leftBefore) { EXPECT_NE(kes::reach::CheckSwept(drawn, c, reach.edge, WireOf(pass)), ""); }
    const std::vector<Piece> rounded = ExpectRoundedHeld(drawn, c, reach, out);
    // One run, closed, its pieces the pass's own or cut from them, and two arcs about the mouth's
    // corners crossing over its middle at the height the circles cross.
    int arcs = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const Piece& p = out[i].piece;
      const Piece& q = out[(i + 1) % out.size()].piece;
      EXPECT_LT(std::hypot(p.bx - q.ax, p.by - q.ay), 1e-9) << "a gap after piece " << i;
      if (out[i].from < 0) {
        ++arcs;
        EXPECT_NEAR(p.r, c, 1e-12);
        EXPECT_NEAR(std::fabs(p.cy - 30), 0, 1e-12);
      } else if (!out[i].trimmed) {
        const Piece& was = pass[static_cast<size_t>(out[i].from)];
        EXPECT_EQ(std::hypot(was.ax - p.ax, was.ay - p.ay) + std::hypot(was.bx - p.bx, was.by - p.by), 0);
      }
    }
    EXPECT_EQ(arcs, 2);
    const double w = k.contour[3].x - 20;
    double lowest = 1e9;
    for (const Piece& p : rounded)
      for (const Pt& e : {Pt{p.ax, p.ay}, Pt{p.bx, p.by}})
        if (e.x > 20 && e.x < 20 + w) lowest = std::fmin(lowest, e.y);
    EXPECT_NEAR(lowest, 30 + std::sqrt(c * c - w * w / 4), 1e-9);
  }
}

}  // namespace

namespace {

struct Facing {
  const char* name;
  std::vector<Pt> contour;
  std::vector<Pt> pass;  // the program's pass, closed, right of the contour at 0.1, turning square
  int arcs;              // the corners turned round
};

// Mouths the wire passes whose corners stand nearer each other than their mitres reach: a pass
// turning their corners square is turned round on the circles about them, as the wire turns
// there, and cuts what it cut (the square turns left nothing either); corners apart farther than
// that, and a tab's, are left square.
TEST(MouthRounding, APassTurningAMouthsFacingCornersSquareTurnsThemRound) {
  const double c = 0.1;
  const std::vector<Facing> cases = {
      // 2 um wider than the wire's path at its mouth, narrowing to 0.15: the offsets of its walls
      // cross 0.157 under the mouth.
      {"slot narrowing from 0.201 to 0.15",
       {{0, 0}, {40, 0}, {40, 30}, {20.201, 30}, {20.15, 22}, {20, 22}, {20, 30}, {0, 30}},
       {{20, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {20.101635467989396, 30.1}, {20.1, 29.843456001663608}, {20.1, 30.1},
        {-0.1, 30.1}, {-0.1, -0.1}},
       2},
      // The same pass starting at that crossing (the slot entered on its floor): the turn at the
      // slot's left corner runs from the start, the one at its right corner up to the end.
      {"slot narrowing from 0.201 to 0.15, the pass starting under its mouth",
       {{0, 0}, {40, 0}, {40, 30}, {20.201, 30}, {20.15, 22}, {20, 22}, {20, 30}, {0, 30}},
       {{20.1, 29.843456001663608}, {20.1, 30.1}, {-0.1, 30.1}, {-0.1, -0.1}, {40.1, -0.1}, {40.1, 30.1},
        {20.101635467989396, 30.1}},
       2},
      {"slot 0.25 wide, entered", Plate(0.25, false),
       {{20, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {20.15, 30.1}, {20.15, 24.1}, {20.1, 24.1}, {20.1, 30.1}, {-0.1, 30.1},
        {-0.1, -0.1}},
       2},
      {"slot 0.3 wide, entered", Plate(0.3, false),
       {{20, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {20.2, 30.1}, {20.2, 24.1}, {20.1, 24.1}, {20.1, 30.1}, {-0.1, 30.1},
        {-0.1, -0.1}},
       0},
      {"tab 0.15 wide", Plate(0.15, true),
       {{20, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {20.25, 30.1}, {20.25, 32.1}, {19.9, 32.1}, {19.9, 30.1}, {-0.1, 30.1},
        {-0.1, -0.1}},
       0},
  };
  for (const Facing& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<Piece> contour = Ring(k.contour), pass = Ring(k.pass);
    const passclear::MouthFinder finder(contour, true, 1);
    EXPECT_EQ(finder.AnyFacingCorners(c), k.arcs > 0);
    std::vector<passclear::RoundedPiece> out;
    ASSERT_EQ(finder.RoundFacingCorners(pass, c, out), k.arcs > 0);
    const kes::reach::Contour drawn = Drawn(k.contour);
    const kes::reach::Reach reach = kes::reach::ReachableEdge(drawn, kes::reach::Side::Right, c, {20, 0});
    ASSERT_EQ(reach.verdict, kes::reach::Verdict::Cut) << kes::reach::Describe(reach);
    EXPECT_EQ(kes::reach::CheckSwept(drawn, c, reach.edge, WireOf(pass)), "");
    if (k.arcs == 0) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    const std::vector<Piece> rounded = ExpectRoundedHeld(drawn, c, reach, out);
    // One run, closed, each turn an arc of the compensation about a corner of the mouth, and no
    // end of a piece about the mouth farther from the drawn contour than the compensation.
    int arcs = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const Piece& p = out[i].piece;
      const Piece& q = out[(i + 1) % out.size()].piece;
      EXPECT_LT(std::hypot(p.bx - q.ax, p.by - q.ay), 1e-9) << "a gap after piece " << i;
      if (out[i].from >= 0) continue;
      ++arcs;
      EXPECT_TRUE(p.arc);
      EXPECT_NEAR(p.r, c, 1e-12);
      const double w = k.contour[3].x - 20;
      EXPECT_TRUE(std::hypot(p.cx - 20, p.cy - 30) < 1e-12 || std::hypot(p.cx - 20 - w, p.cy - 30) < 1e-12)
          << "an arc about " << p.cx << "," << p.cy;
    }
    EXPECT_EQ(arcs, k.arcs);
    for (const Piece& p : rounded)
      for (const Pt& e : {Pt{p.ax, p.ay}, Pt{p.bx, p.by}}) {
        if (std::hypot(e.x - 20.1, e.y - 30) > 0.5) continue;
        double nearest = 1e9;
        for (const Piece& q : contour) nearest = std::fmin(nearest, q.DistanceTo(e.x, e.y));
        EXPECT_NEAR(nearest, c, 1e-6) << e.x << "," << e.y;
      }
  }
}

// A plate whose top edge holds slots 6 deep of several widths, and the straight pass round it at
// d (a line over every slot): a finder made ready once for the largest compensation of a run
// rounds each pass as a finder made for that pass alone does, below that compensation, at it and
// above it, and rounds exactly the mouths narrower than the wire's path.
TEST(MouthRounding, AFinderReadyForSeveralPassesRoundsEachAsAFreshOne) {
  const std::vector<double> widths = {0.12, 0.15, 0.19, 0.25, 0.3};
  std::vector<Pt> plate = {{0, 0}, {40, 0}, {40, 30}};
  for (size_t k = 0; k < widths.size(); ++k) {
    const double x = 30 - 5.0 * static_cast<double>(k), w = widths[k];
    for (const Pt& p : {Pt{x + w, 30}, Pt{x + w, 24}, Pt{x, 24}, Pt{x, 30}}) plate.push_back(p);
  }
  plate.push_back({0, 30});
  const std::vector<Piece> contour = Ring(plate);
  const double reach = 0.1;
  const passclear::MouthFinder ready(contour, true, 1, reach);
  for (const double d : {0.07, 0.1, 0.13}) {
    SCOPED_TRACE(d);
    const std::vector<Piece> pass = Ring({{-d, -d}, {40 + d, -d}, {40 + d, 30 + d}, {-d, 30 + d}});
    const passclear::MouthFinder fresh(contour, true, 1);
    int narrow = 0;
    for (const double w : widths) narrow += w < 2 * d ? 1 : 0;
    EXPECT_EQ(ready.Any(d), narrow > 0);
    EXPECT_EQ(fresh.Any(d), narrow > 0);
    std::vector<passclear::RoundedPiece> a, b;
    EXPECT_EQ(ready.Round(pass, d, a), narrow > 0);
    EXPECT_EQ(fresh.Round(pass, d, b), narrow > 0);
    int arcs = 0;
    for (const passclear::RoundedPiece& r : a) arcs += r.from < 0 ? 1 : 0;
    EXPECT_EQ(arcs, 2 * narrow);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      const Piece& p = a[i].piece;
      const Piece& q = b[i].piece;
      EXPECT_EQ(a[i].from, b[i].from) << "piece " << i;
      EXPECT_TRUE(p.ax == q.ax && p.ay == q.ay && p.bx == q.bx && p.by == q.by && p.arc == q.arc) << "piece " << i;
    }
  }
}

}  // namespace

namespace {

// A plate with slots 6 deep too narrow for the wire's path on both its top and bottom edges (one
// a micrometre narrower, where the straight pass leaves material at the mouth), and
// the straight pass round it at 0.1: one line along each edge, or those lines cut at the feet of
// the pass at the slots' corners (each foot then the end of one piece and the start of the next),
// or cut between the slots; started at the plate's corner or over a mouth. However the pass is
// cut, every mouth is rounded, by the same arcs, and the rounded pass keeps the compensation and
// leaves nothing the wire could remove, judged against the edge the wire can reach.
TEST(MouthRounding, EveryMouthOfAPlateOfManySlotsIsRoundedHoweverThePassIsCut) {
  const double d = 0.1, depth = 6, pitch = 1.5;
  const std::vector<double> widths = {0.11, 0.199, 0.15, 0.13, 0.19};
  enum class Cut { None, AtFeet, Between };
  struct Plate {
    const char* name;
    int slots;  // on each edge
    Cut cut;
    bool startOverMouth;
  };
  const std::vector<Plate> plates = {
      {"one slot each side, uncut", 1, Cut::None, false},
      {"many slots, uncut", 24, Cut::None, false},
      {"many slots, cut at the feet", 24, Cut::AtFeet, false},
      {"many slots, cut between them", 24, Cut::Between, false},
      {"many slots, cut at the feet, started over a mouth", 24, Cut::AtFeet, true},
  };
  std::vector<Piece> firstArcs;
  for (const Plate& k : plates) {
    SCOPED_TRACE(k.name);
    const double w = pitch * (k.slots + 1);
    auto x0 = [&](int i, bool top) { return pitch * (i + 1) + (top ? 0.4 : 0.0); };
    auto width = [&](int i, bool top) { return widths[static_cast<size_t>(2 * i + (top ? 1 : 0)) % widths.size()]; };
    // Counter-clockwise: the bottom edge left to right with its slots going up into the part, the
    // top edge right to left with its slots going down.
    std::vector<Pt> plate = {{0, 0}};
    for (int i = 0; i < k.slots; ++i) {
      const double x = x0(i, false), s = width(i, false);
      for (const Pt& p : {Pt{x, 0}, Pt{x, depth}, Pt{x + s, depth}, Pt{x + s, 0}}) plate.push_back(p);
    }
    plate.push_back({w, 0});
    plate.push_back({w, 30});
    for (int i = k.slots - 1; i >= 0; --i) {
      const double x = x0(i, true), s = width(i, true);
      for (const Pt& p : {Pt{x + s, 30}, Pt{x + s, 30 - depth}, Pt{x, 30 - depth}, Pt{x, 30}}) plate.push_back(p);
    }
    plate.push_back({0, 30});
    // The pass's points along the bottom (left to right) and the top (right to left).
    std::vector<Pt> bottom, top;
    for (int i = 0; i < k.slots; ++i) {
      const double xb = x0(i, false), sb = width(i, false);
      if (k.cut == Cut::AtFeet) bottom.push_back({xb, -d}), bottom.push_back({xb + sb, -d});
      if (k.cut == Cut::Between) bottom.push_back({xb - pitch / 2, -d});
    }
    for (int i = k.slots - 1; i >= 0; --i) {
      const double xt = x0(i, true), st = width(i, true);
      if (k.cut == Cut::AtFeet) top.push_back({xt + st, 30 + d}), top.push_back({xt, 30 + d});
      if (k.cut == Cut::Between) top.push_back({xt + st + pitch / 2, 30 + d});
    }
    std::vector<Pt> pass = {{-d, -d}};
    pass.insert(pass.end(), bottom.begin(), bottom.end());
    pass.push_back({w + d, -d});
    pass.push_back({w + d, 30 + d});
    pass.insert(pass.end(), top.begin(), top.end());
    pass.push_back({-d, 30 + d});
    if (k.startOverMouth) {
      // From the middle of the first top slot's mouth (the pass cut there).
      const double mid = x0(0, true) + width(0, true) / 2;
      const auto at = std::find_if(pass.begin(), pass.end(), [&](const Pt& p) { return p.y > 30 && p.x < mid; });
      ASSERT_NE(at, pass.end());
      std::vector<Pt> turned(at, pass.end());
      turned.insert(turned.begin(), Pt{mid, 30 + d});
      turned.insert(turned.end(), pass.begin(), at);
      pass = turned;
    }
    const std::vector<Piece> contour = Ring(plate), ring = Ring(pass);
    const passclear::MouthFinder finder(contour, true, 1, d);
    std::vector<passclear::RoundedPiece> out;
    ASSERT_TRUE(finder.Round(ring, d, out));
    std::vector<Piece> rounded, arcs;
    for (size_t i = 0; i < out.size(); ++i) {
      const Piece& p = out[i].piece;
      const Piece& q = out[(i + 1) % out.size()].piece;
      EXPECT_LT(std::hypot(p.bx - q.ax, p.by - q.ay), 1e-9) << "a gap after piece " << i;
      rounded.push_back(p);
      if (out[i].from < 0) arcs.push_back(p);
    }
    ASSERT_EQ(arcs.size(), static_cast<size_t>(4 * k.slots));
    // The same arcs, in the same order round the plate, whatever the cut.
    std::sort(arcs.begin(), arcs.end(), [](const Piece& a, const Piece& b) {
      return std::make_pair(a.cy, a.cx) < std::make_pair(b.cy, b.cx);
    });
    if (k.slots > 1 && firstArcs.empty()) firstArcs = arcs;
    if (k.slots > 1) {
      ASSERT_EQ(arcs.size(), firstArcs.size());
      for (size_t i = 0; i < arcs.size(); ++i) {
        const Piece& a = arcs[i];
        const Piece& b = firstArcs[i];
        EXPECT_TRUE(a.ax == b.ax && a.ay == b.ay && a.bx == b.bx && a.by == b.by && a.cx == b.cx && a.cy == b.cy)
            << "arc " << i;
      }
    }
    const kes::reach::Contour drawn = Drawn(plate);
    const kes::reach::Reach reach = kes::reach::ReachableEdge(drawn, kes::reach::Side::Right, d, {0.5, 0});
    ASSERT_EQ(reach.verdict, kes::reach::Verdict::Cut) << kes::reach::Describe(reach);
    EXPECT_NE(kes::reach::CheckSwept(drawn, d, reach.edge, WireOf(ring)), "");
    EXPECT_EQ(kes::reach::CheckSwept(drawn, d, reach.edge, WireOf(rounded)), "");
    EXPECT_EQ(kes::reach::CheckClearance(drawn, d, WireOf(rounded)), "");
    EXPECT_EQ(kes::reach::CheckFar(drawn, d, WireOf(rounded)), "");
  }
}

}  // namespace
