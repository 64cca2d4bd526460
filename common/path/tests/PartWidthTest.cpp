// The part's width a refusal names at a place of the drawing: the widest empty circle on the
// wire's side touching the contour there, the narrowest of them at a corner jutting into the
// wire's side, the widest near a corner of a hole. Each case's width is the drawing's own.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/path/PartWidth.h"
#include "common/path/tests/PieceRing.h"

namespace {

using passclear::Piece;

using kes::reach::Pt;
using piecetest::Ring;

std::vector<Pt> Reversed(std::vector<Pt> v) { return {v.rbegin(), v.rend()}; }

// Two 4 x 4 squares joined by a neck 0.15 wide and 1 long, counter-clockwise.
const std::vector<Pt> kNeck = {{0, 0}, {4, 0}, {4, 1.925}, {5, 1.925}, {5, 0}, {9, 0},
                               {9, 4}, {5, 4}, {5, 2.075}, {4, 2.075}, {4, 4}, {0, 4}};
// A plate's top edge with a slot 0.15 wide and 8 deep, counter-clockwise.
const std::vector<Pt> kSlot = {{0, 0}, {40, 0}, {40, 30}, {20.15, 30}, {20.15, 22}, {20, 22}, {20, 30}, {0, 30}};
const std::vector<Pt> kSquareHole = {{10, 10}, {10.2, 10}, {10.2, 10.2}, {10, 10.2}};

TEST(PartWidth, IsTheDrawingsOwnWidthAtThePlace) {
  struct Case {
    const char* name;
    std::vector<Piece> contour;
    int sideSign;  // 1 right, -1 left
    Pt at;
    double d, width;
  };
  const std::vector<Case> cases = {
      {"neck, on its floor", Ring(kNeck), -1, {4.5, 1.925}, 0.1, 0.15},
      {"neck, at the corner where it leaves the right square", Ring(kNeck), -1, {5, 1.925}, 0.1, 0.15},
      {"neck, at the corner where it leaves the left square", Ring(kNeck), -1, {4, 2.075}, 0.1, 0.15},
      {"neck walked clockwise, at its corner", Ring(Reversed(kNeck)), 1, {5, 1.925}, 0.1, 0.15},
      {"slot, on its wall", Ring(kSlot), 1, {20.15, 25}, 0.1, 0.15},
      {"slot, at its mouth's corner", Ring(kSlot), 1, {20, 30}, 0.1, 0.15},
      {"square hole 0.2, at its corner", Ring(kSquareHole), -1, {10, 10}, 0.1, 0.2},
      {"square hole 0.2, mid-edge", Ring(kSquareHole), -1, {10.1, 10}, 0.1, 0.2},
      {"circle r 0.1, on it", {Piece::Arc(0, 0, 0.1, 0, 3.14159265358979323846), Piece::Arc(0, 0, 0.1, 3.14159265358979323846, 3.14159265358979323846)}, -1, {0, 0.1}, 0.1, 0.2},
      {"plain edge, wider than looked for", Ring(kNeck), -1, {2, 0}, 0.1, 0.4},
  };
  for (const Case& c : cases) {
    const double w = passclear::PartWidthAt(c.contour, true, c.sideSign, c.at.x, c.at.y, c.d);
    EXPECT_NEAR(w, c.width, 0.0005) << c.name;
  }
}

}  // namespace
