// The closed walk on drawings as other programs write them: fillets as runs of short lines (a
// polyline's segments), fillets smaller than the point tolerance (their chords), and an edge drawn
// as two lines overlapping in part. The chain command goes round by itself and the path it
// commits runs along the drawn contour, closed at the cut point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "standalone/commands/path/tests/PathFixture.h"

namespace path_test {
namespace {

struct Corner {
  double r;  // fillet radius
  int n;     // lines the fillet is drawn with (1: its chord)
};

// The outline through the vertices (closed), the corners at the given vertex indices filleted and
// each fillet drawn as n lines; one line per straight edge.
std::vector<std::pair<CAcGePoint2d, CAcGePoint2d>> FilletedOutline(const std::vector<CAcGePoint2d>& v,
                                                                   const std::map<int, Corner>& corners) {
  const int m = static_cast<int>(v.size());
  std::vector<CAcGePoint2d> in(m), out(m);  // where the edge into / out of each vertex ends
  std::vector<std::vector<CAcGePoint2d>> arcs(m);
  for (int i = 0; i < m; ++i) {
    in[i] = out[i] = v[i];
    auto it = corners.find(i);
    if (it == corners.end()) continue;
    const CAcGePoint2d& a = v[(i + m - 1) % m];
    const CAcGePoint2d& b = v[(i + 1) % m];
    CAcGeVector2d u1 = v[i] - a, u2 = b - v[i];
    u1 *= 1.0 / std::hypot(u1.x, u1.y);
    u2 *= 1.0 / std::hypot(u2.x, u2.y);
    const double turn = std::atan2(u1.x * u2.y - u1.y * u2.x, u1.x * u2.x + u1.y * u2.y);
    const double r = it->second.r, d = r * std::tan(std::fabs(turn) / 2);
    in[i] = CAcGePoint2d(v[i].x - u1.x * d, v[i].y - u1.y * d);
    out[i] = CAcGePoint2d(v[i].x + u2.x * d, v[i].y + u2.y * d);
    const double s = turn > 0 ? 1 : -1;  // the centre lies on the side the contour turns to
    const CAcGePoint2d c(in[i].x - s * u1.y * r, in[i].y + s * u1.x * r);
    const double a0 = std::atan2(in[i].y - c.y, in[i].x - c.x);
    for (int k = 0; k <= it->second.n; ++k) {
      const double t = a0 + turn * k / it->second.n;
      arcs[i].emplace_back(c.x + r * std::cos(t), c.y + r * std::sin(t));
    }
    arcs[i].front() = in[i];
    arcs[i].back() = out[i];
  }
  std::vector<std::pair<CAcGePoint2d, CAcGePoint2d>> lines;
  for (int i = 0; i < m; ++i) {
    for (size_t k = 1; k < arcs[i].size(); ++k) lines.emplace_back(arcs[i][k - 1], arcs[i][k]);
    lines.emplace_back(out[i], in[(i + 1) % m]);
  }
  return lines;
}

// The plate with the notch: 40 x 30 with a notch 10 wide and 10 deep from the top edge.
const std::vector<CAcGePoint2d> kNotchedPlate = {{0, 0},   {40, 0},  {40, 30}, {25, 30},
                                                 {25, 20}, {15, 20}, {15, 30}, {0, 30}};

double DistanceToSegment(const CAcGePoint2d& p, const CAcGePoint2d& a, const CAcGePoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

class WalkDrawings : public PathFixture {};

// Each drawing is walked by the closed chain command from the cut point (20, 0) towards (40, 0):
// the walk comes back to the cut point by itself, and the path committed runs on the drawn
// contour (every member sampled within 1e-6 of a drawn line), each member starting where the one
// before ends, and its length is the contour's.
TEST_F(WalkDrawings, ChainGoesRoundAndCloses) {
  struct Case {
    const char* what;
    std::function<std::vector<std::pair<CAcGePoint2d, CAcGePoint2d>>()> lines;
    double perimeter;  // of the contour as drawn (overlaps counted once)
  };
  auto outline = [](std::map<int, Corner> c) { return [c] { return FilletedOutline(kNotchedPlate, c); }; };
  auto length = [](const std::vector<std::pair<CAcGePoint2d, CAcGePoint2d>>& ls) {
    double s = 0;
    for (auto& l : ls) s += l.first.DistanceTo(l.second);
    return s;
  };
  const Case cases[] = {
      // An inner fillet R0.5 at (25, 20) as 50 lines of 0.0157, and as 25 of 0.031.
      {"inner fillet R0.5 in 50 lines", outline({{4, {0.5, 50}}}), length(FilletedOutline(kNotchedPlate, {{4, {0.5, 50}}}))},
      {"inner fillet R0.5 in 25 lines", outline({{4, {0.5, 25}}}), length(FilletedOutline(kNotchedPlate, {{4, {0.5, 25}}}))},
      // Fillets of r 0.001 at (40, 0), (40, 30) and the inner corner (25, 20), each its chord.
      {"fillets r 0.001 as chords", outline({{1, {0.001, 1}}, {2, {0.001, 1}}, {4, {0.001, 1}}}),
       length(FilletedOutline(kNotchedPlate, {{1, {0.001, 1}}, {2, {0.001, 1}}, {4, {0.001, 1}}}))},
      // The 40 x 30 plate with its right edge drawn as (40,0)-(40,20) and (40,12)-(40,30).
      {"an edge as two overlapping lines",
       [] {
         return std::vector<std::pair<CAcGePoint2d, CAcGePoint2d>>{
             {{0, 0}, {40, 0}}, {{40, 0}, {40, 20}}, {{40, 12}, {40, 30}}, {{40, 30}, {0, 30}}, {{0, 30}, {0, 0}}};
       },
       140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.db.RemoveAll();
    view.lines.clear();
    const auto lines = c.lines();
    for (auto& l : lines) Enter({L(l.first.x, l.first.y, l.second.x, l.second.y)});
    Start<CNcCmdPathLinkClosed>();
    Type("20,-10");
    Click(20, 0);
    Move(30, 0.1);
    Click(30, 0.1);
    ASSERT_TRUE(Running());
    std::string said;
    for (const std::string& l : view.lines) said += l + "\n";
    ASSERT_EQ("<Create Path By Chain-Loop>Please pick offset direction(L=left,R=right,N=none):", LastLine()) << said;
    Type("R");
    ASSERT_FALSE(Running());
    auto paths = Paths();
    ASSERT_EQ(1u, paths.size());
    CAcGePath2d& g = *paths[0]->GetGePath();
    ExpectChained(g);
    EXPECT_LT(EndOf(g.GetAt(g.GetCount() - 1)).DistanceTo(CAcGePoint2d(20, 0)), 1e-6);
    double walked = 0, worst = 0;
    for (int i = 1; i < g.GetCount(); ++i) {
      CAcGeCurve2d* k = g.GetAt(i);
      double len = 0;
      k->GetLength(len);
      walked += len;
      for (int s = 0; s <= 20; ++s) {
        CAcGePoint2d p;
        ASSERT_TRUE(k->GetPointAtParam(s / 20.0, p));
        double d = 1e300;
        for (auto& l : lines) d = std::min(d, DistanceToSegment(p, l.first, l.second));
        worst = std::max(worst, d);
      }
    }
    EXPECT_LT(worst, 1e-6);
    EXPECT_NEAR(c.perimeter, walked, 1e-6);
  }
}

}  // namespace
}  // namespace path_test
