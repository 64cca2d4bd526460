/*
 * Implements the open and close discipline of database objects together with their erase flag,
 * extended data, filing and cloning. An id leads to a stub and the stub to the object: the stub
 * holds the database, handle and erased flag, while the object holds its open mode, reader count
 * and extended data chain. acdbOpenObject checks both before it hands out a pointer, and close
 * undoes one such open. An object without a stub belongs to no database and counts as open for
 * everything. Opening for write, closing after a write and destroying a resident object advance
 * one global edit stamp, by which derived data can be seen to be out of date.
 */
#include "platform/cad/AcDbObject.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/KesCommandChanges.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcRxBuiltin.h"

namespace {
int gAssertFailures = 0;
// Starts at 1 and goes up by one per noted edit. Callers should compare stamps for equality only,
// since a single change to an object may advance it more than once.
std::atomic<unsigned long long> gEditStamp{1};

void reportAssert(const AcDbObject* obj, const char* what) {
  ++gAssertFailures;
  std::fprintf(stderr, "assertion: %s on a %s not open for it\n", what,
               obj->isA() ? obj->isA()->name() : "object");
}

// Splits a chain into per-application pieces (each starting at its 1001 group).
std::vector<std::pair<std::string, resbuf*>> splitByApp(resbuf* chain) {
  // Cuts the links of the given chain in place, so afterwards the pieces together own its nodes
  // and the old head reaches only the first piece. The chain must begin with a 1001 group. For
  // 1001 A, 1000 x, 1001 B, 1040 y the result is two pieces of two groups each.
  std::vector<std::pair<std::string, resbuf*>> out;
  resbuf* prev = nullptr;
  for (resbuf* rb = chain; rb != nullptr;) {
    resbuf* next = rb->rbnext;
    if (rb->restype == 1001) {
      if (prev) prev->rbnext = nullptr;
      out.emplace_back(rb->resval.rstring ? rb->resval.rstring : "", rb);
    }
    prev = rb;
    rb = next;
  }
  return out;
}

// Compares without regard to case. The casts matter because std::tolower is undefined for negative
// char values.
bool sameName(const std::string& a, const char* b) {
  if (b == nullptr || a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

int kesAssertFailures() { return gAssertFailures; }

// Relaxed order keeps the number itself consistent between threads but orders no other memory
// around it.
unsigned long long kesEditStamp() { return gEditStamp.load(std::memory_order_relaxed); }
void kesNoteEdit() { gEditStamp.fetch_add(1, std::memory_order_relaxed); }

KES_HOST_CLASS(AcDbObject, AcGiDrawable, nullptr, "")

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject() {
  if (m_stub) {
    // The stub outlives the object. Clearing this pointer makes a later acdbOpenObject on the same
    // id return ePermanentlyErased instead of reaching freed memory.
    m_stub->object = nullptr;
    if (m_stub->database != nullptr) m_stub->database->kesNoteTouched(m_stub);
    kesNoteEdit();
  }
  acutRelRb(m_xdata);
}

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(m_stub); }
AcDbDatabase* AcDbObject::database() const { return m_stub ? m_stub->database : nullptr; }
AcDbHandle AcDbObject::objectHandle() const { return m_stub ? m_stub->handle : AcDbHandle(); }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId id) {
  m_ownerId = id;
  return Acad::eOk;
}

// An object open for notify also passes this test; only kNotOpen fails it.
bool AcDbObject::isReadEnabled() const { return m_stub == nullptr || m_mode != AcDb::kNotOpen; }
bool AcDbObject::isWriteEnabled() const { return m_stub == nullptr || m_mode == AcDb::kForWrite; }
bool AcDbObject::isNotifyEnabled() const { return m_stub == nullptr || m_mode != AcDb::kNotOpen; }

void AcDbObject::assertReadEnabled() const {
  if (!isReadEnabled()) reportAssert(this, "read");
}

void AcDbObject::assertWriteEnabled(bool, bool) {
  if (!isWriteEnabled()) reportAssert(this, "write");
}

void AcDbObject::assertNotifyEnabled() const {
  if (!isNotifyEnabled()) reportAssert(this, "notify");
}

void AcDbObject::kesSetOpenMode(AcDb::OpenMode mode) {
  // The stamp moves on entering and on leaving write mode, so this test needs the old mode and
  // must run before m_mode is replaced. The same goes for toWrite below.
  if (mode == AcDb::kForWrite || m_mode == AcDb::kForWrite) kesNoteEdit();
  const bool toWrite = mode == AcDb::kForWrite && m_mode != AcDb::kForWrite;
  m_mode = mode;
  // Starts the count afresh at one reader. Further readers are added by acdbOpenObject through
  // kesAddReader, not through here.
  m_readers = mode == AcDb::kForRead ? 1 : 0;
  if (toWrite) kesNoteWriteOpen(m_stub, false);
}

Acad::ErrorStatus AcDbObject::close() {
  if (m_stub == nullptr) return Acad::eOk;
  if (m_mode == AcDb::kNotOpen) return Acad::eNotOpenForRead;
  // With three readers the first two closes only lower the count and return eOk; the third falls
  // through and really closes the object.
  if (m_mode == AcDb::kForRead && --m_readers > 0) return Acad::eOk;
  if (m_mode == AcDb::kForWrite) {
    if (m_stub->database != nullptr) {
      m_stub->database->kesNoteChange();
      m_stub->database->kesNoteTouched(m_stub);
    }
    kesNoteEdit();
  }
  m_mode = AcDb::kNotOpen;
  m_readers = 0;
  return Acad::eOk;
}

// Succeeds only for a sole reader, because other holders of the pointer rely on the object not
// changing under them. An object already open for write, or outside a database, is left as it is.
Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (m_stub == nullptr || m_mode == AcDb::kForWrite) return Acad::eOk;
  if (m_mode != AcDb::kForRead) return Acad::eNotOpenForRead;
  if (m_readers > 1) return Acad::eWasOpenForRead;
  kesSetOpenMode(AcDb::kForWrite);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (m_stub == nullptr || m_mode == AcDb::kForRead) return Acad::eOk;
  if (m_mode != AcDb::kForWrite) return Acad::eNotOpenForWrite;
  kesSetOpenMode(AcDb::kForRead);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  if (m_stub == nullptr) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (erasing && m_stub->erased) return Acad::eWasErased;
  if (!erasing && !m_stub->erased) return Acad::eWasNotErased;
  // Only the flag changes. The object stays in memory, so it can still be opened with openErased
  // and brought back by erase(false).
  m_stub->erased = erasing;
  return Acad::eOk;
}

bool AcDbObject::isErased() const { return m_stub != nullptr && m_stub->erased; }

resbuf* AcDbObject::xData(const char* appName) const {
  assertReadEnabled();
  if (appName == nullptr) return kesCopyRbChain(m_xdata);
  // Copy the piece of the named application only.
  const resbuf* start = nullptr;
  for (const resbuf* rb = m_xdata; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && sameName(rb->resval.rstring ? rb->resval.rstring : "", appName)) { start = rb; break; }
  if (start == nullptr) return nullptr;
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // The test against start lets the piece's own 1001 group through; the next 1001 group ends the
  // piece.
  for (const resbuf* rb = start; rb && (rb == start || rb->restype != 1001); rb = rb->rbnext) {
    // Works on a stack copy with its link cut, so that kesCopyRbChain copies this one group and
    // the stored chain keeps its links.
    resbuf one = *rb;
    one.rbnext = nullptr;
    resbuf* c = kesCopyRbChain(&one);
    if (tail) tail->rbnext = c; else head = c;
    tail = c;
  }
  return head;
}

// Checks the whole input before touching stored data, so any error return leaves the old data in
// place. A null chain is accepted and changes nothing; it does not clear the data.
Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (xdata == nullptr) return Acad::eOk;
  if (xdata->restype != 1001) return Acad::eInvalidInput;
  // Every group must be an extended-data group; every application must be known.
  for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
    if (rb->restype < 1000 || rb->restype > 1071) return Acad::eInvalidInput;
    if (rb->restype == 1001) {
      if (rb->resval.rstring == nullptr || *rb->resval.rstring == '\0') return Acad::eInvalidInput;
      // An object outside a database has no table to check against, so its application names are
      // accepted unregistered.
      if (AcDbDatabase* db = database()) {
        AcDbRegAppTable* t = nullptr;
        if (db->getRegAppTable(t, AcDb::kForRead) != Acad::eOk) return Acad::eRegappIdNotFound;
        bool known = t->has(rb->resval.rstring);
        t->close();
        if (!known) return Acad::eRegappIdNotFound;
      }
    }
  }
  // From here until the pieces are linked again, m_xdata no longer leads to the full chain. No
  // return may be placed in between, or data would be lost.
  auto mine = splitByApp(m_xdata);
  // Splitting alters links, so it is done on a copy and the caller's chain stays whole.
  auto given = splitByApp(kesCopyRbChain(xdata));
  for (auto& [name, chain] : given) {
    // An application named alone loses its data; otherwise its data is replaced or added.
    resbuf* piece = chain->rbnext ? chain : nullptr;
    // The lone name group is not stored, so it is released here. The null piece then overwrites
    // the old entry below, and the linking loop skips it.
    if (piece == nullptr) acutRelRb(chain);
    bool found = false;
    for (auto& [oldName, oldChain] : mine) {
      if (!sameName(oldName, name.c_str())) continue;
      // If the input names one application twice, the second piece finds the first already in the
      // list and replaces it.
      acutRelRb(oldChain);
      oldChain = piece;
      found = true;
      break;
    }
    if (!found && piece) mine.emplace_back(name, piece);
  }
  // Re-link the pieces that remain.
  m_xdata = nullptr;
  resbuf* tail = nullptr;
  for (auto& [name, chain] : mine) {
    if (chain == nullptr) continue;
    if (tail) tail->rbnext = chain; else m_xdata = chain;
    for (tail = chain; tail->rbnext; tail = tail->rbnext) {}
  }
  return Acad::eOk;
}

// Writes the number of groups, then for each its code followed by the value. The value's type is
// chosen from the code alone, and dwgInFields makes the same choice, so the two switches must
// change together.
Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  int32_t n = 0;
  for (const resbuf* rb = m_xdata; rb; rb = rb->rbnext) ++n;
  filer->writeInt32(n);
  for (const resbuf* rb = m_xdata; rb; rb = rb->rbnext) {
    filer->writeInt16(rb->restype);
    switch (kesValueKindOf(rb->restype)) {
      case KesValueKind::kString:
      case KesValueKind::kHandle: filer->writeString(rb->resval.rstring ? rb->resval.rstring : ""); break;
      case KesValueKind::kReal: filer->writeDouble(rb->resval.rreal); break;
      case KesValueKind::kPoint:
        filer->writePoint3d(AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
        break;
      case KesValueKind::kShort: filer->writeInt16(rb->resval.rint); break;
      case KesValueKind::kLong: filer->writeInt32(rb->resval.rlong); break;
      case KesValueKind::kBinary: filer->writeBChunk(rb->resval.rbinary); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  int32_t n = 0;
  if (filer->readInt32(&n) != Acad::eOk) return filer->filerStatus();
  // Rejects an implausible count before any group is allocated.
  if (n < 0 || n > 1000000) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return filer->filerStatus();
  }
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (int32_t i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    int16_t code = 0;
    if (filer->readInt16(&code) != Acad::eOk) break;
    resbuf* rb = acutNewRb(code);
    switch (kesValueKindOf(code)) {
      case KesValueKind::kString:
      case KesValueKind::kHandle: {
        std::string s;
        if (filer->readString(s) == Acad::eOk) kesRbSetString(rb, s.c_str());
        break;
      }
      case KesValueKind::kReal: filer->readDouble(&rb->resval.rreal); break;
      case KesValueKind::kPoint: {
        AcGePoint3d p;
        filer->readPoint3d(&p);
        rb->resval.rpoint[0] = p.x; rb->resval.rpoint[1] = p.y; rb->resval.rpoint[2] = p.z;
        break;
      }
      case KesValueKind::kShort: filer->readInt16(&rb->resval.rint); break;
      case KesValueKind::kLong: filer->readInt32(&rb->resval.rlong); break;
      case KesValueKind::kBinary: {
        ads_binary b{0, nullptr};
        if (filer->readBChunk(&b) == Acad::eOk) {
          rb->resval.rbinary.clen = b.clen;
          // Asks for at least one byte so that an empty chunk still has a buffer. The filer's own
          // buffer is freed once its bytes are copied.
          rb->resval.rbinary.buf = new char[b.clen > 0 ? b.clen : 1];
          if (b.clen > 0) std::memcpy(rb->resval.rbinary.buf, b.buf, b.clen);
          acdbFree(b.buf);
        }
        break;
      }
      default: break;
    }
    // The group is linked even if reading its value failed, so the release of head after the loop
    // frees it too.
    if (tail) tail->rbnext = rb; else head = rb;
    tail = rb;
  }
  if (filer->filerStatus() != Acad::eOk) {
    acutRelRb(head);
    return filer->filerStatus();
  }
  // The old data is dropped only now, after the new chain has been read in full.
  acutRelRb(m_xdata);
  m_xdata = head;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  // Object-level groups: handle, owner and reactor groups; stop at the first other group.
  while (const KesDxfGroup* g = filer->readGroup()) {
    if (g->code == 5 || g->code == 330 || g->code == 360 || g->code == 102) continue;
    // Hands the group back so that the derived class's dxfInFields reads it first.
    filer->pushBackItem();
    break;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  filer->writeAcDbHandle(AcDb::kDxfHandle, objectHandle());
  if (!m_ownerId.isNull()) filer->writeObjectId(AcDb::kDxfSoftPointerId, m_ownerId);
  return filer->filerStatus();
}

// Creates an empty object of the same runtime class, then files this one out and into it through
// the virtual methods, so derived data comes along. The owner is set by hand because the base's
// dwg fields do not carry it. The caller owns the result, which is null if creation or filing
// fails.
AcRxObject* AcDbObject::clone() const {
  AcRxClass* cls = isA();
  AcRxObject* created = cls ? cls->create() : nullptr;
  AcDbObject* copy = AcDbObject::cast(created);
  if (copy == nullptr) {
    delete created;
    return nullptr;
  }
  KesTypedDwgFiler filer(AcDb::kCopyFiler, database());
  dwgOutFields(&filer);
  // The filer was just written to its end; reading must start again at the beginning.
  filer.rewind();
  if (filer.filerStatus() != Acad::eOk || copy->dwgInFields(&filer) != Acad::eOk) {
    delete copy;
    return nullptr;
  }
  copy->m_ownerId = m_ownerId;
  return copy;
}

// Allows either up to 256 readers or one writer. On failure obj is null and the object's mode is
// unchanged.
Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  obj = nullptr;
  KesObjectStub* stub = id.stub();
  if (stub == nullptr) return Acad::eNullObjectId;
  if (stub->object == nullptr) return Acad::ePermanentlyErased;
  if (stub->erased && !openErased) return Acad::eWasErased;
  AcDbObject* o = stub->object;
  switch (mode) {
    case AcDb::kForRead:
      if (o->openMode() == AcDb::kForWrite) return Acad::eWasOpenForWrite;
      if (o->openMode() == AcDb::kForNotify) return Acad::eWasOpenForNotify;
      if (o->openMode() == AcDb::kForRead) {
        if (o->kesReaders() >= 256) return Acad::eAtMaxReaders;
        o->kesAddReader();
      } else {
        o->kesSetOpenMode(AcDb::kForRead);
      }
      break;
    case AcDb::kForWrite:
      if (o->openMode() == AcDb::kForWrite) return Acad::eWasOpenForWrite;
      if (o->openMode() == AcDb::kForRead) return Acad::eWasOpenForRead;
      if (o->openMode() == AcDb::kForNotify) return Acad::eWasOpenForNotify;
      o->kesSetOpenMode(AcDb::kForWrite);
      break;
    case AcDb::kForNotify:
      // An object that is already open is handed out with its present mode untouched.
      if (o->openMode() == AcDb::kNotOpen) o->kesSetOpenMode(AcDb::kForNotify);
      break;
    default: return Acad::eInvalidInput;
  }
  obj = o;
  return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(obj, id, mode, openErased);
}

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id) {
  // The name holds the stub's address, so it has meaning only inside this process and must not be
  // saved to a file.
  name[0] = static_cast<int64_t>(id.asOldId());
  name[1] = 0;
  return id.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  id.setFromOldId(static_cast<intptr_t>(name[0]));
  return id.isNull() ? Acad::eNullObjectId : Acad::eOk;
}
