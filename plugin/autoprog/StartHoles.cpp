/*
 * Sorts hole pointers into a uniform grid so that a box query visits only the cells the box
 * reaches. The constructor measures the bounds, picks the cell size and files each hole with its
 * list position and sequence number. InBox needs the sequence number to restore list order, and
 * Take needs the position to remove the hole from the list as well as from the grid.
 */
#include "plugin/autoprog/StartHoles.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMaxCellsPerSide = 4096;
}

CStartHoles::CStartHoles(CCurveHelper::Point3dList& list) : m_list(list) {
  double x1 = 0.0, y1 = 0.0;
  bool first = true;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    const AcGePoint3d* p = list.GetNext(pos);
    if (p == nullptr) continue;
    if (first || p->x < m_x0) m_x0 = p->x;
    if (first || p->y < m_y0) m_y0 = p->y;
    if (first || p->x > x1) x1 = p->x;
    if (first || p->y > y1) y1 = p->y;
    first = false;
  }
  // About one hole a cell when they spread evenly.
  const double n = static_cast<double>(list.GetCount());
  const double side = std::fmax(x1 - m_x0, y1 - m_y0);
  // The floor keeps the later divisions valid when side is 0, as with a single hole.
  m_cell = std::fmax(side / std::fmax(1.0, std::sqrt(n)), 1e-6);
  // 100 holes over 200 x 50 give cells of 20 and a grid of 11 x 3; the added cell takes a hole
  // lying on the upper bound.
  m_nx = std::min(static_cast<int>((x1 - m_x0) / m_cell), kMaxCellsPerSide - 1) + 1;
  m_ny = std::min(static_cast<int>((y1 - m_y0) / m_cell), kMaxCellsPerSide - 1) + 1;
  m_cells.resize(static_cast<size_t>(m_nx) * m_ny);
  size_t order = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++order) {
    const POSITION here = pos;
    AcGePoint3d* p = list.GetNext(pos);
    if (p != nullptr) m_cells[static_cast<size_t>(CellY(p->y)) * m_nx + CellX(p->x)].push_back({p, here, order});
  }
}

int CStartHoles::CellX(double x) const {
  const double c = std::floor((x - m_x0) / m_cell);
  // Clamped while still a double, because converting an out-of-range value to int is undefined.
  // Boxes reaching past the grid thus end at its edge cells.
  return c < 0.0 ? 0 : c >= m_nx ? m_nx - 1 : static_cast<int>(c);
}

int CStartHoles::CellY(double y) const {
  const double c = std::floor((y - m_y0) / m_cell);
  return c < 0.0 ? 0 : c >= m_ny ? m_ny - 1 : static_cast<int>(c);
}

void CStartHoles::InBox(double x0, double y0, double x1, double y1, std::vector<AcGePoint3d*>& out) const {
  out.clear();
  std::vector<const Entry*> found;
  const int cx1 = CellX(x1), cy1 = CellY(y1);
  for (int cy = CellY(y0); cy <= cy1; ++cy) {
    for (int cx = CellX(x0); cx <= cx1; ++cx) {
      for (const Entry& e : m_cells[static_cast<size_t>(cy) * m_nx + cx]) {
        const AcGePoint3d& p = *e.hole;
        if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) found.push_back(&e);
      }
    }
  }
  std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
  for (const Entry* e : found) out.push_back(e->hole);
}

// The pointer dangles after a successful call; a hole found in no cell is neither removed nor
// freed.
void CStartHoles::Take(AcGePoint3d* hole) {
  // Its own cell first; a hole snapped since it was filed may have left it.
  auto takeFrom = [&](std::vector<Entry>& cell) {
    for (auto it = cell.begin(); it != cell.end(); ++it) {
      if (it->hole != hole) continue;
      m_list.RemoveAt(it->pos);
      cell.erase(it);
      delete hole;
      return true;
    }
    return false;
  };
  if (takeFrom(m_cells[static_cast<size_t>(CellY(hole->y)) * m_nx + CellX(hole->x)])) return;
  for (auto& cell : m_cells)
    if (takeFrom(cell)) return;
}
