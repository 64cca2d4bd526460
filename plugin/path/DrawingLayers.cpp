/*
 * Creates a missing layer and adds new entities to model space, opening each database object only
 * briefly and closing it before returning.
 */
#include "plugin/path/DrawingLayers.h"

bool EnsureLayer(AcDbDatabase* db, const char* name, int colourIndex) {
  if (db == nullptr) return false;
  AcDbLayerTable* layers = nullptr;
  if (db->getLayerTable(layers, AcDb::kForRead) != Acad::eOk) return false;
  bool ok = layers->has(name);
  // The table was opened for read, so write access is requested only when the layer is missing; a
  // refused upgrade leaves ok false.
  if (!ok && layers->upgradeOpen() == Acad::eOk) {
    AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    AcCmColor colour;
    colour.setColorIndex(colourIndex);
    rec->setColor(colour);
    AcDbObjectId id;
    ok = layers->add(id, rec) == Acad::eOk;
    // Once added, the record belongs to the database and is only closed; a rejected one is still
    // ours to delete.
    if (ok) rec->close();
    else delete rec;
  }
  layers->close();
  return ok;
}

bool AppendToModelSpace(AcDbEntity* entity, AcDbObjectId* outId) {
  if (entity == nullptr) return false;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  AcDbBlockTableRecord* space = nullptr;
  bool open = false;
  if (db != nullptr && db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
    open = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) == Acad::eOk && space != nullptr;
    table->close();
  }
  AcDbObjectId id;
  const bool added = open && space->appendAcDbEntity(id, entity) == Acad::eOk;
  if (open) space->close();
  // A non-null entity is consumed either way, so callers must not use the pointer afterwards;
  // outId stays untouched on failure.
  if (!added) {
    delete entity;
    return false;
  }
  if (outId != nullptr) *outId = id;
  entity->close();
  return true;
}
