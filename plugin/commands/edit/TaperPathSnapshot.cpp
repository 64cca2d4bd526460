#include "plugin/commands/edit/TaperPathSnapshot.h"

#include "platform/cad/AcDbFiler.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/trackgen/TaperPassClearance.h"

void CTaperPathSnapshot::Take(const CAcDbPath4AxisNew& path) {
  KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
  m_bytes = path.dwgOutFields(&out) == Acad::eOk ? out.bytes() : std::vector<uint8_t>{};
}

bool CTaperPathSnapshot::Restore(CAcDbPath4AxisNew& path) const {
  if (m_bytes.empty()) return false;
  KesTypedDwgFiler in(m_bytes, AcDb::kCopyFiler, nullptr);
  return path.dwgInFields(&in) == Acad::eOk;
}

bool KeepEditedTaperPath(CAcDbPath4AxisNew& path, const CTaperPathSnapshot& before) {
  // As a new taper path drawn by hand: without compensation the passes run on the contour and
  // nothing is asked.
  if (path.m_GY_nOffsetType != 1 && path.m_GY_nOffsetType != 2) return true;
  if (Accept_TaperPath(path)) return true;
  before.Restore(path);
  return false;
}
