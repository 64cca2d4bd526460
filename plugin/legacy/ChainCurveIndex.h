// The curves of model space that the chain search can follow, gathered once per search into a
// grid by their boxes, so that each step looks only at the curves near the current point instead
// of the whole drawing. The answer keeps the drawing order, as a scan of model space would.
#pragma once
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/cad/AcDbObjectId.h"

class CChainCurveIndex {
 public:
  // Lines, circles, arcs and lightweight polylines (exact classes) of model space.
  void Build();
  // Ids of the curves whose box, grown by tol, holds the point, in drawing order.
  void Query(double x, double y, double tol, std::vector<AcDbObjectId>& out) const;

 private:
  struct Entry {
    AcDbObjectId id;
    double x0, y0, x1, y1;
  };
  int64_t CellOf(double v) const { return static_cast<int64_t>(std::floor(v / m_cell)); }
  static int64_t Key(int64_t cx, int64_t cy) { return cx * 0x100000000LL + cy; }

  std::vector<Entry> m_entries;                              // in drawing order
  std::unordered_map<int64_t, std::vector<int>> m_cells;     // entry indices per cell, ascending
  std::vector<int> m_large;  // entries spanning too many cells, checked every time
  double m_cell = 1;         // cells are about twice the size of a typical curve
};
