// The square cells of a grid looked at ring by ring outwards from a point's own: the nearest of
// many pieces kept in cells is found by looking at rings until no piece beyond can be nearer.
#pragma once
#include <algorithm>

namespace kes::reach {

// Looks at the cells of ring r (those r cells from (px, py) in x or y) that lie in the grid of
// nx by ny cells; false, nothing looked at, where the ring lies wholly outside the grid beyond
// every side: every cell has been looked at.
template <class Look>
bool LookAtRing(long px, long py, long r, long nx, long ny, Look look) {
  const long xa = px - r, xb = px + r, ya = py - r, yb = py + r;
  if (xa < 0 && ya < 0 && xb >= nx && yb >= ny) return false;
  for (long x = std::max(0L, xa); x <= std::min(nx - 1, xb); ++x)
    if (x == xa || x == xb) {
      for (long y = std::max(0L, ya); y <= std::min(ny - 1, yb); ++y) look(x, y);
    } else {
      // The ring's bottom and top rows: the cells inside it were looked at.
      if (ya >= 0) look(x, ya);
      if (yb != ya && yb < ny) look(x, yb);
    }
  return true;
}

// The ring nearest (px, py) that holds a cell of the grid.
inline long FirstRing(long px, long py, long nx, long ny) {
  return std::max({0L, -px, px - (nx - 1), -py, py - (ny - 1)});
}

}  // namespace kes::reach
