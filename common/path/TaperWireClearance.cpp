#include "common/path/TaperWireClearance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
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
// Where the part's wall at a height is worked out of its moved pieces, every piece of the wire is
// looked at this many times over the height.
constexpr int kWallLevels = 64;
constexpr double kPiRad = 3.14159265358979323846;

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

// The unit normal into the wire's side of the contour's piece nearest (x, y): square to a line, or
// along the radius of an arc. False without one.
bool NormalInto(const std::vector<Piece>& contour, int sideSign, double x, double y, double& nx, double& ny) {
  const Piece* near = nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Piece& p : contour) {
    const double dist = p.DistanceTo(x, y);
    if (dist < nearest) nearest = dist, near = &p;
  }
  if (near == nullptr) return false;
  // The right side of the piece's direction, turned to the wire's side.
  if (!near->arc) {
    const double len = near->Length();
    if (!(len > 0)) return false;
    nx = (near->by - near->ay) / len, ny = -(near->bx - near->ax) / len;
  } else {
    const double rx = x - near->cx, ry = y - near->cy, len = std::hypot(rx, ry);
    if (!(len > 0)) return false;
    // Right of a counter-clockwise arc lies away from its centre.
    nx = (near->sweep >= 0 ? 1 : -1) * rx / len, ny = (near->sweep >= 0 ? 1 : -1) * ry / len;
  }
  nx *= sideSign, ny *= sideSign;
  return true;
}

// The width of the wire's side across from (x, y), a point of the contour: how far the ray square
// to the nearest piece there, into the wire's side, runs before it meets the contour again, at
// most cap.
double WidthAcross(const std::vector<Piece>& contour, int sideSign, double x, double y, double cap) {
  double nx = 0, ny = 0;
  if (!NormalInto(contour, sideSign, x, y, nx, ny)) return cap;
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
// r may be negative: the pieces moved out of the part.
bool MovedCorner(const Piece& a, const Piece& b, int sideSign, double r, double& qx, double& qy);

// The same for pieces that need not meet in the drawing (those between them have vanished), `a`
// moved by ra and `b` by rb: the crossing nearest (jx, jy), taken where it lies within `within` of
// it.
bool MovedCrossing(const Piece& a, const Piece& b, int sideSign, double ra, double rb, double jx, double jy,
                   double within, double& qx, double& qy) {
  struct Curve {
    bool circle;
    double px, py, ux, uy;  // a line: a point and its direction (unit)
    double cx, cy, rad;     // a circle
  };
  auto moved = [&](const Piece& p, double r, Curve& c) {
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
  if (!moved(a, ra, ca) || !moved(b, rb, cb)) return false;
  CrossingPoint found[2];
  int n = 0;
  if (!ca.circle && !cb.circle) {
    const double den = ca.ux * cb.uy - ca.uy * cb.ux;
    if (std::fabs(den) < kParallel) return false;
    const double t = ((cb.px - ca.px) * cb.uy - (cb.py - ca.py) * cb.ux) / den;
    found[n++] = {ca.px + t * ca.ux, ca.py + t * ca.uy};
  } else if (!ca.circle) {
    n = LineCircleCrossings(ca.px, ca.py, ca.ux, ca.uy, cb.cx, cb.cy, cb.rad, 0, found);
  } else if (!cb.circle) {
    n = LineCircleCrossings(cb.px, cb.py, cb.ux, cb.uy, ca.cx, ca.cy, ca.rad, 0, found);
  } else {
    if (!(std::hypot(cb.cx - ca.cx, cb.cy - ca.cy) > kNoLength)) return false;
    n = CircleCircleCrossings(ca.cx, ca.cy, ca.rad, cb.cx, cb.cy, cb.rad, 0, found);
  }
  // Pieces moved by different amounts may cross an arc's circle twice about as near the corner,
  // once on the arc and once off it: the crossing on the arcs' sweeps is taken where there is one.
  auto onArcs = [&](const CrossingPoint& c) {
    return (!a.arc || OnSweep(a, c.x - a.cx, c.y - a.cy)) && (!b.arc || OnSweep(b, c.x - b.cx, c.y - b.cy));
  };
  bool swept = false;
  if (ra != rb)
    for (int i = 0; i < n; ++i) swept = swept || onArcs(found[i]);
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < n; ++i)
    if (const double g = std::hypot(found[i].x - jx, found[i].y - jy); g < best && (!swept || onArcs(found[i])))
      best = g, qx = found[i].x, qy = found[i].y;
  return best < within + kNoLength;
}

bool MovedCorner(const Piece& a, const Piece& b, int sideSign, double r, double& qx, double& qy) {
  // A corner moves by r over the sine of half its turn: far beyond, the pieces barely turn there.
  return MovedCrossing(a, b, sideSign, r, r, a.bx, a.by, 8 * std::fabs(r), qx, qy);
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

// The unit tangent of a piece (of length) in its direction, at its end or at its start.
void TangentOf(const Piece& p, bool atEnd, double& tx, double& ty) {
  if (!p.arc) {
    const double len = p.Length();
    tx = (p.bx - p.ax) / len, ty = (p.by - p.ay) / len;
    return;
  }
  const double a = atEnd ? p.a0 + p.sweep : p.a0, dir = p.sweep >= 0 ? 1 : -1;
  tx = -dir * std::sin(a), ty = dir * std::cos(a);
}

// A corner of the part's wall moved off the drawn contour: where a moved piece ends and the next
// starts, and whether the part is convex there (the contour turns away from the wire's side).
struct WallCorner {
  double x, y;
  bool convex;
  bool curved;    // an arc ends or starts there: the corner moves along a curve
  double jx, jy;  // the drawn corner it moved from (between pieces a vanished stretch parted, its middle)
  // Where the next piece starts, where the two pieces ran on without a turn in the drawing and moved
  // apart by different leans (the wire fans about the drawn corner there): a step of the wall from
  // (x, y) to (sx, sy). Otherwise (x, y).
  bool step = false;
  double sx = 0, sy = 0;
};

// The part's wall where its pieces have moved by g towards the wire's side (out of the part; into
// it where g is negative), each piece i by g[i]: each piece moved, a line square to itself and an
// arc by its radius, and cut where it crosses the next one moved, so that the corners stay sharp;
// pieces that run on without a turn meet where their ends moved square to them do, and where they
// moved by different amounts without crossing, the wall steps from one to the other square to them
// there (the wire, turning from one lean to the other about the drawn corner, sweeps that step).
// A piece whose moved corners pass each other has vanished: its neighbours then meet where they
// cross, nearest where it was, and so on; an open wall's first or last line does not vanish but
// runs backwards from its free end to where it crosses the next. With its corners (closed: one
// after each piece of the wall; open: between them; a step is a piece of the wall with a corner at
// either end). False
// where an arc's radius goes, moved pieces that meet do not cross, or nothing is left: the wall is
// then not known this way.
bool MovedWall(const std::vector<Piece>& drawn, bool closed, int sideSign, const std::vector<double>& g,
               std::vector<Piece>& wall, std::vector<WallCorner>& corners) {
  const size_t n = drawn.size();
  wall.clear();
  corners.clear();
  if (n == 0) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!(drawn[i].Length() > kNoLength)) return false;
    const Piece& next = drawn[(i + 1) % n];
    if ((closed || i + 1 < n) && std::hypot(drawn[i].bx - next.ax, drawn[i].by - next.ay) > kNoLength) return false;
  }
  if (g.size() != n) return false;
  // The point of piece i at its start or end moved square to it by its move.
  auto square = [&](size_t i, bool atEnd, double& x, double& y) {
    const Piece& p = drawn[i];
    double tx = 0, ty = 0;
    TangentOf(p, atEnd, tx, ty);
    x = (atEnd ? p.bx : p.ax) + g[i] * sideSign * ty, y = (atEnd ? p.by : p.ay) - g[i] * sideSign * tx;
  };
  // The pieces left, and q[j]: where the moved piece keep[j] ends.
  std::vector<size_t> keep(n);
  for (size_t i = 0; i < n; ++i) keep[i] = i;
  std::vector<WallCorner> q;
  std::vector<char> gone;
  for (;;) {
    const size_t m = keep.size();
    if (m == 0) return false;
    const size_t joins = closed ? m : m - 1;
    q.assign(m, WallCorner{0, 0, false, false, 0, 0});
    for (size_t j = 0; j < joins; ++j) {
      const size_t ia = keep[j], ib = keep[(j + 1) % m];
      const Piece &a = drawn[ia], &b = drawn[ib];
      const double most = std::max(std::fabs(g[ia]), std::fabs(g[ib]));
      double ta[2], tb[2];
      TangentOf(a, true, ta[0], ta[1]);
      TangentOf(b, false, tb[0], tb[1]);
      q[j].convex = sideSign * (ta[0] * tb[1] - ta[1] * tb[0]) > 0;
      q[j].curved = a.arc || b.arc;
      // Pieces that meet in the drawing cross near their corner; pieces that a vanished stretch
      // parted, near that stretch, within its length.
      const bool next = (keep[j] + 1) % n == keep[(j + 1) % m];
      const double jx = (a.bx + b.ax) / 2, jy = (a.by + b.ay) / 2;
      q[j].jx = jx, q[j].jy = jy;
      const double within = 8 * most + (next ? 0 : std::hypot(a.bx - b.ax, a.by - b.ay) + 2 * most);
      if (MovedCrossing(a, b, sideSign, -g[ia], -g[ib], jx, jy, within, q[j].x, q[j].y)) continue;
      double ex, ey, sx, sy;
      square(ia, true, ex, ey);
      square(ib, false, sx, sy);
      if (next && std::hypot(ex - sx, ey - sy) <= kEven) {
        q[j].x = (ex + sx) / 2, q[j].y = (ey + sy) / 2;
        continue;
      }
      // Pieces that run on without a turn and moved apart by different amounts: a step between
      // their moved ends.
      if (!next || !(std::fabs(g[ia] - g[ib]) > kNoLength) || !(ta[0] * tb[0] + ta[1] * tb[1] > 0) ||
          std::fabs(ta[0] * tb[1] - ta[1] * tb[0]) > kParallel)
        return false;
      q[j].x = ex, q[j].y = ey, q[j].step = true, q[j].sx = sx, q[j].sy = sy;
      q[j].convex = q[j].curved = false;
    }
    if (!closed) square(keep[m - 1], true, q[m - 1].x, q[m - 1].y);
    wall.clear();
    corners.clear();
    gone.assign(m, 0);
    bool vanished = false;
    // After piece j of the wall, its corner, and a step on to the next piece where there is one.
    auto corner = [&](size_t j) {
      if (j >= joins) return;
      if (!q[j].step) {
        corners.push_back(q[j]);
        return;
      }
      WallCorner at = q[j];
      at.step = false;
      corners.push_back(at);
      wall.push_back(Piece::Line(q[j].x, q[j].y, q[j].sx, q[j].sy));
      at.x = q[j].sx, at.y = q[j].sy;
      corners.push_back(at);
    };
    for (size_t j = 0; j < m; ++j) {
      const Piece& p = drawn[keep[j]];
      double x0 = 0, y0 = 0;
      if (j > 0 || closed) {
        const WallCorner& before = q[(j + m - 1) % m];
        x0 = before.step ? before.sx : before.x, y0 = before.step ? before.sy : before.y;
      } else {
        square(keep[j], false, x0, y0);
      }
      const double x1 = q[j].x, y1 = q[j].y;
      if (!p.arc) {
        // A line whose moved corners have passed each other has vanished. An open wall's first or
        // last line stays, running backwards from its free end (moved square to it) to where it
        // crosses the next: that end stands out beside the next piece, which starts where they
        // cross, not farther along its own line.
        if ((x1 - x0) * (p.bx - p.ax) + (y1 - y0) * (p.by - p.ay) <= 0 && (closed || (j > 0 && j + 1 < m))) {
          gone[j] = 1, vanished = true;
          continue;
        }
        wall.push_back(Piece::Line(x0, y0, x1, y1));
        corner(j);
        continue;
      }
      const double out = (p.sweep >= 0 ? 1 : -1) * sideSign, r = p.r + out * g[keep[j]];
      if (!(r > kNoLength)) return false;
      const double dir = p.sweep >= 0 ? 1 : -1, a0 = std::atan2(y0 - p.cy, x0 - p.cx);
      const double whole = 2 * kPiRad;
      double sweep = std::fmod(dir * (std::atan2(y1 - p.cy, x1 - p.cx) - a0), whole);
      if (sweep < 0) sweep += whole;
      if (std::fabs(p.sweep) >= whole - 1e-9) sweep = whole;
      // An arc whose moved corners have passed each other turns the other way round.
      if (std::fabs(sweep - std::fabs(p.sweep)) > kPiRad) {
        gone[j] = 1, vanished = true;
        continue;
      }
      wall.push_back(Piece::Arc(p.cx, p.cy, r, a0, dir * sweep, x0, y0, x1, y1));
      corner(j);
    }
    if (!vanished) return true;
    std::vector<size_t> left;
    for (size_t j = 0; j < m; ++j)
      if (!gone[j]) left.push_back(keep[j]);
    keep.swap(left);
  }
}

// How deep a sliver of the part left beside a moved corner may be: as far as the records, whole
// micrometres, keep the compensation. A pass that turns about a point far off the corner, where an
// arc's last chord was run on along its own line, leaves tens of micrometres along the arc.
constexpr double kLeftDeep = 0.002;
// How far into the part the wall a wire without compensation is held off lies.
constexpr double kWorn = 0.01;
// The least reach the moved wall's grid is made for: made for the few micrometres a wire without
// compensation is held off by, its cells come out far smaller than the wall's pieces, each piece
// filed in many of them (a grid made for more than the distance looked for finds the same).
constexpr double kLeastGridReach = 0.1;

// Where the part's wall at a face, worked out of its moved pieces (with its corners), is left by
// the face's pass: beside each convex corner where an arc meets another piece (the corner moves
// along a curve) that has moved farther than the move (its pieces crossing off the rounded wall),
// over the stretch of wall as long as the corner's travel from the drawing, a point farther than
// standOff + kLeftDeep from the pass where the wire could reach it (the wall's width across from
// there is more than the wire's path and the part's growth on both sides, four times d + |g|: a
// feature narrower than that the pass may go across). standOff is how far the pass stands off the
// wall at the face: d, or more where the compensation is kept square to a leaning wire. The point
// in (x, y). Pieces of a pass that stands farther off by design (apart: a part cut on its own at
// an allowance) leave material only farther than standOff and that allowance.
// Given the part's wall at the face where it is largest (widest) and how much farther its walls
// stand towards the wire there than here (shift), a point counts only where the wire could stand
// over it: the wire leaning square to the wall, its centre at that face (the point moved along the
// wall's normal by the compensation and the shift) lies on the wire's side of that face's wall and
// keeps the compensation from it. A feature too narrow for the wire's path at that face, wider
// here, is gone across at both faces and leaves nothing here.
bool LeftBesideMovedCorner(bool closed, int sideSign, double g,
                           const std::vector<Piece>& wall, const std::vector<WallCorner>& corners,
                           const std::vector<Piece>& pass, double d, double standOff, double tol, double& x,
                           double& y, ContourClearance& passClearance, const std::vector<Piece>& apart = {},
                           double allowance = 0, const std::vector<Piece>* widest = nullptr, double shift = 0) {
  const size_t m = wall.size();
  if (m == 0 || corners.empty()) return false;
  const double reach = standOff + kLeftDeep + tol;
  const double apartReach = reach + allowance;
  bool made = false, widestMade = false;
  ContourClearance apartClearance, widestClear;
  // Whether the pass lies farther than standOff + kLeftDeep from (px, py) where the wire could be.
  auto left = [&](double px, double py) {
    if (!made) {
      passClearance.Reset(pass, 1.25 * reach);
      if (!apart.empty()) apartClearance.Reset(apart, 1.25 * apartReach);
      made = true;
    }
    const std::vector<Piece> point{Piece::Line(px, py, px, py)};
    if (!pass.empty() && passClearance.Check(point, false, reach, tol, false).fault != Fault::None) return false;
    if (!apart.empty() && apartClearance.Check(point, false, apartReach, tol, false).fault != Fault::None) return false;
    // Only where the wire could be: the wall's width across from there holds its path.
    const double cap = 4 * (d + std::fabs(g));
    if (WidthAcross(wall, sideSign, px, py, cap) < cap) return false;
    if (widest == nullptr || widest->empty() || !(shift > tol)) return true;
    double nx = 0, ny = 0;
    if (!NormalInto(wall, sideSign, px, py, nx, ny)) return true;
    if (!widestMade) widestClear.Reset(*widest, 1.25 * d), widestMade = true;
    const double cx = px + (d + shift) * nx, cy = py + (d + shift) * ny;
    const std::vector<Piece> centre{Piece::Line(cx, cy, cx, cy)};
    if (widestClear.Check(centre, false, d, tol, false).fault != Fault::None) return false;
    double wx = cx, wy = cy;
    NearestOnAll(*widest, cx, cy, wx, wy);
    return !OnPartSide(*widest, sideSign, cx, cy, wx, wy, std::hypot(cx - wx, cy - wy));
  };
  constexpr double kStep = 0.005;
  constexpr double kMostSteps = 4096;
  for (size_t j = 0; j < corners.size(); ++j) {
    const WallCorner& c = corners[j];
    if (!c.convex || !c.curved) continue;
    const double travel = std::hypot(c.x - c.jx, c.y - c.jy);
    if (!(travel - std::fabs(g) > tol) || !std::isfinite(travel)) continue;
    // Every kStep, or at most kMostSteps times each way.
    const double stride = std::max(kStep, travel / kMostSteps);
    if (left(c.x, c.y)) return x = c.x, y = c.y, true;
    // Back along the pieces that end before the corner, and on along those after it.
    for (const int way : {-1, 1}) {
      double walked = 0;
      for (size_t step = 0; step < m && walked < travel; ++step) {
        const size_t i = way < 0 ? (j + m - step) % m : (j + 1 + step) % m;
        if (!closed && ((way < 0 && step > j) || (way > 0 && j + 1 + step >= m))) break;
        const Piece& p = wall[i];
        const double len = p.Length();
        const int samples = static_cast<int>(std::ceil(std::min(len, travel - walked) / stride));
        for (int k = 1; k <= samples; ++k) {
          const double along = std::min(len, k * stride);
          double px = 0, py = 0;
          p.PointAt(way < 0 ? 1 - along / len : along / len, px, py);
          if (left(px, py)) return x = px, y = py, true;
        }
        walked += len;
      }
    }
  }
  return false;
}

// The circle through three points, false where they lie on a line.
bool CircleThrough(double ax, double ay, double bx, double by, double cx, double cy, double& ox, double& oy,
                   double& r) {
  const double bxr = bx - ax, byr = by - ay, cxr = cx - ax, cyr = cy - ay;
  const double den = 2 * (bxr * cyr - byr * cxr);
  if (!(std::fabs(den) > 1e-18)) return false;
  const double b2 = bxr * bxr + byr * byr, c2 = cxr * cxr + cyr * cyr;
  ox = ax + (cyr * b2 - byr * c2) / den, oy = ay + (bxr * c2 - cxr * b2) / den;
  r = std::hypot(ox - ax, oy - ay);
  return std::isfinite(r);
}

// The taper path's contour is its nodes joined by chords within a micrometre of the drawn arcs.
// Moved as lines, a chord cut short at a corner runs on along its own line where the arc it
// stands for bends away: runs of at least three lines that bend alike at their corners (the
// circles through each corner and its neighbours within a tenth of each other), whose corners then
// lie on one circle (within kOnArc) and none of which stands farther than kChordSag from it, are
// made that arc again. A closed contour that is one such run is left as it is.
constexpr double kOnArc = 0.0005;
constexpr double kChordSag = 0.002;
constexpr size_t kArcChords = 3;
constexpr double kBendAlike = 0.1;

std::vector<Piece> ArcsOfChords(const std::vector<Piece>& drawn, bool closed) {
  const size_t n = drawn.size();
  // Where to start: after a piece that is no line, else after the longest line, so that no run is
  // cut at the start.
  size_t start = 0;
  if (closed && n > 0) {
    start = n;
    for (size_t i = 0; i < n && start == n; ++i)
      if (drawn[i].arc) start = (i + 1) % n;
    if (start == n) {
      size_t longest = 0;
      for (size_t i = 1; i < n; ++i)
        if (drawn[i].Length() > drawn[longest].Length()) longest = i;
      start = (longest + 1) % n;
    }
  }
  std::vector<const Piece*> q(n);
  for (size_t k = 0; k < n; ++k) q[k] = &drawn[(start + k) % n];
  // The bend at the corner before q[k]: the circle through it and its neighbours, and its turn.
  struct Bend {
    bool ok = false;
    double ox = 0, oy = 0, r = 0;
    int turn = 0;
  };
  std::vector<Bend> bend(n);
  for (size_t k = 1; k < n; ++k) {
    const Piece &a = *q[k - 1], &b = *q[k];
    if (a.arc || b.arc || std::hypot(a.bx - b.ax, a.by - b.ay) > kNoLength) continue;
    Bend& e = bend[k];
    e.ok = CircleThrough(a.ax, a.ay, b.ax, b.ay, b.bx, b.by, e.ox, e.oy, e.r);
    const double cross = (a.bx - a.ax) * (b.by - b.ay) - (a.by - a.ay) * (b.bx - b.ax);
    e.turn = cross > 0 ? 1 : -1;
  }
  auto alike = [](const Bend& a, const Bend& b) {
    const double most = std::max(a.r, b.r);
    return a.ok && b.ok && a.turn == b.turn && std::fabs(a.r - b.r) <= kBendAlike * most &&
           std::hypot(a.ox - b.ox, a.oy - b.oy) <= kBendAlike * most;
  };
  // Whether the line q[k] as a chord of the circle of the bend b stands within kChordSag of it.
  auto sags = [&](size_t k, const Bend& b) {
    const double half = q[k]->Length() / 2;
    return half < b.r && b.r - std::sqrt(b.r * b.r - half * half) <= kChordSag;
  };
  // The run q[i, j) as one arc, where its corners lie on the circle through its first, middle
  // and last and none of its chords stands off it.
  std::vector<Piece> out;
  auto emit = [&](size_t i, size_t j) {
    const size_t m = j - i;
    if (m >= kArcChords) {
      const Piece &first = *q[i], &mid = *q[i + m / 2], &last = *q[j - 1];
      double ox = 0, oy = 0, r = 0;
      bool fit = CircleThrough(first.ax, first.ay, mid.ax, mid.ay, last.bx, last.by, ox, oy, r);
      double sweep = 0;
      for (size_t k = i; k < j && fit; ++k) {
        const Piece& p = *q[k];
        const double half = p.Length() / 2;
        fit = std::fabs(std::hypot(p.bx - ox, p.by - oy) - r) <= kOnArc && half < r &&
              r - std::sqrt(r * r - half * half) <= kChordSag;
        sweep += std::remainder(std::atan2(p.by - oy, p.bx - ox) - std::atan2(p.ay - oy, p.ax - ox), 2 * kPiRad);
      }
      if (fit) {
        out.push_back(Piece::Arc(ox, oy, r, std::atan2(first.ay - oy, first.ax - ox), sweep, first.ax, first.ay,
                                 last.bx, last.by));
        return;
      }
    }
    for (size_t k = i; k < j; ++k) out.push_back(*q[k]);
  };
  size_t i = 0;
  while (i < n) {
    if (q[i]->arc) {
      out.push_back(*q[i++]);
      continue;
    }
    // The lines q[i..e]: every corner between them bends alike with the one before it (a line at
    // a corner that bends otherwise, where a chord meets a line, is left out), and each line stands
    // within kChordSag of the circle of its corner: a line whose ends lie on the arc's circle but
    // which is far longer than its chords (a circular segment's chord next to its arc) bends alike
    // at its corner and is no chord of the arc.
    size_t e = i;
    if (i + 2 < n && bend[i + 1].ok && bend[i + 2].ok && alike(bend[i + 1], bend[i + 2]) && sags(i, bend[i + 1]) &&
        sags(i + 1, bend[i + 1]) && sags(i + 2, bend[i + 2])) {
      e = i + 2;
      while (e + 1 < n && bend[e + 1].ok && alike(bend[e], bend[e + 1]) && sags(e + 1, bend[e + 1])) ++e;
    }
    emit(i, e + 1);
    i = e + 1;
  }
  if (closed && out.size() == 1 && out[0].arc) return drawn;
  return out;
}

// Whether a corner of the part stays sharp at either face's move g0 or g1: the moved pieces cross
// farther than tol beyond the move from the drawn corner (the rounded wall the compensation grown
// by the lean stands for lies inside that).
bool SharpCorners(const std::vector<Piece>& drawn, bool closed, int sideSign, double g0, double g1, double tol) {
  const size_t n = drawn.size(), joins = closed ? n : n - 1;
  for (size_t i = 0; i < joins && n > 0; ++i) {
    const Piece &a = drawn[i], &b = drawn[(i + 1) % n];
    if (std::hypot(a.bx - b.ax, a.by - b.ay) > kNoLength) continue;
    for (const double g : {g0, g1}) {
      double qx = 0, qy = 0;
      if (std::fabs(g) > kNoLength && MovedCorner(a, b, sideSign, -g, qx, qy) &&
          std::hypot(qx - a.bx, qy - a.by) - std::fabs(g) > tol)
        return true;
    }
  }
  return false;
}

// The wire of a node at the height share s.
void NodeAt(const WireNode& n, double s, double& x, double& y) {
  x = n.lx + s * (n.ux - n.lx), y = n.ly + s * (n.uy - n.ly);
}

// The passes at the height share s: a line between each two nodes of a run that stand apart there
// (told by the square of their distance: looked at for every piece at every height).
void WireAt(const std::vector<std::vector<WireNode>>& ways, double s, std::vector<Piece>& pass) {
  pass.clear();
  for (const std::vector<WireNode>& way : ways) {
    if (way.empty()) continue;
    double ax, ay;
    NodeAt(way[0], s, ax, ay);
    for (size_t i = 1; i < way.size(); ++i) {
      double bx, by;
      NodeAt(way[i], s, bx, by);
      const double dx = bx - ax, dy = by - ay;
      if (dx * dx + dy * dy > kNoLength * kNoLength) pass.push_back(Piece::Line(ax, ay, bx, by));
      ax = bx, ay = by;
    }
  }
}

// The one piece of the wire from a to b at the height share s (a point where they meet there).
void WirePieceAt(const WireNode& a, const WireNode& b, double s, std::vector<Piece>& pass) {
  double ax, ay, bx, by;
  NodeAt(a, s, ax, ay);
  NodeAt(b, s, bx, by);
  pass.assign(1, std::hypot(bx - ax, by - ay) > kNoLength ? Piece::Line(ax, ay, bx, by) : Piece::Line(ax, ay, ax, ay));
}

// A finding named at the point of the drawn contour nearest the wire, with the wire's side across
// from there at the level where the part is widest (narrowed by the part's growth, at most
// grownMost, on each side).
Finding NamedAtDrawn(const std::vector<Piece>& drawn, int sideSign, double d, double grownMost, Finding f) {
  double nx = f.x, ny = f.y;
  NearestOnAll(drawn, f.x, f.y, nx, ny);
  f.x = nx, f.y = ny;
  const double cap = 4 * (d + grownMost);
  const double width = WidthAcross(drawn, sideSign, nx, ny, cap) - 2 * grownMost;
  f.distance = std::max(0.0, width) / 2;
  return f;
}

// Whether the point of the drawn open contour nearest (x, y) is one of its free ends.
bool NearestFreeEnd(const std::vector<Piece>& drawn, bool closed, double x, double y) {
  if (closed || drawn.empty()) return false;
  double nx = x, ny = y;
  NearestOnAll(drawn, x, y, nx, ny);
  return std::hypot(nx - drawn.front().ax, ny - drawn.front().ay) <= kNoLength ||
         std::hypot(nx - drawn.back().bx, ny - drawn.back().by) <= kNoLength;
}

// Whether any node of the passes has its faces apart by more than tol.
bool FacesApart(const std::vector<std::vector<WireNode>>& ways, double tol) {
  for (const std::vector<WireNode>& way : ways)
    for (const WireNode& n : way)
      if (std::hypot(n.ux - n.lx, n.uy - n.ly) > tol) return true;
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

double WallLean(const std::vector<Piece>& drawn, int sideSign, double drawnLevel,
                const std::vector<std::vector<WireNode>>& walls, double taperLean) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  if (!std::isfinite(taperLean) || !(std::fabs(taperLean) > kEven)) return kNone;
  // The median alone: walls whose feature closes at one face do not all lean alike, yet tell
  // which way the part leans.
  double lean = 0;
  EvenLean(walls, RunSides(drawn, sideSign, drawnLevel, walls), lean);
  if (!std::isfinite(lean) || std::fabs(std::fabs(lean) - std::fabs(taperLean)) > kEven) return kNone;
  return lean > 0 ? std::fabs(taperLean) : -std::fabs(taperLean);
}

Finding CheckTaperWire(const std::vector<Piece>& drawn, bool closed, int sideSign, double drawnLevel,
                       const std::vector<std::vector<WireNode>>& ways, double d, double tol, double taperLean,
                       double height, const std::vector<double>& allowances, double partLean) {
  double lean = 0;
  if (drawn.empty() || !(d >= 0) || !std::isfinite(d)) return {};
  // Without compensation the wire runs on the part's wall: it is held off the wall worn into the
  // part by kWorn as a compensated wire is held off the wall, so that it enters the part by tol at
  // most; what it leaves is judged against the wall itself.
  const double worn = d > tol ? 0.0 : kWorn;
  const std::vector<int> sides = RunSides(drawn, sideSign, drawnLevel, ways);
  const bool even = EvenLean(ways, sides, lean) && std::isfinite(lean);
  if (std::isfinite(partLean)) {
    // The part's own lean, where the passes do not show it: they are held to the part they should
    // have been built round.
    if (!even || std::fabs(lean - partLean) > kEven) lean = partLean;
  } else if (!even && !(std::isfinite(lean) && std::fabs(std::fabs(lean) - std::fabs(taperLean)) <= kEven)) {
    return {};
  }
  if (!FacesApart(ways, tol)) return {};
  // The most the part grows beyond its drawn contour towards the wire, at one of the faces.
  const double grownMost = std::max({0.0, -drawnLevel * lean, (1 - drawnLevel) * lean});
  ContourClearance clearance(drawn, 1.25 * (d + grownMost));
  // Named at the point of the drawn contour nearest the wire, with the wire's side across from
  // there at the level where the part is widest (narrowed by the part's growth on each side).
  auto named = [&](const Finding& f) { return NamedAtDrawn(drawn, sideSign, d, grownMost, f); };
  // Where the part's corners stay sharp, or the part draws back by more than the compensation
  // (the drawn contour then no longer tells where its wall is), the wire is held to the wall
  // worked out of the moved pieces (with sharp corners, which may move along a curve, at every
  // sixty-fourth of the height), and at each face the wall beside its convex corners that move
  // along a curve must lie near the pass there: the wire reaches it, and a pass that keeps off it
  // leaves material. At a height where that wall is not known, and everywhere else at every eighth
  // of the height, the drawn contour serves, the compensation grown by the lean.
  const double g0 = -drawnLevel * lean, g1 = (1 - drawnLevel) * lean;
  // Kept square to the wire leaning by the taper's lean over the height, the compensation puts each
  // face's pass that much farther off the wall across.
  const double high = std::fabs(height);
  const double standOff = std::isfinite(taperLean) && high > 0 ? d * std::hypot(high, taperLean) / high : d;
  const bool sharp = SharpCorners(drawn, closed, sideSign, g0, g1, tol);
  const bool walls = sharp || !(d + std::min(g0, g1) > tol);
  // The drawn contour with its arcs made again of their chords, to move.
  const std::vector<Piece> shape = walls || !closed ? ArcsOfChords(drawn, closed) : std::vector<Piece>{};
  // Without sharp corners the wall moves square to itself, and every eighth of the height does.
  const int levels = sharp ? kWallLevels : kLevels;
  std::vector<Piece> pass, wall;
  std::vector<WallCorner> wallCorners;
  ContourClearance wallClearance, passClearance;
  // The runs at the compensation and those standing farther off by an allowance of their own,
  // looked at apart beside the moved corners.
  double allowance = 0;
  std::vector<std::vector<WireNode>> atD, apartWays;
  for (size_t w = 0; w < ways.size(); ++w) {
    const double a = w < allowances.size() && allowances[w] > 0 ? allowances[w] : 0.0;
    (a > 0 ? apartWays : atD).push_back(ways[w]);
    allowance = std::max(allowance, a);
  }
  std::vector<Piece> nearPass, apartPass;
  CornerIndex corners;
  // The wall at the face where the part is largest, which the wire's reach at the other face is
  // held to.
  std::vector<Piece> widestWall;
  std::vector<WallCorner> widestCorners;
  const bool haveWidest =
      walls && MovedWall(shape, closed, sideSign, std::vector<double>(shape.size(), std::max(g0, g1)), widestWall,
                         widestCorners);
  std::vector<double> grownAll(shape.size());
  // The wall at a height moved by g all round.
  auto moveWall = [&](double g) {
    std::fill(grownAll.begin(), grownAll.end(), g);
    return MovedWall(shape, closed, sideSign, grownAll, wall, wallCorners);
  };
  // Whether the wire of the pass at a height where the part has grown by `grown` keeps its distance
  // from an open chain's wall moved there, where that is known. An open chain's free end moves
  // square to its line with the wall: where the wire goes round the end to its back, it stands
  // farther from the moved end than from the drawn one, and the contour grown by the lean, which
  // a place found too near is first looked for against, does not tell its distance.
  auto keepsOpenWall = [&](double grown, const Finding& f) {
    if (closed || shape.empty() || !moveWall(grown - worn) || wall.empty()) return false;
    // Where the chain's end lines still run their own way; or, where one shorter than the move
    // runs backwards from its free end (which then no longer stands where the wire goes round
    // it), only for a place found beside a free end, where a wire fanning round the end between
    // the faces keeps its distance from where the end stands at each height.
    const Piece &first = shape.front(), &last = shape.back(), &f0 = wall.front(), &l0 = wall.back();
    const bool ownWay = (first.bx - first.ax) * (f0.bx - f0.ax) + (first.by - first.ay) * (f0.by - f0.ay) > 0 &&
                        (last.bx - last.ax) * (l0.bx - l0.ax) + (last.by - last.ay) * (l0.by - l0.ay) > 0;
    if (!ownWay && !(walls && NearestFreeEnd(drawn, closed, f.x, f.y))) return false;
    wallClearance.Borrow(wall, 1.25 * std::max(d + worn, kLeastGridReach));
    return wallClearance.Check(pass, closed, d + worn, tol, false).fault == Fault::None;
  };
  for (int k = 0; k <= levels; ++k) {
    const double s = static_cast<double>(k) / levels;
    const double grown = (s - drawnLevel) * lean;
    const double need = d + grown;
    WireAt(ways, s, pass);
    if (walls && moveWall(grown - worn)) {
      wallClearance.Borrow(wall, 1.25 * std::max(d + worn, kLeastGridReach));
      const Finding f = wallClearance.Check(pass, closed, d + worn, tol, false);
      if (f.fault != Fault::None) return named(f);
      Finding left;
      if (allowance > 0 && (k == 0 || k == levels)) WireAt(atD, s, nearPass), WireAt(apartWays, s, apartPass);
      if ((k == 0 || k == levels) && !pass.empty() &&
          (worn == 0 || moveWall(grown)) &&
          LeftBesideMovedCorner(closed, sideSign, grown, wall, wallCorners, allowance > 0 ? nearPass : pass, d,
                                standOff, tol, left.x, left.y, passClearance, apartPass, allowance,
                                haveWidest ? &widestWall : nullptr, grownMost - grown)) {
        left.fault = Fault::TooNear;
        return named(left);
      }
      continue;
    }
    if ((k * kLevels) % levels != 0 || !(need > tol)) continue;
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
  // moved by the tolerance since the last look, and held to an open chain's moved wall where
  // that is known (above).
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
        WirePieceAt(a, b, s, pass);
        const Finding f = clearance.Check(pass, closed, need, tol, false);
        if (f.fault != Fault::None && !keepsOpenWall(grown, f) &&
            (grown >= 0 || IntoDrawnBack(drawn, sideSign, f.x, f.y, -grown, d - tol) ||
             NearMovedCorner(drawn, corners, sideSign, pass, f.x, f.y, -grown, d - tol)))
          return named(f);
      }
    }
  }
  return {};
}

Finding CheckTaperWire(const std::vector<Piece>& drawn, bool closed, int sideSign, double drawnLevel,
                       const std::vector<std::vector<WireNode>>& ways, double d, double tol,
                       const std::vector<double>& pieceLeans) {
  if (drawn.empty() || !(d > tol) || !std::isfinite(d) || pieceLeans.size() != drawn.size()) return {};
  for (const double lean : pieceLeans)
    if (!std::isfinite(lean)) return {};
  if (!FacesApart(ways, tol)) return {};
  // The most the part grows beyond its drawn contour towards the wire, at one of the faces.
  double grownMost = 0;
  for (const double lean : pieceLeans) grownMost = std::max({grownMost, -drawnLevel * lean, (1 - drawnLevel) * lean});
  // Named at the point of the drawn contour nearest the wire, with the width of the wire's side
  // across from the wall's point nearest it there, at the height where it was found.
  auto named = [&](Finding f, const std::vector<Piece>& at) {
    double wx = f.x, wy = f.y;
    NearestOnAll(at, f.x, f.y, wx, wy);
    const double width = WidthAcross(at, sideSign, wx, wy, 4 * (d + grownMost));
    double nx = f.x, ny = f.y;
    NearestOnAll(drawn, f.x, f.y, nx, ny);
    f.x = nx, f.y = ny, f.distance = std::max(0.0, width) / 2;
    return f;
  };
  // The part's wall at the height share s (each piece moved by its own lean), ready to hold the
  // wire to; false where the wall is not known there. Looked at once per height: the heights are
  // whole 4096ths.
  std::vector<double> grown(drawn.size());
  std::vector<Piece> wall;
  std::vector<WallCorner> wallCorners;
  auto wallAt = [&](double s) {
    for (size_t i = 0; i < drawn.size(); ++i) grown[i] = (s - drawnLevel) * pieceLeans[i];
    return MovedWall(drawn, closed, sideSign, grown, wall, wallCorners);
  };
  // At every sixty-fourth of the height the wire keeps the compensation from the wall, and at each
  // face the wall beside its convex corners that move along a curve lies near the pass there.
  std::vector<Piece> pass;
  ContourClearance wallClearance, passClearance;
  for (int k = 0; k <= kWallLevels; ++k) {
    const double s = static_cast<double>(k) / kWallLevels;
    if (!wallAt(s)) continue;
    WireAt(ways, s, pass);
    wallClearance.Borrow(wall, 1.25 * d);
    const Finding f = wallClearance.Check(pass, closed, d, tol, false);
    if (f.fault != Fault::None) return named(f, wall);
    double moved = 0;
    for (const double g : grown) moved = std::max(moved, std::fabs(g));
    Finding left;
    if ((k == 0 || k == kWallLevels) && !pass.empty() &&
        LeftBesideMovedCorner(closed, sideSign, moved, wall, wallCorners, pass, d, d, tol, left.x, left.y,
                              passClearance)) {
      left.fault = Fault::TooNear;
      return named(left, wall);
    }
  }
  // A piece of the wire whose faces do not run parallel (a fan where the lean changes, nodes paired
  // across a corner, a feature cut at one face only) may run into the part between two of those
  // heights: it is looked at wherever its wire has moved by the tolerance since the last look, the
  // wall there worked out once for all such pieces.
  constexpr int kFinest = 4096;
  static_assert(kFinest % kWallLevels == 0 && kFinest >= kFinestLevels);
  std::vector<std::unique_ptr<ContourClearance>> walls(kFinest + 1);
  std::vector<std::vector<Piece>> wallPieces(kFinest + 1);
  std::vector<char> made(kFinest + 1, 0);
  const std::vector<int> sides = RunSides(drawn, sideSign, drawnLevel, ways);
  for (size_t w = 0; w < ways.size(); ++w) {
    const std::vector<WireNode>& way = ways[w];
    for (size_t i = 1; i < way.size(); ++i) {
      const WireNode &a = way[i - 1], &b = way[i];
      double move = 0, len = 0;
      if (PieceMove(a, b, sides[w], move, len)) continue;
      const double moved = std::max(std::hypot(a.ux - a.lx, a.uy - a.ly), std::hypot(b.ux - b.lx, b.uy - b.ly));
      if (!std::isfinite(moved)) continue;
      // Every (kFinest / n)th of kFinest, n a power of two.
      int n = kWallLevels;
      while (n < kFinest && n * tol < moved) n *= 2;
      for (int k = 1; k < n; ++k) {
        const int at = k * (kFinest / n);
        if (at % (kFinest / kWallLevels) == 0) continue;
        const double s = static_cast<double>(at) / kFinest;
        if (!made[at]) {
          made[at] = 1;
          if (wallAt(s)) {
            wallPieces[at].swap(wall);
            walls[at] = std::make_unique<ContourClearance>();
            walls[at]->Borrow(wallPieces[at], 1.25 * d);
          }
        }
        if (!walls[at]) continue;
        WirePieceAt(a, b, s, pass);
        const Finding f = walls[at]->Check(pass, closed, d, tol, false);
        if (f.fault != Fault::None) return named(f, wallPieces[at]);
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
