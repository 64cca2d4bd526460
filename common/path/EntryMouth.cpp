#include "common/path/EntryMouth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/path/PartWidth.h"

namespace passclear {

namespace {

// A micrometre: the ends of a way left aside, where it starts or ends on the contour.
constexpr double kWayEnd = 0.001;

}  // namespace

bool WayMeetsPieces(const std::vector<Piece>& contour, double ax, double ay, double bx, double by, double skip) {
  const double l = std::hypot(bx - ax, by - ay);
  if (l <= 2 * skip) return false;
  const double ux = (bx - ax) / l * skip, uy = (by - ay) / l * skip;
  const Piece way = Piece::Line(ax + ux, ay + uy, bx - ux, by - uy);
  for (const Piece& q : contour) {
    double x, y;
    if (Gap(way, q, x, y) <= 0) return true;
  }
  return false;
}

bool FindEntryMouth(const std::vector<Piece>& contour, const std::vector<Piece>& wire, double d, double reach,
                    EntryMouth& m) {
  if (contour.size() < 3 || wire.empty()) return false;
  // The wire's pieces with their boxes, grown by the reach: a point outside a box is not
  // reached by its piece.
  std::vector<std::array<double, 4>> boxes;
  boxes.reserve(wire.size());
  for (const Piece& w : wire) {
    double x0 = std::min(w.ax, w.bx), x1 = std::max(w.ax, w.bx), y0 = std::min(w.ay, w.by), y1 = std::max(w.ay, w.by);
    if (w.arc) x0 = std::min(x0, w.cx - w.r), x1 = std::max(x1, w.cx + w.r), y0 = std::min(y0, w.cy - w.r),
               y1 = std::max(y1, w.cy + w.r);
    boxes.push_back({x0 - reach, y0 - reach, x1 + reach, y1 + reach});
  }
  auto reached = [&](const Piece& p, double t) {
    double x, y;
    p.PointAt(t, x, y);
    for (size_t i = 0; i < wire.size(); ++i) {
      const std::array<double, 4>& b = boxes[i];
      if (x >= b[0] && y >= b[1] && x <= b[2] && y <= b[3] && wire[i].DistanceTo(x, y) <= reach) return true;
    }
    return false;
  };
  // The first share of the piece, from its start (forward) or its end, that the wire reaches.
  auto firstReached = [&](const Piece& p, bool forward, double& share) {
    const int n = std::clamp(static_cast<int>(std::ceil(p.Length() / (d / 8))), 1, 4096);
    for (int k = 0; k <= n; ++k) {
      const double t = forward ? static_cast<double>(k) / n : 1 - static_cast<double>(k) / n;
      if (!reached(p, t)) continue;
      if (k == 0) {
        share = t;
        return true;
      }
      double lo = forward ? static_cast<double>(k - 1) / n : 1 - static_cast<double>(k - 1) / n, hi = t;
      for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (reached(p, mid) ? hi : lo) = mid;
      }
      const double rest = (forward ? 1 - hi : hi) * p.Length();
      share = rest <= d / 4 ? (forward ? 1.0 : 0.0) : hi;
      return true;
    }
    return false;
  };
  const size_t n = contour.size();
  size_t fi = 0, gi = n;
  for (; fi < n && !firstReached(contour[fi], true, m.ft); ++fi) {
  }
  while (gi > fi + 1 && !firstReached(contour[gi - 1], false, m.gt)) --gi;
  if (fi >= n || gi <= fi + 1) return false;
  m.fi = fi, m.gi = gi - 1;
  contour[m.fi].PointAt(m.ft, m.fx, m.fy);
  contour[m.gi].PointAt(m.gt, m.gx, m.gy);
  if (m.ft >= 1) m.fx = contour[m.fi].bx, m.fy = contour[m.fi].by;
  if (m.gt <= 0) m.gx = contour[m.gi].ax, m.gy = contour[m.gi].ay;
  return !WayMeetsPieces(contour, m.gx, m.gy, m.fx, m.fy, kWayEnd);
}

bool WireStartForEntry(const std::vector<Piece>& contour, const std::vector<Piece>& wire, double d, double reach,
                       double& sx, double& sy) {
  if (contour.empty()) return false;
  const double ex = contour.front().ax, ey = contour.front().ay;
  sx = ex, sy = ey;
  if (wire.empty()) return false;
  NearestOnAll(wire, ex, ey, sx, sy);
  if (!WayMeetsPieces(contour, ex, ey, sx, sy, kWayEnd)) return true;
  // Behind a wall of the feature holding the entry: the wire comes up the feature, over its mouth.
  EntryMouth m;
  if (!FindEntryMouth(contour, wire, d, reach, m)) return true;
  NearestOnAll(wire, (m.gx + m.fx) / 2, (m.gy + m.fy) / 2, sx, sy);
  return true;
}

}  // namespace passclear
