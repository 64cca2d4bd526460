// Visits every entity of model space of the working drawing, each opened for reading and closed
// after the visit; the visit answers false to stop early.
#pragma once
#include "platform/cad/cad.h"

namespace legacy {
template <typename F>
void ForEachModelSpaceEntity(F&& visit) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecord* space = nullptr;
  const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
  table->close();
  if (es != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (space->newIterator(it) == Acad::eOk) {
    bool go = true;
    for (; go && !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      go = visit(ent);
      ent->close();
    }
    delete it;
  }
  space->close();
}
}  // namespace legacy
