// Geometric checks of built passes: pass tracks sampled along their lines and arcs, their distance
// from the contour compared with the pass offset away from the contour's corners, closure and
// crossings between consecutive tracks.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/NcTrack.h"

namespace passgeom {

struct P {
  double x, y;
};

inline double Dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance from p to a line or arc segment.
inline double DistToSeg(const CNcTrackSeg& s, P p) {
  if (s.m_nKind == kNcSegLine) {
    const auto& l = static_cast<const CNcTrackLineSeg&>(s);
    double t = (p.x - l.m_doX) * l.m_doDirX + (p.y - l.m_doY) * l.m_doDirY;
    t = std::fmax(0.0, std::fmin(std::fabs(l.m_doLength), t));
    return Dist(p, {l.m_doX + t * l.m_doDirX, l.m_doY + t * l.m_doDirY});
  }
  const auto& a = static_cast<const CNcTrackArcSeg&>(s);
  double ang = std::atan2(p.y - a.m_doCY, p.x - a.m_doCX);
  while (ang < a.m_doA0) ang += 2 * M_PI;
  while (ang > a.m_doA0 + 2 * M_PI) ang -= 2 * M_PI;
  if (ang <= a.m_doA1) return std::fabs(Dist(p, {a.m_doCX, a.m_doCY}) - a.m_doRadius);
  double sx, sy, ex, ey;
  a.GetStartPoint(sx, sy);
  a.GetEndPoint(ex, ey);
  return std::fmin(Dist(p, {sx, sy}), Dist(p, {ex, ey}));
}

inline double DistToContour(const CNcTrackSegList& contour, P p) {
  double best = 1e300;
  for (POSITION pos = contour.GetHeadPosition(); pos;) best = std::fmin(best, DistToSeg(*contour.GetNext(pos), p));
  return best;
}

// Joints of the contour where the direction turns (its corners).
inline std::vector<P> Corners(const CNcTrackSegList& contour, bool closed) {
  std::vector<P> out;
  const CNcTrackSeg* prev = closed && !contour.IsEmpty() ? contour.GetTail() : nullptr;
  for (POSITION pos = contour.GetHeadPosition(); pos;) {
    const CNcTrackSeg* s = contour.GetNext(pos);
    if (prev && std::hypot(prev->m_doEndTanX - s->m_doStartTanX, prev->m_doEndTanY - s->m_doStartTanY) > 1e-6) {
      double x, y;
      s->GetStartPoint(x, y);
      out.push_back({x, y});
    }
    prev = s;
  }
  return out;
}

// The walk of vertices from..to (inclusive) of a track, arcs sampled, as a polyline.
inline std::vector<P> Walk(const CNcTrack& t, int from, int to) {
  std::vector<P> out;
  for (int i = from; i <= to && i < t.GetVertexCount(); ++i) {
    CAcGePoint2d a;
    t.GetVertexPoint(i, a);
    out.push_back({a.x, a.y});
    if (i == to || i + 1 >= t.GetVertexCount()) break;
    CAcGePoint2d b;
    t.GetVertexPoint(i + 1, b);
    double bulge = 0;
    t.GetBulge(i, bulge);
    const double chord = Dist({a.x, a.y}, {b.x, b.y});
    const int n = 32;
    for (int k = 1; k < n; ++k) {
      const double f = static_cast<double>(k) / n;
      P q{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
      if (std::fabs(bulge) >= 1e-9 && chord >= 1e-9) {
        // Point on the arc: the chord point pushed out by the sagitta of the arc over it.
        const double theta = 4 * std::atan(bulge);
        const double r = chord / (2 * std::sin(theta / 2));
        const double nx = -(b.y - a.y) / chord, ny = (b.x - a.x) / chord;  // left normal
        const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        const double h = r * std::cos(theta / 2);  // signed centre distance from the chord
        const double cx = mx + nx * h, cy = my + ny * h;
        const double a0 = std::atan2(a.y - cy, a.x - cx);
        const double ang = a0 + f * theta;
        q = {cx + std::fabs(r) * std::cos(ang), cy + std::fabs(r) * std::sin(ang)};
      }
      out.push_back(q);
    }
  }
  return out;
}

// Every sampled point of the walk farther than `clear` from every corner lies `offset` from the
// contour; returns the number of points checked.
inline int CheckAtOffset(const std::vector<P>& walk, const CNcTrackSegList& contour, const std::vector<P>& corners,
                         double offset, double clear, double tol = 1e-6) {
  int checked = 0;
  for (const P& p : walk) {
    bool nearCorner = false;
    for (const P& c : corners) nearCorner = nearCorner || Dist(p, c) < clear;
    if (nearCorner) continue;
    ++checked;
    EXPECT_NEAR(DistToContour(contour, p), offset, tol) << p.x << ", " << p.y;
  }
  return checked;
}

inline bool Crosses(P a, P b, P c, P d) {
  auto orient = [](P p, P q, P r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  const double o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
  return ((o1 > 1e-12 && o2 < -1e-12) || (o1 < -1e-12 && o2 > 1e-12)) &&
         ((o3 > 1e-12 && o4 < -1e-12) || (o3 < -1e-12 && o4 > 1e-12));
}

// Whether two polylines cross each other.
inline bool WalksCross(const std::vector<P>& u, const std::vector<P>& w) {
  for (size_t i = 0; i + 1 < u.size(); ++i)
    for (size_t k = 0; k + 1 < w.size(); ++k)
      if (Crosses(u[i], u[i + 1], w[k], w[k + 1])) return true;
  return false;
}

}  // namespace passgeom
