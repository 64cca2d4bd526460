// Checks on the drawing a fuzzed importer filled.
#pragma once
#include "platform/cad/cad.h"

namespace kes::fuzz {

// Calls fn with each entity of the drawing's model space, opened for reading and closed after.
template <typename Fn>
void ForEachModelSpaceEntity(AcDbDatabase& db, Fn fn) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    fn(ent);
    ent->close();
  }
  ms->close();
}

// Traps when an entity of model space holds a number the drawing's own DXF reader would refuse.
inline void TrapOnEntityOutOfRange(AcDbDatabase& db) {
  ForEachModelSpaceEntity(db, [](AcDbEntity* ent) {
    if (!kesEntityOutOfRange(ent).empty()) __builtin_trap();
  });
}

}  // namespace kes::fuzz
