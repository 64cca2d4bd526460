// The ends of an open pass fitted to the chain it was made from: cut back to the first point
// where the wire keeps the compensation from the whole chain where it cannot be at the end, left
// where it can; run on to where the wire touches the chain's end where the offsets there were
// trimmed away. Each answer is held to distances to the chain measured here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/OpenPassEnds.h"
#include "common/path/WirePathFit.h"

namespace {

using passclear::Piece;

struct P {
  double x, y;
};

// The lines through the points in turn.
std::vector<Piece> Lines(const std::vector<P>& pts) {
  std::vector<Piece> out;
  for (size_t i = 0; i + 1 < pts.size(); ++i) out.push_back(Piece::Line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y));
  return out;
}

// Distance from (x, y) to the segment from a to b, worked out here.
double ToSegment(double x, double y, const Piece& s) {
  const double vx = s.bx - s.ax, vy = s.by - s.ay, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((x - s.ax) * vx + (y - s.ay) * vy) / l2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(x - s.ax - t * vx, y - s.ay - t * vy);
}

double ToChain(const std::vector<Piece>& chain, double x, double y) {
  double best = 1e300;
  for (const Piece& s : chain) best = std::fmin(best, ToSegment(x, y, s));
  return best;
}

passclear::OpenChain ChainOf(const std::vector<Piece>& chain, double d) {
  passclear::OpenChain c;
  c.drawn = &chain;
  c.sx = chain.front().ax, c.sy = chain.front().ay, c.ex = chain.back().bx, c.ey = chain.back().by;
  c.d = d;
  return c;
}

// The pass's point at share u of element k, both counted from the end (atStart: its start).
void PointFromEnd(const std::vector<Piece>& pass, bool atStart, size_t k, double u, double& x, double& y) {
  const Piece& p = atStart ? pass[k] : pass[pass.size() - 1 - k];
  p.PointAt(atStart ? u : 1 - u, x, y);
}

struct CutRow {
  const char* name;
  std::vector<P> chain, pass;
  double d;
  bool atStart;
  bool cut;  // whether the end is cut back
  // Where the cut lies on a pass up a slot's wall: its height, worked out here (unchecked: NaN).
  double atY = NAN;
};

// Inside a 40 x 30 plate walked round from 0.05 past its corner and ended at that corner, at 0.1:
// the chain's ends 0.05 apart, each end of the pass beside the other end of the chain, cut back
// to where the wire clears it. Outside, the ends keep the compensation and have room: left. On a
// slot's wall 0.199 wide, 0.03 below its mouth, the chain ending at that wall's top: the wire
// beside the entry comes within 0.099 of the other wall, cut back to above the mouth. Up the other
// wall's offset, the wire keeps the compensation between the entry and the chain's end only in a
// pocket 65 nanometres deep: no place for it, the cut lies above the mouth where the wire clears
// the chain's end. A slot 0.156 wide at 0.0976 entered 0.24 below its mouth leaves the wire room
// there, a pocket 0.086 long on the other wall's offset, shorter than the samples' step along
// it: the pass is cut back to the pocket's foot, where the wire clears the entry (it was cut back
// to above the mouth).
TEST(OpenPassEnds, AnEndWhereTheWireCannotBeIsCutBackToWhereItClearsTheChain) {
  const std::vector<P> plate{{0.05, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}};
  const std::vector<P> inside{{0.05, 0.1}, {39.9, 0.1}, {39.9, 29.9}, {0.1, 29.9}, {0.1, 0}};
  const std::vector<P> outside{{0.05, -0.1}, {40.1, -0.1}, {40.1, 30.1}, {-0.1, 30.1}, {-0.1, 0}};
  const double x0 = 20, w = 0.199;
  const std::vector<P> slot{{x0 + w, 29.97}, {x0 + w, 28}, {x0, 28}, {x0, 30}, {0, 30}, {0, 0}, {40, 0}, {40, 30}, {x0 + w, 30}};
  const std::vector<P> upAndOver{{x0 + w - 0.1, 29.97}, {x0 + w - 0.1, 30.2}, {39.9, 30.2}};
  const std::vector<P> upTheOtherWall{{x0 + 0.1, 28.1}, {x0 + 0.1, 30.2}, {39.9, 30.2}};
  // Where the wire up the other wall's offset clears the chain's end (the mouth's right corner).
  const double aboveTheMouth = 30 + std::sqrt(0.1 * 0.1 - (w - 0.1) * (w - 0.1));
  const double x1 = 11.17001586, w1 = 0.1562517699, floor1 = 25.62865065, entry1 = 29.7579355766, d1 = 0.0976258849;
  const std::vector<P> deepSlot{{x1 + w1, entry1}, {x1 + w1, floor1}, {x1, floor1}, {x1, 30}, {0, 30},
                                {0, 0},            {40, 0},          {40, 30},    {x1 + w1, 30}};
  const std::vector<P> upTheDeepSlot{{x1 + d1, floor1 + d1}, {x1 + d1, 30 + d1}, {39.9, 30 + d1}};
  // Where the wire up the other wall's offset first clears the entry.
  const double pocketFoot = entry1 + std::sqrt(d1 * d1 - (w1 - d1) * (w1 - d1));
  const CutRow rows[] = {
      {"inside, the pass's end", plate, inside, 0.1, false, true},
      {"inside, the pass's start", plate, inside, 0.1, true, true},
      {"outside, the pass's end", plate, outside, 0.1, false, false},
      {"outside, the pass's start", plate, outside, 0.1, true, false},
      {"slot wall within the mouth's trim", slot, upAndOver, 0.1, true, true},
      {"up the other wall past a pocket without room", slot, upTheOtherWall, 0.1, true, true, aboveTheMouth},
      {"up the other wall of a slot entered 0.24 below its mouth", deepSlot, upTheDeepSlot, d1, true, true,
       pocketFoot},
  };
  for (const CutRow& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<Piece> chain = Lines(r.chain), pass = Lines(r.pass);
    passclear::EndCut cut;
    const bool found = passclear::FindEndCut(
        ChainOf(chain, r.d), pass.size(),
        [&](size_t k, double u, double& x, double& y) { PointFromEnd(pass, r.atStart, k, u, x, y); }, cut);
    ASSERT_EQ(found, r.cut);
    double x = 0, y = 0;
    if (!found) {
      // An end left as it is keeps the compensation.
      PointFromEnd(pass, r.atStart, 0, 0, x, y);
      EXPECT_GE(ToChain(chain, x, y), r.d - 1e-9);
      continue;
    }
    // The cut keeps the compensation, just: a little nearer the end it does not.
    PointFromEnd(pass, r.atStart, cut.element, cut.share, x, y);
    EXPECT_GE(ToChain(chain, x, y), r.d - 1e-6) << x << ", " << y;
    EXPECT_LE(ToChain(chain, x, y), r.d + 1e-6) << x << ", " << y;
    double bx = 0, by = 0;
    PointFromEnd(pass, r.atStart, cut.element, cut.share - 1e-4, bx, by);
    EXPECT_LT(ToChain(chain, bx, by), r.d - 1e-6) << bx << ", " << by;
    // The cut lies where the wire comes within a micrometre of the compensation: up a wall that
    // meets the circle about the chain's end at a glancing angle, some micrometres short of it.
    if (!std::isnan(r.atY)) {
      EXPECT_NEAR(y, r.atY, 2e-5);
    }
  }
}

// Entered on a slot's wall 0.03 above its floor, walked down, along the floor and up the other
// wall (slots 0.1999 and 0.25 wide at 0.1): the offsets of the wall's piece and of the floor are
// trimmed to nothing, the pass starting at the corner of the other wall's offset with the floor's.
// Run on along the floor's offset back towards the entry, it ends where the wire touches the
// chain's start, and keeps the compensation from the chain. A pass that already touches it, or
// whose way on comes within the compensation of the chain, is left.
TEST(OpenPassEnds, AnEndLeftShortOfTheChainsEndRunsOnToWhereTheWireTouchesIt) {
  const double x0 = 10, d = 0.1;
  struct Row {
    const char* name;
    double w;
    std::vector<P> pass;
    passclear::EndReach::Kind kind;
  };
  const Row rows[] = {
      {"slot 0.1999 wide, from the floor's corner", 0.1999, {{x0 + 0.0999, 28.1}, {x0 + 0.0999, 30.1}},
       passclear::EndReach::Kind::Add},
      {"slot 0.25 wide, from the floor's corner", 0.25, {{x0 + 0.15, 28.1}, {x0 + 0.15, 30.1}},
       passclear::EndReach::Kind::Add},
      {"slot 0.25 wide, already touching", 0.25, {{x0 + 0.1, 28.03}, {x0 + 0.1, 28.1}, {x0 + 0.15, 28.1}},
       passclear::EndReach::Kind::None},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<Piece> chain = Lines({{x0, 28.03}, {x0, 28}, {x0 + r.w, 28}, {x0 + r.w, 30}, {40, 30}});
    const std::vector<Piece> pass = Lines(r.pass);
    const Piece& e = pass.front();
    const double len = std::hypot(e.bx - e.ax, e.by - e.ay);
    const passclear::EndReach reach = passclear::FindEndReach(ChainOf(chain, d), true, e.ax, e.ay, true,
                                                              -(e.bx - e.ax) / len, -(e.by - e.ay) / len);
    ASSERT_EQ(static_cast<int>(reach.kind), static_cast<int>(r.kind));
    if (reach.kind == passclear::EndReach::Kind::None) continue;
    // It touches the chain's start and keeps the compensation from the chain, on its way there too.
    EXPECT_NEAR(std::hypot(reach.x - x0, reach.y - 28.03), d, 1e-9);
    for (int k = 0; k <= 10; ++k) {
      const double x = e.ax + (reach.x - e.ax) * k / 10, y = e.ay + (reach.y - e.ay) * k / 10;
      EXPECT_GE(ToChain(chain, x, y), d - passclear::kWirePathFit) << x << ", " << y;
    }
  }
}

// A chain entered on the right wall of a slot in a plate's top edge and walked up, round the plate
// and along its top to the mouth's left corner, where it ends; the wire in the slot at 0.1, its
// path coming up the right wall's offset and over the top. Where the slot is narrower than the
// wire's path, by a micrometre or a tenth of one, the path goes by the chain's end nearer than
// the compensation, in a gap as wide as the slot: named, with the slot's width. As wide as the
// path, or wider, it is not; nor where the path keeps away from the end.
TEST(OpenPassEnds, APathGoingByTheChainsEndInAGapNarrowerThanItsPathIsFound) {
  const double x0 = 20, d = 0.1;
  struct Row {
    const char* name;
    double w;       // the slot's width
    double offset;  // the path's distance from the right wall
    bool found;
  };
  const Row rows[] = {
      {"a micrometre narrower", 0.199, d, true},
      {"a tenth of a micrometre narrower", 0.1999, d, true},
      {"as wide as the path", 0.2, d, false},
      {"wider", 0.25, d, false},
      {"a micrometre narrower, the path a micrometre beyond the compensation from the end", 0.199, 0.098, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<Piece> chain =
        Lines({{x0 + r.w, 29}, {x0 + r.w, 30}, {40, 30}, {40, 0}, {0, 0}, {0, 30}, {x0, 30}});
    // Up the right wall's offset, then along the top's offset.
    const double px = x0 + r.w - r.offset;
    const std::vector<Piece> pass = Lines({{px, 29}, {px, 30 + d}, {40 + d, 30 + d}});
    double width = 0;
    ASSERT_EQ(passclear::PassesChainEndTooNear(pass, chain, x0, 30, d, 0, width), r.found);
    if (r.found) {
      EXPECT_NEAR(width, r.w, 1e-9);
    }
  }
}

// A pass parted for good where the floor of a slot 0.199 wide collapsed at 0.1: the side down the
// slot (the offsets of its walls, each 0.099 from the other wall) has no point that keeps the
// compensation from the chain; the side that comes up out of the slot and along the plate's top
// has.
TEST(OpenPassEnds, ASideOfAPassWhollyInASlotTooNarrowHasNoPointClearOfTheChain) {
  const double x0 = 20, w = 0.199, d = 0.1;
  const std::vector<Piece> chain =
      Lines({{x0 + w, 29.97}, {x0 + w, 28}, {x0, 28}, {x0, 30}, {0, 30}, {0, 0}, {40, 0}, {40, 30}, {x0 + w, 30}});
  const double right = x0 + w - d, left = x0 + d;
  struct Row {
    const char* name;
    std::vector<P> side;
    bool clear;
  };
  const Row rows[] = {
      {"down the right wall", {{right, 29.97}, {right, 28.1}}, false},
      {"up the left wall", {{left, 28.1}, {left, 29.9}}, false},
      {"up the left wall and over the top", {{left, 28.1}, {left, 30.1}, {0, 30.1}}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<Piece> side = Lines(r.side);
    // Every point the search may look at measured here: a side with none clear has all its
    // points nearer the chain than the compensation.
    if (!r.clear) {
      for (const Piece& p : side)
        for (int k = 0; k <= 10; ++k) {
          double x = 0, y = 0;
          p.PointAt(k / 10.0, x, y);
          ASSERT_LT(ToChain(chain, x, y), d - 1e-6);
        }
    }
    EXPECT_EQ(passclear::AnyPointClear(ChainOf(chain, d), side.size(),
                                       [&](size_t k, double u, double& x, double& y) { side[k].PointAt(u, x, y); }),
              r.clear);
  }
}

// The plate's chain walked round from 0.03 short of its corner (40, 0), the wire inside, as the
// upper face of a taper leaning a tenth of a degree over 20 moves it: each line moved 0.0349 to
// the wire's side. Leaning the one way, the first line, moved up, starts left of the right edge
// moved in, which it crosses at (39.965, 0.035): the chain's start lies across its end. Leaning
// the other way, the two ends move apart. A slit 0.05 deep 0.02 from the chain's start, whose
// walls meet at the chain's first line, touches it within the chaining's length: no touch (it is
// one when the chaining is shorter).
// A slot whose walls have passed each other (as at the upper face where it closes) has its far
// wall meet the chain's first line far from the chain's free start: no touch of the chain's end.
TEST(OpenPassEnds, AChainsEndLyingAcrossItsOtherEndIsFound) {
  const double g = 20 * std::tan(0.1 * 3.14159265358979323846 / 180);
  struct Row {
    const char* name;
    std::vector<P> chain;
    double chained;
    bool touches;
    P at;
  };
  const std::vector<P> slit{{0, 0}, {0.02, 0}, {0.02, -0.05}, {0.02, 0}, {20, 0}};
  const Row rows[] = {
      {"moved in", {{39.97, g}, {g, g}, {g, 30 - g}, {40 - g, 30 - g}, {40 - g, 0}}, 0.15, true, {40 - g, g}},
      {"moved out", {{39.97, -g}, {-g, -g}, {-g, 30 + g}, {40 + g, 30 + g}, {40 + g, 0}}, 0.15, false, {}},
      {"a slit within the chaining", slit, 0.15, false, {}},
      {"a slit beyond the chaining", slit, 0.05, true, {0.02, 0}},
      {"a slot closed", {{40, 0}, {19, 0}, {19, -1}, {21, -1}, {21, 0}, {0, 0}}, 0.15, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    bool atStart = false;
    double x = 0, y = 0;
    ASSERT_EQ(passclear::ChainEndTouches(Lines(r.chain), r.chained, atStart, x, y), r.touches);
    if (!r.touches) continue;
    EXPECT_TRUE(atStart);
    EXPECT_NEAR(x, r.at.x, 1e-9);
    EXPECT_NEAR(y, r.at.y, 1e-9);
  }
}

}  // namespace
