/*
 * Files the boxes of model space curves in a square grid and answers point queries from it. Build
 * gathers the boxes, derives the cell size from them and only then files them; Query reads the
 * cells round the point and the list of large entries, then tests each box found. Both use the
 * same cell size, so it must not change once entries are filed.
 */
#include "plugin/legacy/ChainCurveIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/cad.h"
#include "plugin/legacy/ModelSpaceScan.h"

namespace {
constexpr double kGrow = 0.01;       // boxes are grown by this before they are filed
constexpr int kMaxCellsPerEntry = 64;
}  // namespace

void CChainCurveIndex::Build() {
  m_entries.clear();
  m_cells.clear();
  m_large.clear();
  legacy::ForEachModelSpaceEntity([&](AcDbEntity* ent) {
    AcRxClass* cls = ent->isA();
    AcDbExtents ext;
    if ((cls == AcDbLine::desc() || cls == AcDbCircle::desc() || cls == AcDbArc::desc() ||
         cls == AcDbPolyline::desc()) &&
        ent->getGeomExtents(ext) == Acad::eOk) {
      m_entries.push_back({ent->objectId(), ext.minPoint().x - kGrow, ext.minPoint().y - kGrow,
                           ext.maxPoint().x + kGrow, ext.maxPoint().y + kGrow});
    }
    return true;
  });
  if (m_entries.empty()) return;
  double sum = 0;
  for (const Entry& e : m_entries) sum += std::max(e.x1 - e.x0, e.y1 - e.y0);
  // Twice the mean longer side: sides of 10 and 30 give cells of 40. The floor keeps CellOf from
  // dividing by zero.
  m_cell = std::max(2 * sum / static_cast<double>(m_entries.size()), 1e-3);
  for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
    const Entry& e = m_entries[i];
    const int64_t cx0 = CellOf(e.x0), cx1 = CellOf(e.x1), cy0 = CellOf(e.y0), cy1 = CellOf(e.y1);
    // A box over 8 by 8 cells is filed, one over 9 by 8 (72) is not.
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kMaxCellsPerEntry) {
      m_large.push_back(i);
      continue;
    }
    for (int64_t cy = cy0; cy <= cy1; ++cy)
      for (int64_t cx = cx0; cx <= cx1; ++cx) m_cells[Key(cx, cy)].push_back(i);
  }
}

void CChainCurveIndex::Query(double x, double y, double tol, std::vector<AcDbObjectId>& out) const {
  out.clear();
  if (m_entries.empty()) return;
  std::vector<int> hits;
  auto consider = [&](int i) {
    const Entry& e = m_entries[i];
    if (x >= e.x0 - tol && x <= e.x1 + tol && y >= e.y0 - tol && y <= e.y1 + tol) hits.push_back(i);
  };
  for (int i : m_large) consider(i);
  const int64_t cx0 = CellOf(x - tol), cx1 = CellOf(x + tol), cy0 = CellOf(y - tol), cy1 = CellOf(y + tol);
  for (int64_t cy = cy0; cy <= cy1; ++cy)
    for (int64_t cx = cx0; cx <= cx1; ++cx) {
      auto it = m_cells.find(Key(cx, cy));
      if (it != m_cells.end())
        for (int i : it->second) consider(i);
    }
  // A curve filed in several searched cells is hit more than once; sorting brings the repeats
  // together and restores drawing order.
  std::sort(hits.begin(), hits.end());
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  for (int i : hits) out.push_back(m_entries[i].id);
}
