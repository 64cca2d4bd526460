// The features a pass goes across instead of into, found from the pass: drawn contours with their
// passes built by hand (lines at the compensation, arcs round the part's outer corners, sharp
// corners where the pass turns inside a corner), each named feature held to the drawing: on the
// contour, inside the feature's box, its width the feature's own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/BridgedFeatures.h"
#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "common/path/testing/SlotPlate.h"
#include "common/path/tests/PieceRing.h"

namespace {

using passclear::Piece;

constexpr double kPi = 3.14159265358979323846;

using kes::reach::Pt;
using piecetest::Ring;

// A pass of lines through the points, with a quarter turn of radius r about each centre given
// after the point the line comes to (centres with r 0 are sharp corners: nothing added).
struct Step {
  Pt to;
  bool arc = false;
  Pt centre{};
  double a0 = 0, sweep = 0;
};

std::vector<Piece> Pass(Pt from, const std::vector<Step>& steps, double r) {
  std::vector<Piece> out;
  Pt at = from;
  for (const Step& s : steps) {
    if (s.arc) {
      Piece p = Piece::Arc(s.centre.x, s.centre.y, r, s.a0, s.sweep);
      p.ax = at.x, p.ay = at.y;
      out.push_back(p);
      at = {p.bx, p.by};
      continue;
    }
    out.push_back(Piece::Line(at.x, at.y, s.to.x, s.to.y));
    at = s.to;
  }
  return out;
}

using Slot = kes::reach::OpenSlot;
using kes::reach::SlotPlate;

// The pass outside the slotted plate (right of the contour) at c: straight across every slot
// under twice c wide, into and round the floor of every wider one.
std::vector<Piece> SlotPlatePass(const std::vector<Slot>& slots, double c) {
  std::vector<Step> s;
  s.push_back({{40, -c}});
  s.push_back({{}, true, {40, 0}, -kPi / 2, kPi / 2});
  s.push_back({{40 + c, 30}});
  s.push_back({{}, true, {40, 30}, 0, kPi / 2});
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    const double l = it->x, r = it->x + it->w, floor = 30 - it->h;
    if (it->w >= 2 * c) {
      s.push_back({{r, 30 + c}});
      s.push_back({{}, true, {r, 30}, kPi / 2, kPi / 2});
      s.push_back({{r - c, floor + c}});
      s.push_back({{l + c, floor + c}});
      s.push_back({{l + c, 30}});
      s.push_back({{}, true, {l, 30}, 0, kPi / 2});
    }
  }
  s.push_back({{0, 30 + c}});
  s.push_back({{}, true, {0, 30}, kPi / 2, kPi / 2});
  s.push_back({{-c, 0}});
  s.push_back({{}, true, {0, 0}, kPi, kPi / 2});
  return Pass({0, -c}, s, c);
}

struct Case {
  const char* name;
  std::vector<Piece> contour, pass;
  int sideSign;
  double c;
  // Each feature named: the box its point lies in and its width.
  struct Named {
    double x0, y0, x1, y1, width;
  };
  std::vector<Named> named;
};

double DistanceToContour(const std::vector<Piece>& contour, double x, double y) {
  double d = 1e300;
  for (const Piece& p : contour) d = std::fmin(d, p.DistanceTo(x, y));
  return d;
}

TEST(BridgedFeatures, NamesEachFeatureThePassGoesAcrossAndNothingElse) {
  const double c = 0.1;
  const std::vector<Slot> one{{20, 0.15, 8}}, wide{{20, 0.25, 8}}, two{{10, 0.15, 8}, {30, 0.12, 2}};
  const std::vector<Slot> notch{{20, 0.15, 0.15}};
  // A 10 x 10 hole cut inside at c: its pass a square with sharp corners.
  const std::vector<Piece> hole = Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const std::vector<Piece> holePass = Ring({{c, c}, {10 - c, c}, {10 - c, 10 - c}, {c, 10 - c}});
  // An L-shaped plate cut outside: a sharp pass corner inside its inner corner at (20, 10).
  const std::vector<Piece> ell = Ring({{0, 0}, {40, 0}, {40, 10}, {20, 10}, {20, 30}, {0, 30}});
  const std::vector<Piece> ellPass =
      Pass({0, -c},
           {{{40, -c}},
            {{}, true, {40, 0}, -kPi / 2, kPi / 2},
            {{40 + c, 10}},
            {{}, true, {40, 10}, 0, kPi / 2},
            {{20 + c, 10 + c}},
            {{20 + c, 30}},
            {{}, true, {20, 30}, 0, kPi / 2},
            {{0, 30 + c}},
            {{}, true, {0, 30}, kPi / 2, kPi / 2},
            {{-c, 0}},
            {{}, true, {0, 0}, kPi, kPi / 2}},
           c);
  const std::vector<Case> cases = {
      {"slot 0.15 wide on the top edge", Ring(SlotPlate(one)), SlotPlatePass(one, c), 1, c,
       {{20, 22, 20.15, 30, 0.15}}},
      {"notch 0.15 wide and deep on the top edge", Ring(SlotPlate(notch)), SlotPlatePass(notch, c), 1, c,
       {{20, 29.85, 20.15, 30, 0.15}}},
      {"two slots, 0.15 and 0.12 wide", Ring(SlotPlate(two)), SlotPlatePass(two, c), 1, c,
       {{30, 28, 30.12, 30, 0.12}, {10, 22, 10.15, 30, 0.15}}},
      {"slot 0.25 wide: entered and cut", Ring(SlotPlate(wide)), SlotPlatePass(wide, c), 1, c, {}},
      {"plain plate", Ring(SlotPlate({})), SlotPlatePass({}, c), 1, c, {}},
      {"square hole cut inside: its corners are no features", hole, holePass, -1, c, {}},
      {"L-shaped plate cut outside: its inner corner is no feature", ell, ellPass, 1, c, {}},
  };
  for (const Case& k : cases) {
    const std::vector<passclear::BridgedFeature> got =
        passclear::FindBridgedFeatures(k.contour, true, k.pass, k.c, k.sideSign);
    ASSERT_EQ(got.size(), k.named.size()) << k.name;
    for (size_t i = 0; i < got.size(); ++i) {
      const auto& f = got[i];
      const auto& want = k.named[i];
      EXPECT_LT(DistanceToContour(k.contour, f.x, f.y), 1e-9) << k.name << ": named off the contour";
      EXPECT_TRUE(f.x >= want.x0 - 1e-9 && f.x <= want.x1 + 1e-9 && f.y >= want.y0 - 1e-9 && f.y <= want.y1 + 1e-9)
          << k.name << ": named at (" << f.x << ", " << f.y << "), outside the feature";
      EXPECT_NEAR(f.width, want.width, 1e-6) << k.name;
    }
  }
}

// A tall hole 60 wide cut inside, drawn in pieces 1 long, its pass leaving 10 of its left wall
// standing: the stretch is measured across the hole's empty middle to the right wall, 60 away,
// turned and moved far out as well (the walk across the hole steps over cells no piece lies in,
// and must not step over the wall).
TEST(BridgedFeatures, AStretchIsMeasuredAcrossAWideHoleToTheWallFacingIt) {
  const double c = 0.1, w = 60, h = 240;
  // The points of a rectangle's sides, every 1 along them, from (x0, y0) counter-clockwise.
  auto sides = [](double x0, double y0, double x1, double y1) {
    std::vector<Pt> pts;
    auto run = [&](Pt a, Pt b) {
      const int n = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) - 1e-9));
      for (int k = 0; k < n; ++k) pts.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
    };
    run({x0, y0}, {x1, y0});
    run({x1, y0}, {x1, y1});
    run({x1, y1}, {x0, y1});
    run({x0, y1}, {x0, y0});
    return pts;
  };
  struct Row {
    const char* name;
    double turn, dx, dy;
  };
  const Row rows[] = {
      {"as drawn", 0, 0, 0},
      {"turned a little", 0.3, 0, 0},
      {"turned past a quarter and moved far out", 2.2, 1e5, -3e4},
      {"moved below zero", -1.1, -5e3, -7e3},
  };
  for (const Row& k : rows) {
    SCOPED_TRACE(k.name);
    const double cs = std::cos(k.turn), sn = std::sin(k.turn);
    auto place = [&](const std::vector<Piece>& in) {
      std::vector<Piece> out;
      for (const Piece& p : in)
        out.push_back(Piece::Line(p.ax * cs - p.ay * sn + k.dx, p.ax * sn + p.ay * cs + k.dy, p.bx * cs - p.by * sn + k.dx,
                                  p.bx * sn + p.by * cs + k.dy));
      return out;
    };
    const std::vector<Piece> contour = place(Ring(sides(0, 0, w, h)));
    std::vector<Piece> pass;
    for (const Piece& p : Ring(sides(c, c, w - c, h - c)))
      if (!(p.ax < 1 && p.bx < 1 && std::fmin(p.ay, p.by) >= h / 2 - 5 && std::fmax(p.ay, p.by) <= h / 2 + 5)) pass.push_back(p);
    const std::vector<passclear::BridgedFeature> got = passclear::FindBridgedFeatures(contour, true, place(pass), c, -1);
    ASSERT_EQ(got.size(), 1u);
    // Back where it was drawn: on the left wall, beside the gap.
    const double x = (got[0].x - k.dx) * cs + (got[0].y - k.dy) * sn, y = -(got[0].x - k.dx) * sn + (got[0].y - k.dy) * cs;
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_TRUE(y > h / 2 - 5 && y < h / 2 + 5) << "named at " << y << " up the left wall";
    EXPECT_NEAR(got[0].width, w, 1e-6);
  }
}

// A pass of an open contour that stops halfway leaves the rest standing: one feature, beyond
// where the pass stops.
TEST(BridgedFeatures, AnOpenContourLeftHalfCutIsOneFeature) {
  const std::vector<Piece> edge{Piece::Line(0, 0, 10, 0), Piece::Line(10, 0, 20, 0)};
  const std::vector<Piece> half{Piece::Line(0, -0.1, 10, -0.1)};
  const auto got = passclear::FindBridgedFeatures(edge, false, half, 0.1, 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_GT(got[0].x, 10.0);
  EXPECT_NEAR(got[0].y, 0, 1e-12);
}

// An open chain entered on a slot's floor: what stands of the slot at the chain's start and at its
// end is one feature where the ends lie closer together than the wire's path (the same slot, named
// once, with its width; entered on a wall near the mouth, the width is the gap to the chain's end
// at the other wall's top), and two where they are farther apart (two slots, each with one wall in the
// chain: their widths are not the slots' and are not looked at).
TEST(BridgedFeatures, AnOpenChainsEndsCloserThanThePathCloseOneFeature) {
  const double c = 0.1;
  const std::vector<Slot> one{{17.08, 0.12, 3}}, two{{10, 0.15, 8}, {30, 0.12, 2}};
  auto chain = [](const std::vector<Pt>& pts) {
    std::vector<Piece> out;
    for (size_t i = 1; i < pts.size(); ++i)
      out.push_back(Piece::Line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y));
    return out;
  };
  struct Row {
    const char* name;
    std::vector<Piece> contour, pass;
    std::vector<Case::Named> named;
  };
  const std::vector<Row> rows = {
      {"from the floor's middle round the plate to the floor's right corner",
       chain({{17.14, 27}, {17.08, 27}, {17.08, 30}, {0, 30}, {0, 0}, {40, 0}, {40, 30}, {17.2, 30}, {17.2, 27}}),
       SlotPlatePass(one, c),
       {{17.08, 27, 17.2, 30, 0.12}}},
      // Only the stretch of the left wall at the start is in the chain: it faces the chain's end
      // across the slot, not a wall (a ray across meets the plate's far side).
      {"from the left wall 0.03 below the mouth round the plate to the right wall's top",
       chain({{17.08, 29.97}, {17.08, 30}, {0, 30}, {0, 0}, {40, 0}, {40, 30}, {17.2, 30}}),
       SlotPlatePass(one, c),
       {{17.08, 29.97, 17.2, 30, 0.12}}},
      {"from one slot's floor round the plate to the other's",
       chain({{30.06, 28}, {30, 28}, {30, 30}, {10.15, 30}, {10.15, 22}, {10.075, 22}}),
       SlotPlatePass(two, c),
       {{30, 28, 30.12, 30, -1}, {10, 22, 10.15, 30, -1}}},
  };
  for (const Row& k : rows) {
    const auto got = passclear::FindBridgedFeatures(k.contour, false, k.pass, c, 1);
    ASSERT_EQ(got.size(), k.named.size()) << k.name;
    for (size_t i = 0; i < got.size(); ++i) {
      const auto& f = got[i];
      const auto& want = k.named[i];
      EXPECT_TRUE(f.x >= want.x0 - 1e-9 && f.x <= want.x1 + 1e-9 && f.y >= want.y0 - 1e-9 && f.y <= want.y1 + 1e-9)
          << k.name << ": named at (" << f.x << ", " << f.y << "), outside the feature";
      if (want.width > 0) { EXPECT_NEAR(f.width, want.width, 1e-6) << k.name; }
    }
  }
}

// An open chain entered within a corner's trim: its pass starts (or ends) where the offsets of the
// corner's pieces cross, and the stretch of the contour between that corner and the chain's end is
// the corner's sliver, which a round wire never reaches: no feature. The plate's bottom edge and
// right side, the wire inside at 0.1, the chain starting (or ending) 0.03 up the right side; a pass
// that stops short of the corner by 1 (a stretch the wire could reach) still leaves a feature. A
// pass that first goes round the chain's start at 0.1 (a taper's face fanning round it, from above
// the start round to where the bottom's offset meets that circle) turns the corner over the whole
// round: no feature; one that goes round it 0.11 off leaves the start standing.
TEST(BridgedFeatures, AnOpenChainsEndInACornersTrimIsNoFeature) {
  const double c = 0.1;
  // Up the right side from the bottom edge, the wire on the left (inside).
  const std::vector<Piece> up{Piece::Line(0, 0, 40, 0), Piece::Line(40, 0, 40, 0.03)};
  const std::vector<Piece> upPass{Piece::Line(0, 0.1, 39.9, 0.1)};
  // The same chain the other way: starting 0.03 up the right side, the wire on the right.
  const std::vector<Piece> down{Piece::Line(40, 0.03, 40, 0), Piece::Line(40, 0, 0, 0)};
  const std::vector<Piece> downPass{Piece::Line(39.9, 0.1, 0, 0.1)};
  const std::vector<Piece> shortPass{Piece::Line(38.9, 0.1, 0, 0.1)};
  // Round the start (40, 0.03) at r from 100 degrees to the bottom's offset, then along it.
  auto round = [&](double r) {
    std::vector<Piece> pass;
    const double to = std::atan2(c - 0.03, -std::sqrt(r * r - (c - 0.03) * (c - 0.03))), from = 100 * M_PI / 180;
    double x = 40 + r * std::cos(from), y = 0.03 + r * std::sin(from);
    for (int k = 1; k <= 16; ++k) {
      const double a = from + (to - from) * k / 16, nx = 40 + r * std::cos(a), ny = 0.03 + r * std::sin(a);
      pass.push_back(Piece::Line(x, y, nx, ny));
      x = nx, y = ny;
    }
    pass.push_back(Piece::Line(x, y, 0, c));
    return pass;
  };
  const std::vector<Piece> roundPass = round(c), farRound = round(c + 0.01);
  struct Row {
    const char* name;
    const std::vector<Piece>& contour;
    const std::vector<Piece>& pass;
    int side;
    size_t named;
  };
  const Row rows[] = {{"ending 0.03 past the corner", up, upPass, -1, 0},
                      {"starting 0.03 before the corner", down, downPass, 1, 0},
                      {"its pass starting 1 short of the corner", down, shortPass, 1, 1},
                      {"its pass going round the chain's start first", down, roundPass, 1, 0},
                      {"its pass going round the chain's start 0.11 off", down, farRound, 1, 1}};
  for (const Row& k : rows)
    EXPECT_EQ(passclear::FindBridgedFeatures(k.contour, false, k.pass, c, k.side).size(), k.named) << k.name;
}

// An open chain along a plate's top edge, down the left wall of a slot 0.073 wide (narrower than
// the wire's path at 0.061) and along its floor to the floor's far corner, the wire on the left:
// its pass runs down the wall's offset, along the floor's offset to above the chain's end, and on
// round the end in steps of 2 degrees to 22 degrees past square, standing a micrometre and a half
// off its circle. The short pieces after the floor's corner join that corner, whose turn, net of
// the steps back round the end, is 68 degrees; it turned 90 and more into the floor's corner,
// whose sliver is all that stands of the floor: no feature. The pass stopping half-way down the
// wall leaves the floor standing.
TEST(BridgedFeatures, APassGoingRoundAChainsEndJustBeyondASlotsFloorCornerLeavesOnlyItsSliver) {
  const double d = 0.0610606, x0 = 26.34766143, x1 = 26.42093412, floor = 27.51142011;
  const std::vector<Piece> chain{Piece::Line(21.5, 30, x0, 30), Piece::Line(x0, 30, x0, floor),
                                 Piece::Line(x0, floor, x1, floor)};
  std::vector<Pt> round{{21.5, 30 + d}, {x0 + d, 30 + d}, {x0 + d, floor + d}, {x1, floor + d}};
  for (int a = 88; a >= 68; a -= 2) {
    const double r = d + 0.0015, t = a * kPi / 180;
    round.push_back({x1 + r * std::cos(t), floor + r * std::sin(t)});
  }
  const std::vector<Pt> halfway{{21.5, 30 + d}, {x0 + d, 30 + d}, {x0 + d, 28.7}};
  auto lines = [](const std::vector<Pt>& pts) {
    std::vector<Piece> out;
    for (size_t i = 0; i + 1 < pts.size(); ++i) out.push_back(Piece::Line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y));
    return out;
  };
  EXPECT_TRUE(passclear::FindBridgedFeatures(chain, false, lines(round), d, -1, 0.004).empty());
  const auto left = passclear::FindBridgedFeatures(chain, false, lines(halfway), d, -1, 0.004);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_LT(left[0].y, 28.7 - d);
}

// A plate 5 high cut inside at c, counter-clockwise (the wire on the left), whose top edge, from 2
// short of its right end leftwards, is half circles of the radii in turn, each ending 2 from the
// left end: the first bulges down into the plate (towards the wire), the next up out of it, and
// so on. Its pass is built as the offsets meet: the top edge's line moved down by c meets the
// circle about the first half circle's centre, each circle about a bulge's centre meets the next
// above the pocket between them (a pocket narrower than the wire's path: its offset is gone), the
// last meets the line again; the plate's corners are sharp.
struct Wavy {
  std::vector<Piece> contour, pass;
  std::vector<kes::reach::Vertex> drawn;
};

Wavy WavyPlate(const std::vector<double>& radii, double c) {
  double width = 4;
  for (double r : radii) width += 2 * r;
  Wavy w;
  w.drawn = {{0, 0, 0}, {width, 0, 0}, {width, 5, 0}};
  w.contour = {Piece::Line(0, 0, width, 0), Piece::Line(width, 0, width, 5)};
  double at = width - 2;
  w.contour.push_back(Piece::Line(width, 5, at, 5));
  std::vector<double> bulges;  // the x of each bulge's centre
  for (size_t i = 0; i < radii.size(); ++i) {
    const double r = radii[i];
    const bool down = i % 2 == 0;
    w.drawn.push_back({at, 5, down ? -1.0 : 1.0});
    w.contour.push_back(Piece::Arc(at - r, 5, r, 0, down ? -kPi : kPi));
    if (down) bulges.push_back(at - r);
    at -= 2 * r;
  }
  w.drawn.push_back({at, 5, 0});
  w.drawn.push_back({0, 5, 0});
  w.contour.push_back(Piece::Line(at, 5, 0, 5));
  w.contour.push_back(Piece::Line(0, 5, 0, 0));
  // The pass: the plate's bottom and right side, then the top edge leftwards.
  w.pass = {Piece::Line(c, c, width - c, c), Piece::Line(width - c, c, width - c, 5 - c)};
  auto radius = [&](size_t k) { return radii[2 * k] + c; };
  const double first = std::sqrt(radius(0) * radius(0) - c * c);
  w.pass.push_back(Piece::Line(width - c, 5 - c, bulges[0] + first, 5 - c));
  double from = std::atan2(-c, first);
  for (size_t k = 0; k < bulges.size(); ++k) {
    const bool last = k + 1 == bulges.size();
    const double pocket = last ? 0 : radii[2 * k + 1];
    double to;
    if (last) {
      to = std::atan2(-c, -std::sqrt(radius(k) * radius(k) - c * c));
    } else if (pocket > c) {
      to = -kPi;  // round the pocket's offset, tangent to both bulges' offsets
    } else {
      // Where this bulge's circle meets the next one's, below the top edge.
      const double dist = bulges[k] - bulges[k + 1], a = radius(k), b = radius(k + 1);
      const double along = (dist * dist + a * a - b * b) / (2 * dist);
      to = std::atan2(-std::sqrt(a * a - along * along), -along);
    }
    w.pass.push_back(Piece::Arc(bulges[k], 5, radius(k), from, to - from));
    if (last) break;
    if (pocket > c) {
      w.pass.push_back(Piece::Arc(bulges[k] - radii[2 * k] - pocket, 5, pocket - c, 0, kPi));
      from = 0;
    } else {
      double x, y;
      w.pass.back().PointAt(1, x, y);
      from = std::atan2(y - 5, x - bulges[k + 1]);
    }
  }
  const double lastX = w.pass.back().bx;
  w.pass.push_back(Piece::Line(lastX, 5 - c, c, 5 - c));
  w.pass.push_back(Piece::Line(c, 5 - c, c, c));
  return w;
}

// Where a line meets a half circle bulging towards the wire, the pass's corner lies farther from
// the drawn corner than a corner of two lines turning as much: nothing stands there beyond its
// sliver. A pocket narrower than the wire's path between two bulges, whose walls turn round
// (no ray across meets a wall), is gone across and named once, with its own width. Each named
// point is held to the reachable edge worked out on its own: the edge must not come within the
// compensation of it (the wire does not enter it).
TEST(BridgedFeatures, BulgesTowardsTheWireAreNoFeaturesAndPocketsBetweenThemAre) {
  const double c = 0.1;
  struct Row {
    const char* name;
    std::vector<double> radii;
    std::vector<Case::Named> named;
  };
  const Row rows[] = {
      {"one bulge of r 0.2921933215", {0.2921933215}, {}},
      {"a bulge of r 0.5 and a pocket of r 0.2 (the wire's path fits it)", {0.5, 0.2, 0.3}, {}},
      {"a pocket of r 0.099 between bulges of r 0.2921933215 and 0.3", {0.2921933215, 0.099, 0.3},
       {{2.6, 5, 2.798, 5.099, 0.198}}},
      {"pockets of r 0.099 and 0.05 between bulges of r 0.9679, 0.2738, 0.4",
       {0.967914387, 0.099, 0.273815521, 0.05, 0.4},
       {{3.447631042, 5, 3.645631042, 5.099, 0.198}, {2.8, 5, 2.9, 5.05, 0.1}}},
  };
  for (const Row& k : rows) {
    SCOPED_TRACE(k.name);
    const Wavy w = WavyPlate(k.radii, c);
    const std::vector<passclear::BridgedFeature> got = passclear::FindBridgedFeatures(w.contour, true, w.pass, c, -1);
    ASSERT_EQ(got.size(), k.named.size());
    const kes::reach::Contour drawn{w.drawn, true};
    const kes::reach::Reach edge =
        kes::reach::ReachableEdge(drawn, kes::reach::Side::Left, c, {w.drawn[0].x + 1, 0});
    ASSERT_EQ(edge.verdict, kes::reach::Verdict::Cut) << kes::reach::Describe(edge);
    for (size_t i = 0; i < got.size(); ++i) {
      const auto& f = got[i];
      const auto& want = k.named[i];
      EXPECT_LT(DistanceToContour(w.contour, f.x, f.y), 1e-9) << "named off the contour";
      EXPECT_TRUE(f.x >= want.x0 - 1e-9 && f.x <= want.x1 + 1e-9 && f.y >= want.y0 - 1e-9 && f.y <= want.y1 + 1e-9)
          << "named at (" << f.x << ", " << f.y << "), outside the pocket";
      EXPECT_NEAR(f.width, want.width, 1e-6);
      double nearest = 1e300;
      for (const auto& line : edge.edge)
        for (size_t j = 1; j < line.size(); ++j) {
          const Piece seg = Piece::Line(line[j - 1].x, line[j - 1].y, line[j].x, line[j].y);
          nearest = std::fmin(nearest, seg.DistanceTo(f.x, f.y));
        }
      EXPECT_GT(nearest, c + kes::reach::kTolerance) << "the wire enters the feature named at (" << f.x << ", " << f.y << ")";
    }
  }
}

}  // namespace

namespace {

// The slotted plate cut outside at c, the stretch of its top edge from x 30 to x 5 left to a tab
// part cut on its own standing `tab` off (moving out to it and back at its ends): its pass apart
// from the first cut's, which goes straight across the top edge's slots elsewhere.
struct TabCut {
  std::vector<Piece> first, tab;
};

TabCut TabPartCut(double c, double tab) {
  TabCut t;
  t.first = Pass({0, -c},
                 {{{40, -c}},
                  {{}, true, {40, 0}, -kPi / 2, kPi / 2},
                  {{40 + c, 30}},
                  {{}, true, {40, 30}, 0, kPi / 2},
                  {{30, 30 + c}}},
                 c);
  const std::vector<Piece> rest =
      Pass({5, 30 + c}, {{{0, 30 + c}}, {{}, true, {0, 30}, kPi / 2, kPi / 2}, {{-c, 0}}, {{}, true, {0, 0}, kPi, kPi / 2}}, c);
  t.first.insert(t.first.end(), rest.begin(), rest.end());
  t.tab = {Piece::Line(30, 30 + c, 30, 30 + tab), Piece::Line(30, 30 + tab, 5, 30 + tab), Piece::Line(5, 30 + tab, 5, 30 + c)};
  return t;
}

// What a tab part cut on its own at an allowance leaves within it is no feature; a notch narrower
// than the wire's path is named wherever it lies, under the first cut or under the tab part's;
// a tab part's pass standing farther off than its own distance leaves the top edge standing, as
// does one whose distance is not told apart from the first cut's.
TEST(BridgedFeatures, ATabPartCutAtAnAllowanceLeavesNoFeatureWithinIt) {
  const double c = 0.1, allowance = 0.05;
  struct Row {
    const char* name;
    std::vector<Slot> slots;
    double standing;  // how far the tab part's pass stands off the top edge
    bool apart;       // its pass handed apart at c and the allowance
    std::vector<Case::Named> named;  // width -1: not looked at
  };
  const Row rows[] = {
      {"the plain plate", {}, c + allowance, true, {}},
      {"a notch 0.15 wide and deep under the tab part", {{20, 0.15, 0.15}}, c + allowance, true,
       {{20, 29.85, 20.15, 30, 0.15}}},
      {"a notch 0.15 wide and deep under the first cut", {{35, 0.15, 0.15}}, c + allowance, true,
       {{35, 29.85, 35.15, 30, 0.15}}},
      {"the tab part's pass 0.05 beyond its distance", {}, c + 2 * allowance, true, {{5, 30, 30, 30, -1}}},
      {"the tab part's pass not told apart", {}, c + allowance, false, {{5, 30, 30, 30, -1}}},
  };
  for (const Row& k : rows) {
    SCOPED_TRACE(k.name);
    const std::vector<Piece> contour = Ring(SlotPlate(k.slots));
    const TabCut cut = TabPartCut(c, k.standing);
    std::vector<Piece> all = cut.first;
    all.insert(all.end(), cut.tab.begin(), cut.tab.end());
    const std::vector<passclear::BridgedFeature> got =
        k.apart ? passclear::FindBridgedFeatures(contour, true, cut.first, c, 1, 0.002, cut.tab, c + allowance)
                : passclear::FindBridgedFeatures(contour, true, all, c, 1);
    ASSERT_EQ(got.size(), k.named.size());
    for (size_t i = 0; i < got.size(); ++i) {
      const auto& f = got[i];
      const auto& want = k.named[i];
      EXPECT_LT(DistanceToContour(contour, f.x, f.y), 1e-9) << "named off the contour";
      EXPECT_TRUE(f.x >= want.x0 - 1e-9 && f.x <= want.x1 + 1e-9 && f.y >= want.y0 - 1e-9 && f.y <= want.y1 + 1e-9)
          << "named at (" << f.x << ", " << f.y << "), outside the feature";
      if (want.width > 0) { EXPECT_NEAR(f.width, want.width, 1e-6); }
    }
  }
}

}  // namespace
