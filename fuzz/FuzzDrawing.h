// Checks on the drawing a fuzzed importer filled.
#pragma once
#include "platform/cad/cad.h"

namespace kes::fuzz {

// Traps when an entity of model space holds a number the drawing's own DXF reader would refuse.
inline void TrapOnEntityOutOfRange(AcDbDatabase& db) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (!kesEntityOutOfRange(ent).empty()) __builtin_trap();
    ent->close();
  }
  ms->close();
}

}  // namespace kes::fuzz
