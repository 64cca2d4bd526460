#include "common/path/TaperWireClearance.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <limits>

#include "common/path/PartWidth.h"

namespace passclear {

namespace {

// Pieces and moves within this of each other are one.
constexpr double kEven = 0.002;
// Of the pieces whose faces run parallel, this share of their length must move alike, and that
// at least this share of all.
constexpr double kEvenShare = 0.9;
constexpr double kEvenMost = 0.5;
// Faces whose directions differ by less than this (radians) run parallel.
constexpr double kParallel = 1e-4;
// The heights the wire is looked at: every eighth of the way between the faces. A pass pair
// that leaves the part's side between two of them goes in by far more than a micrometre at the
// next, unless it only grazes it.
constexpr int kLevels = 8;
constexpr double kNoLength = 1e-6;

constexpr double kPi = 3.14159265358979323846;

// Whether the angle of (ux, uy) about an arc's centre lies on its sweep.
bool OnArc(const Piece& a, double ux, double uy) {
  double t = std::atan2(uy, ux) - a.a0;
  if (a.sweep >= 0) {
    t = std::fmod(t, 2 * kPi);
    if (t < 0) t += 2 * kPi;
    return t <= a.sweep + 1e-12;
  }
  t = std::fmod(-t, 2 * kPi);
  if (t < 0) t += 2 * kPi;
  return t <= -a.sweep + 1e-12;
}

// How far the ray from (x, y) along (ux, uy) runs before it meets the piece, or infinity.
double RayTo(const Piece& p, double x, double y, double ux, double uy) {
  constexpr double kAway = 1e-7;  // the piece the ray starts on is not met again at its start
  double best = std::numeric_limits<double>::infinity();
  if (!p.arc) {
    const double ex = p.bx - p.ax, ey = p.by - p.ay;
    const double den = ux * ey - uy * ex;
    if (std::fabs(den) < 1e-15) return best;
    const double wx = p.ax - x, wy = p.ay - y;
    const double t = (wx * ey - wy * ex) / den, u = (wx * uy - wy * ux) / den;
    if (t > kAway && u >= -1e-12 && u <= 1 + 1e-12) best = t;
    return best;
  }
  const double wx = x - p.cx, wy = y - p.cy;
  const double b = wx * ux + wy * uy, c = wx * wx + wy * wy - p.r * p.r, disc = b * b - c;
  if (disc < 0) return best;
  for (const double t : {-b - std::sqrt(disc), -b + std::sqrt(disc)})
    if (t > kAway && t < best && OnArc(p, wx + t * ux, wy + t * uy)) best = t;
  return best;
}

// The width of the wire's side across from (x, y), a point of the contour: how far the ray square
// to the nearest piece there, into the wire's side, runs before it meets the contour again, at
// most cap.
double WidthAcross(const std::vector<Piece>& contour, int sideSign, double x, double y, double cap) {
  const Piece* near = nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Piece& p : contour) {
    const double dist = p.DistanceTo(x, y);
    if (dist < nearest) nearest = dist, near = &p;
  }
  if (near == nullptr) return cap;
  // The right side of the piece's direction, turned to the wire's side.
  double nx = 0, ny = 0;
  if (!near->arc) {
    const double len = near->Length();
    if (!(len > 0)) return cap;
    nx = (near->by - near->ay) / len, ny = -(near->bx - near->ax) / len;
  } else {
    const double rx = x - near->cx, ry = y - near->cy, len = std::hypot(rx, ry);
    if (!(len > 0)) return cap;
    // Right of a counter-clockwise arc lies away from its centre.
    nx = (near->sweep >= 0 ? 1 : -1) * rx / len, ny = (near->sweep >= 0 ? 1 : -1) * ry / len;
  }
  nx *= sideSign, ny *= sideSign;
  double width = cap;
  for (const Piece& p : contour) width = std::min(width, RayTo(p, x, y, nx, ny));
  return width;
}

}  // namespace

bool EvenLean(const std::vector<std::vector<WireNode>>& ways, int sideSign, double& lean) {
  // The move of each piece whose faces run parallel, either way (where a feature is cut at one
  // face only, or the faces' nodes pair off, they do not; a hole that closes turns its upper face
  // inside out), and its length.
  std::vector<std::pair<double, double>> moves;
  double total = 0, parallel = 0;
  for (const std::vector<WireNode>& way : ways) {
    for (size_t i = 1; i < way.size(); ++i) {
      const WireNode &a = way[i - 1], &b = way[i];
      const double dx = b.lx - a.lx, dy = b.ly - a.ly, len = std::hypot(dx, dy);
      if (!(len > kNoLength)) continue;
      total += len;
      const double ex = b.ux - a.ux, ey = b.uy - a.uy, up = std::hypot(ex, ey);
      if (!(up > kNoLength) || std::fabs(dx * ey - dy * ex) > kParallel * len * up) continue;
      // Square to the lower face's piece, towards the wire's side.
      const double nx = sideSign * dy / len, ny = -sideSign * dx / len;
      moves.emplace_back((a.ux - a.lx) * nx + (a.uy - a.ly) * ny, len);
      parallel += len;
    }
  }
  if (!(parallel > 0)) return false;
  std::sort(moves.begin(), moves.end());
  double run = 0;
  lean = moves.back().first;
  for (const auto& [m, len] : moves) {
    run += len;
    if (run >= parallel / 2) {
      lean = m;
      break;
    }
  }
  double even = 0;
  for (const auto& [m, len] : moves)
    if (std::fabs(m - lean) <= kEven) even += len;
  return even >= kEvenShare * parallel && even >= kEvenMost * total;
}

Finding CheckTaperWire(const std::vector<Piece>& drawn, bool closed, int sideSign, double drawnLevel,
                       const std::vector<std::vector<WireNode>>& ways, double d, double tol) {
  double lean = 0;
  if (drawn.empty() || !(d > tol) || !EvenLean(ways, sideSign, lean)) return {};
  bool apart = false;
  for (const std::vector<WireNode>& way : ways)
    for (const WireNode& n : way)
      if (std::hypot(n.ux - n.lx, n.uy - n.ly) > tol) apart = true;
  if (!apart) return {};
  // The most the part grows beyond its drawn contour towards the wire, at one of the faces.
  const double grownMost = std::max({0.0, -drawnLevel * lean, (1 - drawnLevel) * lean});
  ContourClearance clearance(drawn, 1.25 * (d + grownMost));
  std::vector<Piece> pass;
  for (int k = 0; k <= kLevels; ++k) {
    const double s = static_cast<double>(k) / kLevels;
    const double need = d + (s - drawnLevel) * lean;
    if (!(need > tol)) continue;
    pass.clear();
    for (const std::vector<WireNode>& way : ways) {
      for (size_t i = 1; i < way.size(); ++i) {
        const WireNode &a = way[i - 1], &b = way[i];
        const double ax = a.lx + s * (a.ux - a.lx), ay = a.ly + s * (a.uy - a.ly);
        const double bx = b.lx + s * (b.ux - b.lx), by = b.ly + s * (b.uy - b.ly);
        if (std::hypot(bx - ax, by - ay) > kNoLength) pass.push_back(Piece::Line(ax, ay, bx, by));
      }
    }
    if (pass.empty()) continue;
    Finding f = clearance.Check(pass, closed, need, tol, false);
    if (f.fault == Fault::None) continue;
    double nx = f.x, ny = f.y;
    NearestOnAll(drawn, f.x, f.y, nx, ny);
    f.x = nx, f.y = ny;
    // The wire's side across from there at the level where the part is widest: narrowed by the
    // part's growth on each side.
    const double cap = 4 * (d + grownMost);
    const double width = WidthAcross(drawn, sideSign, nx, ny, cap) - 2 * grownMost;
    f.distance = std::max(0.0, width) / 2;
    return f;
  }
  return {};
}

}  // namespace passclear
