#include "common/path/PassClearance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace passclear {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Pieces shorter than this are points: they join their neighbours and are not tested for contact.
constexpr double kPointLength = 1e-6;
// Two stretches of a pass nearer than this touch.
constexpr double kContact = 1e-7;

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

struct Box {
  double x0, y0, x1, y1;
};

// A square grid over boxes: which boxes a query rectangle may meet.
class Grid {
public:
  Grid(const std::vector<Box>& boxes, const std::vector<int>& owners, int ownerCount, double cell)
      : m_cell(cell), m_owners(owners), m_stamp(static_cast<size_t>(ownerCount), 0) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      const int64_t c0 = Index(b.x0), c1 = Index(b.x1), r0 = Index(b.y0), r1 = Index(b.y1);
      for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = c0; c <= c1; ++c) m_cells[Key(c, r)].push_back(static_cast<int>(i));
    }
  }

  // Calls visit(owner) once for each owner of a box in the cells the rectangle meets.
  template <class Visit>
  void ForEach(double x0, double y0, double x1, double y1, Visit visit) {
    ++m_round;
    const int64_t c0 = Index(x0), c1 = Index(x1), r0 = Index(y0), r1 = Index(y1);
    for (int64_t r = r0; r <= r1; ++r) {
      for (int64_t c = c0; c <= c1; ++c) {
        auto it = m_cells.find(Key(c, r));
        if (it == m_cells.end()) continue;
        for (int box : it->second) {
          const int owner = m_owners[static_cast<size_t>(box)];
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
    return (static_cast<uint64_t>(static_cast<uint32_t>(c)) << 32) | static_cast<uint32_t>(r);
  }

  double m_cell;
  const std::vector<int>& m_owners;
  std::vector<int> m_stamp;
  int m_round = 0;
  std::unordered_map<uint64_t, std::vector<int>> m_cells;
};

// The piece cut into stretches no longer than step (arcs also no wider than 5 degrees): the
// points from its start to its end.
std::vector<std::pair<double, double>> Stretches(const Piece& p, double step) {
  int n = static_cast<int>(std::ceil(p.Length() / step));
  if (p.arc) n = std::max(n, static_cast<int>(std::ceil(std::fabs(p.sweep) / (kPi / 36))));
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

// The cell that keeps the number of stretches near a few per element and never below the reach.
double CellFor(const std::vector<Piece>& pieces, double reach) {
  double total = 0;
  for (const Piece& p : pieces) total += p.Length();
  return std::max({reach, total / 2e6, 1e-4});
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
      const auto pts = Stretches(p, cell);
      for (size_t k = 0; k + 1 < pts.size(); ++k) {
        // A chord of an arc lies within its sagitta of the arc.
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

Finding CheckPass(const std::vector<Piece>& contour, const std::vector<Piece>& pass, bool closed, double d,
                  double tol) {
  Finding f;
  if (contour.empty() || pass.empty() || !(d > tol)) return f;
  const double limit = d - tol;
  const double cell = CellFor(contour, d);
  double worst = limit;
  auto note = [&](double x, double y, double dist) {
    if (dist >= worst) return;
    worst = dist;
    f.fault = Fault::TooNear;
    f.x = x, f.y = y, f.distance = dist;
  };
  {
    // Points along the pass, a quarter of the compensation apart, against the drawn contour.
    PieceGrid g(contour, cell, d);
    for (const Piece& p : pass) {
      for (const auto& q : Stretches(p, d / 4)) note(q.first, q.second, Nearest(contour, g, q.first, q.second, d));
    }
  }
  {
    // The drawn contour's ends against the pass: a corner reaching towards the middle of a
    // straight stretch of the pass.
    PieceGrid g(pass, CellFor(pass, d), d);
    for (const Piece& c : contour) {
      for (int end = 0; end < 2; ++end) {
        const double x = end ? c.bx : c.ax, y = end ? c.by : c.ay;
        double best = d + 1;
        size_t at = 0;
        g.grid.ForEach(x, y, x, y, [&](int i) {
          const double dist = pass[static_cast<size_t>(i)].DistanceTo(x, y);
          if (dist < best) best = dist, at = static_cast<size_t>(i);
        });
        if (best < worst) {
          // The place is the pass's point nearest to the corner.
          const Piece& p = pass[at];
          double px = p.ax, py = p.ay, bestT = 1e300;
          for (const auto& q : Stretches(p, d / 64)) {
            const double dq = std::hypot(q.first - x, q.second - y);
            if (dq < bestT) bestT = dq, px = q.first, py = q.second;
          }
          note(px, py, best);
        }
      }
    }
  }
  if (f.fault != Fault::None) return f;
  double x = 0, y = 0;
  if (closed && FindCrossing(pass, true, cell, x, y)) {
    f.fault = Fault::Crossing;
    f.x = x, f.y = y;
    f.distance = 1e300;
    PieceGrid g(contour, cell, d);
    f.distance = std::min(d, Nearest(contour, g, x, y, d));
  }
  return f;
}

}  // namespace passclear
