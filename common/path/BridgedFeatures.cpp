#include "common/path/BridgedFeatures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "common/path/BoxGrid.h"
#include "common/path/TurnRemainder.h"

namespace passclear {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Pass corners nearer each other than this share of the compensation turn as one corner (a
// corner the builder trims in two steps).
constexpr double kCornerJoin = 0.25;
// The widest turn a corner's mitre is measured for: a pass that turns back on itself reaches no
// farther into a corner than one that turns this much.
constexpr double kWidestTurn = 170 * kPi / 180;
// Points of a feature its width is measured at, at most.
constexpr int kWidthProbes = 64;
// A pass about a closed contour whose end lies this near its start comes round there: a tenth of
// a micrometre, under the resolution of the records written.
constexpr double kComesRound = 1e-4;

struct Vec {
  double x = 0, y = 0;
};

// The unit tangent of the piece at its start (end false) or end.
Vec Tangent(const Piece& p, bool end) {
  if (!p.arc) {
    const double l = std::hypot(p.bx - p.ax, p.by - p.ay);
    return l > 0 ? Vec{(p.bx - p.ax) / l, (p.by - p.ay) / l} : Vec{};
  }
  const double px = end ? p.bx : p.ax, py = end ? p.by : p.ay;
  const double a = std::atan2(py - p.cy, px - p.cx), s = p.sweep > 0 ? 1.0 : -1.0;
  return {-s * std::sin(a), s * std::cos(a)};
}

// The box of the stretch of p from share t0 to t1 (an arc's stretch of at most a quarter turn lies
// within its sagitta of its chord).
void StretchBox(const Piece& p, double t0, double t1, double& x0, double& y0, double& x1, double& y1) {
  double ax, ay, bx, by;
  p.PointAt(t0, ax, ay);
  p.PointAt(t1, bx, by);
  double w = 0;
  if (p.arc) {
    const double c = std::hypot(bx - ax, by - ay);
    w = p.r > c / 2 ? p.r - std::sqrt(p.r * p.r - c * c / 4) : c / 2;
  }
  x0 = std::min(ax, bx) - w, y0 = std::min(ay, by) - w, x1 = std::max(ax, bx) + w, y1 = std::max(ay, by) + w;
}

// The pass's pieces in square cells, each piece in the cells its stretches' boxes widened by the
// reach meet: the pieces within the reach of a point are among those of its cell. The cells are
// a few times as large as the pieces are long on average (a point looks at the few pieces of its
// cell; finer cells make the table larger than the caches, and its making slower than the looks
// it saves).
class PassGrid {
public:
  PassGrid(const std::vector<Piece>& pass, double reach) : m_pass(pass) {
    double total = 0;
    for (const Piece& p : pass) total += p.Length();
    const double cell = std::max({2 * reach, 4 * total / static_cast<double>(pass.size() + 16), 1e-4});
    std::vector<Box> boxes;
    std::vector<int> owners;
    boxes.reserve(pass.size() + pass.size() / 2);
    owners.reserve(pass.size() + pass.size() / 2);
    for (size_t i = 0; i < pass.size(); ++i) {
      const Piece& p = pass[i];
      int n = static_cast<int>(std::ceil(p.Length() / cell));
      if (p.arc) n = std::max(n, static_cast<int>(std::ceil(std::fabs(p.sweep) / (kPi / 2))));
      n = std::clamp(n, 1, 1 << 20);
      for (int k = 0; k < n; ++k) {
        double x0, y0, x1, y1;
        StretchBox(p, static_cast<double>(k) / n, static_cast<double>(k + 1) / n, x0, y0, x1, y1);
        boxes.push_back({x0 - reach, y0 - reach, x1 + reach, y1 + reach});
        owners.push_back(static_cast<int>(i));
      }
    }
    m_grid.Build(boxes, owners, static_cast<int>(pass.size()), cell);
  }

  // Whether (x, y) lies within the reach of the pass.
  bool Near(double x, double y, double reach) const {
    bool near = false;
    m_grid.AtPoint(x, y, [&](int i) {
      near = m_pass[static_cast<size_t>(i)].DistanceTo(x, y) <= reach;
      return !near;
    });
    return near;
  }

  // Visits the pieces in the cell of the point until visit answers false.
  template <class Visit>
  void AtPoint(double x, double y, Visit visit) const {
    m_grid.AtPoint(x, y, visit);
  }

private:
  const std::vector<Piece>& m_pass;
  BoxGrid m_grid;
};

// Whether the contour's start and end lie closer together than gap.
bool EndsCloserThan(const std::vector<Piece>& contour, double gap) {
  double sx = 0, sy = 0, ex = 0, ey = 0;
  contour.front().PointAt(0, sx, sy);
  contour.back().PointAt(1, ex, ey);
  return std::hypot(ex - sx, ey - sy) < gap;
}

// Whether every point of the contour piece c lies within the reach of the pass piece p, by bounds
// that hold for the whole piece (short of a margin for rounding): a line within it of a line at
// both ends (the distance to a line is convex along another); an arc about the centre of an arc
// of the pass, within it across their radii where the pass's arc runs beside it, the rest of it,
// at its ends, no longer than what is left of the reach there, and its ends as held within it.
// Only a shortcut: a piece it does not answer for has its points measured one by one, so a bound
// may be loose but never too tight.
bool Covers(const Piece& p, const Piece& c, double reach) {
  // A line by a line, an arc by an arc about the same centre; nothing else.
  if (c.arc != p.arc) return false;
  if (c.arc && (!(c.r > 1e-6) || !(p.r > 0) || c.sweep == 0 || p.sweep == 0)) return false;
  const double e = c.arc ? std::hypot(c.cx - p.cx, c.cy - p.cy) : 0.0;
  if (c.arc && !(e <= 1e-9 * (1 + p.r))) return false;
  const double margin = 1e-9 + 1e-12 * (std::fabs(c.ax) + std::fabs(c.ay) + std::fabs(c.bx) + std::fabs(c.by) +
                                        std::fabs(p.ax) + std::fabs(p.ay) + std::fabs(p.bx) + std::fabs(p.by) +
                                        (c.arc ? std::fabs(c.cx) + std::fabs(c.cy) + c.r : 0) +
                                        (p.arc ? std::fabs(p.cx) + std::fabs(p.cy) + p.r : 0));
  const double within = reach - margin;
  if (!c.arc) return p.DistanceTo(c.ax, c.ay) <= within && p.DistanceTo(c.bx, c.by) <= within;
  // The directions from p's centre to the points of c within slack of those from c's own.
  const double slack = 1e-9 + 2 * e / c.r;
  const double radial = std::max(std::fabs(c.r + e - p.r), std::fabs(c.r - e - p.r)) + 2 * p.r * slack;
  // p's sweep as its ends have it, from the direction of its start in its sense.
  const double sense = p.sweep > 0 ? 1.0 : -1.0;
  const double from = std::atan2(p.ay - p.cy, p.ax - p.cx);
  double extent = FmodTurn(sense * (std::atan2(p.by - p.cy, p.bx - p.cx) - from), 2 * kPi);
  if (extent < 0) extent += 2 * kPi;
  if (!(std::fabs(extent - std::fabs(p.sweep)) <= 1e-6)) return false;
  // c's direction at the share t of it, seen in p's terms: phi + t g.
  double phi = RemainderTurn(sense * (c.a0 - from), 2 * kPi);
  const double g = sense * c.sweep;
  double best0 = 1, best1 = 0;
  for (double shift : {-2 * kPi, 0.0, 2 * kPi}) {
    double t0 = (0 - phi - shift) / g, t1 = (extent - phi - shift) / g;
    if (t0 > t1) std::swap(t0, t1);
    t0 = std::max(t0, 0.0), t1 = std::min(t1, 1.0);
    if (t1 - t0 > best1 - best0) best0 = t0, best1 = t1;
  }
  if (!(best1 > best0)) return false;
  // The points of c's circle over its sweep: within radial of p where p runs beside them, and no
  // farther than rest along c from there (the distance to p grows no faster than the way along c).
  const double rest = std::max(best0, 1 - best1) * std::fabs(c.sweep) * c.r;
  if (!(radial + rest <= within)) return false;
  // Its ends as held (away from the ends of its circle by rounding) measured themselves.
  return p.DistanceTo(c.ax, c.ay) <= within && p.DistanceTo(c.bx, c.by) <= within;
}

// Finds for each piece of the contour, in its order, a piece of the pass that covers it: first
// among the few after the one that covered the piece before (a pass runs along its contour), then
// through the whole pass while that stays within a few looks a piece on the whole, then among the
// pass's pieces near the piece's middle (the grid, made when first needed).
class CoverFinder {
public:
  CoverFinder(const std::vector<Piece>& wire, double reach) : m_wire(wire), m_reach(reach), m_budget(4 * wire.size() + 64) {}

  bool Covered(const Piece& c) {
    const size_t n = m_wire.size();
    for (size_t k = 0; k < 4 && k < n; ++k)
      if (Try((m_cursor + k) % n, c)) return true;
    if (m_budget >= n) {
      m_budget -= n;
      for (size_t k = 4; k < n; ++k)
        if (Try((m_cursor + k) % n, c)) return true;
      return false;
    }
    double mx, my;
    c.PointAt(0.5, mx, my);
    bool covered = false;
    Grid().AtPoint(mx, my, [&](int i) {
      covered = Try(static_cast<size_t>(i), c);
      return !covered;
    });
    return covered;
  }

  const PassGrid& Grid() {
    if (!m_grid) m_grid = std::make_unique<PassGrid>(m_wire, m_reach);
    return *m_grid;
  }

  // Whether (x, y) lies within the reach of the pass: through the grid once it is made; before,
  // first among the few pieces about the one that covered a piece of the contour last (a pass
  // runs along its contour: a piece of the contour the pass cuts in two lies beside them). A pass
  // that reaches every point of the contour near where it runs is not put in cells at all.
  bool Near(double x, double y) {
    if (!m_grid) {
      const size_t n = m_wire.size(), look = std::min<size_t>(8, n), back = std::min<size_t>(2, n);
      for (size_t k = 0; k < look; ++k)
        if (m_wire[(m_cursor + n - back + k) % n].DistanceTo(x, y) <= m_reach) return true;
    }
    return Grid().Near(x, y, m_reach);
  }

private:
  bool Try(size_t i, const Piece& c) {
    if (!Covers(m_wire[i], c, m_reach)) return false;
    m_cursor = i;
    return true;
  }

  const std::vector<Piece>& m_wire;
  double m_reach;
  size_t m_budget, m_cursor = 0;
  std::unique_ptr<PassGrid> m_grid;
};

// A corner of the pass: the points where it turns (one, or a few close together), the direction
// it arrives in and leaves in, and how far from its points its mitre reaches.
struct Corner {
  std::vector<Vec> at;
  Vec in, out;
  double reach = 0;
};

// The wall of the drawn contour a piece of the pass runs beside, seen from a point of the piece:
// a line through the point moved d to the contour's side (contourSign 1 left of the pass, -1
// right), or a circle about an arc's centre through that moved point (of no radius where the
// arc goes round a sharp corner of the part).
struct Wall {
  bool circle = false;
  Vec at, dir;  // a line: a point of it and its direction
  Vec c;        // a circle: its centre and radius
  double r = 0;
};

Wall WallOf(const Piece& p, bool end, double d, int contourSign) {
  const Vec t = Tangent(p, end);
  const Vec at{end ? p.bx : p.ax, end ? p.by : p.ay};
  const Vec moved{at.x - contourSign * t.y * d, at.y + contourSign * t.x * d};
  Wall w;
  if (!p.arc) {
    w.at = moved, w.dir = t;
    return w;
  }
  w.circle = true;
  w.c = {p.cx, p.cy};
  w.r = std::hypot(moved.x - p.cx, moved.y - p.cy);
  if (w.r < 1e-9 * (1 + p.r)) w.r = 0;
  return w;
}

// The points where two walls meet (a line's whole length, a circle's whole round).
std::vector<Vec> WallsMeet(const Wall& a, const Wall& b) {
  std::vector<Vec> out;
  if (!a.circle && !b.circle) {
    const double den = a.dir.x * b.dir.y - a.dir.y * b.dir.x;
    if (std::fabs(den) < 1e-12) return out;
    const double wx = b.at.x - a.at.x, wy = b.at.y - a.at.y;
    const double s = (wx * b.dir.y - wy * b.dir.x) / den;
    out.push_back({a.at.x + s * a.dir.x, a.at.y + s * a.dir.y});
    return out;
  }
  if (a.circle != b.circle) {
    const Wall& l = a.circle ? b : a;
    const Wall& c = a.circle ? a : b;
    const double fx = l.at.x - c.c.x, fy = l.at.y - c.c.y;
    const double h = fx * l.dir.x + fy * l.dir.y, q = fx * fx + fy * fy - c.r * c.r, disc = h * h - q;
    if (disc < 0) return out;
    for (double sg : {-1.0, 1.0}) {
      const double s = -h + sg * std::sqrt(disc);
      out.push_back({l.at.x + s * l.dir.x, l.at.y + s * l.dir.y});
    }
    return out;
  }
  const double dx = b.c.x - a.c.x, dy = b.c.y - a.c.y, dist = std::hypot(dx, dy);
  if (!(dist > 1e-12) || dist > a.r + b.r || dist < std::fabs(a.r - b.r)) return out;
  const double along = (dist * dist + a.r * a.r - b.r * b.r) / (2 * dist);
  const double h = std::sqrt(std::max(0.0, a.r * a.r - along * along));
  const double mx = a.c.x + along * dx / dist, my = a.c.y + along * dy / dist;
  out.push_back({mx - h * dy / dist, my + h * dx / dist});
  out.push_back({mx + h * dy / dist, my - h * dx / dist});
  return out;
}

// How far the mitre of a corner of the pass reaches from its points: to the corner of the part
// it turns inside, where the walls its arriving and leaving pieces run beside meet (nearest its
// points; the walls may meet beyond pieces too small for the wire, which lie in that corner),
// with the tolerance as a share of the compensation. A line and an arc bulging towards the wire
// meet farther from the pass's corner than two lines turning as much, so the turn alone does
// not tell. No reach when the walls do not meet: the pass turns between two round walls (or the
// sharp corners of a mouth) with nothing of a corner between them, above a feature too narrow for
// the wire. The reach is at most that of the widest turn measured.
double CornerReach(const Piece& before, const Piece& after, const std::vector<Vec>& at, double d, double tol,
                   int contourSign) {
  const double most = (d + tol) / std::cos(kWidestTurn / 2);
  const std::vector<Vec> meet = WallsMeet(WallOf(before, true, d, contourSign), WallOf(after, false, d, contourSign));
  double best = std::numeric_limits<double>::infinity(), far = 0;
  for (const Vec& v : meet) {
    double nearest = std::numeric_limits<double>::infinity(), farthest = 0;
    for (const Vec& p : at) {
      const double l = std::hypot(v.x - p.x, v.y - p.y);
      nearest = std::min(nearest, l), farthest = std::max(farthest, l);
    }
    if (nearest < best) best = nearest, far = farthest;
  }
  if (!std::isfinite(best)) return 0;
  return std::min(most, far * (d + tol) / d);
}

// The corners of the pass; round its end where it comes back to its start about a closed contour
// (an open chain's pass whose ends meet has its corner there from AddOpenEndCorners), within
// kComesRound: a pass whose last stretch a build trims at the entry's line on its own (a step left
// standing) ends a few hundredths of a micrometre from where its first trim put its start.
std::vector<Corner> CornersOf(const std::vector<Piece>& pass, double d, double tol, bool roundContour, int sideSign) {
  std::vector<Corner> out;
  const size_t n = pass.size();
  if (n == 0) return out;
  const bool closed = roundContour && n > 1 &&
                      std::hypot(pass.front().ax - pass.back().bx, pass.front().ay - pass.back().by) < kComesRound;
  const size_t joints = closed ? n : n - 1;
  Corner current;
  // The corner's turn, and the most it has turned on the way (a corner turned in steps, some of
  // them back, as a pass going into a slot's floor corner and on round the chain's end just
  // beyond, reaches into the part's corner as far as it turned there).
  double turn = 0, peak = 0;
  // The pieces the current corner arrives along and leaves along, and those between.
  size_t arriving = 0, leaving = 0;
  auto finish = [&]() {
    if (!current.at.empty() && std::fabs(turn) > 1e-6) {
      // The walls of each two pieces in turn (a corner the pass turns in steps, as at a slot's
      // floor a hair wider than its path, has the floor's wall between its two walls). The
      // contour lies left of the pass where the wire runs right of the contour.
      // A corner of lines alone (a pass of chords, as a taper face's) reaches as far as its turn
      // tells; one beside an arc reaches to where the walls meet.
      bool round = false;
      for (size_t k = arriving;; k = (k + 1) % n) {
        round = round || pass[k].arc;
        if (k == leaving) break;
      }
      current.reach = round ? 0 : (d + tol) / std::cos(std::min(peak, kWidestTurn) / 2);
      for (size_t k = arriving; round && k != leaving; k = (k + 1) % n)
        current.reach = std::max(current.reach, CornerReach(pass[k], pass[(k + 1) % n], current.at, d, tol, sideSign));
      if (current.reach > 0) out.push_back(current);
    }
    current = Corner{};
    turn = 0, peak = 0;
  };
  for (size_t k = 0; k < joints; ++k) {
    const Piece& before = pass[k];
    const Piece& after = pass[(k + 1) % n];
    const Vec a = Tangent(before, true), b = Tangent(after, false);
    const double t = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    if (std::fabs(t) <= 1e-9) {
      if (!current.at.empty() && before.Length() >= kCornerJoin * d) finish();
      continue;
    }
    // A turn after a piece long enough to stand apart starts a corner of its own.
    if (!current.at.empty() && before.Length() >= kCornerJoin * d) finish();
    if (current.at.empty()) current.in = a, arriving = k;
    current.at.push_back({before.bx, before.by});
    current.out = b;
    leaving = (k + 1) % n;
    turn += t;
    peak = std::max(peak, std::fabs(turn));
  }
  finish();
  return out;
}

// The corners an open pass has at its ends, where the chain was entered or left within a corner's
// trim: the pass starts where the offsets of the corner's pieces cross, not beside the chain's
// start, so the contour between the corner and the chain's start is that corner's sliver. Such an
// end is a corner arriving along the contour's first piece and leaving along the pass (the chain's
// end the same, the other way round), taken where the pass's end lies within that corner's reach
// of the contour's end. A chain whose ends lie closer together than the wire's path, entered
// beside a corner and ended at it, has that corner between the pass's end and its start. Where
// the pass turns back there (more than the widest turn measured), it does so just above a slot's
// floor when the chain's piece at that end is no longer than twice the compensation (a chain
// entered that near a slot's floor, its pass starting where the wire touches the chain's start):
// the floor's corners and that piece are the corner's slivers. Beside a longer piece (the pass's
// end running down beside a slot's mouth while the chain's last piece runs up the other wall),
// and between a pass's two ends meeting above the mouth of a slot too narrow for the wire, the
// turn is at no corner of the chain: the slot below is no sliver.
// A pass that first goes round the chain's end, at its distance from it (a taper face fanning
// round the end so that the wire between the faces keeps off it), turns that corner over the whole
// round: its points there are the corner's, and it leaves along the piece after the round.
void AddOpenEndCorners(const std::vector<Piece>& contour, const std::vector<Piece>& pass, double d, double tol,
                       std::vector<Corner>& corners) {
  auto firstLong = std::find_if(contour.begin(), contour.end(), [](const Piece& p) { return p.Length() > 1e-9; });
  auto lastLong = std::find_if(contour.rbegin(), contour.rend(), [](const Piece& p) { return p.Length() > 1e-9; });
  if (firstLong == contour.end() || pass.empty()) return;
  // Whether the pass may turn back at an end beside a piece of the chain this long.
  auto backAbove = [&](const Piece& p) { return p.Length() <= 2 * (d + tol); };
  auto add = [&](const Vec& in, const Vec& out, std::vector<Vec> at, const Vec& end, bool back) {
    const double turn = std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y);
    if (std::fabs(turn) <= 1e-6 || (std::fabs(turn) > kWidestTurn && !back)) return;
    Corner k;
    k.at = std::move(at);
    k.in = in;
    k.out = out;
    k.reach = (d + tol) / std::cos(std::min(std::fabs(turn), kWidestTurn) / 2);
    if (std::hypot(k.at.front().x - end.x, k.at.front().y - end.y) <= k.reach + tol) corners.push_back(k);
  };
  const Vec passStart{pass.front().ax, pass.front().ay}, passEnd{pass.back().bx, pass.back().by};
  // The pass's points from its start (or end) on while it goes round the chain's end there, and
  // the piece it leaves along: the first where there is no round.
  auto round = [&](bool atStart, const Vec& end, std::vector<Vec>& at) {
    const size_t n = pass.size();
    auto piece = [&](size_t k) -> const Piece& { return atStart ? pass[k] : pass[n - 1 - k]; };
    auto near = [&](double x, double y) { return std::hypot(x - end.x, y - end.y) <= d + tol; };
    at.assign(1, atStart ? passStart : passEnd);
    size_t k = 0;
    if (near(at[0].x, at[0].y))
      for (; k + 1 < n; ++k) {
        const Piece& p = piece(k);
        const double x = atStart ? p.bx : p.ax, y = atStart ? p.by : p.ay;
        if (!near(x, y)) break;
        at.push_back({x, y});
      }
    // In the pass's order: the corner arrives at its first point and leaves from its last.
    if (!atStart) std::reverse(at.begin(), at.end());
    return k;
  };
  const Vec chainStart{firstLong->ax, firstLong->ay}, chainEnd{lastLong->bx, lastLong->by};
  std::vector<Vec> atStart, atEnd;
  const size_t leaveStart = round(true, chainStart, atStart), leaveEnd = round(false, chainEnd, atEnd);
  add(Tangent(*firstLong, false), Tangent(pass[leaveStart], false), atStart, chainStart, backAbove(*firstLong));
  add(Tangent(pass[pass.size() - 1 - leaveEnd], true), Tangent(*lastLong, true), atEnd, chainEnd,
      backAbove(*lastLong));
  if (EndsCloserThan(contour, 2 * d))
    add(Tangent(pass.back(), true), Tangent(pass.front(), false), {passEnd, passStart}, passStart, false);
}

bool InCornerMitre(const Corner& c, double x, double y, double tol) {
  const Vec& first = c.at.front();
  const Vec& last = c.at.back();
  if ((x - first.x) * c.in.x + (y - first.y) * c.in.y < -1e-9) return false;
  if ((x - last.x) * c.out.x + (y - last.y) * c.out.y > 1e-9) return false;
  for (const Vec& v : c.at)
    if (std::hypot(x - v.x, y - v.y) <= c.reach + tol) return true;
  return false;
}

// The pass's corners, found for a point through a grid of the boxes their mitres lie in: a point
// in a corner's mitre lies within its reach of one of the corner's points, so in the box round
// them, and in a cell the box covers. The answer is that of asking every corner; the cost follows
// the corners near the point, not all of them.
class MitreIndex {
public:
  MitreIndex(std::vector<Corner> corners, double d, double tol) : m_corners(std::move(corners)), m_tol(tol) {
    std::vector<Box> boxes;
    std::vector<int> owners;
    boxes.reserve(m_corners.size());
    owners.reserve(m_corners.size());
    bool finite = std::isfinite(d + tol);
    for (size_t i = 0; i < m_corners.size() && finite; ++i) {
      const Corner& c = m_corners[i];
      Box b{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
      for (const Vec& v : c.at) b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
      // A hair for the rounding of the distance to the corner's points.
      const double r = c.reach + tol;
      const double hair = 1e-9 + 1e-12 * (r + std::fabs(b.x0) + std::fabs(b.y0) + std::fabs(b.x1) + std::fabs(b.y1));
      b = {b.x0 - r - hair, b.y0 - r - hair, b.x1 + r + hair, b.y1 + r + hair};
      finite = std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1) &&
               std::fabs(b.x0) < 1e15 && std::fabs(b.y0) < 1e15 && std::fabs(b.x1) < 1e15 && std::fabs(b.y1) < 1e15;
      boxes.push_back(b);
      owners.push_back(static_cast<int>(i));
    }
    // Far or not-a-number geometry is asked of every corner.
    m_indexed = finite && d + tol > 0 && !m_corners.empty();
    if (m_indexed) m_grid.Build(boxes, owners, static_cast<int>(m_corners.size()), 4 * (d + tol));
  }

  bool Contains(double x, double y) const {
    if (!m_indexed || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) >= 1e15 || std::fabs(y) >= 1e15) {
      for (const Corner& c : m_corners)
        if (InCornerMitre(c, x, y, m_tol)) return true;
      return false;
    }
    bool in = false;
    m_grid.AtPoint(x, y, [&](int i) {
      in = InCornerMitre(m_corners[static_cast<size_t>(i)], x, y, m_tol);
      return !in;
    });
    return in;
  }

private:
  std::vector<Corner> m_corners;
  double m_tol;
  bool m_indexed = false;
  BoxGrid m_grid;
};

// A point of the drawn contour: where, and the normal towards the wire's side there.
struct Sample {
  double x, y;
  Vec normal;
  size_t piece;    // the contour's piece it lies on
  double t, step;  // its share of the piece, and the share between samples
};

// Halvings of the search for the point of a stretch nearest a chain's end.
constexpr int kEndGapHalvings = 48;

// The distance from the point of an open chain to the nearer of the chain's two ends that lies on
// the wire's side of it, off the point's own piece and those next to it (an end there is of the
// point's own wall or its corner, as a chain entered on a slot's floor, not across the feature),
// when that is nearer than best; best otherwise.
// A stretch left standing may face no wall but the chain's end (a slot's wall entered near its
// mouth, the chain ending at the other wall's top): the ray along its normal runs past the end to
// a wall farther than the wire's path, and the feature is as wide as the gap to the end, measured
// from the stretch of the point's piece reaching to the samples either side (where the stretch
// stops standing, the pass going across the gap: its narrowest place).
double ToChainEnds(const std::vector<Piece>& contour, const Sample& s, double best) {
  for (const bool atEnd : {false, true}) {
    const size_t owner = atEnd ? contour.size() - 1 : 0;
    if ((s.piece > owner ? s.piece - owner : owner - s.piece) <= 1) continue;
    const Piece& end = contour[owner];
    const double ex = atEnd ? end.bx : end.ax, ey = atEnd ? end.by : end.ay;
    const double vx = ex - s.x, vy = ey - s.y;
    if (!(std::hypot(vx, vy) < best && vx * s.normal.x + vy * s.normal.y > 0)) continue;
    // The distance along so short a stretch of a line or an arc falls and then rises.
    const Piece& p = contour[s.piece];
    auto gap = [&](double t) {
      double x, y;
      p.PointAt(t, x, y);
      return std::hypot(ex - x, ey - y);
    };
    double lo = std::max(0.0, s.t - s.step), hi = std::min(1.0, s.t + s.step);
    for (int k = 0; k < kEndGapHalvings; ++k) {
      const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
      if (gap(a) < gap(b)) hi = b;
      else lo = a;
    }
    best = std::min({best, gap(lo), gap(hi)});
  }
  return best;
}

// The distance along the ray from (x, y) in direction u to the piece of the contour, when it meets
// the piece farther than a hair away and nearer than best; best otherwise.
double RayHit(const Piece& p, double x, double y, const Vec& u, double best) {
  constexpr double kHair = 1e-7;
  if (!p.arc) {
    const double vx = p.bx - p.ax, vy = p.by - p.ay;
    const double den = u.x * vy - u.y * vx;
    if (std::fabs(den) < 1e-15) return best;
    const double wx = p.ax - x, wy = p.ay - y;
    const double t = (wx * vy - wy * vx) / den, s = (wx * u.y - wy * u.x) / den;
    if (t > kHair && s >= -1e-12 && s <= 1 + 1e-12) best = std::min(best, t);
    return best;
  }
  const double fx = x - p.cx, fy = y - p.cy;
  const double b = fx * u.x + fy * u.y, c = fx * fx + fy * fy - p.r * p.r, disc = b * b - c;
  if (disc < 0) return best;
  for (double sgn : {-1.0, 1.0}) {
    const double t = -b + sgn * std::sqrt(disc);
    if (t <= kHair || t >= best) continue;
    // On the arc: the angle from its start, in its sense, within its sweep.
    double at = std::atan2(fy + t * u.y, fx + t * u.x) - p.a0;
    if (p.sweep < 0) at = -at;
    at = std::fmod(std::fmod(at, 2 * kPi) + 2 * kPi, 2 * kPi);
    if (at <= std::fabs(p.sweep) + 1e-12) best = t;
  }
  return best;
}

// The distance along the ray from (x, y) in direction u to the nearest piece of the contour it
// meets farther than a hair away; infinite when it meets none. The pieces in square cells about
// as large as they are long: a ray looks at the pieces of the cells it runs through until it has
// met one or leaves the contour's bounds, or at every piece when they are fewer than its cells.
class ContourRays {
public:
  explicit ContourRays(const std::vector<Piece>& contour) : m_contour(contour) {
    double total = 0;
    for (const Piece& p : contour) total += p.Length();
    m_cell = std::max(total / static_cast<double>(contour.size() + 16), 1e-4);
    std::vector<Box> boxes;
    std::vector<int> owners;
    boxes.reserve(contour.size() + contour.size() / 2);
    owners.reserve(contour.size() + contour.size() / 2);
    m_bounds = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (size_t i = 0; i < contour.size(); ++i) {
      const Piece& p = contour[i];
      int n = static_cast<int>(std::ceil(p.Length() / m_cell));
      if (p.arc) n = std::max(n, static_cast<int>(std::ceil(std::fabs(p.sweep) / (kPi / 2))));
      n = std::clamp(n, 1, 1 << 20);
      // A hair for the rounding of where a ray meets it (a line's ends let a little beyond).
      const double hair = 1e-9 + 1e-11 * (p.Length() + std::fabs(p.ax) + std::fabs(p.ay) + std::fabs(p.bx) + std::fabs(p.by) +
                                          (p.arc ? std::fabs(p.cx) + std::fabs(p.cy) + p.r : 0));
      for (int k = 0; k < n; ++k) {
        double x0, y0, x1, y1;
        StretchBox(p, static_cast<double>(k) / n, static_cast<double>(k + 1) / n, x0, y0, x1, y1);
        if (p.arc && k == 0) x0 = std::min(x0, p.ax), y0 = std::min(y0, p.ay), x1 = std::max(x1, p.ax), y1 = std::max(y1, p.ay);
        if (p.arc && k + 1 == n) x0 = std::min(x0, p.bx), y0 = std::min(y0, p.by), x1 = std::max(x1, p.bx), y1 = std::max(y1, p.by);
        const Box b{x0 - hair, y0 - hair, x1 + hair, y1 + hair};
        boxes.push_back(b);
        owners.push_back(static_cast<int>(i));
        m_bounds = {std::min(m_bounds.x0, b.x0), std::min(m_bounds.y0, b.y0), std::max(m_bounds.x1, b.x1),
                    std::max(m_bounds.y1, b.y1)};
      }
    }
    m_grid.Build(boxes, owners, static_cast<int>(contour.size()), m_cell);
    m_grid.BuildBlocks();
  }

  double Hit(double x, double y, const Vec& u) {
    double best = std::numeric_limits<double>::infinity();
    // How far the ray runs within the bounds.
    double out = std::numeric_limits<double>::infinity();
    if (u.x > 0) out = std::min(out, (m_bounds.x1 - x) / u.x);
    if (u.x < 0) out = std::min(out, (m_bounds.x0 - x) / u.x);
    if (u.y > 0) out = std::min(out, (m_bounds.y1 - y) / u.y);
    if (u.y < 0) out = std::min(out, (m_bounds.y0 - y) / u.y);
    const bool inside = x >= m_bounds.x0 && x <= m_bounds.x1 && y >= m_bounds.y0 && y <= m_bounds.y1;
    if (!inside || !std::isfinite(out) || out / m_cell > static_cast<double>(m_contour.size()) / 4) {
      for (const Piece& p : m_contour) best = RayHit(p, x, y, u, best);
      return best;
    }
    m_grid.NewRound();
    const int steps = std::max(1, static_cast<int>(std::ceil(out / m_cell)));
    for (int k = 0; k < steps; ++k) {
      const double t0 = k * m_cell, t1 = std::min((k + 1) * m_cell, out);
      if (t0 > best) break;
      const int empty = EmptySteps(x, y, u, k, steps, out);
      if (empty > 0) {
        k += empty - 1;
        continue;
      }
      const double ax = x + t0 * u.x, ay = y + t0 * u.y, bx = x + t1 * u.x, by = y + t1 * u.y;
      const double hair = 1e-9 + 1e-11 * (std::fabs(ax) + std::fabs(ay) + t1);
      m_grid.Cells(std::min(ax, bx) - hair, std::min(ay, by) - hair, std::max(ax, bx) + hair, std::max(ay, by) + hair, [&](int i) {
        best = RayHit(m_contour[static_cast<size_t>(i)], x, y, u, best);
        return true;
      });
    }
    return best;
  }

  // The radius of the largest disc touching the contour at (x, y) from the side u points to that
  // no piece of the contour enters, up to most: half the feature's width there where its walls are
  // round (a pocket of a half circle, into whose mouth a ray across runs out).
  double Inscribed(double x, double y, const Vec& u, double most) {
    constexpr int kHalvings = 40;
    auto clear = [&](double r) {
      const double cx = x + r * u.x, cy = y + r * u.y;
      const double hair = 1e-9 * (1 + r) + 1e-12 * (std::fabs(cx) + std::fabs(cy));
      bool free = true;
      m_grid.ForEach(cx - r, cy - r, cx + r, cy + r, [&](int i) {
        free = m_contour[static_cast<size_t>(i)].DistanceTo(cx, cy) >= r - hair;
        return free;
      });
      return free;
    };
    if (!(most > 0) || !std::isfinite(most)) return 0;
    if (clear(most)) return most;
    double lo = 0, hi = most;
    for (int k = 0; k < kHalvings; ++k) {
      const double mid = (lo + hi) / 2;
      (clear(mid) ? lo : hi) = mid;
    }
    return lo;
  }

private:
  // How many of the ray's steps from step k on lie, with the hair each step is widened by, in a
  // block of cells none of which holds a piece (they would visit nothing): those that end before
  // the ray leaves the largest such block about the start of step k; none when that is fewer than
  // two. The steps' ends and hairs are bounded by those of the first and the last (a step's
  // points and hair are worked out the same way, and rounding keeps their order), so the last
  // step's rectangle taken as a query takes it settles it for all of them.
  int EmptySteps(double x, double y, const Vec& u, int k, int steps, double out) const {
    BoxGrid::Block b;
    const double t0 = k * m_cell;
    const double sx = x + t0 * u.x, sy = y + t0 * u.y;
    if (!m_grid.BlockAt(sx, sy, b)) return 0;
    // Where the ray leaves the block, short of a hundredth of a cell for the rounding of its edges.
    const double margin = m_cell / 100;
    double exit = out;
    if (u.x > 0) exit = std::min(exit, (b.x1 - margin - x) / u.x);
    if (u.x < 0) exit = std::min(exit, (b.x0 + margin - x) / u.x);
    if (u.y > 0) exit = std::min(exit, (b.y1 - margin - y) / u.y);
    if (u.y < 0) exit = std::min(exit, (b.y0 + margin - y) / u.y);
    if (!(exit / m_cell < steps)) exit = steps * m_cell;
    const int end = static_cast<int>(std::floor(exit / m_cell));
    if (end - k < 2) return 0;
    const double tb = std::min(end * m_cell, out);
    const double ex = x + tb * u.x, ey = y + tb * u.y;
    // Twice the hair, for a step's points worked out an ulp apart from these.
    const double hair =
        2 * (1e-9 + 1e-11 * (std::max(std::fabs(sx), std::fabs(ex)) + std::max(std::fabs(sy), std::fabs(ey)) + tb));
    if (!m_grid.Within(b, std::min(sx, ex) - hair, std::min(sy, ey) - hair, std::max(sx, ex) + hair, std::max(sy, ey) + hair))
      return 0;
    return end - k;
  }

  const std::vector<Piece>& m_contour;
  double m_cell = 1;
  Box m_bounds{};
  BoxGrid m_grid;
};

// What one pass reaches of the drawn contour at its distance: the points within it of the pass, or
// in the mitre of one of its corners (worked out when a point is first found beyond its reach).
class PassReach {
public:
  PassReach(const std::vector<Piece>& contour, bool closed, const std::vector<Piece>& wire, double d, int sideSign,
            double tol)
      : m_contour(contour), m_closed(closed), m_wire(wire), m_d(d), m_tol(tol), m_side(sideSign), m_covers(wire, d + tol) {}

  // Whether the pass is seen to reach all of the contour's piece p.
  bool Covered(const Piece& p) { return !m_wire.empty() && m_covers.Covered(p); }

  bool Reaches(double x, double y) {
    if (m_wire.empty()) return false;
    if (m_covers.Near(x, y)) return true;
    if (!m_corners) {
      std::vector<Corner> all = CornersOf(m_wire, m_d, m_tol, m_closed, m_side);
      if (!m_closed) AddOpenEndCorners(m_contour, m_wire, m_d, m_tol, all);
      m_corners = std::make_unique<MitreIndex>(std::move(all), m_d, m_tol);
    }
    return m_corners->Contains(x, y);
  }

private:
  const std::vector<Piece>& m_contour;
  bool m_closed;
  const std::vector<Piece>& m_wire;
  double m_d, m_tol;
  int m_side;
  CoverFinder m_covers;
  std::unique_ptr<MitreIndex> m_corners;
};

// The pieces of some length of a pass (the pass itself when it has no others).
const std::vector<Piece>& WithLength(const std::vector<Piece>& pass, std::vector<Piece>& kept) {
  if (std::all_of(pass.begin(), pass.end(), [](const Piece& p) { return p.Length() > 1e-9; })) return pass;
  for (const Piece& p : pass)
    if (p.Length() > 1e-9) kept.push_back(p);
  return kept;
}

}  // namespace

std::vector<BridgedFeature> FindBridgedFeatures(const std::vector<Piece>& contour, bool closed,
                                                const std::vector<Piece>& pass, double d, int sideSign, double tol,
                                                const std::vector<Piece>& apart, double apartD) {
  std::vector<BridgedFeature> found;
  std::vector<Piece> kept, apartKept;
  const std::vector<Piece>& wire = WithLength(pass, kept);
  // A part cut on its own at a distance of its own reaches what lies within that distance of it
  // (and no less than the rest reaches).
  const std::vector<Piece>& apartWire = WithLength(apart, apartKept);
  if (contour.empty() || wire.empty() || !(d > 0)) return found;
  PassReach reach(contour, closed, wire, d, sideSign, tol);
  PassReach apartReach(contour, closed, apartWire, std::fmax(apartD, d), sideSign, tol);

  // The contour in steps of a quarter of the compensation (at most 4096 to a piece), each point
  // marked where the pass leaves it standing. Only the standing points are kept, with their place
  // along the contour; a piece the pass is seen to reach all along is stepped over.
  std::vector<Sample> samples;
  std::vector<size_t> places;
  size_t m = 0;
  const double step = d / 4;
  for (size_t i = 0; i < contour.size(); ++i) {
    const Piece& p = contour[i];
    const double length = p.Length();
    if (length <= 1e-9) continue;
    const int n = std::clamp(static_cast<int>(std::ceil(length / step)), 1, 4096);
    const bool lastOpen = !closed && i + 1 == contour.size();
    const size_t first = m;
    m += static_cast<size_t>(lastOpen ? n + 1 : n);
    if (reach.Covered(p) || apartReach.Covered(p)) continue;
    for (int k = 0; k <= n; ++k) {
      if (k == n && !lastOpen) break;
      const double t = static_cast<double>(k) / n;
      Sample s;
      p.PointAt(t, s.x, s.y);
      if (reach.Reaches(s.x, s.y) || apartReach.Reaches(s.x, s.y)) continue;
      Vec tan;
      if (p.arc) {
        const double a = p.a0 + t * p.sweep, sg = p.sweep > 0 ? 1.0 : -1.0;
        tan = {-sg * std::sin(a), sg * std::cos(a)};
      } else {
        tan = Tangent(p, false);
      }
      // Right of the direction for sideSign 1, left for -1.
      s.normal = {sideSign * tan.y, -sideSign * tan.x};
      s.piece = i;
      s.t = t;
      s.step = 1.0 / n;
      samples.push_back(s);
      places.push_back(first + static_cast<size_t>(k));
    }
  }
  if (m == 0) return found;

  // Runs of standing points along the contour; round its end on a closed one. A run's points
  // follow each other in the kept points from its own (round their end for the run that goes
  // round the contour's end).
  struct Run {
    size_t first, count, kept;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < places.size();) {
    size_t j = i + 1;
    while (j < places.size() && places[j] == places[j - 1] + 1) ++j;
    runs.push_back({places[i], j - i, i});
    i = j;
  }
  // The stretches standing at both ends of the contour are one feature where its ends meet: round
  // a closed contour's end, and across the gap between an open chain's ends where that is narrower
  // than the wire's path (a chain entered on a slot's floor that ends on the same slot).
  if (runs.size() > 1 && runs.front().first == 0 && runs.back().first + runs.back().count == m &&
      (closed || EndsCloserThan(contour, 2 * d))) {
    runs.front().first = runs.back().first;
    runs.front().kept = runs.back().kept;
    runs.front().count += runs.back().count;
    runs.pop_back();
  }
  if (runs.size() == 1 && runs.front().count == m) return found;  // a pass that reaches nothing is no bridge

  if (runs.empty()) return found;
  ContourRays rays(contour);
  for (const auto& run : runs) {
    BridgedFeature f;
    f.width = std::numeric_limits<double>::infinity();
    const size_t probes = std::min<size_t>(run.count, kWidthProbes);
    auto probe = [&](size_t k) -> const Sample& {
      const size_t at = probes == 1 ? 0 : k * (run.count - 1) / (probes - 1);
      return samples[(run.kept + at) % samples.size()];
    };
    double across[kWidthProbes];
    for (size_t k = 0; k < probes; ++k) {
      const Sample& s = probe(k);
      across[k] = rays.Hit(s.x, s.y, s.normal);
      if (across[k] < f.width) f.width = across[k], f.x = s.x, f.y = s.y;
    }
    // Facing no wall within the wire's path anywhere along it, the stretch of an open chain may
    // face its end. (Where its walls face each other, the feature is as wide as they stand apart,
    // though its floor, facing out of its mouth, comes near a chain's end beside it.)
    if (!closed && !(f.width < 2 * d))
      for (size_t k = 0; k < probes; ++k) {
        const Sample& s = probe(k);
        const double w = ToChainEnds(contour, s, across[k]);
        if (w < f.width) f.width = w, f.x = s.x, f.y = s.y;
      }
    // Facing no wall within the wire's path round a closed contour, a stretch may stand in a
    // pocket whose walls turn round (a half circle narrower than the wire's path): a ray across
    // runs out of its mouth, and its width is that of the largest disc it holds. Only points
    // inside an arc are measured so: at a piece's end a disc meets the next piece at once, and a
    // wall of lines has its width across.
    if (closed && !(f.width < 2 * d))
      for (size_t k = 0; k < probes; ++k) {
        const Sample& s = probe(k);
        if (s.t <= 0 || s.t >= 1 || !contour[s.piece].arc) continue;
        const double w = 2 * rays.Inscribed(s.x, s.y, s.normal, std::min(d, across[k] / 2));
        if (w < 2 * d && w < f.width) f.width = w, f.x = s.x, f.y = s.y;
      }
    if (!std::isfinite(f.width)) {
      // Nothing across: the width of its mouth, between its two ends.
      const Sample& a = samples[run.kept];
      const Sample& b = samples[(run.kept + run.count - 1) % samples.size()];
      f.x = a.x, f.y = a.y, f.width = std::hypot(b.x - a.x, b.y - a.y);
    }
    found.push_back(f);
  }
  return found;
}

}  // namespace passclear
