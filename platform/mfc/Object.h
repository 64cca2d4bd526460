// CObject and run-time class information: IsKindOf, dynamic creation, serialisable classes.
#pragma once
#include "platform/mfc/AfxBase.h"

class CObject;
class CArchive;
class CDumpContext;

// A serialisable class's schema with this flag set accepts every stored schema number; the
// object reads it with CArchive::GetObjectSchema.
#define VERSIONABLE_SCHEMA (0x80000000u)

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                     // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();    // null: not dynamically creatable
  CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;        // the chain of registered classes

  CObject* CreateObject();
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  // The registered class of this name (exact spelling), or null.
  static CRuntimeClass* FromName(const char* lpszClassName);
  static CObject* CreateObject(const char* lpszClassName);

  // The class tag of the archive format (schema, name length, name).
  void Store(CArchive& ar) const;
  static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Registers a class for FromName while the module that holds it is loaded.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
  ~AFX_CLASSINIT();
  CRuntimeClass* m_pClass;
};

class CObject {
 public:
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;

  BOOL IsSerializable() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}
  virtual void Dump(CDumpContext& dc) const;

  static CRuntimeClass classCObject;

 protected:
  CObject() = default;

 private:
  CObject(const CObject&) = delete;
  void operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                   \
 public:                                              \
  static CRuntimeClass class##class_name;             \
  virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                  \
  CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), wSchema,   \
                                                 pfnNew, RUNTIME_CLASS(base_class_name),     \
                                                 nullptr};                                   \
  static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));                        \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                    \
  CObject* class_name::CreateObject() { return new class_name; }            \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                         \
  CObject* class_name::CreateObject() { return new class_name; }                       \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
  CArchive& operator>>(CArchive& ar, class_name*& pOb) {                               \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));          \
    return ar;                                                                         \
  }

// Debug dumps go to TRACE output.
class CDumpContext {
 public:
  CDumpContext& operator<<(const char* psz);
  CDumpContext& operator<<(const void* p);
  CDumpContext& operator<<(int n);
  CDumpContext& operator<<(unsigned int n);
  CDumpContext& operator<<(double d);
  CDumpContext& operator<<(const CObject* pOb);
  CDumpContext& operator<<(const CObject& ob) { return *this << &ob; }
  int GetDepth() const { return m_nDepth; }
  void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }
  void Flush() {}

 private:
  int m_nDepth = 0;
};
extern CDumpContext afxDump;
