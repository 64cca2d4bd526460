// Object handles and object ids of the host database.
#pragma once
#include <cstdint>

#include "platform/cad/AcArray.h"

class AcDbDatabase;
class AcDbObject;

// A 64-bit handle, unique within one database and kept in its files.
class AcDbHandle {
 public:
  AcDbHandle() = default;
  AcDbHandle(uint64_t v) : m_value(v) {}
  // From hexadecimal text (as in DXF group 5); invalid text gives the null handle.
  explicit AcDbHandle(const char* hex);
  bool isNull() const { return m_value == 0; }
  uint64_t value() const { return m_value; }
  // Upper-case hexadecimal, no leading zeros; the buffer takes at least 17 characters.
  void getIntoAsciiBuffer(char* buf) const;
  AcDbHandle& operator++() { ++m_value; return *this; }
  bool operator==(const AcDbHandle& o) const { return m_value == o.m_value; }
  bool operator!=(const AcDbHandle& o) const { return m_value != o.m_value; }
  bool operator<(const AcDbHandle& o) const { return m_value < o.m_value; }

 private:
  uint64_t m_value = 0;
};

// The database's record of one object (internal): what an id points at.
struct KesObjectStub {
  AcDbDatabase* database = nullptr;
  AcDbObject* object = nullptr;
  AcDbHandle handle;
  bool erased = false;
  bool touched = false;  // in the database's list of objects changed since it was last taken
};

class AcDbObjectId {
 public:
  AcDbObjectId() = default;
  explicit AcDbObjectId(KesObjectStub* stub) : m_stub(stub) {}
  static const AcDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  bool isValid() const { return m_stub != nullptr && m_stub->object != nullptr; }
  bool isErased() const { return m_stub != nullptr && m_stub->erased; }
  AcDbDatabase* database() const { return m_stub ? m_stub->database : nullptr; }
  AcDbHandle handle() const { return m_stub ? m_stub->handle : AcDbHandle(); }
  intptr_t asOldId() const { return reinterpret_cast<intptr_t>(m_stub); }
  AcDbObjectId& setFromOldId(intptr_t oldId) { m_stub = reinterpret_cast<KesObjectStub*>(oldId); return *this; }
  KesObjectStub* stub() const { return m_stub; }
  void setNull() { m_stub = nullptr; }

  bool operator==(const AcDbObjectId& o) const { return m_stub == o.m_stub; }
  bool operator!=(const AcDbObjectId& o) const { return m_stub != o.m_stub; }
  bool operator<(const AcDbObjectId& o) const { return m_stub < o.m_stub; }

 private:
  KesObjectStub* m_stub = nullptr;
};

typedef AcArray<AcDbObjectId> AcDbObjectIdArray;
typedef AcArray<int> AcDbIntArray;
typedef AcArray<double> AcDbDoubleArray;
typedef AcArray<void*> AcDbVoidPtrArray;

// Id kinds a filer distinguishes; they carry no extra state.
class AcDbHardOwnershipId : public AcDbObjectId {
 public:
  AcDbHardOwnershipId() = default;
  AcDbHardOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbSoftOwnershipId : public AcDbObjectId {
 public:
  AcDbSoftOwnershipId() = default;
  AcDbSoftOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbHardPointerId : public AcDbObjectId {
 public:
  AcDbHardPointerId() = default;
  AcDbHardPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbSoftPointerId : public AcDbObjectId {
 public:
  AcDbSoftPointerId() = default;
  AcDbSoftPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
