// The lead-in's crossing of the drawn contour, over a table of threading points beside a plate, a
// notched part, a round hole and an open cut, each answer also held to an oracle of its own: the
// lead-in sampled every micrometre, each sample placed with Boost.Geometry in the contour sampled
// finely (closed), or the sampled lead-in met with the sampled contour (open).
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "common/path/LeadInCrossing.h"
#include "common/path/testing/LeadInCases.h"
#include "common/path/testing/ReachableEdge.h"

namespace {

namespace bg = boost::geometry;
using BPt = bg::model::d2::point_xy<double>;
using Poly = bg::model::polygon<BPt, false, true>;
using Line = bg::model::linestring<BPt>;
using passclear::Piece;
using kes::reach::Vertex;

constexpr double kPi = 3.14159265358979323846;

std::vector<Piece> PiecesOf(const std::vector<Vertex>& v, bool closed) {
  std::vector<Piece> out;
  const size_t n = closed ? v.size() : v.size() - 1;
  for (size_t i = 0; i < n; ++i) {
    const Vertex& a = v[i];
    const Vertex& b = v[(i + 1) % v.size()];
    if (a.bulge == 0) {
      out.push_back(Piece::Line(a.x, a.y, b.x, b.y));
      continue;
    }
    const double sweep = 4 * std::atan(a.bulge), c = std::hypot(b.x - a.x, b.y - a.y);
    const double r = c / (2 * std::sin(std::fabs(sweep) / 2));
    const double h = r * std::cos(sweep / 2) * (a.bulge > 0 ? 1.0 : -1.0);
    const double cx = (a.x + b.x) / 2 - h * (b.y - a.y) / c, cy = (a.y + b.y) / 2 + h * (b.x - a.x) / c;
    out.push_back(Piece::Arc(cx, cy, r, std::atan2(a.y - cy, a.x - cx), sweep, a.x, a.y, b.x, b.y));
  }
  return out;
}

// A point of the way within a micrometre of the contour touches it: it is on the contour, not in
// the part.
constexpr double kTouch = 0.001;

// The oracle: the first place the lead-in from t to s lies in the part (where it goes deeper than
// a touch), or, from a threading point in the part or on the contour, where it first lies in the
// scrap.
struct Oracle {
  bool crosses = false;
  double x = 0, y = 0;
};

Oracle Judge(const std::vector<Vertex>& v, bool closed, bool right, BPt t, BPt s) {
  const std::vector<kes::reach::Pt> pts = kes::reach::Sample(v, closed, 1e-7);
  Oracle o;
  const int n = std::max(2, static_cast<int>(std::ceil(bg::distance(t, s) / 0.001)));
  auto at = [&](int k) {
    return BPt(t.x() + (s.x() - t.x()) * k / n, t.y() + (s.y() - t.y()) * k / n);
  };
  if (!closed) {
    Line drawn, way;
    for (const auto& p : pts) drawn.emplace_back(p.x, p.y);
    way.push_back(t), way.push_back(s);
    if (!bg::intersects(drawn, way)) return o;
    // The first sample past the meeting.
    for (int k = 0; k <= n; ++k) {
      Line piece{at(std::max(0, k - 1)), at(k)};
      if (k > 0 && bg::intersects(drawn, piece)) {
        o.crosses = true;
        o.x = at(k).x(), o.y = at(k).y();
        return o;
      }
    }
    return o;
  }
  Poly poly;
  for (const auto& p : pts) poly.outer().emplace_back(p.x, p.y);
  poly.outer().push_back(poly.outer().front());
  double area = bg::area(poly);
  if (area < 0) bg::reverse(poly);
  area = std::fabs(area);
  Line ring(poly.outer().begin(), poly.outer().end());
  // The contour's direction: counter-clockwise when its own points turn that way.
  double signedArea = 0;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) signedArea += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  const bool scrapInside = (signedArea > 0) == !right;
  // A sample on the part's side, and one deeper in it than a micrometre (nearer the contour, it
  // touches the contour).
  auto partSide = [&](const BPt& p) { return bg::within(p, poly) != scrapInside; };
  auto deep = [&](const BPt& p) { return partSide(p) && bg::distance(p, ring) > kTouch; };
  if (bg::distance(t, ring) <= kTouch) {
    o.crosses = true;
    o.x = t.x(), o.y = t.y();
    return o;
  }
  if (deep(t)) {
    // Out of the part where the way first reaches the scrap side, else at its end.
    int k = 1;
    while (k < n && partSide(at(k))) ++k;
    o.crosses = true;
    o.x = at(k).x(), o.y = at(k).y();
    return o;
  }
  // Into the part: the first sample of the run on the part's side that goes deeper than a touch.
  int runStart = -1;
  for (int k = 1; k <= n; ++k) {
    if (!partSide(at(k))) {
      runStart = -1;
      continue;
    }
    if (runStart < 0) runStart = k;
    if (deep(at(k))) {
      o.crosses = true;
      o.x = at(runStart).x(), o.y = at(runStart).y();
      return o;
    }
  }
  return o;
}

struct Case {
  const char* name;
  std::vector<Vertex> contour;
  bool closed;
  bool right;        // the wire's side along the contour
  BPt thread, start; // the lead-in: threading point to the pass's start
  bool crosses;      // refused
  double x, y;       // the place named (when refused)
};

const std::vector<Vertex> kPlate = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {0, 30, 0}};
const std::vector<Vertex> kPlateCw = {{0, 0, 0}, {0, 30, 0}, {40, 30, 0}, {40, 0, 0}};
// An L of a part: its notch is scrap beside a wire outside.
const std::vector<Vertex> kEll = {{0, 0, 0}, {40, 0, 0}, {40, 10, 0}, {10, 10, 0}, {10, 30, 0}, {0, 30, 0}};
// A round hole of r 5 as two half turns.
const std::vector<Vertex> kHole = {{5, 0, 1}, {-5, 0, 1}};
const std::vector<Vertex> kCut = {{0, 0, 0}, {40, 0, 0}};
TEST(LeadInCrossing, IsFoundWhereTheWayRunsThroughThePartAndNowhereElse) {
  const double r49 = 4.9 / std::sqrt(2.0);
  const Case cases[] = {
      // The plate cut inside from a threading point below it: through the bottom edge.
      {"threaded below the plate, cut inside", kPlate, true, false, {20, -1.6}, {20, 0.1}, true, 20, 0},
      {"threaded below the plate, cut outside", kPlate, true, true, {20, -1.6}, {20, -0.1}, false, 0, 0},
      {"threaded in the plate, cut inside", kPlate, true, false, {20, 15}, {20, 0.1}, false, 0, 0},
      {"threaded in the plate, cut outside", kPlate, true, true, {20, 15}, {20, -0.1}, true, 20, 0},
      {"clockwise plate threaded left of it, cut inside", kPlateCw, true, true, {-5, 20}, {0.1, 20}, true, 0, 20},
      {"clockwise plate threaded left of it, cut outside", kPlateCw, true, false, {-5, 20}, {-0.1, 20}, false, 0, 0},
      // Entered at a corner: the way runs through the corner itself.
      {"entry at a corner, threaded off it, cut inside", kPlate, true, false, {-3, -3}, {0.1, 0.1}, true, 0, 0},
      {"entry at a corner, threaded off it, cut outside", kPlate, true, true, {-3, -3}, {-0.1, -0.1}, false, 0, 0},
      // The threading point on the contour: the wire stands in the part's edge.
      {"threaded on the bottom edge", kPlate, true, false, {10, 0}, {20, 0.1}, true, 10, 0},
      {"threaded on the bottom edge, cut outside", kPlate, true, true, {10, 0}, {20, -0.1}, true, 10, 0},
      // A way past a corner of the part that only touches it.
      {"the way touches a corner only", kPlate, true, true, {-2, 0.2}, {1, -0.1}, false, 0, 0},
      {"the way a hair inside that corner", kPlate, true, true, {-2, 0.21}, {1, -0.1}, true, 0, 0.01 / 3},
      // Past that corner at most half a micrometre deep (a touch), or a micrometre and a half.
      {"the way 0.5 um deep in that corner", kPlate, true, true, {-2, 0.20165}, {1, -0.1}, false, 0, 0},
      {"the way 1.5 um deep in that corner", kPlate, true, true, {-2, 0.20495}, {1, -0.1}, true, 0, 0.00165},
      // Threaded in the scrap, but the way runs through an arm of the part.
      {"threaded in an L's notch, way through its arm", kEll, true, true, {20, 20}, {-0.1, 5}, true, 10, 20 - 15 * 10 / 20.1},
      {"threaded in an L's notch, way clear of it", kEll, true, true, {20, 20}, {10.1, 25}, false, 0, 0},
      // A round hole cut inside.
      {"round hole threaded at its centre", kHole, true, false, {0, 0}, {r49, r49}, false, 0, 0},
      {"round hole threaded beside it", kHole, true, false, {7, 0}, {r49, r49}, true, 0, 0},
      {"round hole cut outside, threaded beside it", kHole, true, true, {7, 0}, {5.1 / std::sqrt(2.0), 5.1 / std::sqrt(2.0)}, false, 0, 0},
      // An open cut: the part lies on the side away from the wire.
      {"open cut threaded on the wire's side", kCut, false, true, {20, -5}, {20, -0.1}, false, 0, 0},
      {"open cut threaded on the part's side", kCut, false, true, {20, 5}, {20, -0.1}, true, 20, 0},
      {"open cut threaded beyond its end", kCut, false, true, {-5, 5}, {0, -0.1}, false, 0, 0},
      {"open cut threaded beyond its end, wire left", kCut, false, false, {-5, -5}, {0, 0.1}, false, 0, 0},
      {"open cut threaded on its carrier beyond its end, wire left", kCut, false, false, {-5, 0}, {0, 0.1}, false, 0, 0},
      // The way through an end point of an open cut, from one side of the cut's line to the other:
      // the wire's centre goes through the drawn contour.
      {"open cut entered at its start, threaded square above it", kCut, false, true, {0, 5}, {0, -0.1}, true, 0, 0},
      {"open cut entered at its end, threaded square above it", kCut, false, true, {40, 5}, {40, -0.1}, true, 40, 0},
      {"open cut, wire left, threaded square below its start", kCut, false, false, {0, -5}, {0, 0.1}, true, 0, 0},
      {"open cut threaded beyond its start, the way through it", kCut, false, true, {-1, 1}, {0.1, -0.1}, true, 0, 0},
      {"open cut threaded on the wire's side, the way through its start", kCut, false, true, {1, -1}, {-0.1, 0.1}, true, 0, 0},
      // Just past the end point the way goes round it.
      {"open cut threaded square above it, the way a hair past its start", kCut, false, true, {-0.0001, 5}, {-0.0001, -0.1}, false, 0, 0},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const kes::reach::TipCase& t : kes::reach::LeadInTipCases())
    all.push_back({t.name, t.contour, true, t.right, {t.thread.x, t.thread.y}, {t.start.x, t.start.y}, t.crosses,
                   t.place.x, t.place.y});
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    const std::vector<Piece> contour = PiecesOf(c.contour, c.closed);
    const std::vector<Piece> lead{Piece::Line(c.thread.x(), c.thread.y(), c.start.x(), c.start.y())};
    double x = 0, y = 0;
    const bool crosses = passclear::LeadInCrossing(contour, c.closed, c.right ? 1 : -1, lead, x, y);
    const Oracle o = Judge(c.contour, c.closed, c.right, c.thread, c.start);
    EXPECT_EQ(o.crosses, c.crosses) << "the oracle disagrees with the table";
    EXPECT_EQ(crosses, c.crosses);
    if (!crosses || !o.crosses) continue;
    // Named where the oracle's samples change sides (a sample, a micrometre, apart).
    EXPECT_LE(std::hypot(x - o.x, y - o.y), 0.0011) << x << ", " << y << " against " << o.x << ", " << o.y;
    if (c.name[0] != 'r') {
      EXPECT_LE(std::hypot(x - c.x, y - c.y), 0.0011) << x << ", " << y;
    }
  }
}

// The lead-in of several pieces: the place is found on the piece that enters the part.
TEST(LeadInCrossing, FollowsALeadInOfSeveralPieces) {
  const std::vector<Piece> plate = PiecesOf(kPlate, true);
  const std::vector<Piece> clear{Piece::Line(20, 15, 30, 15), Piece::Arc(30, 10, 5, kPi / 2, -kPi / 2)};
  const std::vector<Piece> through{Piece::Line(20, 15, 30, 15), Piece::Line(30, 15, 45, 15), Piece::Line(45, 15, 39.9, 5)};
  double x = 0, y = 0;
  EXPECT_FALSE(passclear::LeadInCrossing(plate, true, -1, clear, x, y));
  ASSERT_TRUE(passclear::LeadInCrossing(plate, true, -1, through, x, y));
  EXPECT_NEAR(x, 40, 1e-9);
  EXPECT_NEAR(y, 15, 1e-9);
}

}  // namespace

namespace {

// The pass a constant distance off a polygon of lines, on its left (dist > 0) or right, as the
// lines between the offset lines' meetings; closed.
std::vector<Piece> OffsetRing(const std::vector<Vertex>& v, double dist) {
  const size_t n = v.size();
  std::vector<BPt> corner;
  for (size_t i = 0; i < n; ++i) {
    const Vertex& p = v[(i + n - 1) % n];
    const Vertex& q = v[i];
    const Vertex& r = v[(i + 1) % n];
    const double l1 = std::hypot(q.x - p.x, q.y - p.y), l2 = std::hypot(r.x - q.x, r.y - q.y);
    const double n1x = -(q.y - p.y) / l1, n1y = (q.x - p.x) / l1, n2x = -(r.y - q.y) / l2, n2y = (r.x - q.x) / l2;
    const double s = 1 + n1x * n2x + n1y * n2y;
    corner.emplace_back(q.x + dist * (n1x + n2x) / s, q.y + dist * (n1y + n2y) / s);
  }
  std::vector<Piece> out;
  for (size_t i = 0; i < n; ++i)
    out.push_back(Piece::Line(corner[i].x(), corner[i].y(), corner[(i + 1) % n].x(), corner[(i + 1) % n].y()));
  return out;
}

// The oracle: whether the middle of some piece of the pass lies on the part's side, placed with
// Boost.Geometry in the contour sampled finely (closed), or by the side of the nearest sampled
// piece whose square reaches it (open; beyond the ends, no side).
bool OracleOnPartSide(const std::vector<Vertex>& v, bool closed, bool right, const std::vector<Piece>& pass) {
  const std::vector<kes::reach::Pt> pts = kes::reach::Sample(v, closed, 1e-7);
  double signedArea = 0;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) signedArea += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  Poly poly;
  for (const auto& p : pts) poly.outer().emplace_back(p.x, p.y);
  poly.outer().push_back(poly.outer().front());
  if (bg::area(poly) < 0) bg::reverse(poly);
  for (const Piece& p : pass) {
    double mx = 0, my = 0;
    p.PointAt(0.5, mx, my);
    if (closed) {
      const bool scrapInside = (signedArea > 0) == !right;
      if (bg::within(BPt(mx, my), poly) != scrapInside) return true;
      continue;
    }
    double best = 1e300;
    int side = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const double vx = pts[i + 1].x - pts[i].x, vy = pts[i + 1].y - pts[i].y, l2 = vx * vx + vy * vy;
      const double t = ((mx - pts[i].x) * vx + (my - pts[i].y) * vy) / l2;
      if (t < 0 || t > 1) continue;
      const double d = std::fabs((mx - pts[i].x) * vy - (my - pts[i].y) * vx) / std::sqrt(l2);
      if (d < best) best = d, side = (vx * (my - pts[i].y) - vy * (mx - pts[i].x)) > 0 ? 1 : -1;
    }
    if (side != 0 && (side > 0) == right) return true;  // the part lies left of a wire on the right
  }
  return false;
}

// Passes beside the plate (both ways round), a round hole and an open cut, on the wire's side or
// the part's: found on the part's side exactly where the oracle places them.
TEST(PassOnPartSide, IsFoundWhereThePassRunsInThePart) {
  const auto circle = [](double r) {
    std::vector<Piece> out;
    for (int k = 0; k < 8; ++k) out.push_back(Piece::Arc(0, 0, r, k * kPi / 4, kPi / 4));
    return out;
  };
  const std::vector<Piece> below{Piece::Line(0, -0.1, 40, -0.1)}, above{Piece::Line(40, 0.1, 0, 0.1)};
  const std::vector<Piece> beyond{Piece::Line(-5, 1, -1, 1)};
  std::vector<Piece> jumping = below;
  jumping.push_back(Piece::Line(30, 0.1, 10, 0.1));
  const struct Row {
    const char* name;
    std::vector<Vertex> contour;
    bool closed, right;
    std::vector<Piece> pass;
    bool onPartSide;
  } rows[] = {
      {"plate cut inside, pass inside", kPlate, true, false, OffsetRing(kPlate, 0.1), false},
      {"plate cut inside, pass outside", kPlate, true, false, OffsetRing(kPlate, -0.1), true},
      {"plate cut outside, pass outside", kPlate, true, true, OffsetRing(kPlate, -0.1), false},
      {"plate cut outside, pass inside", kPlate, true, true, OffsetRing(kPlate, 0.1), true},
      {"clockwise plate cut inside, pass inside", kPlateCw, true, true, OffsetRing(kPlateCw, -0.1), false},
      {"clockwise plate cut inside, pass outside", kPlateCw, true, true, OffsetRing(kPlateCw, 0.1), true},
      {"round hole cut inside, pass inside", kHole, true, false, circle(4.9), false},
      {"round hole cut inside, pass round it", kHole, true, false, circle(5.1), true},
      {"open cut, wire right, pass below", kCut, false, true, below, false},
      {"open cut, wire right, pass above", kCut, false, true, above, true},
      {"open cut, wire left, pass above", kCut, false, false, above, false},
      {"open cut, pass beyond its end", kCut, false, true, beyond, false},
      {"open cut, the pass jumps to the part's side", kCut, false, true, jumping, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<Piece> contour = PiecesOf(r.contour, r.closed);
    double x = 0, y = 0;
    const bool found = passclear::PassOnPartSide(contour, r.closed, r.right ? 1 : -1, r.pass, x, y);
    EXPECT_EQ(OracleOnPartSide(r.contour, r.closed, r.right, r.pass), r.onPartSide) << "the oracle disagrees with the table";
    EXPECT_EQ(found, r.onPartSide);
    if (!found) continue;
    // The place named is the middle of a piece of the pass on the part's side.
    EXPECT_TRUE(OracleOnPartSide(r.contour, r.closed, r.right, {Piece::Line(x, y, x, y)})) << x << ", " << y;
  }
}

}  // namespace
