// The features a pass goes across instead of into, found from the pass: drawn contours with their
// passes built by hand (lines at the compensation, arcs round the part's outer corners, sharp
// corners where the pass turns inside a corner), each named feature held to the drawing: on the
// contour, inside the feature's box, its width the feature's own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/BridgedFeatures.h"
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
      if (want.width > 0) EXPECT_NEAR(f.width, want.width, 1e-6) << k.name;
    }
  }
}

// An open chain entered within a corner's trim: its pass starts (or ends) where the offsets of the
// corner's pieces cross, and the stretch of the contour between that corner and the chain's end is
// the corner's sliver, which a round wire never reaches: no feature. The plate's bottom edge and
// right side, the wire inside at 0.1, the chain starting (or ending) 0.03 up the right side; a pass
// that stops short of the corner by 1 (a stretch the wire could reach) still leaves a feature.
TEST(BridgedFeatures, AnOpenChainsEndInACornersTrimIsNoFeature) {
  const double c = 0.1;
  // Up the right side from the bottom edge, the wire on the left (inside).
  const std::vector<Piece> up{Piece::Line(0, 0, 40, 0), Piece::Line(40, 0, 40, 0.03)};
  const std::vector<Piece> upPass{Piece::Line(0, 0.1, 39.9, 0.1)};
  // The same chain the other way: starting 0.03 up the right side, the wire on the right.
  const std::vector<Piece> down{Piece::Line(40, 0.03, 40, 0), Piece::Line(40, 0, 0, 0)};
  const std::vector<Piece> downPass{Piece::Line(39.9, 0.1, 0, 0.1)};
  const std::vector<Piece> shortPass{Piece::Line(38.9, 0.1, 0, 0.1)};
  struct Row {
    const char* name;
    const std::vector<Piece>& contour;
    const std::vector<Piece>& pass;
    int side;
    size_t named;
  };
  const Row rows[] = {{"ending 0.03 past the corner", up, upPass, -1, 0},
                      {"starting 0.03 before the corner", down, downPass, 1, 0},
                      {"its pass starting 1 short of the corner", down, shortPass, 1, 1}};
  for (const Row& k : rows)
    EXPECT_EQ(passclear::FindBridgedFeatures(k.contour, false, k.pass, c, k.side).size(), k.named) << k.name;
}

}  // namespace
