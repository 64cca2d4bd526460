#include "plugin/curvetools/CurrentLayer.h"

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
