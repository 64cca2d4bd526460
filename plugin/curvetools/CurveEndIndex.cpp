/*
 * Files curve ends in one flat array of cell records, sorted by cell and then position, so a
 * search needs no map. Build fills it in a single pass and sorts once at the end. Near turns the
 * point and tolerance into a block of cells, finds each cell's run by binary search and adds the
 * unfiled curves. Without a usable block it returns all positions.
 */
#include "plugin/curvetools/CurveEndIndex.h"

#include <algorithm>
#include <cmath>

namespace {
// Cell numbers stay well inside 64 bits and exact in a double.
constexpr double kMaxCell = 1e15;
// A search square over more cells than this reads the whole list instead.
constexpr int64_t kMaxSearchCells = 64;

bool CellLess(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax != bx ? ax < bx : ay < by; }
}  // namespace

// Rounds down, not towards zero: with cells of 10, -0.5 goes to cell -1 and 0.5 to cell 0.
// Truncation would make cell 0 twice as wide.
bool CCurveEndIndex::CellOf(double v, int64_t& cell) const {
  const double c = std::floor(v / m_cellSize);
  if (!std::isfinite(c) || std::fabs(c) > kMaxCell) return false;
  cell = static_cast<int64_t>(c);
  return true;
}

void CCurveEndIndex::Clear() {
  m_entries.clear();
  m_cells.clear();
  m_unfiled.clear();
  m_bBuilt = false;
}

void CCurveEndIndex::Build(std::vector<Entry> entries, double cellSize) {
  Clear();
  m_entries = std::move(entries);
  m_cellSize = std::isfinite(cellSize) && cellSize > 0.0 ? cellSize : 1.0;
  m_cells.reserve(m_entries.size() * 2);
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const int pos = static_cast<int>(i);
    Cell s{0, 0, pos}, e{0, 0, pos};
    const Entry& en = m_entries[i];
    if (!CellOf(en.start.x, s.x) || !CellOf(en.start.y, s.y) || !CellOf(en.end.x, e.x) || !CellOf(en.end.y, e.y)) {
      m_unfiled.push_back(pos);
      continue;
    }
    m_cells.push_back(s);
    if (e.x != s.x || e.y != s.y) m_cells.push_back(e);
  }
  std::sort(m_cells.begin(), m_cells.end(), [](const Cell& a, const Cell& b) {
    if (a.x != b.x || a.y != b.y) return CellLess(a.x, a.y, b.x, b.y);
    return a.pos < b.pos;
  });
  m_bBuilt = true;
}

void CCurveEndIndex::Near(const AcGePoint3d& pt, double tol, std::vector<int>& positions) const {
  positions.clear();
  // The square grows by a hair so that rounding in the cell numbers loses no end point.
  const double w = tol + 1e-9 * (std::fabs(tol) + m_cellSize + std::fabs(pt.x) + std::fabs(pt.y));
  int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  // The two width tests must come before the product: spans can reach about 2e15 cells, and
  // multiplying two of those would overflow 64 bits.
  const bool square = std::isfinite(w) && tol >= 0.0 && CellOf(pt.x - w, x0) && CellOf(pt.x + w, x1) &&
                      CellOf(pt.y - w, y0) && CellOf(pt.y + w, y1) && x1 - x0 < kMaxSearchCells &&
                      y1 - y0 < kMaxSearchCells && (x1 - x0 + 1) * (y1 - y0 + 1) <= kMaxSearchCells;
  if (!square) {
    positions.resize(m_entries.size());
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int>(i);
    return;
  }
  positions = m_unfiled;
  for (int64_t cx = x0; cx <= x1; ++cx) {
    for (int64_t cy = y0; cy <= y1; ++cy) {
      auto first = std::lower_bound(m_cells.begin(), m_cells.end(), cx,
                                    [cy](const Cell& c, int64_t x) { return CellLess(c.x, c.y, x, cy); });
      for (auto it = first; it != m_cells.end() && it->x == cx && it->y == cy; ++it) positions.push_back(it->pos);
    }
  }
  std::sort(positions.begin(), positions.end());
  // A curve whose ends lie in two searched cells was added twice; unique drops only neighbours,
  // hence the sort first.
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}
