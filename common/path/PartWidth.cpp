#include "common/path/PartWidth.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace passclear {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

double NearestOnAll(const std::vector<Piece>& pieces, double x, double y, double& nx, double& ny) {
  double best = std::numeric_limits<double>::infinity();
  for (const Piece& p : pieces) {
    double px, py;
    NearestOn(p, x, y, px, py);
    const double d = std::hypot(px - x, py - y);
    if (d < best) best = d, nx = px, ny = py;
  }
  return best;
}

bool InsideContour(const std::vector<Piece>& contour, double x, double y) {
  if (contour.empty()) return false;
  bool in = false;
  double px = contour.front().ax, py = contour.front().ay;
  auto edge = [&](double qx, double qy) {
    if ((py > y) != (qy > y) && x < px + (y - py) * (qx - px) / (qy - py)) in = !in;
    px = qx, py = qy;
  };
  for (const Piece& p : contour) {
    const int n = p.arc ? 64 : 1;
    for (int k = 1; k <= n; ++k) {
      double qx, qy;
      p.PointAt(static_cast<double>(k) / n, qx, qy);
      edge(qx, qy);
    }
  }
  return in;
}

bool InsideByWinding(const std::vector<Piece>& ring, double x, double y) {
  int winding = 0;
  for (const Piece& q : ring) {
    const double cross = (q.bx - q.ax) * (y - q.ay) - (x - q.ax) * (q.by - q.ay);
    if (q.ay <= y) {
      if (q.by > y && cross > 0) ++winding;
    } else if (q.by <= y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

double Area2(const std::vector<Piece>& pieces) {
  double a = 0;
  for (const Piece& p : pieces) {
    a += p.ax * p.by - p.bx * p.ay;
    if (p.arc) a += p.r * p.r * (p.sweep - std::sin(p.sweep));
  }
  return a;
}

namespace {

// The unit tangent of the piece at its point (x, y), in its direction of travel.
void TangentAt(const Piece& p, double x, double y, double& tx, double& ty) {
  if (!p.arc) {
    const double l = std::hypot(p.bx - p.ax, p.by - p.ay);
    tx = l > 0 ? (p.bx - p.ax) / l : 1, ty = l > 0 ? (p.by - p.ay) / l : 0;
    return;
  }
  const double ux = x - p.cx, uy = y - p.cy, l = std::hypot(ux, uy);
  const double s = p.sweep > 0 ? 1.0 : -1.0;
  tx = l > 0 ? -s * uy / l : 1, ty = l > 0 ? s * ux / l : 0;
}

// The widest empty circle whose centre lies within reach of (x, y) on the wire's side (onSide),
// at most cap in radius: found on rings of centres round the place, then climbed to the top.
template <class OnSide>
double WidestNear(const std::vector<const Piece*>& local, double x, double y, double reach, double cap, OnSide onSide) {
  auto radius = [&](double cx, double cy) {
    if (std::hypot(cx - x, cy - y) > reach || !onSide(cx, cy)) return -1.0;
    double r = cap;
    for (const Piece* p : local) r = std::fmin(r, p->DistanceTo(cx, cy));
    return r;
  };
  double best = 0, bx = x, by = y;
  for (int i = 1; i <= 8; ++i)
    for (int k = 0; k < 32; ++k) {
      const double a = 2 * kPi * k / 32, cx = x + reach * i / 8 * std::cos(a), cy = y + reach * i / 8 * std::sin(a);
      const double r = radius(cx, cy);
      if (r > best) best = r, bx = cx, by = cy;
    }
  if (best <= 0) return 0;
  for (double step = reach / 8; step > 1e-8;) {
    bool moved = false;
    for (int k = 0; k < 8 && !moved; ++k) {
      const double a = 2 * kPi * k / 8, cx = bx + step * std::cos(a), cy = by + step * std::sin(a);
      const double r = radius(cx, cy);
      if (r > best) best = r, bx = cx, by = cy, moved = true;
    }
    if (!moved) step /= 2;
  }
  return best;
}

// The radius of the widest empty circle that touches the contour at (x, y) with its centre along
// the unit direction (nx, ny), at most cap: such circles grow one inside the other, so the
// widest is found by halving.
double TouchingRadius(const std::vector<const Piece*>& local, double x, double y, double nx, double ny, double cap) {
  auto empty = [&](double r) {
    const double cx = x + r * nx, cy = y + r * ny;
    for (const Piece* p : local)
      if (p->DistanceTo(cx, cy) < r * (1 - 1e-9) - 1e-12) return false;
    return true;
  };
  if (empty(cap)) return cap;
  double lo = 0, hi = cap;
  for (int i = 0; i < 60 && hi - lo > 1e-10; ++i) {
    const double m = (lo + hi) / 2;
    (empty(m) ? lo : hi) = m;
  }
  return lo;
}

}  // namespace

namespace {

// The width from the pieces within 4d of the place (local, in the contour's order).
double WidthFromLocal(const std::vector<Piece>& contour, bool closed, int sideSign, double x, double y, double d,
                      const std::vector<const Piece*>& local) {
  const double reach = 2 * d, cap = 2 * d;
  // The directions into the wire's side at the place: the normal of the piece it lies on, or at a
  // vertex those of the pieces that end and start there, with the turn the contour takes.
  constexpr double kOn = 1e-7;
  double n1x = 0, n1y = 0, n2x = 0, n2y = 0, turn = 0;
  int normals = 0;
  for (const Piece* q : local) {
    const Piece& p = *q;
    if (p.DistanceTo(x, y) > kOn) continue;
    double tx, ty;
    TangentAt(p, x, y, tx, ty);
    const double nx = sideSign * ty, ny = -sideSign * tx;
    if (normals == 0) {
      n1x = nx, n1y = ny, normals = 1;
      continue;
    }
    if (std::hypot(nx - n1x, ny - n1y) <= 1e-9) continue;
    // The piece that ends at the place comes first along the contour.
    const bool endsHere = std::hypot(p.bx - x, p.by - y) <= kOn;
    if (endsHere) std::swap(n1x, n2x), std::swap(n1y, n2y), n1x = nx, n1y = ny;
    else n2x = nx, n2y = ny;
    normals = 2;
  }
  if (normals == 2) {
    // From the first normal to the second: the contour turns towards the wire's side (the turn
    // of the normals, as of the tangents) where the place is a corner of the part jutting into
    // the wire's side; the circles touching it there lie between the two normals.
    turn = n1x * n2y - n1y * n2x;
  }
  if (normals == 1 || (normals == 2 && turn * sideSign > 0)) {
    double w = cap;
    const int steps = normals == 1 ? 0 : 16;
    const double a1 = std::atan2(n1y, n1x);
    double sweep = normals == 1 ? 0 : std::atan2(n2y, n2x) - a1;
    if (sweep > kPi) sweep -= 2 * kPi;
    if (sweep < -kPi) sweep += 2 * kPi;
    for (int k = 0; k <= steps; ++k) {
      const double a = a1 + (steps ? sweep * k / steps : 0);
      w = std::fmin(w, TouchingRadius(local, x, y, std::cos(a), std::sin(a), cap));
    }
    return 2 * w;
  }
  // A corner of the wire's side (or no piece at the place): the widest circle near it.
  const bool scrapInside = closed && (Area2(contour) > 0) == (sideSign < 0);
  auto onSide = [&](double cx, double cy) { return !closed || InsideContour(contour, cx, cy) == scrapInside; };
  return 2 * WidestNear(local, x, y, reach, cap, onSide);
}

}  // namespace

double PartWidthAt(const std::vector<Piece>& contour, bool closed, int sideSign, double x, double y, double d) {
  std::vector<const Piece*> local;
  for (const Piece& p : contour)
    if (p.DistanceTo(x, y) <= 4 * d) local.push_back(&p);
  return WidthFromLocal(contour, closed, sideSign, x, y, d, local);
}

double PartWidthAt(const std::vector<Piece>& contour, bool closed, int sideSign, double x, double y, double d,
                   std::vector<int>& near) {
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  std::vector<const Piece*> local;
  for (const int i : near) {
    const Piece& p = contour[static_cast<size_t>(i)];
    if (p.DistanceTo(x, y) <= 4 * d) local.push_back(&p);
  }
  return WidthFromLocal(contour, closed, sideSign, x, y, d, local);
}

}  // namespace passclear
