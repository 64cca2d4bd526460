#include "plugin/path/DrawingLayers.h"

bool EnsureLayer(AcDbDatabase* db, const char* name, int colourIndex) {
  if (db == nullptr) return false;
  AcDbLayerTable* layers = nullptr;
  if (db->getLayerTable(layers, AcDb::kForRead) != Acad::eOk) return false;
  bool ok = layers->has(name);
  if (!ok && layers->upgradeOpen() == Acad::eOk) {
    AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    AcCmColor colour;
    colour.setColorIndex(colourIndex);
    rec->setColor(colour);
    AcDbObjectId id;
    ok = layers->add(id, rec) == Acad::eOk;
    if (ok) rec->close();
    else delete rec;
  }
  layers->close();
  return ok;
}
