// The wire's centre for a contour programmed with the compensation on (what the controller cuts
// from G41/G42 and its D word): the edge of the program's contour at the compensation on its
// side, worked out by the polygon buffer of common/path/testing (ControllerEdge), the one model of
// the controller both programs' tests use. The controller turns the wire round the contour's
// outer corners on circles of the compensation and meets the shifted pieces at its inner ones; a
// feature of the program narrower than the wire's path is a pocket the wire cannot enter, and one
// that fits the wire's path (common/path/WirePathFit.h, the rule both programs follow) it goes
// down, touching both sides. And the distance from a point to a point loop, to compare two paths.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "apps/crosscheck/tests/CutReading.h"
#include "common/path/WirePathFit.h"
#include "common/path/testing/ControllerEdge.h"

namespace crosscheck {

// The wire's loop for the program's contour (closed; its entry, where the lead-in ends, first),
// the compensation d to the right of travel (left when right is false); the pockets of the
// program the wire cannot enter, and why there is no loop, into the pointers given. Empty when
// the program's contour cannot be cut as one loop. The controller's wire goes down a feature that
// fits its path by the rule both programs follow (common/path/WirePathFit.h).
inline std::vector<Pt> WireCentre(std::vector<Pt> loop, double d, bool right, std::vector<Pt>* pockets = nullptr,
                                  std::string* why = nullptr) {
  namespace reach = kes::reach;
  std::vector<Pt> out;
  while (loop.size() > 1 && std::hypot(loop.front().x - loop.back().x, loop.front().y - loop.back().y) <= 1e-9)
    loop.pop_back();
  if (loop.size() < 3) return out;
  reach::Contour program;
  for (const Pt& p : loop) program.v.push_back({p.x, p.y, 0});
  const reach::Side side = right ? reach::Side::Right : reach::Side::Left;
  const reach::Pt entry{loop.front().x, loop.front().y};
  const reach::Reach cut = reach::ControllerEdge(program, side, d, passclear::kWirePathFit, entry);
  if (pockets)
    for (const reach::Pt& p : cut.pockets) pockets->push_back({p.x, p.y});
  if (cut.verdict != reach::Verdict::Cut || cut.edge.size() != 1) {
    if (why) *why = reach::Describe(cut);
    return out;
  }
  for (const reach::Pt& p : cut.edge.front()) out.push_back({p.x, p.y});
  // A closed ring repeats its first point.
  if (out.size() > 1 && std::hypot(out.front().x - out.back().x, out.front().y - out.back().y) <= 1e-9) out.pop_back();
  // From where the controller puts the wire: the loop's point nearest the entry.
  size_t first = 0;
  for (size_t i = 1; i < out.size(); ++i)
    if (std::hypot(out[i].x - cut.start.x, out[i].y - cut.start.y) <
        std::hypot(out[first].x - cut.start.x, out[first].y - cut.start.y))
      first = i;
  std::rotate(out.begin(), out.begin() + static_cast<long>(first), out.end());
  return out;
}

inline double SegmentDistance(const Pt& p, const Pt& a, const Pt& b) {
  const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / l2 : 0.0;
  t = std::fmin(1.0, std::fmax(0.0, t));
  return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

// Distance from p to the closed point loop.
inline double DistanceToLoop(const std::vector<Pt>& loop, const Pt& p) {
  double best = 1e300;
  for (size_t i = 0; i < loop.size(); ++i) best = std::fmin(best, SegmentDistance(p, loop[i], loop[(i + 1) % loop.size()]));
  return best;
}

// Points along the closed loop no farther apart than step, its corners among them.
inline std::vector<Pt> Samples(const std::vector<Pt>& loop, double step) {
  std::vector<Pt> out;
  for (size_t i = 0; i < loop.size(); ++i) {
    const Pt& a = loop[i];
    const Pt& b = loop[(i + 1) % loop.size()];
    const int n = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step);
    for (int k = 0; k < n; ++k) out.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
  }
  return out;
}

}  // namespace crosscheck
