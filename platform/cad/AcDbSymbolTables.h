// Symbol tables and their records: blocks (with model space), layers, registered applications.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/cad/AcDbObject.h"
#include "platform/cad/AcCmColor.h"
#include "platform/cad/AcGe3d.h"

class AcDbEntity;
class AcDbSymbolTableIterator;
class AcDbBlockTableRecordIterator;
class AcDbExtents;

class AcDbSymbolTableRecord : public AcDbObject {
  KES_DECLARE_HOST_MEMBERS(AcDbSymbolTableRecord);

 public:
  Acad::ErrorStatus getName(const char*& name) const;
  // A copy the caller frees with acdbFree.
  Acad::ErrorStatus getName(char*& name) const;
  Acad::ErrorStatus setName(const char* name);
  const std::string& kesName() const { return m_name; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  // Takes a new name and tells the table that owns the record, which finds its records by name.
  void assignName(std::string name);
  std::string m_name;
};

class AcDbSymbolTable : public AcDbObject {
  KES_DECLARE_HOST_MEMBERS(AcDbSymbolTable);

 public:
  // Names compare without regard to case.
  Acad::ErrorStatus getAt(const char* name, AcDbObjectId& id, bool getErased = false) const;
  Acad::ErrorStatus getAt(const char* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;
  bool has(const char* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a record (the table must be open for write); the record stays open for write.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& it, bool atBeginning = true, bool skipDeleted = true) const;
  const std::vector<AcDbObjectId>& kesRecords() const { return m_records; }
  // Appends a record read from a file (its name already read).
  void kesAdopt(AcDbObjectId id) { append(id); }
  // A record of this table was renamed from oldName: it is found by its new name from now on.
  void kesRenamed(AcDbObjectId id, const std::string& oldName);

 protected:
  // The class its records must be.
  virtual AcRxClass* recordClass() const = 0;

 private:
  // Names hash and compare as strcasecmp compares them in the C locale: ASCII letters fold,
  // every other byte is itself.
  struct FoldedHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const;
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  void append(AcDbObjectId id);
  // The position in m_records of the first record named `name` (erased ones only when asked),
  // or m_records.size().
  size_t find(std::string_view name, bool getErased) const;

  // The records in the order they were added; nothing is ever taken out.
  std::vector<AcDbObjectId> m_records;
  // Beside it: the positions of the records by name (ascending), the records by id, and the
  // positions whose record had no object to name when it came (looked at on every search).
  std::unordered_map<std::string, std::vector<size_t>, FoldedHash, FoldedEqual> m_byName;
  std::unordered_set<const KesObjectStub*> m_members;
  std::vector<size_t> m_unnamed;
};

class AcDbSymbolTableIterator {
 public:
  AcDbSymbolTableIterator(std::vector<AcDbObjectId> ids, bool skipDeleted);
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const { return m_index >= m_ids.size(); }
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode, bool openErased = false) const;

 private:
  void skip();
  std::vector<AcDbObjectId> m_ids;
  size_t m_index = 0;
  bool m_skipDeleted;
};

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
  KES_DECLARE_HOST_MEMBERS(AcDbBlockTableRecord);

 public:
  // Adds the entity to the database and to this block in drawing order; it stays open for write.
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* ent) { AcDbObjectId id; return appendAcDbEntity(id, ent); }
  // Iterates the entities in drawing order (erased ones skipped unless asked).
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
  const std::vector<AcDbObjectId>& kesEntities() const { return m_entities; }
  void kesAdopt(AcDbObjectId id) { m_entities.push_back(id); }
  // The base point: the block's point that lands on a reference's position.
  AcGePoint3d origin() const { return m_origin; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
  // True for the model and paper space records.
  bool isLayout() const;
  // The extents of the block's entities in the block's own coordinates (nested references by
  // their blocks' extents); empty for a block without extents. Kept until anything in the
  // drawing changes, so a block placed many times is measured once.
  Acad::ErrorStatus kesGeomExtents(AcDbExtents& ext) const;

 private:
  std::vector<AcDbObjectId> m_entities;
  AcGePoint3d m_origin;
  mutable AcGePoint3d m_extentsMin, m_extentsMax;
  mutable unsigned long long m_extentsStamp = 0;  // kesEditStamp() they were measured at; 0 none
};

class AcDbBlockTableRecordIterator {
 public:
  AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> ids, bool skipDeleted);
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const { return m_index >= m_ids.size(); }
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased = false) const;

 private:
  void skip();
  std::vector<AcDbObjectId> m_ids;
  size_t m_index = 0;
  bool m_skipDeleted;
};

class AcDbBlockTable : public AcDbSymbolTable {
  KES_DECLARE_HOST_MEMBERS(AcDbBlockTable);

 public:
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const char* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;

 protected:
  AcRxClass* recordClass() const override { return AcDbBlockTableRecord::desc(); }
};

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
  KES_DECLARE_HOST_MEMBERS(AcDbLayerTableRecord);

 public:
  AcCmColor color() const { assertReadEnabled(); return m_color; }
  void setColor(const AcCmColor& c) { assertWriteEnabled(); m_color = c; }
  bool isOff() const { return m_off; }
  void setIsOff(bool v) { assertWriteEnabled(); m_off = v; }
  bool isFrozen() const { return m_frozen; }
  Acad::ErrorStatus setIsFrozen(bool v) { assertWriteEnabled(); m_frozen = v; return Acad::eOk; }
  bool isLocked() const { return m_locked; }
  void setIsLocked(bool v) { assertWriteEnabled(); m_locked = v; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  AcCmColor m_color = AcCmColor(7);
  bool m_off = false, m_frozen = false, m_locked = false;
};

class AcDbLayerTable : public AcDbSymbolTable {
  KES_DECLARE_HOST_MEMBERS(AcDbLayerTable);

 public:
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const char* name, AcDbLayerTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErased = false) const;

 protected:
  AcRxClass* recordClass() const override { return AcDbLayerTableRecord::desc(); }
};

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
  KES_DECLARE_HOST_MEMBERS(AcDbRegAppTableRecord);
};

class AcDbRegAppTable : public AcDbSymbolTable {
  KES_DECLARE_HOST_MEMBERS(AcDbRegAppTable);

 protected:
  AcRxClass* recordClass() const override { return AcDbRegAppTableRecord::desc(); }
};
