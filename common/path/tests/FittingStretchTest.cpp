// The walk down a slot exactly as wide as the wire's path: the top edge of a plate from (30, 30) to
// (10, 30) holding a slot 8 deep at x 20, the wire at 0.1 on its right (above the edge, into the
// slot), walked from the first piece's offset to the last's. A slot the path fits (within the fit
// of a wire's path) is walked down to its floor's offset, or to the centre of its round end,
// keeping the compensation from the edge (the reach oracle); a narrower one is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/path/FittingStretch.h"
#include "common/path/testing/EdgeCheck.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(FittingStretch, ASlotThePathFitsIsWalkedDownAndANarrowerOneRefused) {
  const double d = 0.1;
  const struct {
    const char* name;
    bool round;    // its floor a half circle (else a line)
    double wider;  // than the wire's path
    bool walked;
  } rows[] = {
      {"exactly the path", false, 0, true},
      {"narrower by two thousandths of a micrometre", false, -2e-6, true},
      {"narrower by two hundredths of a micrometre", false, -2e-5, false},
      {"a micrometre narrower", false, -1e-3, false},
      {"a micrometre wider", false, 1e-3, true},
      {"round-ended, exactly the path", true, 0, true},
      {"round-ended, a micrometre narrower", true, -1e-3, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const double w = 2 * d + r.wider, bottom = r.round ? 22 + w / 2 : 22;
    std::vector<passclear::Piece> drawn = {passclear::Piece::Line(30, 30, 20 + w, 30),
                                           passclear::Piece::Line(20 + w, 30, 20 + w, bottom)};
    if (r.round)
      drawn.push_back(passclear::Piece::Arc(20 + w / 2, bottom, w / 2, 0, -kPi, 20 + w, bottom, 20, bottom));
    else
      drawn.push_back(passclear::Piece::Line(20 + w, 22, 20, 22));
    drawn.push_back(passclear::Piece::Line(20, bottom, 20, 30));
    drawn.push_back(passclear::Piece::Line(20, 30, 10, 30));
    passclear::FittingStretch fitting(drawn, d, 1);
    std::vector<passclear::FittedPiece> walked;
    ASSERT_EQ(fitting.Walk(0, 4, 30, 30 + d, 10, 30 + d, walked), r.walked);
    if (!r.walked) {
      EXPECT_TRUE(walked.empty());
      continue;
    }
    ASSERT_EQ(walked.size(), 5u);
    // The pieces run on from each other, from the first's offset to the last's.
    kes::reach::Path way(1);
    double deepest = 1e300;
    for (const passclear::FittedPiece& f : walked) {
      if (!way[0].empty()) {
        EXPECT_NEAR(way[0].back().x, f.piece.ax, 1e-9);
        EXPECT_NEAR(way[0].back().y, f.piece.ay, 1e-9);
      }
      if (way[0].empty()) way[0].push_back({f.piece.ax, f.piece.ay, 0});
      way[0].back().bulge = f.piece.arc ? std::tan(f.piece.sweep / 4) : 0.0;
      way[0].push_back({f.piece.bx, f.piece.by, 0});
      deepest = std::fmin(deepest, std::fmin(f.piece.ay, f.piece.by));
    }
    EXPECT_NEAR(way[0].front().x, 30, 1e-9);
    EXPECT_NEAR(way[0].back().x, 10, 1e-9);
    kes::reach::Contour edge;
    edge.closed = false;
    edge.v = {{30, 30, 0}, {20 + w, 30, 0}, {20 + w, bottom, r.round ? -1.0 : 0.0}};
    edge.v.insert(edge.v.end(), {{20, bottom, 0}, {20, 30, 0}, {10, 30, 0}});
    // The oracle takes a round end by its chords, which stand a twentieth of a micrometre nearer
    // its centre.
    EXPECT_EQ(kes::reach::CheckClearance(edge, d, way, r.round ? 1e-4 : 1e-5), "");
    // Down to the floor's offset, or to the round end's centre, where the wire turns back.
    EXPECT_NEAR(deepest, r.round ? bottom : 22 + d, 1e-6);
    EXPECT_EQ(walked[2].point, r.round);
  }
}

// A slot exactly as wide as the path (or a micrometre narrower) that bends half way down: from the
// top edge at x 20 straight down 4, then on for 3 turned clockwise by a square corner or further,
// its end straight across. Its walls are the middle line moved a compensation either side, meeting
// at the bend. The wire goes down to the end's offset on the middle line and back, keeping the
// compensation from the edge.
TEST(FittingStretch, ASlotBentByMoreThanASquareCornerIsWalkedDownItsMiddle) {
  const double d = 0.1;
  const struct {
    const char* name;
    double turn;   // degrees, clockwise seen from above
    double wider;  // than the wire's path
    bool walked;
  } rows[] = {
      {"bent by a square corner", 90, 0, true},
      {"bent by 120 degrees", 120, 0, true},
      {"bent by 150 degrees", 150, 0, true},
      {"bent by 120 degrees, a micrometre narrower", 120, -1e-3, false},
  };
  struct P {
    double x, y;
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const double h = (2 * d + r.wider) / 2, b = r.turn * kPi / 180;
    // The middle line and the direction of each of its two arms.
    const P m0{20 + h, 30}, m1{20 + h, 26}, u1{0, -1}, u2{-std::sin(b), -std::cos(b)};
    const P m2{m1.x + 3 * u2.x, m1.y + 3 * u2.y};
    // A point of an arm moved by s to the left of its direction.
    auto left = [](P p, P u, double s) { return P{p.x - s * u.y, p.y + s * u.x}; };
    // Where the two arms' walls, moved by s, meet at the bend.
    auto bend = [&](double s) {
      const P a = left(m1, u1, s), c = left(m1, u2, s);
      const double t = ((c.x - a.x) * u2.y - (c.y - a.y) * u2.x) / (u1.x * u2.y - u1.y * u2.x);
      return P{a.x + t * u1.x, a.y + t * u1.y};
    };
    const P e0 = left(m0, u1, h), e1 = bend(h), e2 = left(m2, u2, h);
    const P w0 = left(m0, u1, -h), w1 = bend(-h), w2 = left(m2, u2, -h);
    const std::vector<P> chain = {{30, 30}, e0, e1, e2, w2, w1, w0, {10, 30}};
    std::vector<passclear::Piece> drawn;
    for (size_t i = 0; i + 1 < chain.size(); ++i)
      drawn.push_back(passclear::Piece::Line(chain[i].x, chain[i].y, chain[i + 1].x, chain[i + 1].y));
    passclear::FittingStretch fitting(drawn, d, 1);
    std::vector<passclear::FittedPiece> walked;
    ASSERT_EQ(fitting.Walk(0, drawn.size() - 1, 30, 30 + d, 10, 30 + d, walked), r.walked);
    if (!r.walked) continue;
    kes::reach::Path way(1);
    way[0].push_back({walked.front().piece.ax, walked.front().piece.ay, 0});
    for (const passclear::FittedPiece& f : walked) way[0].push_back({f.piece.bx, f.piece.by, 0});
    kes::reach::Contour edge;
    edge.closed = false;
    for (const P& q : chain) edge.v.push_back({q.x, q.y, 0});
    EXPECT_EQ(kes::reach::CheckClearance(edge, d, way, 1e-5), "");
    // It reaches the end's offset on the middle line, and nowhere stands farther from the edge
    // than the compensation (it leaves no material beside the walls).
    const P end{m2.x - d * u2.x, m2.y - d * u2.y};
    double nearest = 1e300;
    for (const kes::reach::Vertex& v : way[0]) nearest = std::fmin(nearest, std::hypot(v.x - end.x, v.y - end.y));
    EXPECT_LT(nearest, 1e-6);
    EXPECT_EQ(kes::reach::CheckFar(edge, d, way, 1e-5), "");
  }
}

}  // namespace
