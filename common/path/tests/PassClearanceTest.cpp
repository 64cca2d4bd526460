// The nearest approach of two pieces (lines and arcs), and the clearance check built on it,
// against densely sampled distances over random pieces.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>

#include "common/path/PassClearance.h"
#include "common/path/tests/PieceRing.h"

namespace {

using passclear::Piece;

constexpr double kPi = 3.14159265358979323846;

Piece RandomPiece(std::mt19937& rng) {
  std::uniform_real_distribution<double> at(-3, 3), rad(0.05, 4), ang(-kPi, kPi), sweep(-1.9 * kPi, 1.9 * kPi);
  if (rng() % 2 == 0) return Piece::Line(at(rng), at(rng), at(rng), at(rng));
  return Piece::Arc(at(rng), at(rng), rad(rng), ang(rng), sweep(rng));
}

// The least distance from points of p, 20000 along it, to q.
double SampledGap(const Piece& p, const Piece& q) {
  double best = 1e300;
  for (int k = 0; k <= 20000; ++k) {
    double x, y;
    p.PointAt(k / 20000.0, x, y);
    best = std::fmin(best, q.DistanceTo(x, y));
  }
  return best;
}

TEST(PassClearanceGap, MatchesTheSampledNearestApproachOfRandomPieces) {
  std::mt19937 rng(116);
  for (int i = 0; i < 400; ++i) {
    const Piece p = RandomPiece(rng), q = RandomPiece(rng);
    double x, y;
    const double gap = passclear::Gap(p, q, x, y);
    const double sampled = SampledGap(p, q);
    // The samples lie at most 1/20000 of the piece apart: the sampled gap is above the exact
    // one by at most that.
    const double step = p.Length() / 20000;
    EXPECT_LE(gap, sampled + 1e-9) << "pair " << i;
    EXPECT_GE(gap, sampled - step - 1e-9) << "pair " << i;
    // The point named lies on p, at the gap from q.
    EXPECT_NEAR(p.DistanceTo(x, y), 0, 1e-9) << "pair " << i;
    EXPECT_NEAR(q.DistanceTo(x, y), gap, 1e-9) << "pair " << i;
  }
}

// Cases where the nearest approach lies inside both pieces, away from every end.
struct InnerCase {
  const char* name;
  Piece p, q;
  double gap;
};

TEST(PassClearanceGap, FindsTheNearestApproachInsideBothPieces) {
  const InnerCase cases[] = {
      {"line over an arc's crest", Piece::Line(-5, 2.05, 5, 2.05), Piece::Arc(0, 0, 2, 0.1, kPi - 0.2), 0.05},
      {"arc over a line", Piece::Arc(0, 3, 1, -kPi + 0.3, kPi - 0.6), Piece::Line(-4, 1.96, 4, 1.96), 0.04},
      {"arcs facing each other", Piece::Arc(0, 0, 1, -1, 2), Piece::Arc(2.07, 0, 1, kPi - 1, 2), 0.07},
      {"arc inside an arc", Piece::Arc(0, 0.03, 1, 0.5, 2), Piece::Arc(0, 0, 1.1, 0.2, 2.5), 0.07},
      {"crossing lines", Piece::Line(0, 0, 4, 4), Piece::Line(0, 4, 4, 0), 0},
      {"line through an arc", Piece::Line(-3, 0.5, 3, 0.5), Piece::Arc(0, 0, 1, 0, kPi), 0},
  };
  for (const InnerCase& c : cases) {
    double x, y;
    EXPECT_NEAR(passclear::Gap(c.p, c.q, x, y), c.gap, 1e-9) << c.name;
  }
}

// A pass line running past the crest of a contour arc 0.04 from it, its ends far from the arc:
// the check finds the crest, not only points along the pass.
TEST(PassClearanceCheck, FindsAContourArcsCrestBetweenThePassEnds) {
  const std::vector<Piece> contour{Piece::Arc(0, 0, 2, 0.2, kPi - 0.4), Piece::Line(-1.96, 0.397, 1.96, 0.397)};
  passclear::ContourClearance clearance(contour, 0.1);
  const std::vector<Piece> near{Piece::Line(-10, 2.04, 10, 2.04)}, clear{Piece::Line(-10, 2.1, 10, 2.1)};
  const passclear::Finding f = clearance.Check(near, false, 0.1, 0.001, false);
  EXPECT_EQ(f.fault, passclear::Fault::TooNear);
  EXPECT_NEAR(f.distance, 0.04, 1e-9);
  EXPECT_NEAR(f.x, 0, 1e-6);
  EXPECT_EQ(clearance.Check(clear, false, 0.1, 0.001, false).fault, passclear::Fault::None);
}

// A chain of random lines and arcs joined end to end, and pass pieces about it: arcs about its
// corners (the links a compensated pass turns its corners with) and random lines and arcs near it.
std::vector<Piece> RandomChain(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> len(0.2, 1.5), turn(-1.2, 1.2), sweep(-2.5, 2.5);
  std::vector<Piece> chain;
  double x = 0, y = 0, heading = 0;
  for (int i = 0; i < n; ++i) {
    heading += turn(rng);
    if (rng() % 2 == 0) {
      const double l = len(rng);
      chain.push_back(Piece::Line(x, y, x + l * std::cos(heading), y + l * std::sin(heading)));
    } else {
      // An arc leaving along the heading: its centre a radius to the side it turns to.
      const double sw = sweep(rng), r = len(rng) / std::fabs(sw), side = sw > 0 ? 1 : -1;
      const double cx = x - side * r * std::sin(heading), cy = y + side * r * std::cos(heading);
      chain.push_back(Piece::Arc(cx, cy, r, std::atan2(y - cy, x - cx), sw));
      heading += sw;
    }
    x = chain.back().bx, y = chain.back().by;
  }
  return chain;
}

std::vector<Piece> PassAbout(std::mt19937& rng, const std::vector<Piece>& chain, double d) {
  std::uniform_real_distribution<double> ang(-kPi, kPi), sweep(-2, 2), off(-0.3, 0.3), rad(0.5, 1.5);
  std::vector<Piece> pass;
  for (const Piece& c : chain) {
    pass.push_back(Piece::Arc(c.ax, c.ay, d * rad(rng), ang(rng), sweep(rng)));
    double x, y;
    c.PointAt(0.5, x, y);
    if (rng() % 2 == 0) pass.push_back(Piece::Line(x + off(rng), y + off(rng), x + off(rng), y + off(rng)));
    else pass.push_back(Piece::Arc(x + off(rng), y + off(rng), d * rad(rng), ang(rng), sweep(rng)));
  }
  return pass;
}

// The check, one clearance made ready again for every contour, against the nearest approach of
// every pair of pieces: it reports a pass too near exactly when some pair comes nearer than the
// compensation less the tolerance, and names the nearest of them.
TEST(PassClearanceCheck, FindsTheNearestPairOfRandomChainsWithAReusedClearance) {
  std::mt19937 rng(1160);
  passclear::ContourClearance clearance;
  int near = 0;
  for (int i = 0; i < 300; ++i) {
    const double d = 0.05 + 0.3 * (i % 7) / 6.0, tol = 0.001;
    const std::vector<Piece> contour = RandomChain(rng, 3 + i % 12);
    const std::vector<Piece> pass = PassAbout(rng, contour, d);
    clearance.Reset(contour, d);
    double least = 1e300;
    for (const Piece& p : pass) {
      for (const Piece& c : contour) {
        double x, y;
        least = std::fmin(least, passclear::Gap(p, c, x, y));
      }
    }
    const passclear::Finding f = clearance.Check(pass, false, d, tol, false);
    if (least < d - tol) {
      ++near;
      EXPECT_EQ(f.fault, passclear::Fault::TooNear) << "case " << i;
      EXPECT_NEAR(f.distance, least, 1e-9) << "case " << i;
    } else {
      EXPECT_EQ(f.fault, passclear::Fault::None) << "case " << i;
    }
  }
  // The pieces about the corners come near in most cases: the nearest pair is found among the
  // pairs the check passes over (a clear pass is held in the case of the corner arc below).
  EXPECT_GT(near, 200);
}

// A pass piece held against only its neighbours' ends: an arc about a corner of two lines, of the
// compensation's radius, keeps exactly the compensation, whichever way round it runs; a little
// smaller, it is reported.
TEST(PassClearanceCheck, AnArcAboutACornerKeepsItsRadiusFromBothSides) {
  const std::vector<Piece> contour{Piece::Line(-2, 0, 0, 0), Piece::Line(0, 0, 1.5, -1.5)};
  passclear::ContourClearance clearance(contour, 0.2);
  const double from = kPi / 2, to = kPi / 4;
  for (double r : {0.2, 0.19}) {
    for (bool back : {false, true}) {
      const std::vector<Piece> pass{back ? Piece::Arc(0, 0, r, to, from - to) : Piece::Arc(0, 0, r, from, to - from)};
      const passclear::Finding f = clearance.Check(pass, false, 0.2, 0.001, false);
      EXPECT_EQ(f.fault, r < 0.2 ? passclear::Fault::TooNear : passclear::Fault::None) << r << " " << back;
      if (r < 0.2) {
        EXPECT_NEAR(f.distance, r, 1e-12);
      }
    }
  }
}

// A pass piece beyond one end of a contour arc of half a turn, behind the tangent at its start
// too but nearest to its end: the gap is reached at the end it lies by, not the start.
TEST(PassClearanceCheck, APieceBeyondAnArcsEndIsMeasuredFromTheNearerEnd) {
  const std::vector<Piece> contour{Piece::Arc(0, 0, 1, 0, kPi)};
  passclear::ContourClearance clearance(contour, 0.2);
  const std::vector<Piece> pass{Piece::Line(-0.95, -0.1, -0.85, -0.1)};
  const passclear::Finding f = clearance.Check(pass, false, 0.2, 0.001, false);
  EXPECT_EQ(f.fault, passclear::Fault::TooNear);
  EXPECT_NEAR(f.distance, std::hypot(0.05, 0.1), 1e-12);
}

// A line against an arc (either of them the pass piece), their nearest approach inside both, at
// an end of either, or where the line leaves the arc's sector: a compensation a hair below their
// gap passes, a hair above it is reported with the gap, wherever the gap lies.
struct PairCase {
  const char* name;
  Piece contour, pass;
};

TEST(PassClearanceCheck, SettlesALineAndAnArcExactlyAtTheirGap) {
  const Piece flat = Piece::Arc(0, 0, 1, kPi / 4, kPi / 2), back = Piece::Arc(0, 0, 1, 3 * kPi / 4, -kPi / 2);
  const Piece wide = Piece::Arc(0, 0, 1, 0, 1.5 * kPi);
  const PairCase cases[] = {
      {"line within the arc's sector, inside its circle", flat, Piece::Line(0, 0.9, 0, 0.2)},
      {"the same about a clockwise arc", back, Piece::Line(0, 0.9, 0, 0.2)},
      {"line leaving the sector through its side", flat, Piece::Line(0.5, 0.75, 1.5, 0.2)},
      {"line over the arc's crest", flat, Piece::Line(-2, 1.1, 2, 1.1)},
      {"line beyond the arc's end", flat, Piece::Line(0.9, 0.6, 1.4, 0.1)},
      {"line through the circle beside the sector", flat, Piece::Line(0.95, -0.5, 0.95, 0.5)},
      {"line crossing the arc", flat, Piece::Line(-0.2, 0.5, 0.1, 1.5)},
      {"line inside a wide arc", wide, Piece::Line(-0.3, -0.5, 0.4, -0.8)},
      {"line under an arc of almost no sweep", Piece::Arc(0, 0, 1, kPi / 2 - 0.005, 0.01), Piece::Line(-0.3, 0.95, 0.3, 0.95)},
      {"arc over a line", Piece::Line(-2, 0, 2, 0), Piece::Arc(0, 1.2, 1, 1.25 * kPi, kPi / 2)},
      {"arc about a line's end", Piece::Line(-2, 0, 0, 0), Piece::Arc(0.5, 0.5, 0.5, kPi, kPi / 2)},
      {"arc beside a line, its circle across it", Piece::Line(-2, 0, 2, 0), Piece::Arc(0, 0.3, 0.5, 0, kPi / 3)},
  };
  passclear::ContourClearance clearance;
  for (const PairCase& c : cases) {
    double x, y;
    const double gap = passclear::Gap(c.pass, c.contour, x, y);
    ASSERT_LT(gap, 0.5) << c.name;
    clearance.Reset({c.contour}, 0.6);
    const double tol = 1e-9;
    for (double d : {gap - 1e-7, gap + 1e-7}) {
      if (d <= tol) continue;
      const passclear::Finding f = clearance.Check({c.pass}, false, d, tol, false);
      if (d < gap) {
        EXPECT_EQ(f.fault, passclear::Fault::None) << c.name;
      } else {
        EXPECT_EQ(f.fault, passclear::Fault::TooNear) << c.name;
        EXPECT_NEAR(f.distance, gap, 1e-12) << c.name;
      }
    }
  }
  // Two of the gaps by hand: the crest, and the arc's circle about the line's end.
  double x, y;
  EXPECT_NEAR(passclear::Gap(cases[3].pass, flat, x, y), 0.1, 1e-12);
  EXPECT_NEAR(passclear::Gap(cases[10].pass, cases[10].contour, x, y), std::sqrt(0.5) - 0.5, 1e-12);
}

// An arc of exactly half a turn (a polyline bulge of 1, the end of a slot), started at each tenth
// of a degree, either way round: a point 0.05 beyond its crest lies 0.05 from it, whether asked
// of the arc, as the gap of a point or of a line over the crest, or by the check of a pass there.
TEST(PassClearanceGap, AHalfTurnArcKeepsItsCrestAtEveryStartAngle) {
  constexpr double r = 10, off = 0.05, d = 0.1;
  passclear::ContourClearance clearance;
  for (int k = 0; k < 3600; ++k) {
    for (double sense : {1.0, -1.0}) {
      const double a0 = 2 * kPi * k / 3600;
      const Piece arc = Piece::Arc(0, 0, r, a0, sense * kPi);
      const double crest = a0 + sense * kPi / 2, ux = std::cos(crest), uy = std::sin(crest);
      const double px = (r + off) * ux, py = (r + off) * uy;
      SCOPED_TRACE(testing::Message() << "start angle " << k << "/3600, sense " << sense);
      ASSERT_NEAR(arc.DistanceTo(px, py), off, 1e-9);
      ASSERT_NEAR(arc.DistanceTo(r * ux, r * uy), 0, 1e-9);
      double x, y;
      ASSERT_NEAR(passclear::Gap(Piece::Line(px, py, px, py), arc, x, y), off, 1e-9);
      ASSERT_NEAR(passclear::Gap(arc, Piece::Line(px, py, px, py), x, y), off, 1e-9);
      ASSERT_NEAR(std::hypot(x - r * ux, y - r * uy), 0, 1e-6);
      // A line square to the radius over the crest, a little to either side of it.
      const Piece over = Piece::Line(px - 0.3 * uy, py + 0.3 * ux, px + 0.2 * uy, py - 0.2 * ux);
      ASSERT_NEAR(passclear::Gap(over, arc, x, y), off, 1e-9);
      clearance.Reset({arc}, d);
      for (const Piece& pass : {Piece::Line(px, py, px, py), over}) {
        const passclear::Finding f = clearance.Check({pass}, false, d, 0.001, false);
        ASSERT_EQ(f.fault, passclear::Fault::TooNear);
        ASSERT_NEAR(f.distance, off, 1e-9);
      }
    }
  }
}

// Contours whose cost must follow their pieces, not their extent or how many pieces share a place:
// a 10 x 10 square with one vertex pulled out to x = 10^6, a pass 0.1 outside it and one 0.05
// outside; 10^5 lines of no length at one point, passes of as many 0.2 and 0.05 beside it. Each is
// judged right and takes well under a second (seconds bound it here, for a loaded machine; a grid
// sized by the extent took half a minute on the first and did not finish the second).
TEST(PassClearanceCheck, CostFollowsThePiecesNotTheExtent) {
  for (const piecetest::CostOutline& c : piecetest::CostOutlines()) {
    const auto start = std::chrono::steady_clock::now();
    passclear::ContourClearance clearance(c.contour, 0.1);
    EXPECT_EQ(clearance.Check(c.clear, true, 0.1, 0.001, false).fault, passclear::Fault::None) << c.name;
    const passclear::Finding f = clearance.Check(c.near, true, 0.1, 0.001, false);
    EXPECT_EQ(f.fault, passclear::Fault::TooNear) << c.name;
    EXPECT_NEAR(f.distance, 0.05, 1e-9) << c.name;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0) << c.name;
  }
}

// The crossings' search: a closed contour that touches or crosses itself is named where, before
// any width; a pass that only runs back along itself (down and up a slot exactly as wide as its
// path) and a plain square are let through.
TEST(PassClearanceCheck, NamesAContourThatTouchesOrCrossesItself) {
  auto chain = [](const std::vector<std::pair<double, double>>& v) {
    std::vector<Piece> out;
    for (size_t i = 0; i + 1 < v.size(); ++i) out.push_back(Piece::Line(v[i].first, v[i].second, v[i + 1].first, v[i + 1].second));
    return out;
  };
  struct Case {
    const char* name;
    std::vector<Piece> contour, pass;
    passclear::Fault fault;
    double x, y;
  };
  const std::vector<Piece> inner = chain({{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}});
  const Case cases[] = {
      {"figure eight", chain({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}), inner, passclear::Fault::Crossing, 5, 5},
      {"two squares sharing a corner walked as one",
       chain({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}, {0, 0}}), inner,
       passclear::Fault::Crossing, 10, 10},
      {"a slot exactly as wide as the path, its centre line down and up",
       chain({{30, 30}, {30, 24}, {30.2, 24}, {30.2, 30}}), chain({{30.1, 30.1}, {30.1, 24.1}, {30.1, 30.1}}),
       passclear::Fault::None, 0, 0},
      {"a square and its pass", chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}),
       chain({{0.1, 0.1}, {9.9, 0.1}, {9.9, 9.9}, {0.1, 9.9}, {0.1, 0.1}}), passclear::Fault::None, 0, 0},
  };
  passclear::ContourClearance clearance;
  for (const Case& c : cases) {
    clearance.Reset(c.contour, 0.1);
    const passclear::Finding f = clearance.Check(c.pass, true, 0.1, 0.001, true);
    EXPECT_EQ(f.fault, c.fault) << c.name;
    if (c.fault != passclear::Fault::Crossing) continue;
    EXPECT_NEAR(f.x, c.x, 1e-9) << c.name;
    EXPECT_NEAR(f.y, c.y, 1e-9) << c.name;
  }
}

}  // namespace

namespace {

// The contour's own touches asked for by themselves, on open contours as on closed ones: a slit
// of no width walked up and down beside an open edge, a run that comes back to its own side, and
// what is no touch: an open L, and pieces chained through ones far under a micrometre whose ends
// overlap by a hair.
TEST(PassClearanceCheck, TellsWhereAnOpenOrClosedContourTouchesItself) {
  auto chain = [](const std::vector<std::pair<double, double>>& v) {
    std::vector<Piece> out;
    for (size_t i = 0; i + 1 < v.size(); ++i) out.push_back(Piece::Line(v[i].first, v[i].second, v[i + 1].first, v[i + 1].second));
    return out;
  };
  struct Case {
    const char* name;
    std::vector<Piece> contour;
    bool closed;
    passclear::Fault fault;
    double x, y, within;  // where it is named (anywhere on the touch: within)
  };
  const Case cases[] = {
      {"slit up and down in an open edge", chain({{0, 0}, {20, 0}, {20, 10}, {20, 0}, {40, 0}}), false,
       passclear::Fault::Crossing, 20, 5, 5},
      {"an open run crossing its own first piece", chain({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, -5}}), false,
       passclear::Fault::Crossing, 5, 0, 1e-9},
      {"an open run ending on its own first piece", chain({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 0}}), false,
       passclear::Fault::Crossing, 5, 0, 1e-9},
      {"figure eight", chain({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}), true, passclear::Fault::Crossing, 5, 5, 1e-9},
      {"an open L", chain({{0, 0}, {10, 0}, {10, 5}}), false, passclear::Fault::None, 0, 0, 0},
      {"a square whose bottom edge runs through pieces of 0.5 um overlapping a hair",
       {Piece::Line(0, 0, 20, 0), Piece::Line(19.9999999, 0, 20.0005, 0), Piece::Line(20.0004999, 0, 40, 0),
        Piece::Line(40, 0, 40, 30), Piece::Line(40, 30, 0, 30), Piece::Line(0, 30, 0, 0)},
       true, passclear::Fault::None, 0, 0, 0},
  };
  passclear::ContourClearance clearance;
  for (const Case& c : cases) {
    clearance.Reset(c.contour, 0.1);
    const passclear::Finding f = clearance.TouchesItself(c.closed);
    EXPECT_EQ(f.fault, c.fault) << c.name;
    if (c.fault == passclear::Fault::None) continue;
    EXPECT_LE(std::hypot(f.x - c.x, f.y - c.y), c.within) << c.name << ": " << f.x << "," << f.y;
  }
}

}  // namespace

namespace {

// Two 10 x 10 squares joined by a neck of the width and length 2, counter-clockwise (the part
// inside, left of the way).
std::vector<passclear::Piece> NeckRing(double width) {
  const double y0 = 5 - width / 2, y1 = 5 + width / 2;
  return piecetest::Ring({{0, 0}, {10, 0}, {10, y0}, {12, y0}, {12, 0}, {22, 0}, {22, 10}, {12, 10}, {12, y1}, {10, y1},
                          {10, 10}, {0, 10}});
}

// A pass within the tolerance of the compensation 0.1 is held to the wire's path where the part is
// narrower than that path: down the middle of a neck a fraction of a micrometre too narrow it is
// too near once the wire's side is given (the part's width there does not fit the path), not
// without it; a neck the path fits (exactly, or narrower only by the rounding the fit allows) and a
// pass that strays as near beside a wide wall pass either way. Far narrower necks are too near
// whatever the side.
struct NeckPassCase {
  const char* name;
  double width;
  double passY;  // the pass: a line along the neck's middle stretch at this height
  bool nearWithSide, nearWithout;
};

TEST(PassClearanceCheck, APassThroughANeckNarrowerThanTheWiresPathIsTooNearOnceTheSideIsKnown) {
  const double d = 0.1, tol = 0.001;
  const NeckPassCase cases[] = {
      {"half a micrometre narrower, down its middle", 0.1995, 5, true, false},
      {"a micrometre narrower, nearer one wall", 0.199, 5.0004, true, false},
      {"exactly the wire's path", 0.2, 5, false, false},
      {"narrower by what the fit allows", 0.2 - 4e-6, 5, false, false},
      {"a wide wall half a micrometre too near", 0.2, 0.0995, false, false},
      {"0.19, well narrower", 0.19, 5, true, true},
  };
  for (const NeckPassCase& c : cases) {
    passclear::ContourClearance clearance(NeckRing(c.width), d);
    const double x0 = c.passY < 1 ? 3 : 10.5, x1 = c.passY < 1 ? 7 : 11.5;
    const std::vector<Piece> pass{Piece::Line(x0, c.passY, x1, c.passY)};
    const passclear::Finding withSide = clearance.Check(pass, true, d, tol, false, -1);
    const passclear::Finding without = clearance.Check(pass, true, d, tol, false);
    EXPECT_EQ(withSide.fault, c.nearWithSide ? passclear::Fault::TooNear : passclear::Fault::None) << c.name;
    EXPECT_EQ(without.fault, c.nearWithout ? passclear::Fault::TooNear : passclear::Fault::None) << c.name;
    if (withSide.fault == passclear::Fault::TooNear) {
      // Named on the pass, at its nearest approach to a wall.
      EXPECT_NEAR(withSide.y, c.passY, 1e-12) << c.name;
      EXPECT_NEAR(withSide.distance, c.width / 2 - std::fabs(c.passY - 5), 1e-9) << c.name;
    }
  }
}

}  // namespace
