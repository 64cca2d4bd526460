#include "common/path/CrossedWalls.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "common/path/PartWidth.h"

namespace passclear {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Pieces this near each other meet.
constexpr double kMeet = 1e-7;
// A loop shorter than this is none (pieces that meet across pieces of no length, rounding).
constexpr double kLoop = 1e-6;
// Records whose both points are this near are one.
constexpr double kSameRecord = 1e-9;

struct Span {
  double x0, x1, y0, y1;
};

// Calls visit(i, j), i < j, for each pair of spans that overlap, found through the spans sorted by
// their left edge. A span that is not a number meets none.
template <class Visit>
void OverlappingPairs(const std::vector<Span>& spans, Visit visit) {
  std::vector<std::pair<double, size_t>> byX;
  byX.reserve(spans.size());
  for (size_t i = 0; i < spans.size(); ++i) {
    const Span& s = spans[i];
    if (std::isfinite(s.x0) && std::isfinite(s.x1) && std::isfinite(s.y0) && std::isfinite(s.y1))
      byX.push_back({s.x0, i});
  }
  std::sort(byX.begin(), byX.end());
  for (size_t a = 0; a < byX.size(); ++a) {
    const Span& p = spans[byX[a].second];
    for (size_t b = a + 1; b < byX.size() && byX[b].first <= p.x1; ++b) {
      const Span& q = spans[byX[b].second];
      if (q.y0 > p.y1 || q.y1 < p.y0) continue;
      visit(std::min(byX[a].second, byX[b].second), std::max(byX[a].second, byX[b].second));
    }
  }
}

Span SpanOf(const Piece& p) {
  Span s{std::min(p.ax, p.bx), std::max(p.ax, p.bx), std::min(p.ay, p.by), std::max(p.ay, p.by)};
  if (p.arc) s = {p.cx - p.r, p.cx + p.r, p.cy - p.r, p.cy + p.r};
  return {s.x0 - kMeet, s.x1 + kMeet, s.y0 - kMeet, s.y1 + kMeet};
}

// The length along the piece from its start to its point nearest (x, y).
double Along(const Piece& p, double x, double y) {
  if (!p.arc) {
    const double vx = p.bx - p.ax, vy = p.by - p.ay, l = std::hypot(vx, vy);
    return l > 0 ? std::clamp(((x - p.ax) * vx + (y - p.ay) * vy) / l, 0.0, l) : 0.0;
  }
  const double s = p.sweep > 0 ? 1.0 : -1.0, sweep = std::fabs(p.sweep);
  double turn = std::fmod(s * (std::atan2(y - p.cy, x - p.cx) - p.a0), 2 * kPi);
  if (turn < 0) turn += 2 * kPi;
  if (turn > sweep) turn = turn - sweep < 2 * kPi - turn ? sweep : 0.0;
  return turn * p.r;
}

struct Pt {
  double x, y;
};

// Where the segments a-b and c-d meet: the shares t along a-b and u along c-d of the point (the
// middle of what they share when they run over each other). False when they do not meet.
bool Meet(Pt a, Pt b, Pt c, Pt d, double& t, double& u) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double lr = std::hypot(rx, ry), ls = std::hypot(sx, sy);
  if (!(lr > 0) || !(ls > 0)) return false;
  const double den = rx * sy - ry * sx;
  const double qx = c.x - a.x, qy = c.y - a.y;
  if (std::fabs(den) > 1e-12 * lr * ls) {
    t = (qx * sy - qy * sx) / den;
    u = (qx * ry - qy * rx) / den;
    const double et = kMeet / lr, eu = kMeet / ls;
    if (t < -et || t > 1 + et || u < -eu || u > 1 + eu) return false;
    t = std::clamp(t, 0.0, 1.0);
    u = std::clamp(u, 0.0, 1.0);
    return true;
  }
  // Parallel: on one line, sharing a stretch.
  if (std::fabs(qx * ry - qy * rx) / lr > kMeet) return false;
  const double tc = (qx * rx + qy * ry) / (lr * lr), td = ((d.x - a.x) * rx + (d.y - a.y) * ry) / (lr * lr);
  const double lo = std::max(0.0, std::min(tc, td)), hi = std::min(1.0, std::max(tc, td));
  if (lo > hi + kMeet / lr) return false;
  t = (lo + hi) / 2;
  const double x = a.x + rx * t, y = a.y + ry * t;
  u = std::clamp(((x - c.x) * sx + (y - c.y) * sy) / (ls * ls), 0.0, 1.0);
  return true;
}

Pt FaceOf(const WireNode& n, bool upper) { return upper ? Pt{n.ux, n.uy} : Pt{n.lx, n.ly}; }

// The other face's point at share t of the way from record k to k + 1.
Pt OtherAt(const std::vector<WireNode>& recs, size_t k, double t, bool upper) {
  const Pt a = FaceOf(recs[k], !upper), b = FaceOf(recs[k + 1], !upper);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

struct Loop {
  size_t k, m;  // the loop leaves piece k and comes back over piece m
  double t, u;  // at these shares of them
  Pt at;
};

}  // namespace

std::vector<CrossPoint> ContourCrossings(const std::vector<Piece>& contour, bool closed) {
  std::vector<CrossPoint> out;
  const size_t n = contour.size();
  if (n < 3) return out;
  std::vector<double> start(n + 1, 0.0);
  std::vector<Span> spans(n);
  for (size_t i = 0; i < n; ++i) {
    start[i + 1] = start[i] + contour[i].Length();
    spans[i] = SpanOf(contour[i]);
  }
  const double total = start[n];
  // A contour that comes back to its start meets itself there: that is no crossing.
  const double x0 = contour[0].ax, y0 = contour[0].ay;
  const bool round = std::hypot(contour[n - 1].bx - x0, contour[n - 1].by - y0) <= kMeet;
  OverlappingPairs(spans, [&](size_t i, size_t j) {
    // Neighbours meet where one ends and the other starts.
    if (j == i + 1 || (closed && i == 0 && j == n - 1)) return;
    double x = 0, y = 0;
    if (!(Gap(contour[i], contour[j], x, y) <= kMeet)) return;
    if (round && std::hypot(x - x0, y - y0) <= kLoop) return;
    const double from = start[i] + Along(contour[i], x, y), to = start[j] + Along(contour[j], x, y);
    double loop = to - from;
    if (closed) loop = std::min(loop, total - loop);
    if (loop > kLoop) out.push_back({x, y});
  });
  return out;
}

bool CutCrossedLoops(std::vector<WireNode>& recs, bool upper, const std::vector<CrossPoint>& crossings,
                     std::vector<std::pair<size_t, size_t>>* cuts) {
  if (cuts != nullptr) cuts->clear();
  const size_t n = recs.size();
  if (crossings.empty() || n < 4) return false;
  std::vector<Pt> face(n);
  for (size_t i = 0; i < n; ++i) face[i] = FaceOf(recs[i], upper);
  std::vector<Span> spans(n - 1);
  std::vector<double> length(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    spans[i] = SpanOf(Piece::Line(face[i].x, face[i].y, face[i + 1].x, face[i + 1].y));
    length[i] = std::hypot(face[i + 1].x - face[i].x, face[i + 1].y - face[i].y);
  }
  // A pass that comes round to its start meets itself there: that is no loop.
  const bool round = std::hypot(face[n - 1].x - face[0].x, face[n - 1].y - face[0].y) <= kLoop;
  // The loops that hold a crossing of the face's contour.
  std::vector<Loop> loops;
  OverlappingPairs(spans, [&](size_t k, size_t m) {
    if (m < k + 2) return;
    double t = 0, u = 0;
    if (!Meet(face[k], face[k + 1], face[m], face[m + 1], t, u)) return;
    double along = length[k] * (1 - t) + length[m] * u;
    for (size_t i = k + 1; i < m; ++i) along += length[i];
    if (!(along > kLoop)) return;
    const Pt at{face[k].x + (face[k + 1].x - face[k].x) * t, face[k].y + (face[k + 1].y - face[k].y) * t};
    if (round && std::hypot(at.x - face[0].x, at.y - face[0].y) <= kLoop) return;
    // The loop as a ring: from where it leaves its way over its records and back there.
    std::vector<Piece> ring;
    ring.reserve(m - k + 1);
    Pt from = at;
    for (size_t i = k + 1; i <= m + 1; ++i) {
      const Pt to = i <= m ? face[i] : at;
      ring.push_back(Piece::Line(from.x, from.y, to.x, to.y));
      from = to;
    }
    for (const CrossPoint& c : crossings)
      if (InsideByWinding(ring, c.x, c.y)) {
        loops.push_back({k, m, t, u, at});
        return;
      }
  });
  if (loops.empty()) return false;
  // The outermost loops, in the pass's order: the first to leave, and of those the last to come back.
  std::sort(loops.begin(), loops.end(), [](const Loop& a, const Loop& b) {
    return a.k != b.k ? a.k < b.k : (a.t != b.t ? a.t < b.t : (a.m != b.m ? a.m > b.m : a.u > b.u));
  });
  std::vector<WireNode> out;
  out.reserve(n);
  auto add = [&](const WireNode& r) {
    if (!out.empty()) {
      const WireNode& b = out.back();
      if (std::hypot(r.lx - b.lx, r.ly - b.ly) <= kSameRecord && std::hypot(r.ux - b.ux, r.uy - b.uy) <= kSameRecord)
        return;
    }
    out.push_back(r);
  };
  auto at = [upper](const Pt& own, const Pt& other) {
    return upper ? WireNode{other.x, other.y, own.x, own.y} : WireNode{own.x, own.y, other.x, other.y};
  };
  size_t next = 0;
  for (const Loop& l : loops) {
    if (l.k < next) continue;  // within a loop already cut
    for (; next <= l.k; ++next) add(recs[next]);
    add(at(l.at, OtherAt(recs, l.k, l.t, upper)));
    const size_t before = out.size() - 1;
    add(at(l.at, OtherAt(recs, l.m, l.u, upper)));
    if (cuts != nullptr) cuts->push_back({before, out.size() - 1});
    next = l.m + 1;
  }
  for (; next < n; ++next) add(recs[next]);
  recs.swap(out);
  return true;
}

}  // namespace passclear
