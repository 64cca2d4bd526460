// The cells of a square grid (cells of side `cell`, cell (0, 0) at the origin) that lie within
// `reach` of a segment, for the grids that find which segments may hold a point. A segment enters
// its cells row by row: the part of it in the row widened by reach, then widened by reach itself,
// so a diagonal does not fill its bounding box.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

struct KesCellRange {
  double r0, r1, c0, c1;  // first and last row and column, as whole numbers
  double Rows() const { return r1 - r0; }
  double Columns() const { return c1 - c0; }
};

// The rows and columns within reach of the segment ab; false when one of them lies beyond maxIndex
// cells from the origin or is not a number.
inline bool KesCellRangeNear(double ax, double ay, double bx, double by, double reach, double cell, double maxIndex,
                             KesCellRange& out) {
  out.r0 = std::floor((std::min(ay, by) - reach) / cell);
  out.r1 = std::floor((std::max(ay, by) + reach) / cell);
  out.c0 = std::floor((std::min(ax, bx) - reach) / cell);
  out.c1 = std::floor((std::max(ax, bx) + reach) / cell);
  return std::fabs(out.r0) <= maxIndex && std::fabs(out.r1) <= maxIndex && std::fabs(out.c0) <= maxIndex &&
         std::fabs(out.c1) <= maxIndex;
}

// Calls visit(column, row) for every cell of the range within reach of the segment ab, row by row.
template <class Visit>
void KesForEachCellNear(double ax, double ay, double bx, double by, double reach, double cell,
                        const KesCellRange& range, Visit visit) {
  for (int64_t r = static_cast<int64_t>(range.r0); r <= static_cast<int64_t>(range.r1); ++r) {
    const double lo = static_cast<double>(r) * cell - reach, hi = static_cast<double>(r + 1) * cell + reach;
    double xa = std::min(ax, bx), xb = std::max(ax, bx);
    if (by != ay) {
      double t0 = (lo - ay) / (by - ay), t1 = (hi - ay) / (by - ay);
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::max(t0, 0.0);
      t1 = std::min(t1, 1.0);
      if (t0 > t1) continue;
      xa = ax + t0 * (bx - ax);
      xb = ax + t1 * (bx - ax);
      if (xa > xb) std::swap(xa, xb);
    }
    const int64_t ca = static_cast<int64_t>(std::max(range.c0, std::floor((xa - reach) / cell)));
    const int64_t cb = static_cast<int64_t>(std::min(range.c1, std::floor((xb + reach) / cell)));
    for (int64_t c = ca; c <= cb; ++c) visit(c, r);
  }
}
