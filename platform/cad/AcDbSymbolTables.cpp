/*
 * Keeps named records in tables, and entities in block records, as lists of object ids in the
 * order they were added. A table finds names through an index from the case-folded name to
 * positions in m_records, and a rename must pass through assignName so that the owning table can
 * move the entry. New objects are first added to the database and given their owner, and only then
 * listed. Iterators walk a copy of the list, and erased ids stay in the lists and are skipped or
 * refused at lookup. Block records also cache their extents until the edit stamp changes.
 */
#include "platform/cad/AcDbSymbolTables.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/cad/AcDbBlockReference.h"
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

namespace {
// Both iterators walk a copy of their owner's ids the same way.
void passErased(const std::vector<AcDbObjectId>& ids, size_t& index, bool skipDeleted) {
  while (skipDeleted && index < ids.size() && ids[index].isErased()) ++index;
}

// Restarts or advances an iterator. The given skipDeleted is stored as well, so that a later
// skip() follows the latest choice. At the end the index stays at ids.size(), however often it is
// stepped.
void moveTo(const std::vector<AcDbObjectId>& ids, size_t& index, bool& skipField, bool skipDeleted, bool restart) {
  skipField = skipDeleted;
  if (restart) index = 0;
  else if (index < ids.size()) ++index;
  passErased(ids, index, skipDeleted);
}

// An index past the last id is how an iterator at its end shows itself: eInvalidIndex, with id
// left unchanged.
Acad::ErrorStatus idAt(const std::vector<AcDbObjectId>& ids, size_t index, AcDbObjectId& id) {
  if (index >= ids.size()) return Acad::eInvalidIndex;
  id = ids[index];
  return Acad::eOk;
}

template <class T>
Acad::ErrorStatus openAt(const std::vector<AcDbObjectId>& ids, size_t index, T*& obj, AcDb::OpenMode mode,
                         bool openErased) {
  // Cleared first, so that the caller holds nullptr and not an old pointer when the index is past
  // the end.
  obj = nullptr;
  if (index >= ids.size()) return Acad::eInvalidIndex;
  return acdbOpenObject(obj, ids[index], mode, openErased);
}

// A record looked up by name and opened as its table's own record class.
template <class T>
Acad::ErrorStatus openNamed(const AcDbSymbolTable* table, const char* name, T*& rec, AcDb::OpenMode mode,
                            bool openErased) {
  rec = nullptr;
  AcDbObjectId id;
  // openErased applies to the lookup as well as to the opening, so an erased record is not found
  // by name unless it is asked for.
  Acad::ErrorStatus es = table->getAt(name, id, openErased);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(rec, id, mode, openErased);
}

// A byte as strcasecmp folds it in the C locale: only A-Z change.
inline unsigned char folded(char c) {
  // Taken as unsigned so that bytes above 127 do not turn negative. They are returned unchanged,
  // so accented letters in UTF-8 match only in the same case.
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// A record's name as strcasecmp sees it (up to its first zero byte); nullptr for a record
// without an object.
const std::string* nameOf(const AcDbObjectId& id) {
  // The cast relies on the ids of a table being those of symbol table records. The pointer
  // returned is to the record's own string, so its text changes with the next rename.
  KesObjectStub* s = id.stub();
  if (s == nullptr || s->object == nullptr) return nullptr;
  return &static_cast<AcDbSymbolTableRecord*>(s->object)->kesName();
}

// The view ends at the first zero byte and borrows the memory of name, so it must not outlive that
// string or a change to it. The index copies it into a std::string before storing it as a key.
std::string_view keyOf(const std::string& name) { return std::string_view(name.c_str()); }

// Adds an object to the database as owned by `owner`.
Acad::ErrorStatus addOwned(const AcDbObject* owner, AcDbObjectId& id, AcDbObject* obj) {
  AcDbDatabase* db = owner->database();
  if (db == nullptr) return Acad::eNotInDatabase;
  // The database fills in id. The owner is set only after this succeeds, so a refused object is
  // not tied to an owner that does not list it.
  Acad::ErrorStatus es = db->addAcDbObject(id, obj);
  if (es != Acad::eOk) return es;
  obj->setOwnerId(owner->objectId());
  return Acad::eOk;
}
}  // namespace

// Hands out a pointer into the record itself; it holds only until the name changes or the record
// is gone.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(const char*& name) const {
  assertReadEnabled();
  name = m_name.c_str();
  return Acad::eOk;
}

// Hands out a copy made with malloc, terminating zero included. The caller owns it and must
// release it with free.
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
      // Finding the record itself is no clash: this lets "walls" be renamed to "WALLS", which the
      // folded lookup treats as the same name.
      bool taken = table->getAt(name, other) == Acad::eOk && other != objectId();
      table->close();
      if (taken) return Acad::eDuplicateRecordName;
    }
  }
  assignName(name);
  return Acad::eOk;
}

void AcDbSymbolTableRecord::assignName(std::string name) {
  // This comparison is exact, so a change of case alone goes on and is stored.
  if (name == m_name) return;
  // The old name is kept because the table's index still files the record under it. The new one
  // must be in m_name before kesRenamed is called, since that reads the record's current name.
  std::string old = std::move(m_name);
  m_name = std::move(name);
  // The owner is reached through its id whatever it is open for: its index of names must follow.
  if (!isDatabaseResident() || ownerId().isNull()) return;
  KesObjectStub* s = ownerId().stub();
  if (AcDbSymbolTable* table = s->object ? AcDbSymbolTable::cast(s->object) : nullptr)
    table->kesRenamed(objectId(), old);
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (AcDbObject::dwgOutFields(filer) != Acad::eOk) return filer->filerStatus();
  filer->writeString(m_name);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (AcDbObject::dwgInFields(filer) != Acad::eOk) return filer->filerStatus();
  std::string name;
  // Goes through assignName so that an owning table's index follows the name read, for instance
  // when a record already in a table is read again.
  if (filer->readString(name) == Acad::eOk) assignName(std::move(name));
  return filer->filerStatus();
}

size_t AcDbSymbolTable::FoldedHash::operator()(std::string_view s) const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  // The same folding as in FoldedEqual: names that compare equal must hash alike, or the index
  // would miss them. The multiplication is meant to wrap around at 64 bits.
  for (char c : s) h = (h ^ folded(c)) * 1099511628211ull;
  return static_cast<size_t>(h);
}

bool AcDbSymbolTable::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (folded(a[i]) != folded(b[i])) return false;
  return true;
}

void AcDbSymbolTable::append(AcDbObjectId id) {
  // The position is taken before the push. As positions only grow, each list in m_byName stays in
  // ascending order when it is appended to.
  const size_t at = m_records.size();
  m_records.push_back(id);
  m_members.insert(id.stub());
  if (const std::string* name = nameOf(id)) {
    const std::string_view key = keyOf(*name);
    auto it = m_byName.find(key);
    // The key string is made only for a name not yet in the index; a known one is found through
    // the view without a copy.
    if (it == m_byName.end()) it = m_byName.emplace(std::string(key), std::vector<size_t>()).first;
    it->second.push_back(at);
  } else {
    // An id without an object has no name to file it under. It is listed apart, and find() checks
    // it directly at each lookup.
    m_unnamed.push_back(at);
  }
}

// Moves a record's positions from the list of its old name to that of its new one. Called after
// m_name has changed, so the old name has to be passed in. A record not filed under the old name
// is left alone.
void AcDbSymbolTable::kesRenamed(AcDbObjectId id, const std::string& oldName) {
  auto from = m_byName.find(keyOf(oldName));
  if (from == m_byName.end()) return;
  std::vector<size_t> moved;
  std::vector<size_t>& positions = from->second;
  // The predicate does two jobs: it removes the record's positions and collects them in moved.
  positions.erase(std::remove_if(positions.begin(), positions.end(),
                                 [&](size_t p) {
                                   if (m_records[p] != id) return false;
                                   moved.push_back(p);
                                   return true;
                                 }),
                  positions.end());
  if (moved.empty()) return;
  // An emptied list is removed with its key, and the reference positions is dead from here on.
  // When only the case changed, the lookup below then creates the key again in the new spelling.
  if (positions.empty()) m_byName.erase(from);
  const std::string* name = nameOf(id);
  if (name == nullptr) {
    m_unnamed.insert(m_unnamed.end(), moved.begin(), moved.end());
    return;
  }
  const std::string_view key = keyOf(*name);
  auto to = m_byName.find(key);
  if (to == m_byName.end()) to = m_byName.emplace(std::string(key), std::vector<size_t>()).first;
  // Inserted in order, because find() takes the first match as the earliest record: position 4 put
  // into {2, 7} gives {2, 4, 7}.
  for (size_t p : moved) to->second.insert(std::upper_bound(to->second.begin(), to->second.end(), p), p);
}

// Returns the position of the earliest matching record, or m_records.size() when there is none.
size_t AcDbSymbolTable::find(std::string_view name, bool getErased) const {
  // A candidate counts when it is live (or erased ones are asked for), has its object, and
  // still holds the name.
  auto matches = [&](size_t p) {
    const AcDbObjectId& rid = m_records[p];
    if (rid.isErased() && !getErased) return false;
    const std::string* own = nameOf(rid);
    return own != nullptr && FoldedEqual()(keyOf(*own), name);
  };
  size_t best = m_records.size();
  auto it = m_byName.find(name);
  if (it != m_byName.end()) {
    // The positions ascend, so the first match is the lowest and the search can stop there.
    for (size_t p : it->second)
      if (matches(p)) {
        best = p;
        break;
      }
  }
  // A record without an object when it was added may have one by now, and may stand earlier in the
  // table than the match from the index. With no match so far, best is the size, so any position
  // passes the first test.
  for (size_t p : m_unnamed)
    if (p < best && matches(p)) best = p;
  return best;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbObjectId& id, bool getErased) const {
  assertReadEnabled();
  // Reset first, so that after a failure the caller holds a null id and not an old one.
  id = AcDbObjectId();
  if (name == nullptr) return Acad::eInvalidInput;
  const size_t at = find(name, getErased);
  if (at == m_records.size()) return Acad::eKeyNotFound;
  id = m_records[at];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                         bool openErased) const {
  return openNamed(this, name, rec, mode, openErased);
}

bool AcDbSymbolTable::has(const char* name) const {
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  // The set answers by identity without a walk over m_records. Erased records remain in it, so the
  // erased state has to be asked separately.
  return !id.isErased() && m_members.count(id.stub()) != 0;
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
  // Tested before the record enters the database, so that a duplicate is refused without leaving
  // an object there that no table lists.
  if (has(rec->kesName().c_str())) return Acad::eDuplicateRecordName;
  Acad::ErrorStatus es = addOwned(this, id, rec);
  if (es != Acad::eOk) return es;
  // Comes last because id is filled in by addOwned; the index then files the record under the name
  // it has now.
  append(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning, bool skipDeleted) const {
  assertReadEnabled();
  // The iterator gets its own copy of the ids, so records added during a walk neither disturb it
  // nor appear in it. The caller owns the iterator.
  it = new AcDbSymbolTableIterator(m_records, skipDeleted);
  it->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

AcDbSymbolTableIterator::AcDbSymbolTableIterator(std::vector<AcDbObjectId> ids, bool skipDeleted)
    : m_ids(std::move(ids)), m_skipDeleted(skipDeleted) {}

// Leaves the iterator where it is if the current record is live; otherwise moves on to the next
// live one, provided erased records are to be skipped.
void AcDbSymbolTableIterator::skip() { passErased(m_ids, m_index, m_skipDeleted); }
void AcDbSymbolTableIterator::start(bool, bool skipDeleted) { moveTo(m_ids, m_index, m_skipDeleted, skipDeleted, true); }
void AcDbSymbolTableIterator::step(bool, bool skipDeleted) { moveTo(m_ids, m_index, m_skipDeleted, skipDeleted, false); }

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const { return idAt(m_ids, m_index, id); }

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                                     bool openErased) const {
  return openAt(m_ids, m_index, rec, mode, openErased);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (ent == nullptr) return Acad::eNullObjectPointer;
  // Fails if this block record is in no database, so database() below is known to be there when
  // the current layer is asked for.
  Acad::ErrorStatus es = addOwned(this, id, ent);
  if (es != Acad::eOk) return es;
  // An entity without a layer goes on the current layer.
  if (ent->layerId().isNull()) ent->setLayer(database()->clayer());
  m_entities.push_back(id);
  return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const {
  // Both names are 12 characters long and only those are compared, without regard to case, so
  // numbered layouts such as *Paper_Space0 count too.
  return strncasecmp(kesName().c_str(), "*Model_Space", 12) == 0 || strncasecmp(kesName().c_str(), "*Paper_Space", 12) == 0;
}

// Adds the block's box to ext and does not clear ext first. The box is worked out again only when
// the edit stamp differs from the one saved with it.
Acad::ErrorStatus AcDbBlockTableRecord::kesGeomExtents(AcDbExtents& ext) const {
  assertReadEnabled();
  const unsigned long long stamp = kesEditStamp();
  if (m_extentsStamp != stamp) {
    // Remembered so that a nested block cut short during the loop can be noticed: the count then
    // differs afterwards, and the partial box is used once without being cached.
    const unsigned long long cuts = kesNestingCuts();
    AcDbExtents all;
    for (const AcDbObjectId& id : m_entities) {
      AcDbEntity* ent = nullptr;
      // Entities that are erased or cannot be opened for reading are left out of the box; they do
      // not make the call fail.
      if (id.isErased() || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
      AcDbExtents one;
      if (ent->getGeomExtents(one) == Acad::eOk && !one.isEmpty()) all.addExt(one);
      ent->close();
    }
    if (kesNestingCuts() != cuts) {  // cut short by the nesting: true for this depth only
      ext.addExt(all);
      return Acad::eOk;
    }
    m_extentsMin = all.minPoint();
    m_extentsMax = all.maxPoint();
    m_extentsStamp = stamp;
  }
  // An empty box has its minimum above its maximum. It is cached like any other, but must not be
  // added, so a block with nothing to measure leaves ext as it was.
  if (m_extentsMin.x <= m_extentsMax.x) ext.addExt(AcDbExtents(m_extentsMin, m_extentsMax));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_origin = origin;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const {
  assertReadEnabled();
  // Works on a copy of the entity ids, so entities can be appended to the block during a walk. The
  // caller owns the iterator.
  it = new AcDbBlockTableRecordIterator(m_entities, skipDeleted);
  it->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> ids, bool skipDeleted)
    : m_ids(std::move(ids)), m_skipDeleted(skipDeleted) {}

void AcDbBlockTableRecordIterator::skip() { passErased(m_ids, m_index, m_skipDeleted); }
void AcDbBlockTableRecordIterator::start(bool, bool skipDeleted) { moveTo(m_ids, m_index, m_skipDeleted, skipDeleted, true); }
void AcDbBlockTableRecordIterator::step(bool, bool skipDeleted) { moveTo(m_ids, m_index, m_skipDeleted, skipDeleted, false); }

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const { return idAt(m_ids, m_index, id); }

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& ent, AcDb::OpenMode mode,
                                                          bool openErased) const {
  return openAt(m_ids, m_index, ent, mode, openErased);
}

Acad::ErrorStatus AcDbBlockTable::getAt(const char* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                                        bool openErased) const {
  // The type of rec makes openNamed open the record as a block table record, which spares the
  // caller a cast.
  return openNamed(this, name, rec, mode, openErased);
}

Acad::ErrorStatus AcDbLayerTable::getAt(const char* name, AcDbLayerTableRecord*& rec, AcDb::OpenMode mode,
                                        bool openErased) const {
  return openNamed(this, name, rec, mode, openErased);
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (AcDbSymbolTableRecord::dwgOutFields(filer) != Acad::eOk) return filer->filerStatus();
  // The layer's fields follow those of the base class, and dwgInFields must take them in the same
  // order: colour index, off, frozen, locked.
  filer->writeUInt16(m_color.colorIndex());
  filer->writeBoolean(m_off);
  filer->writeBoolean(m_frozen);
  filer->writeBoolean(m_locked);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (AcDbSymbolTableRecord::dwgInFields(filer) != Acad::eOk) return filer->filerStatus();
  // The colour is read as a plain number and goes through setColorIndex, since the filer cannot
  // write into m_color directly.
  Adesk::UInt16 c = 7;
  filer->readUInt16(&c);
  filer->readBoolean(&m_off);
  filer->readBoolean(&m_frozen);
  filer->readBoolean(&m_locked);
  m_color.setColorIndex(c);
  return filer->filerStatus();
}
