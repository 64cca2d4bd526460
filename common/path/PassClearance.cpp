#include "common/path/PassClearance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>

#include "common/path/BoxGrid.h"
#include "common/path/PartWidth.h"
#include "common/path/SortedRuns.h"
#include "common/path/WirePathFit.h"

namespace passclear {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Two pieces of a contour nearer than this touch.
constexpr double kContact = 1e-7;

double Len2(double x, double y) { return x * x + y * y; }
double Len(double x, double y) { return std::sqrt(x * x + y * y); }

// The square of the distance from p to the segment ab.
double SegmentDistance2(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double dx = px - (ax + t * vx), dy = py - (ay + t * vy);
  return dx * dx + dy * dy;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  return std::sqrt(SegmentDistance2(px, py, ax, ay, bx, by));
}

double Orient(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// The cell: four times the reach, so that a stretch's box widened by the reach meets a few cells
// only, and large enough that the pieces fall into at most four stretches each on average besides
// one each: the grid's size follows the number of pieces, not the extent of the contour (one piece
// a kilometre long among short ones makes a few more stretches, not millions).
// total is the pieces' length, added up in their order.
double CellFor(size_t pieces, double total, double reach) {
  return std::max({4 * reach, total / (4.0 * static_cast<double>(pieces + 16)), 1e-4});
}

// How many stretches of at most step (and, on an arc, at most a quarter turn) the piece falls
// into, and the box of the k-th of n widened by w (and by the stretch's sagitta on an arc: a
// stretch of an arc of at most a quarter turn lies within its sagitta of its chord).
// length is the piece's Length(), worked out by the caller once.
int StretchCount(const Piece& p, double length, double step) {
  if (length <= step && (!p.arc || std::fabs(p.sweep) <= kPi / 2)) return 1;
  int n = static_cast<int>(std::ceil(length / step));
  if (p.arc) n = std::max(n, static_cast<int>(std::ceil(std::fabs(p.sweep) / (kPi / 2))));
  return std::clamp(n, 1, 1 << 20);
}

Box StretchBox(const Piece& p, int k, int n, double w) {
  double x0, y0, x1, y1;
  p.PointAt(static_cast<double>(k) / n, x0, y0);
  p.PointAt(static_cast<double>(k + 1) / n, x1, y1);
  if (p.arc) {
    const double c = Len(x1 - x0, y1 - y0);
    w += p.r > c / 2 ? p.r - std::sqrt(p.r * p.r - c * c / 4) : c / 2;
  }
  return {std::min(x0, x1) - w, std::min(y0, y1) - w, std::max(x0, x1) + w, std::max(y0, y1) + w};
}

// What the filters need of a piece, worked out once: its box, a line's unit direction and length,
// how far an arc of at most half a turn bulges from its chord.
struct Shape {
  Box box;
  double ux = 0, uy = 0, len = 0;
  // An arc's ends seen from its centre, the direction to its middle, and its sense (1
  // counter-clockwise).
  double sx = 0, sy = 0, ex = 0, ey = 0, mx = 0, my = 0, sense = 1;
  double sagitta = 0;
  bool wide = false;
};

// The direction from an arc's centre to the middle of its sweep, from its ends (sx, sy) and
// (ex, ey) seen from the centre and its sense: the sum of the two plus the chord turned a quarter
// against the sense. Both point to the middle of an arc; the sum loses its digits on an arc of half
// a turn, the chord on one of almost no sweep, their sum on neither (up to half a turn it is never
// shorter than the diameter).
void MiddleOf(double sense, double sx, double sy, double ex, double ey, double& mx, double& my) {
  mx = sx + ex + sense * (ey - sy);
  my = sy + ey - sense * (ex - sx);
}

// Whether the direction (ux, uy) from an arc's centre lies on its sweep: between its start (sx, sy)
// and end (ex, ey), seen from the centre, in its sense, or (a wide sweep, over half a turn) outside
// the rest of the circle. Exact up to rounding at the ends, which are looked at on their own (the
// middle (mx, my), from MiddleOf, keeps an arc of almost no sweep from taking the opposite
// direction).
bool OnSweep(double sense, double sx, double sy, double ex, double ey, double mx, double my, bool wide, double ux,
             double uy) {
  const double fromStart = sense * (sx * uy - sy * ux), toEnd = sense * (ux * ey - uy * ex);
  if (!wide) return fromStart >= 0 && toEnd >= 0 && ux * mx + uy * my >= 0;
  return !(fromStart < 0 && toEnd < 0);
}

// OnSweep of an arc whose shape is at hand.
bool OnSweep(const Shape& a, double ux, double uy) {
  return OnSweep(a.sense, a.sx, a.sy, a.ex, a.ey, a.mx, a.my, a.wide, ux, uy);
}

Shape ShapeOf(const Piece& p) {
  Shape s;
  if (!p.arc) {
    s.len = Len(p.bx - p.ax, p.by - p.ay);
    if (s.len > 0) s.ux = (p.bx - p.ax) / s.len, s.uy = (p.by - p.ay) / s.len;
    s.box = {std::min(p.ax, p.bx), std::min(p.ay, p.by), std::max(p.ax, p.bx), std::max(p.ay, p.by)};
    return s;
  }
  s.wide = std::fabs(p.sweep) > kPi;
  s.sx = p.ax - p.cx, s.sy = p.ay - p.cy, s.ex = p.bx - p.cx, s.ey = p.by - p.cy;
  s.sense = p.sweep > 0 ? 1 : -1;
  MiddleOf(s.sense, s.sx, s.sy, s.ex, s.ey, s.mx, s.my);
  if (s.wide) {
    s.box = {p.cx - p.r, p.cy - p.r, p.cx + p.r, p.cy + p.r};
    return s;
  }
  // The box of its chord widened by its bulge, worked out so that it keeps its digits on a flat arc.
  const double c2 = Len2(p.bx - p.ax, p.by - p.ay) / 4;
  const double w = s.sagitta = p.r * p.r > c2 ? c2 / (p.r + std::sqrt(p.r * p.r - c2)) : std::sqrt(c2);
  s.box = {std::min(p.ax, p.bx) - w, std::min(p.ay, p.by) - w, std::max(p.ax, p.bx) + w, std::max(p.ay, p.by) + w};
  return s;
}

// A grid over the stretches of the pieces (stretches[i] of piece i), each box widened by reach.
struct PieceGrid {
  BoxGrid grid;
  void Build(const std::vector<Piece>& pieces, const std::vector<Box>& pieceBoxes, const std::vector<int>& stretches,
             double cell, double reach) {
    grid.BuildFrom(static_cast<int>(pieces.size()), cell, [&](auto take) {
      for (size_t i = 0; i < pieces.size(); ++i) {
        const int n = stretches[i];
        if (n == 1) {
          const Box& b = pieceBoxes[i];
          take(Box{b.x0 - reach, b.y0 - reach, b.x1 + reach, b.y1 + reach}, static_cast<int>(i));
          continue;
        }
        for (int k = 0; k < n; ++k) take(StretchBox(pieces[i], k, n, reach), static_cast<int>(i));
      }
    });
  }
};

// Whether the piece is a line of no length at the point (x, y) exactly.
bool PointAt(const Piece& p, double x, double y) {
  return !p.arc && p.ax == x && p.ay == y && p.bx == x && p.by == y;
}

// ---------------------------------------------------------------- nearest approach of two pieces

}  // namespace

bool OnSweep(const Piece& a, double ux, double uy) {
  const double sx = a.ax - a.cx, sy = a.ay - a.cy, ex = a.bx - a.cx, ey = a.by - a.cy, sense = a.sweep > 0 ? 1 : -1;
  double mx, my;
  MiddleOf(sense, sx, sy, ex, ey, mx, my);
  return OnSweep(sense, sx, sy, ex, ey, mx, my, std::fabs(a.sweep) > kPi, ux, uy);
}

void NearestOn(const Piece& p, double x, double y, double& nx, double& ny) {
  if (!p.arc) {
    const double vx = p.bx - p.ax, vy = p.by - p.ay, l2 = vx * vx + vy * vy;
    const double t = l2 > 0 ? std::clamp(((x - p.ax) * vx + (y - p.ay) * vy) / l2, 0.0, 1.0) : 0.0;
    nx = p.ax + t * vx, ny = p.ay + t * vy;
    return;
  }
  const double dx = x - p.cx, dy = y - p.cy, l = Len(dx, dy);
  if (l > 0 && OnSweep(p, dx, dy)) {
    nx = p.cx + p.r * dx / l, ny = p.cy + p.r * dy / l;
    return;
  }
  const bool start = Len2(x - p.ax, y - p.ay) <= Len2(x - p.bx, y - p.by);
  nx = start ? p.ax : p.bx, ny = start ? p.ay : p.by;
}

namespace {

// The direction (unit, and its opposite) from the arc's centre in which the arc may come nearest
// to the other piece inside both: across a line's carrier, or along the line of the two centres.
// False when there is none (one centre, or a line of no length: the ends decide).
bool InnerDirection(const Piece& a, const Piece& other, double& ux, double& uy) {
  if (other.arc) ux = other.cx - a.cx, uy = other.cy - a.cy;
  else ux = other.ay - other.by, uy = other.bx - other.ax;
  const double l = Len(ux, uy);
  if (l <= (other.arc ? 1e-12 * (1 + a.r) : 0)) return false;
  ux /= l, uy /= l;
  return true;
}

// Where the two pieces cross, if they do.
bool Crossing(const Piece& p, const Piece& q, double& x, double& y) {
  if (!p.arc && !q.arc) {
    const double o1 = Orient(p.ax, p.ay, p.bx, p.by, q.ax, q.ay), o2 = Orient(p.ax, p.ay, p.bx, p.by, q.bx, q.by);
    const double o3 = Orient(q.ax, q.ay, q.bx, q.by, p.ax, p.ay), o4 = Orient(q.ax, q.ay, q.bx, q.by, p.bx, p.by);
    if (!(((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0)) && ((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0)))) return false;
    const double t = o3 / (o3 - o4);
    x = p.ax + t * (p.bx - p.ax), y = p.ay + t * (p.by - p.ay);
    return true;
  }
  if (!p.arc) return Crossing(q, p, x, y);
  // p is an arc: the points of its circle on q (a line's carrier or the other circle).
  double px[2], py[2];
  int n = 0;
  if (!q.arc) {
    const double vx = q.bx - q.ax, vy = q.by - q.ay, l2 = vx * vx + vy * vy;
    if (l2 <= 0) return false;
    const double fx = q.ax - p.cx, fy = q.ay - p.cy;
    const double b = fx * vx + fy * vy, c = fx * fx + fy * fy - p.r * p.r, disc = b * b - l2 * c;
    if (disc < 0) return false;
    for (double s : {-1.0, 1.0}) {
      const double t = (-b + s * std::sqrt(disc)) / l2;
      if (t >= 0 && t <= 1) px[n] = q.ax + t * vx, py[n] = q.ay + t * vy, ++n;
    }
  } else {
    const double dx = q.cx - p.cx, dy = q.cy - p.cy, l = Len(dx, dy);
    if (l <= 0 || l > p.r + q.r || l < std::fabs(p.r - q.r)) return false;
    const double along = (l * l + p.r * p.r - q.r * q.r) / (2 * l);
    const double h = std::sqrt(std::max(0.0, p.r * p.r - along * along));
    for (double s : {-1.0, 1.0}) {
      const double x0 = p.cx + (along * dx - s * h * dy) / l, y0 = p.cy + (along * dy + s * h * dx) / l;
      if (OnSweep(q, x0 - q.cx, y0 - q.cy)) px[n] = x0, py[n] = y0, ++n;
    }
  }
  for (int k = 0; k < n; ++k) {
    if (!OnSweep(p, px[k] - p.cx, py[k] - p.cy)) continue;
    x = px[k], y = py[k];
    return true;
  }
  return false;
}

}  // namespace

double Gap(const Piece& p, const Piece& q, double& x, double& y) {
  if (Crossing(p, q, x, y)) return 0;
  // The nearest approach lies at an end of one of them, or inside both where the line joining
  // them is normal to both (InnerAngles).
  double best = std::numeric_limits<double>::infinity();
  auto consider = [&](double px, double py, double dist) {
    if (dist < best) best = dist, x = px, y = py;
  };
  consider(p.ax, p.ay, q.DistanceTo(p.ax, p.ay));
  consider(p.bx, p.by, q.DistanceTo(p.bx, p.by));
  for (int end = 0; end < 2; ++end) {
    const double ex = end ? q.bx : q.ax, ey = end ? q.by : q.ay;
    double nx, ny;
    NearestOn(p, ex, ey, nx, ny);
    consider(nx, ny, Len(nx - ex, ny - ey));
  }
  double ux, uy;
  if (p.arc && InnerDirection(p, q, ux, uy)) {
    for (double k : {1.0, -1.0}) {
      if (!OnSweep(p, k * ux, k * uy)) continue;
      const double px = p.cx + k * p.r * ux, py = p.cy + k * p.r * uy;
      consider(px, py, q.DistanceTo(px, py));
    }
  }
  if (q.arc && InnerDirection(q, p, ux, uy)) {
    for (double k : {1.0, -1.0}) {
      if (!OnSweep(q, k * ux, k * uy)) continue;
      const double qx = q.cx + k * q.r * ux, qy = q.cy + k * q.r * uy;
      double nx, ny;
      NearestOn(p, qx, qy, nx, ny);
      consider(nx, ny, Len(nx - qx, ny - qy));
    }
  }
  return best;
}

Piece Piece::Line(double ax, double ay, double bx, double by) {
  Piece p;
  p.ax = ax, p.ay = ay, p.bx = bx, p.by = by;
  return p;
}

Piece Piece::Arc(double cx, double cy, double r, double a0, double sweep) {
  return Arc(cx, cy, r, a0, sweep, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a0 + sweep),
             cy + r * std::sin(a0 + sweep));
}

Piece Piece::Arc(double cx, double cy, double r, double a0, double sweep, double ax, double ay, double bx, double by) {
  Piece p;
  p.arc = true;
  p.cx = cx, p.cy = cy, p.r = r, p.a0 = a0, p.sweep = sweep;
  p.ax = ax, p.ay = ay, p.bx = bx, p.by = by;
  return p;
}

double Piece::Length() const { return arc ? std::fabs(sweep) * r : Len(bx - ax, by - ay); }

void Piece::PointAt(double t, double& x, double& y) const {
  if (t <= 0) {
    x = ax, y = ay;
  } else if (t >= 1) {
    x = bx, y = by;
  } else if (arc) {
    x = cx + r * std::cos(a0 + t * sweep), y = cy + r * std::sin(a0 + t * sweep);
  } else {
    x = ax + t * (bx - ax), y = ay + t * (by - ay);
  }
}

double Piece::DistanceTo(double x, double y) const {
  if (!arc) return SegmentDistance(x, y, ax, ay, bx, by);
  if (OnSweep(*this, x - cx, y - cy)) return std::fabs(Len(x - cx, y - cy) - r);
  return std::sqrt(std::min(Len2(x - ax, y - ay), Len2(x - bx, y - by)));
}

namespace {

// The square of the distance from (x, y) to the line p.
inline double LineDistance2(const Piece& p, const Shape& s, double x, double y) {
  const double dx = x - p.ax, dy = y - p.ay;
  const double t = std::clamp(dx * s.ux + dy * s.uy, 0.0, s.len);
  return Len2(dx - t * s.ux, dy - t * s.uy);
}

// The square of the distance from (x, y) to the piece.
double Distance2(const Piece& p, const Shape& s, double x, double y) {
  if (!p.arc) return LineDistance2(p, s, x, y);
  const double dx = x - p.cx, dy = y - p.cy;
  if (OnSweep(s, dx, dy)) {
    const double g = Len(dx, dy) - p.r;
    return g * g;
  }
  return std::min(Len2(x - p.ax, y - p.ay), Len2(x - p.bx, y - p.by));
}

// Whether p keeps at least gap from the carrier of q (the line through a line, the circle of an
// arc), which q never comes nearer than: then p keeps it from q too. Cheap bounds only.
bool KeepsFromCarrier(const Piece& p, const Shape& ps, const Piece& q, const Shape& qs, double gap) {
  if (!q.arc) {
    if (ps.wide || qs.len <= 0) return false;
    const double s1 = (p.ay - q.ay) * qs.ux - (p.ax - q.ax) * qs.uy, s2 = (p.by - q.ay) * qs.ux - (p.bx - q.ax) * qs.uy;
    return (s1 > 0) == (s2 > 0) && std::min(std::fabs(s1), std::fabs(s2)) - ps.sagitta >= gap;
  }
  // How near and how far p comes to the circle's centre, bounded.
  double nearest, farthest;
  if (p.arc) {
    const double c = Len(p.cx - q.cx, p.cy - q.cy);
    nearest = std::fabs(c - p.r), farthest = c + p.r;
  } else {
    nearest = std::sqrt(LineDistance2(p, ps, q.cx, q.cy));
    farthest = std::sqrt(std::max(Len2(p.ax - q.cx, p.ay - q.cy), Len2(p.bx - q.cx, p.by - q.cy)));
  }
  return nearest >= q.r + gap || farthest <= q.r - gap;
}

// Whether the points of the arc a where it may come nearest to o inside both (see InnerDirection)
// keep at least the gap whose square is gap2 from o.
bool InnerApart(const Piece& a, const Shape& as, const Piece& o, const Shape& os, double gap2) {
  double ux, uy;
  if (o.arc) {
    if (!InnerDirection(a, o, ux, uy)) return true;
  } else {
    if (os.len <= 0) return true;
    ux = -os.uy, uy = os.ux;
  }
  for (double k : {1.0, -1.0}) {
    if (OnSweep(as, k * ux, k * uy) && Distance2(o, os, a.cx + k * a.r * ux, a.cy + k * a.r * uy) < gap2) return false;
  }
  return true;
}

// Whether p lies beyond an end of the line q, along q outwards from that end, and keeps at least
// the gap from that end: the end is then the point of q nearest to every point of p.
bool BeyondLineEnd(const Piece& p, const Shape& ps, const Piece& q, const Shape& qs, double gap) {
  if (q.arc || qs.len <= 0) return false;
  // The least of (X - A).u over the points X of p, and the most.
  double least = std::min((p.ax - q.ax) * qs.ux + (p.ay - q.ay) * qs.uy, (p.bx - q.ax) * qs.ux + (p.by - q.ay) * qs.uy);
  double most = std::max((p.ax - q.ax) * qs.ux + (p.ay - q.ay) * qs.uy, (p.bx - q.ax) * qs.ux + (p.by - q.ay) * qs.uy);
  if (p.arc) {
    const double c = (p.cx - q.ax) * qs.ux + (p.cy - q.ay) * qs.uy;
    if (OnSweep(ps, -qs.ux, -qs.uy)) least = std::min(least, c - p.r);
    if (OnSweep(ps, qs.ux, qs.uy)) most = std::max(most, c + p.r);
  }
  double ex, ey;
  if (least >= qs.len) ex = q.bx, ey = q.by;
  else if (most <= 0) ex = q.ax, ey = q.ay;
  else return false;
  return Distance2(p, ps, ex, ey) >= gap * gap;
}

// Whether the line l keeps at least gap from the arc a of at most three quarters of a half turn:
// the arc's ends keep it from l, and the part of l within the arc's sector keeps it from the
// arc's circle (all of it beyond, or all of it within). That is the nearest approach Gap finds.
bool LineArcApart(const Piece& l, const Shape& ls, const Piece& a, const Shape& as, double gap) {
  const double gap2 = gap * gap;
  if (LineDistance2(l, ls, a.ax, a.ay) < gap2 || LineDistance2(l, ls, a.bx, a.by) < gap2) return false;
  // The points F + t u (F from the centre, 0 <= t <= len) of l within the sector, where each of
  // its three half-planes (OnSweep's) holds: g0 + t g1 >= 0.
  const double fx = l.ax - a.cx, fy = l.ay - a.cy;
  double t0 = 0, t1 = ls.len;
  auto clip = [&](double g0, double g1) {
    if (g1 > 0) t0 = std::max(t0, -g0 / g1);
    else if (g1 < 0) t1 = std::min(t1, -g0 / g1);
    else if (g0 < 0) t1 = -1;
  };
  clip(as.sense * (as.sx * fy - as.sy * fx), as.sense * (as.sx * ls.uy - as.sy * ls.ux));
  clip(as.sense * (fx * as.ey - fy * as.ex), as.sense * (ls.ux * as.ey - ls.uy * as.ex));
  clip(fx * as.mx + fy * as.my, ls.ux * as.mx + ls.uy * as.my);
  if (t0 > t1) return true;
  // The squared distance from the centre is least at the foot of the centre (kept within the
  // part) and most at an end of the part.
  auto at = [&](double t) { return Len2(fx + t * ls.ux, fy + t * ls.uy); };
  const double rout = a.r + gap, rin = a.r - gap;
  if (at(std::clamp(-(fx * ls.ux + fy * ls.uy), t0, t1)) >= rout * rout) return true;
  return rin >= 0 && std::max(at(t0), at(t1)) <= rin * rin;
}

// Whether the nearest approach of p and q (Gap) is at least gap: the same points Gap looks at,
// by their squared distances, without working out where.
bool Apart(const Piece& p, const Shape& ps, const Piece& q, const Shape& qs, double gap) {
  const double gap2 = gap * gap;
  if (Distance2(q, qs, p.ax, p.ay) < gap2 || Distance2(q, qs, p.bx, p.by) < gap2) return false;
  if (Distance2(p, ps, q.ax, q.ay) < gap2 || Distance2(p, ps, q.bx, q.by) < gap2) return false;
  if (p.arc && !InnerApart(p, ps, q, qs, gap2)) return false;
  if (q.arc && !InnerApart(q, qs, p, ps, gap2)) return false;
  double x, y;
  return !Crossing(p, q, x, y);
}

}  // namespace

struct ContourClearance::Impl {
  // The contour's pieces: its own, or the caller's (borrowed, when none of them goes).
  std::vector<Piece> own;
  const std::vector<Piece>* held = &own;
  double reach = 0, cell = 1;
  PieceGrid grid;
  // Each contour piece's box: a pair whose boxes lie apart keeps at least that gap. The rest of
  // what the filters need of a piece (its Shape) is worked out when its box is near: kept for
  // every piece it would weigh more than the rest of the check's tables.
  std::vector<Box> boxes;

  const std::vector<Piece>& Contour() const { return *held; }

  // The shapes of the contour pieces met last: the pieces of a pass meet the same few pieces of
  // the contour in turn, each worked out once while it is met (a small table, not one for every
  // piece).
  static constexpr size_t kShapes = 64;
  size_t shapeOf[kShapes];
  Shape shapes[kShapes];
  void ForgetShapes() { std::fill(std::begin(shapeOf), std::end(shapeOf), SIZE_MAX); }
  const Shape& ContourShape(size_t i) {
    const size_t k = i % kShapes;
    if (shapeOf[k] != i) shapes[k] = ShapeOf(Contour()[i]), shapeOf[k] = i;
    return shapes[k];
  }

  // A line of no length at the end of the piece before it is nearer nothing than that piece: it
  // goes (a contour of ten thousand such points in one place is one point).
  static bool Goes(const std::vector<Piece>& c, size_t i) { return i > 0 && PointAt(c[i], c[i - 1].bx, c[i - 1].by); }

  // Takes the contour's pieces from c (emptied).
  void Take(std::vector<Piece>& c, double r) {
    own.clear();
    own.swap(c);
    size_t kept = 0;
    for (size_t i = 0; i < own.size(); ++i) {
      if (kept > 0 && PointAt(own[i], own[kept - 1].bx, own[kept - 1].by)) continue;
      own[kept++] = own[i];
    }
    own.resize(kept);
    held = &own;
    Build(r);
  }

  // Works on the caller's pieces, or on a copy of those that stay when some go.
  void Borrow(const std::vector<Piece>& c, double r) {
    size_t going = 0;
    for (size_t i = 1; i < c.size(); ++i) going += Goes(c, i) ? 1 : 0;
    std::vector<Piece>().swap(own);
    held = &c;
    if (going > 0) {
      own.reserve(c.size() - going);
      for (size_t i = 0; i < c.size(); ++i)
        if (!Goes(c, i)) own.push_back(c[i]);
      held = &own;
    }
    Build(r);
  }

  void Build(double r) {
    const std::vector<Piece>& contour = Contour();
    reach = r;
    along.assign(contour.size() + 1, 0.0);
    for (size_t i = 0; i < contour.size(); ++i) along[i + 1] = along[i] + contour[i].Length();
    cell = CellFor(contour.size(), along.back(), r);
    boxes.clear();
    boxes.reserve(contour.size());
    stretches.clear();
    stretches.reserve(contour.size());
    for (const Piece& p : contour) {
      boxes.push_back(ShapeOf(p).box);
      stretches.push_back(StretchCount(p, p.Length(), cell));
    }
    grid.Build(contour, boxes, stretches, cell, r);
    touches[0].known = touches[1].known = false;
    ForgetShapes();
  }

  // Whether the contour pieces i < j follow each other along it, directly or through pieces
  // shorter together than the chaining's tolerance or the wire's path (closed: also round its
  // end): ends chained within that tolerance may overlap a little, and a touch that near along the
  // contour lies within the width the distance check measures.
  bool Neighbours(size_t i, size_t j, bool closed) const {
    const double chained = std::max(0.01, 2 * reach);
    if (along[j] - along[i + 1] < chained) return true;
    return closed && along.back() - along[j + 1] + along[i] < chained;
  }

  // Where the contour touches or crosses itself: two pieces that do not follow each other meet.
  bool TouchesItself(bool closed, double& x, double& y) {
    const std::vector<Piece>& contour = Contour();
    bool found = false;
    for (size_t i = 0; i < contour.size() && !found; ++i) {
      const Piece& p = contour[i];
      const Box& pb = boxes[i];
      const int n = stretches[i];
      grid.grid.NewRound();
      for (int k = 0; k < n && !found; ++k) {
        const Box s = n == 1 ? pb : StretchBox(p, k, n, 0);
        grid.grid.Cells(s.x0, s.y0, s.x1, s.y1, [&](int jj) {
          const size_t j = static_cast<size_t>(jj);
          if (j <= i || Neighbours(i, j, closed)) return true;
          const Box& cb = boxes[j];
          if (cb.x0 - pb.x1 > kContact || pb.x0 - cb.x1 > kContact || cb.y0 - pb.y1 > kContact || pb.y0 - cb.y1 > kContact)
            return true;
          found = Gap(p, contour[j], x, y) < kContact;
          return !found;
        });
      }
    }
    return found;
  }
  // Whether no two pieces but those next to each other (closed: also the last and the first)
  // come within gap (at most the reach) of each other, by their boxes and then their nearest
  // approach. The pairs whose boxes come that near are found in the order of the pieces' left ends
  // (which follow the contour in long runs, where the boxes' sides of arcs bulging either way do
  // not): a box meets only those after it whose left ends stand within gap, and the most any box
  // reaches left of its piece's left end, of its right side. The grid's cells find them too (a
  // pair that comes within gap has stretches within the reach of each other), and stand in for
  // the order where a box is no number or reaches far beyond its piece's ends.
  bool KeepsApart(bool closed, double gap) {
    const std::vector<Piece>& contour = Contour();
    if (!(gap <= reach)) return contour.size() < 2;
    const size_t count = contour.size();
    auto near = [&](size_t i, size_t j) {
      if (j <= i + 1 || (closed && i == 0 && j + 1 == count)) return false;
      const Box& pb = boxes[i];
      const Box& cb = boxes[j];
      return !(cb.x0 - pb.x1 >= gap || pb.x0 - cb.x1 >= gap || cb.y0 - pb.y1 >= gap || pb.y0 - cb.y1 >= gap);
    };
    // How far a box reaches left of its piece's left end (an arc's bulge), at most; and the size
    // of the figures, for their rounding.
    double beyond = 0, size = 0;
    bool finite = true;
    byLeft.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const Piece& p = contour[i];
      const Box& b = boxes[i];
      byLeft[i] = {std::min(p.ax, p.bx), i};
      beyond = std::max(beyond, byLeft[i].first - b.x0);
      size = std::max({size, std::fabs(b.x0), std::fabs(b.x1), std::fabs(byLeft[i].first)});
      finite = finite && std::isfinite(b.x0 + b.y0 + b.x1 + b.y1 + byLeft[i].first);
    }
    const double slack = beyond + 1e-9 + 1e-12 * size;
    if (gap > 0 && finite && slack < cell) {
      SortRuns(byLeft);
      for (size_t a = 0; a < count; ++a) {
        const size_t i = byLeft[a].second;
        for (size_t b = a + 1; b < count && !(byLeft[b].first - boxes[i].x1 >= gap + slack); ++b) {
          const size_t j = byLeft[b].second;
          const size_t lo = std::min(i, j), hi = std::max(i, j);
          if (!near(lo, hi)) continue;
          double x, y;
          if (!(Gap(contour[lo], contour[hi], x, y) >= gap)) return false;
        }
      }
      return true;
    }
    bool apart = true;
    for (size_t i = 0; i < contour.size() && apart; ++i) {
      const Piece& p = contour[i];
      const Box& pb = boxes[i];
      const int n = stretches[i];
      grid.grid.NewRound();
      for (int k = 0; k < n && apart; ++k) {
        const Box s = n == 1 ? pb : StretchBox(p, k, n, 0);
        grid.grid.Cells(s.x0, s.y0, s.x1, s.y1, [&](int jj) {
          const size_t j = static_cast<size_t>(jj);
          if (!near(i, j)) return true;
          double x, y;
          apart = Gap(p, contour[j], x, y) >= gap;
          return apart;
        });
      }
    }
    return apart;
  }
  // The length of the contour before each piece, and the whole length last.
  std::vector<double> along;
  // How many stretches of a cell each piece falls into (StretchCount).
  std::vector<int> stretches;
  // The pieces' left ends with their indices, in order (KeepsApart's, kept for their room).
  std::vector<std::pair<double, size_t>> byLeft;
  // What TouchesItself found, open and closed, once asked: every pass of a run is checked
  // against the same contour.
  struct Touch {
    bool known = false;
    Finding finding;
  } touches[2];
};

ContourClearance::ContourClearance() : m_impl(std::make_unique<Impl>()) {
  std::vector<Piece> none;
  m_impl->Take(none, 0);
}

ContourClearance::ContourClearance(const std::vector<Piece>& contour, double reach) : m_impl(std::make_unique<Impl>()) {
  Reset(contour, reach);
}

ContourClearance::~ContourClearance() = default;

void ContourClearance::Reset(const std::vector<Piece>& contour, double reach) {
  std::vector<Piece> copy;
  copy.reserve(contour.size());
  for (size_t i = 0; i < contour.size(); ++i)
    if (!Impl::Goes(contour, i)) copy.push_back(contour[i]);
  m_impl->Take(copy, 1.25 * reach);
}

void ContourClearance::Reset(std::vector<Piece>&& contour, double reach) {
  m_impl->Take(contour, 1.25 * reach);
  contour.clear();
}

void ContourClearance::Borrow(const std::vector<Piece>& contour, double reach) { m_impl->Borrow(contour, 1.25 * reach); }

Finding ContourClearance::TouchesItself(bool closed) {
  Impl::Touch& touch = m_impl->touches[closed ? 1 : 0];
  if (!touch.known) {
    Finding f;
    if (m_impl->TouchesItself(closed, f.x, f.y)) f.fault = Fault::Crossing;
    touch = {true, f};
  }
  return touch.finding;
}

bool ContourClearance::KeepsApart(bool closed, double gap) { return m_impl->KeepsApart(closed, gap); }

void ContourClearance::KeepsClearOfItself(bool closed) {
  // Its touches leave aside more pairs (those that follow each other within the chaining's
  // length), and look for nothing farther apart than contact.
  m_impl->touches[closed ? 1 : 0] = {true, Finding{}};
}

Finding ContourClearance::Check(const std::vector<Piece>& pass, bool closed, double d, double tol, bool crossings,
                                int sideSign) {
  Finding f;
  Impl& m = *m_impl;
  const std::vector<Piece>& contour = m.Contour();
  if (contour.empty() || pass.empty() || !(d > tol) || d * 1.25 > m.reach * (1 + 1e-12)) return f;
  // A closed contour that touches or crosses itself has the part on both sides there: no pass
  // can go round it.
  if (crossings && closed) {
    f = TouchesItself(true);
    if (f.fault != Fault::None) return f;
  }
  double worst = d - tol;
  // With the wire's side known, an approach within tol but nearer than the fit of the wire's path
  // allows is looked at too: where the part there is narrower than the wire's path (a neck a
  // micrometre or a fraction of one narrower, which the pass goes through keeping the
  // compensation within tol of both walls), the pass is too near. Until a fault is found the
  // search reaches that far; then only nearer approaches count.
  double limit = sideSign != 0 ? std::fmax(worst, d - kWirePathFit) : worst;
  struct Near {
    double dist, x, y;
    int piece;
  };
  std::vector<Near> pending;
  std::vector<int> around;
  // Each piece of the pass against the contour pieces whose widened stretches its own stretches
  // meet: their nearest approach, worked out exactly, unless their boxes, or the pass piece and
  // the contour piece's carrier, already lie farther apart than the nearest approach found so far.
  for (size_t j = 0; j < pass.size() && limit > 0; ++j) {
    const Piece& p = pass[j];
    // A line of no length where the piece before it ended was measured with that piece.
    if (j > 0 && PointAt(p, pass[j - 1].bx, pass[j - 1].by)) continue;
    const Shape ps = ShapeOf(p);
    const Box& pb = ps.box;
    // A line's length is the one its shape holds.
    const int n = StretchCount(p, p.arc ? p.Length() : ps.len, m.cell);
    m.grid.grid.NewRound();
    pending.clear();
    for (int k = 0; k < n; ++k) {
      const Box s = n == 1 ? pb : StretchBox(p, k, n, 0);
      // Once the pass touches the contour nothing comes nearer: the search ends.
      m.grid.grid.Cells(s.x0, s.y0, s.x1, s.y1, [&](int i) {
        const Box& cb = m.boxes[static_cast<size_t>(i)];
        if (cb.x0 - pb.x1 >= limit || pb.x0 - cb.x1 >= limit || cb.y0 - pb.y1 >= limit || pb.y0 - cb.y1 >= limit)
          return true;
        const Piece& c = contour[static_cast<size_t>(i)];
        const Shape& cs = m.ContourShape(static_cast<size_t>(i));
        if (KeepsFromCarrier(p, ps, c, cs, limit)) return true;
        // A line and an arc of at most three quarters of a half turn have their own exact test.
        const bool lineArc = p.arc != c.arc && std::fabs((c.arc ? c : p).sweep) <= 0.75 * kPi;
        if (lineArc ? (c.arc ? LineArcApart(p, ps, c, cs, limit) : LineArcApart(c, cs, p, ps, limit))
                    : BeyondLineEnd(p, ps, c, cs, limit) || Apart(p, ps, c, cs, limit))
          return true;
        double x, y;
        const double dist = Gap(p, c, x, y);
        if (dist >= limit) return true;
        if (dist >= worst) {
          // Within tol: too near only where the part is narrower than the wire's path, looked at
          // once this piece's search is done.
          pending.push_back({dist, x, y, i});
          return true;
        }
        worst = limit = dist;
        f.fault = Fault::TooNear;
        f.x = x, f.y = y, f.distance = dist;
        return worst > 0;
      });
      if (!(limit > 0)) break;
    }
    // The approaches within tol, nearest first: the first where the part's width (from the
    // contour's pieces the grid has about the place) does not fit the wire's path is too near.
    std::sort(pending.begin(), pending.end(), [](const Near& a, const Near& b) { return a.dist < b.dist; });
    for (const Near& q : pending) {
      if (!(q.dist < limit)) break;
      double nx = q.x, ny = q.y;
      NearestOn(contour[static_cast<size_t>(q.piece)], q.x, q.y, nx, ny);
      around.clear();
      m.grid.grid.ForEach(nx - 4 * d, ny - 4 * d, nx + 4 * d, ny + 4 * d, [&](int i) {
        around.push_back(i);
        return true;
      });
      if (FitsWirePath(PartWidthAt(contour, closed, sideSign, nx, ny, d, around), d)) continue;
      worst = limit = q.dist;
      f.fault = Fault::TooNear;
      f.x = q.x, f.y = q.y, f.distance = q.dist;
      break;
    }
  }
  return f;
}

}  // namespace passclear
