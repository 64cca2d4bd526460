/*
 * Keeps a drawing's objects behind stubs: the database owns the stubs, each id is made from one,
 * and a map finds them by handle. An added object is bound to its stub and left open for write, so
 * the adder must close it. Changed stubs gather in a touched list until a keeper takes them, while
 * emptying or replacing the whole content draws a new serial instead. The free functions at the
 * end act on the host's working database, which is created when first asked for.
 */
#include "platform/cad/AcDbDatabase.h"

#include <atomic>

#include "platform/cad/AcDbFiler.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/KesCommandChanges.h"

namespace {
// Serials of database contents: unique over the run, so that a keeper of an index tells a new
// database (even at a freed one's address) or a replaced content from the one it followed.
std::atomic<uint64_t> gNextSerial{1};
}  // namespace

KES_HOST_CLASS(AcDbDatabase, AcRxObject, nullptr, "")

namespace {
// The drawing the host starts with; made on first use.
AcDbDatabase* gDefaultDb = nullptr;
}  // namespace

namespace {
// Adds a new record to an open table and closes it.
AcDbObjectId addRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* rec, const char* name) {
  rec->setName(name);
  AcDbObjectId id;
  // A refused record has no other owner, so it is deleted here and a null id goes back.
  if (table->add(id, rec) != Acad::eOk) {
    delete rec;
    return AcDbObjectId();
  }
  rec->close();
  return id;
}
}  // namespace

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) : m_serial(gNextSerial.fetch_add(1)) {
  // The tables are needed by every drawing; the flag only matters to a host with templates.
  (void)buildDefaultDrawing;
  buildDefaults();
}

AcDbDatabase::~AcDbDatabase() {
  clearAll();
  if (gDefaultDb == this) gDefaultDb = nullptr;
  // Peeks because workingDatabase() would create a default drawing when none is set. Clearing both
  // pointers lets the next request make a fresh one instead of reaching this destroyed database.
  AcDbHostApplicationServices* svc = acdbHostApplicationServices();
  if (svc->kesPeekWorking() == this) svc->setWorkingDatabase(nullptr);
}

// Each table joins the database before its records do and stays open for write while addRecord
// fills it; only then is it closed.
void AcDbDatabase::buildDefaults() {
  auto* bt = new AcDbBlockTable();
  addAcDbObject(m_blockTableId, bt);
  m_modelSpaceId = addRecord(bt, new AcDbBlockTableRecord(), ACDB_MODEL_SPACE);
  m_paperSpaceId = addRecord(bt, new AcDbBlockTableRecord(), ACDB_PAPER_SPACE);
  bt->close();

  auto* lt = new AcDbLayerTable();
  addAcDbObject(m_layerTableId, lt);
  m_clayer = addRecord(lt, new AcDbLayerTableRecord(), "0");
  lt->close();

  auto* rt = new AcDbRegAppTable();
  addAcDbObject(m_regAppTableId, rt);
  addRecord(rt, new AcDbRegAppTableRecord(), "ACAD");
  rt->close();
}

void AcDbDatabase::clearAll() {
  kesNoteEdit();
  m_serial = gNextSerial.fetch_add(1);
  // The list holds raw stub pointers, so it must be emptied before the stubs are freed below.
  m_touched.clear();
  // What a running command kept of the objects, and the undo history, go with them.
  kesForgetUndo(this);
  for (auto& stub : m_stubs) {
    AcDbObject* obj = stub->object;
    // The object is unbound before its delete, so it no longer counts as resident and does not
    // report its own deletion to a database that is being emptied.
    stub->object = nullptr;
    if (obj) {
      obj->kesBind(nullptr);
      delete obj;
    }
  }
  m_stubs.clear();
  m_byHandle.clear();
  m_nextHandle = AcDbHandle(1);
  m_blockTableId = m_layerTableId = m_regAppTableId = m_modelSpaceId = m_paperSpaceId = m_clayer = AcDbObjectId();
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* obj) {
  if (obj == nullptr) return Acad::eNullObjectPointer;
  if (obj->isDatabaseResident()) return Acad::eAlreadyInDb;
  kesBeforeNewHandle(this);
  auto stub = std::make_unique<KesObjectStub>();
  stub->database = this;
  stub->object = obj;
  stub->handle = m_nextHandle;
  ++m_nextHandle;
  // The map and the id hold the stub's address. It stays the same when the unique_ptr moves into
  // m_stubs and when that vector grows.
  m_byHandle[stub->handle.value()] = stub.get();
  obj->kesBind(stub.get());
  kesNoteWriteOpen(stub.get(), true);
  obj->kesSetOpenMode(AcDb::kForWrite);
  id = AcDbObjectId(stub.get());
  m_stubs.push_back(std::move(stub));
  return Acad::eOk;
}

// A handle can get its stub before its object is read, so references to later objects resolve at
// once; kesAddWithHandle fills the stub afterwards. A stub without an object therefore counts as
// found.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& h) {
  id = AcDbObjectId();
  if (h.isNull()) return Acad::eInvalidInput;
  if (KesObjectStub* s = kesFindStub(h)) {
    id = AcDbObjectId(s);
    return Acad::eOk;
  }
  if (!createIfNotFound) return Acad::eUnknownHandle;
  auto stub = std::make_unique<KesObjectStub>();
  stub->database = this;
  stub->handle = h;
  m_byHandle[h.value()] = stub.get();
  // Keeps the next handle above every one taken: with 12 next, handle 40 moves it to 41, while
  // handle 5 leaves it alone.
  if (!(h < m_nextHandle)) m_nextHandle = AcDbHandle(h.value() + 1);
  id = AcDbObjectId(stub.get());
  m_stubs.push_back(std::move(stub));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::kesAddWithHandle(AcDbObjectId& id, AcDbObject* obj, const AcDbHandle& h) {
  if (obj == nullptr) return Acad::eNullObjectPointer;
  if (obj->isDatabaseResident()) return Acad::eAlreadyInDb;
  if (h.isNull()) return Acad::eInvalidInput;
  Acad::ErrorStatus es = getAcDbObjectId(id, true, h);
  if (es != Acad::eOk) return es;
  KesObjectStub* stub = id.stub();
  // An empty stub is a reference waiting for its object and is filled, which makes ids given out
  // earlier lead to it. An occupied one is refused, and obj stays with the caller.
  if (stub->object != nullptr) return Acad::eDuplicateKey;
  stub->object = obj;
  obj->kesBind(stub);
  kesNoteWriteOpen(stub, true);
  obj->kesSetOpenMode(AcDb::kForWrite);
  return Acad::eOk;
}

void AcDbDatabase::kesSetTables(AcDbObjectId blockTable, AcDbObjectId layerTable, AcDbObjectId regAppTable,
                                AcDbObjectId modelSpace, AcDbObjectId paperSpace, AcDbObjectId clayer) {
  m_blockTableId = blockTable;
  m_layerTableId = layerTable;
  m_regAppTableId = regAppTable;
  m_modelSpaceId = modelSpace;
  m_paperSpaceId = paperSpace;
  m_clayer = clayer;
}

KesObjectStub* AcDbDatabase::kesFindStub(const AcDbHandle& h) const {
  auto it = m_byHandle.find(h.value());
  return it == m_byHandle.end() ? nullptr : it->second;
}

void AcDbDatabase::kesRestoreHandseed(const AcDbHandle& h, const std::function<bool(const KesObjectStub*)>& reusable) {
  m_nextHandle = h;
  // Walks down from the highest handle and stops at the first that may not be reused, as lower
  // ones cannot ask for more. With h = 10, a reusable 14 and a fixed 12, the next handle becomes
  // 13.
  for (auto it = m_byHandle.rbegin(); it != m_byHandle.rend(); ++it) {
    if (reusable(it->second)) continue;
    if (!(AcDbHandle(it->first) < m_nextHandle)) m_nextHandle = AcDbHandle(it->first + 1);
    break;
  }
}

void AcDbDatabase::kesReleaseHandle(KesObjectStub* stub) {
  auto it = m_byHandle.find(stub->handle.value());
  // The handle may already belong to a newer stub, whose entry must stay. The released stub itself
  // remains in m_stubs.
  if (it != m_byHandle.end() && it->second == stub) m_byHandle.erase(it);
}

std::vector<AcDbObjectId> AcDbDatabase::kesTakeTouched() {
  std::vector<AcDbObjectId> out;
  out.reserve(m_touched.size());
  for (KesObjectStub* s : m_touched) {
    // Clearing the flag lets a later change list the object again. Ids of deleted objects are
    // handed out too, so the keeper can drop them.
    s->touched = false;
    out.emplace_back(s);
  }
  m_touched.clear();
  return out;
}

void AcDbDatabase::kesNoteTouched(KesObjectStub* stub) {
  if (stub == nullptr || stub->touched) return;
  stub->touched = true;
  m_touched.push_back(stub);
}

void AcDbDatabase::kesObjectDeleted(KesObjectStub* stub) {
  // Only the object pointer goes; the stub stays, so ids made from it can still be asked and find
  // no object.
  if (stub) stub->object = nullptr;
  kesNoteTouched(stub);
  kesNoteEdit();
}

// Moves the stubs rather than copying objects, so their addresses, and the ids made from them,
// carry over. other must be a different database, since clearAll runs first; it ends up without
// objects or tables.
void AcDbDatabase::kesTakeContentOf(AcDbDatabase& other) {
  clearAll();
  kesForgetUndo(&other);
  kesNoteEdit();
  m_stubs = std::move(other.m_stubs);
  m_byHandle = std::move(other.m_byHandle);
  for (auto& s : m_stubs) {
    s->database = this;
    s->touched = false;  // this content is new as a whole
  }
  // These pointers now name stubs owned by this database, so other must not hand them out.
  other.m_touched.clear();
  m_nextHandle = other.m_nextHandle;
  m_blockTableId = other.m_blockTableId;
  m_layerTableId = other.m_layerTableId;
  m_regAppTableId = other.m_regAppTableId;
  m_modelSpaceId = other.m_modelSpaceId;
  m_paperSpaceId = other.m_paperSpaceId;
  m_clayer = other.m_clayer;
  m_ucsOrigin = other.m_ucsOrigin;
  m_ucsX = other.m_ucsX;
  m_ucsY = other.m_ucsY;
  other.m_stubs.clear();
  other.m_byHandle.clear();
  other.m_nextHandle = AcDbHandle(1);
  other.m_blockTableId = other.m_layerTableId = other.m_regAppTableId = AcDbObjectId();
  other.m_modelSpaceId = other.m_paperSpaceId = other.m_clayer = AcDbObjectId();
}

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
  table = nullptr;
  return acdbOpenObject(table, m_blockTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
  table = nullptr;
  return acdbOpenObject(table, m_layerTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode) {
  table = nullptr;
  return acdbOpenObject(table, m_regAppTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId) {
  AcDbLayerTableRecord* rec = nullptr;
  if (layerId.database() != this) return Acad::eWrongDatabase;
  // The open only proves that the id leads to a readable layer record, which is closed again at
  // once.
  Acad::ErrorStatus es = acdbOpenObject(rec, layerId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  rec->close();
  m_clayer = layerId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xDir, const AcGeVector3d& yDir) {
  // Checked before any member is written, so a refused system leaves the old one in force. Unit,
  // perpendicular axes keep lengths unchanged in ucsToWorld.
  if (xDir.isZeroLength() || yDir.isZeroLength() || !xDir.isPerpendicularTo(yDir, AcGeTol()))
    return Acad::eInvalidInput;
  m_ucsOrigin = origin;
  m_ucsX = xDir.normal();
  m_ucsY = yDir.normal();
  return Acad::eOk;
}

AcGeMatrix3d AcDbDatabase::ucsToWorld() const {
  // Z is not stored but derived as X cross Y, which keeps the system right-handed.
  return AcGeMatrix3d().setCoordSystem(m_ucsOrigin, m_ucsX, m_ucsY, m_ucsX.crossProduct(m_ucsY));
}

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const {
  if (m_working == nullptr) {
    // The default drawing is kept apart from the working one, so resetting the working database to
    // null returns to the same default while it lives.
    if (gDefaultDb == nullptr) gDefaultDb = new AcDbDatabase();
    m_working = gDefaultDb;
  }
  return m_working;
}

void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* db) { m_working = db; }

AcDbHostApplicationServices* acdbHostApplicationServices() {
  static AcDbHostApplicationServices services;
  return &services;
}

namespace {
// A vector is turned but not shifted by the origin: with origin (10,0,0) and X along world Y,
// (1,0,0) becomes (10,1,0) as a point and (0,1,0) as a vector. The result is complete before to is
// written, so from and to may be the same array.
int transformAds(const AcGeMatrix3d& m, const ads_point from, ads_point to, int vec) {
  if (vec) {
    AcGeVector3d v = m * AcGeVector3d(from[0], from[1], from[2]);
    to[0] = v.x; to[1] = v.y; to[2] = v.z;
  } else {
    AcGePoint3d p = m * AcGePoint3d(from[0], from[1], from[2]);
    to[0] = p.x; to[1] = p.y; to[2] = p.z;
  }
  return RTNORM;
}
}  // namespace

int acdbUcs2Wcs(const ads_point from, ads_point to, int vec) {
  return transformAds(acdbHostApplicationServices()->workingDatabase()->ucsToWorld(), from, to, vec);
}

int acdbWcs2Ucs(const ads_point from, ads_point to, int vec) {
  return transformAds(acdbHostApplicationServices()->workingDatabase()->ucsToWorld().inverse(), from, to, vec);
}

int acdbRegApp(const char* appName) {
  if (appName == nullptr || *appName == '\0') return RTERROR;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return RTERROR;
  // A name already registered counts as success, so calling this repeatedly adds no second record.
  if (!table->has(appName)) {
    auto* rec = new AcDbRegAppTableRecord();
    rec->setName(appName);
    if (table->add(rec) == Acad::eOk) rec->close();
    else delete rec;
  }
  table->close();
  return RTNORM;
}
