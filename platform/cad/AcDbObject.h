// The root of database objects: identity, open/close discipline, erase, xdata, filing.
#pragma once
#include "platform/cad/AcDbEnums.h"
#include "platform/cad/AcDbFiler.h"
#include "platform/cad/AcDbObjectId.h"
#include "platform/cad/AcGi.h"
#include "platform/cad/AcRx.h"
#include "platform/cad/ResBuf.h"

class AcDbDatabase;

class AcDbObject : public AcGiDrawable {
  KES_DECLARE_HOST_MEMBERS(AcDbObject);

 public:
  AcDbObject();
  ~AcDbObject() override;
  AcDbObject(const AcDbObject&) = delete;
  AcDbObject& operator=(const AcDbObject&) = delete;

  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const { return m_ownerId; }
  virtual Acad::ErrorStatus setOwnerId(AcDbObjectId id);
  AcDbDatabase* database() const;
  AcDbHandle objectHandle() const;
  void getAcDbHandle(AcDbHandle& h) const { h = objectHandle(); }
  bool isDatabaseResident() const { return m_stub != nullptr; }

  // Open state. An object outside a database is always readable and writable.
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  AcDb::OpenMode openMode() const { return m_mode; }
  // The assertions record a failure (see kesAssertFailures) instead of stopping the process.
  void assertReadEnabled() const;
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  void assertNotifyEnabled() const;
  Acad::ErrorStatus close();
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();

  Acad::ErrorStatus erase(bool erasing = true);
  bool isErased() const;

  // Extended data: the chain of one application (1001 name first), of all when appName is null.
  // The caller frees the copy with acutRelRb.
  virtual resbuf* xData(const char* appName = nullptr) const;
  // Replaces the data of every application the chain names; an application given with its name
  // alone loses its data. Applications must be registered in the object's database.
  virtual Acad::ErrorStatus setXData(const resbuf* xdata);

  // Filing. The base files the extended data.
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // A copy made through the copy filer (custom classes included); not database resident.
  AcRxObject* clone() const override;

  // Internal to the stand-in: the database binds and unbinds objects.
  void kesBind(KesObjectStub* stub) { m_stub = stub; }
  KesObjectStub* kesStub() const { return m_stub; }
  void kesSetOpenMode(AcDb::OpenMode mode);
  int kesReaders() const { return m_readers; }
  void kesAddReader() { ++m_readers; }

 protected:
  AcDbObjectId m_ownerId;

 private:
  KesObjectStub* m_stub = nullptr;
  AcDb::OpenMode m_mode = AcDb::kNotOpen;
  int m_readers = 0;
  resbuf* m_xdata = nullptr;
};

// Count of failed open-state assertions since start (the host would stop; the stand-in counts).
int kesAssertFailures();

// A number that grows whenever an object may change: opened for write, closed after a write,
// added to or dropped from a database. What is derived from objects (a block's extents) is
// kept as long as it stays the same.
unsigned long long kesEditStamp();
void kesNoteEdit();

Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);

// Typed open: fails with eNotThatKindOfClass (and leaves the object closed) for another class.
template <typename T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  AcDbObject* o = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(o, id, mode, openErased);
  if (es != Acad::eOk) return es;
  T* t = T::cast(o);
  if (t == nullptr) {
    o->close();
    return Acad::eNotThatKindOfClass;
  }
  obj = t;
  return Acad::eOk;
}

// Entity names (ads_name) are the ids of the objects.
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
