#include "common/path/TaperWireClearance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "common/path/CircleCrossings.h"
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
// The heights every piece of the wire is looked at: every eighth of the way between the faces.
// A piece that leans evenly moves square to the contour as the contour does; one that does not is
// looked at more finely, up to this many times.
constexpr int kLevels = 8;
constexpr int kFinestLevels = 4096;
// How many places found too near at one height are looked at again where the part has drawn back.
constexpr int kRetries = 64;
constexpr double kNoLength = 1e-6;
// How many pieces of a run tell which way it goes along the contour.
constexpr size_t kSidePieces = 64;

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
    if (t > kAway && t < best && OnSweep(p, wx + t * ux, wy + t * uy)) best = t;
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

// The move of the piece from a to b square to its lower face, towards the wire's side, from the
// lower face to the upper: false where the piece has no length or its faces do not run parallel
// (either way).
bool PieceMove(const WireNode& a, const WireNode& b, int sideSign, double& move, double& len) {
  const double dx = b.lx - a.lx, dy = b.ly - a.ly;
  len = std::hypot(dx, dy);
  if (!(len > kNoLength)) return false;
  const double ex = b.ux - a.ux, ey = b.uy - a.uy, up = std::hypot(ex, ey);
  if (!(up > kNoLength) || std::fabs(dx * ey - dy * ex) > kParallel * len * up) return false;
  const double nx = sideSign * dy / len, ny = -sideSign * dx / len;
  move = (a.ux - a.lx) * nx + (a.uy - a.ly) * ny;
  return std::isfinite(move);
}

// Whether (x, y), whose nearest point of the contour is (nx, ny), lies on the part's side of it:
// against the wire's-side normals of the pieces nearest it, summed (at a corner both of its pieces,
// so that the bisector parts the two sides whether the corner is convex or not).
bool OnPartSide(const std::vector<Piece>& contour, int sideSign, double x, double y, double nx, double ny,
                double gap) {
  double sx = 0, sy = 0;
  for (const Piece& p : contour) {
    if (p.DistanceTo(x, y) > gap + 1e-9) continue;
    double px = nx, py = ny;
    NearestOn(p, x, y, px, py);
    if (!p.arc) {
      const double len = p.Length();
      if (!(len > 0)) continue;
      sx += sideSign * (p.by - p.ay) / len, sy -= sideSign * (p.bx - p.ax) / len;
    } else {
      const double rx = px - p.cx, ry = py - p.cy, len = std::hypot(rx, ry);
      if (!(len > 0)) continue;
      // Right of a counter-clockwise arc lies away from its centre.
      const double out = (p.sweep >= 0 ? 1 : -1) * sideSign;
      sx += out * rx / len, sy += out * ry / len;
    }
  }
  return (x - nx) * sx + (y - ny) * sy < 0;
}

// Where the part has drawn back from its drawn contour by r, whether the wire at (x, y) comes
// nearer it than near: the point of the drawn contour nearest the wire, moved r into the part
// square to it, lies r deep in the part or deeper (so the part there still holds it) and nearer
// the wire than near. Beside a corner of the part, which draws back further, it does not. A wire
// on the part's side of the drawn contour lies in the part where it is r deep or deeper; less
// deep, the part's edge lies further in along the same line.
bool IntoDrawnBack(const std::vector<Piece>& drawn, int sideSign, double x, double y, double r, double near) {
  double nx = x, ny = y;
  const double gap = NearestOnAll(drawn, x, y, nx, ny);
  if (!(gap > kNoLength)) return false;
  const bool inPart = OnPartSide(drawn, sideSign, x, y, nx, ny, gap);
  if (inPart && gap >= r) return true;
  const double apart = inPart ? r - gap : gap + r;
  if (!(apart < near)) return false;
  // Into the part: from the wire to the contour, or on from the contour past the wire.
  const double dir = inPart ? -1 : 1;
  const double qx = nx + dir * r * (nx - x) / gap, qy = ny + dir * r * (ny - y) / gap;
  double mx = qx, my = qy;
  return NearestOnAll(drawn, qx, qy, mx, my) >= r - kNoLength;
}

// The corner where `a` ends and `b` starts, with both moved r into the part (a line square to
// itself, an arc by its radius), worked out where the moved pieces, drawn on as whole lines and
// circles, cross nearest the drawn corner: where the part has drawn back by r, its wall's corner
// there. A corner between a line and an arc moves along a curve, not square to either piece.
bool MovedCorner(const Piece& a, const Piece& b, int sideSign, double r, double& qx, double& qy) {
  struct Curve {
    bool circle;
    double px, py, ux, uy;  // a line: a point and its direction (unit)
    double cx, cy, rad;     // a circle
  };
  auto moved = [&](const Piece& p, Curve& c) {
    if (!p.arc) {
      const double dx = p.bx - p.ax, dy = p.by - p.ay, len = std::hypot(dx, dy);
      if (!(len > kNoLength)) return false;
      // The wire's side lies along (sideSign * dy, -sideSign * dx); the part's the other way.
      const double nx = -sideSign * dy / len, ny = sideSign * dx / len;
      c = {false, p.ax + r * nx, p.ay + r * ny, dx / len, dy / len, 0, 0, 0};
      return true;
    }
    const double out = (p.sweep >= 0 ? 1 : -1) * sideSign;
    c = {true, 0, 0, 0, 0, p.cx, p.cy, p.r - out * r};
    return c.rad > kNoLength;
  };
  Curve ca{}, cb{};
  if (!moved(a, ca) || !moved(b, cb)) return false;
  const double jx = a.bx, jy = a.by;
  std::vector<std::pair<double, double>> hits;
  CrossingPoint found[2];
  int n = 0;
  if (!ca.circle && !cb.circle) {
    const double den = ca.ux * cb.uy - ca.uy * cb.ux;
    if (std::fabs(den) < kParallel) return false;
    const double t = ((cb.px - ca.px) * cb.uy - (cb.py - ca.py) * cb.ux) / den;
    hits.emplace_back(ca.px + t * ca.ux, ca.py + t * ca.uy);
  } else if (!ca.circle) {
    n = LineCircleCrossings(ca.px, ca.py, ca.ux, ca.uy, cb.cx, cb.cy, cb.rad, 0, found);
  } else if (!cb.circle) {
    n = LineCircleCrossings(cb.px, cb.py, cb.ux, cb.uy, ca.cx, ca.cy, ca.rad, 0, found);
  } else {
    if (!(std::hypot(cb.cx - ca.cx, cb.cy - ca.cy) > kNoLength)) return false;
    n = CircleCircleCrossings(ca.cx, ca.cy, ca.rad, cb.cx, cb.cy, cb.rad, 0, found);
  }
  for (int i = 0; i < n; ++i) hits.emplace_back(found[i].x, found[i].y);
  double best = std::numeric_limits<double>::infinity();
  for (const auto& [x, y] : hits)
    if (const double g = std::hypot(x - jx, y - jy); g < best) best = g, qx = x, qy = y;
  // A corner moves by r over the sine of half its turn: far beyond, the pieces barely turn there.
  return best < 8 * r + kNoLength;
}

// Whether a piece of `pass` through the place (x, y) comes nearer than near to the wall's corner
// of the part drawn back by r at a corner of the drawn contour near the place: a place found too
// near beside a corner is only the corner's drawing back where the moved corner stays clear too.
// The corners are looked up in `corners`: the drawn contour's joins (where a piece ends and the
// next starts), by the x of the join, made once per check on the first question.
struct CornerIndex {
  bool made = false;
  std::vector<std::pair<double, size_t>> byX;
};
void IndexCorners(const std::vector<Piece>& drawn, CornerIndex& corners) {
  const size_t n = drawn.size();
  for (size_t i = 0; i < n; ++i) {
    const Piece &a = drawn[i], &b = drawn[(i + 1) % n];
    if (std::hypot(a.bx - b.ax, a.by - b.ay) <= kNoLength) corners.byX.emplace_back(a.bx, i);
  }
  std::sort(corners.byX.begin(), corners.byX.end());
  corners.made = true;
}

bool NearMovedCorner(const std::vector<Piece>& drawn, CornerIndex& corners, int sideSign, const std::vector<Piece>& pass,
                     double x, double y, double r, double near) {
  const size_t n = drawn.size();
  if (!corners.made) IndexCorners(drawn, corners);
  const double reach = 8 * r + near + kNoLength;
  auto from = std::lower_bound(corners.byX.begin(), corners.byX.end(), std::make_pair(x - reach, size_t{0}));
  for (auto it = from; it != corners.byX.end() && it->first <= x + reach; ++it) {
    const size_t i = it->second;
    const Piece &a = drawn[i], &b = drawn[(i + 1) % n];
    if (std::hypot(a.bx - x, a.by - y) > reach) continue;
    double qx = 0, qy = 0;
    if (!MovedCorner(a, b, sideSign, r, qx, qy)) continue;
    for (const Piece& p : pass)
      if (p.DistanceTo(x, y) <= 1e-9 && p.DistanceTo(qx, qy) < near) return true;
  }
  return false;
}

}  // namespace

std::vector<int> RunSides(const std::vector<Piece>& drawn, int sideSign, double drawnLevel,
                          const std::vector<std::vector<WireNode>>& ways) {
  std::vector<int> sides(ways.size(), sideSign);
  if (drawn.empty()) return sides;
  for (size_t w = 0; w < ways.size(); ++w) {
    const std::vector<WireNode>& way = ways[w];
    // Each piece's length along the contour's direction beside its middle, summed over at most
    // kSidePieces pieces spread along the run (each looked at against every piece of the contour).
    double along = 0;
    const size_t step = std::max<size_t>(1, way.size() / kSidePieces);
    for (size_t i = 1; i < way.size(); i += step) {
      const WireNode &a = way[i - 1], &b = way[i];
      const double ax = a.lx + drawnLevel * (a.ux - a.lx), ay = a.ly + drawnLevel * (a.uy - a.ly);
      const double bx = b.lx + drawnLevel * (b.ux - b.lx), by = b.ly + drawnLevel * (b.uy - b.ly);
      const double mx = (ax + bx) / 2, my = (ay + by) / 2;
      if (!(std::hypot(bx - ax, by - ay) > kNoLength) || !std::isfinite(mx) || !std::isfinite(my)) continue;
      const Piece* near = nullptr;
      double nearest = std::numeric_limits<double>::infinity();
      for (const Piece& p : drawn) {
        const double dist = p.DistanceTo(mx, my);
        if (dist < nearest) nearest = dist, near = &p;
      }
      if (near == nullptr) continue;
      double tx = 0, ty = 0;
      if (!near->arc) {
        tx = near->bx - near->ax, ty = near->by - near->ay;
      } else {
        double px = mx, py = my;
        NearestOn(*near, mx, my, px, py);
        // A counter-clockwise arc runs to the left of the way out from its centre.
        const double out = near->sweep >= 0 ? 1 : -1;
        tx = -out * (py - near->cy), ty = out * (px - near->cx);
      }
      const double len = std::hypot(tx, ty);
      if (len > 0) along += ((bx - ax) * tx + (by - ay) * ty) / len;
    }
    if (along < 0) sides[w] = -sideSign;
  }
  return sides;
}

bool EvenLean(const std::vector<std::vector<WireNode>>& ways, int sideSign, double& lean) {
  return EvenLean(ways, std::vector<int>(ways.size(), sideSign), lean);
}

bool EvenLean(const std::vector<std::vector<WireNode>>& ways, const std::vector<int>& sides, double& lean) {
  // The move of each piece whose faces run parallel, either way (where a feature is cut at one
  // face only, or the faces' nodes pair off, they do not; a hole that closes turns its upper face
  // inside out), and its length.
  std::vector<std::pair<double, double>> moves;
  double total = 0, parallel = 0;
  for (size_t w = 0; w < ways.size(); ++w) {
    const std::vector<WireNode>& way = ways[w];
    const int sideSign = w < sides.size() ? sides[w] : 1;
    for (size_t i = 1; i < way.size(); ++i) {
      double move = 0, len = 0;
      const bool even = PieceMove(way[i - 1], way[i], sideSign, move, len);
      if (!(len > kNoLength)) continue;
      total += len;
      if (!even) continue;
      moves.emplace_back(move, len);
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
  if (drawn.empty() || !(d > tol) || !std::isfinite(d)) return {};
  const std::vector<int> sides = RunSides(drawn, sideSign, drawnLevel, ways);
  if (!EvenLean(ways, sides, lean) || !std::isfinite(lean)) return {};
  bool apart = false;
  for (const std::vector<WireNode>& way : ways)
    for (const WireNode& n : way)
      if (std::hypot(n.ux - n.lx, n.uy - n.ly) > tol) apart = true;
  if (!apart) return {};
  // The most the part grows beyond its drawn contour towards the wire, at one of the faces.
  const double grownMost = std::max({0.0, -drawnLevel * lean, (1 - drawnLevel) * lean});
  ContourClearance clearance(drawn, 1.25 * (d + grownMost));
  // Named at the point of the drawn contour nearest the wire, with the wire's side across from
  // there at the level where the part is widest (narrowed by the part's growth on each side).
  auto named = [&](Finding f) {
    double nx = f.x, ny = f.y;
    NearestOnAll(drawn, f.x, f.y, nx, ny);
    f.x = nx, f.y = ny;
    const double cap = 4 * (d + grownMost);
    const double width = WidthAcross(drawn, sideSign, nx, ny, cap) - 2 * grownMost;
    f.distance = std::max(0.0, width) / 2;
    return f;
  };
  auto at = [](const WireNode& n, double s, double& x, double& y) {
    x = n.lx + s * (n.ux - n.lx), y = n.ly + s * (n.uy - n.ly);
  };
  // Every piece at every eighth of the height.
  std::vector<Piece> pass;
  CornerIndex corners;
  for (int k = 0; k <= kLevels; ++k) {
    const double s = static_cast<double>(k) / kLevels;
    const double grown = (s - drawnLevel) * lean;
    const double need = d + grown;
    if (!(need > tol)) continue;
    pass.clear();
    for (const std::vector<WireNode>& way : ways) {
      for (size_t i = 1; i < way.size(); ++i) {
        double ax, ay, bx, by;
        at(way[i - 1], s, ax, ay);
        at(way[i], s, bx, by);
        if (std::hypot(bx - ax, by - ay) > kNoLength) pass.push_back(Piece::Line(ax, ay, bx, by));
      }
    }
    // Where the part has drawn back, a place found too near is looked at again, and the pieces
    // through it left out, until one runs into the part or none is left.
    for (int tries = 0; !pass.empty() && tries < kRetries; ++tries) {
      const Finding f = clearance.Check(pass, closed, need, tol, false);
      if (f.fault == Fault::None) break;
      if (grown >= 0 || IntoDrawnBack(drawn, sideSign, f.x, f.y, -grown, d - tol) ||
          NearMovedCorner(drawn, corners, sideSign, pass, f.x, f.y, -grown, d - tol))
        return named(f);
      pass.erase(std::remove_if(pass.begin(), pass.end(), [&](const Piece& p) { return p.DistanceTo(f.x, f.y) <= 1e-9; }),
                 pass.end());
    }
  }
  // A piece whose faces do not lean evenly (a feature cut at one face only, nodes paired across a
  // corner) may run into the part between two eighths: it is looked at wherever its wire has
  // moved by the tolerance since the last look.
  for (size_t w = 0; w < ways.size(); ++w) {
    const std::vector<WireNode>& way = ways[w];
    for (size_t i = 1; i < way.size(); ++i) {
      const WireNode &a = way[i - 1], &b = way[i];
      double move = 0, len = 0;
      if (PieceMove(a, b, sides[w], move, len) && std::fabs(move - lean) <= kEven) continue;
      const double moved = std::max(std::hypot(a.ux - a.lx, a.uy - a.ly), std::hypot(b.ux - b.lx, b.uy - b.ly));
      if (!std::isfinite(moved)) continue;
      const int n = static_cast<int>(std::clamp(std::ceil(moved / tol), 1.0, static_cast<double>(kFinestLevels)));
      for (int k = 1; k < n; ++k) {
        const double s = static_cast<double>(k) / n;
        const double grown = (s - drawnLevel) * lean;
        const double need = d + grown;
        if (!(need > tol)) continue;
        double ax, ay, bx, by;
        at(a, s, ax, ay);
        at(b, s, bx, by);
        pass.assign(1, std::hypot(bx - ax, by - ay) > kNoLength ? Piece::Line(ax, ay, bx, by)
                                                                : Piece::Line(ax, ay, ax, ay));
        const Finding f = clearance.Check(pass, closed, need, tol, false);
        if (f.fault != Fault::None && (grown >= 0 || IntoDrawnBack(drawn, sideSign, f.x, f.y, -grown, d - tol) ||
                                       NearMovedCorner(drawn, corners, sideSign, pass, f.x, f.y, -grown, d - tol)))
          return named(f);
      }
    }
  }
  return {};
}

void NarrowBridgedToWidestPart(std::vector<BridgedFeature>& bridged, const std::vector<Piece>& drawn, int sideSign,
                               double drawnLevel, const std::vector<std::vector<WireNode>>& ways) {
  double lean = 0;
  if (bridged.empty() || !EvenLean(ways, RunSides(drawn, sideSign, drawnLevel, ways), lean) || !std::isfinite(lean))
    return;
  const double grownMost = std::max({0.0, -drawnLevel * lean, (1 - drawnLevel) * lean});
  for (BridgedFeature& b : bridged) b.width = std::max(0.0, b.width - 2 * grownMost);
}

}  // namespace passclear
