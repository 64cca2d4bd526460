#include "common/path/LeadInCrossing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace passclear {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Arcs are followed as chords within this of the curve.
constexpr double kChord = 1e-7;
// At most this many chords an arc.
constexpr int kMaxChords = 20000;
// A point of the lead-in nearer the contour than this lies on it (touches, does not cross): a way
// that passes a corner of the part, a fillet of a micrometre or less at its tip included, no
// deeper than this only touches it.
constexpr double kOnContour = 0.001;
// At most this many points of one stretch of the way are measured for its depth.
constexpr int kMaxDepthProbes = 256;

struct P2 {
  double x, y;
};

// The piece as points from its start to its end, arcs as chords; the largest chord error so far
// is kept in err.
void AppendPoints(const Piece& p, std::vector<P2>& out, double& err, double chord = kChord) {
  if (out.empty()) out.push_back({p.ax, p.ay});
  if (p.arc && p.r > 0) {
    const double step = p.r > chord ? 2 * std::acos(1 - chord / p.r) : kPi / 2;
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(p.sweep) / step)), 1, kMaxChords);
    err = std::max(err, p.r * (1 - std::cos(std::fabs(p.sweep) / n / 2)));
    for (int k = 1; k < n; ++k) {
      double x, y;
      p.PointAt(static_cast<double>(k) / n, x, y);
      out.push_back({x, y});
    }
  }
  out.push_back({p.bx, p.by});
}

// The shares t along ab where it meets the segment cd (both ends of a stretch they share).
void Meetings(P2 a, P2 b, P2 c, P2 d, std::vector<double>& ts) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double den = rx * sy - ry * sx;
  const double qx = c.x - a.x, qy = c.y - a.y;
  const double rr = rx * rx + ry * ry;
  if (rr <= 0) return;
  const double scale = std::sqrt(rr) * std::hypot(sx, sy);
  if (std::fabs(den) <= 1e-14 * scale) {
    // Parallel: shares only when on one carrier; then the ends of cd that fall on ab and ab's own.
    if (std::fabs(qx * ry - qy * rx) > 1e-12 * rr) return;
    for (P2 e : {c, d}) {
      const double t = ((e.x - a.x) * rx + (e.y - a.y) * ry) / rr;
      if (t >= 0 && t <= 1) ts.push_back(t);
    }
    return;
  }
  const double t = (qx * sy - qy * sx) / den, u = (qx * ry - qy * rx) / den;
  constexpr double kSlack = 1e-12;
  if (t >= -kSlack && t <= 1 + kSlack && u >= -kSlack && u <= 1 + kSlack) ts.push_back(std::clamp(t, 0.0, 1.0));
}

// Whether (x, y) lies inside the closed run of points (the crossings of a ray to the right).
bool Inside(const std::vector<P2>& ring, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const P2& p = ring[j];
    const P2& q = ring[i];
    if ((p.y > y) != (q.y > y) && x < p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y)) in = !in;
  }
  return in;
}

// The side of the open run of points (x, y) lies on, looking along it: 1 left, -1 right, 0 beyond
// its ends.
int SideOfOpen(const std::vector<P2>& run, double x, double y) {
  double best = std::numeric_limits<double>::infinity();
  size_t at = 0;
  double atT = 0;
  for (size_t i = 0; i + 1 < run.size(); ++i) {
    const double vx = run[i + 1].x - run[i].x, vy = run[i + 1].y - run[i].y, l2 = vx * vx + vy * vy;
    const double t = l2 > 0 ? std::clamp(((x - run[i].x) * vx + (y - run[i].y) * vy) / l2, 0.0, 1.0) : 0.0;
    const double d = std::hypot(x - run[i].x - t * vx, y - run[i].y - t * vy);
    if (d < best) best = d, at = i, atT = t;
  }
  auto cross = [&](size_t i, P2 from) {
    return (run[i + 1].x - run[i].x) * (y - from.y) - (run[i + 1].y - run[i].y) * (x - from.x);
  };
  const size_t last = run.size() - 2;
  // Beyond the run's ends the point is on neither side.
  if ((at == 0 && atT <= 0) || (at == last && atT >= 1)) return 0;
  if (atT > 0 && atT < 1) return cross(at, run[at]) > 0 ? 1 : -1;
  // Nearest at a vertex: between the piece into it and the piece out of it.
  const size_t in = atT <= 0 ? at - 1 : at, out = in + 1;
  const P2 v = run[out];
  const bool leftIn = cross(in, v) > 0, leftOut = cross(out, v) > 0;
  const double turn = (run[in + 1].x - run[in].x) * (run[out + 1].y - run[out].y) -
                      (run[in + 1].y - run[in].y) * (run[out + 1].x - run[out].x);
  return (turn > 0 ? leftIn && leftOut : leftIn || leftOut) ? 1 : -1;
}

double Area2(const std::vector<P2>& ring) {
  double a = 0;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) a += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
  return a;
}

}  // namespace

bool LeadInCrossing(const std::vector<Piece>& contour, bool closed, int sideSign, const std::vector<Piece>& lead,
                    double& x, double& y) {
  if (contour.empty() || lead.empty() || sideSign == 0) return false;
  double err = 0;
  std::vector<P2> drawn;
  for (const Piece& p : contour) AppendPoints(p, drawn, err);
  std::vector<P2> way;
  for (const Piece& p : lead) AppendPoints(p, way, err);
  if (drawn.size() < 2) return false;
  if (closed && drawn.size() > 2 && std::hypot(drawn.front().x - drawn.back().x, drawn.front().y - drawn.back().y) < 1e-9)
    drawn.pop_back();
  const double touch = std::max(kOnContour, 4 * err);
  auto distance = [&](double px, double py) {
    double d = std::numeric_limits<double>::infinity();
    for (const Piece& p : contour) d = std::min(d, p.DistanceTo(px, py));
    return d;
  };
  // The part lies on the side away from the wire: outside a contour whose inside the wire cuts.
  const bool scrapInside = closed && (Area2(drawn) > 0) == (sideSign < 0);
  auto partSide = [&](double px, double py) {
    if (closed) return Inside(drawn, px, py) != scrapInside;
    const int sideOf = SideOfOpen(drawn, px, py);
    return sideOf != 0 && (sideOf > 0) == (sideSign > 0);
  };
  // Whether the stretch of ab from share t0 to t1 goes deeper than a touch anywhere: the distance
  // to the contour changes no faster than the way runs, so a part of the stretch whose ends lie
  // at da and db from the contour reaches at most (da + db + its length) / 2; parts that may go
  // deeper are halved until a point is found or none can.
  auto deeper = [&](P2 a, P2 b, double t0, double t1) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    auto at = [&](double t) { return distance(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)); };
    struct Part {
      double t0, t1, d0, d1;
    };
    std::vector<Part> parts{{t0, t1, at(t0), at(t1)}};
    if (parts[0].d0 > touch || parts[0].d1 > touch) return true;
    for (size_t i = 0; i < parts.size() && i < static_cast<size_t>(kMaxDepthProbes); ++i) {
      const Part p = parts[i];
      if ((p.d0 + p.d1 + (p.t1 - p.t0) * len) / 2 <= touch) continue;
      const double m = (p.t0 + p.t1) / 2, dm = at(m);
      if (dm > touch) return true;
      parts.push_back({p.t0, m, p.d0, dm});
      parts.push_back({m, p.t1, dm, p.d1});
    }
    return false;
  };
  // Whether the way ab meets an end point of an open contour at share t and its ends lie on two
  // sides of the line of the contour's piece there; the end point in (ex, ey).
  auto throughEnd = [&](P2 a, P2 b, double t, double& ex, double& ey) {
    if (closed || t <= 0) return false;
    const P2 m{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    for (const bool atStart : {true, false}) {
      const P2 e = atStart ? drawn.front() : drawn.back();
      const P2 f = atStart ? drawn[1] : drawn[drawn.size() - 2];
      const double ux = e.x - f.x, uy = e.y - f.y, ul = std::hypot(ux, uy);
      if (!(ul > 0) || std::hypot(m.x - e.x, m.y - e.y) > 1e-9 * std::max(1.0, len)) continue;
      const double sa = (ux * (a.y - e.y) - uy * (a.x - e.x)) / ul, sb = (ux * (b.y - e.y) - uy * (b.x - e.x)) / ul;
      const double slack = 1e-12 * std::max(1.0, len);
      if ((sa > slack && sb < -slack) || (sa < -slack && sb > slack)) {
        ex = e.x, ey = e.y;
        return true;
      }
    }
    return false;
  };
  // A threading point on the contour or in the part.
  const P2 thread = way.front();
  const bool threadOn = distance(thread.x, thread.y) <= touch;
  if (threadOn) {
    x = thread.x, y = thread.y;
    return true;
  }
  // The way cut at every meeting with the contour: each stretch between two meetings lies wholly
  // on one side.
  const size_t n = drawn.size();
  const size_t edges = closed ? n : n - 1;
  bool first = true, startsInPart = false, met = false;
  P2 firstMeeting{thread.x, thread.y};
  for (size_t k = 0; k + 1 < way.size(); ++k) {
    const P2 a = way[k], b = way[k + 1];
    std::vector<double> ts;
    for (size_t i = 0; i < edges; ++i) Meetings(a, b, drawn[i], drawn[(i + 1) % n], ts);
    std::sort(ts.begin(), ts.end());
    if (!met && !ts.empty()) met = true, firstMeeting = {a.x + ts.front() * (b.x - a.x), a.y + ts.front() * (b.y - a.y)};
    ts.insert(ts.begin(), 0.0);
    ts.push_back(1.0);
    for (size_t i = 0; i + 1 < ts.size(); ++i) {
      // Through an end point of an open contour from one side of its line to the other: the wire
      // goes through the drawn contour there, though neither side lies beside the contour.
      if (i > 0 && ts[i] < 1 && throughEnd(a, b, ts[i], x, y)) return true;
      if (ts[i + 1] - ts[i] <= 1e-12) continue;
      const double m = (ts[i] + ts[i + 1]) / 2;
      const bool part = partSide(a.x + m * (b.x - a.x), a.y + m * (b.y - a.y)) && deeper(a, b, ts[i], ts[i + 1]);
      if (first) startsInPart = part;
      first = false;
      // From a threading point in the part: named where the way leaves it.
      if (startsInPart) {
        if (part) continue;
        x = a.x + ts[i] * (b.x - a.x), y = a.y + ts[i] * (b.y - a.y);
        return true;
      }
      // Else where it enters the part.
      if (part) {
        x = a.x + ts[i] * (b.x - a.x), y = a.y + ts[i] * (b.y - a.y);
        return true;
      }
    }
  }
  // A way that never leaves the part: named where it first meets the contour, else at the point
  // of the contour nearest the threading point.
  if (startsInPart) {
    if (!met) {
      double best = std::numeric_limits<double>::infinity();
      for (const P2& p : drawn)
        if (std::hypot(p.x - thread.x, p.y - thread.y) < best) best = std::hypot(p.x - thread.x, p.y - thread.y), firstMeeting = p;
    }
    x = firstMeeting.x, y = firstMeeting.y;
    return true;
  }
  return false;
}

bool PassOnPartSide(const std::vector<Piece>& contour, bool closed, int sideSign, const std::vector<Piece>& pass,
                    double& x, double& y) {
  if (contour.empty() || pass.empty() || sideSign == 0) return false;
  // Arcs as chords of this error: a point farther from the contour than that lies on the same
  // side of the chords as of the arcs (nearer ones are not used to place a stretch).
  constexpr double kSideChord = 1e-5;
  double err = 0;
  std::vector<P2> drawn;
  for (const Piece& p : contour) AppendPoints(p, drawn, err, kSideChord);
  if (drawn.size() < 2) return false;
  if (closed && drawn.size() > 2 && std::hypot(drawn.front().x - drawn.back().x, drawn.front().y - drawn.back().y) < 1e-9)
    drawn.pop_back();
  const bool scrapInside = closed && (Area2(drawn) > 0) == (sideSign < 0);
  auto nearContour = [&](double px, double py) {
    for (const Piece& c : contour)
      if (c.DistanceTo(px, py) <= 2 * err) return true;
    return false;
  };
  // A stretch placed once is not looked at again until the pass jumps.
  bool placed = false;
  for (size_t i = 0; i < pass.size(); ++i) {
    const Piece& p = pass[i];
    if (i > 0 && std::hypot(p.ax - pass[i - 1].bx, p.ay - pass[i - 1].by) > 1e-9) placed = false;
    if (placed) continue;
    double mx = 0, my = 0;
    p.PointAt(0.5, mx, my);
    if (err > 0 && nearContour(mx, my)) continue;
    bool part = false;
    if (closed) {
      if (drawn.size() < 3) return false;
      part = Inside(drawn, mx, my) != scrapInside;
      placed = true;
    } else {
      const int side = SideOfOpen(drawn, mx, my);
      if (side == 0) continue;
      part = (side > 0) == (sideSign > 0);
      placed = true;
    }
    if (part) {
      x = mx, y = my;
      return true;
    }
  }
  return false;
}

double ShownCoordinate(double v) { return std::round(v * 1000) / 1000 + 0.0; }

}  // namespace passclear
