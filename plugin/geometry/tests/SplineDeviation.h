// How far a polyline of lines and arcs (bulges) strays from a spline, measured with geometry of its
// own: the spline's points (sampled densely, span by span) against the exact segments, and the
// segments' points and vertices against the spline (its nearest point found from a dense chain
// of chords and then refined on the spline itself). The spline's own evaluation is the reference;
// no search of the spline or fitting code under test is used.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/cad/cad.h"

namespace splinetest {

struct Pt {
  double x = 0, y = 0;
};
inline double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One polyline segment: a line (bulge 0) or the arc of the bulge from p to q.
struct Segment {
  Pt p, q;
  double bulge = 0;
  Pt c;                // arc centre
  double r = 0;        // arc radius
  double a0 = 0;       // angle of p about the centre
  double sweep = 0;    // signed sweep from p to q (counter-clockwise positive)
  double t0 = 0, t1 = 0;  // for chords of the spline: their parameters

  bool IsArc() const { return r > 0; }
  Pt At(double f) const {
    if (!IsArc()) return {p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f};
    const double a = a0 + sweep * f;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
  }
  // Whether the direction of angle a from the centre lies within the sweep.
  bool Covers(double a) const {
    constexpr double kTwoPi = 6.283185307179586;
    double rel = (a - a0) * (sweep >= 0 ? 1 : -1);
    rel = std::fmod(rel, kTwoPi);
    if (rel < 0) rel += kTwoPi;
    return rel <= std::fabs(sweep);
  }
  double DistanceTo(Pt x) const {
    if (!IsArc()) {
      const double vx = q.x - p.x, vy = q.y - p.y, l2 = vx * vx + vy * vy;
      const double f = l2 > 0 ? std::clamp(((x.x - p.x) * vx + (x.y - p.y) * vy) / l2, 0.0, 1.0) : 0.0;
      return Dist(x, {p.x + f * vx, p.y + f * vy});
    }
    if (Covers(std::atan2(x.y - c.y, x.x - c.x))) return std::fabs(Dist(x, c) - r);
    return std::min(Dist(x, p), Dist(x, q));
  }
  void Box(double& x0, double& y0, double& x1, double& y1) const {
    x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x), y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
    if (!IsArc()) return;
    constexpr double kHalfPi = 1.5707963267948966;
    for (int k = 0; k < 4; ++k) {
      if (!Covers(k * kHalfPi)) continue;
      const Pt e{c.x + r * std::cos(k * kHalfPi), c.y + r * std::sin(k * kHalfPi)};
      x0 = std::min(x0, e.x), x1 = std::max(x1, e.x), y0 = std::min(y0, e.y), y1 = std::max(y1, e.y);
    }
  }
};

inline Segment MakeSegment(Pt p, Pt q, double bulge) {
  Segment s;
  s.p = p, s.q = q, s.bulge = bulge;
  const double chord = Dist(p, q);
  if (bulge == 0.0 || !(chord > 0)) return s;
  // Sweep 4·atan(bulge); the centre lies on the chord's bisector.
  s.sweep = 4 * std::atan(bulge);
  s.r = chord / (2 * std::fabs(std::sin(s.sweep / 2)));
  const double ux = (q.x - p.x) / chord, uy = (q.y - p.y) / chord;
  const double off = s.r * std::cos(s.sweep / 2) * (bulge > 0 ? 1 : -1);  // towards the left of p→q for ccw
  s.c = {(p.x + q.x) / 2 - uy * off, (p.y + q.y) / 2 + ux * off};
  s.a0 = std::atan2(p.y - s.c.y, p.x - s.c.x);
  return s;
}

// Nearest segment by a tree of bounding boxes.
class SegmentTree {
 public:
  explicit SegmentTree(std::vector<Segment> segs) : m_segs(std::move(segs)) {
    std::vector<int> idx(m_segs.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    if (!idx.empty()) Build(idx, 0, static_cast<int>(idx.size()));
  }
  const std::vector<Segment>& Segments() const { return m_segs; }
  // The segments within r of x.
  std::vector<int> Within(Pt x, double r) const {
    std::vector<int> out;
    if (!m_nodes.empty()) Collect(0, x, r, out);
    return out;
  }
  // Distance to the nearest segment and its index.
  double Nearest(Pt x, int* which = nullptr) const {
    double best = 1e300;
    int bi = -1;
    if (!m_nodes.empty()) Search(0, x, best, bi);
    if (which != nullptr) *which = bi;
    return best;
  }

 private:
  struct Node {
    double x0, y0, x1, y1;
    int left = -1, right = -1, seg = -1;
  };
  int Build(std::vector<int>& idx, int from, int to) {
    const int id = static_cast<int>(m_nodes.size());
    m_nodes.push_back(Node{});
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = from; i < to; ++i) {
      double a, b, c, d;
      m_segs[idx[i]].Box(a, b, c, d);
      x0 = std::min(x0, a), y0 = std::min(y0, b), x1 = std::max(x1, c), y1 = std::max(y1, d);
    }
    Node n{x0, y0, x1, y1};
    if (to - from == 1) {
      n.seg = idx[from];
    } else {
      const bool alongX = x1 - x0 >= y1 - y0;
      const int mid = (from + to) / 2;
      auto key = [&](int i) {
        const Segment& s = m_segs[i];
        return alongX ? s.p.x + s.q.x : s.p.y + s.q.y;
      };
      std::nth_element(idx.begin() + from, idx.begin() + mid, idx.begin() + to,
                       [&](int a, int b) { return key(a) < key(b); });
      n.left = Build(idx, from, mid);
      n.right = Build(idx, mid, to);
    }
    m_nodes[id] = n;
    return id;
  }
  static double BoxDist(const Node& n, Pt x) {
    const double dx = std::max({n.x0 - x.x, 0.0, x.x - n.x1}), dy = std::max({n.y0 - x.y, 0.0, x.y - n.y1});
    return std::hypot(dx, dy);
  }
  void Search(int id, Pt x, double& best, int& bi) const {
    const Node& n = m_nodes[id];
    if (BoxDist(n, x) >= best) return;
    if (n.seg >= 0) {
      const double d = m_segs[n.seg].DistanceTo(x);
      if (d < best) best = d, bi = n.seg;
      return;
    }
    const bool leftFirst = BoxDist(m_nodes[n.left], x) <= BoxDist(m_nodes[n.right], x);
    Search(leftFirst ? n.left : n.right, x, best, bi);
    Search(leftFirst ? n.right : n.left, x, best, bi);
  }
  void Collect(int id, Pt x, double r, std::vector<int>& out) const {
    const Node& n = m_nodes[id];
    if (BoxDist(n, x) > r) return;
    if (n.seg >= 0) {
      if (m_segs[n.seg].DistanceTo(x) <= r) out.push_back(n.seg);
      return;
    }
    Collect(n.left, x, r, out);
    Collect(n.right, x, r, out);
  }
  std::vector<Segment> m_segs;
  std::vector<Node> m_nodes;
};

inline Pt SplineAt(const AcDbSpline& sp, double t) {
  AcGePoint3d p;
  sp.getPointAtParam(t, p);
  return {p.x, p.y};
}

// The spline's parameters: `perSpan` steps in every knot span of its range.
inline std::vector<double> SplineParams(const AcDbSpline& sp, int perSpan) {
  double s = 0, e = 0;
  sp.getStartParam(s);
  sp.getEndParam(e);
  int degree = 0;
  bool rational, closed, periodic;
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots, weights;
  double tol1, tol2;
  std::vector<double> breaks{s};
  if (sp.getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, tol1, tol2) == Acad::eOk)
    for (double k : knots)
      if (k > breaks.back() && k < e) breaks.push_back(k);
  breaks.push_back(e);
  std::vector<double> ts;
  for (size_t i = 0; i + 1 < breaks.size(); ++i)
    for (int j = 0; j < perSpan; ++j) ts.push_back(breaks[i] + (breaks[i + 1] - breaks[i]) * j / perSpan);
  ts.push_back(e);
  return ts;
}

struct Deviation {
  double splineOff = 0;  // farthest spline sample from the polyline
  double plineOff = 0;   // farthest point of a segment from the spline
  double vertexOff = 0;  // farthest vertex from the spline
  Pt splineWorst, plineWorst, vertexWorst;
};

// The spline's deviation from the polyline both ways.
inline Deviation Measure(const AcDbSpline& sp, const AcDbPolyline& pl, int perSpan = 200) {
  Deviation dev;
  std::vector<Segment> segs;
  std::vector<Pt> verts;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p;
    pl.getPointAt(i, p);
    verts.push_back({p.x, p.y});
  }
  for (unsigned i = 0; i + 1 < pl.numVerts(); ++i) {
    double b = 0;
    pl.getBulgeAt(i, b);
    segs.push_back(MakeSegment(verts[i], verts[i + 1], b));
  }
  if (segs.empty() && !verts.empty()) segs.push_back(MakeSegment(verts[0], verts[0], 0));
  const std::vector<double> ts = SplineParams(sp, perSpan);
  std::vector<Pt> samples;
  for (double t : ts) samples.push_back(SplineAt(sp, t));

  // The spline against the polyline.
  if (segs.empty()) {
    dev.splineOff = 1e300;
  } else {
    const SegmentTree tree(segs);
    for (const Pt& x : samples) {
      const double d = tree.Nearest(x);
      if (d > dev.splineOff) dev.splineOff = d, dev.splineWorst = x;
    }
  }

  // The polyline against the spline: the nearest chords of a chain that follows the spline within
  // kFlat, each refined on the spline between its ends (an upper bound of the true distance:
  // never too lenient).
  constexpr double kFlat = 0.01;
  std::vector<Segment> chords;
  std::function<void(double, Pt, double, Pt, int)> flatten = [&](double ta, Pt a, double tb, Pt b, int depth) {
    const Segment c = MakeSegment(a, b, 0);
    bool flat = depth >= 40;
    if (!flat) {
      flat = true;
      for (double f : {0.25, 0.5, 0.75}) flat = flat && c.DistanceTo(SplineAt(sp, ta + (tb - ta) * f)) <= kFlat;
    }
    if (flat) {
      Segment k = c;
      k.t0 = ta, k.t1 = tb;
      chords.push_back(k);
      return;
    }
    const double tm = (ta + tb) / 2;
    const Pt m = SplineAt(sp, tm);
    flatten(ta, a, tm, m, depth + 1);
    flatten(tm, m, tb, b, depth + 1);
  };
  for (size_t i = 0; i + 1 < ts.size(); ++i) flatten(ts[i], samples[i], ts[i + 1], samples[i + 1], 0);
  const SegmentTree chain(chords);
  auto toSpline = [&](Pt x) {
    const double rough = chain.Nearest(x);
    double best = 1e300;
    for (int k : chain.Within(x, rough + 2 * kFlat)) {
      double lo = chords[k].t0, hi = chords[k].t1;
      const double g = 0.6180339887498949;
      auto f = [&](double t) { return Dist(SplineAt(sp, t), x); };
      double a = hi - g * (hi - lo), b = lo + g * (hi - lo), fa = f(a), fb = f(b);
      for (int it = 0; it < 200 && hi - lo > 1e-15 * (1 + std::fabs(hi)); ++it) {
        if (fa < fb) hi = b, b = a, fb = fa, a = hi - g * (hi - lo), fa = f(a);
        else lo = a, a = b, fa = fb, b = lo + g * (hi - lo), fb = f(b);
      }
      best = std::min({best, f((lo + hi) / 2), f(chords[k].t0), f(chords[k].t1)});
    }
    return best;
  };
  for (const Pt& v : verts) {
    const double d = toSpline(v);
    if (d > dev.vertexOff) dev.vertexOff = d, dev.vertexWorst = v;
  }
  for (const Segment& s : segs) {
    for (double f : {0.25, 0.5, 0.75}) {
      const Pt x = s.At(f);
      const double d = toSpline(x);
      if (d > dev.plineOff) dev.plineOff = d, dev.plineWorst = x;
    }
  }
  return dev;
}

}  // namespace splinetest
