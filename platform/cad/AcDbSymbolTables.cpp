#include "platform/cad/AcDbSymbolTables.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcRxBuiltin.h"

KES_HOST_CLASS(AcDbSymbolTableRecord, AcDbObject, nullptr, "")
KES_HOST_CLASS(AcDbSymbolTable, AcDbObject, nullptr, "")
KES_HOST_CLASS(AcDbBlockTableRecord, AcDbSymbolTableRecord,
               []() -> AcRxObject* { return new AcDbBlockTableRecord(); }, "BLOCK_RECORD")
KES_HOST_CLASS(AcDbBlockTable, AcDbSymbolTable, []() -> AcRxObject* { return new AcDbBlockTable(); }, "")
KES_HOST_CLASS(AcDbLayerTableRecord, AcDbSymbolTableRecord,
               []() -> AcRxObject* { return new AcDbLayerTableRecord(); }, "LAYER")
KES_HOST_CLASS(AcDbLayerTable, AcDbSymbolTable, []() -> AcRxObject* { return new AcDbLayerTable(); }, "")
KES_HOST_CLASS(AcDbRegAppTableRecord, AcDbSymbolTableRecord,
               []() -> AcRxObject* { return new AcDbRegAppTableRecord(); }, "APPID")
KES_HOST_CLASS(AcDbRegAppTable, AcDbSymbolTable, []() -> AcRxObject* { return new AcDbRegAppTable(); }, "")

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const char*& name) const {
  assertReadEnabled();
  name = m_name.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(char*& name) const {
  assertReadEnabled();
  name = static_cast<char*>(std::malloc(m_name.size() + 1));
  std::memcpy(name, m_name.c_str(), m_name.size() + 1);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const char* name) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (name == nullptr || *name == '\0') return Acad::eInvalidInput;
  // A name already used by another record of the same table is refused.
  if (isDatabaseResident() && !ownerId().isNull()) {
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, ownerId(), AcDb::kForRead) == Acad::eOk) {
      AcDbObjectId other;
      bool taken = table->getAt(name, other) == Acad::eOk && other != objectId();
      table->close();
      if (taken) return Acad::eDuplicateRecordName;
    }
  }
  m_name = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (AcDbObject::dwgOutFields(filer) != Acad::eOk) return filer->filerStatus();
  filer->writeString(m_name);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (AcDbObject::dwgInFields(filer) != Acad::eOk) return filer->filerStatus();
  std::string name;
  if (filer->readString(name) == Acad::eOk) m_name = name;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbObjectId& id, bool getErased) const {
  assertReadEnabled();
  id = AcDbObjectId();
  if (name == nullptr) return Acad::eInvalidInput;
  for (const AcDbObjectId& rid : m_records) {
    if (rid.isErased() && !getErased) continue;
    KesObjectStub* s = rid.stub();
    auto* rec = s && s->object ? static_cast<AcDbSymbolTableRecord*>(s->object) : nullptr;
    if (rec && strcasecmp(rec->kesName().c_str(), name) == 0) {
      id = rid;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                         bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(rec, id, mode, openErased);
}

bool AcDbSymbolTable::has(const char* name) const {
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  for (const AcDbObjectId& rid : m_records)
    if (rid == id && !rid.isErased()) return true;
  return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  return add(id, rec);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* rec) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (rec == nullptr) return Acad::eNullObjectPointer;
  if (!rec->isKindOf(recordClass())) return Acad::eWrongObjectType;
  if (rec->kesName().empty()) return Acad::eInvalidInput;
  if (has(rec->kesName().c_str())) return Acad::eDuplicateRecordName;
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  Acad::ErrorStatus es = db->addAcDbObject(id, rec);
  if (es != Acad::eOk) return es;
  rec->setOwnerId(objectId());
  m_records.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning, bool skipDeleted) const {
  assertReadEnabled();
  it = new AcDbSymbolTableIterator(m_records, skipDeleted);
  it->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

AcDbSymbolTableIterator::AcDbSymbolTableIterator(std::vector<AcDbObjectId> ids, bool skipDeleted)
    : m_ids(std::move(ids)), m_skipDeleted(skipDeleted) {}

void AcDbSymbolTableIterator::skip() {
  while (m_skipDeleted && m_index < m_ids.size() && m_ids[m_index].isErased()) ++m_index;
}

void AcDbSymbolTableIterator::start(bool, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  m_index = 0;
  skip();
}

void AcDbSymbolTableIterator::step(bool, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  if (m_index < m_ids.size()) ++m_index;
  skip();
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = m_ids[m_index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                                     bool openErased) const {
  rec = nullptr;
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenObject(rec, m_ids[m_index], mode, openErased);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (ent == nullptr) return Acad::eNullObjectPointer;
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNotInDatabase;
  Acad::ErrorStatus es = db->addAcDbObject(id, ent);
  if (es != Acad::eOk) return es;
  ent->setOwnerId(objectId());
  // An entity without a layer goes on the current layer.
  if (ent->layerId().isNull()) ent->setLayer(db->clayer());
  m_entities.push_back(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const {
  assertReadEnabled();
  it = new AcDbBlockTableRecordIterator(m_entities, skipDeleted);
  it->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> ids, bool skipDeleted)
    : m_ids(std::move(ids)), m_skipDeleted(skipDeleted) {}

void AcDbBlockTableRecordIterator::skip() {
  while (m_skipDeleted && m_index < m_ids.size() && m_ids[m_index].isErased()) ++m_index;
}

void AcDbBlockTableRecordIterator::start(bool, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  m_index = 0;
  skip();
}

void AcDbBlockTableRecordIterator::step(bool, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  if (m_index < m_ids.size()) ++m_index;
  skip();
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = m_ids[m_index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& ent, AcDb::OpenMode mode,
                                                          bool openErased) const {
  ent = nullptr;
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenObject(ent, m_ids[m_index], mode, openErased);
}

Acad::ErrorStatus AcDbBlockTable::getAt(const char* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                                        bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(rec, id, mode, openErased);
}

Acad::ErrorStatus AcDbLayerTable::getAt(const char* name, AcDbLayerTableRecord*& rec, AcDb::OpenMode mode,
                                        bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(rec, id, mode, openErased);
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (AcDbSymbolTableRecord::dwgOutFields(filer) != Acad::eOk) return filer->filerStatus();
  filer->writeUInt16(m_color.colorIndex());
  filer->writeBoolean(m_off);
  filer->writeBoolean(m_frozen);
  filer->writeBoolean(m_locked);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (AcDbSymbolTableRecord::dwgInFields(filer) != Acad::eOk) return filer->filerStatus();
  Adesk::UInt16 c = 7;
  filer->readUInt16(&c);
  filer->readBoolean(&m_off);
  filer->readBoolean(&m_frozen);
  filer->readBoolean(&m_locked);
  m_color.setColorIndex(c);
  return filer->filerStatus();
}
