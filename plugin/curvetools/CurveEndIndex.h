// CCurveEndIndex: the start and end points of a drawing's curves, found by position. The plane is
// cut into square cells; each curve is filed under the cells of its two ends, so the curves that
// end near a point are found without visiting the whole drawing. Curves keep the order in which
// they were given (drawing order) and every search hands them back in that order.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/cad/cad.h"

class CCurveEndIndex {
 public:
  struct Entry {
    AcDbObjectId id;
    AcGePoint3d start, end;
  };

  // Files the curves (in drawing order) under cells of the given size; a size that is not a
  // positive number gives cells of 1.
  void Build(std::vector<Entry> entries, double cellSize);
  void Clear();
  bool IsBuilt() const { return m_bBuilt; }
  int Count() const { return static_cast<int>(m_entries.size()); }
  const Entry& At(int pos) const { return m_entries[static_cast<size_t>(pos)]; }

  // The positions, ascending, of every curve with an end whose x and y lie within tol of the
  // point's (a square round it). It may name more curves than that, never fewer: curves whose
  // ends have no cell (not finite, too far out) are always named, and so is every curve when
  // the point has none or the square spans too many cells. The caller measures the distances.
  void Near(const AcGePoint3d& pt, double tol, std::vector<int>& positions) const;

 private:
  struct Cell {
    int64_t x, y;
    int pos;
  };
  // The cell of one coordinate; false when it has none.
  bool CellOf(double v, int64_t& cell) const;

  std::vector<Entry> m_entries;
  std::vector<Cell> m_cells;     // sorted by cell, then position
  std::vector<int> m_unfiled;    // curves with an end that has no cell, ascending
  double m_cellSize = 1.0;
  bool m_bBuilt = false;
};
