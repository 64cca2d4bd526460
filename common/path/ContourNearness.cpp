#include "common/path/ContourNearness.h"

#include <algorithm>
#include <cmath>

namespace passclear {

namespace {

// Every box is grown by this, and a gap is only taken as kept by this much more: far below what a
// program writes, far above what rounding moves a point of a drawing a kilometre wide.
constexpr double kMargin = 1e-9;
// A cell is as wide as this many pieces are long on average.
constexpr double kCellPieces = 2;

// The box of the piece, its arc's outermost points on its sweep included, grown by kMargin.
Box BoxOf(const Piece& p) {
  Box b{std::min(p.ax, p.bx), std::min(p.ay, p.by), std::max(p.ax, p.bx), std::max(p.ay, p.by)};
  if (p.arc) {
    if (OnSweep(p, 1, 0)) b.x1 = std::max(b.x1, p.cx + p.r);
    if (OnSweep(p, -1, 0)) b.x0 = std::min(b.x0, p.cx - p.r);
    if (OnSweep(p, 0, 1)) b.y1 = std::max(b.y1, p.cy + p.r);
    if (OnSweep(p, 0, -1)) b.y0 = std::min(b.y0, p.cy - p.r);
  }
  return {b.x0 - kMargin, b.y0 - kMargin, b.x1 + kMargin, b.y1 + kMargin};
}

Box Grown(const Box& b, double w) { return {b.x0 - w, b.y0 - w, b.x1 + w, b.y1 + w}; }

// How far apart two boxes lie along x or y, whichever is more (0 when they meet): no point of the
// one comes nearer the other.
double Apart(const Box& a, const Box& b) {
  return std::max({a.x0 - b.x1, b.x0 - a.x1, a.y0 - b.y1, b.y0 - a.y1, 0.0});
}

// How many stretches of at most the cell the piece falls into.
int StretchCount(const Piece& p, double cell) {
  const double n = std::ceil(p.Length() / cell);
  return n > 1 ? static_cast<int>(std::min(n, 1048576.0)) : 1;
}

// The box of the k-th of n stretches of the piece.
Box StretchBox(const Piece& p, int k, int n) {
  double ax, ay, bx, by;
  p.PointAt(static_cast<double>(k) / n, ax, ay);
  p.PointAt(static_cast<double>(k + 1) / n, bx, by);
  if (!p.arc) return BoxOf(Piece::Line(ax, ay, bx, by));
  return BoxOf(Piece::Arc(p.cx, p.cy, p.r, p.a0 + p.sweep * k / n, p.sweep / n, ax, ay, bx, by));
}

// The square of the distance from (x, y) to the line from a to b.
double ToLine2(double x, double y, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
  const double t = l2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / l2, 0.0, 1.0) : 0.0;
  const double dx = x - ax - t * vx, dy = y - ay - t * vy;
  return dx * dx + dy * dy;
}

double Orient(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Whether the nearest approach of p to q (Gap) is at least gap and kMargin more. Two lines that
// do not cross come nearest at an end of one of them: measured squared, without their roots.
bool KeptApart(const Piece& p, const Piece& q, double gap) {
  const double least = gap + kMargin;
  if (p.arc || q.arc) {
    double x, y;
    return Gap(p, q, x, y) >= least;
  }
  const double least2 = least * least;
  if (ToLine2(p.ax, p.ay, q.ax, q.ay, q.bx, q.by) < least2 || ToLine2(p.bx, p.by, q.ax, q.ay, q.bx, q.by) < least2 ||
      ToLine2(q.ax, q.ay, p.ax, p.ay, p.bx, p.by) < least2 || ToLine2(q.bx, q.by, p.ax, p.ay, p.bx, p.by) < least2)
    return false;
  // Ends apart: they cross only where each one's ends lie on either side of the other.
  const double o1 = Orient(p.ax, p.ay, p.bx, p.by, q.ax, q.ay), o2 = Orient(p.ax, p.ay, p.bx, p.by, q.bx, q.by);
  const double o3 = Orient(q.ax, q.ay, q.bx, q.by, p.ax, p.ay), o4 = Orient(q.ax, q.ay, q.bx, q.by, p.bx, p.by);
  return !((o1 < 0) != (o2 < 0) && (o3 < 0) != (o4 < 0));
}

// Whether piece i is a line of no length where the piece before it ends: it is nearer nothing than
// that piece (a contour of ten thousand such points in one place is one point).
bool Goes(const std::vector<Piece>& c, size_t i) {
  const Piece& p = c[i];
  return i > 0 && !p.arc && p.ax == p.bx && p.ay == p.by && p.ax == c[i - 1].bx && p.ay == c[i - 1].by;
}

}  // namespace

void ContourNearness::Reset(const std::vector<Piece>& contour, double reach) {
  m_contour = &contour;
  m_reach = reach;
  const size_t n = contour.size();
  m_boxes.clear();
  m_stretches.clear();
  m_owners.clear();
  m_along.assign(n + 1, 0.0);
  m_boxes.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    m_along[i + 1] = m_along[i] + contour[i].Length();
    m_boxes.push_back(BoxOf(contour[i]));
  }
  // Cells about twice as wide as a piece is long on average, and no narrower than twice the
  // reach: a stretch's grown box meets a few of them, and most pieces are one stretch (one a
  // kilometre long among short ones makes more, not millions of cells).
  m_cell = std::max({2 * reach, kCellPieces * m_along[n] / static_cast<double>(n + 16), 1e-4});
  m_stretches.reserve(n + n / 2);
  m_owners.reserve(n + n / 2);
  for (size_t i = 0; i < n; ++i) {
    if (Goes(contour, i)) continue;
    const int count = StretchCount(contour[i], m_cell);
    for (int k = 0; k < count; ++k) {
      m_stretches.push_back(Grown(count == 1 ? m_boxes[i] : StretchBox(contour[i], k, count), reach));
      m_owners.push_back(static_cast<int>(i));
    }
  }
  m_grid.Build(m_stretches, m_owners, static_cast<int>(n), m_cell);
}

template <class Visit>
bool ContourNearness::ForNear(const Piece& p, const Box& box, Visit visit) {
  const int count = StretchCount(p, m_cell);
  bool going = true;
  m_grid.NewRound();
  for (int k = 0; k < count && going; ++k) {
    const Box s = count == 1 ? box : StretchBox(p, k, count);
    m_grid.Cells(s.x0, s.y0, s.x1, s.y1, [&](int owner) { return going = visit(owner); });
  }
  return going;
}

bool ContourNearness::CornersApart(double across) {
  const std::vector<Piece>& c = *m_contour;
  if (!(across <= 2 * m_reach)) return c.size() < 2;
  // A start within across of another lies in the grown box of its piece's first stretch, which
  // then meets the square of across less the reach about the other.
  const double half = std::max(across - m_reach, 0.0) + kMargin;
  const double limit = across * across * (1 + 1e-9) + kMargin * kMargin;
  for (size_t i = 0; i < c.size(); ++i) {
    const double x = c[i].ax, y = c[i].ay;
    bool apart = true;
    // The start of a piece found, and of the points that follow it (in the grid through it).
    m_grid.ForEach(x - half, y - half, x + half, y + half, [&](int jj) {
      for (size_t j = static_cast<size_t>(jj); apart && j < c.size() && (j == static_cast<size_t>(jj) || Goes(c, j)); ++j) {
        const double dx = c[j].ax - x, dy = c[j].ay - y;
        apart = j == i || dx * dx + dy * dy >= limit;
      }
      return apart;
    });
    if (!apart) return false;
  }
  return true;
}

bool ContourNearness::ApartBeyond(bool closed, double chained, double gap) {
  const std::vector<Piece>& c = *m_contour;
  if (!(gap <= m_reach)) return c.size() < 2;
  for (size_t i = 0; i < c.size(); ++i) {
    if (Goes(c, i)) continue;
    const bool apart = ForNear(c[i], m_boxes[i], [&](int jj) {
      const size_t j = static_cast<size_t>(jj);
      // The next piece, and the first one after the last round a closed contour's end, join it.
      if (j <= i + 1 || (closed && i == 0 && j + 1 == c.size())) return true;
      if (m_along[j] - m_along[i + 1] < chained || (closed && m_along.back() - m_along[j + 1] + m_along[i] < chained))
        return true;
      return Apart(m_boxes[i], m_boxes[j]) >= gap + kMargin || KeptApart(c[i], c[j], gap);
    });
    if (!apart) return false;
  }
  return true;
}

bool ContourNearness::PassKeeps(const std::vector<Piece>& pass, double gap) {
  const std::vector<Piece>& c = *m_contour;
  if (!(gap <= m_reach)) return c.empty() || pass.empty();
  for (size_t i = 0; i < pass.size(); ++i) {
    if (Goes(pass, i)) continue;
    const Piece& p = pass[i];
    const Box box = BoxOf(p);
    const bool keeps = ForNear(p, box, [&](int j) {
      return Apart(box, m_boxes[static_cast<size_t>(j)]) >= gap + kMargin || KeptApart(p, c[static_cast<size_t>(j)], gap);
    });
    if (!keeps) return false;
  }
  return true;
}

}  // namespace passclear
