#include "common/path/testing/OpenTaperJudge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace reach = kes::reach;

constexpr double kHeight = 20;

reach::Contour Chain(const std::vector<reach::Pt>& pts) {
  reach::Contour c;
  c.closed = false;
  for (const reach::Pt& p : pts) c.v.push_back({p.x, p.y, 0});
  return c;
}

// The walls of an open chain moved towards the wire's side: a corner where the moved lines cross,
// the ends square to their own lines, and a slot or a tab that closes between them gone.
TEST(OpenTaperJudge, TheChainAtTheUpperFaceHasItsWallsMovedAsPlanes) {
  struct Row {
    const char* name;
    std::vector<reach::Pt> chain;
    bool right;
    double g;
    std::vector<reach::Pt> moved;
  } rows[] = {
      {"a right angle, the wire inside it", {{0, 10}, {0, 0}, {10, 0}}, false, 0.5, {{0.5, 10}, {0.5, 0.5}, {10, 0.5}}},
      {"the same drawing back", {{0, 10}, {0, 0}, {10, 0}}, false, -0.5, {{-0.5, 10}, {-0.5, -0.5}, {10, -0.5}}},
      {"a slot 0.6 wide, the wire in it, narrowed by 0.2 a wall",
       {{0, 5}, {5, 5}, {5, 2}, {5.6, 2}, {5.6, 5}, {10, 5}},
       false,
       0.2,
       {{0, 5.2}, {5.2, 5.2}, {5.2, 2.2}, {5.4, 2.2}, {5.4, 5.2}, {10, 5.2}}},
      {"the slot closed by 0.4 a wall", {{0, 5}, {5, 5}, {5, 2}, {5.6, 2}, {5.6, 5}, {10, 5}}, false, 0.4,
       {{0, 5.4}, {5, 5.4}, {10, 5.4}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const reach::Contour moved = openchain::MovedChain(Chain(row.chain), row.right, row.g);
    std::vector<reach::Pt> pts;
    for (const reach::Vertex& v : moved.v)
      if (pts.empty() || std::hypot(v.x - pts.back().x, v.y - pts.back().y) > 1e-9) pts.push_back({v.x, v.y});
    ASSERT_EQ(pts.size(), row.moved.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      EXPECT_NEAR(pts[i].x, row.moved[i].x, 1e-9) << i;
      EXPECT_NEAR(pts[i].y, row.moved[i].y, 1e-9) << i;
    }
  }
}

// A right angle cut inside at 0.1 with a taper leaning a degree over 20 (the part drawing back
// at the upper face, the wire on its left): the exact wire is let through; refused, moved five
// micrometres into the part or away from it at either face, it is not.
TEST(OpenTaperJudge, OnlyTheExactTaperCutOfAChainThatCanBeCutHolds) {
  const reach::Contour chain = Chain({{0, 10}, {0, 0}, {10, 0}});
  const double comp = 0.1, angle = -1;  // left of the way down and along: inside the angle
  const double faceD = comp / std::cos(angle * M_PI / 180);
  const double g = openchain::OpenTaperGrowth(false, angle, kHeight);
  ASSERT_GT(g, 0);
  // The wire at the distance `at` from the drawn walls at the lower face and at `at` + g at the upper.
  auto wire = [&](double lower, double upper) {
    reach::TaperPath path(1);
    for (const reach::Pt& p : {reach::Pt{0, 10}, reach::Pt{0, 0}, reach::Pt{10, 0}}) {
      const double lx = p.x == 0 ? lower : p.x, ly = p.y == 0 ? lower : p.y;
      const double ux = p.x == 0 ? upper : p.x, uy = p.y == 0 ? upper : p.y;
      path[0].push_back({{lx, ly}, {ux, uy}});
    }
    return path;
  };
  EXPECT_EQ(openchain::JudgeOpenTaper(chain, false, comp, angle, kHeight, false, "", wire(faceD, faceD + g)), "");
  const struct {
    const char* name;
    bool refused;
    double lower, upper;
  } wrong[] = {
      {"refused", true, faceD, faceD + g},
      {"into the part at the lower face", false, faceD - 0.005, faceD + g},
      {"into the part at the upper face", false, faceD, faceD + g - 0.005},
      {"off the part at the lower face", false, faceD + 0.005, faceD + g},
      {"off the part at the upper face", false, faceD, faceD + g + 0.005},
  };
  for (const auto& w : wrong)
    EXPECT_NE(openchain::JudgeOpenTaper(chain, false, comp, angle, kHeight, w.refused, "(0, 0)", wire(w.lower, w.upper)),
              "")
        << w.name;
}

}  // namespace
