// CStartHoles: the start holes of one selection with a grid over them, so that each shape of a
// batch looks only at the holes near it. The list stays the caller's; while this object lives
// the list changes only through Take.
#pragma once
#include <cstddef>
#include <vector>

#include "plugin/curvetools/CurveHelper.h"

class CStartHoles {
 public:
  explicit CStartHoles(CCurveHelper::Point3dList& list);
  CStartHoles(const CStartHoles&) = delete;
  CStartHoles& operator=(const CStartHoles&) = delete;

  bool IsEmpty() const { return m_list.IsEmpty(); }
  // The holes within the box (bounds included), in list order.
  void InBox(double x0, double y0, double x1, double y1, std::vector<AcGePoint3d*>& out) const;
  // Takes the hole out of the list and frees it.
  void Take(AcGePoint3d* hole);

 private:
  struct Entry {
    AcGePoint3d* hole;
    POSITION pos;
    size_t order;
  };
  int CellX(double x) const;
  int CellY(double y) const;

  CCurveHelper::Point3dList& m_list;
  double m_x0 = 0.0, m_y0 = 0.0, m_cell = 1.0;
  int m_nx = 1, m_ny = 1;
  std::vector<std::vector<Entry>> m_cells;
};
