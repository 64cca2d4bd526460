#include "plugin/curvetools/CurrentLayer.h"

#include <vector>

namespace {
AcDbObjectId MakeLayerCurrent(LPCTSTR name, uint16_t colorIndex) {
  AcDbObjectId previous;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return previous;
  AcDbLayerTable* table = nullptr;
  if (db->getSymbolTable(table, AcDb::kForWrite) != Acad::eOk || table == nullptr) return previous;
  AcCmColor color;
  color.setColorIndex(colorIndex);
  AcDbLayerTableRecord* record = nullptr;
  if (table->getAt(name, record, AcDb::kForWrite, false) != Acad::eOk || record == nullptr) {
    record = new AcDbLayerTableRecord;
    record->setName(name);
    record->setColor(color);
    if (table->add(record) != Acad::eOk) {
      delete record;
      table->close();
      return previous;
    }
  } else {
    record->setColor(color);
  }
  previous = db->clayer();
  const AcDbObjectId id = record->objectId();
  table->close();
  record->close();
  // The layer is made current once its record is closed.
  db->setClayer(id);
  return previous;
}
}  // namespace

AcDbObjectId SetCurLayer_Brennic() { return MakeLayerCurrent(_T("Brennic"), 1); }
AcDbObjectId SetCurLayer_BrennicHelper() { return MakeLayerCurrent(_T("Brennic-Helper"), 0); }

const LPCTSTR g_ModuleLayers[2] = {_T("Brennic"), _T("Brennic-Helper")};

namespace {
// The id of the live layer of that name in the working database (null when there is none).
AcDbObjectId LayerIdOf(AcDbDatabase* db, LPCTSTR name) {
  AcDbObjectId id;
  AcDbLayerTable* table = nullptr;
  if (db == nullptr || db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr) return id;
  if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
  table->close();
  return id;
}

// True when an entity of any block (model space, paper space, block definitions) lies on the
// layer, or the blocks cannot all be read. The last entities are looked at first: what a command
// made was appended.
bool LayerInUse(AcDbDatabase* db, AcDbObjectId layer) {
  AcDbBlockTable* blocks = nullptr;
  if (db->getSymbolTable(blocks, AcDb::kForRead) != Acad::eOk || blocks == nullptr) return true;
  AcDbSymbolTableIterator* it = nullptr;
  bool used = blocks->newIterator(it) != Acad::eOk;
  for (; !used && it != nullptr && !it->done(); it->step()) {
    AcDbObjectId blockId;
    AcDbBlockTableRecord* block = nullptr;
    if (it->getRecordId(blockId) != Acad::eOk || acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) {
      used = true;
      break;
    }
    const std::vector<AcDbObjectId>& ents = block->kesEntities();
    for (auto e = ents.rbegin(); !used && e != ents.rend(); ++e) {
      AcDbEntity* ent = nullptr;
      if (e->isErased() || acdbOpenAcDbEntity(ent, *e, AcDb::kForRead) != Acad::eOk) continue;
      used = ent->layerId() == layer;
      ent->close();
    }
    block->close();
  }
  delete it;
  blocks->close();
  return used;
}
}  // namespace

bool LayerExists(LPCTSTR name) {
  return !LayerIdOf(acdbHostApplicationServices()->workingDatabase(), name).isNull();
}

void EraseLayersIfUnused(const LPCTSTR* names, int count) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < count; ++i) {
    const AcDbObjectId id = LayerIdOf(db, names[i]);
    if (id.isNull()) continue;
    if (id == db->clayer() || LayerInUse(db, id)) return;
    ids.push_back(id);
  }
  for (const AcDbObjectId& id : ids) {
    AcDbLayerTableRecord* record = nullptr;
    if (acdbOpenObject(record, id, AcDb::kForWrite) != Acad::eOk) continue;
    record->erase();
    record->close();
  }
}
