// The stand-in's own drawing file: a header, the layer and application tables, and every
// block definition (name, base point, entities) and model-space entity by class name through its
// drawing filer, all as typed filer items.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "platform/cad/AcDbBlockReference.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/ReadOnlyTarget.h"
#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/win/file_failures.h"
#include "platform/win/paths.h"
#include "platform/win/replace_file.h"

namespace {
const char kMagic[] = "KESDWG\x01\n";
// sizeof counts the terminating null, which is not written: 9 - 1 = 8 bytes at the head of the
// file.
constexpr size_t kMagicLen = sizeof(kMagic) - 1;
// Version 2 adds the block definitions; version 1 files (no blocks) are still read.
constexpr int32_t kFormatVersion = 2;

// Keeps the order and drops invalid and erased ids. Callers take their counts from the filtered
// list, so the count in the file matches the objects that follow it.
std::vector<AcDbObjectId> liveIds(const std::vector<AcDbObjectId>& ids) {
  std::vector<AcDbObjectId> out;
  for (const AcDbObjectId& id : ids)
    if (id.isValid() && !id.isErased()) out.push_back(id);
  return out;
}

// What the file writer refuses to write: the object's class and handle, named in *why.
void nameRefused(const AcDbObject* obj, const AcDbObjectId& id, std::string* why) {
  // Only the first refused object is named: once *why holds text, later calls leave it alone.
  if (why == nullptr || !why->empty()) return;
  char h[20];
  id.handle().getIntoAsciiBuffer(h);
  *why = std::string(obj->isA()->name()) + " (handle " + h + ") holds a number that is not finite";
}

// Writes one object: its handle, then its own fields.
Acad::ErrorStatus writeObject(KesTypedDwgFiler& f, const AcDbObjectId& id, std::string* why = nullptr) {
  AcDbObject* obj = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(obj, id, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  // The handle goes before the fields because readObject must register the object under it before
  // reading them. The filer's own status is asked as well, since dwgOutFields can return eOk after
  // a write the filer refused.
  f.writeAcDbHandle(id.handle());
  es = obj->dwgOutFields(&f);
  if (es == Acad::eOk) es = f.filerStatus();
  if (es == Acad::eInvalidInput) nameRefused(obj, id, why);
  obj->close();
  return es;
}

// Reads one object of a known class into the database under its stored handle.
Acad::ErrorStatus readObject(KesTypedDwgFiler& f, AcDbDatabase& db, AcDbObject* obj, AcDbObjectId& id) {
  // Takes ownership of obj. Until kesAddWithHandle succeeds, a failure deletes it here; afterwards
  // the database holds it, so a failure in its fields only closes it and leaves it there for the
  // caller to discard with the database.
  AcDbHandle h;
  if (f.readAcDbHandle(&h) != Acad::eOk) {
    delete obj;
    return f.filerStatus();
  }
  Acad::ErrorStatus es = db.kesAddWithHandle(id, obj, h);
  if (es != Acad::eOk) {
    delete obj;
    return es;
  }
  es = obj->dwgInFields(&f);
  obj->close();
  if (es == Acad::eOk) es = f.filerStatus();
  return es;
}

// A count, then each entity by class name and its fields.
Acad::ErrorStatus writeEntities(KesTypedDwgFiler& f, const std::vector<AcDbObjectId>& ents, std::string* why) {
  f.writeInt32(static_cast<int32_t>(ents.size()));
  for (const AcDbObjectId& id : ents) {
    // The class name comes first so that readEntities can create the right object before it reads
    // a handle or a field. The ids must be live ones, as liveIds gives them, because the stub's
    // object is used without a check.
    f.writeString(id.stub()->object->isA()->name());
    Acad::ErrorStatus es = writeObject(f, id, why);
    if (es != Acad::eOk) return es;
  }
  return f.filerStatus();
}

// Reads the entities written by writeEntities into a block record (open for write).
Acad::ErrorStatus readEntities(KesTypedDwgFiler& f, AcDbDatabase& db, AcDbBlockTableRecord* owner, AcDbObjectId ownerId) {
  int32_t n = 0;
  if (f.readInt32(&n) != Acad::eOk) return f.filerStatus();
  if (n < 0) return Acad::eDwgObjectImproperlyRead;
  for (int32_t i = 0; i < n; ++i) {
    std::string cls;
    if (f.readString(cls) != Acad::eOk) return f.filerStatus();
    AcRxObject* made = acrxCreateObject(cls.c_str());
    // The cast gives null both for an unknown class and for a class that is no entity. Either ends
    // the whole read: entities are stored without a length, so there is no way to skip to the next
    // one.
    AcDbEntity* ent = AcDbEntity::cast(made);
    if (ent == nullptr) {
      delete made;
      return Acad::eUnknownClass;
    }
    AcDbObjectId id;
    Acad::ErrorStatus es = readObject(f, db, ent, id);
    if (es != Acad::eOk) return es;
    // The owner lists the entity and the entity names its owner; both sides are set here.
    // readObject has closed the entity, so it is opened again for the second.
    owner->kesAdopt(id);
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
      e->setOwnerId(ownerId);
      e->close();
    }
  }
  return Acad::eOk;
}

// Files the table's handle, the record count and the records. No class name is stored, as
// readTable knows the record type from its template argument. The ids are copied out so that the
// table is closed before its records are opened.
Acad::ErrorStatus writeTable(KesTypedDwgFiler& f, AcDbObjectId tableId) {
  AcDbSymbolTable* t = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(t, tableId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  std::vector<AcDbObjectId> recs = liveIds(t->kesRecords());
  t->close();
  f.writeAcDbHandle(tableId.handle());
  f.writeInt32(static_cast<int32_t>(recs.size()));
  for (const AcDbObjectId& id : recs)
    if ((es = writeObject(f, id)) != Acad::eOk) return es;
  return f.filerStatus();
}

template <typename Table, typename Record>
Acad::ErrorStatus readTable(KesTypedDwgFiler& f, AcDbDatabase& db, AcDbObjectId& tableId,
                            std::vector<AcDbObjectId>* recIds = nullptr) {
  AcDbHandle h;
  if (f.readAcDbHandle(&h) != Acad::eOk) return f.filerStatus();
  auto* table = new Table();
  // Before this call succeeds the table is deleted on failure; after it the database holds the
  // table, and every way out closes it instead. It stays open through the loop because each record
  // read is adopted into it.
  Acad::ErrorStatus es = db.kesAddWithHandle(tableId, table, h);
  if (es != Acad::eOk) {
    delete table;
    return es;
  }
  int32_t n = 0;
  if (f.readInt32(&n) != Acad::eOk) { table->close(); return f.filerStatus(); }
  if (n < 0) { table->close(); return Acad::eDwgObjectImproperlyRead; }
  for (int32_t i = 0; i < n; ++i) {
    AcDbObjectId rid;
    es = readObject(f, db, new Record(), rid);
    if (es != Acad::eOk) { table->close(); return es; }
    table->kesAdopt(rid);
    AcDbObject* rec = nullptr;
    if (acdbOpenObject(rec, rid, AcDb::kForWrite) == Acad::eOk) {
      rec->setOwnerId(tableId);
      rec->close();
    }
    if (recIds) recIds->push_back(rid);
  }
  table->close();
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::saveAs(const char* fileName, std::string* errorMessage) {
  if (fileName == nullptr) return Acad::eInvalidInput;
  // A number that is not finite is refused with the object holding it; the file stays as it was.
  if (errorMessage) errorMessage->clear();
  // Everything is filed into memory first and the disk is touched only by the last call, so any
  // early return leaves an existing file alone. Items carry no names or offsets: a change in their
  // order here needs the same change in readInto, and a new format version if older files are to
  // stay readable.
  KesTypedDwgFiler f(AcDb::kFileFiler, this);
  f.writeInt32(kFormatVersion);
  f.writeAcDbHandle(m_nextHandle);
  f.writePoint3d(m_ucsOrigin);
  f.writeVector3d(m_ucsX);
  f.writeVector3d(m_ucsY);
  Acad::ErrorStatus es;
  if ((es = writeTable(f, m_layerTableId)) != Acad::eOk) return es;
  f.writeHardPointerId(m_clayer);
  if ((es = writeTable(f, m_regAppTableId)) != Acad::eOk) return es;
  // Blocks: the table and its two space records (by handle); entities follow.
  f.writeAcDbHandle(m_blockTableId.handle());
  f.writeAcDbHandle(m_modelSpaceId.handle());
  f.writeAcDbHandle(m_paperSpaceId.handle());
  AcDbBlockTable* bt = nullptr;
  if ((es = acdbOpenObject(bt, m_blockTableId, AcDb::kForRead)) != Acad::eOk) return es;
  std::vector<AcDbObjectId> blocks;
  // The two space records are left out because readInto creates them itself from the handles
  // written above. A table holding both spaces and two live user blocks gives a count of 2.
  for (const AcDbObjectId& id : liveIds(bt->kesRecords()))
    if (id != m_modelSpaceId && id != m_paperSpaceId) blocks.push_back(id);
  bt->close();
  f.writeInt32(static_cast<int32_t>(blocks.size()));
  for (const AcDbObjectId& id : blocks) {
    AcDbBlockTableRecord* rec = nullptr;
    if ((es = acdbOpenObject(rec, id, AcDb::kForRead)) != Acad::eOk) return es;
    f.writeAcDbHandle(id.handle());
    f.writeString(rec->kesName());
    f.writePoint3d(rec->origin());
    // The ids are copied so that the record can be closed before writeEntities opens the entities
    // one by one.
    const std::vector<AcDbObjectId> ents = liveIds(rec->kesEntities());
    rec->close();
    if ((es = writeEntities(f, ents, errorMessage)) != Acad::eOk) return es;
  }
  AcDbBlockTableRecord* ms = nullptr;
  if ((es = acdbOpenObject(ms, m_modelSpaceId, AcDb::kForRead)) != Acad::eOk) return es;
  std::vector<AcDbObjectId> ents = liveIds(ms->kesEntities());
  ms->close();
  if ((es = writeEntities(f, ents, errorMessage)) != Acad::eOk) return es;
  // An end marker that readInto insists on, so a body cut short or read out of step is not taken
  // for a complete drawing.
  f.writeString("EOF");
  if (f.filerStatus() != Acad::eOk) {
    if (errorMessage && errorMessage->empty() && f.filerStatus() == Acad::eInvalidInput)
      *errorMessage = "the drawing holds a number that is not finite";
    return f.filerStatus();
  }
  std::string bytes(kMagic, kMagicLen);
  bytes.append(reinterpret_cast<const char*>(f.data()), f.size());
  return kesWriteDrawingFile(fileName, bytes, errorMessage);
}

namespace {
// Expects an emptied database and fills it in the order saveAs wrote. On failure the database is
// left partly filled, without its tables set, so the caller must throw it away.
Acad::ErrorStatus readInto(AcDbDatabase& db, const std::vector<uint8_t>& bytes) {
  KesTypedDwgFiler f(bytes, AcDb::kFileFiler, &db);
  int32_t version = 0;
  AcDbHandle seed;
  AcGePoint3d org;
  AcGeVector3d ux, uy;
  f.readInt32(&version);
  // The reads above are not checked one by one; the filer's status is asked once before any of
  // their values is used.
  if (f.filerStatus() != Acad::eOk) return f.filerStatus();
  if (version != 1 && version != kFormatVersion) return Acad::eBadDwgHeader;
  f.readAcDbHandle(&seed);
  f.readPoint3d(&org);
  f.readVector3d(&ux);
  f.readVector3d(&uy);
  if (f.filerStatus() != Acad::eOk) return f.filerStatus();

  AcDbObjectId layerTable, regAppTable, blockTable, modelSpace, paperSpace;
  Acad::ErrorStatus es = readTable<AcDbLayerTable, AcDbLayerTableRecord>(f, db, layerTable);
  if (es != Acad::eOk) return es;
  AcDbHardPointerId clayer;
  if (f.readHardPointerId(&clayer) != Acad::eOk) return f.filerStatus();
  if ((es = readTable<AcDbRegAppTable, AcDbRegAppTableRecord>(f, db, regAppTable)) != Acad::eOk) return es;

  AcDbHandle hBt, hMs, hPs;
  f.readAcDbHandle(&hBt);
  f.readAcDbHandle(&hMs);
  f.readAcDbHandle(&hPs);
  if (f.filerStatus() != Acad::eOk) return f.filerStatus();
  auto* bt = new AcDbBlockTable();
  auto* ms = new AcDbBlockTableRecord();
  auto* ps = new AcDbBlockTableRecord();
  ms->setName(ACDB_MODEL_SPACE);
  ps->setName(ACDB_PAPER_SPACE);
  // Ownership passes one object at a time: at each failure, those not yet added are deleted and
  // those the database already holds are closed.
  if ((es = db.kesAddWithHandle(blockTable, bt, hBt)) != Acad::eOk) { delete bt; delete ms; delete ps; return es; }
  if ((es = db.kesAddWithHandle(modelSpace, ms, hMs)) != Acad::eOk) { delete ms; delete ps; bt->close(); return es; }
  if ((es = db.kesAddWithHandle(paperSpace, ps, hPs)) != Acad::eOk) { delete ps; bt->close(); ms->close(); return es; }
  bt->kesAdopt(modelSpace);
  bt->kesAdopt(paperSpace);
  ms->setOwnerId(blockTable);
  ps->setOwnerId(blockTable);
  // Nothing more is read into paper space, so it closes now. Model space stays open for write,
  // since its entities come after all the blocks and are adopted into it.
  ps->close();
  int32_t blockCount = 0;
  // A version 1 file has no count here, so nothing is read, blockCount stays 0 and the next item
  // is model space's entity count.
  if (version >= 2 && (f.readInt32(&blockCount) != Acad::eOk || blockCount < 0)) es = Acad::eDwgObjectImproperlyRead;
  // Failures in the loop are kept in es instead of returning, so that the block table and model
  // space are still closed below.
  for (int32_t i = 0; es == Acad::eOk && i < blockCount; ++i) {
    AcDbHandle h;
    std::string name;
    AcGePoint3d origin;
    f.readAcDbHandle(&h);
    f.readString(name);
    f.readPoint3d(&origin);
    if ((es = f.filerStatus()) != Acad::eOk) break;
    auto* rec = new AcDbBlockTableRecord();
    rec->setName(name.c_str());
    rec->setOrigin(origin);
    AcDbObjectId id;
    if ((es = db.kesAddWithHandle(id, rec, h)) != Acad::eOk) {
      delete rec;
      break;
    }
    bt->kesAdopt(id);
    rec->setOwnerId(blockTable);
    es = readEntities(f, db, rec, id);
    rec->close();
  }
  bt->close();
  if (es == Acad::eOk) es = readEntities(f, db, ms, modelSpace);
  if (es != Acad::eOk) {
    ms->close();
    return es != Acad::eOk ? es : f.filerStatus();
  }
  ms->close();
  std::string end;
  if (f.readString(end) != Acad::eOk) return f.filerStatus();
  // Items left over after the marker are refused too, as they mean the file was not read the way
  // it was written.
  if (end != "EOF" || !f.atEnd()) return Acad::eDwgObjectImproperlyRead;
  // The tables, current layer, UCS and handle seed are set only once the whole body has been read
  // and its end confirmed.
  db.kesSetTables(blockTable, layerTable, regAppTable, modelSpace, paperSpace, clayer);
  db.setUcs(org, ux, uy);
  db.kesRaiseHandseed(seed);
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::readDwgFile(const char* fileName) {
  if (fileName == nullptr) return Acad::eInvalidInput;
  std::ifstream in(kes::MapPath(fileName), std::ios::binary);
  if (!in) return Acad::eFileNotFound;
  std::vector<uint8_t> all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size is tested first, so memcmp does not run past the end of a short file: one of 5 bytes
  // is a bad header, as is an empty one.
  if (all.size() < kMagicLen || std::memcmp(all.data(), kMagic, kMagicLen) != 0) return Acad::eBadDwgHeader;
  std::vector<uint8_t> body(all.begin() + kMagicLen, all.end());
  // Read into a database of its own; only a complete read replaces this one's content.
  auto fresh = std::make_unique<AcDbDatabase>();
  // readInto brings its own tables and space records under their stored handles, so it starts from
  // an emptied database.
  fresh->kesMakeEmpty();
  Acad::ErrorStatus es = readInto(*fresh, body);
  if (es != Acad::eOk) return es;
  // References that would place more than the budget are left out and told.
  const long long cut = kesBoundPlacedEntities(*fresh);
  kesTakeContentOf(*fresh);
  // Set on every successful read, so notes from an earlier import do not linger. A cut of 1 gives
  // "1 entity not imported: 1 INSERT", a cut of 3 "3 entities not imported: 3 INSERT".
  m_importNotes = cut == 0 ? std::string()
                           : std::to_string(cut) + (cut == 1 ? " entity" : " entities") + " not imported: " +
                                 std::to_string(cut) + " INSERT";
  return Acad::eOk;
}

// True means the save must stop, with the reason in *errorMessage. A null name is not refused
// here.
bool kesRefuseReadOnlyTarget(const char* fileName, std::string* errorMessage) {
  // A read-only drawing is kept, as the attribute asks (the new file would replace it by name).
  if (fileName == nullptr || !kes::IsReadOnlyFile(kes::MapPath(fileName))) return false;
  // No system call has failed at this point, so EACCES is passed in place of errno.
  if (errorMessage) *errorMessage = kes::SaveFailureReason(fileName, EACCES);
  return true;
}

Acad::ErrorStatus kesWriteDrawingFile(const char* fileName, const std::string& bytes, std::string* errorMessage) {
  if (kesRefuseReadOnlyTarget(fileName, errorMessage)) return Acad::eFileAccessErr;
  const std::string path = kes::MapPath(fileName);
  if (kes::WriteFileReplacing(path, bytes)) {
    if (errorMessage) errorMessage->clear();
    return Acad::eOk;
  }
  // errno still belongs to the failed write here; a call put in between could overwrite it and
  // give the wrong reason.
  if (errorMessage) *errorMessage = kes::SaveFailureReason(fileName, errno);
  return Acad::eFileAccessErr;
}
