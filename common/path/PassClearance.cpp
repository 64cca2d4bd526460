#include "common/path/PassClearance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace passclear {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Pieces shorter than this are points: they join their neighbours and are not tested for contact.
constexpr double kPointLength = 1e-6;
// Two stretches of a pass nearer than this touch.
constexpr double kContact = 1e-7;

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

struct Box {
  double x0, y0, x1, y1;
};

// A square grid over boxes: which boxes a query rectangle may meet. The cells are kept as one
// sorted array of (cell, box) pairs.
class Grid {
public:
  Grid(const std::vector<Box>& boxes, const std::vector<int>& owners, int ownerCount, double cell)
      : m_cell(cell), m_owners(owners), m_stamp(static_cast<size_t>(ownerCount), 0) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      const int64_t c0 = Index(b.x0), c1 = Index(b.x1), r0 = Index(b.y0), r1 = Index(b.y1);
      for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = c0; c <= c1; ++c) m_cells.emplace_back(Key(c, r), static_cast<int>(i));
    }
    std::sort(m_cells.begin(), m_cells.end());
    m_cells.shrink_to_fit();
  }

  // Calls visit(owner) once for each owner of a box in the cells the rectangle meets.
  template <class Visit>
  void ForEach(double x0, double y0, double x1, double y1, Visit visit) {
    ++m_round;
    const int64_t c0 = Index(x0), c1 = Index(x1), r0 = Index(y0), r1 = Index(y1);
    for (int64_t r = r0; r <= r1; ++r) {
      for (int64_t c = c0; c <= c1; ++c) {
        const uint64_t key = Key(c, r);
        auto it = std::lower_bound(m_cells.begin(), m_cells.end(), std::make_pair(key, -1));
        for (; it != m_cells.end() && it->first == key; ++it) {
          const int owner = m_owners[static_cast<size_t>(it->second)];
          if (m_stamp[static_cast<size_t>(owner)] == m_round) continue;
          m_stamp[static_cast<size_t>(owner)] = m_round;
          visit(owner);
        }
      }
    }
  }

private:
  int64_t Index(double v) const { return static_cast<int64_t>(std::floor(v / m_cell)); }
  static uint64_t Key(int64_t c, int64_t r) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(r)) << 32) | static_cast<uint32_t>(c);
  }

  double m_cell;
  const std::vector<int>& m_owners;
  std::vector<int> m_stamp;
  int m_round = 0;
  std::vector<std::pair<uint64_t, int>> m_cells;
};

// The piece cut into stretches no longer than step (arcs also no wider than the angle, 2.5 degrees
// unless given): the points from its start to its end.
std::vector<std::pair<double, double>> Stretches(const Piece& p, double step, double angle = kPi / 72) {
  int n = static_cast<int>(std::ceil(p.Length() / step));
  if (p.arc) n = std::max(n, static_cast<int>(std::ceil(std::fabs(p.sweep) / angle)));
  n = std::clamp(n, 1, 1 << 20);
  std::vector<std::pair<double, double>> pts;
  pts.reserve(static_cast<size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    double x, y;
    p.PointAt(static_cast<double>(k) / n, x, y);
    pts.emplace_back(x, y);
  }
  return pts;
}

// The cell: no smaller than the reach, and large enough that the pieces fill some two million
// stretches at most.
double CellFor(const std::vector<Piece>& pieces, double reach) {
  double total = 0;
  for (const Piece& p : pieces) total += p.Length();
  return std::max({2 * reach, total / 2e6, 1e-4});
}

// A grid over the stretches of the pieces, each box widened by reach.
struct PieceGrid {
  std::vector<Box> boxes;
  std::vector<int> owners;
  Grid grid;
  PieceGrid(const std::vector<Piece>& pieces, double cell, double reach)
      : grid((Fill(pieces, cell, reach), boxes), owners, static_cast<int>(pieces.size()), cell) {}

private:
  int Fill(const std::vector<Piece>& pieces, double cell, double reach) {
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Piece& p = pieces[i];
      // Stretches of at most a quarter turn: a chord of an arc lies within its sagitta of the arc.
      const auto pts = Stretches(p, cell, kPi / 2);
      for (size_t k = 0; k + 1 < pts.size(); ++k) {
        double bulge = 0;
        if (p.arc) {
          const double c = std::hypot(pts[k + 1].first - pts[k].first, pts[k + 1].second - pts[k].second);
          bulge = p.r > c / 2 ? p.r - std::sqrt(p.r * p.r - c * c / 4) : c / 2;
        }
        const double w = reach + bulge;
        boxes.push_back({std::min(pts[k].first, pts[k + 1].first) - w, std::min(pts[k].second, pts[k + 1].second) - w,
                         std::max(pts[k].first, pts[k + 1].first) + w, std::max(pts[k].second, pts[k + 1].second) + w});
        owners.push_back(static_cast<int>(i));
      }
    }
    return 0;
  }
};

// The nearest of the pieces the grid offers within reach of (x, y); reach + 1 when none is nearer.
double Nearest(const std::vector<Piece>& pieces, PieceGrid& g, double x, double y, double reach) {
  double best = reach + 1;
  g.grid.ForEach(x, y, x, y, [&](int i) { best = std::min(best, pieces[static_cast<size_t>(i)].DistanceTo(x, y)); });
  return best;
}

double Orient(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Whether the segments pq and rs meet, and where.
bool SegmentsMeet(const double* p, const double* q, const double* r, const double* s, double& x, double& y) {
  const double o1 = Orient(p[0], p[1], q[0], q[1], r[0], r[1]), o2 = Orient(p[0], p[1], q[0], q[1], s[0], s[1]);
  const double o3 = Orient(r[0], r[1], s[0], s[1], p[0], p[1]), o4 = Orient(r[0], r[1], s[0], s[1], q[0], q[1]);
  if (((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0)) && ((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0))) {
    const double t = o3 / (o3 - o4);
    x = p[0] + t * (q[0] - p[0]);
    y = p[1] + t * (q[1] - p[1]);
    return true;
  }
  // Touching: an end of one on the other.
  const double* ends[4] = {p, q, r, s};
  for (int k = 0; k < 4; ++k) {
    const double* e = ends[k];
    const double* a = k < 2 ? r : p;
    const double* b = k < 2 ? s : q;
    if (SegmentDistance(e[0], e[1], a[0], a[1], b[0], b[1]) < kContact) {
      x = e[0];
      y = e[1];
      return true;
    }
  }
  return false;
}

// Where the pass runs over itself: a stretch meeting another that does not follow it directly.
bool FindCrossing(const std::vector<Piece>& pass, bool closed, double cell, double& x, double& y) {
  std::vector<std::pair<double, double>> pts;
  for (const Piece& p : pass) {
    for (const auto& q : Stretches(p, cell)) {
      if (!pts.empty() && std::hypot(q.first - pts.back().first, q.second - pts.back().second) < kPointLength) continue;
      pts.push_back(q);
    }
  }
  if (closed && pts.size() > 1 &&
      std::hypot(pts.front().first - pts.back().first, pts.front().second - pts.back().second) < kPointLength)
    pts.pop_back();
  const size_t n = closed ? pts.size() : (pts.empty() ? 0 : pts.size() - 1);
  if (n < 3) return false;
  std::vector<Box> boxes;
  std::vector<int> owners;
  for (size_t i = 0; i < n; ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    boxes.push_back({std::min(a.first, b.first) - kContact, std::min(a.second, b.second) - kContact,
                     std::max(a.first, b.first) + kContact, std::max(a.second, b.second) + kContact});
    owners.push_back(static_cast<int>(i));
  }
  Grid grid(boxes, owners, static_cast<int>(n), cell);
  for (size_t i = 0; i < n; ++i) {
    const double p[2] = {pts[i].first, pts[i].second};
    const double q[2] = {pts[(i + 1) % pts.size()].first, pts[(i + 1) % pts.size()].second};
    bool found = false;
    grid.ForEach(boxes[i].x0, boxes[i].y0, boxes[i].x1, boxes[i].y1, [&](int jj) {
      const size_t j = static_cast<size_t>(jj);
      if (found || j <= i + 1) return;
      if (closed && i == 0 && j == n - 1) return;
      const double r[2] = {pts[j].first, pts[j].second};
      const double s[2] = {pts[(j + 1) % pts.size()].first, pts[(j + 1) % pts.size()].second};
      found = SegmentsMeet(p, q, r, s, x, y);
    });
    if (found) return true;
  }
  return false;
}

}  // namespace

Piece Piece::Line(double ax, double ay, double bx, double by) {
  Piece p;
  p.ax = ax, p.ay = ay, p.bx = bx, p.by = by;
  return p;
}

Piece Piece::Arc(double cx, double cy, double r, double a0, double sweep) {
  Piece p;
  p.arc = true;
  p.cx = cx, p.cy = cy, p.r = r, p.a0 = a0, p.sweep = sweep;
  p.ax = cx + r * std::cos(a0), p.ay = cy + r * std::sin(a0);
  p.bx = cx + r * std::cos(a0 + sweep), p.by = cy + r * std::sin(a0 + sweep);
  return p;
}

double Piece::Length() const { return arc ? std::fabs(sweep) * r : std::hypot(bx - ax, by - ay); }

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
  // The angle of the point from the start, in the arc's sense, within one turn.
  double at = std::atan2(y - cy, x - cx) - a0;
  if (sweep < 0) at = -at;
  at = std::fmod(at, 2 * kPi);
  if (at < 0) at += 2 * kPi;
  if (at <= std::fabs(sweep)) return std::fabs(std::hypot(x - cx, y - cy) - r);
  return std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by));
}

struct ContourClearance::Impl {
  std::vector<Piece> contour;
  double reach, cell;
  PieceGrid grid;
  Impl(const std::vector<Piece>& c, double r)
      : contour(c), reach(r), cell(CellFor(c, r)), grid(contour, cell, r) {}
};

ContourClearance::ContourClearance(const std::vector<Piece>& contour, double reach)
    : m_impl(std::make_unique<Impl>(contour, 1.25 * reach)) {}

ContourClearance::~ContourClearance() = default;

Finding ContourClearance::Check(const std::vector<Piece>& pass, bool closed, double d, double tol, bool crossings) {
  Finding f;
  Impl& m = *m_impl;
  if (m.contour.empty() || pass.empty() || !(d > tol) || d * 1.25 > m.reach * (1 + 1e-12)) return f;
  double worst = d - tol;
  auto note = [&](double x, double y, double dist) {
    if (dist >= worst) return;
    worst = dist;
    f.fault = Fault::TooNear;
    f.x = x, f.y = y, f.distance = dist;
  };
  // Points along the pass, half the compensation apart, against the drawn contour; and the
  // contour's element ends near each stretch between them (a corner reaching towards the middle
  // of a straight stretch of the pass). Squares of distances until one is too near.
  double worst2 = worst * worst;
  for (const Piece& p : pass) {
    const auto pts = Stretches(p, d / 2);
    for (size_t k = 0; k < pts.size(); ++k) {
      const double x = pts[k].first, y = pts[k].second;
      const bool chord = k + 1 < pts.size();
      const double nx = chord ? pts[k + 1].first : x, ny = chord ? pts[k + 1].second : y;
      m.grid.grid.ForEach(x, y, x, y, [&](int i) {
        const Piece& c = m.contour[static_cast<size_t>(i)];
        if (c.arc) {
          note(x, y, c.DistanceTo(x, y));
        } else {
          const double d2 = SegmentDistance2(x, y, c.ax, c.ay, c.bx, c.by);
          if (d2 < worst2) note(x, y, std::sqrt(d2));
        }
        for (int end = 0; end < 2 && chord; ++end) {
          const double cx = end ? c.bx : c.ax, cy = end ? c.by : c.ay;
          const double d2 = SegmentDistance2(cx, cy, x, y, nx, ny);
          if (d2 < worst2) note((x + nx) / 2, (y + ny) / 2, std::sqrt(d2));
        }
        worst2 = worst * worst;
      });
    }
  }
  if (f.fault != Fault::None || !crossings || !closed) return f;
  double x = 0, y = 0;
  if (FindCrossing(pass, true, m.cell, x, y)) {
    f.fault = Fault::Crossing;
    f.x = x, f.y = y;
    f.distance = std::min(d, Nearest(m.contour, m.grid, x, y, m.reach));
  }
  return f;
}

}  // namespace passclear
