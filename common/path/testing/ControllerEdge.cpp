/*
 * Works out the edge the wire's centre follows along a contour when features narrower than twice
 * the compensation by up to `fit` still admit it. The edge is first taken at comp - fit / 2, which
 * decides the verdict, and its points are then moved onto the edge at the full comp wherever that
 * lies close enough. Closed contours go through exact offset loops, open ones through
 * ReachableEdge.
 */
#include "common/path/testing/ControllerEdge.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/algorithms/point_on_surface.hpp>

#include "common/path/testing/ControllerOffset.h"
#include "common/path/testing/SegmentMath.h"

namespace kes::reach {

// Moves each point to the nearest place on the segments of `on`, if one lies within reach; other
// points stay, and the number and order of points are kept. The reach must be above 0, as it is
// the cell size. With reach 0.01, x = 0.025 falls in cell 2 and cells 1 to 3 are searched, which
// cover 0.01 to 0.04, so nothing within reach is missed.
void PutOnto(std::vector<Pt>& pts, const std::vector<std::vector<Pt>>& on, double reach) {
  // The segments of `on` in a grid of cells `reach` wide: a point looks in its cell's neighbours.
  auto cell = [reach](double v) { return static_cast<long long>(std::floor(v / reach)); };
  std::map<std::pair<long long, long long>, std::vector<std::pair<size_t, size_t>>> grid;
  for (size_t l = 0; l < on.size(); ++l)
    for (size_t i = 0; i + 1 < on[l].size(); ++i) {
      const Pt a = on[l][i], b = on[l][i + 1];
      // Filed in every cell of its bounding box, so a long segment is also found from its middle.
      for (long long x = cell(std::fmin(a.x, b.x)); x <= cell(std::fmax(a.x, b.x)); ++x)
        for (long long y = cell(std::fmin(a.y, b.y)); y <= cell(std::fmax(a.y, b.y)); ++y) grid[{x, y}].push_back({l, i});
    }
  for (Pt& p : pts) {
    double best = reach;
    Pt to = p;
    for (long long x = cell(p.x) - 1; x <= cell(p.x) + 1; ++x)
      for (long long y = cell(p.y) - 1; y <= cell(p.y) + 1; ++y) {
        const auto found = grid.find({x, y});
        if (found == grid.end()) continue;
        for (const auto& [l, i] : found->second) {
          const Pt q = At(on[l][i], on[l][i + 1], ProjectShare(p, on[l][i], on[l][i + 1]));
          const double d = Dist(p, q);
          if (d <= best) best = d, to = q;
        }
      }
    p = to;
  }
}

namespace {

// The point of the polylines nearest p.
Pt NearestPoint(const std::vector<std::vector<Pt>>& lines, Pt p) {
  // Stays p itself when the lines hold no segment.
  Pt best = p;
  double bd = HUGE_VAL;
  for (const auto& l : lines)
    for (size_t i = 0; i + 1 < l.size(); ++i) {
      const Pt q = At(l[i], l[i + 1], ProjectShare(p, l[i], l[i + 1]));
      if (Dist(p, q) < bd) bd = Dist(p, q), best = q;
    }
  return best;
}

double LoopArea(const std::vector<Pt>& loop) {
  // The last point of a closed loop repeats the first, so it is left out.
  return SignedArea(std::vector<Pt>(loop.begin(), loop.end() - (loop.size() > 1 ? 1 : 0)));
}

// A point inside the closed loop (a hair inside it).
Pt InsideLoop(const std::vector<Pt>& loop) {
  namespace bg = boost::geometry;
  using BPt = bg::model::d2::point_xy<double>;
  bg::model::polygon<BPt, false, true> poly;
  for (const Pt& p : loop) bg::append(poly.outer(), BPt(p.x, p.y));
  bg::correct(poly);
  BPt c(loop.front().x, loop.front().y);
  bg::point_on_surface(poly, c);
  return {c.x(), c.y()};
}

// The closed program's loops at distance d: for the wire inside, every loop; outside, the one
// round the contour (the largest) first, then the pockets the wire cannot reach from it.
std::vector<std::vector<Pt>> Loops(const Contour& program, Side side, double d, bool inside) {
  std::vector<std::vector<Pt>> loops = ExactOffset(program, side, d).loops;
  if (!inside)
    std::stable_sort(loops.begin(), loops.end(), [](const auto& a, const auto& b) {
      // By size alone, since the sign only tells the loop's direction; ClosedEdge relies on the
      // outer loop being at index 0.
      return std::fabs(LoopArea(a)) > std::fabs(LoopArea(b));
    });
  return loops;
}

// A closed program: its exact offsets at comp - fit / 2 and at comp.
Reach ClosedEdge(const Contour& program, Side side, double comp, double fit, Pt entry) {
  Reach cut;
  if (ContourTouchesItself(program, cut.where)) {
    cut.verdict = Verdict::TouchesItself;
    return cut;
  }
  // The wire is inside when it runs on the left of a contour with positive area, or on the right
  // of one with negative area.
  const bool inside = (SignedArea(Sample(program.v, true, 1e-4)) > 0) == (side == Side::Left);
  std::vector<std::vector<Pt>> loops = Loops(program, side, comp - fit / 2, inside);
  if (inside) {
    cut.verdict = loops.empty() ? Verdict::Empty : (loops.size() == 1 ? Verdict::Cut : Verdict::FallsApart);
    if (loops.empty()) cut.where = {program.v.front().x, program.v.front().y};
    if (loops.size() > 1) {
      // Where the first two pieces come nearest.
      double bd = HUGE_VAL;
      for (const Pt& a : loops[0])
        for (const Pt& b : loops[1])
          if (Dist(a, b) < bd) bd = Dist(a, b), cut.where = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
  } else {
    cut.verdict = loops.empty() ? Verdict::Empty : Verdict::Cut;
    // Loops of practically no area enclose no room and are not reported as pockets.
    for (size_t i = 1; i < loops.size(); ++i)
      if (std::fabs(LoopArea(loops[i])) > 1e-12) cut.pockets.push_back(InsideLoop(loops[i]));
    if (loops.size() > 1) loops.resize(1);
  }
  if (cut.verdict != Verdict::Cut) return cut;
  cut.edge = loops;
  const std::vector<std::vector<Pt>> whole = Loops(program, side, comp, inside);
  // A wire inside needs exactly one loop at the full comp. Where a narrow neck closes there, the
  // loops split or vanish, and the edge stays at comp - fit / 2.
  if (whole.size() == 1 || (!inside && !whole.empty()))
    for (std::vector<Pt>& line : cut.edge) PutOnto(line, {whole.front()}, kOntoWhole);
  // Taken after the points have moved, so that the start lies on the final edge.
  cut.start = NearestPoint(cut.edge, entry);
  return cut;
}

}  // namespace

Reach ControllerEdge(const Contour& program, Side side, double comp, double fit, Pt entry) {
  if (program.closed) return ClosedEdge(program, side, comp, fit, entry);
  // With comp 0.1 and fit 0.01 the offset is 0.095, so a slot 0.192 wide still lets the wire in,
  // though it needs 0.2 at the full comp.
  Reach cut = ReachableEdge(program, side, comp - fit / 2, entry);
  if (cut.verdict != Verdict::Cut || cut.edge.empty()) return cut;
  const Reach whole = ReachableEdge(program, side, comp, entry);
  // Without a usable edge at the full comp there is nothing to move onto, and the first result
  // stands.
  if (whole.verdict != Verdict::Cut || whole.edge.empty()) return cut;
  for (std::vector<Pt>& line : cut.edge) PutOnto(line, whole.edge, kOntoWhole);
  return cut;
}

}  // namespace kes::reach
