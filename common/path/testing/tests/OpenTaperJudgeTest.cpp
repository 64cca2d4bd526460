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

// An open chain whose first line, 0.03 long, runs backwards at the upper face round a corner the
// wire goes round inside (the wire right of the way along the line and up the wall, 0.1 off, the
// part growing towards it by 0.035 over 20): the line's free end there lies behind the wall, and
// the far side of the line is the part's. The wire that fans round the line's free end at the lower
// face as the upper face comes up the wall from square off the corner is let through; the same
// wire short of the corner at the upper face, into the part there, straight between the faces'
// ends, or refused, is not.
TEST(OpenTaperJudge, TheFarSideOfAnEndLineRunningBackwardsIsNotAskedOfTheWire) {
  const reach::Contour chain = Chain({{0.03, 0}, {0, 0}, {0, 10}});
  const double comp = 0.1, angle = 0.1;
  const double faceD = comp / std::cos(angle * M_PI / 180);
  const double g = openchain::OpenTaperGrowth(true, angle, kHeight);
  ASSERT_GT(g, 0.03);
  // The wire at the fan's angle t from the free end, the same way at both faces: round the free end
  // at the lower face, up the wall at the upper face, each as far as that angle asks.
  const double end = std::acos((faceD - 0.03) / faceD);
  auto fan = [&](double t) {
    return reach::WirePair{{0.03 + faceD * std::cos(t), faceD * std::sin(t)},
                           {g + faceD, g + (g + faceD - 0.03) * std::tan(t)}};
  };
  reach::TaperPath exact(1);
  for (int k = 0; k <= 16; ++k) exact[0].push_back(fan(end * k / 16));
  exact[0].push_back({{faceD, 10}, {g + faceD, 10}});
  EXPECT_EQ(openchain::JudgeOpenTaper(chain, true, comp, angle, kHeight, false, "", exact), "");
  // Changed at the upper face.
  auto upper = [&](double dx, double lowest) {
    reach::TaperPath p = exact;
    for (reach::WirePair& n : p[0]) n.upper = {n.upper.x + dx, std::fmax(n.upper.y, lowest)};
    return p;
  };
  reach::TaperPath straight(1);
  straight[0] = {exact[0].back(), exact[0].back()};
  straight[0].front() = {fan(end).lower, {g + faceD, g}};
  const struct {
    const char* name;
    bool refused;
    reach::TaperPath path;
    const char* said;
  } wrong[] = {
      {"refused", true, exact, "refused, though both faces can be cut"},
      {"0.03 short of the corner at the upper face", false, upper(0, g + 0.03), "upper face: material left"},
      {"5 micrometres into the part at the upper face", false, upper(-0.005, 0), "upper face: the path"},
      {"straight between the faces' ends", false, straight, "of the height"},
  };
  for (const auto& w : wrong) {
    const std::string why = openchain::JudgeOpenTaper(chain, true, comp, angle, kHeight, w.refused, "(0, 0)", w.path);
    EXPECT_NE(why.find(w.said), std::string::npos) << w.name << ": " << why;
  }
}

}  // namespace
